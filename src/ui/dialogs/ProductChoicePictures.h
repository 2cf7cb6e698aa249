#ifndef KVX_UI_DIALOGS_PRODUCTCHOICEPICTURES_H
#define KVX_UI_DIALOGS_PRODUCTCHOICEPICTURES_H

#include <QPixmap>

/// The small drawings shown beside the choices that narrow the products of a transit: what
/// the wall type, the fastening and the extra requirements are about. Each is 48 pixels
/// square on a transparent background.
namespace ProductChoicePictures {

/// A steel frame with four openings packed with modules.
QPixmap frame();
/// A wall in section: bricks with the frame's opening through them.
QPixmap wall();
/// A frame fastened to a plate: the flange with its bolt heads.
QPixmap mounting();
/// A shield with a flame: protection against explosion, interference and fire.
QPixmap requirements();

} // namespace ProductChoicePictures

#endif
