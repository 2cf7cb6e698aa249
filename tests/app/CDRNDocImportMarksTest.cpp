/*
 * Checks that clearing a document's import marks resets what an import flagged and leaves the rest
 * of the project alone. The fixture fills the open document's project with marks, transits and
 * cables. One test clears a project that had no import and compares text snapshots from before and
 * after. The other merges a small journal, sets further marks by hand, clears, and checks the
 * values one by one. Both also compare the document's state text, and both rely on the modified
 * flag being reset before the clearing, so that a change made by the clearing itself would show.
 */
#include "DocumentFixture.h"

#include "app/CDRNDoc.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Bits of a cable's import word above the six that a journal import uses.
const int otherCableBits = 64 | 256;

/// The marks a cable-journal import leaves on a project window's project, over the
/// program's database: a journal of cables in transits, merged from an imported journal.
class CDRNDocImportMarksTest : public DocumentFixture {
protected:
    // Marks and transits are created before the cables, because the cable loop fetches both by
    // index. If the document is missing, the fatal assertion ends the setup and the test body does
    // not run.
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        for (const char* name : {"ВВГнг(А)-LS", "КВВГЭнг", "ПвБбШв"})
            project.GetMarks(true).Add(mark(true, name));
        project.GetMarks(false).Add(mark(false, "ПНД 63"));
        for (const char* name : {"ВК-101", "ВК-102 (кабельная шахта)"}) {
            CJBSTransit* transit = project.NewTransit();
            transit->SetName(QString::fromUtf8(name));
        }
        // Cable i gets journal number 417 + 13i, mark i % 3 and transit i % 2. So i = 1 is 1КС-430
        // with the second mark in the second transit. The first transit ends up with five cables
        // (i = 0, 2, 4, 6, 8) and the second with four.
        for (int i = 0; i < 9; ++i) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetJournalId(QStringLiteral("1КС-%1").arg(417 + i * 13));
            // Diameters run from 8.0 to 47.9 in steps of 0.1, since bounded(400) yields 0 to 399.
            cable->SetDiameter(8.0 + random.bounded(400) / 10.0);
            cable->SetMark(project.GetMarks(true).GetAt(i % 3));
            project.GetTransits().GetAt(i % 2)->AddCablePipe(cable);
        }
        // Filling the project may count as a change, so the flag is reset to let the tests assert
        // that clearing does not set it.
        document->SetModifiedAndRefresh(false, &project);
    }

    CJBSMark* mark(bool cables, const char* name)
    {
        auto* made = new CJBSMark(cables);
        // The id is incremented before use, so the first mark gets 41 and the four marks of the
        // setup take 41 to 44.
        made->SetId(CDatabaseId(++lastMarkId));
        made->SetName(QString::fromUtf8(name));
        return made;
    }

    /// Merges a journal into the project as the import does: one cable's diameter changed, two
    /// new cables, one in the project's first transit and one in a new transit.
    void importJournal()
    {
        CJBSProject& project = *document->GetProject();
        CJBSProject journal{CJBSTransitUIConfig()};
        CJBSTransit* first = journal.NewTransit();
        // Reusing the name of the project's first transit makes this a merge into an existing
        // transit. The second test expects three transits afterwards, not four.
        first->SetName(project.GetTransits().GetAt(0)->GetName());
        CJBSTransit* added = journal.NewTransit();
        added->SetName(QStringLiteral("ВК-215 перекрытие"));
        // 1КС-417 is already in the project's first transit, while the other two are new, so the
        // project grows from nine cables to eleven.
        const QString journalIds[] = {QStringLiteral("1КС-417"), QStringLiteral("1КС-998"), QStringLiteral("2КС-005")};
        for (const QString& journalId : journalIds) {
            CJBSProjectCablePipe* cable = journal.NewCablePipe();
            cable->SetJournalId(journalId);
            cable->SetDiameter(11.0 + random.bounded(300) / 10.0);
            (journalId == journalIds[2] ? added : first)->AddCablePipe(cable);
        }
        // The cables are imported first, as the call's argument, and the result is handed to the
        // merge of the transits.
        project.MergeTransits(journal, /*fullReload=*/false, project.ImportCablesFrom(journal));
    }

    CDRNDoc* document = nullptr;
    // The fixed seed gives the same diameters on every run. Setup and import draw from the one
    // generator, so adding a draw in setup shifts the imported diameters too.
    QRandomGenerator random{4417};
    long lastMarkId = 40;
};

/// Every value that an import or a clearing of its marks may touch, one line each.
QStringList importState(const CJBSProject& project)
{
    // One line per object lets a failed list comparison point at the object that differs. Import
    // mark records and removed transits enter only by their number, so a change inside one of them
    // would not show.
    QStringList lines;
    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit* transit = transits.GetAt(i);
        const CJBSImportTransitConfig& config = transit->GetImportConfig();
        lines << QStringLiteral("transit %1 imported %2 created %3 changed %4 before %5")
                     .arg(transit->GetName())
                     .arg(transit->IsImported())
                     .arg(config.IsCreatedByImport())
                     .arg(config.IsChangedByImport())
                     .arg(config.GetCablesBeforeImport());
    }
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto entry = cables.Begin(); entry != cables.End(); ++entry)
        lines << QStringLiteral("cable %1 flags %2").arg(entry->second->GetJournalId()).arg(entry->second->GetImportFlags());
    for (const bool kind : {true, false}) {
        const CJBSMarks& marks = project.GetMarks(kind);
        for (int i = 0; i < marks.GetCount(); ++i)
            lines << QStringLiteral("mark %1 locked %2 diameter changed %3")
                         .arg(marks.GetAt(i)->GetName())
                         .arg(marks.GetAt(i)->IsLocked())
                         .arg(marks.GetAt(i)->IsDiameterChanged());
    }
    lines << QStringLiteral("records %1 report %2 rows %3/%4 removed transits %5")
                 .arg(project.GetImportMarkRecords().size())
                 .arg(project.GetImportReportKind())
                 .arg(project.GetImportRowsRead())
                 .arg(project.GetImportRowsLoaded())
                 .arg(project.GetRemovedTransits().size());
    return lines;
}

