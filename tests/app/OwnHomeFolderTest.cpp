// The program started with KVX_HOME naming a folder of its own finds its shipped files (catalogue
// pictures, drawing templates, sheet frames, fonts) where the build put them: the packing plan
// shows the pictures of its modules and a saved sheet holds the drawing.
#include "DxfReadBack.h"
#include "GridCables.h"
#include "SettingsPageFixture.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ProgramFolder.h"
#include "support/UiSnapshot.h"
#include "ui/views/CDxfSpecificView.h"
#include "ui/views/CKVXDxfSpecificView.h"
#include "ui/views/CKVXPackingPlanView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OwnHomeFolder : public SettingsPageFixture {
protected:
    /// A transit of class "VA" with seven cables of odd diameters, its frame chosen and its
    /// cables put into modules, placed in sequence.
    CJBSTransit* designTransit()
    {
        CDatabaseId classId;
        CDatabaseId material;
        EXPECT_TRUE(GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
        const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
        CJBSTransit* transit = document->CreateNewTransit();
        if (!transit || diameters.empty())
            return nullptr;
        transit->SetName(QStringLiteral("Ввод 7-К"));
        for (int c = 0; c < 7; ++c) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            cable->SetDiameter(diameters[(c * 5 + 3) % diameters.size()]);
            transit->AddCablePipe(cable);
        }
        CJBSTransit_Serializator mapper(app->GetStorage(), transit);
        EXPECT_TRUE(mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
        EXPECT_TRUE(mapper.PutCablesIntoModules());
        transit->SetConfigId(CDatabaseId(1));
        document->RefreshProjectTree(false);
        return transit;
    }

    /// The share of the pixels of `area` of `picture` that show the rubber of a module's picture.
    static double rubberShare(const QImage& picture, const QRect& area)
    {
        int rubber = 0;
        int all = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!picture.rect().contains(x, y))
                    continue;
                const QColor colour = picture.pixelColor(x, y);
                ++all;
                rubber += std::abs(colour.red() - 70) < 24 && std::abs(colour.green() - 72) < 24
                    && std::abs(colour.blue() - 76) < 24;
            }
        }
        return all ? double(rubber) / all : 0.0;
    }
};

} // namespace

TEST_F(OwnHomeFolder, ThePackingPlanShowsItsModulesAndASavedSheetHoldsTheDrawing)
{
    // What the program writes goes into KVX_HOME; none of its shipped files are there.
    for (const char* shipped : { "qel_img", "draw", "drawing_frames", "fonts", "linetypes" })
        ASSERT_FALSE(QFileInfo::exists(programFolder() + QLatin1String(shipped))) << shipped;

    CJBSTransit* transit = designTransit();
    ASSERT_TRUE(transit);
    clickNode(ProjectTreeNodes::PackingPlanNode, transit);
    auto* plan = findView<CKVXPackingPlanView>();
    ASSERT_TRUE(plan);
    ASSERT_TRUE(QTest::qWaitFor([plan] { return plan->GetZoomIndex() >= 4; }));
    clickButton(10710);
    const CJBSSealedObjects& objects = transit->GetSealedObjects();
    const QImage picture = plan->viewport()->grab().toImage();
    saveUiSnapshot(plan, QStringLiteral("packing-plan-own-home"));
    int modules = 0;
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (!objects.GetModuleAt(i) || !objects.GetAt(i)->IsPlaced())
            continue;
        const PlanRect rect = objects.GetAt(i)->GetBoundingRect();
        const QRect device = QRect(plan->ToDevicePoint(QPoint(rect.left, rect.top)),
            plan->ToDevicePoint(QPoint(rect.right, rect.bottom))).normalized().adjusted(1, 1, -1, -1);
        ASSERT_TRUE(picture.rect().contains(device)) << i;
        EXPECT_GT(rubberShare(picture, device), 0.2) << "module " << i << " drawn without its picture";
        ++modules;
    }
    EXPECT_GT(modules, 0);

    clickNode(ProjectTreeNodes::TransitDrawingNode, transit);
    auto* sheet = findView<CKVXDxfSpecificView>();
    ASSERT_TRUE(sheet);
    QCoreApplication::processEvents();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ввод.dxf"));
    prompts.answerSaveFile(path);
    saveSheetFromMenu(*sheet);
    ASSERT_TRUE(QFileInfo::exists(path));
    // Read by python3 with ezdxf, which the bootstrap installs.
    const std::map<std::string, int> entities = readBack(path);
    int count = 0;
    for (const auto& [key, number] : entities)
        count += number;
    EXPECT_GT(count, 50);
    // No shipped file was missing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.messages().isEmpty());
}
