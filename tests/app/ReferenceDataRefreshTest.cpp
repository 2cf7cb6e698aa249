/*
 * Checks that edits made directly in the reference-book tables reach projects that are already
 * open. The set-up fills the database, a helper gives a project entries that carry little more
 * than row ids, and a refresh reads the rest from the tables. The tests then change rows, refresh
 * again and compare the project's entries, the cables in modules and the messages shown. A project
 * must have its reference rows before a transit with a cable is built, because the cable takes its
 * mark from the project.
 */
#include "DocumentFixture.h"
#include "UserReferenceRows.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CDRNDocTemplate.h"
#include "app/CMainFrame.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "fw/CMDIChildWnd.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CIRefreshNotificationManager.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

namespace {

// Both numbers are ids in the string table. The first text has a place for the project name,
// filled with `arg`; the second is followed by the project names.
const int cablesTakenOutText = 11909;
const int referenceInUseText = 11910;

/// Reference books edited in the program's database while projects that use them are open.
class ReferenceDataRefreshTest : public DocumentFixture {
protected:
    // Rows are made in the order of their references: categories before the marks that name them,
    // and both cable types before the pair that joins them.
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        // A fatal failure inside the helper would return only from the helper; this wrapper ends
        // the set-up as well, so no mark is added with an unset category id.
        ASSERT_NO_FATAL_FAILURE(addPowerAndCorrugatedCategories(app->GetStorage(), powerCables, corrugatedPipes));

        CMarksRecordset cableMarks(app->GetStorage(), true);
        ASSERT_TRUE(cableMarks.OpenAll());
        ASSERT_EQ(cableMarks.AddMark(QStringLiteral("ВВГнг(А)-LS"), powerCables, 21.7, true, true, QStringLiteral("4х16")), 0);
        // An empty id leaves this mark without a category. It is printed as "-" until a test
        // assigns one.
        ASSERT_EQ(cableMarks.AddMark(QStringLiteral("КВВГЭнг"), CDatabaseId(), 16.2, true, true, QStringLiteral("7х1,5")), 0);
        thickMark = cableMarks.FindByNameVeins(QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("4х16"));
        thinMark = cableMarks.FindByNameVeins(QStringLiteral("КВВГЭнг"), QStringLiteral("7х1,5"));
        CMarksRecordset pipeMarks(app->GetStorage(), false);
        ASSERT_TRUE(pipeMarks.OpenAll());
        ASSERT_EQ(pipeMarks.AddMark(QStringLiteral("ПНД 32"), corrugatedPipes, 32.0, true, false, QString()), 0);
        // The recordset is opened again so that the new row is in it, and the id is then read from
        // the row it stands on. The pipe mark therefore has to be that row.
        ASSERT_TRUE(pipeMarks.OpenAll());
        pipeMark = pipeMarks.GetMarkId();

        CCablesTypes types(app->GetStorage());
        ASSERT_TRUE(types.OpenAll());
        ASSERT_TRUE(types.SaveCableType(powerType, QStringLiteral("Силовой"), 0x0000FF));
        ASSERT_TRUE(types.SaveCableType(controlType, QStringLiteral("Контрольный"), 0x00FF00));
        // The power and control types are made compatible so that a project listing only the power
        // type also receives the control type when it is refreshed.
        CCablesTypes pairs(app->GetStorage());
        ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
        ASSERT_TRUE(pairs.SetCompatible(powerType, controlType, true));
        // A lookup that finds no row would otherwise show up much later, as a project entry that
        // matches nothing.
        ASSERT_TRUE(thickMark.IsValid() && thinMark.IsValid() && pipeMark.IsValid());
    }

    /// `entry`, a project's entry of a reference-book row, with the row's id.
    template <class Entry> static Entry* withId(Entry* entry, const CDatabaseId& id)
    {
        entry->SetId(id);
        return entry;
    }

    /// The project of `in` uses the power category, both cable marks, the pipe mark and the
    /// power cable type, and has read them from the database.
    void useReferenceRows(CDRNDoc& in) const
    {
        // The entries get only an id here. Names, veins, diameters, colours and the link from mark
        // to category come from the refresh below. The pipe category and the control type are left
        // out on purpose of this list, since the refresh brings them in.
        CJBSProject& project = *in.GetProject();
        project.GetCategories(true).Add(withId(new CJBSCategory(true), powerCables));
        project.GetMarks(true).Add(withId(new CJBSMark(true), thickMark));
        project.GetMarks(true).Add(withId(new CJBSMark(true), thinMark));
        project.GetMarks(false).Add(withId(new CJBSMark(false), pipeMark));
        project.GetCablesTypes().Add(withId(new CJBSCablesType, powerType));
        CJBSTransits changed;
        in.RefreshReferenceData(changed);
        // The list of changed transits stays empty because the tests call this before they build
        // any transit.
        EXPECT_EQ(changed.GetCount(), 0);
    }

