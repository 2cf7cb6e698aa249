#ifndef KVX_TESTS_DRAWINGS_DRAWINGFILES_H
#define KVX_TESTS_DRAWINGS_DRAWINGFILES_H

#include <string>

class CDRNStorage;
class CJBSTransit;

/// The drawing files a transit's sheet is built from (templates, sheet frames, stroke fonts),
/// put into a program folder (ending in "/"), so that a test folder holds only what it needs.
/// The CAD core must be started.
namespace DrawingFiles {

/// The front and side views (and the depth variant's side view) of the transit's frame and
/// sleeve. Empty on success, else what went wrong.
std::string write(CDRNStorage* storage, CJBSTransit& transit, const std::string& programFolder);
/// The sheet frames the program ships. Empty on success, else the frame not written.
std::string writeSheetFrames(const std::string& programFolder);
/// Copies the program's stroke fonts into the folder "fonts" of the program folder and
/// registers them again.
void installStrokeFonts();

} // namespace DrawingFiles

#endif
