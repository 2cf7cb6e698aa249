#ifndef KVX_CAD_LINETYPES_RBUILTINLINETYPES_H
#define KVX_CAD_LINETYPES_RBUILTINLINETYPES_H

#include <map>
#include <string>
#include <vector>

// Linetype data built into the CAD core.

/// The display texts of 50 standard linetype names, keyed by the upper-case name ("DASHDOTX2"
/// → "Dash dot (2x)"); there is none for "CONTINUOUS". Built on first use, safe from any
/// thread.
const std::map<std::string, std::string>& BuiltInLinetypeLabels();

/// Dash and gap lengths in millimetres, with the sign convention of `RDashPattern`.
using LinePattern = std::vector<double>;

/// The 21 standard line patterns: a solid 10, then seven families of three (a pattern, one
/// with dashes and gaps about half as long, one about twice as long; dots keep their length)
/// and two short patterns. The shipped metric linetype files draw on them.
const std::vector<LinePattern>& StandardLinePatterns();

#endif
