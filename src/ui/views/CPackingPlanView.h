#ifndef KVX_UI_VIEWS_CPACKINGPLANVIEW_H
#define KVX_UI_VIEWS_CPACKINGPLANVIEW_H

#include "catalogue/CDRNDictionary.h"
#include "design/CJBSPackingPlan.h"
#include "design/CTrackingCursor.h"
#include "fw/CDRNForm.h"
#include "fw/CView.h"
#include "ui/views/CDrawingSheetDC.h"
#include "ui/views/CPrintingSheetDC.h"

#include <QAbstractScrollArea>
#include <QPoint>

class CDRNStorage;
class CJBSTransit;
class QMenu;
class QPrinter;

/// The right-hand page that shows the packing plan of the selected transit to scale and
/// edits it: zoom, the automatic placements, clearing, printing, and moving the placed
/// objects with the mouse (select, Ctrl-click, band, drag with swap). Every edit works on the
/// transit model directly and marks the project modified; nothing is written to the
/// database.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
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
    void OnPrint();
    void OnPrintPreview();
    void OnRemoveFromPlan();
    void OnRotate();
    /// Adds the by-type choices to `menu`, enabled when some cable has a cable type.
    QMenu* makePlacementMenu(bool sequential);
    bool IsLocked(const CJBSSealedObject* object);
    bool IsOnSheet(const QPoint& plan) const;
    void ClickSelect(CJBSSealedObject* object, bool control);
    void releaseTracking();

    CJBSTransit* m_transit = nullptr;
    QMenu* m_sequentialMenu = nullptr;
    QMenu* m_parallelMenu = nullptr;
    int m_mode = 10703;
    CDRNStorage* m_database;
    CJBSPackingPlan m_plan;
    CDRNDictionary m_dictionary;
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
