/*
 * Exports small projects through CDRNXMLio into a temporary folder and checks the resulting XML as
 * text, down to attribute order and CRLF line ends. Two tests compare the bytes of a whole file;
 * the others cut the file into trimmed lines and look for exact ones. Most start from the project
 * that fillSmallDesignedProject builds, so the literals here and small_project.xml have to change
 * together with that helper. Expected text spells out the format instead of reading the file back,
 * so an error shared by reader and writer can't hide.
 */
#include "xml/exchange/CDRNXMLio.h"

#include "ExchangeTestSupport.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "support/CommaLocale.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// The base class supplies m_db, and bases are constructed before members, so m_io can take its
// address. The base SetUp has to run first, before a test uses either.
class ExchangeWriteTest : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }

    /// The project file of `project`, written through ExportProject.
    QByteArray projectFile(const CJBSProject& project)
    {
        // The path is the same on each call, so a second export in one test replaces the first
        // file. Callers keep the returned bytes, not the path.
        const QString path = m_folder.filePath(QStringLiteral("проект.xml"));
        QString error;
        // EXPECT is needed because gtest's ASSERT macros return without a value and won't compile
        // in a function that returns QByteArray. After a failed export the test therefore goes on
        // with whatever fileBytes yields.
        EXPECT_TRUE(m_io.ExportProject(project, path, &error)) << error.toStdString();
        return fileBytes(path);
    }

    CDRNXMLio m_io { &m_db };
    QTemporaryDir m_folder;
};

TEST_F(ExchangeWriteTest, SmallDesignedProjectIsWrittenByteForByteInEveryLocale)
{
    auto project = newExchangeProject();
    fillSmallDesignedProject(*project);
    const QByteArray expected = testDataFile(QStringLiteral("small_project.xml"));
    // Without this stop, an empty reference file would match an empty export and the test would
    // pass.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(projectFile(*project).toStdString(), expected.toStdString());

    // Stays in scope to the end of the test, so the second export runs under it. The comparison
    // above has already counted by the time a missing locale leads to the skip.
    const CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // printf takes its decimal separator from the C locale, so "12,5" shows that the switch
    // reached this process. If it still printed "12.5", the second comparison would only repeat
    // the first.
    char printed[8];
    std::snprintf(printed, sizeof printed, "%g", 12.5);
    ASSERT_STREQ(printed, "12,5") << "the locale switch did not take effect";
    EXPECT_EQ(projectFile(*project).toStdString(), expected.toStdString());
}

TEST_F(ExchangeWriteTest, ProjectWithoutCablesAndTransitsIsItsTwoLineStartTagAndEndTag)
{
    auto project = newExchangeProject();
    project->SetUid(QStringLiteral("A1"));
    project->SetName(QStringLiteral("Пустой"));
    // Text attributes that were not set are still written as empty ones, and the start tag breaks
    // once, after status. Both are part of the expected bytes.
    EXPECT_EQ(projectFile(*project).toStdString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n"
        "<project name=\"Пустой\" responsible=\"\" status=\"\"\r\n"
        " project_uid=\"A1\" developer_lbl=\"\" developer=\"\" tester_lbl=\"\" tester=\"\" "
        "tcontroller_lbl=\"\" tcontroller=\"\" ncontroller_lbl=\"\" ncontroller=\"\" "
        "approver_lbl=\"\" approver=\"\" agent_distr=\"\" customer_address=\"\" notes=\"\" "
        "project_language=\"0\" is_modified=\"0\" project_packing_plan_reserve=\"0\" "
        "version=\"1\">\r\n"
        "</project>\r\n");
}

/// One case of the format: a change to the small designed project and lines that its
/// file must and must not hold (whole lines without their indentation and line end).
struct FormatCase {
    const char* name;
    // May be empty, in which case the project is exported unchanged.
    std::function<void(CJBSProject&, CJBSTransit&)> change;
    // An entry must equal a full line; a fragment of a line is not found.
    QStringList present;
    QStringList absent;
};

/// The lines of `file` without indentation.
QStringList lines(const QByteArray& file)
{
    QStringList result;
    // Blank lines are kept, so indices match the file: 0 is the XML declaration, 1 the blank line,
    // 2 the root start tag. The final CRLF adds one empty string at the end.
    for (const QString& line : QString::fromUtf8(file).split(QStringLiteral("\r\n")))
        result << line.trimmed();
    return result;
}

