#ifndef KVX_UI_CONTROLS_NAMEDCOLORTABLE_H
#define KVX_UI_CONTROLS_NAMEDCOLORTABLE_H

#include "ui/controls/ColorRef.h"

#include <QString>

#include <vector>

/// One named colour of the colour picker.
struct NamedColor {
    ColorRef colour;
    QString name;
};

/// The 140 named colours of the web palette in alphabetical order, from "AliceBlue" to
/// "YellowGreen": one entry per colour where the palette spells it both "gray" and "grey"
/// ("Gray" spellings, except "LightGrey"). "Aqua" and "Cyan", "Fuchsia" and "Magenta" share
/// their colours.
const std::vector<NamedColor>& NamedColorTable();

#endif
