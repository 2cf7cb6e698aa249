/*
 * Adds transits that are ready to be drawn and puts the fonts, sheet frames and drawing files they
 * need in place. A transit is built in a fixed order: cables, frame, modules, optional placement,
 * then its drawing files and the tree node that tests click.
 */
#include "DrawingPagesFixture.h"

#include "GridCables.h"
#include "DrawingFiles.h"
#include "design/CJBSPackingPlan.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ProgramFolder.h"

void DrawingPagesFixture::SetUp()
{
    SettingsPageFixture::SetUp();
    DrawingFiles::installStrokeFonts();
    // The writer returns the text of its error, so an empty string means success.
    ASSERT_EQ(DrawingFiles::writeSheetFrames(programFolder().toStdString()), "");
}

CJBSTransit* DrawingPagesFixture::addDrawnTransit(
    const QString& name, int cables, int first, const QString& frameClass, bool placed)
{
    CDatabaseId classId;
    CDatabaseId material;
    EXPECT_TRUE(GridCables::findFrameClass(app->GetStorage(), frameClass, classId, material));
    const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
    EXPECT_FALSE(diameters.empty());
    CJBSTransit* transit = document->CreateNewTransit();
    // Without a transit or a diameter nothing can be built, and the modulo below would divide by
    // zero.
    if (!transit || diameters.empty())
        return nullptr;
    transit->SetName(name);
    for (int c = 0; c < cables; ++c) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        // Steps by three and wraps round: with `first` 1 and 10 diameters, four cables take
        // indices 1, 4, 7 and 0.
        cable->SetDiameter(diameters[(first + c * 3) % diameters.size()]);
        transit->AddCablePipe(cable);
    }
    CJBSTransit_Serializator mapper(app->GetStorage(), transit);
    EXPECT_TRUE(mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
    EXPECT_TRUE(mapper.PutCablesIntoModules());
    if (placed) {
        CJBSPackingPlan plan(app->GetStorage());
        plan.SetTransit(transit);
        plan.PlaceSpecialPositionModules(/*withoutComprUnit=*/false);
        plan.PlaceCompressionUnits();
        EXPECT_TRUE(plan.AutoPlaceModules(/*sequential=*/true, /*solid=*/0, /*byType=*/false));
        transit->Validate();
    }
    EXPECT_EQ(DrawingFiles::write(app->GetStorage(), *transit, programFolder().toStdString()), "");
    // Tests reach the transit by clicking its node, so the tree has to list it.
    document->RefreshProjectTree(false);
    return transit;
}

