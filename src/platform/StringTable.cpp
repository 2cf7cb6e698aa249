/*
 * Reads the compiled-in table once, on the first lookup, into a hash that later lookups share.
 * Lines without a numeric id before a tab are skipped. A resource that cannot be opened leaves the
 * table empty, so that every lookup then gives the empty text.
 */
#include "platform/StringTable.h"

#include <QFile>
#include <QHash>

#include <QtGlobal>

// Stands outside the namespaces because Q_INIT_RESOURCE does not work inside one.
static void initStringsResource()
{
    Q_INIT_RESOURCE(strings);
}

namespace StringTable {

namespace {

QString unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += next;
    }
    return out;
}

QHash<int, QString> loadTable()
{
    initStringsResource();
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/kvx/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString content = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // `tab <= 0` drops a line with no tab as well as one whose id is empty.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // For a repeated id the last line wins, since insert() replaces the value.
        if (ok)
            table.insert(id, unescaped(line.mid(tab + 1)));
    }
    return table;
}

const QHash<int, QString>& table()
{
    static const QHash<int, QString> strings = loadTable();
    return strings;
}

} // namespace

QString text(int id)
{
    return table().value(id);
}

bool contains(int id)
{
    return table().contains(id);
}

} // namespace StringTable
