#ifndef KVX_TESTS_APP_DRAWINGPAGESFIXTURE_H
#define KVX_TESTS_APP_DRAWINGPAGESFIXTURE_H

#include "PrinterDialogAnswer.h"
#include "SettingsPageFixture.h"

class CJBSTransit;
class QToolBar;

/// The started program's project window with transits whose sheets can be drawn: framed
/// transits of class "VA", their cables in modules, the drawing files they need and the
/// program's sheet frames in the program folder.
class DrawingPagesFixture : public SettingsPageFixture {
protected:
    void SetUp() override;

    /// A new transit named `name` with `cables` cables of the class's grid diameters, from
    /// the `first`-th on, its frame of class `frameClass` chosen and its cables put into
    /// modules; with `placed` the modules are placed in the frame as a new transit's are.
    CJBSTransit* addDrawnTransit(const QString& name, int cables, int first,
        const QString& frameClass = QStringLiteral("VA"), bool placed = false);
};

#endif
