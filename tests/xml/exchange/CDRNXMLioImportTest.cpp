/*
 * Imports exchange files into projects in memory and checks the model, the reference books and the
 * prompts afterwards. Small builders wrap cable, frame and module elements into a transit and a
 * project element, the fixture passes the bytes to the importer through a buffer, and the checks
 * read m_project or query the database. Tables of edge cases replace the project for each row, but
 * the database lives for the whole test, so an entry that one import adds is there for the next.
 * Answers to prompts have to be queued before the import that asks for them.
 */
#include "xml/exchange/CDRNXMLio.h"

#include "ExchangeTestSupport.h"
#include "catalogue/CMarksRecordset.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/ScriptedPrompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

// Ends with an empty line, as the exported files do, so a file built here can be compared with one
// written by the exporter.
const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n");

/// A project file: the project element with `attributes` around `content`.
QByteArray projectFile(const QString& content, const QString& attributes = QStringLiteral("version=\"1\""))
{
    // Attributes passed in replace the default ones, so a caller that gives its own must add the
    // version itself or the file is refused. Both places are filled in one pass, so a percent sign
    // inside the content isn't taken for a place marker.
    return (declaration + QStringLiteral("<project name=\"Причал №3\" %1>\r\n%2</project>\r\n").arg(attributes, content))
        .toUtf8();
}

/// A transit element named "Ввод 1" with `attributes` around `content`.
QString transitElement(const QString& content, const QString& attributes = QString())
{
    // Carries no version by default. Inside a project file that is accepted, while a transit file
    // of its own needs a version among the attributes.
    return QStringLiteral("<transit name=\"Ввод 1\" %1>\r\n%2</transit>\r\n").arg(attributes, content);
}

/// The frame S2 of class RS with its draft "S2 1x1" in material 1.
const QString frameS2 = QStringLiteral("<frame class=\"RS\" type=\"S2\" config=\"S2 1x1\" material_id=\"1\"></frame>\r\n");

/// The small designed project's file without its line that carries the project's unique id
/// and modified flag.
QByteArray withoutUidLine(const QByteArray& file)
{
    // Matches lines that begin with a blank and project_uid, which is how the project element
    // wraps its attributes. A project_uid further along in a line stays in the comparison.
    QList<QByteArray> lines = file.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith(" project_uid="); });
    return lines.join('\n');
}

/// The test catalogue of the exchange tests with frame S2 offering cover plate CP1, the
/// sleeve types of SL1 fitting every opening, frame S4 renamed to the type "16 Open", and
/// class WF renamed in Cyrillic.
class ExchangeImportTest : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // Has to follow the base SetUp, whose catalogue it changes. The ids come back in the
        // checks: frame 2 is what the type "16 Open" must find, class 4 what the Cyrillic class
        // name must find, and sleeve 1 what a sleeve without its draft must resolve to.
        run({ QStringLiteral("update Frames set CoverPlateId = 1 where FrameId = 1"),
            QStringLiteral("update SleevesTypes set InternalDiam = 0 where SleeveId = 1"),
            QStringLiteral("update Frames set FrameType = '16 Open' where FrameId = 2"),
            QStringLiteral("update Classes set Name = 'Рамка «Север»' where ClassId = 4") });
        ASSERT_TRUE(m_folder.isValid());
    }

    // Reads into the current m_project, so a test that imports several independent files replaces
    // the project in between. With report set, names that could not be resolved are shown to the
    // user and make the import fail; without it they don't change the result.
    bool importProject(const QByteArray& file, bool report = false)
    {
        QBuffer device;
        // The data goes in before the buffer is opened, because QBuffer ignores setData while it
        // is open.
        device.setData(file);
        device.open(QIODevice::ReadOnly);
        return m_io.ImportProject(*m_project, device, report);
    }

    /// Imports a project file holding one transit with `attributes` around `content`.
    CJBSTransit* importTransit(const QString& content, const QString& attributes = QString())
    {
        // A failed import is noted but doesn't stop the test here. The result is null unless the
        // project holds exactly one transit, so callers assert the pointer before using it. The
        // transit belongs to m_project and is gone once the project is replaced.
        EXPECT_TRUE(importProject(projectFile(transitElement(content, attributes))));
        return m_project->GetTransits().GetCount() == 1 ? m_project->GetTransits().GetAt(0) : nullptr;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // Compares the number of bytes written with the size, so a short write fails here and not
        // later as a puzzling import error. The file closes when the function returns, before the
        // caller opens the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    double storedMarkDiameter(const CDatabaseId& markId)
    {
        // Opens its own recordset on each call and so sees what the database holds now, not the
        // value a mark object in the project carries. The tests compare the two because an import
        // can change them separately.
        CMarksRecordset marks(&m_db, true);
        EXPECT_TRUE(marks.OpenAll());
        return marks.GetExternalDiameter(markId);
    }

    // Members are built in this order and destroyed in reverse, so the scripted prompts exist
    // before the importer and outlast it.
    ScriptedPrompts m_prompts;
    CDRNXMLio m_io { &m_db };
    std::unique_ptr<CJBSProject> m_project = newExchangeProject();
    QTemporaryDir m_folder;
};

TEST_F(ExchangeImportTest, SmallDesignedProjectReadsBackIntoTheSameFile)
{
    // Without EMC, as the catalogue offers its configuration and sleeve.
    const QByteArray original = testDataFile(QStringLiteral("small_project.xml"))
                                    .replace("emc_type=\"3\" transit_config_type=\"3\"",
                                        "emc_type=\"1\" transit_config_type=\"0\"");
    // A replace that finds nothing leaves the text as it was without any sign, so this makes sure
    // the sample really has been changed before it is compared.
    ASSERT_TRUE(original.contains("transit_config_type=\"0\""));
    // Taken before the import, as the file carries a project id of its own that must not take
    // over.
    const QString uid = m_project->GetUid();
    // Asks for the report and expects no message below: each mark, type and category the file
    // names is already in the books, and no diameter differs from the stored one.
    ASSERT_TRUE(importProject(original, /*report=*/true));
    EXPECT_TRUE(m_prompts.messages().isEmpty());

    const QString path = m_folder.filePath(QStringLiteral("снова.xml"));
    ASSERT_TRUE(m_io.ExportProject(*m_project, path));
    const QByteArray again = fileBytes(path);
    EXPECT_EQ(withoutUidLine(again).toStdString(), withoutUidLine(original).toStdString());
    // The project keeps its own unique id and is not marked modified by the file.
    EXPECT_EQ(m_project->GetUid(), uid);
    EXPECT_TRUE(again.contains(" project_uid=\"" + uid.toUtf8() + "\""));
    EXPECT_TRUE(again.contains(" is_modified=\"0\""));

    // The cables joined: K-1 and the unnumbered cable are the transit's own in the module.
    ASSERT_EQ(m_project->GetTransits().GetCount(), 1);
    const CJBSTransit& transit = *m_project->GetTransits().GetAt(0);
    // Four project cables against three in the transit means that at least one cable belongs to
    // the project without running through this transit.
    EXPECT_EQ(m_project->GetCablesPipes().GetCount(), 4);
    EXPECT_EQ(transit.GetCablesPipes().GetCount(), 3);
    const CJBSSealedModule* module = transit.GetSealedObjects().GetModuleAt(0);
    ASSERT_TRUE(module);
    ASSERT_EQ(module->GetCables().GetCount(), 2);
    // Compares pointers: the module must hold the project's own cable object, not a copy with the
    // same values.
    EXPECT_EQ(module->GetCables().GetAt(0), m_project->FindCablePipeByJournalId(QStringLiteral("K-1")));
    // The second cable has no journal id to be looked up by, so it is recognised by being one of
    // the transit's cables.
    EXPECT_TRUE(transit.ContainsCable(module->GetCables().GetAt(1)));
    EXPECT_EQ(module->GetCables().GetAt(0)->GetMark()->GetId(), CDatabaseId(17));
    EXPECT_EQ(module->GetCables().GetAt(0)->GetCablesType()->GetId(), CDatabaseId(5));
    EXPECT_EQ(m_project->FindCablePipeByJournalId(QStringLiteral("K-2"))->GetCategory()->GetId(), CDatabaseId(3));
    EXPECT_EQ(m_project->FindCablePipeByJournalId(QStringLiteral("Т-5"))->GetMark()->GetId(), CDatabaseId(8));
}

