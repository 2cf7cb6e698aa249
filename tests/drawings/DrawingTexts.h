#ifndef KVX_TESTS_DRAWINGS_DRAWINGTEXTS_H
#define KVX_TESTS_DRAWINGS_DRAWINGTEXTS_H

#include <QString>

#include <vector>

class CVGPGraphic;
class RDocument;

/// A text of a drawing as a person reads it, with where it stands.
struct DrawingText {
    QString text;
    double x = 0.0;
    double y = 0.0;
    /// The wrapping width of the text.
    double width = 0.0;
    int lines = 0;
};

/// The text entities of `layer` in id order, their escapes undone.
std::vector<DrawingText> textsOnLayer(const RDocument& drawing, const std::string& layer);
/// The number of line entities of `layer`.
int linesOnLayer(const RDocument& drawing, const std::string& layer);
/// Writes `drawing` as "<name>.png" where KVX_UI_SNAPSHOTS names, for a person to look at.
void snapshotDrawing(const CVGPGraphic& drawing, const QString& name, int width, int height);

#endif