TEST_F(CDRNDocImportMarksTest, AProjectNeverImportedIntoIsLeftAsItWas)
{
    const CJBSProject& project = *document->GetProject();
    const QStringList before = importState(project);
    const QByteArray state = document->TakeStateText().text.joined();
    // Without this check two empty texts would compare equal and the test would prove nothing.
    ASSERT_FALSE(state.isEmpty());

    document->ClearImportMarks();
    EXPECT_EQ(importState(project), before);
    EXPECT_EQ(document->TakeStateText().text.joined(), state);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CDRNDocImportMarksTest, TheMarksAnImportLeavesAreClearedAndNothingElse)
{
    importJournal();
    CJBSProject& project = *document->GetProject();
    CJBSMarks& cableMarks = project.GetMarks(true);
    // The three cable marks cover locked alone, diameter changed alone, and both together.
    cableMarks.GetAt(0)->SetLocked(true);
    cableMarks.GetAt(1)->SetDiameterChanged(true);
    cableMarks.GetAt(2)->SetLocked(true);
    cableMarks.GetAt(2)->SetDiameterChanged(true);
    project.GetMarks(false).GetAt(0)->SetLocked(true);
    project.GetImportMarkRecords().push_back({CDatabaseId(31), true, 27.4, QStringLiteral("КВБбШв"), QStringLiteral("10х2,5")});
    project.GetImportMarkRecords().push_back({CDatabaseId(8), false, 14.9, QStringLiteral("МКЭШ"), QStringLiteral("5х0,75")});
    project.SetImportReportKind(2);
    project.SetImportRowsRead(212);
    project.SetImportRowsLoaded(208);
    CJBSProjectCablePipe* veteran = project.FindCablePipeByJournalId(QStringLiteral("1КС-430"));
    // This cable is in the second transit, which the journal does not touch. It carries one import
    // bit plus 64 and 256, so clearing must remove the first and leave 320.
    veteran->SetImportFlags(otherCableBits | CJBSProjectCablePipe::ImportRemovedFromTransit);
    document->SetModifiedAndRefresh(false, &project);

    const CJBSTransits& transits = project.GetTransits();
    ASSERT_EQ(transits.GetCount(), 3);
    std::vector<bool> imported;
    for (int i = 0; i < transits.GetCount(); ++i)
        imported.push_back(transits.GetAt(i)->IsImported());
    ASSERT_EQ(imported, (std::vector<bool>{true, false, true})) << "the second transit is not in the journal";
    // Taken while the imported flags are still set, for the comparison at the end.
    const QByteArray state = document->TakeStateText().text.joined();
    document->ClearImportMarks();

    for (int i = 0; i < transits.GetCount(); ++i)
        EXPECT_FALSE(transits.GetAt(i)->IsImported()) << transits.GetAt(i)->GetName().toStdString();
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    ASSERT_EQ(cables.GetCount(), 11);
    for (auto entry = cables.Begin(); entry != cables.End(); ++entry) {
        const CJBSProjectCablePipe* cable = entry->second;
        EXPECT_EQ(cable->GetImportFlags(), cable == veteran ? otherCableBits : 0) << cable->GetJournalId().toStdString();
    }
    for (int i = 0; i < cableMarks.GetCount(); ++i)
        EXPECT_FALSE(cableMarks.GetAt(i)->IsLocked() || cableMarks.GetAt(i)->IsDiameterChanged());
    EXPECT_TRUE(project.GetImportMarkRecords().empty());
    EXPECT_EQ(project.GetImportReportKind(), 0);

    // What the import left beyond its marks stays: the pipe mark's flag, the rows counted,
    // each transit's import settings, the state file's contents apart from the imported flags.
    EXPECT_TRUE(project.GetMarks(false).GetAt(0)->IsLocked());
    EXPECT_EQ(project.GetImportRowsRead(), 212);
    EXPECT_EQ(project.GetImportRowsLoaded(), 208);
    EXPECT_TRUE(transits.GetAt(2)->GetImportConfig().IsCreatedByImport());
    // The first transit held five cables before the merge added 1КС-998 to it.
    EXPECT_EQ(transits.GetAt(0)->GetImportConfig().GetCablesBeforeImport(), 5);
    EXPECT_FALSE(document->IsModified());
    // The imported flags are put back only after the checks that they were cleared. With them
    // restored, the state text must match the earlier one exactly, so any other difference in it
    // comes from the clearing.
    for (int i = 0; i < transits.GetCount(); ++i)
        transits.GetAt(i)->SetImported(imported[std::size_t(i)]);
    EXPECT_EQ(document->TakeStateText().text.joined(), state);
}

} // namespace
