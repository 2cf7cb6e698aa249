#ifndef KVX_CAD_TEXT_RFONTREGISTRY_H
#define KVX_CAD_TEXT_RFONTREGISTRY_H

#include "cad/text/RFont.h"

#include <memory>
#include <string>
#include <vector>

/// The process-wide list of stroke fonts: one `RFont` per ".cxf" file of the folder "fonts"
/// beside the program, under the file name in lower case without ".cxf". The fonts "standard"
/// and "unicode" fall back to "txt" when no file of that name exists.
class RFontRegistry {
public:
    /// Registers every ".cxf" file of the fonts folder (reading none of them) and the
    /// fallbacks. A later call adds to and replaces the entries it finds.
    static void Init();
    /// Forgets every font and fallback.
    static void Clear();
    /// The font registered under `name` exactly ("standard" for an empty name), else the
    /// font its fallback names, else null.
    static std::shared_ptr<RFont> GetFont(const std::string& name);
    /// The registered font names in ascending byte order, fallback names not included.
    static std::vector<std::string> GetFontNames();
};

#endif