/// One file and what the project must be after it is read.
struct ProjectCase {
    const char* name;
    QByteArray file;
    // The expected return value of the import. A false here doesn't mean an empty project, since
    // some files are refused after their elements have been read.
    bool imported;
    // Runs whether or not the file was accepted, because a refused file has rules about what
    // remains in the project too.
    std::function<void(const CJBSProject&)> check;
};

TEST_F(ExchangeImportTest, ProjectElementEdgeCases)
{
    // Has no version of its own. One row joins it to a copy named вВОД 1 to get two names that are
    // equal but for letter case: both transits end up in the project, and the file is refused all
    // the same.
    const QString transit = transitElement(QString());
    const ProjectCase cases[] = {
        { "version 0 reads nothing", projectFile(transit, QStringLiteral("version=\"0\"")), false,
            [](const CJBSProject& project) {
                // The name is empty as well, so the version is checked before any attribute of the
                // project is taken over.
                EXPECT_EQ(project.GetName(), QString());
                EXPECT_EQ(project.GetTransits().GetCount(), 0);
            } },
        { "no version reads nothing", projectFile(transit, QString()), false,
            [](const CJBSProject& project) { EXPECT_EQ(project.GetTransits().GetCount(), 0); } },
        { "version 2 is read, the transit without a version of its own too",
            projectFile(transit, QStringLiteral("version=\"2\"")), true,
            [](const CJBSProject& project) {
                EXPECT_EQ(project.GetName(), QStringLiteral("Причал №3"));
                EXPECT_EQ(project.GetTransits().GetCount(), 1);
            } },
        { "no language is English", projectFile(QString()), true,
            [](const CJBSProject& project) { EXPECT_FALSE(project.GetUIConfig().IsRussianLanguage()); } },
        { "language 0 is Russian",
            projectFile(QString(), QStringLiteral("project_language=\"0\" version=\"1\"")), true,
            [](const CJBSProject& project) { EXPECT_TRUE(project.GetUIConfig().IsRussianLanguage()); } },
        { "any other language text is English",
            projectFile(QString(), QStringLiteral("project_language=\"нет\" version=\"1\"")), true,
            [](const CJBSProject& project) { EXPECT_FALSE(project.GetUIConfig().IsRussianLanguage()); } },
        { "the reserve is read, and texts with their escapes",
            projectFile(QString(),
                QStringLiteral("notes=\"Строка 1&#xA;&quot;Строка&quot; 2\" project_packing_plan_reserve=\" 7.25\" "
                               "version=\"1\"")),
            true,
            [](const CJBSProject& project) {
                // The value in the file has a leading blank, " 7.25", which the number reader must
                // pass over.
                EXPECT_EQ(project.GetPackingPlanReserve(), 7.25);
                // The line break and the quotes come from character references in the attribute
                // and must arrive decoded.
                EXPECT_EQ(project.GetNotes(), QStringLiteral("Строка 1\n\"Строка\" 2"));
            } },
        { "a group's cables become project cables, its name ignored",
            projectFile(QStringLiteral("<cables-pipes-group project_uid=\"X\" name=\"Группа\">\r\n"
                                       "<cable journal_id=\"K-7\" diameter=\"9.4\"></cable>\r\n"
                                       "<cable journal_id=\"K-8\" diameter=\"11\" is_cable=\"0\"></cable>\r\n"
                                       "</cables-pipes-group>\r\n")),
            true,
            [](const CJBSProject& project) {
                // Both cables are found directly in the project, so the group leaves no level of
                // its own behind. An is_cable of 0 is what makes K-8 a pipe.
                ASSERT_EQ(project.GetCablesPipes().GetCount(), 2);
                EXPECT_EQ(project.FindCablePipeByJournalId(QStringLiteral("K-7"))->GetDiameter(), 9.4);
                EXPECT_FALSE(project.FindCablePipeByJournalId(QStringLiteral("K-8"))->IsCable());
            } },
        { "two project cables of one journal id, which no project can save, refuse the file; one "
          "without is_cable and diameter is a cable of 3 mm",
            projectFile(QStringLiteral("<cable journal_id=\"K-1\"></cable>\r\n<cable journal_id=\"K-1\" "
                                       "is_cable=\"false\"></cable>\r\n")),
            false,
            [](const CJBSProject& project) {
                // Both cables are in the project although the import returned false: the clash is
                // a verdict on the whole file and doesn't drop the second element. They are
                // counted through the iterator, since a lookup by journal id could return one of
                // them at best.
                ASSERT_EQ(project.GetCablesPipes().GetCount(), 2);
                for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it) {
                    // The second element says is_cable="false" and is still a cable, so the text
                    // false isn't read as a zero.
                    EXPECT_TRUE(it->second->IsCable());
                    // An absent diameter gives 3, unlike an impossible one, which gives 0 in the
                    // next row.
                    EXPECT_EQ(it->second->GetDiameter(), 3.0);
                }
            } },
        { "a diameter above the largest a cable can have, infinite or beyond doubles is unknown",
            projectFile(QStringLiteral("<cable journal_id=\"K-1\" diameter=\"1e308\"></cable>\r\n"
                                       "<cable journal_id=\"K-2\" diameter=\"10000.01\" is_cable=\"0\"></cable>\r\n"
                                       "<cable journal_id=\"K-3\" diameter=\"1e400\"></cable>\r\n"
                                       "<cable journal_id=\"K-4\" diameter=\"10000\"></cable>\r\n")),
            true,
            [](const CJBSProject& project) {
                // 1e308 is a valid double but far too large, 10000.01 is just over the limit, and
                // 1e400 doesn't fit a double at all. The three end up as 0, and the import
                // succeeds nevertheless.
                for (const char* journalId : { "K-1", "K-2", "K-3" })
                    EXPECT_EQ(project.FindCablePipeByJournalId(QString::fromUtf8(journalId))->GetDiameter(), 0.0)
                        << journalId;
                // The limit itself is still allowed, so the comparison has to be a strict one.
                EXPECT_EQ(project.FindCablePipeByJournalId(QStringLiteral("K-4"))->GetDiameter(), 10000.0);
            } },
        { "an unknown element is skipped with its content",
            projectFile(QStringLiteral("<future a=\"1\">\r\n") + transit + QStringLiteral("</future>\r\n")), true,
            [](const CJBSProject& project) { EXPECT_EQ(project.GetTransits().GetCount(), 0); } },
        { "two transits whose names differ in letter case only refuse the file",
            projectFile(transit + QString(transit).replace(QStringLiteral("Ввод"), QStringLiteral("вВОД"))), false,
            [](const CJBSProject& project) { EXPECT_EQ(project.GetTransits().GetCount(), 2); } },
        { "a transit file is no project file",
            (declaration + QStringLiteral("<transit name=\"Ввод\" version=\"1\"></transit>\r\n")).toUtf8(), false,
            [](const CJBSProject& project) { EXPECT_EQ(project.GetTransits().GetCount(), 0); } },
    };
    for (const ProjectCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Without a new project the transits and cables of one row would be counted in the next.
        m_project = newExchangeProject();
        EXPECT_EQ(importProject(test.file), test.imported);
        test.check(*m_project);
    }
}

/// One transit element of a project file and what the transit must be after it is read.
struct TransitCase {
    const char* name;
    // Placed after the fixed name of the transit element, so a row must not give a name again: a
    // repeated attribute isn't well-formed XML.
    QString attributes;
    QString content;
    // Gets the project too, because a transit's cables are objects of the project and some rows
    // compare the counts of both.
    std::function<void(const CJBSTransit&, const CJBSProject&)> check;
};

