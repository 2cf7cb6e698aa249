/*
 * Checks that the library's start-up makes fonts, the DXF writer and the DXF reader available and
 * that its shut-down takes them away again. The tests work on real files in the program folder and
 * pair each start-up with a shut-down, because the registries are shared between them.
 */
#include "cad/dxf/RDxfExporter.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/graphic/CadLibrary.h"
#include "cad/import_export/RExporterFactoryList.h"
#include "cad/text/RFontRegistry.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <fstream>

namespace {

TEST(CadLibrary, StartUpRegistersFontsAndShutDownForgetsThem)
{
    const QString fonts = programFolder() + "fonts";
    ASSERT_TRUE(QDir().mkpath(fonts));
    // An empty file is enough, since the font is listed by its file name: "Drawing.cxf" appears as
    // "drawing".
    QFile font(fonts + "/Drawing.cxf");
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    font.close();

    InitCadLibrary();
    const auto names = RFontRegistry::GetFontNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "drawing"), names.end());
    ShutdownCadLibrary();
    EXPECT_TRUE(RFontRegistry::GetFontNames().empty());
    EXPECT_EQ(RFontRegistry::GetFont("drawing"), nullptr);
}

TEST(CadLibrary, StartUpRegistersTheDxfWriterThatSavesDrawings)
{
    InitCadLibrary();
    CVGPGraphic graphic;
    // Upper case, a missing extension and a second dot in the name must not keep the ".dxf" filter
    // from finding the writer.
    for (const char* name : { "plan.DXF", "plan", "frame.old.dxf" }) {
        auto exporter = RExporterFactoryList::FindExporter(name, ".dxf", &graphic);
        EXPECT_NE(dynamic_cast<RDxfExporter*>(exporter.get()), nullptr) << name;
    }
    // A name without '.' is written under exactly that name.
    graphic.AddLine(RVector(0, 0), RVector(25.4, 12.7));
    const std::string path = programFolder().toStdString() + "Лист 1";
    EXPECT_TRUE(graphic.ExportFile(path));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    ShutdownCadLibrary();
    EXPECT_EQ(RExporterFactoryList::FindExporter("plan.dxf", ".dxf", &graphic), nullptr);
}

TEST(CadLibrary, StartUpRegistersTheDxfReaderThatLoadsDrawings)
{
    const std::string path = programFolder().toStdString() + "Рамка.DXF";
    // The smallest useful drawing: one line on layer "A" from (1,2) to (4,5), hence the maximum
    // checked below.
    std::ofstream(path) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n1\n20\n2\n11\n4\n21\n"
                           "5\n0\nENDSEC\n0\nEOF\n";
    CVGPGraphic graphic;
    // The file already exists, so the import fails only for want of a registered reader.
    EXPECT_FALSE(graphic.ImportFile(path, ""));
    InitCadLibrary();
    EXPECT_TRUE(graphic.ImportFile(path, ""));
    EXPECT_EQ(graphic.QueryAllEntities(false, true, 0).size(), 1u);
    EXPECT_TRUE(graphic.GetBoundingBox(false, false).GetMaximum() == RVector(4, 5, 0));
    ShutdownCadLibrary();
    EXPECT_FALSE(graphic.ImportFile(path, ""));
}

} // namespace
