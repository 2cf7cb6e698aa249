#ifndef KVX_CAD_DXF_RDXFTEXTDECODER_H
#define KVX_CAD_DXF_RDXFTEXTDECODER_H

#include <string>

/// Brings the texts of a DXF file into the form the drawing keeps: decoded, every character
/// outside ASCII stored as the "\U+hhhh" escape the fonts read. A file declares the code page
/// of its texts in $DWGCODEPAGE, an 8-bit (or other non-Unicode) one; files of version 2007
/// and later hold UTF-8 whatever they declare. A code page that the table does not know, in
/// an older file, leaves the bytes as they are.
class RDxfTextDecoder {
public:
    /// The encoding of a DXF code-page name (any letter case): "Latin1" for ANSI_1252,
    /// "CP1251" for ANSI_1251 and so on; empty for a name in no row of the table.
    static std::string EncodingOf(const std::string& codePage);

    /// The file's $DWGCODEPAGE.
    void SetCodePage(const std::string& codePage);
    /// The file's $ACADVER ("AC1015" …).
    void SetVersion(const std::string& version);
    /// The text as the drawing keeps it.
    std::string Decode(const std::string& text) const;

private:
    std::string m_encoding;
    bool m_unicodeFile = false;
};

#endif
