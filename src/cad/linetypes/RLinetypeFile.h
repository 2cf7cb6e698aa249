#ifndef KVX_CAD_LINETYPES_RLINETYPEFILE_H
#define KVX_CAD_LINETYPES_RLINETYPEFILE_H

#include "cad/linetypes/RDashPattern.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Linetype pattern files (extension "lin"), UTF-8 text with LF or CR LF line ends. A ";"
// starts a comment that runs to the end of the line; blank lines are skipped. Each pattern is
// a header line followed by its dash line:
//
//     *DASHED,Dashed __ __ __
//     A,12,-6
//
// The header gives the name (up to the first ",", blanks around it dropped, not empty) and
// the description (the rest, trimmed, may be missing). The dash line is "A" and then one or
// more finite lengths, each after a ",": a dash, a gap (negative) or a dot (0).

/// (name, pattern) pairs of one file, in file order.
using LinetypeDefinitions = std::vector<std::pair<std::string, RDashPattern>>;

/// Reads the patterns of the file at `path`, each marked metric or imperial by `metric`.
/// A file that cannot be opened gives the empty list. Reading stops at the first malformed
/// line: the patterns before it are returned, and `error`, when given, receives the file, the
/// line number, what was expected and what was found; it is cleared when there is no error.
LinetypeDefinitions LoadLinetypeFile(
    const std::string& path, bool metric, std::string* error = nullptr);

/// `LoadLinetypeFile` for the contents of a file; `fileName` names it in the error text.
LinetypeDefinitions ReadLinetypeText(
    std::string_view text, bool metric, const std::string& fileName, std::string* error = nullptr);

#endif
