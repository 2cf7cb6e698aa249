#ifndef KVX_UI_VIEWS_CDXFVIEWHELPER_H
#define KVX_UI_VIEWS_CDXFVIEWHELPER_H

#include "fw/CDRNForm.h"
#include "fw/CView.h"
#include "ui/views/CDxfDC.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPoint>
#include <QSize>

#include <memory>
#include <set>
#include <string>
#include <vector>

class CDxfSpecificConstructor;
class CJBSTransit;
class CJBSTransitUIConfig;

/// The scroll view under the two drawing pages: it shows a transit's sheet through its
/// off-screen renderer at a zoom kept within [0.2, 5.0], where at zoom 1 a millimetre of the
/// sheet takes a millimetre of the screen. The sheet sits in the middle of a scroll area
/// that exceeds it by half a window and half the sheet on every side; the rest of the window
/// is black.
///
/// The mouse drags the sheet or zooms it (moving up enlarges) in the mode the view's
/// commands chose; the wheel zooms in steps of 0.1 a notch and never scrolls. Commands of the
/// derived view: drag mode, zoom mode, fit to the window, print, and the hidden-lines toggle,
/// which switches the program's option for every drawing. Becoming the active view, the page
/// brings its menu and shows its status text.
class CDxfViewHelper : public QAbstractScrollArea, public fw::CView, public CDRNForm {
    Q_OBJECT
public:
    /// The command ids of the derived view.
    struct Commands {
        int drag;
        int zoom;
        int fit;
        int print;
        int hiddenLines;
    };

    static constexpr double minimumZoom = 0.2;
    static constexpr double maximumZoom = 5.0;

    /// The scroll area of a sheet of `drawing` pixels in a window of `client` pixels.
    struct ScrollSizes {
        QSize total;
        QSize page;
        QSize line;
    };
    static ScrollSizes ComputeScrollSizes(const QSize& drawing, const QSize& client);
    /// `zoom` brought into [0.2, 5.0].
    static double ClampZoom(double zoom);

    /// `menu` is the page's menu (see PageActivation), `statusTextId` the string of its status
    /// text; `defaults` is the program's drawing options, whose hidden-lines option the toggle
    /// switches; none of the arguments is owned.
    CDxfViewHelper(const Commands& commands, int menu, int statusTextId, CDRNStorage* storage,
        const DxfFileList* frames, CJBSTransitUIConfig* defaults);
    ~CDxfViewHelper() override;

    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    double GetZoom() const { return m_zoom; }
    /// The drag or zoom command id; 0 before either was chosen.
    int GetMouseMode() const { return m_mouseMode; }
    /// Where the sheet's top-left corner lies in scroll coordinates.
    QPoint GetDrawingOrigin() const;
    CDxfDC& GetRenderer() { return m_renderer; }
    const CDxfDC& GetRenderer() const { return m_renderer; }

    /// Zooms so that the whole sheet fits the window, centred where it is smaller.
    void FitToWindow();
    /// Zooms by `steps` tenths about the window's centre (wheel notches).
    void ZoomBySteps(int steps);
    /// What the page says in place of the sheet: NoDrawingReason of the transit shown.
    const QString& GetNoDrawingText() const { return m_noDrawing; }

protected:
    /// Builds `transit`'s sheet at zoom 1 and fits it to the window once the load returned.
    void LoadTransit(CJBSTransit* transit);
    void SetMouseMode(int id);
    /// The view's print command.
    virtual void OnPrint() = 0;
    /// Prints one page a transit (a null transit leaves its page blank): the print options
    /// (scaling to a format ticked at first when `fitInitially`), then the printer's dialog;
    /// each sheet built by a builder of the job's own. Nothing when either dialog is
    /// cancelled.
    void PrintTransits(bool fitInitially, const std::vector<CJBSTransit*>& transits);
    /// Writes `builder`'s drawing into `path`; a failure is reported to the user. True once
    /// written.
    static bool ExportDrawing(CDxfSpecificConstructor& builder, const QString& path);
    /// Tells the user that the drawing file `path` could not be written, and why when the
    /// exporter refused part of the drawing (`refusal` not empty).
    static void ReportNotWritten(const QString& path, const std::string& refusal);
    /// Tells the user that the drawing was not saved because what `missing` names (files or
    /// fonts) could not be read.
    static void ReportNotBuilt(const std::vector<std::string>& missing);
    /// A builder of its own for a save or a print job.
    std::unique_ptr<CDxfSpecificConstructor> makeBuilder() const;
    /// Whether `builder`'s drawing holds no entity.
    static bool DrewNothing(const CDxfSpecificConstructor& builder);
    /// Why `builder` drew nothing for `transit`: empty when its drawing holds something,
    /// else that the transit has no complete frame yet (40250) or that the catalogue has no
    /// drawing of its frame (40251).
    static QString NoDrawingReason(const CDxfSpecificConstructor& builder, const CJBSTransit* transit);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

    CDRNStorage* m_storage;
    const DxfFileList* m_frames;
    CJBSTransitUIConfig* m_defaults;
    Commands m_commands;

private:
    QSize drawingSize() const { return m_renderer.GetDeviceSize(); }
    QPoint scrollPosition() const;
    void scrollTo(const QPoint& position);
    void UpdateScrollSizes();
    /// Keeps the point under the window's centre there after the zoom changed.
    void ZoomAboutCenter();
    void setZoomAndRebuild(double zoom);
    void updateCursor();
    void OnToggleHiddenLines();
    /// Copies the cached picture to the window and blackens the rest.
    void BlitDrawing(QPainter& painter);
    /// Writes the reason there is no drawing in the middle of the black window.
    void PaintNoDrawing(QPainter& painter);

    int m_menu;
    int m_statusText;
    CDxfDC m_renderer;
    bool m_rebuild = true;
    double m_zoom = 1.0;
    int m_mouseMode = 0;
    /// The last press in drag or zoom mode, client coordinates; (0, 0) for none.
    QPoint m_press;
    QCursor m_zoomCursor;
    /// The files whose refused drawing the user was told of, so that paging through the
    /// transits tells it once.
    std::set<std::string> m_reportedRefusals;
    QString m_noDrawing;
};

#endif
