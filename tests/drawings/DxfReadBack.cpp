/*
 * Runs Python scripts built on ezdxf over a DXF file and turns their tab-separated output into
 * counts, findings, texts, measurements and places for tests to compare. The public functions
 * share runReader, which finds the interpreter, checks that ezdxf can be imported and returns the
 * script's output. When it cannot run, the output is empty and the parsers give empty results, so
 * callers look at `available` to tell that from an empty drawing.
 */
#include "DxfReadBack.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

/// The standard output of the reader's script on `path`, and its standard error into
/// `errors` when given; empty, with `available` false, when python3 with ezdxf is missing.
QByteArray runReader(const QString& script, const QString& path, bool& available, QByteArray* errors = nullptr)
{
    // /usr/bin is tried before the search path, so a python3 found there is the one used even if
    // PATH lists another first.
    QString python = QStandardPaths::findExecutable("python3", { "/usr/bin" });
    if (python.isEmpty())
        python = QStandardPaths::findExecutable("python3");
    // The import is a trial run: a non-zero exit code, or a failure to start, makes the reader
    // unavailable rather than failing the test.
    available = !python.isEmpty() && QProcess::execute(python, { "-c", "import ezdxf" }) == 0;
    if (!available)
        return {};
    QProcess process;
    process.start(python, { script, path });
    // The script gets 60 seconds; a timeout or a non-zero exit code is a test failure, but parsing
    // still goes on with whatever was printed.
    EXPECT_TRUE(process.waitForFinished(60000));
    const QByteArray standardError = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 0) << standardError.toStdString();
    if (errors)
        *errors = standardError;
    return process.readAllStandardOutput();
}

} // namespace

std::map<std::string, int> readBack(const QString& path)
{
    bool available = false;
    const QByteArray output = runReader(QStringLiteral(KVX_DXF_AUDIT_SCRIPT), path, available);
    std::map<std::string, int> counts;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // For example "model\tLINE\tA\t3" adds 3 under the key "LINE\tA"; lines of another kind or
        // length are ignored.
        if (fields.size() == 4 && fields[0] == "model")
            counts[(fields[1] + '\t' + fields[2]).toStdString()] += fields[3].toInt();
    }
    return counts;
}

std::vector<std::string> auditFindings(const QString& path, bool& available)
{
    QByteArray fixes;
    const QByteArray output = runReader(QStringLiteral(KVX_DXF_AUDIT_SCRIPT), path, available, &fixes);
    std::vector<std::string> findings;
    // Standard error is searched first, so findings from it precede those from standard output.
    for (const QByteArray& line : fixes.split('\n') + output.split('\n')) {
        if (line.startsWith("fix ") || line.startsWith("error "))
            findings.push_back(line.toStdString());
    }
    return findings;
}

DxfTextsAndDimensions readTextsAndDimensions(const QString& path, bool& available)
{
    const QByteArray output = runReader(QStringLiteral(KVX_DXF_TEXTS_SCRIPT), path, available);
    DxfTextsAndDimensions found;
    for (const QByteArray& line : output.split('\n')) {
        // Only the first tab separates kind from value, so further tabs stay part of a text.
        const int tab = line.indexOf('\t');
        const QByteArray kind = line.left(tab);
        const QByteArray value = line.mid(tab + 1);
        if (kind == "removed")
            found.removed.push_back(value.toStdString());
        else if (kind == "mtext")
            found.texts.push_back(QString::fromUtf8(value).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        else if (kind == "dimension")
            found.measurements.push_back(value.toDouble());
    }
    // Sorted so that comparisons do not depend on entity order; `removed` keeps the script's
    // order.
    std::sort(found.texts.begin(), found.texts.end());
    std::sort(found.measurements.begin(), found.measurements.end());
    return found;
}

DxfPlaces readPlaces(const QString& path, bool& available)
{
    const QByteArray output = runReader(QStringLiteral(KVX_DXF_PLACES_SCRIPT), path, available);
    DxfPlaces found;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // The fields are kind, layer, minX, minY, maxX and maxY, the order of Box.
        if (fields.size() == 6 && fields[0] == "lines") {
            found.lines[fields[1].toStdString()]
                = { fields[2].toDouble(), fields[3].toDouble(), fields[4].toDouble(), fields[5].toDouble() };
        } else if (fields.size() >= 6 && fields[0] == "mtext") {
            // A text's own tabs split it further.
            const QString text = QString::fromUtf8(fields.mid(5).join('\t'));
            found.texts.push_back({ fields[1].toStdString(), fields[2].toDouble(), fields[3].toDouble(),
                fields[4].toDouble(), QString(text).replace(QStringLiteral("\\n"), QStringLiteral("\n")) });
        }
    }
    return found;
}