TEST_F(ExchangeImportTest, TransitEdgeCases)
{
    // Read from a new configuration and not written as numbers, so the row about absent attributes
    // follows the defaults when they change.
    const CJBSProductsFilter defaults = CJBSTransitUIConfig().GetProductsFilter();
    // Found in the catalogue by its name; the checks expect component id 27 for it. The position
    // attribute is top_left_y here but top_left_Y in the compression unit and the cover plate, and
    // the importer has to read both spellings.
    const QString module27 = QStringLiteral("<module name=\"D27\" top_left_x=\"0\" top_left_y=\"120\" special_pos=\"0\" "
                                            "rotate_pos=\"0\"></module>\r\n");
    const QString unit = QStringLiteral("<compression_unit name=\"Любое имя\" top_left_x=\"0\" top_left_Y=\"15\">"
                                        "</compression_unit>\r\n");
    // States its draft and a weight of 2.25. The row about a sleeve without a draft writes its own
    // element, so that the catalogue's weight can show.
    const QString sleeve = QStringLiteral("<sleeve class=\"SL1\" material_id=\"1\" sleeve_weight=\"2.25\" "
                                          "sleeve_draft_id=\"1\"></sleeve>\r\n");
    const QString installation = QStringLiteral("<installation inst_type_id=\"1\" strip_name=\"Beta\"></installation>\r\n");
    // Changes the type alone and keeps class RS and configuration "S4 2x2", so a difference
    // between the three rows that use it comes from how the type is matched.
    auto frameOfType = [](const QString& type) {
        return QStringLiteral("<frame class=\"RS\" type=\"%1\" config=\"S4 2x2\" material_id=\"1\"></frame>\r\n").arg(type);
    };
    const TransitCase cases[] = {
        { "emc level 3 without the EMC bit asks for EMC alone",
            QStringLiteral("emc_type=\"3\" transit_config_type=\"1\""), QString(),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The file gives flags 1, in which bit 2 is missing, together with level 3. The
                // level wins and the flags become 2 alone, so bit 1 is lost.
                const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
                EXPECT_EQ(filter.GetTypeFlags(), 2u);
                EXPECT_EQ(filter.GetEmcLevel(), 3);
            } },
        { "emc level 1 keeps the flags", QStringLiteral("emc_type=\"1\" transit_config_type=\"5\""), QString(),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // Level 1 doesn't call for bit 2, so 5, which is 4 + 1, stays as it is.
                EXPECT_EQ(transit.GetUIConfig().GetProductsFilter().GetTypeFlags(), 5u);
            } },
        { "emc level 4 with the EMC bit keeps the other bits",
            QStringLiteral("emc_type=\"4\" transit_config_type=\"7\""), QString(),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // 7 is 4 + 2 + 1 and has bit 2 already, so nothing is replaced although the level
                // is above 1.
                EXPECT_EQ(transit.GetUIConfig().GetProductsFilter().GetTypeFlags(), 7u);
                EXPECT_EQ(transit.GetUIConfig().GetProductsFilter().GetEmcType(), 4);
            } },
        { "unknown choice codes select no wall type and no installation type",
            QStringLiteral("wall_type=\"999\" inst_type=\"999\""), QString(),
            [](const CJBSTransit& transit, const CJBSProject&) {
                const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
                // An unknown code isn't kept and doesn't fall back to the default: it moves the
                // choice to the entry that stands for no selection.
                EXPECT_EQ(filter.GetWallTypeRadioId(), 14515);
                EXPECT_EQ(filter.GetInstallationTypeRadioId(), 14530);
            } },
        { "choice codes are taken; absent ones and flags leave the defaults",
            QStringLiteral("wall_type=\"14517\" inst_type=\" 14532\""), QString(),
            [&](const CJBSTransit& transit, const CJBSProject&) {
                const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
                EXPECT_EQ(filter.GetWallTypeRadioId(), 14517);
                // The attribute is " 14532" with a leading blank, which must not turn it into an
                // unknown code.
                EXPECT_EQ(filter.GetInstallationTypeRadioId(), 14532);
                EXPECT_EQ(filter.IsLocalProductPreferred(), defaults.IsLocalProductPreferred());
                // Compared with a newly made transit, so the test states that the attribute's
                // absence changes nothing, whatever the default is.
                EXPECT_EQ(transit.IsGrouping(), CJBSTransit().IsGrouping());
            } },
        { "an empty project_uid leaves the transit's, another replaces it",
            QStringLiteral("project_uid=\"\" is_grouping=\"0\""), QString(),
            [](const CJBSTransit& transit, const CJBSProject& project) {
                // A transit without an id of its own in the file keeps the one it got from the
                // project, so an empty text must not overwrite it.
                EXPECT_EQ(transit.GetUid(), project.GetUid());
                EXPECT_FALSE(transit.IsGrouping());
            } },
        { "drawing options: numbers for flags, no language is English",
            QString(),
            QStringLiteral("<transit_config use_cable_ids=\"2\" show_spec_table=\"true\" font=\"Шрифт\" "
                           "transit_packing_plan_reserve=\"15\" project_uid=\"UID-7\"></transit_config>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                const CJBSTransitUIConfig& config = transit.GetUIConfig();
                // The file says 2, so a number other than 1 sets the flag too.
                EXPECT_TRUE(config.GetUseCableIds());
                // The word true isn't a number and leaves the option off.
                EXPECT_FALSE(config.GetShowSpecTable());
                // The attribute is absent. Within transit_config that means off, while absent
                // flags of the transit element itself leave the defaults in place.
                EXPECT_FALSE(config.GetShowTransitName());
                EXPECT_FALSE(config.IsRussianLanguage());
                EXPECT_EQ(config.GetFont(), QStringLiteral("Шрифт"));
                EXPECT_EQ(transit.GetPackingPlanReserve(), 15.0);
                // The id given in transit_config replaces the transit's id, just as the attribute
                // of the transit element does.
                EXPECT_EQ(transit.GetUid(), QStringLiteral("UID-7"));
            } },
        { "\"16 O\" is the type \"16 Open\"", QString(), frameOfType(QStringLiteral("16 O")),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The short text must lead to the same frame as the full type in the next row; the
                // draft is then found among that frame's configurations.
                EXPECT_EQ(transit.GetSealedFrame().GetFrameId(), CDatabaseId(2));
                EXPECT_EQ(transit.GetSealedFrame().GetDraftInfoId(), CDatabaseId(3));
            } },
        { "\"16 Open\" itself", QString(), frameOfType(QStringLiteral("16 Open")),
            [](const CJBSTransit& transit, const CJBSProject&) {
                EXPECT_EQ(transit.GetSealedFrame().GetFrameId(), CDatabaseId(2));
            } },
        { "\"16 O \" with a blank is no frame", QString(), frameOfType(QStringLiteral("16 O ")),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The class was found before the type failed, so it stays set while the frame id
                // remains invalid. The trailing blank is significant: the type isn't trimmed
                // before it is matched.
                EXPECT_EQ(transit.GetSealedFrame().GetClassId(), CDatabaseId(1));
                EXPECT_FALSE(transit.GetSealedFrame().GetFrameId().IsValid());
            } },
        { "a frame's class beyond ASCII is found",
            QString(),
            QStringLiteral("<frame class=\"Рамка «Север»\" type=\"W1\" config=\"W1 1x1\" material_id=\"1\"></frame>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // Class, frame and draft are found one after the other, each within the one
                // before. A class name that lost its Cyrillic letters on the way would leave all
                // three invalid.
                EXPECT_EQ(transit.GetSealedFrame().GetClassId(), CDatabaseId(4));
                EXPECT_EQ(transit.GetSealedFrame().GetFrameId(), CDatabaseId(5));
                EXPECT_EQ(transit.GetSealedFrame().GetDraftInfoId(), CDatabaseId(6));
            } },
        { "an empty class refuses the frame and the products after it",
            QString(),
            QStringLiteral("<frame class=\"\" type=\"S2\" config=\"S2 1x1\" material_id=\"1\"></frame>\r\n") + module27
                + unit + sleeve + installation,
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The elements after the frame are well formed and known to the catalogue. They
                // are missing because the refusal of the frame carries over to the module, the
                // compression unit, the sleeve and the installation.
                EXPECT_FALSE(transit.GetSealedFrame().GetClassId().IsValid());
                EXPECT_EQ(transit.GetSealedObjects().GetCount(), 0);
                EXPECT_FALSE(transit.GetSealedSleeve().GetMaterialId().IsValid());
                EXPECT_FALSE(transit.GetInstallation().GetMainInstallationTypeId().IsValid());
            } },
        { "after an empty class a cable lets the modules in; a compression unit refuses again",
            QString(),
            QStringLiteral("<frame class=\"\"></frame>\r\n<cable journal_id=\"K-1\" diameter=\"12\"></cable>\r\n")
                + module27 + unit + module27,
            [](const CJBSTransit& transit, const CJBSProject&) {
                // Traced through the file: the empty class starts the refusal, the cable ends it,
                // the first D27 is taken, the compression unit has no frame to belong to and
                // starts the refusal again, and the second D27 is dropped. That leaves one object.
                ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
                EXPECT_EQ(transit.GetSealedObjects().GetAt(0)->GetComponentId(), CDatabaseId(27));
                EXPECT_EQ(transit.GetCablesPipes().GetCount(), 1);
            } },
        { "an unknown module refuses itself and every product after it",
            QString(),
            frameS2 + module27 + QStringLiteral("<module name=\"Нет такого\" top_left_x=\"0\"></module>\r\n") + module27
                + unit + sleeve + installation,
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The first D27 was read before the unknown name and stays; the same module after
                // it is refused. So the refusal works forward from the unknown element and takes
                // nothing back.
                ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
                EXPECT_FALSE(transit.GetSealedSleeve().GetTypeId().IsValid());
                EXPECT_FALSE(transit.GetInstallation().GetMainInstallationTypeId().IsValid());
            } },
        { "a compression unit before the frame refuses the rest", QString(), unit + frameS2 + module27,
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The frame that follows doesn't end the refusal, so the module after it is
                // dropped as well. The order of elements in the file matters.
                EXPECT_EQ(transit.GetSealedObjects().GetCount(), 0);
            } },
        { "a compression unit of any name is the frame's, where the file puts it", QString(), frameS2 + unit,
            [](const CJBSTransit& transit, const CJBSProject&) {
                ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
                const CJBSSealedObject& object = *transit.GetSealedObjects().GetAt(0);
                EXPECT_EQ(object.GetKind(), CJBSSealedObject::KindCompressionUnit);
                // The name in the file matches nothing in the catalogue. The id comes from the
                // frame, which has its own compression unit, so the frame has to be read first.
                EXPECT_EQ(object.GetComponentId(), CDatabaseId(1));
                double x = 0;
                double y = 0;
                object.GetPosition(x, y);
                EXPECT_EQ(x, 0);
                EXPECT_EQ(y, 15);
            } },
        { "a cover plate of an unknown name has no component id",
            QString(),
            frameS2 + QStringLiteral("<cover_plate name=\"ЗП-9\" top_left_x=\"120\" top_left_Y=\"35\"></cover_plate>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
                const CJBSSealedObject& plate = *transit.GetSealedObjects().GetAt(0);
                EXPECT_EQ(plate.GetKind(), CJBSSealedObject::KindCoverPlate);
                // Unlike a module of an unknown name, the plate is kept with its kind and position
                // and doesn't refuse anything; just its link to the catalogue is missing.
                EXPECT_FALSE(plate.GetComponentId().IsValid());
                double x = 0;
                double y = 0;
                plate.GetPosition(x, y);
                EXPECT_EQ(x, 120);
                EXPECT_EQ(y, 35);
            } },
        { "a standard configuration keeps every module",
            QStringLiteral("std_config_name=\"Plain\""), frameS2 + module27 + module27,
            [](const CJBSTransit& transit, const CJBSProject&) {
                EXPECT_EQ(transit.GetConfigId(), CDatabaseId(1));
                // Both modules have the same name and the same position and are still two objects,
                // so the reader doesn't merge equal entries.
                ASSERT_EQ(transit.GetSealedObjects().GetCount(), 2);
                for (int i = 0; i < 2; ++i)
                    EXPECT_TRUE(transit.GetSealedObjects().GetAt(i)->IsSelected()) << i;
            } },
        { "a module without cable places reads none of its cables",
            QString(),
            frameS2
                + QStringLiteral("<module name=\"F60\" top_left_x=\"-1\" top_left_y=\"-1\">\r\n"
                                 "<cable journal_id=\"K-9\" diameter=\"12\"></cable>\r\n</module>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject& project) {
                // The module itself is accepted, with its position of -1 and -1. Its cable is
                // passed over completely: it isn't added to the project either, where a cable of
                // an accepted element would show up.
                ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
                EXPECT_EQ(transit.GetSealedObjects().GetAt(0)->GetComponentId(), CDatabaseId(201));
                EXPECT_EQ(project.GetCablesPipes().GetCount(), 0);
            } },
        { "a transit cable listed twice is twice in the transit",
            QString(),
            QStringLiteral("<cable journal_id=\"K-1\" diameter=\"12\"></cable>\r\n"
                           "<cable journal_id=\"K-1\" diameter=\"14\"></cable>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject& project) {
                // The second element names a cable that the project has by then. It adds another
                // entry for the same object, and its diameter of 14 is ignored in favour of the 12
                // read first.
                EXPECT_EQ(project.GetCablesPipes().GetCount(), 1);
                ASSERT_EQ(transit.GetCablesPipes().GetCount(), 2);
                EXPECT_EQ(transit.GetCablesPipes().GetAt(0), transit.GetCablesPipes().GetAt(1));
                EXPECT_EQ(transit.GetCablesPipes().GetAt(0)->GetDiameter(), 12.0);
            } },
        { "a sleeve without its draft takes draft and weight from the catalogue",
            QString(), frameS2 + QStringLiteral("<sleeve class=\"SL1\" material_id=\"1\"></sleeve>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // With no draft in the file the importer looks for a sleeve type that fits the
                // frame. The fixture set the inner diameter of sleeve 1 to 0 so that one fits. The
                // weight of 1.5 is the catalogue's.
                const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
                EXPECT_TRUE(sleeve.GetTypeId().IsValid());
                EXPECT_EQ(sleeve.GetSleeveId(), CDatabaseId(1));
                EXPECT_EQ(sleeve.GetDraftId(), CDatabaseId(1));
                EXPECT_EQ(sleeve.GetWeight(), 1.5);
            } },
        { "an installation without main type is left as it is",
            QString(),
            frameS2 + QStringLiteral("<installation strip_name=\"Beta\" GE_depth=\"250\"></installation>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The file names a known strip and a depth of 250, yet neither is taken: without
                // inst_type_id the other attributes of the installation aren't applied.
                EXPECT_FALSE(transit.GetInstallation().GetStripId().IsValid());
                EXPECT_EQ(transit.GetInstallation().GetDepth(), 0);
            } },
        { "a GE depth of 0 is the default depth",
            QString(), frameS2 + QStringLiteral("<installation inst_type_id=\"1\" GE_depth=\"0\"></installation>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // A depth of 0 in an installation that has a main type is replaced by the default,
                // whereas an installation left untouched reports 0, as in the row above.
                EXPECT_EQ(transit.GetInstallation().GetDepth(), CJBSInstallation::DefaultDepth);
            } },
        { "a GE depth of 250 is taken; the secondary class names the combination",
            QString(),
            frameS2
                + QStringLiteral("<installation inst_type_id=\"1\" inst_secondary_type_id=\"2\" strip_name=\"Beta\" "
                                 "secondary_class=\"RG\" GE_depth=\"250\"></installation>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                const CJBSInstallation& installation = transit.GetInstallation();
                EXPECT_EQ(installation.GetDepth(), 250);
                EXPECT_EQ(installation.GetMainInstallationTypeId(), CDatabaseId(1));
                EXPECT_EQ(installation.GetSecondaryInstallationTypeId(), CDatabaseId(2));
                EXPECT_EQ(installation.GetStripId(), CDatabaseId(91));
                // The combination is made of the frame's class and the secondary class RG. An
                // unknown secondary class gives combination 1, as the next row shows, and not an
                // invalid id.
                EXPECT_EQ(installation.GetClassCombinationId(), CDatabaseId(2));
            } },
        { "an unknown secondary class is the combination without one",
            QString(),
            frameS2 + QStringLiteral("<installation inst_type_id=\"1\" secondary_class=\"??\"></installation>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                EXPECT_EQ(transit.GetInstallation().GetClassCombinationId(), CDatabaseId(1));
            } },
        { "an element unknown to a transit is skipped with its content",
            QString(), QStringLiteral("<future>\r\n") + frameS2 + QStringLiteral("</future>\r\n"),
            [](const CJBSTransit& transit, const CJBSProject&) {
                // The frame inside the unknown element is one the reader knows, so this shows that
                // the whole subtree is skipped and not just the outer element.
                EXPECT_FALSE(transit.GetSealedFrame().GetClassId().IsValid());
            } },
    };
    for (const TransitCase& test : cases) {
        SCOPED_TRACE(test.name);
        m_project = newExchangeProject();
        const CJBSTransit* transit = importTransit(test.content, test.attributes);
        // Stops the whole table when a row yields no transit, since the checks dereference it.
        ASSERT_TRUE(transit);
        test.check(*transit, *m_project);
    }
}