    /// A transit of the project of `in` whose one module takes diameters from `minimum` to
    /// `maximum` and holds a cable of the project's mark `markId`.
    static CJBSTransit* transitWithCable(CDRNDoc& in, const QString& name, const CDatabaseId& markId, double minimum,
                                         double maximum)
    {
        CJBSProject& project = *in.GetProject();
        CJBSTransit* transit = project.NewTransit();
        transit->SetName(name);
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        cable->SetJournalId(name + QStringLiteral("-К1"));
        // The mark is the project's own entry, not a new one, so a later refresh of that entry
        // changes the cable's diameter too. `useReferenceRows` must have run first for the lookup
        // to find it.
        cable->SetMark(project.GetMarks(true).FindById(markId));
        transit->AddCablePipe(cable);
        CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(), /*add=*/true);
        // The range and the single place are set before the cable goes in, so the module is
        // complete when it receives the cable.
        module->SetDiameterRange(minimum, maximum);
        module->SetCablesPlacesNum(1);
        module->AddCable(cable);
        return transit;
    }

    /// The cable mark measured thicker in the reference book.
    void thickenThickMark() const
    {
        // Only the database row changes, from 21.7 to 26.3. Open projects keep the old diameter
        // until they are refreshed.
        CMarksRecordset marks(app->GetStorage(), true);
        ASSERT_TRUE(marks.OpenAll());
        ASSERT_EQ(marks.SetExternalDiameter(26.3, thickMark), 0);
    }

    CDRNDoc* document = nullptr;
    CDatabaseId powerCables;
    CDatabaseId corrugatedPipes;
    CDatabaseId thickMark;
    CDatabaseId thinMark;
    CDatabaseId pipeMark;
    CDatabaseId powerType;
    CDatabaseId controlType;
};

/// What a project holds of its reference books, one line per entry, in container order.
QStringList referenceData(const CJBSProject& project)
{
    // Cable entries come before pipe entries, and types come last. An empty veins text leaves two
    // spaces in a row, as in "mark ПНД 32  32 Гофрированные".
    QStringList lines;
    for (const bool cables : {true, false}) {
        const CJBSCategories& categories = project.GetCategories(cables);
        for (int i = 0; i < categories.GetCount(); ++i)
            lines << QStringLiteral("category ") + categories.GetAt(i)->GetName();
        const CJBSMarks& marks = project.GetMarks(cables);
        for (int i = 0; i < marks.GetCount(); ++i) {
            const CJBSMark* mark = marks.GetAt(i);
            lines << QStringLiteral("mark %1 %2 %3 %4")
                         .arg(mark->GetName(), mark->GetVeins())
                         .arg(mark->GetDiameter())
                         .arg(mark->GetCategory() ? mark->GetCategory()->GetName() : QStringLiteral("-"));
        }
    }
    const CJBSCablesTypes& types = project.GetCablesTypes();
    // The colour is written as six hexadecimal digits padded with zeros, so 0x00FF00 reads
    // "00ff00".
    for (int i = 0; i < types.GetCount(); ++i)
        lines << QStringLiteral("type %1 %2").arg(types.GetAt(i)->GetName()).arg(types.GetAt(i)->GetColor(), 6, 16, QLatin1Char('0'));
    return lines;
}

TEST_F(ReferenceDataRefreshTest, RowsEditedInTheDatabaseReachAnOpenProject)
{
    useReferenceRows(*document);
    const CJBSProject& project = *document->GetProject();
    // The pipe mark's category and the type compatible with the power type join the project.
    EXPECT_EQ(referenceData(project), (QStringList{
        QStringLiteral("category Силовые"), QStringLiteral("mark ВВГнг(А)-LS 4х16 21.7 Силовые"),
        QStringLiteral("mark КВВГЭнг 7х1,5 16.2 -"), QStringLiteral("category Гофрированные"),
        QStringLiteral("mark ПНД 32  32 Гофрированные"), QStringLiteral("type Силовой 0000ff"),
        QStringLiteral("type Контрольный 00ff00")}));

    CCategoriesRecordset categories(app->GetStorage(), true);
    ASSERT_TRUE(categories.OpenAll());
    // The category is renamed once, yet the lines of the marks that belong to it must change as
    // well, since they print the name through their category.
    ASSERT_EQ(categories.SetName(QStringLiteral("Силовые 0,4 кВ"), powerCables), 0);
    CMarksRecordset pipeMarks(app->GetStorage(), false);
    ASSERT_TRUE(pipeMarks.OpenAll());
    ASSERT_EQ(pipeMarks.SetExternalDiameter(33.5, pipeMark), 0);
    CMarksRecordset cableMarks(app->GetStorage(), true);
    ASSERT_TRUE(cableMarks.OpenAll());
    // The thin mark had no category, so this checks that a refresh can add the link and not only
    // update values.
    ASSERT_EQ(cableMarks.SetCategoryId(powerCables, thinMark), 0);
    ASSERT_EQ(cableMarks.SetExternalDiameter(15.8, thinMark), 0);
    CCablesTypes types(app->GetStorage());
    ASSERT_TRUE(types.OpenAll());
    // `controlType` already holds an id here, so the existing row gets a new colour and no second
    // type appears in the expected list.
    ASSERT_TRUE(types.SaveCableType(controlType, QStringLiteral("Контрольный"), 0x00A5FF));

    CJBSTransits changed;
    document->RefreshReferenceData(changed);
    // Diameters did change, but the project has no transit, so there is none to list.
    EXPECT_EQ(changed.GetCount(), 0);
    EXPECT_EQ(referenceData(project), (QStringList{
        QStringLiteral("category Силовые 0,4 кВ"), QStringLiteral("mark ВВГнг(А)-LS 4х16 21.7 Силовые 0,4 кВ"),
        QStringLiteral("mark КВВГЭнг 7х1,5 15.8 Силовые 0,4 кВ"), QStringLiteral("category Гофрированные"),
        QStringLiteral("mark ПНД 32  33.5 Гофрированные"), QStringLiteral("type Силовой 0000ff"),
        QStringLiteral("type Контрольный 00a5ff")}));
}