TEST_F(ExchangeWriteTest, FormatEdgeCases)
{
    // Left without its closing bracket so that each case can append either GE_depth or just the
    // bracket.
    const QString plainInstallation = QStringLiteral(
        "<installation inst_type_id=\"1\" inst_secondary_type_id=\"2\" strip_name=\"Beta\" "
        "secondary_class=\"RG\"");
    const FormatCase cases[] = {
        { "an unplaced module is at -1, -1",
            [](CJBSProject&, CJBSTransit& transit) {
                transit.GetSealedObjects().GetAt(0)->SetPosition(-1, -1);
            },
            { "<module name=\"D27\" top_left_x=\"-1\" top_left_y=\"-1\" special_pos=\"0\" "
              "rotate_pos=\"2\">" },
            {} },
        { "a cover plate at 120, 35 spells its y with a capital Y", {},
            { "<cover_plate name=\"CP1\" top_left_x=\"120\" top_left_Y=\"35\">" }, {} },
        { "GE_depth of 0 is not written",
            [](CJBSProject&, CJBSTransit& transit) { transit.GetInstallation().SetDepth(0); },
            { plainInstallation + QStringLiteral(">") }, {} },
        { "GE_depth of 100 is written", {},
            { plainInstallation + QStringLiteral(" GE_depth=\"100\">") }, {} },
        { "a sleeve without sleeve type is left out",
            [](CJBSProject&, CJBSTransit& transit) {
                // A default CDatabaseId stands for "no type". The line listed as absent must keep
                // step with the designed project's sleeve, because a text that differs in any
                // attribute would be absent anyway.
                transit.GetSealedSleeve().SetTypeId(CDatabaseId());
            },
            {}, { "<sleeve class=\"SL1\" material_id=\"1\" sleeve_weight=\"2.25\" sleeve_draft_id=\"1\">" } },
        { "an installation without main type has no type, secondary type or strip",
            [](CJBSProject&, CJBSTransit& transit) {
                transit.GetInstallation().SetMainInstallationTypeId(CDatabaseId());
            },
            { "<installation secondary_class=\"RG\" GE_depth=\"100\">" }, {} },
        { "with both combinations only the class is named",
            [](CJBSProject&, CJBSTransit& transit) {
                // The designed project already has a class combination, written as RG. Adding a
                // sleeve combination must leave the line as it was, with no secondary_sleeve.
                transit.GetInstallation().SetSleeveCombinationId(CDatabaseId(91));
            },
            { plainInstallation + QStringLiteral(" GE_depth=\"100\">") }, {} },
        { "a sleeve combination alone names the secondary sleeve",
            [](CJBSProject&, CJBSTransit& transit) {
                // The class has to be cleared first, since it wins when both are set. Only then
                // does id 93 show up, as WS-1.
                transit.GetInstallation().SetClassCombinationId(CDatabaseId());
                transit.GetInstallation().SetSleeveCombinationId(CDatabaseId(93));
            },
            { "<installation inst_type_id=\"1\" inst_secondary_type_id=\"2\" strip_name=\"Beta\" "
              "secondary_sleeve=\"WS-1\" GE_depth=\"100\">" },
            {} },
        { "a mark with a quote, an ampersand and a line break is escaped",
            [](CJBSProject& project, CJBSTransit&) {
                CJBSMark* mark = project.FindCablePipeByJournalId(QStringLiteral("K-1"))->GetMark();
                mark->SetName(QStringLiteral("Кабель \"А&Б\""));
                // The line break must come out as &#xA; because an XML parser turns a raw one
                // inside an attribute into a space.
                mark->SetVeins(QStringLiteral("4x1\n1x0,5"));
            },
            { "<cable journal_id=\"K-1\" mark=\"Кабель &quot;А&amp;Б&quot;\" "
              "veins=\"4x1&#xA;1x0,5\" diameter=\"12.5\" cable_type=\"Сигнальный\" "
              "cable_type_color=\"255\" is_cable=\"1\">" },
            {} },
        { "a mark with empty veins gets empty veins, a pipe's mark none",
            [](CJBSProject& project, CJBSTransit&) {
                project.FindCablePipeByJournalId(QStringLiteral("K-1"))->GetMark()->SetVeins(QString());
            },
            { "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"\" diameter=\"12.5\" "
              "cable_type=\"Сигнальный\" cable_type_color=\"255\" is_cable=\"1\">",
                "<cable journal_id=\"Т-5\" mark=\"ПНД\" diameter=\"33\" is_cable=\"0\">" },
            {} },
        { "a cable with a mark and a category names only the mark; without both, neither",
            [](CJBSProject& project, CJBSTransit&) {
                CJBSProjectCablePipe* k1 = project.FindCablePipeByJournalId(QStringLiteral("K-1"));
                // K-2's category is borrowed before it is cleared below; in the other order K-1
                // would get null and the case of mark plus category would not arise.
                k1->SetCategory(project.FindCablePipeByJournalId(QStringLiteral("K-2"))->GetCategory());
                k1->SetCablesType(nullptr);
                project.FindCablePipeByJournalId(QStringLiteral("K-2"))->SetCategory(nullptr);
            },
            { "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"12.5\" is_cable=\"1\">",
                "<cable journal_id=\"K-2\" diameter=\"7.3\" is_cable=\"1\">" },
            {} },
        { "a white cable type is 16777215",
            [](CJBSProject& project, CJBSTransit&) {
                // The colour is written as a decimal number: 255 * 65536 + 255 * 256 + 255 =
                // 16777215.
                project.FindCablePipeByJournalId(QStringLiteral("K-1"))->GetCablesType()->SetColor(0xFFFFFF);
            },
            { "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"12.5\" "
              "cable_type=\"Сигнальный\" cable_type_color=\"16777215\" is_cable=\"1\">" },
            {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a fresh project, so changes don't carry over from one case to the next.
        auto project = newExchangeProject();
        fillSmallDesignedProject(*project);
        // Calling an empty std::function throws, hence the check.
        if (test.change)
            test.change(*project, *project->GetTransits().GetAt(0));
        const QStringList file = lines(projectFile(*project));
        for (const QString& line : test.present)
            EXPECT_TRUE(file.contains(line)) << line.toStdString();
        for (const QString& line : test.absent)
            EXPECT_FALSE(file.contains(line)) << line.toStdString();
    }
}

TEST_F(ExchangeWriteTest, UnnumberedCableIsWrittenOnlyInItsTransitAndModule)
{
    auto project = newExchangeProject();
    fillSmallDesignedProject(*project);
    const QStringList file = lines(projectFile(*project));
    const QString unnumbered = QStringLiteral("<cable journal_id=\"\" diameter=\"18.25\" is_cable=\"1\">");
    // One of the two is in the transit's own list and one in the module.
    EXPECT_EQ(file.count(unnumbered), 2);
    // Before the first transit stand only the numbered cables.
    const QStringList transits = file.filter(QRegularExpression(QStringLiteral("^<transit ")));
    // Stops the test here if no transit was found, as front() on an empty list is undefined.
    ASSERT_EQ(transits.size(), 1);
    const QStringList projectLevel = file.mid(0, file.indexOf(transits.front()));
    EXPECT_FALSE(projectLevel.contains(unnumbered));
    // Pipes are counted too, since they are also written as cable elements, with is_cable="0".
    EXPECT_EQ(projectLevel.filter(QStringLiteral("<cable ")).size(), 3);
}

TEST_F(ExchangeWriteTest, TransitFileCarriesVersionAndTheTransitInAProjectDoesNot)
{
    auto project = newExchangeProject();
    fillSmallDesignedProject(*project);
    const CJBSTransit& transit = *project->GetTransits().GetAt(0);
    // A name other than the one projectFile uses, so neither export overwrites the other.
    const QString path = m_folder.filePath(QStringLiteral("ввод.xml"));
    ASSERT_TRUE(m_io.ExportTransit(transit, path));
    const QStringList transitFile = lines(fileBytes(path));
    const QStringList projectFileLines = lines(projectFile(*project));

    // value(0) gives an empty string when nothing matches, which the next check reports as a
    // failure.
    const QString start = projectFileLines.filter(QRegularExpression(QStringLiteral("^<transit "))).value(0);
    ASSERT_TRUE(start.endsWith(QStringLiteral(" transit_config_type=\"3\">"))) << start.toStdString();
    QString withVersion = start;
    // Inserting at size - 1 puts the attribute just before the closing bracket: type="3"> becomes
    // type="3" version="1">.
    withVersion.insert(start.size() - 1, QStringLiteral(" version=\"1\""));
    EXPECT_EQ(transitFile.value(2), withVersion);
    // Everything else of the transit is the same.
    const qsizetype first = projectFileLines.indexOf(start);
    // The last closing tag belongs to the transit at first only because the designed project holds
    // a single transit.
    const qsizetype last = projectFileLines.lastIndexOf(QStringLiteral("</transit>"));
    // Both ranges run from the line after the start tag through </transit>. With 10 lines in the
    // transit file, mid(3, 6) takes indices 3 to 8 and drops the empty string at 9. With first 10
    // and last 20, mid(11, 10) takes 11 to 20.
    EXPECT_EQ(transitFile.mid(3, transitFile.size() - 4), projectFileLines.mid(first + 1, last - first));
}

} // namespace
