#ifndef KVX_UI_CONTROLS_TIPTOOL_H
#define KVX_UI_CONTROLS_TIPTOOL_H

#include "ui/controls/ColorRef.h"

#include <QRect>
#include <QString>

/// One tool of a CPPToolTip: a window, or a rectangle of it, and the tip shown over it.
/// Fields that `setMask` does not name take the tooltip's defaults when the tip shows.
struct TipTool {
    /// The bits of `setMask`.
    enum Field {
        EffectField = 0x02, ///< tipEffect and granularity
        ColoursField = 0x04,
        PlacementField = 0x08,
        BehaviourField = 0x10,
        TransparencyField = 0x20,
    };

    int toolId = 0; ///< 0 for a tool that covers its window
    QRect rect; ///< in the tool window's coordinates; empty: the whole window
    QString text; ///< the markup of the tip; empty: no tip
    int setMask = 0;
    int placement = 0; ///< CPPToolTip placement code
    int tipEffect = 0; ///< CPPDrawManager::Background
    int behaviour = 0; ///< CPPToolTip::Behaviour flags
    int granularity = 0;
    int transparency = 0; ///< 0 opaque .. 100 invisible
    ColorRef fillColors[3] = {0, 0, 0};
};

#endif
