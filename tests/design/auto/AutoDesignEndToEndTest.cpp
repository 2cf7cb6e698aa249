#include "RecordingHost.h"
#include "CreatedDatabase.h"
#include "GridCables.h"
#include "RecordingHost.h"
#include "RecordingProgress.h"

#include "catalogue/CInstallations.h"
#include "catalogue/InstallationChoices.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSInstallation_Serializator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

/// A copy of the database the program creates with its built-in catalogue (made once per test
/// program), shared by the tests.
class DemoCatalogueDatabase {
public:
    DemoCatalogueDatabase()
    {
        installCatalogueServices(m_storage);
        m_ready = m_dir.isValid() && openCreatedCatalogueCopy(m_storage, m_dir.filePath(QStringLiteral("data.mdb")));
    }

    bool ready() const { return m_ready; }
    CDRNStorage* storage() { return &m_storage; }

    bool findClass(const QString& name, CDatabaseId& classId, CDatabaseId& materialId)
    {
        return GridCables::findFrameClass(&m_storage, name, classId, materialId);
    }

    std::vector<double> cableDiameters(const CDatabaseId& classId)
    {
        return GridCables::diameters(&m_storage, classId);
    }

private:
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
    bool m_ready = false;
};

class AutoDesignEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_catalogue = new DemoCatalogueDatabase; }
    static void TearDownTestSuite()
    {
        delete s_catalogue;
        s_catalogue = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_catalogue->ready());
        ASSERT_TRUE(s_catalogue->findClass(QStringLiteral("VA"), classId, materialId));
        choice.multiCableFrameClass = choice.singleCableFrameClass = classId;
        choice.multiCableFrameMaterial = choice.singleCableFrameMaterial = materialId;
        choice.solid = true;
        project.GetUIConfig().SetMassOperationType(7);
        // Each cable then goes into the module whose range it lies in the middle of.
        project.GetUIConfig().SetTopVariationDiam(0);
        const std::vector<double> diameters = s_catalogue->cableDiameters(classId);
        ASSERT_FALSE(diameters.empty());
        std::size_t next = 0;
        for (int cables : { 1, 2, 3, 4, 5, 7, 9, 12, 16, 20, 25, 30 }) {
            CJBSTransit& transit = *project.NewTransit();
            transit.SetName(QStringLiteral("T%1").arg(cables));
            for (int c = 0; c < cables; ++c) {
                CJBSProjectCablePipe* cable = project.NewCablePipe();
                // Cables of one transit take different modules, across the class's range.
                cable->SetDiameter(diameters[next++ % diameters.size()]);
                transit.AddCablePipe(cable);
            }
        }
    }

    /// Designs every transit with every operation, and checks what any placement gives:
    /// each transit has a frame of the class in the chosen material and every cable in a
    /// module.
    void designProject()
    {
        DatabaseDesignSteps steps(s_catalogue->storage());
        RecordingHost host;
        std::recursive_mutex modelLock;
        RecordingProgress progress;
        ProjectAutoDesigner(project, choice, steps, host, modelLock).AutoDesignAllTransits(progress, false);

        ASSERT_FALSE(progress.positions.empty());
        EXPECT_EQ(progress.positions.back(), 100);
        const CJBSTransits& transits = project.GetTransits();
        // Every transit is marked modified; the tree is refreshed at least after the last.
        ASSERT_FALSE(host.modifiedObjects.empty());
        EXPECT_EQ(host.modifiedObjects.back(), transits.GetAt(transits.GetCount() - 1));
        for (int i = 0; i < transits.GetCount(); ++i) {
            const CJBSTransit& transit = *transits.GetAt(i);
            SCOPED_TRACE(transit.GetName().toStdString());
            EXPECT_TRUE(transit.IsModified());
            EXPECT_TRUE(transit.GetSealedFrame().IsDefined());
            EXPECT_EQ(transit.GetSealedFrame().GetClassId().GetValue(), classId.GetValue());
            EXPECT_EQ(transit.GetSealedFrame().GetMaterialId().GetValue(), materialId.GetValue());
            EXPECT_TRUE(transit.AreAllCablesInModules());
            expectDefaultInstallation(transit);
        }
    }

    /// The transit's installation is the catalogue's default for it, with the opposite side
    /// the class's first combination gives; the installation page, which resolves it and
    /// sets its tape, and a drawing, which derives it, find it as it is.
    void expectDefaultInstallation(const CJBSTransit& transit)
    {
        CDRNStorage* storage = s_catalogue->storage();
        const CJBSInstallation& installation = transit.GetInstallation();
        EXPECT_TRUE(installation.IsDefined());
        EXPECT_TRUE(installation.HasSecondarySide());
        CJBSInstallation fresh;
        CJBSInstallation shown = installation;
        CJBSInstallation derived = installation;
        EXPECT_TRUE(CJBSInstallation_Serializator(storage, &fresh).ResolveForTransit(transit));
        EXPECT_TRUE(CJBSInstallation_Serializator(storage, &shown).ResolveForTransit(transit));
        CInstallations installations(storage);
        ASSERT_TRUE(installations.OpenForClassSleeve(transit.GetSealedFrame().GetClassId(), transit.GetSealedSleeve().GetSleeveId(),
                                                     &transit.GetUIConfig().GetProductsFilter(), CDatabaseId()));
        InstallationChoices::offerStrips(storage, installations, transit, shown);
        EXPECT_EQ(shown.GetStripId().GetValue(), installation.GetStripId().GetValue());
        EXPECT_TRUE(CJBSInstallation_Serializator(storage, &derived).DeriveForTransit(transit));
        for (const CJBSInstallation* other : { &fresh, &shown, &derived }) {
            EXPECT_EQ(other->GetMainInstallationTypeId().GetValue(), installation.GetMainInstallationTypeId().GetValue());
            EXPECT_EQ(other->GetClassCombinationId().GetValue(), installation.GetClassCombinationId().GetValue());
            EXPECT_EQ(other->GetSleeveCombinationId().GetValue(), installation.GetSleeveCombinationId().GetValue());
            EXPECT_EQ(other->GetSecondaryClassId().GetValue(), installation.GetSecondaryClassId().GetValue());
            EXPECT_EQ(other->GetSecondaryInstallationTypeId().GetValue(),
                      installation.GetSecondaryInstallationTypeId().GetValue());
            EXPECT_EQ(other->IsFirstMirrored(), installation.IsFirstMirrored());
            EXPECT_EQ(other->IsSecondMirrored(), installation.IsSecondMirrored());
        }
    }

    static DemoCatalogueDatabase* s_catalogue;
    CDatabaseId classId;
    CDatabaseId materialId;
    AutoDesignChoice choice;
    CJBSProject project { CJBSTransitUIConfig() };
};

