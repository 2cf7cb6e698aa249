#include "DatabaseFixture.h"

namespace {

/// Frames of classes with a relation, an index and a stored query on them, the way the
/// schema upgrades find them.
class SchemaTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        run({QStringLiteral("create table Classes(ClassId Counter not null constraint PK_Classes primary key, "
                            "Name Text(50) not null)"),
             QStringLiteral("create table Frames(FrameId Counter not null constraint PK_Frames primary key, "
                            "ClassId Long not null, FrameType Text(50) not null, PackingX Single null, IsActive Long null)"),
             QStringLiteral("create unique index frametypesizeindex on Frames (ClassId, FrameType)"),
             QStringLiteral("insert into Classes(Name) values('Rect')"),
             QStringLiteral("insert into Classes(Name) values('Round')"),
             QStringLiteral("insert into Frames(ClassId, FrameType, PackingX) values(1, 'A', 1.5)"),
             QStringLiteral("insert into Frames(ClassId, FrameType, PackingX) values(1, 'B', null)"),
             QStringLiteral("insert into Frames(ClassId, FrameType) values(2, 'A')")});
        ASSERT_TRUE(m_db.CreateRelation(QStringLiteral("FK_Frames_Classes"), QStringLiteral("Classes"),
                                        QStringLiteral("Frames"), 4352, QStringLiteral("ClassId"),
                                        QStringLiteral("ClassId")));
        ASSERT_TRUE(m_db.CreateQuery(QStringLiteral("FrameNames"),
                                     QStringLiteral("select Classes.Name as c, FrameType as n from Frames, Classes "
                                                    "where Frames.ClassId = Classes.ClassId")));
        // Jet names indexes per table: the same name on another table is another index.
        run({QStringLiteral("create table Project(ProjectId Counter not null, FrameType Text(50))"),
             QStringLiteral("create index frametypesizeindex on Project (FrameType)")});
    }
};

} // namespace

TEST_F(SchemaTest, AlterColumnRebuildKeepsRowsRelationsIndexesAndQueries)
{
    run({QStringLiteral("update Frames set IsActive = 1 where FrameId <> 2"),
         QStringLiteral("alter table Frames alter column IsActive Long not null"),
         QStringLiteral("alter table Frames alter PackingX Double")});
    // Rows and counter values stay; Null in a column made required becomes 0.
    EXPECT_EQ(column(QStringLiteral("select FrameId || ':' || FrameType || ':' || IsActive as n from Frames order by FrameId")),
              QStringLiteral("1:A:1,2:B:0,3:A:1"));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Frames(ClassId, FrameType) values(1, 'C')"))); // now required
    run({QStringLiteral("insert into Frames(ClassId, FrameType, IsActive, PackingX) values(1, 'C', 1, 0.1)")});
    EXPECT_EQ(number(QStringLiteral("select max(FrameId) as n from Frames")), 4);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames where PackingX = 0.1")), 1); // a Double now
    // The unique index is still there...
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Frames(ClassId, FrameType, IsActive) values(1, 'a', 1)")));
    // ...the relation still cascades and checks...
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Frames(ClassId, FrameType, IsActive) values(9, 'X', 1)")));
    run({QStringLiteral("delete from Classes where ClassId = 2")});
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames")), 3);
    // ...and the stored query reads the table.
    EXPECT_EQ(column(QStringLiteral("select c || n as n from FrameNames order by n")), QStringLiteral("RectA,RectB,RectC"));

    // The index of the same name on the other table is untouched and dropped on its own.
    run({QStringLiteral("drop index frametypesizeindex on Project")});
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Frames(ClassId, FrameType, IsActive) values(1, 'A', 1)")));
    run({QStringLiteral("drop index frametypesizeindex on Frames")});
    run({QStringLiteral("insert into Frames(ClassId, FrameType, IsActive) values(1, 'A', 1)")});
}

