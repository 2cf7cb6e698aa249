#ifndef KVX_TOOLS_DRAWINGTEMPLATES_H
#define KVX_TOOLS_DRAWINGTEMPLATES_H

#include <string>
#include <vector>

struct BuiltinCatalogue;
struct DraftRecord;

/// One drawing template that the catalogue's drafts name, directly or through the drawing
/// builder's own names for side views and depth variants.
struct DrawingTemplate {
    enum Kind {
        /// The front view in packing coordinates: origin at the lower left of the packing
        /// area, openings apart by the bars between them.
        Front,
        /// The side view: depth across, height as in the front view.
        Side,
        /// The side view of the depth frame that continues the frame on the wall's far side.
        DepthSide
    };

    /// Relative to the program folder, with "/" separators.
    std::string path;
    Kind kind = Front;
    const DraftRecord* draft = nullptr;
    /// A sleeve's draft, round; a frame's otherwise.
    bool sleeve = false;
};

/// A sheet frame of "drawing_frames": its file name and its size in millimetres.
struct SheetFrame {
    std::string name;
    double width = 0;
    double height = 0;
};

/// Every template the catalogue's drafts name, each path once, in draft order: front view,
/// side view, then the side view of the depth variant.
std::vector<DrawingTemplate> drawingTemplates(const BuiltinCatalogue& catalogue);
/// The sheet frames the program ships: A4 upright, A3 turned and upright, A2 turned.
std::vector<SheetFrame> sheetFrames();

/// Writes `drawing` under `programFolder` (which ends with "/"); false when it cannot be
/// written. The CAD core must be started.
bool writeDrawingTemplate(const DrawingTemplate& drawing, const std::string& programFolder);
/// Writes `frame` into "drawing_frames/" of `programFolder`.
bool writeSheetFrame(const SheetFrame& frame, const std::string& programFolder);

#endif
