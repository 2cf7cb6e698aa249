#include "import/CDRNExcelCSVReader.h"

#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace {

constexpr QChar kQuote = u'"';

/// The pseudo-random sequence that picks sample lines: the classic linear congruential
/// generator, started afresh at state 1 by every detection so that its choice repeats.
class SampleGenerator {
public:
    /// How many values it draws from: 0 to 32767.
    static constexpr std::size_t kValues = 32768;

    int next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7fff);
    }

private:
    quint32 m_state = 1;
};

/// The separators a journal is written with, in the order they are preferred.
constexpr QStringView kPreferredSeparators = u";,\t";

/// The other ASCII punctuation, in code order: separators only of a file that has none of
/// the preferred ones. The space separates words, never fields.
const QString& otherSeparators()
{
    static const QString candidates = [] {
        QString list;
        for (char16_t c = u'!'; c <= u'~'; ++c) {
            if (!QChar(c).isLetterOrNumber() && !kPreferredSeparators.contains(QChar(c)))
                list += QChar(c);
        }
        return list;
    }();
    return candidates;
}

/// Valid UTF-8 (a byte-order mark is dropped) is taken as UTF-8, anything else as
/// code page 1251. Either gives at most one character a byte, so the text is decoded once
/// into memory of that size.
QString decodeText(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    // Stateless: a sequence cut off by the end of the file is an error, not left pending.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QChar* end = utf8.appendToBuffer(text.data(), bytes);
    if (utf8.hasError()) {
        QStringDecoder cp1251("windows-1251");
        end = cp1251.appendToBuffer(text.data(), bytes);
    }
    text.truncate(end - text.constData());
    return text;
}

/// Skips the blanks at `pos` other than line feeds, which end a line.
void skipLineBlanks(QStringView text, qsizetype& pos)
{
    while (pos < text.size() && text[pos] != u'\n' && isBlankChar(text[pos]))
        ++pos;
}

/// Reads one field of `text` from `pos` up to the next separator, line feed or the end,
/// leaves `pos` there and appends the field to `out` when it is given. A field that begins
/// with a quotation mark (which is not the separator) runs to the matching closing mark,
/// "" standing for one mark, so it may hold separators and line feeds; what follows the
/// closing mark up to the separator is kept as it stands. A mark never closed is an
/// ordinary character.
void readField(QStringView text, qsizetype& pos, QChar separator, QString* out)
{
    if (pos < text.size() && text[pos] == kQuote && separator != kQuote) {
        QString quoted;
        for (qsizetype at = pos + 1;;) {
            const qsizetype mark = text.indexOf(kQuote, at);
            if (mark < 0)
                break;
            if (out)
                quoted += text.sliced(at, mark - at);
            if (mark + 1 < text.size() && text[mark + 1] == kQuote) {
                if (out)
                    quoted += kQuote;
                at = mark + 2;
                continue;
            }
            if (out)
                *out += quoted;
            pos = mark + 1;
            break;
        }
    }
    const qsizetype start = pos;
    while (pos < text.size() && text[pos] != separator && text[pos] != u'\n')
        ++pos;
    // A field read whole takes the memory of its characters, without room to grow.
    if (out && out->isEmpty())
        *out = text.sliced(start, pos - start).toString();
    else if (out)
        *out += text.sliced(start, pos - start);
}

/// The next line of `text` from `pos`, without its blanks at both ends, and `pos` moved
/// past it; none at the end of the text. Runs of line feeds are one cut, so empty lines
/// are skipped; a quoted field may carry a line over line feeds.
std::optional<QStringView> nextLine(QStringView text, qsizetype& pos, QChar separator)
{
    while (pos < text.size() && text[pos] == u'\n')
        ++pos;
    if (pos >= text.size())
        return std::nullopt;
    skipLineBlanks(text, pos);
    const qsizetype start = pos;
    while (true) {
        readField(text, pos, separator, nullptr);
        if (pos >= text.size() || text[pos] == u'\n')
            break;
        ++pos;
    }
    const QStringView line = trimBlanks(text.sliced(start, pos - start));
    ++pos;
    return line;
}

/// The records of `text` and, in each, the separators outside quoted fields: how many
/// records there are, and the count of each record the sampling can draw.
struct RecordSeparators {
    int records = 0;
    std::vector<int> counts; ///< of the first SampleGenerator::kValues records
};

/// Cuts `text` into records as LoadFile does, at line feeds outside quoted fields, blank
/// lines left out, and counts `separator` outside quoted fields. A quoted field begins
/// with a quotation mark that starts a record or follows the separator or one of the
/// preferred ones, and that a later mark closes; so the records are those of the true
/// separator whichever candidate is counted.
RecordSeparators separatorsPerRecord(QStringView text, QChar separator)
{
    RecordSeparators found;
    const qsizetype lastQuote = text.lastIndexOf(kQuote);
    bool inRecord = false;
    bool fieldStart = true;
    bool quoted = false;
    int count = 0;
    const auto endRecord = [&] {
        if (inRecord) {
            ++found.records;
            if (found.counts.size() < SampleGenerator::kValues)
                found.counts.push_back(count);
        }
        inRecord = false;
        fieldStart = true;
        count = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == kQuote && i + 1 < text.size() && text[i + 1] == kQuote)
                ++i;
            else if (c == kQuote)
                quoted = false;
            continue;
        }
        if (c == u'\n') {
            endRecord();
            continue;
        }
        if (!inRecord && isBlankChar(c))
            continue;
        inRecord = true;
        quoted = c == kQuote && fieldStart && i < lastQuote;
        if (c == separator)
            ++count;
        fieldStart = c == separator || kPreferredSeparators.contains(c);
    }
    endRecord();
    return found;
}

