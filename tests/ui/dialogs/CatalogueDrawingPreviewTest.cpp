#include "ui/dialogs/CatalogueDrawingPreview.h"

#include "cad/graphic/CadLibrary.h"
#include "cad/gui/CVGPStatic.h"
#include "platform/ProgramFolder.h"
#include "support/UiSnapshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

/// DXF groups of a line from (x0, y0) to (x1, y1) on `layer`.
std::string line(const std::string& layer, double x0, double y0, double x1, double y1)
{
    std::ostringstream groups;
    groups << "0\nLINE\n8\n" << layer << "\n10\n" << x0 << "\n20\n" << y0 << "\n11\n" << x1 << "\n21\n" << y1 << "\n";
    return groups.str();
}

std::string rectangle(const std::string& layer, double x0, double y0, double x1, double y1)
{
    return line(layer, x0, y0, x1, y0) + line(layer, x1, y0, x1, y1) + line(layer, x1, y1, x0, y1)
        + line(layer, x0, y1, x0, y0);
}

/// The preview of a started CAD library, and a catalogue drawing of a two-opening frame
/// written beside the program as the catalogue names it: the frame on layer "0", the
/// openings on "AM_30", dimensions far out on "AM_DIM1" and "AM_DIM_TEXT", and a large
/// circle on "AM_3".
class CatalogueDrawingPreviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitCadLibrary();
        preview.resize(240, 180);
        ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("draw")));
        std::ofstream(QFile::encodeName(programFolder() + fileName).toStdString())
            << "0\nSECTION\n2\nENTITIES\n" << rectangle("0", 0, 0, 412.5, 253) << rectangle("AM_30", 20, 20, 196, 233)
            << rectangle("AM_30", 216.5, 20, 392.5, 233) << line("AM_DIM1", 0, -900, 412.5, -900)
            << line("AM_DIM_TEXT", -700, 0, -700, 253) << "0\nCIRCLE\n8\nAM_3\n10\n206\n20\n126.5\n40\n800\n"
            << "0\nENDSEC\n0\nEOF\n";
        // A drawing cut off in the middle of its first entity.
        std::ofstream(QFile::encodeName(programFolder() + QStringLiteral("draw/обрыв.dxf")).toStdString())
            << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n";
    }
    void TearDown() override
    {
        QDir(programFolder() + QStringLiteral("draw")).removeRecursively();
        ShutdownCadLibrary();
    }

    std::map<std::string, bool> frozenLayers()
    {
        std::map<std::string, bool> frozen;
        for (int id : preview.m_drawing.QueryAllLayers())
            frozen[preview.m_drawing.GetLayerName(id)] = preview.m_drawing.IsLayerFrozen(id);
        return frozen;
    }

    const QString fileName = QStringLiteral("draw/рама 2x1.dxf");
    CVGPStatic preview;
};

TEST_F(CatalogueDrawingPreviewTest, HidesTheDimensionLayersAndLayerAM3AndFitsTheFrame)
{
    // The catalogue's name, with its own separator and letter case.
    ShowCatalogueDrawing(preview, QStringLiteral("DRAW\\Рама 2X1.DXF"));

    const std::map<std::string, bool> expected {
        { "0", false }, { "AM_30", false }, { "AM_DIM1", true }, { "AM_DIM_TEXT", true }, { "AM_3", true },
    };
    EXPECT_EQ(frozenLayers(), expected);
    // Fitted to what stays visible: the frame, not the far dimensions or the big circle.
    const RBoundingBox box = preview.m_drawing.GetBoundingBox(true, false);
    EXPECT_NEAR(box.GetWidth(), 412.5, 1e-6);
    saveUiSnapshot(&preview, QStringLiteral("catalogue-drawing-preview"));
}

TEST_F(CatalogueDrawingPreviewTest, NoFileNameOrAnUnreadableFileLeavesThePreviewEmpty)
{
    for (const QString& name : { QString(), QStringLiteral("draw/va_99x99.dxf"), QStringLiteral("draw/обрыв.dxf") }) {
        SCOPED_TRACE(name.toStdString());
        ShowCatalogueDrawing(preview, fileName);
        ASSERT_TRUE(preview.m_drawing.GetBoundingBox(true, false).IsValid());
        ShowCatalogueDrawing(preview, name);
        EXPECT_FALSE(preview.m_drawing.GetBoundingBox(true, false).IsValid());
    }
}

} // namespace
