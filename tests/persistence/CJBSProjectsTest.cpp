/*
 * Runs the project list class against a test database with three projects and checks listing,
 * duplicate names, renaming and deleting. SetUp inserts the rows and then opens the list, so a
 * test starts on an open list. Results are read through the list's own getters or, for changes, by
 * querying the tables directly.
 */
#include "persistence/CJBSProjects.h"

#include "PersistenceFixture.h"

namespace {

class CJBSProjectsTest : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        addProjectRow(1, QStringLiteral("Alpha"));
        addProjectRow(2, QStringLiteral("Beta"));
        // The text lands in an SQL literal, where a doubled quote stands for one quote. The stored
        // name is A'B, which the listing and the duplicate check must both cope with.
        addProjectRow(3, QStringLiteral("A''B"));
        ASSERT_TRUE(m_projects.OpenList());
    }

    CJBSProjects m_projects{&m_db};
};

TEST_F(CJBSProjectsTest, ListsEveryProjectAndGivesNoIdPastTheEnd)
{
    QStringList names;
    for (; !m_projects.IsEOF(); m_projects.MoveNext()) {
        EXPECT_TRUE(m_projects.GetProjectId().IsValid());
        EXPECT_EQ(m_projects.GetCreateDate(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        names << m_projects.GetProjectName();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("A'B")}));
    EXPECT_FALSE(m_projects.GetProjectId().IsValid());

    m_projects.Close();
    EXPECT_FALSE(m_projects.GetProjectId().IsValid());
    EXPECT_EQ(m_projects.GetProjectName(), QString());
    // 30 December 1899 is day zero of OLE Automation dates, so a closed list gives the zero date
    // rather than an invalid QDateTime.
    EXPECT_EQ(m_projects.GetModifiedDate(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST_F(CJBSProjectsTest, ANameIsTakenByAnotherProjectWhateverItsCase)
{
    struct Case {
        const char* name;
        long exceptId;
        bool taken;
    };
    // The excepted id lets a project keep its own name: "Alpha" except 1 is free, while "ALPHA"
    // except 2 still collides with project 1. Id 0 excepts nobody, and neither does 5, which no
    // project has.
    const Case cases[] = {
        {"alpha", 0, true}, {"ALPHA", 2, true}, {"Alpha", 1, false}, {"A'B", 0, true},
        {"A'B", 5, true},   {"a'b", 3, false},  {"Gamma", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " except " << c.exceptId);
        EXPECT_EQ(m_projects.IsNameTaken(QString::fromLatin1(c.name), CDatabaseId(c.exceptId)), c.taken);
    }
}

TEST_F(CJBSProjectsTest, RenamesOnlyAProjectItFinds)
{
    // The list now stands on project 1. A rename that fell back on the current row for an invalid
    // or unknown id would change Alpha, and the count below would show it.
    ASSERT_TRUE(m_projects.FindProject(CDatabaseId(1)));
    EXPECT_FALSE(m_projects.RenameProject(CDatabaseId(), QStringLiteral("Current")));
    EXPECT_FALSE(m_projects.RenameProject(CDatabaseId(9), QStringLiteral("Missing")));
    EXPECT_FALSE(m_projects.RenameProject(CDatabaseId(1), QString(51, QLatin1Char('x'))));
    EXPECT_EQ(count(QStringLiteral("Project"), QStringLiteral("ProjectName = 'Alpha'")), 1);

    EXPECT_TRUE(m_projects.RenameProject(CDatabaseId(2), QStringLiteral("Gamma")));
    EXPECT_EQ(text(QStringLiteral("select * from Project where ProjectId = 2"), QStringLiteral("ProjectName")),
              QStringLiteral("Gamma"));
    EXPECT_EQ(count(QStringLiteral("Project"), QStringLiteral("ProjectName = 'Alpha'")), 1);
}

TEST_F(CJBSProjectsTest, DeletingAProjectDeletesItsTransitsAndCablesWithIt)
{
    addTransitRow(10, 1, QStringLiteral("T1"));
    addTransitRow(20, 2, QStringLiteral("T2"));
    // Cable 1 belongs to project 1 and runs through its transit 10, so deleting that project must
    // clear rows in three dependent tables. Transit 20 of project 2 has to survive.
    run({QStringLiteral("insert into ProjectCables(CableId, JournalId, MarkCableId, IsPlastic, IsCable, ProjectId) "
                        "values (1, 'C1', 5, 0, -1, 1)"),
         QStringLiteral("insert into TransitCables(CableId, TransitId) values (1, 10)")});

    EXPECT_FALSE(m_projects.DeleteProject(CDatabaseId()));
    EXPECT_FALSE(m_projects.DeleteProject(CDatabaseId(9)));
    EXPECT_TRUE(m_projects.DeleteProject(CDatabaseId(1)));
    EXPECT_EQ(count(QStringLiteral("Project")), 2);
    EXPECT_EQ(count(QStringLiteral("Transit")), 1);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 0);
    EXPECT_EQ(count(QStringLiteral("TransitCables")), 0);
}

} // namespace
