#include "ui/dialogs/CatalogueDrawingPreview.h"

#include "cad/gui/CVGPStatic.h"
#include "cad/import_export/RImporterFactoryList.h"
#include "platform/ProgramFolder.h"
#include "support/UiSnapshot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

/// Stands for the drawing importer: asked for a file, it draws a two-opening frame with
/// its dimensions in memory, on the layers the catalogue drawings use.
class FrameDrawingImporter : public RFileImporter {
public:
    FrameDrawingImporter(RDocument* document, std::string& asked)
        : RFileImporter(document)
        , m_asked(asked)
    {
    }

    bool ImportFile(const std::string& fileName, const std::string&, const std::string&) override
    {
        m_asked = fileName;
        auto* drawing = static_cast<CVGPGraphic*>(GetDocument());
        const auto rectangle = [drawing](double x0, double y0, double x1, double y1) {
            drawing->AddLine(RVector(x0, y0), RVector(x1, y0));
            drawing->AddLine(RVector(x1, y0), RVector(x1, y1));
            drawing->AddLine(RVector(x1, y1), RVector(x0, y1));
            drawing->AddLine(RVector(x0, y1), RVector(x0, y0));
        };
        drawing->SetCurrentLayerByName("0");
        rectangle(0, 0, 412.5, 253);
        drawing->SetCurrentLayerByName("AM_30");
        rectangle(20, 20, 196, 233);
        rectangle(216.5, 20, 392.5, 233);
        drawing->SetCurrentLayerByName("AM_DIM1");
        drawing->AddLine(RVector(0, -900), RVector(412.5, -900));
        drawing->SetCurrentLayerByName("AM_DIM_ТЕКСТ");
        drawing->AddLine(RVector(-700, 0), RVector(-700, 253));
        drawing->SetCurrentLayerByName("AM_3");
        drawing->AddCircle(206, 126.5, 800);
        return true;
    }

private:
    std::string& m_asked;
};

class FrameDrawingFactory : public RFileImporterFactory {
public:
    explicit FrameDrawingFactory(std::string& asked)
        : m_asked(asked)
    {
    }
    std::vector<std::string> GetFilters() const override { return { "DXF (*.dxf)" }; }
    int GetPriority(const std::string&, const std::string& filter) const override { return filter == ".dxf" ? 1 : -1; }
    std::unique_ptr<RFileImporter> CreateImporter(RDocument* document) const override
    {
        return std::make_unique<FrameDrawingImporter>(document, m_asked);
    }

private:
    std::string& m_asked;
};

class CatalogueDrawingPreviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        preview.resize(240, 180);
        RImporterFactoryList::Register(std::make_shared<FrameDrawingFactory>(asked));
    }
    void TearDown() override { RImporterFactoryList::Clear(); }

    std::map<std::string, bool> frozenLayers()
    {
        std::map<std::string, bool> frozen;
        for (int id : preview.m_drawing.QueryAllLayers())
            frozen[preview.m_drawing.GetLayerName(id)] = preview.m_drawing.IsLayerFrozen(id);
        return frozen;
    }

    std::string asked;
    CVGPStatic preview;
};

TEST_F(CatalogueDrawingPreviewTest, HidesTheDimensionLayersAndLayerAM3AndFitsTheFrame)
{
    ShowCatalogueDrawing(preview, QStringLiteral("draw/рама 2x1.dxf"));

    EXPECT_EQ(QString::fromStdString(asked), programFolder() + QStringLiteral("draw/рама 2x1.dxf"));
    const std::map<std::string, bool> expected {
        { "0", false }, { "AM_30", false }, { "AM_DIM1", true }, { "AM_DIM_ТЕКСТ", true }, { "AM_3", true },
    };
    EXPECT_EQ(frozenLayers(), expected);
    // Fitted to what stays visible: the frame, not the far dimensions or the big circle.
    const RBoundingBox box = preview.m_drawing.GetBoundingBox(true, false);
    EXPECT_NEAR(box.GetWidth(), 412.5, 1e-6);
    saveUiSnapshot(&preview, QStringLiteral("catalogue-drawing-preview"));
}

TEST_F(CatalogueDrawingPreviewTest, NoFileNameOrAnUnreadableFileLeavesThePreviewEmpty)
{
    ShowCatalogueDrawing(preview, QStringLiteral("draw/рама 2x1.dxf"));
    ShowCatalogueDrawing(preview, QString());
    EXPECT_FALSE(preview.m_drawing.GetBoundingBox(true, false).IsValid());

    asked.clear();
    RImporterFactoryList::Clear();
    ShowCatalogueDrawing(preview, QStringLiteral("draw/va_2x1.dxf"));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(preview.m_drawing.GetBoundingBox(true, false).IsValid());
}

} // namespace
