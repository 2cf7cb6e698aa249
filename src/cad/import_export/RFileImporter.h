#ifndef KVX_CAD_IMPORT_EXPORT_RFILEIMPORTER_H
#define KVX_CAD_IMPORT_EXPORT_RFILEIMPORTER_H

#include "cad/import_export/RImporter.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// A reader that adds the content of a named file to its document.
class RFileImporter : public RImporter {
public:
    /// Why a read refused a drawing that it could parse.
    enum class Refusal {
        None,
        /// Its block references, expanded, would draw more than `kMostDrawnEntities`.
        TooManyEntities,
        /// The file ends before its end: what came before was read.
        Incomplete,
        /// The file declares a count of items (vertices, knots, loops and the like) below
        /// zero or above the items it holds: what came before that record was read.
        CountBeyondItems,
        /// The memory ran out while the file was read.
        NotEnoughMemory,
        /// A text of the file is longer than a drawing keeps and was cut: the rest of the
        /// file was read.
        LongTextCut,
    };
    /// The most entities a drawing read may draw once its block references are expanded
    /// (each reference drawing its block's content, nested ones theirs).
    static constexpr std::uint64_t kMostDrawnEntities = 1'000'000;
    /// The most bytes of one text a read keeps (as stored): laid out, a text costs a few
    /// hundred bytes of memory per byte.
    static constexpr std::size_t kLongestText = 16'384;

    explicit RFileImporter(RDocument* document);
    ~RFileImporter() override;

    /// Reads `fileName` into the document; `fontName` becomes the font of the texts read.
    /// False when the file cannot be read or its drawing is refused (`GetRefusal`).
    virtual bool ImportFile(const std::string& fileName, const std::string& formatName,
        const std::string& fontName) = 0;

    /// Why the last read was refused; None when it was not.
    Refusal GetRefusal() const { return m_refusal; }

protected:
    void SetRefusal(Refusal refusal) { m_refusal = refusal; }

private:
    Refusal m_refusal = Refusal::None;
};

#endif