TEST_F(ExchangeImportTest, TransitFileIsVersionCheckedAndGivesItsProjectUid)
{
    const struct {
        const char* name;
        QString attributes;
        bool imported;
    } cases[] = {
        { "version 1", QStringLiteral("project_uid=\"5F-ЖЖ\" version=\"1\""), true },
        { "no version", QStringLiteral("project_uid=\"5F-ЖЖ\""), false },
        { "version -1", QStringLiteral("project_uid=\"5F-ЖЖ\" version=\"-1\""), false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        m_project = newExchangeProject();
        // The transit exists before the import, which fills the one it is given and makes none of
        // its own. After a refusal it is still there, without a frame.
        CJBSTransit& transit = *m_project->NewTransit();
        QBuffer device;
        device.setData((declaration + transitElement(frameS2, test.attributes)).toUtf8());
        device.open(QIODevice::ReadOnly);
        // A new importer for each row, so that the root id of the accepted first file can't be
        // mistaken for the result of a refused one.
        CDRNXMLio io(&m_db);
        EXPECT_EQ(io.ImportTransit(*m_project, transit, device, false), test.imported);
        // A missing or negative version must stop the reading before the frame is taken, not
        // merely change the return value.
        EXPECT_EQ(transit.GetSealedFrame().GetFrameId().IsValid(), test.imported);
        EXPECT_EQ(io.GetRootProjectUid(), test.imported ? QStringLiteral("5F-ЖЖ") : QString());
    }
}

TEST_F(ExchangeImportTest, FilesThatCannotBeReadFail)
{
    const QByteArray whole = testDataFile(QStringLiteral("small_project.xml"));
    // Cutting just before the end tag leaves complete elements inside while the transit and the
    // project stay open. The assert below matters, because left(-1) would give back the whole file
    // and test nothing about cutting.
    const qsizetype transitEnd = whole.indexOf("</transit>");
    ASSERT_GT(transitEnd, 0);
    // The broken cable has a diameter without quotes, which is not well-formed XML, three levels
    // down in a module. The error has to make its way out through the reading of the module and
    // the transit. If the replace found nothing, the file would be read and the row would fail.
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        { "cut off inside the project", whole.left(transitEnd) },
        { "a broken cable inside the transit's module",
            QByteArray(whole).replace("<cable journal_id=\"\" diameter=\"18.25\" is_cable=\"1\">\r\n\t\t\t</cable>",
                "<cable journal_id=\"\" diameter=18.25></cable>") },
        { "text outside every element", QByteArray("K-1;ВВГнг;12.5\r\n") },
        { "empty", QByteArray() },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        m_project = newExchangeProject();
        EXPECT_FALSE(importProject(test.file, /*report=*/true));
    }
    // The report was asked for in each row, yet a file that breaks off or isn't XML brings no
    // message when it comes from a device; the return value alone tells of it.
    EXPECT_TRUE(m_prompts.messages().isEmpty());

    // A file that cannot be opened is said so, naming it and why, for a project as for a
    // transit.
    const QString missing = m_folder.filePath(QStringLiteral("нет.xml"));
    // One answer for each of the two imports below, as each shows a message of its own.
    m_prompts.answerMessage(MessageService::Answer::Ok);
    m_prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_FALSE(m_io.ImportProject(*m_project, missing, true));
    EXPECT_FALSE(m_io.ImportTransit(*m_project, *m_project->NewTransit(), missing, true));
    ASSERT_EQ(m_prompts.messages().size(), 2);
    for (const ScriptedPrompts::Message& message : m_prompts.messages()) {
        // The expected text is put together from the string table and the system's own words for a
        // missing file, so it holds in whatever language the system reports errors.
        EXPECT_EQ(message.text, StringTable::text(24280).arg(QDir::toNativeSeparators(missing),
                                    StringTable::text(254).arg(qt_error_string(ENOENT))));
        EXPECT_EQ(message.icon, MessageService::Icon::Stop);
    }
}

