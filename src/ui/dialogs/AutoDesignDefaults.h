#ifndef KVX_UI_DIALOGS_AUTODESIGNDEFAULTS_H
#define KVX_UI_DIALOGS_AUTODESIGNDEFAULTS_H

#include <QStringList>

class CJBSProjectUIConfig;
class CJBSTransitUIConfig;

/// What the auto-design dialog takes from the application: the default configurations it
/// starts from and that its OK writes (the settings profile keeps them from run to run), and
/// the names of the sheet-frame files in the folder "drawing_frames".
struct AutoDesignDefaults {
    CJBSProjectUIConfig& project;
    CJBSTransitUIConfig& transit;
    QStringList sheetFrames;
};

#endif
