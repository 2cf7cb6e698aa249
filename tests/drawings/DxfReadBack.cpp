#include "DxfReadBack.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

std::map<std::string, int> readBack(const QString& path)
{
    QString python = QStandardPaths::findExecutable("python3", { "/usr/bin" });
    if (python.isEmpty())
        python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty() || QProcess::execute(python, { "-c", "import ezdxf" }) != 0)
        return {};
    QProcess script;
    script.start(python, { QStringLiteral(KVX_DXF_AUDIT_SCRIPT), path });
    EXPECT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    std::map<std::string, int> counts;
    for (const QByteArray& line : script.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 4 && fields[0] == "model")
            counts[(fields[1] + '\t' + fields[2]).toStdString()] += fields[3].toInt();
    }
    return counts;
}