TEST_F(ExchangeImportTest, FileOnDiskIsReadAsFromADevice)
{
    // The same sample is read here through a path, so what is tested is the opening of the file
    // and not the parsing.
    const QString path = writeFile(QStringLiteral("проект.xml"), testDataFile(QStringLiteral("small_project.xml")));
    ASSERT_TRUE(m_io.ImportProject(*m_project, path, true));
    EXPECT_EQ(m_project->GetTransits().GetCount(), 1);
    // A second, empty project, so that what is found in it can have come from the transit file
    // alone.
    auto transitProject = newExchangeProject();
    CJBSTransit& transit = *transitProject->NewTransit();
    const QString transitPath = m_folder.filePath(QStringLiteral("ввод.xml"));
    // The first project's transit is the source of the transit file, so this export needs the
    // project import above to have succeeded.
    ASSERT_TRUE(m_io.ExportTransit(*m_project->GetTransits().GetAt(0), transitPath));
    ASSERT_TRUE(m_io.ImportTransit(*transitProject, transit, transitPath, true));
    EXPECT_EQ(transit.GetName(), QStringLiteral("Ввод 1"));
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 4);
    // Three and not the four of the project file: a transit file carries the cables of the
    // transit, and the project's remaining cable isn't among them.
    EXPECT_EQ(transitProject->GetCablesPipes().GetCount(), 3);
}

TEST_F(ExchangeImportTest, MissingNamesAreCreatedOrReportedOnce)
{
    // New marks are refused by the database for one name.
    run({ QStringLiteral("create trigger refuse_mark before insert on MarksCables when new.Name = 'АПвВнг' "
                         "begin select raise(abort, 'refused'); end") });
    // Each cable tries one case: K-1 a known mark, K-2 a new mark and a new type with a colour,
    // K-3 the mark the trigger refuses, K-4 a new category, Т-1 and Т-2 the same unknown pipe
    // mark, Т-3 a mark together with a category, and K-5 empty names. Cable marks that are missing
    // are made, while a missing pipe mark is reported.
    const QByteArray file = projectFile(QStringLiteral(
        "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"12.5\" cable_type=\"Силовой\"></cable>\r\n"
        "<cable journal_id=\"K-2\" mark=\"КГ-ХЛ\" veins=\"1x16\" diameter=\"14.8\" cable_type=\"Гибкий\" "
        "cable_type_color=\"65280\"></cable>\r\n"
        "<cable journal_id=\"K-3\" mark=\"АПвВнг\" veins=\"1x240\" diameter=\"30.2\" cable_type=\"Силовой\"></cable>\r\n"
        "<cable journal_id=\"K-4\" category=\"Освещение\" diameter=\"8.1\"></cable>\r\n"
        "<cable journal_id=\"Т-1\" mark=\"ПЭ-100\" diameter=\"40\" cable_type=\"Силовой\" is_cable=\"0\"></cable>\r\n"
        "<cable journal_id=\"Т-2\" mark=\"ПЭ-100\" diameter=\"40\" is_cable=\"0\"></cable>\r\n"
        "<cable journal_id=\"Т-3\" category=\"Сталь\" mark=\"ПНД\" diameter=\"33\" is_cable=\"0\"></cable>\r\n"
        "<cable journal_id=\"K-5\" mark=\"\" category=\"\" cable_type=\"\" diameter=\"5\"></cable>\r\n"));
    // One answer is enough, since all unresolved names are gathered into a single message at the
    // end of the import.
    m_prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_FALSE(importProject(file, /*report=*/true));

    // The report: the refused cable mark, then the missing pipe mark once.
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_EQ(m_prompts.messages().front().icon, MessageService::Icon::Stop);
    EXPECT_EQ(m_prompts.messages().front().text,
        StringTable::text(35016) + QStringLiteral("АПвВнг\n\n") + StringTable::text(35017)
            + QStringLiteral("ПЭ-100\n\n"));

    // Refused for them, the file left the books as they were; the project was read all the
    // same, without the entries the file had added.
    CDRNDictionary dictionary(&m_db);
    // These three entries were made while the file was read and are gone after the refusal, so
    // what the import writes to the books is kept or undone as a whole.
    EXPECT_FALSE(
        dictionary.FindMarkId(QStringLiteral("КГ-ХЛ"), QStringLiteral("1x16"), true).IsValid());
    EXPECT_FALSE(dictionary.FindCategoryId(QStringLiteral("Освещение"), true).IsValid());
    EXPECT_FALSE(dictionary.FindCableTypeId(QStringLiteral("Гибкий")).IsValid());
    // The count includes K-3 and the pipes whose marks were not found: an unresolved name costs a
    // cable its mark but not its place in the project.
    ASSERT_EQ(m_project->GetCablesPipes().GetCount(), 8);
    EXPECT_FALSE(m_project->FindCablePipeByJournalId(QStringLiteral("K-2"))->GetMark());
    EXPECT_FALSE(m_project->FindCablePipeByJournalId(QStringLiteral("K-4"))->GetCategory());

    // Read without the report, the file keeps what it added.
    m_project = newExchangeProject();
    // The same file succeeds now, although two of its names are as unresolved as before. Without
    // the report these names neither show a message nor fail the import.
    ASSERT_TRUE(importProject(file));
    EXPECT_EQ(m_prompts.messages().size(), 1);
    CJBSProject& project = *m_project;
    ASSERT_EQ(project.GetCablesPipes().GetCount(), 8);
    auto cable = [&](const char* journalId) {
        return project.FindCablePipeByJournalId(QString::fromUtf8(journalId));
    };
    const CDatabaseId newMark = dictionary.FindMarkId(QStringLiteral("КГ-ХЛ"), QStringLiteral("1x16"), true);
    ASSERT_TRUE(newMark.IsValid());
    EXPECT_EQ(cable("K-2")->GetMark()->GetId(), newMark);
    // Compared with a tolerance because the book keeps single precision. Near 14.8 neighbouring
    // values lie about 9.5e-7 apart, so rounding is off by less than 5e-7 and 1e-6 is enough.
    EXPECT_NEAR(cable("K-2")->GetDiameter(), 14.8, 1e-6);
    EXPECT_NEAR(storedMarkDiameter(newMark), 14.8, 1e-6);
    const CDatabaseId newType = dictionary.FindCableTypeId(QStringLiteral("Гибкий"));
    ASSERT_TRUE(newType.IsValid());
    EXPECT_EQ(cable("K-2")->GetCablesType()->GetId(), newType);
    EXPECT_EQ(cable("K-2")->GetCablesType()->GetColor(), 65280u);
    // K-1 and the new mark's cable share the project's one object of a type.
    EXPECT_EQ(cable("K-1")->GetCablesType(), project.GetCablesTypes().FindById(CDatabaseId(8)));
    EXPECT_EQ(cable("K-1")->GetMark()->GetCategory()->GetName(), QStringLiteral("Силовые"));
    // A refused mark: no mark, and nothing else of the element.
    EXPECT_FALSE(cable("K-3")->GetMark());
    // The type Силовой exists and K-1 has got it, so its absence here comes from the refused mark:
    // the type is not applied once the mark has failed.
    EXPECT_FALSE(cable("K-3")->GetCablesType());
    const CDatabaseId newCategory = dictionary.FindCategoryId(QStringLiteral("Освещение"), true);
    ASSERT_TRUE(newCategory.IsValid());
    EXPECT_EQ(cable("K-4")->GetCategory()->GetId(), newCategory);
    EXPECT_FALSE(cable("Т-1")->GetMark());
    // The same rule for pipes: this pipe names a known type too, and the missing mark keeps it
    // from being set.
    EXPECT_FALSE(cable("Т-1")->GetCablesType());
    EXPECT_FALSE(dictionary.FindMarkId(QStringLiteral("ПЭ-100"), QString(), false).IsValid());
    // A mark gives the category: "category" makes nothing.
    EXPECT_EQ(cable("Т-3")->GetMark()->GetId(), CDatabaseId(8));
    EXPECT_EQ(cable("Т-3")->GetCategory(), nullptr);
    // Empty names name nothing and make nothing.
    EXPECT_FALSE(cable("K-5")->GetMark());
    EXPECT_FALSE(cable("K-5")->GetCategory());
    EXPECT_FALSE(dictionary.FindMarkId(QString(), QString(), true).IsValid());
    EXPECT_FALSE(dictionary.FindCategoryId(QString(), true).IsValid());
    EXPECT_FALSE(dictionary.FindCableTypeId(QString()).IsValid());
}

