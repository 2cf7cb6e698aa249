#include "DesignedTransitFixture.h"

#include "DrawingTexts.h"
#include "GridCables.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"

#include <mutex>

namespace {

class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override { }
    void ShowPackingPlanNode(bool) override { }
};

} // namespace

CDRNStorage* DesignedTransitFixture::s_storage = nullptr;
QTemporaryDir* DesignedTransitFixture::s_dir = nullptr;

void DesignedTransitFixture::SetUpTestSuite()
{
    if (s_storage)
        return;
    s_dir = new QTemporaryDir;
    s_storage = new CDRNStorage;
    installCatalogueServices(*s_storage);
    int error = 0;
    ASSERT_TRUE(
        s_storage->CreateDatabase(s_dir->filePath(QStringLiteral("data.mdb")), QString(), error));
    CatalogueCaches::clear();
    CatalogueCaches::CacheSpecialClassIds(s_storage);
    CatalogueCaches::CacheWallSleeveIds(s_storage);
}

void DesignedTransitFixture::TearDownTestSuite()
{
    CatalogueCaches::clear();
    delete s_storage;
    delete s_dir;
    s_storage = nullptr;
    s_dir = nullptr;
}

void DesignedTransitFixture::SetUp()
{
    ASSERT_TRUE(s_storage);
    installStrokeFonts();
}

CJBSTransit& DesignedTransitFixture::designTransit(
    const QString& name, const QString& className, int cables, int first)
{
    CJBSTransit& transit = *m_project.NewTransit();
    transit.SetName(name);
    AutoDesignChoice choice;
    CDatabaseId classId;
    CDatabaseId materialId;
    EXPECT_TRUE(GridCables::findFrameClass(s_storage, className, classId, materialId));
    choice.multiCableFrameClass = choice.singleCableFrameClass = classId;
    choice.multiCableFrameMaterial = choice.singleCableFrameMaterial = materialId;
    choice.solid = true;
    choice.sequential = true;
    m_project.GetUIConfig().SetMassOperationType(7);
    m_project.GetUIConfig().SetTopVariationDiam(0);
    const std::vector<double> diameters = GridCables::diameters(s_storage, classId);
    EXPECT_FALSE(diameters.empty());
    for (int c = 0; c < cables && !diameters.empty(); ++c) {
        CJBSProjectCablePipe* cable = m_project.NewCablePipe();
        cable->SetDiameter(diameters[(first + c) % diameters.size()]);
        transit.AddCablePipe(cable);
    }
    DatabaseDesignSteps steps(s_storage);
    NoDocument document;
    std::recursive_mutex modelLock;
    ProjectAutoDesigner designer(m_project, choice, steps, document, modelLock);
    designer.AutoDesignTransit(transit);
    EXPECT_TRUE(transit.GetSealedFrame().IsDefined());
    return transit;
}
