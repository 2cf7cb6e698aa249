/*
 * Finds folders below the program folder and lists their files by extension; the linetype
 * functions only fix the subfolder and the extension for the general listing.
 */
#include "cad/resources/RResourceFiles.h"

#include "platform/ReadOnlyFiles.h"

#include <QDir>

std::string GetResourceFolder(const std::string& subfolder)
{
    return ReadOnlyFiles::folder(QString::fromStdString(subfolder)).toStdString();
}

std::vector<std::string> ListResourceFiles(
    const std::string& subfolder, const std::string& extension)
{
    // Both `.lin` and `lin` become `lin`, because the filter below adds its own dot; an unstripped
    // `.lin` would turn into `*..lin`.
    const std::string bareExtension = extension.starts_with('.') ? extension.substr(1) : extension;
    const QDir folder(QString::fromStdString(GetResourceFolder(subfolder)));
    // Name filters match regardless of case unless asked otherwise.
    const QStringList names = folder.entryList(
        { QStringLiteral("*.") + QString::fromStdString(bareExtension) }, QDir::Files, QDir::Name);
    std::vector<std::string> files;
    files.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names)
        files.push_back(name.toStdString());
    return files;
}

std::string LinetypeFolder(bool metric)
{
    return metric ? "linetypes/metric" : "linetypes/imperial";
}

std::vector<std::string> ListLinetypeFiles(bool metric)
{
    return ListResourceFiles(LinetypeFolder(metric), "lin");
}
