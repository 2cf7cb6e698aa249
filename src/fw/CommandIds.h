#ifndef KVX_FW_COMMANDIDS_H
#define KVX_FW_COMMANDIDS_H

namespace fw {

/// Command, control and result ids that the framework defines; the program's menus,
/// toolbars and dialogs use the same numbers.
enum CommandId : int {
    IdOk = 1,
    IdCancel = 2,
    IdFileNew = 57600,
    IdFileOpen = 57601,
    IdFileClose = 57602,
    IdFileSave = 57603,
    IdFileSaveAs = 57604,
    IdFilePrintSetup = 57606,
    IdFilePrint = 57607,
    IdFilePrintPreview = 57609,
    IdEditCopy = 57634,
    IdEditCut = 57635,
    IdEditPaste = 57637,
    IdWindowNew = 57648,
    IdWindowArrange = 57649,
    IdWindowCascade = 57650,
    IdWindowTile = 57651,
    IdAppAbout = 57664,
    IdAppExit = 57665,
    /// Shows or hides the frame's toolbar; also the control id of a frame's main toolbar.
    IdViewToolbar = 59392,
    /// Shows or hides the frame's status bar; also the control id of the status bar.
    IdViewStatusBar = 59393,
    /// Control id of the first pane of a frame or splitter.
    IdPaneFirst = 59648,
};

} // namespace fw

#endif