TEST_F(ExchangeImportTest, ReusedTransitCableIsTakenUnchanged)
{
    // The project's cable comes first in the file and the transit names it again with another mark
    // and diameter. The project cable's values must win, and the mark Новая must not reach the
    // books, as the last check states.
    const QByteArray file = projectFile(
        QStringLiteral("<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"12.5\"></cable>\r\n")
        + transitElement(QStringLiteral("<cable journal_id=\"K-1\" mark=\"Новая\" veins=\"1x1\" diameter=\"77\"></cable>\r\n"
                                        "<cable journal_id=\"\" diameter=\"18.25\"></cable>\r\n"
                                        "<cable journal_id=\"\" diameter=\"18.25\"></cable>\r\n")));
    // The transit's K-1 gives a diameter of 77 against 12.5, and the report is on. No message
    // means that the element isn't compared with anything once the cable is found.
    ASSERT_TRUE(importProject(file, /*report=*/true));
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    const CJBSTransit& transit = *m_project->GetTransits().GetAt(0);
    ASSERT_EQ(transit.GetCablesPipes().GetCount(), 3);
    EXPECT_EQ(transit.GetCablesPipes().GetAt(0), m_project->FindCablePipeByJournalId(QStringLiteral("K-1")));
    EXPECT_EQ(transit.GetCablesPipes().GetAt(0)->GetDiameter(), 12.5);
    // Unnumbered cables are always new.
    EXPECT_NE(transit.GetCablesPipes().GetAt(1), transit.GetCablesPipes().GetAt(2));
    EXPECT_EQ(m_project->GetCablesPipes().GetCount(), 3);
    EXPECT_FALSE(CDRNDictionary(&m_db).FindMarkId(QStringLiteral("Новая"), QStringLiteral("1x1"), true).IsValid());
}

TEST_F(ExchangeImportTest, DiameterQuestionWritesTheMarksDiameterWhenAnsweredYes)
{
    // Traced against the stored 12.5: K-1 is off by 1e-7 and passes as equal, K-2 with 13.1 raises
    // the question, and K-3 with 13.1 finds the corrected value. The pipe says 35 where its mark
    // has 33 and isn't asked about.
    const QByteArray file = projectFile(QStringLiteral(
        "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"12.5000001\"></cable>\r\n"
        "<cable journal_id=\"K-2\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"13.1\"></cable>\r\n"
        "<cable journal_id=\"K-3\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"13.1\"></cable>\r\n"
        "<cable journal_id=\"Т-1\" mark=\"ПНД\" diameter=\"35\" is_cable=\"0\"></cable>\r\n"));
    // The false leaves the choice open for later questions, so the single message is due to the
    // corrected book and not to an answer for all.
    m_prompts.answerApplyToAll(MessageService::Answer::Yes, false);
    ASSERT_TRUE(importProject(file, /*report=*/true));
    // Asked once: within 1e-6 is the same, after the correction the book agrees, pipes never.
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // Both diameters are shown with two decimals, whatever precision the file and the book have.
    EXPECT_EQ(m_prompts.messages().front().text,
        QStringLiteral("Марка ВВГнг 3x2,5 уже существует в базе данных с диаметром 12.50. "
                       "Перезаписать её с диаметром 13.10?"));
    // The database value is compared with a tolerance, while the project's below is compared
    // exactly: the mark object takes 13.1 as the file gives it, not the rounded number the book
    // stores.
    EXPECT_NEAR(storedMarkDiameter(CDatabaseId(17)), 13.1, 1e-6);
    // The mark read for K-1 follows the book.
    EXPECT_EQ(m_project->FindCablePipeByJournalId(QStringLiteral("K-1"))->GetDiameter(), 13.1);
    EXPECT_EQ(m_project->FindCablePipeByJournalId(QStringLiteral("K-1"))->GetMark(),
        m_project->FindCablePipeByJournalId(QStringLiteral("K-3"))->GetMark());
}

TEST_F(ExchangeImportTest, DiameterQuestionComparesAtThePrecisionTheBookStores)
{
    // The book keeps 47.1 as the nearest single-precision number; a file that says 47.1 again
    // says the same.
    const QByteArray file = projectFile(QStringLiteral(
        "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"47.1\"></cable>\r\n"));
    // Answers the question of the first import, where 47.1 meets the catalogue's 12.5.
    m_prompts.answerApplyToAll(MessageService::Answer::Yes, false);
    ASSERT_TRUE(importProject(file, /*report=*/true));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // The tolerance is wider than elsewhere, because single-precision numbers near 47 are about
    // 3.8e-6 apart and rounding can be off by up to 1.9e-6, more than 1e-6.
    EXPECT_NEAR(storedMarkDiameter(CDatabaseId(17)), 47.1, 1e-5);

    // Each file into a project of its own, as the import opens it.
    m_project = newExchangeProject();
    ASSERT_TRUE(importProject(file, /*report=*/true));
    // Still one message: comparing 47.1 as a double with the stored number could exceed the 1e-6
    // tolerance, so the file's value has to be rounded in the same way first.
    EXPECT_EQ(m_prompts.messages().size(), 1);

    // A diameter the book can tell from its own is asked about.
    m_prompts.answerApplyToAll(MessageService::Answer::No, false);
    m_project = newExchangeProject();
    // Imported without the report, and the question is asked nevertheless: asking about diameters
    // doesn't depend on that flag.
    ASSERT_TRUE(importProject(projectFile(QStringLiteral(
        "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"47.11\"></cable>\r\n"))));
    ASSERT_EQ(m_prompts.messages().size(), 2);
    EXPECT_EQ(m_prompts.messages().back().text,
        QStringLiteral("Марка ВВГнг 3x2,5 уже существует в базе данных с диаметром 47.10. "
                       "Перезаписать её с диаметром 47.11?"));
}

