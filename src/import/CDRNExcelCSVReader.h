#ifndef KVX_IMPORT_CDRNEXCELCSVREADER_H
#define KVX_IMPORT_CDRNEXCELCSVREADER_H

#include "import/CDRNExcelReaderBase.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

/// Reads delimited text: one preview row per line, fields cut at one separator character
/// that is given or detected. Text that is valid UTF-8 (with or without a byte-order
/// mark) is read as UTF-8, any other as code page 1251; a file holding a zero byte is no
/// such text and is refused. A field that begins with a quotation mark runs to the closing
/// one and may hold separators and line breaks.
class CDRNExcelCSVReader : public CDRNExcelReaderBase {
public:
    /// Whether the first character of `setSeparator`'s text is used, rather than a detected
    /// separator; an empty separator text leaves detection on.
    void setUseGivenSeparator(bool use);
    void setSeparator(const QString& separator);

    /// Reads the whole file; `sheets` and `sheetName` are left untouched.
    bool LoadFile(
        const QString& path, SheetList& sheets, PreviewRows& rows, QString& sheetName) override;
    /// Reads CSV `bytes`; `fileName` names them in errors. Bytes handed over (moved) are
    /// released once decoded.
    bool LoadFile(QByteArray bytes, const QString& fileName, PreviewRows& rows);

    /// A CSV file has no sheets: always false.
    bool LoadSheet(const QString& path, const QString& sheetName, PreviewRows& rows) override;

    /// The number of lines of `bytes`: empty lines count, a last line without a line break
    /// counts, a final line break adds none.
    static int CountLines(const QByteArray& bytes);

    /// The field separator: the given one when it is in force; otherwise detected on the
    /// records of `text` as LoadFile cuts them, quoted fields honoured. Of semicolon, comma
    /// and tab, the one whose count per sampled record varies least; only when none of them
    /// is in the sampled records, of the other ASCII punctuation in code order; never the
    /// space. Sampling is repeatable: every detection draws the same records.
    std::optional<QChar> DetectSeparator(QStringView text) const;

private:
    bool m_useGivenSeparator = false;
    QString m_separator;
};

#endif
