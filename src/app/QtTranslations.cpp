/*
 * Switches Qt's own texts and the default locale to Russian while the object lives. The
 * constructor keeps a translator only once Qt has accepted it, so the destructor undoes just the
 * steps that took effect.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

/// The Russian names that Qt's own catalogue does not give the file dialog's folders and
/// drives.
class FileDialogTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // No file is loaded into this translator, so the base class would call it empty and
    // installTranslator would return false.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(sourceText, "Folder") == 0 || qstrcmp(sourceText, "File Folder") == 0)
            return QStringLiteral("Папка");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Диск");
        // A null string sends Qt on to the next translator.
        return {};
    }
};

} // namespace

QtTranslations::QtTranslations(long languageId)
{
    if (languageId != 0 || !QCoreApplication::instance())
        return;
    m_previousLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    m_localeSet = true;
    auto fileDialogTexts = std::make_unique<FileDialogTexts>();
    if (QCoreApplication::installTranslator(fileDialogTexts.get()))
        m_fileDialogTexts = std::move(fileDialogTexts);
    // Installed last and so asked first: Qt searches the newest translator first, and
    // FileDialogTexts fills the gaps. If loading fails, the locale and those texts stay in place.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt's Russian translations (qtbase_ru.qm) are not installed: Qt's own texts stay in English");
        return;
    }
    if (QCoreApplication::installTranslator(translator.get()))
        m_translator = std::move(translator);
}

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    if (m_fileDialogTexts)
        QCoreApplication::removeTranslator(m_fileDialogTexts.get());
    if (m_localeSet)
        QLocale::setDefault(m_previousLocale);
}