TEST_F(ReferenceDataRefreshTest, ACableThatNoLongerFitsItsModuleIsTakenOutAndItsTransitListed)
{
    useReferenceRows(*document);
    // The range 19.5 to 24.0 takes the old diameter 21.7 but not the new 26.3. The second transit
    // holds the thin cable, 16.2 within 13.5 to 19.5, and its mark is not edited, so it must stay
    // as it is.
    CJBSTransit* outgrown = transitWithCable(*document, QStringLiteral("ВК-101"), thickMark, 19.5, 24.0);
    CJBSTransit* kept = transitWithCable(*document, QStringLiteral("ВК-102"), thinMark, 13.5, 19.5);
    thickenThickMark();

    CJBSTransits changed;
    document->RefreshReferenceData(changed);
    ASSERT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(changed.GetAt(0), outgrown);
    const CJBSProjectCablePipe* thick = outgrown->GetCablesPipes().GetAt(0);
    EXPECT_FLOAT_EQ(thick->GetDiameter(), 26.3f) << "diameters are stored in single precision";
    EXPECT_TRUE(outgrown->ContainsCable(thick)) << "the cable stays in its transit";
    // Leaving the module and leaving the transit are separate: the cable is still listed in the
    // transit but has no place in a module.
    EXPECT_FALSE(outgrown->IsCableInModules(thick));
    EXPECT_TRUE(kept->IsCableInModules(kept->GetCablesPipes().GetAt(0)));
}

/// Counts the refreshes of cable and pipe diameters that reach each project window.
class RefreshCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event type is obtained at run time, so it is compared with a call and could not be a
        // `case` label.
        if (event->type() == AppGlobals::cablesPipesDiamsRefreshMessage())
            ++counts[watched];
        // Returning false lets the window handle the event as usual; the filter only counts.
        return false;
    }
    // Reading with `[]` creates a missing entry as 0, so a window that no refresh reached compares
    // as zero.
    std::map<QObject*, int> counts;
};