DemoCatalogueDatabase* AutoDesignEndToEndTest::s_catalogue = nullptr;

TEST_F(AutoDesignEndToEndTest, SequentialPlacementGivesTransitsThatValidate)
{
    choice.sequential = true;
    designProject();
    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        CJBSTransit& transit = *transits.GetAt(i);
        EXPECT_TRUE(transit.Validate()) << transit.GetName().toStdString() << " status " << transit.GetStatus();
    }
}

// The frame is chosen by a trial of sequential placement, so parallel placement may leave
// modules of a large transit without a place; frame, material and modules are chosen all
// the same.
TEST_F(AutoDesignEndToEndTest, ParallelPlacementDesignsEveryTransit)
{
    choice.sequential = false;
    designProject();
}

} // namespace

namespace {

// A class whose frames take one cable, given for the transits of several, gives none of them
// a frame: each is left without one and named with why, and the transit of one cable is
// designed. A transit with a class for plastic pipes only that routes cables loses it, and
// gets the default class of its kind where that takes it.
TEST_F(AutoDesignEndToEndTest, NoTransitGetsAFrameOfAClassNotForWhatItRoutes)
{
    CDatabaseId oneCable;
    CDatabaseId oneCableMaterial;
    ASSERT_TRUE(s_catalogue->findClass(QStringLiteral("YD"), oneCable, oneCableMaterial));
    CDatabaseId plasticPipes;
    CDatabaseId plasticMaterial;
    ASSERT_TRUE(s_catalogue->findClass(QStringLiteral("PA"), plasticPipes, plasticMaterial));
    CJBSTransit& kept = *project.NewTransit();
    kept.SetName(QStringLiteral("Ввод ПНД, насосная"));
    for (double diameter : { 32.0, 40.0 }) {
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        cable->SetDiameter(diameter);
        kept.AddCablePipe(cable);
    }
    const auto run = [&] {
        DatabaseDesignSteps steps(s_catalogue->storage());
        RecordingHost host;
        std::recursive_mutex modelLock;
        RecordingProgress progress;
        ProjectAutoDesigner designer(project, choice, steps, host, modelLock);
        designer.AutoDesignAllTransits(progress, false);
        return designer.GetUndesigned();
    };

    kept.GetSealedFrame().SetClassId(plasticPipes);
    choice.multiCableFrameClass = oneCable;
    choice.multiCableFrameMaterial = oneCableMaterial;
    QStringList named;
    for (const UndesignedTransit& left : run()) {
        if (left.reason != UndesignedTransit::FrameRefused)
            continue;
        named << left.name;
        const CJBSTransit* transit = project.FindTransitByName(left.name);
        ASSERT_TRUE(transit);
        EXPECT_EQ(left.why, QStringLiteral("рама YD — только для одного кабеля или одной трубы, а во вводе их %1")
                                .arg(transit->GetCablesPipes().GetCount()));
    }
    QStringList expected;
    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit& transit = *transits.GetAt(i);
        SCOPED_TRACE(transit.GetName().toStdString());
        if (transit.HasSingleCable()) {
            EXPECT_TRUE(transit.GetSealedFrame().IsDefined());
            EXPECT_EQ(transit.GetSealedFrame().GetClassId(), classId);
            continue;
        }
        EXPECT_FALSE(transit.GetSealedFrame().GetClassId().IsValid());
        EXPECT_FALSE(transit.GetSealedFrame().GetFrameId().IsValid());
        expected << transit.GetName();
    }
    EXPECT_EQ(named, expected);

    kept.GetSealedFrame().SetClassId(plasticPipes);
    choice.multiCableFrameClass = classId;
    choice.multiCableFrameMaterial = materialId;
    for (const UndesignedTransit& left : run())
        EXPECT_NE(left.reason, UndesignedTransit::FrameRefused) << left.name.toStdString();
    EXPECT_TRUE(kept.GetSealedFrame().IsDefined());
    EXPECT_EQ(kept.GetSealedFrame().GetClassId(), classId);
}

} // namespace