/// Of `candidates` in order, the one whose count per sampled record of `text` varies
/// least; none when no candidate is in the first record sampled for it.
std::optional<QChar> leastVaryingSeparator(
    QStringView text, QStringView candidates, SampleGenerator& generator)
{
    std::optional<QChar> detected;
    double bestVariance = std::numeric_limits<double>::max();
    for (const QChar candidate : candidates) {
        if (!text.contains(candidate))
            continue;
        const RecordSeparators separators = separatorsPerRecord(text, candidate);
        if (separators.records == 0)
            continue;
        const int samples = static_cast<int>(std::ceil(separators.records * 0.1)) + 1;
        std::vector<int> counts;
        for (int sample = 0; sample < samples; ++sample) {
            const int count = separators.counts[static_cast<size_t>(generator.next() % separators.records)];
            if (count == 0)
                break;
            counts.push_back(count);
        }
        if (counts.empty())
            continue;
        double sum = 0;
        for (const int count : counts)
            sum += count;
        const double mean = sum / counts.size();
        double squares = 0;
        for (const int count : counts)
            squares += (count - mean) * (count - mean);
        const double variance = squares / counts.size();
        if (variance < bestVariance) {
            bestVariance = variance;
            detected = candidate;
        }
    }
    return detected;
}

} // namespace

void CDRNExcelCSVReader::setUseGivenSeparator(bool use)
{
    m_useGivenSeparator = use;
}

void CDRNExcelCSVReader::setSeparator(const QString& separator)
{
    m_separator = separator;
}

bool CDRNExcelCSVReader::LoadFile(const QString& path, SheetList&, PreviewRows& rows, QString&)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    return LoadFile(std::move(bytes), path, rows);
}

bool CDRNExcelCSVReader::LoadFile(QByteArray bytes, const QString& fileName, PreviewRows& rows)
{
    clearError();
    const int lineCount = CountLines(bytes);
    if (lineCount == 0)
        return fail(QStringLiteral("%1: the file holds no line").arg(fileName));

    // No text of a journal holds a zero byte: a file with one is not text in either
    // encoding (a UTF-16 file, for one), and reading it would give rows no one wrote.
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        return fail(QStringLiteral("%1, line %2: a zero byte; the file is not text in UTF-8 or "
                                   "code page 1251")
                        .arg(fileName, QString::number(QByteArrayView(bytes).first(zero).count('\n') + 1)),
            ReadFault::NotText);
    QString text = decodeText(bytes);
    bytes = QByteArray(); // the file's bytes are not needed beside the text

    const std::optional<QChar> separator = DetectSeparator(text);
    if (!separator)
        return fail(QStringLiteral("%1: no field separator found: no punctuation character "
                                   "occurs in the sampled lines")
                        .arg(fileName));

    // The rows are handed over only when the whole file has been read.
    PreviewRows read;
    const QStringView all(text);
    long long cells = 0;
    qsizetype pos = 0;
    for (int rowNumber = 1;; ++rowNumber) {
        const std::optional<QStringView> line = nextLine(all, pos, *separator);
        if (!line)
            break;
        CPreviewString row;
        qsizetype at = 0;
        for (int column = 1;; ++column) {
            QString field;
            readField(*line, at, *separator, &field);
            if (++cells > kMaxPreviewCells)
                return fail(QStringLiteral("%1, row %2: the file holds more than %3 cells, "
                                           "more than an import takes")
                                .arg(fileName, QString::number(rowNumber),
                                    QString::number(kMaxPreviewCells)));
            row.SetAt(column, field);
            if (at >= line->size())
                break;
            ++at;
        }
        read.insert_or_assign(rowNumber, std::move(row));
    }
    for (auto& [number, row] : read)
        rows.insert_or_assign(number, std::move(row));
    return true;
}

bool CDRNExcelCSVReader::LoadSheet(const QString& path, const QString&, PreviewRows&)
{
    return fail(QStringLiteral("%1: a CSV file has no sheets").arg(path));
}

int CDRNExcelCSVReader::CountLines(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return 0;
    const auto breaks = bytes.count('\n');
    const auto lines = bytes.endsWith('\n') ? breaks : breaks + 1;
    return static_cast<int>(std::min<qsizetype>(lines, std::numeric_limits<int>::max()));
}

std::optional<QChar> CDRNExcelCSVReader::DetectSeparator(QStringView text) const
{
    if (m_useGivenSeparator && !m_separator.isEmpty())
        return m_separator.front();
    // One sampling generator for the whole detection, so that it repeats its choice.
    SampleGenerator generator;
    if (const std::optional<QChar> preferred = leastVaryingSeparator(text, kPreferredSeparators, generator))
        return preferred;
    return leastVaryingSeparator(text, otherSeparators(), generator);
}
