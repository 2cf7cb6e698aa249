#include "persistence/ProjectRowsHeld.h"

#include "PersistenceFixture.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

#include <functional>

namespace {

/// The stored project 1 «Насосная №2» with transits 10 and 11 and cables 1 and 2; project 2,
/// another, with transit 20 and cable 3.
class ProjectRowsHeldTest : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        addProjectRow(1, QStringLiteral("Насосная №2"));
        addProjectRow(2, QStringLiteral("Котельная"));
        addTransitRow(10, 1, QStringLiteral("Ввод 1"));
        addTransitRow(11, 1, QStringLiteral("Ввод 2"), 2);
        addTransitRow(20, 2, QStringLiteral("Ввод 1"));
        run({QStringLiteral("insert into ProjectCables(CableId, JournalId, MarkCableId, IsPlastic, IsCable, ProjectId) "
                            "values (1, '1', 5, 0, -1, 1)"),
             QStringLiteral("insert into ProjectCables(CableId, JournalId, ExternalDiameter, IsPlastic, IsCable, "
                            "ProjectId) values (2, '2', 17.5, 0, -1, 1)"),
             QStringLiteral("insert into ProjectCables(CableId, JournalId, ExternalDiameter, IsPlastic, IsCable, "
                            "ProjectId) values (3, '1', 12, 0, -1, 2)")});
    }

    /// A project in memory as a state file of project 1 gives it back: with the ids of its
    /// rows, and a transit and a cable added since, which have none.
    void fillAsStored(CJBSProject& project)
    {
        project.SetId(CDatabaseId(1));
        for (long id : {10L, 11L, 0L}) {
            CJBSTransit* transit = project.NewTransit();
            transit->SetId(CDatabaseId(id));
        }
        for (long id : {1L, 2L, 0L}) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetId(CDatabaseId(id));
            cable->SetJournalId(QString::number(id + 100));
        }
        project.GetCablesPipes().Rekey();
    }
};

} // namespace

TEST_F(ProjectRowsHeldTest, AProjectIsHeldOnlyWhenEveryRowItNamesIsOneOfItsOwn)
{
    struct Case {
        const char* what;
        std::function<void(CJBSProject&)> change;
        bool held;
    };
    const Case cases[] = {
        {"as stored", [](CJBSProject&) {}, true},
        {"never stored", [](CJBSProject& project) { project.ResetId(); }, true},
        {"its row gone", [](CJBSProject& project) { project.SetId(CDatabaseId(9)); }, false},
        // A database made anew hands the ids out again: they are another project's.
        {"its transit's id another project's",
         [](CJBSProject& project) { project.GetTransits().GetAt(1)->SetId(CDatabaseId(20)); }, false},
        {"its cable's id another project's",
         [](CJBSProject& project) {
             project.FindCablePipeByJournalId(QStringLiteral("102"))->SetId(CDatabaseId(3));
             project.GetCablesPipes().Rekey();
         },
         false},
        {"a transit whose row is gone",
         [](CJBSProject& project) { project.GetTransits().GetAt(0)->SetId(CDatabaseId(12)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CJBSProject project{CJBSTransitUIConfig()};
        fillAsStored(project);
        c.change(project);
        EXPECT_EQ(ProjectRowsHeld(&m_db, project), c.held);
    }
}