TEST_F(ReferenceDataRefreshTest, OneMessageNamesUnderEachProjectOnlyItsOwnTransits)
{
    CDRNDoc* pumps = document;
    auto* boilers = dynamic_cast<CDRNDoc*>(docTemplate().OpenDocumentFile(QString()));
    auto* untouched = dynamic_cast<CDRNDoc*>(docTemplate().OpenDocumentFile(QString()));
    ASSERT_TRUE(boilers && untouched);
    pumps->RenameProject(QStringLiteral("Насосная станция №2"));
    boilers->RenameProject(QStringLiteral("Котельная \"Северная\""));
    for (CDRNDoc* open : {pumps, boilers, untouched})
        useReferenceRows(*open);
    // At 26.3 the thick cable outgrows the ranges ending at 24.0, 25.5 and 26.0, but fits 24.0 to
    // 29.5. Two transits of the first project and one of the second are therefore named, while the
    // third project gets no section in the message.
    transitWithCable(*pumps, QStringLiteral("ВК-101"), thickMark, 19.5, 24.0);
    transitWithCable(*pumps, QStringLiteral("ВК-102"), thinMark, 13.5, 19.5);
    transitWithCable(*pumps, QStringLiteral("ВК-104 (перекрытие)"), thickMark, 21.0, 25.5);
    transitWithCable(*boilers, QStringLiteral("ШП-7 ввод 2"), thickMark, 20.0, 26.0);
    transitWithCable(*untouched, QStringLiteral("ВК-1"), thickMark, 24.0, 29.5);
    thickenThickMark();

    auto* mainFrame = qobject_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_TRUE(mainFrame);
    RefreshCounter counter;
    const QList<fw::CMDIChildWnd*> windows = mainFrame->childFrames();
    ASSERT_EQ(windows.size(), 3);
    // The filters go in before the refresh so that the first event is counted too.
    for (fw::CMDIChildWnd* window : windows)
        window->installEventFilter(&counter);

    // The answer is prepared first because the message is shown while `RefreshOpenProjects` is
    // still running.
    prompts.answerMessage(MessageService::Answer::Ok);
    mainFrame->RefreshOpenProjects();
    // Refresh events that were posted are delivered here; without this the counts below could be
    // read too early.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Information);
    const QString taken = StringTable::text(cablesTakenOutText);
    // Each section is the text with the project name, then one transit per line. An empty line
    // separates sections, and the last one ends with a single line break.
    EXPECT_EQ(prompts.messages().front().text,
              taken.arg(QStringLiteral("Насосная станция №2")) + QStringLiteral("ВК-101\nВК-104 (перекрытие)\n\n")
                  + taken.arg(QStringLiteral("Котельная \"Северная\"")) + QStringLiteral("ШП-7 ввод 2\n"));
    for (fw::CMDIChildWnd* window : windows)
        EXPECT_EQ(counter.counts[window], 1);

    // Nothing more to take out: the windows reload their diameters, and no message comes.
    mainFrame->RefreshOpenProjects();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(prompts.messages().size(), 1);
    for (fw::CMDIChildWnd* window : windows)
        EXPECT_EQ(counter.counts[window], 2);
}

TEST_F(ReferenceDataRefreshTest, MainFrameNamesTheOpenProjectsWhoseTransitsUseARow)
{
    auto* mainFrame = qobject_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_TRUE(mainFrame);
    EXPECT_EQ(CIRefreshNotificationManager::Current(), mainFrame);
    CDRNDoc* pumps = document;
    auto* boilers = dynamic_cast<CDRNDoc*>(docTemplate().OpenDocumentFile(QString()));
    auto* idle = dynamic_cast<CDRNDoc*>(docTemplate().OpenDocumentFile(QString()));
    ASSERT_TRUE(boilers && idle);
    pumps->RenameProject(QStringLiteral("Насосная станция №2"));
    boilers->RenameProject(QStringLiteral("Котельная \"Северная\""));
    for (CDRNDoc* open : {pumps, boilers, idle})
        useReferenceRows(*open);
    transitWithCable(*pumps, QStringLiteral("ВК-101"), thickMark, 19.5, 24.0);
    transitWithCable(*boilers, QStringLiteral("ШП-7 ввод 2"), thickMark, 20.0, 26.0);
    transitWithCable(*boilers, QStringLiteral("ШП-8"), thinMark, 13.5, 19.5);
    // This cable uses the thin mark but lies in no transit, so its project must not be named when
    // that mark is asked about.
    idle->GetProject()->NewCablePipe()->SetMark(idle->GetProject()->GetMarks(true).FindById(thinMark)); // no transit

    prompts.answerMessage(MessageService::Answer::Ok);
    // Of the three flags after the id, the middle one asks about marks and the others about other
    // kinds of row. The last flag is true for cables and false for pipes.
    EXPECT_FALSE(mainFrame->IsReferenceUnused(thickMark, false, true, false, true));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Stop);
    // All three projects list the thick mark, but only these two have a transit with a cable of
    // it, and they are named in the order they were opened.
    EXPECT_EQ(prompts.messages().front().text, StringTable::text(referenceInUseText)
                                                   + QStringLiteral("Насосная станция №2\nКотельная \"Северная\"\n"));

    prompts.answerMessage(MessageService::Answer::Ok);
    // The first project lists the thin mark too, but its only transit holds a thick cable, so the
    // second project alone is named.
    EXPECT_FALSE(mainFrame->IsReferenceUnused(thinMark, false, true, false, true));
    EXPECT_EQ(prompts.messages().back().text,
              StringTable::text(referenceInUseText) + QStringLiteral("Котельная \"Северная\"\n"));

    // A row of another book or kind, and a row no transit uses: no message.
    EXPECT_TRUE(mainFrame->IsReferenceUnused(thickMark, false, true, false, false));
    // The same id is asked about as every kind except a mark, so the transits that use it as a
    // mark do not count.
    EXPECT_TRUE(mainFrame->IsReferenceUnused(thickMark, true, false, true, true));
    EXPECT_TRUE(mainFrame->IsReferenceUnused(pipeMark, false, true, false, false));
    // The count stays at the two messages from above, which shows that the three calls returning
    // true were silent.
    EXPECT_EQ(prompts.messages().size(), 2);
}

} // namespace