TEST_F(ExchangeImportTest, DiameterQuestionAnsweredNoForAllIsNotAskedAgain)
{
    // Three different marks, each with a diameter that differs from the book: 11 against 12.5, 20
    // against 21.75 and 9.9 against 9.3. Without the answer for all there would be three
    // questions.
    const QByteArray file = projectFile(QStringLiteral(
        "<cable journal_id=\"K-1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"11\"></cable>\r\n"
        "<cable journal_id=\"K-2\" mark=\"Кабель &quot;А&amp;Б&quot;\" veins=\"4x1&#xA;1x0,5\" diameter=\"20\"></cable>\r\n"
        "<cable journal_id=\"K-3\" mark=\"КВВГ\" diameter=\"9.9\"></cable>\r\n"));
    m_prompts.answerApplyToAll(MessageService::Answer::No, true);
    ASSERT_TRUE(importProject(file, /*report=*/true));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // Compared exactly, since a refused change must leave the stored numbers untouched.
    EXPECT_EQ(storedMarkDiameter(CDatabaseId(17)), 12.5);
    EXPECT_EQ(storedMarkDiameter(CDatabaseId(19)), 21.75);
    EXPECT_EQ(storedMarkDiameter(CDatabaseId(18)), 9.3);
    // A cable shows its mark's diameter.
    EXPECT_EQ(m_project->FindCablePipeByJournalId(QStringLiteral("K-2"))->GetDiameter(), 21.75);
    EXPECT_EQ(m_project->FindCablePipeByJournalId(QStringLiteral("K-2"))->GetMark()->GetId(), CDatabaseId(19));
}

// A transit file refused once its reading began leaves the books as they were, and the project
// gives back what it took of the file's writes: the entries the database no longer holds,
// whose ids it hands out again, and a mark's changed diameter.
TEST_F(ExchangeImportTest, ARefusedTransitFileGivesTheProjectBackWhatItTookOfTheBooks)
{
    // A mark the project already holds before any file is read, with the id it has in the book.
    // The file changes its diameter in place, so after a refusal this same object has to be put
    // right again.
    CJBSMark* held
        = addMark(*m_project, 17, QStringLiteral("ВВГнг"), QStringLiteral("3x2,5"), 12.5, true);
    // A cable that no file mentions. It shows the mark's diameter and so would reveal a change
    // that was left in the mark.
    CJBSProjectCablePipe* own = addCable(*m_project, 1, QStringLiteral("К-9/2"));
    own->SetMark(held);
    // The file of a transit whose cables are numbered after `transit`.
    const auto file = [](int transit) {
        // The transit number becomes part of the journal ids, as in К-1.1 and К-2.1. The two files
        // thus share no cable, and the second doesn't meet ids that the first may have left in the
        // project, whose cables would be taken unchanged.
        const QString cables = QStringLiteral(
            "<cable journal_id=\"К-%1.1\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"13.1\" "
            "cable_type=\"Гибкий\"></cable>\r\n"
            "<cable journal_id=\"К-%1.2\" mark=\"КГ-ХЛ\" veins=\"1x16\" diameter=\"14.8\" "
            "cable_type=\"Силовой\"></cable>\r\n"
            "<cable journal_id=\"К-%1.3\" category=\"Освещение\" diameter=\"8.1\"></cable>\r\n")
                                   .arg(transit);
        return (declaration + transitElement(cables, QStringLiteral("version=\"1\""))).toUtf8();
    };
    // The row below drops the last 14 bytes: the end tag has 10, and the line ends before and
    // after it have 2 each. What is left ends right after the third cable, so all three cables
    // have been read and have written to the books when the file turns out to be incomplete.
    const QByteArray cutOff = file(1);
    // Set by the callback of the second row while the new mark still exists, and compared at the
    // end with the id the next mark gets.
    CDatabaseId refusedMark;
    const struct {
        const char* what;
        QByteArray file;
        // Asked once the file has been read; returning false refuses it. It is empty for the
        // cut-off file, which fails on its own.
        std::function<bool()> keep;
    } cases[] = {
        { "cut off", cutOff.left(cutOff.size() - 14), {} },
        { "refused once read", file(2),
            [&] {
                // During the callback the project still has the mark the file made, so its id can
                // be taken here; after the import returns it can no longer be looked up.
                if (const CJBSMark* made = m_project->GetMarks(true).FindByNameAndVeins(
                        QStringLiteral("КГ-ХЛ"), QStringLiteral("1x16")))
                    refusedMark = made->GetId();
                return false;
            } },
    };
    CDRNDictionary dictionary(&m_db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued for each pass: the first refusal puts 12.5 back, so the 13.1 of the second file
        // differs from the book again.
        m_prompts.answerApplyToAll(MessageService::Answer::Yes, false);
        CJBSTransit& transit = *m_project->NewTransit();
        QBuffer device;
        device.setData(c.file);
        device.open(QIODevice::ReadOnly);
        EXPECT_FALSE(m_io.ImportTransit(*m_project, transit, device, false, c.keep));
        EXPECT_EQ(storedMarkDiameter(CDatabaseId(17)), 12.5);
        EXPECT_FALSE(
            dictionary.FindMarkId(QStringLiteral("КГ-ХЛ"), QStringLiteral("1x16"), true).IsValid());
        EXPECT_FALSE(dictionary.FindCategoryId(QStringLiteral("Освещение"), true).IsValid());
        EXPECT_FALSE(dictionary.FindCableTypeId(QStringLiteral("Гибкий")).IsValid());
        // The project's books hold what they held, the mark its diameter.
        EXPECT_EQ(m_project->GetMarks(true).GetCount(), 1);
        // Read through the old pointer, so the object itself has to survive the refusal. Replacing
        // it by an equal one would leave the cable with a dangling pointer.
        EXPECT_EQ(held->GetDiameter(), 12.5);
        EXPECT_EQ(own->GetDiameter(), 12.5);
        EXPECT_EQ(m_project->GetCategories(true).GetCount(), 0);
        EXPECT_EQ(m_project->GetCablesTypes().GetCount(), 0);
        // The cables read keep the mark the project held, and nothing the file added.
        for (auto it = m_project->GetCablesPipes().Begin(); it != m_project->GetCablesPipes().End();
             ++it) {
            const CJBSProjectCablePipe* cable = it->second;
            // A refused import leaves the cables it read in the project, so each of them is
            // checked for pointers to entries that were taken back. For К-1.1 the held mark is
            // right, for the others there is none.
            EXPECT_TRUE(!cable->GetMark() || cable->GetMark() == held)
                << cable->GetJournalId().toStdString();
            EXPECT_FALSE(cable->GetCategory()) << cable->GetJournalId().toStdString();
            EXPECT_FALSE(cable->GetCablesType()) << cable->GetJournalId().toStdString();
        }
        // Takes the refused transit out again, so the next pass starts without it.
        m_project->RemoveTransit(&transit, false);
    }
    // Stays invalid if the callback wasn't called or didn't find the mark, and the comparison of
    // ids below would then mean nothing.
    ASSERT_TRUE(refusedMark.IsValid());

    // The next mark the book takes gets the id the refused one had: the project reads it anew.
    CJBSTransit& transit = *m_project->NewTransit();
    QBuffer device;
    device.setData((declaration
        + transitElement(QStringLiteral("<cable journal_id=\"К-4\" mark=\"АВВГ\" veins=\"4x50\" "
                                        "diameter=\"30.4\"></cable>\r\n"),
            QStringLiteral("version=\"1\"")))
                       .toUtf8());
    device.open(QIODevice::ReadOnly);
    ASSERT_TRUE(m_io.ImportTransit(*m_project, transit, device, true));
    const CJBSMark* taken = m_project->FindCablePipeByJournalId(QStringLiteral("К-4"))->GetMark();
    ASSERT_TRUE(taken);
    // The database hands out the same id again. Had the project kept its entry for КГ-ХЛ, a lookup
    // by id would return that one, which is why the name and the diameter are checked too.
    EXPECT_EQ(taken->GetId(), refusedMark);
    EXPECT_EQ(taken->GetName(), QStringLiteral("АВВГ"));
    EXPECT_NEAR(taken->GetDiameter(), 30.4, 1e-5);
}

