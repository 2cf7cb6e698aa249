#ifndef KVX_UI_VIEWS_CPACKINGPLANVIEW_H
#define KVX_UI_VIEWS_CPACKINGPLANVIEW_H

#include "catalogue/CDRNDictionary.h"
#include "design/CJBSPackingPlan.h"
#include "design/CTrackingCursor.h"
#include "fw/CDRNForm.h"
#include "fw/CView.h"
#include "ui/views/CDrawingSheetDC.h"
#include "ui/views/CModulesMenu.h"
#include "ui/views/CPrintingSheetDC.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <array>

class CDRNStorage;
class CJBSTransit;
class QAction;
class QMenu;
class QPrinter;

/// The right-hand page that shows the packing plan of the selected transit to scale and
/// edits it: zoom, the automatic placements, clearing, printing, moving the placed objects
/// with the mouse (select, Ctrl-click, band, drag with swap), and placing by hand the
/// transit's unplaced modules, catalogue fillers and cover plates, one after another. Every
/// edit works on the transit model directly and marks the project modified; nothing is
/// written to the database.
class CPackingPlanView : public QAbstractScrollArea, public fw::CView, public CDRNForm {
    Q_OBJECT
public:
    /// The 41 zoom factors, 110 % at index 0 down to 10 % at index 40.
    static constexpr int zoomCount = 41;
    static double ZoomFactor(int index);

    explicit CPackingPlanView(CDRNStorage* database);
    ~CPackingPlanView() override;

    void SaveToModel(int hint) override;
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    /// Stores the active tool's command id.
    virtual void SetMode(int id);
    int GetMode() const { return m_mode; }
    /// Erases the preview, releases the tracked objects and forgets the transit.
    void DetachTransit();
    /// With `toDragMode` the drag mode first; then the preview goes and the tracked objects
    /// are released.
    void ResetTracking(bool toDragMode);

    CJBSTransit* GetTransit() const { return m_transit; }
    int GetZoomIndex() const { return m_zoomIndex; }
    /// Screen pixels per plan millimetre at the current zoom: the plan is shown to scale.
    double PixelsPerMillimetre() const;
    /// The status pane's text: the zoom in percent.
    QString GetZoomText() const;
    const CTrackingCursor& GetTrackingCursor() const { return m_cursor; }
    const CDrawingSheetDC& GetDrawingSheet() const { return m_sheet; }
    /// The plan point (whole millimetres, y up) under viewport point `device`.
    QPoint ToPlanPoint(const QPoint& device) const;
    /// The viewport point of plan point `plan`.
    QPoint ToDevicePoint(const QPoint& plan) const;
    /// Fits the plan into the window: the largest factor, 100 % at most, at which it fits.
    void FitToWindow();
    /// Prints the sheet on one page of `printer`.
    void PrintSheet(QPrinter& printer);
    /// The menu that mode command `mode` (10704-10709) shows: the unplaced modules, singly or
    /// in rows, or the spare or solid fillers, singly or in rows; null for other modes.
    QMenu* GetModeMenu(int mode) const;
    /// Refills both menus of unplaced modules from the transit.
    void RebuildModulesMenus();
    /// Shows in the main window's message line what the placement mode is placing; while
    /// nothing waits to be placed, the page's own text.
    void UpdateStatusText();
    /// The hover text of the object under viewport point `device` in drag mode: a module's
    /// name and cables, a cover plate's name; empty otherwise.
    QString GetHoverText(const QPoint& device);

protected:
    /// After the reference books changed the plan is drawn again: its cables show the colours
    /// their types have now, and those that left their modules are gone.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool isFrameComplete() const;
    bool hasFullRect() const;
    void ApplyZoom(int index);
    void UpdateScrollSizes();
    void prepareSheet();
    void SetModifiedAndRefresh();
    void OnAutoPlace(int id);
    void OnClear();
    void OnPlacementPopup(QMenu* menu, int command);
    /// Opens `menu` at the global `point`, moved to lie inside the main window.
    void popupInsideWindow(QMenu& menu, QPoint point) const;
    void OnPrint();
    void OnPrintPreview();
    void OnRemoveFromPlan();
    void OnRotate();
    /// Puts a compression unit at the special position of the selected object.
    void OnSpecialComprUnit();
    /// Gives the selected object's special position back to its module and the section's
    /// compression units.
    void OnRestoreSpecialPosition();
    /// A mode command: drag mode, the menu of a placement mode, or a new cover plate.
    void OnSetMode(int id);
    /// Item `item` of the modules menu of `mode` chosen: its group's next unplaced module,
    /// or as many as fit into one section width, wait to be placed.
    void OnPoolModuleCommand(int mode, const QAction* item);
    /// A filler of catalogue module `moduleId` chosen in the menu of `mode`: one new filler,
    /// or as many as fit into one section width, wait to be placed.
    void OnFillerModuleCommand(int mode, const CDatabaseId& moduleId);
    /// Places the objects waiting in the preview and arms the mode for the next of the kind.
    void commitNewObjects();
    /// Posts the item of `mode`'s menu that places more of catalogue id `id`; false when
    /// there is none.
    bool postNextPlacement(int mode, const CDatabaseId& id);
    void fillFillerMenus();
    bool isPlacementMode() const;
    /// Adds the by-type choices to `menu`, enabled when some cable has a cable type.
    QMenu* makePlacementMenu(bool sequential);
    bool IsLocked(const CJBSSealedObject* object);
    bool IsOnSheet(const QPoint& plan) const;
    void ClickSelect(CJBSSealedObject* object, bool control);
    void releaseTracking();

    CJBSTransit* m_transit = nullptr;
    QMenu* m_sequentialMenu = nullptr;
    QMenu* m_parallelMenu = nullptr;
    /// The filler menus of modes 10706 to 10709.
    std::array<QMenu*, 4> m_fillerMenus {};
    int m_mode = 10703;
    CDRNStorage* m_database;
    CJBSPackingPlan m_plan;
    CDRNDictionary m_dictionary;
    CModulesMenu m_singleModules;
    CModulesMenu m_moduleRows;
    int m_zoomIndex = 0;
    bool m_dragging = false;
    CTrackingCursor m_cursor;
    CDrawingSheetDC m_sheet;
    CPrintingSheetDC m_printingSheet;
    bool m_banding = false;
    QPoint m_bandAnchor;
    QPoint m_bandCorner;
};

#endif