TEST_F(SchemaTest, AlteredKeyColumnStaysTheKey)
{
    run({QStringLiteral("create table Materials(MaterialId Long not null constraint PK_Materials primary key, "
                        "Name Text(50))"),
         QStringLiteral("insert into Materials(MaterialId, Name) values(9, 'Сталь и резина')"),
         QStringLiteral("alter table Materials alter column MaterialId  Long not null")});
    EXPECT_EQ(column(QStringLiteral("select MaterialId || ':' || Name as n from Materials")),
              QStringLiteral("9:Сталь и резина"));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Materials(MaterialId, Name) values(9, 'ещё раз')")));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Materials")), 1);
}

TEST_F(SchemaTest, AddedColumnsTakeEveryRow)
{
    run({QStringLiteral("alter table Frames add column Weight Single not null"),
         QStringLiteral("alter table Frames add Label Text(5) not null"),
         QStringLiteral("alter table Frames add Note Text(5)"),
         QStringLiteral("alter table Frames add IsWall YesNo")});
    // A Yes/No column holds No where it was not set, as Jet's never holds Null.
    EXPECT_EQ(column(QStringLiteral("select Weight || '/' || Label || '/' || coalesce(Note, 'null') || '/' || "
                                    "coalesce(IsWall, 'null') as n from Frames order by FrameId")),
              QStringLiteral("0.0//null/0,0.0//null/0,0.0//null/0"));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("alter table Frames add Label Long")));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("alter table Frames add Number counter not null"))); // a second key
    run({QStringLiteral("update Frames set IsWall = 1")});
    EXPECT_EQ(number(QStringLiteral("select min(IsWall) as n from Frames")), -1);

    // A counter added to a table numbers its rows and goes on from there.
    run({QStringLiteral("create table Links(A Long, B Long)"), QStringLiteral("insert into Links(A) values(7)"),
         QStringLiteral("insert into Links(A) values(8)"),
         QStringLiteral("alter table Links add column LinkId counter not null"),
         QStringLiteral("insert into Links(A) values(9)")});
    EXPECT_EQ(column(QStringLiteral("select A || '=' || LinkId as n from Links order by A")), QStringLiteral("7=1,8=2,9=3"));
}

TEST_F(SchemaTest, DroppedColumnsAndTables)
{
    // A key column can be dropped; a column in a relation or an index cannot.
    run({QStringLiteral("alter table Project drop column ProjectId")});
    EXPECT_FALSE(m_db.Execute(QStringLiteral("alter table Frames drop column ClassId")));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("alter table Frames drop FrameType")));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("alter table Frames drop column Missing")));
    run({QStringLiteral("alter table Frames drop column PackingX")});
    CMFCDaoRecordset frames(&m_db);
    EXPECT_FALSE(frames.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select PackingX from Frames")));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames")), 3);

    // Dropping a table drops its relations; a stored query is dropped as a table.
    run({QStringLiteral("drop table FrameNames"), QStringLiteral("DROP TABLE Classes")});
    run({QStringLiteral("insert into Frames(ClassId, FrameType) values(9, 'Z')")});
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from _Relations")), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where type in ('view', 'trigger')")), 0);
}

TEST_F(SchemaTest, ColumnsKeepJetRules)
{
    run({QStringLiteral("create table Marks(MarkId Counter not null constraint PK_Marks primary key, "
                        "Name text(5) not null, Active YesNo not null, Size Single)"),
         QStringLiteral("create unique index marksname on Marks (Name)"),
         QStringLiteral("insert into Marks(Name, Active) values('Шкаф', 1)"),
         QStringLiteral("insert into Marks(Name, Active) values('b', 0)")});
    // Text is compared without regard to case, Cyrillic as Latin.
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Marks(Name, Active) values('шКАФ', 0)")));
    EXPECT_EQ(number(QStringLiteral("select MarkId as n from Marks where Name = 'ШКАФ'")), 1);
    EXPECT_EQ(column(QStringLiteral("select Name as n from Marks order by Name")), QStringLiteral("b,Шкаф"));
    // Any non-zero Yes/No is stored as -1, also when set by SQL.
    run({QStringLiteral("update Marks set Active = 5 where Name = 'b'")});
    EXPECT_EQ(number(QStringLiteral("select sum(Active) as n from Marks")), -2);
    // Text(n) holds n characters at most.
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Marks(Name, Active) values('Шкафы!', 0)")));
    run({QStringLiteral("insert into Marks(Name, Active) values('Шкафы', 0)")});
}
