// The drawing control shows the rotated, radial and diametric dimensions from their shapes,
// label glyphs included; aligned, angular and ordinate dimensions are not drawn.

#include "cad/ShippedFonts.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RDimAlignedEntity.h"
#include "cad/entities/RDimAngularEntity.h"
#include "cad/entities/RDimDiametricEntity.h"
#include "cad/entities/RDimOrdinateEntity.h"
#include "cad/entities/RDimRadialEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/gui/CVGPStatic.h"
#include "support/TempKvxHome.h"
#include "support/UiSnapshot.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

RDimensionData Base(const RVector& definitionPoint)
{
    return RDimensionData(definitionPoint, RVector::Invalid, 1, 4, 2, 1.0, "", "standard", 0);
}

class DimensionDrawing : public ::testing::Test {
protected:
    DimensionDrawing() { InstallShippedFonts(m_home.path()); }
    ~DimensionDrawing() override { RFontRegistry::Clear(); }

    template <typename Entity, typename Data> void Add(const Data& data)
    {
        RDocument& drawing = control.m_drawing;
        auto entity = std::make_shared<Entity>(&drawing, data);
        entity->getData().setLayerId(drawing.GetLayerId("0"));
        entity->getData().setBlockId(drawing.GetCurrentBlockId());
        drawing.GetStorage()->saveObject(entity, false);
    }

    /// Whether a pixel of the model rectangle (`x1`, `y1`)-(`x2`, `y2`) is not white.
    bool InkIn(const QImage& image, double x1, double y1, double x2, double y2) const
    {
        // The drawing is laid out 5 pixels inside each edge of the control.
        const RVector a = control.ModelToScreen(x1, y1);
        const RVector b = control.ModelToScreen(x2, y2);
        const QRect pixels = QRect(QPoint(static_cast<int>(a.GetX()), static_cast<int>(a.GetY())),
            QPoint(static_cast<int>(b.GetX()), static_cast<int>(b.GetY())))
                                 .normalized()
                                 .translated(5, 5);
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                if (image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
            }
        }
        return false;
    }

    TempKvxHome m_home;
    CVGPStatic control;
};

TEST_F(DimensionDrawing, RotatedRadialAndDiametricKindsAreDrawnWithTheirLabels)
{
    Add<RDimRotatedEntity>(RDimRotatedData(Base(RVector(0, 10)), RVector(0, 0), RVector(40, 0), 0));
    Add<RDimRadialEntity>(RDimRadialData(Base(RVector(55, 0)), RVector(65, 0)));
    Add<RDimDiametricEntity>(RDimDiametricData(Base(RVector(100, -5)), RVector(100, 15)));
    // Kinds the view leaves out, each where nothing else is drawn.
    Add<RDimAlignedEntity>(RDimAlignedData(Base(RVector(20, 32)), RVector(0, 25), RVector(40, 25)));
    Add<RDimAngularEntity>(RDimAngularData(
        Base(RVector(60, 20)), RVector(75, 20), RVector(60, 20), RVector(60, 35), RVector(68, 28)));
    Add<RDimOrdinateEntity>(
        RDimOrdinateData(Base(RVector(0, 0)), RVector(90, 35), RVector(90, 22)));
    control.resize(610, 310);
    control.FitToWindow(false, true);

    const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    saveUiSnapshot(&control, QStringLiteral("dimension-kinds"));
    // Model rectangles around what should or should not show.
    struct Probe {
        const char* what;
        double x1;
        double y1;
        double x2;
        double y2;
        bool ink;
    };
    const Probe probes[] = {
        { "rotated dimension line", 19.8, 9.8, 20.2, 10.2, true },
        { "rotated extension line", 39.8, 4.8, 40.2, 5.2, true },
        { "rotated label \"40\" above the line's middle", 18.5, 11.3, 21.5, 12.5, true },
        { "nothing above the rotated label", 15, 13.5, 25, 16, false },
        { "radial line inside the circle", 57.8, -0.2, 58.2, 0.2, true },
        { "radial line on under the label", 75.8, -0.2, 76.2, 0.2, true },
        { "radial label beyond the arrow", 68, 1.3, 72, 2.5, true },
        { "diameter", 99.8, 4.8, 100.2, 5.2, true },
        // Laid out before the diameter's length is known, the label moves on beyond its
        // place on the continuation by half its width and the gap.
        { "diametric label beyond the chord point", 97.5, 21, 98.8, 27, true },
        { "nothing between the chord point and the label", 97.5, 16, 98.8, 19.5, false },
        { "aligned dimension line, not drawn", 10, 31.8, 30, 32.2, false },
        { "aligned extension line, not drawn", -0.2, 27, 0.2, 30, false },
        { "angular arc and label, not drawn", 66, 22, 75, 32, false },
        { "angular extension line, not drawn", 71, 19.8, 73, 20.2, false },
        { "ordinate leader and label, not drawn", 89, 24, 91, 38, false },
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(InkIn(image, probe.x1, probe.y1, probe.x2, probe.y2), probe.ink) << probe.what;
}

} // namespace