// A diameter a typed value could not have is read as unknown: a cable without mark takes 0, a
// cable of a known mark that mark's diameter without a question, and a missing mark is not
// made but reported.
TEST_F(ExchangeImportTest, DiametersNoCableCanHaveAreUnknownAndMakeNoMark)
{
    const struct {
        const char* value;
        // What a cable without a mark must show for the value; 0 stands for unknown.
        double read;
    } cases[] = {
        { "-12", 0 },
        { "0", 0 },
        { "1e-9", 0 },
        { "10000", 10000 },
        { "10000.01", 0 },
        { "1e400", 0 },
        { "inf", 0 },
        { "nan", 0 },
    };
    CDRNDictionary dictionary(&m_db);
    // Makes a new mark name for each row. The database isn't reset between rows, so a name made by
    // one row would already be known to the next.
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const bool possible = c.read > 0;
        const QString newMark = QStringLiteral("ПвПу-%1").arg(++number);
        const QString value = QString::fromLatin1(c.value);
        m_project = newExchangeProject();
        const qsizetype messages = m_prompts.messages().size();
        // The rows ask different things: a possible diameter differs from the 12.5 of ВВГнг and
        // brings the overwrite question, an impossible one brings the report of the mark that
        // wasn't made.
        if (possible)
            m_prompts.answerApplyToAll(MessageService::Answer::No, false);
        else
            m_prompts.answerMessage(MessageService::Answer::Ok);
        // Succeeds for impossible values too, as the import runs without the report and the
        // unresolved names are left for the call below.
        ASSERT_TRUE(importProject(projectFile(QStringLiteral(
            "<cable journal_id=\"К-1\" mark=\"%1\" veins=\"1x95\" diameter=\"%2\"></cable>\r\n"
            "<cable journal_id=\"К-2\" mark=\"ВВГнг\" veins=\"3x2,5\" diameter=\"%2\"></cable>\r\n"
            "<cable journal_id=\"К-3\" diameter=\"%2\"></cable>\r\n"
            "<cable journal_id=\"Т-1\" diameter=\"%2\" is_cable=\"0\"></cable>\r\n")
                                                  .arg(newMark, value))));
        // Returns true when nothing is left to report. For an impossible diameter it shows the
        // message and returns false.
        EXPECT_EQ(m_io.ReportUnresolvedNames(), possible);
        // A possible diameter is asked about for the known mark; an impossible one is not, and
        // the mark it cannot make is reported.
        ASSERT_EQ(m_prompts.messages().size(), messages + 1);
        const QString told = m_prompts.messages().back().text;
        EXPECT_EQ(told.startsWith(QStringLiteral("Марка ВВГнг 3x2,5")), possible) << told.toStdString();
        EXPECT_EQ(told == StringTable::text(35016) + newMark + QStringLiteral("\n\n"), !possible)
            << told.toStdString();

        const CDatabaseId made = dictionary.FindMarkId(newMark, QStringLiteral("1x95"), true);
        EXPECT_EQ(made.IsValid(), possible);
        if (possible) {
            // An exact comparison is fine, because the one possible value, 10000, is a whole
            // number that single precision holds exactly.
            EXPECT_EQ(storedMarkDiameter(made), c.read);
        }
        EXPECT_EQ(storedMarkDiameter(CDatabaseId(17)), 12.5);
        const CJBSProjectCablePipe* unmade
            = m_project->FindCablePipeByJournalId(QStringLiteral("К-1"));
        EXPECT_EQ(unmade->GetMark() != nullptr, possible);
        EXPECT_EQ(unmade->GetDiameter(), c.read);
        // 12.5 in each row: with 10000 because the question was answered No, with the others
        // because the value was ignored.
        EXPECT_EQ(m_project->FindCablePipeByJournalId(QStringLiteral("К-2"))->GetDiameter(), 12.5);
        EXPECT_EQ(
            m_project->FindCablePipeByJournalId(QStringLiteral("К-3"))->GetDiameter(), c.read);
        EXPECT_EQ(
            m_project->FindCablePipeByJournalId(QStringLiteral("Т-1"))->GetDiameter(), c.read);
    }
}

/// Whether the project cable of `journalId` is a plastic pipe.
bool plasticPipe(const CJBSProject& project, const char* journalId)
{
    const CJBSProjectCablePipe* cable = project.FindCablePipeByJournalId(QString::fromUtf8(journalId));
    EXPECT_TRUE(cable) << journalId;
    // Excludes cables first, so a cable that wrongly carried the flag would also give false here.
    // A missing journal id is recorded as a failure and gives false.
    return cable && !cable->IsCable() && cable->IsPlastic();
}

// A plastic pipe keeps its flag through an exchange file, which writes it on plastic pipes
// only; a file of an earlier build gives pipes that are not plastic, and a cable is never one.
// The design the file gives is the one made for its pipes.
TEST_F(ExchangeImportTest, APlasticPipeKeepsItsFlagThroughTheFileAndEarlierFilesGiveNone)
{
    // One element for each form of the flag: set, absent, explicitly 0, and set on something that
    // is a cable.
    const QString cables = QStringLiteral(
        "<cable journal_id=\"Т-1\" diameter=\"40\" is_cable=\"0\" is_plastic=\"1\"></cable>\r\n"
        "<cable journal_id=\"Т-2\" diameter=\"32\" is_cable=\"0\"></cable>\r\n"
        "<cable journal_id=\"Т-3\" diameter=\"25\" is_cable=\"0\" is_plastic=\"0\"></cable>\r\n"
        "<cable journal_id=\"К-4\" diameter=\"12.5\" is_cable=\"1\" is_plastic=\"1\"></cable>\r\n");
    // The frame stands before the cables, so the design is read before it is known that the
    // transit has a plastic pipe.
    CJBSTransit* transit = importTransit(frameS2 + cables);
    ASSERT_TRUE(transit);
    // Applied to the project read from the text above and again to the one read from the exported
    // file, so both must agree on the same four cables.
    const auto expectFlags = [](const CJBSProject& project) {
        EXPECT_TRUE(plasticPipe(project, "Т-1"));
        EXPECT_FALSE(plasticPipe(project, "Т-2")) << "a pipe of an earlier file";
        EXPECT_FALSE(plasticPipe(project, "Т-3"));
        // Asks the cable itself, because plasticPipe gives false for any cable and would hide a
        // flag that was wrongly kept.
        EXPECT_FALSE(project.FindCablePipeByJournalId(QStringLiteral("К-4"))->IsPlastic()) << "a cable";
    };
    expectFlags(*m_project);
    EXPECT_TRUE(transit->IsPlastic());
    // False means there was nothing to drop: the design counts as made for the pipes read with it,
    // although they came after the frame. The next line makes sure that the frame is still there.
    EXPECT_FALSE(transit->DropDesignMadeForOtherCables());
    EXPECT_TRUE(transit->GetSealedFrame().IsDefined());

    const QString path = m_folder.filePath(QStringLiteral("трубы.xml"));
    ASSERT_TRUE(m_io.ExportProject(*m_project, path));
    const QByteArray written = fileBytes(path);
    // Т-1 is written in the project's cables and in the transit's, and nothing else is plastic.
    EXPECT_EQ(written.count("is_plastic="), 2) << written.toStdString();
    // Both places must write the flag directly after is_cable; the count above alone would also
    // accept it on another pipe.
    EXPECT_EQ(written.count("journal_id=\"Т-1\" diameter=\"40\" is_cable=\"0\" is_plastic=\"1\""), 2)
        << written.toStdString();

    m_project = newExchangeProject();
    // Reading the exported bytes back closes the circle: the flag has to survive the writer as
    // well as the reader, and so does the frame.
    ASSERT_TRUE(importProject(written));
    expectFlags(*m_project);
    ASSERT_EQ(m_project->GetTransits().GetCount(), 1);
    EXPECT_TRUE(m_project->GetTransits().GetAt(0)->GetSealedFrame().IsDefined());
}

} // namespace
