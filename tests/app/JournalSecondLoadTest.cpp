// A second version of a journal loaded into the stored project the first was designed in: the
// results page, the three printed protocols and the tree's change marks say what the load did,
// the design after it houses what it can and names what it cannot, and the project keeps its
// name.
#include "AutoDesignDialogDriver.h"
#include "JournalImportPageFixture.h"
#include "PdfPages.h"
#include "PrinterDialogAnswer.h"

#include "app/CDRNApp.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/views/CImportReportView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CSpecificView.h"
#include "ui/views/CSummaryExcelImportForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace {

using namespace JournalImportPageDriver;

using namespace ProjectTreeNodes;

/// A mark as the journals write it, with the diameter they give it.
struct MarkOfSecondLoad {
    QString name;
    QString veins;
    double diameter = 0;
};

/// What a journal says of a cable.
struct CableOfJournal {
    QString mark;
    double diameter = 0;
    std::set<QString> transits;
    bool operator==(const CableOfJournal& other) const { return mark == other.mark && diameter == other.diameter; }
};

/// A journal's cables by journal id, from its rows that load.
using CablesOfJournal = std::map<QString, CableOfJournal>;

/// A protocol's rows as printed: for each group title, the rows under it, each a line of
/// its texts joined by single blanks.
using ProtocolRows = std::map<QString, QStringList>;

/// The rows printed under the group titled by text `titleId`.
QStringList rowsOf(const ProtocolRows& protocol, int titleId)
{
    const auto rows = protocol.find(StringTable::text(titleId));
    return rows == protocol.end() ? QStringList() : rows->second;
}

QString cableNumber(int row)
{
    return QStringLiteral("1Э-%1").arg(row, 3, 10, QLatin1Char('0'));
}

QString typedDiameter(double diameter)
{
    return QString::number(diameter, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString printedDiameter(double diameter)
{
    return QString::number(diameter, 'f', 2);
}

const QStringList transitsKept { "ЩР-1", "КП-4", "Отсек 12", "ГРЩ", "шкаф А3" };
const QString transitGone = QStringLiteral("Щ-9");
const QString transitNew = QStringLiteral("Пост 7");
const QStringList typesOfCables { "Силовой 0,4 кВ", "Контрольный" };

/// A project designed from a first journal of 60 cables over six transits and stored as
/// «Объект А», then given a second version of the journal through the import page: five
/// cables removed (the three of transit «Щ-9» among them), five new (three in the new
/// transit «Пост 7»), five changed (three diameters, two marks), one moved from «КП-4» to
/// «ГРЩ»; «шкаф А3» is left as it was.
class JournalSecondLoad : public JournalImportPageFixture {
protected:
    void SetUp() override
    {
        JournalImportPageFixture::SetUp();
        // Two types of the book that go together, as a journal's power and control cables.
        CCablesTypes book(app->GetStorage());
        ASSERT_TRUE(book.OpenAll());
        std::vector<CDatabaseId> ids;
        for (const QString& name : typesOfCables) {
            CDatabaseId id;
            ASSERT_TRUE(book.SaveCableType(id, name, 0x0000FF));
            ids.push_back(id);
        }
        ASSERT_TRUE(app->GetStorage()->Execute(
            QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (%1, %2)")
                .arg(ids[1].GetValue())
                .arg(ids[0].GetValue())));

        std::mt19937 random(141);
        std::uniform_int_distribution<std::size_t> pick(0, diameters.size() - 1);
        const auto gridDiameter = [&] { return std::round(diameters[pick(random)] * 10) / 10; };
        marks = { { QStringLiteral("КВВГЭнг(А)-FRHF"), QStringLiteral("7х1,5"), gridDiameter() },
            { QStringLiteral("ПвБбШнг-ХЛ"), QStringLiteral("4х95"), gridDiameter() },
            { QStringLiteral("КГтп-ХЛ-М"), QStringLiteral("3х2,5"), gridDiameter() },
            { QStringLiteral("ППГнг(А)-HF-М"), QStringLiteral("5х10"), gridDiameter() },
            { QStringLiteral("АВБбШв-М"), QStringLiteral("4х50"), gridDiameter() } };
        CMarksRecordset marksBook(app->GetStorage(), /*cables=*/true);
        ASSERT_TRUE(marksBook.OpenAll());
        for (const MarkOfSecondLoad& mark : marks)
            ASSERT_FALSE(marksBook.FindByNameVeins(mark.name, mark.veins).IsValid()) << mark.name.toStdString();

        // The first journal: cables 1 to 57 over the five kept transits, every seventh in a
        // second one too, every third of the first three marks; 58 to 60 in «Щ-9».
        first.push_back({ "№ кабеля", "Марка", "Жилы", "Наружный Ø, мм", "Тип кабеля", "Трасса" });
        for (int r = 1; r <= 60; ++r) {
            QStringList route { r > 57 ? transitGone : transitsKept[(r - 1) % 5] };
            if (r <= 57 && r % 7 == 0)
                route << transitsKept[(r + 1) % 5];
            const MarkOfSecondLoad* mark = r % 3 == 0 ? &marks[static_cast<std::size_t>(r / 3 % 3)] : nullptr;
            QString type = typesOfCables[r % 2];
            if (r % 5 == 0)
                type = type.toUpper();
            first.push_back({ cableNumber(r), mark ? mark->name : QString(), mark ? mark->veins : QString(),
                typedDiameter(mark ? mark->diameter : gridDiameter()), type, route.join(QStringLiteral(", ")) });
        }
        // Odd rows: cable 7 again with its second transit alone, and a row without number.
        QStringList again = first[7];
        again[5] = transitsKept[3];
        first.push_back(again);
        first.push_back({ QString(), QString(), QString(), QStringLiteral("12,5"), typesOfCables[0], transitsKept[0] });

        second = first;
        const auto row = [this](int r) -> QStringList& { return second[static_cast<std::size_t>(r)]; };
        row(4)[3] = typedDiameter(otherDiameter(row(4)[3], gridDiameter));
        row(19)[3] = typedDiameter(otherDiameter(row(19)[3], gridDiameter));
        // A tenth of a millimetre more: the cable still fits its module.
        row(13)[3] = typedDiameter(row(13)[3].replace(QLatin1Char(','), QLatin1Char('.')).toDouble() + 0.1);
        for (const auto& [r, mark] : { std::pair { 9, 3 }, std::pair { 6, 4 } }) {
            row(r)[1] = marks[mark].name;
            row(r)[2] = marks[mark].veins;
            row(r)[3] = typedDiameter(marks[mark].diameter);
        }
        row(22)[5] = transitsKept[3];
        for (const int r : { 61, 62, 63, 64, 65 }) {
            second.push_back({ cableNumber(r), QString(), QString(), typedDiameter(gridDiameter()),
                typesOfCables[r % 2], r <= 63 ? transitNew : transitsKept[3] });
        }
        for (const int r : { 60, 59, 58, 41, 24 })
            second.erase(second.begin() + r);
    }

    /// A diameter of the grid other than `text`'s.
    static double otherDiameter(const QString& text, const std::function<double()>& gridDiameter)
    {
        const double was = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        double other = was;
        while (std::abs(other - was) < 0.05)
            other = gridDiameter();
        return other;
    }

    /// The cables of `journal` that load, as the journal gives them.
    static CablesOfJournal cablesOf(const JournalTable& journal)
    {
        CablesOfJournal cables;
        for (std::size_t r = 1; r < journal.size(); ++r) {
            const QStringList& row = journal[r];
            if (row[0].isEmpty())
                continue;
            CableOfJournal& cable = cables[row[0]];
            cable.mark = row[1].isEmpty() ? QString() : row[1] + QLatin1Char(' ') + row[2];
            cable.diameter = QString(row[3]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            for (const QString& transit : row[5].split(QLatin1Char(',')))
                cable.transits.insert(transit.trimmed());
        }
        return cables;
    }

    /// Loads `journal` written as the workbook `name` as a full reload with its six roles.
    void load(const QString& name, const JournalTable& journal)
    {
        JournalImportForm* form = showForm();
        ASSERT_TRUE(form);
        pickFile(form, write(name, JournalFormat::Xlsx, journal));
        for (int role = JournalIdRoleRow; role <= RouteRoleRow; ++role)
            chooseRole(form, role, std::array { 1, 4, 2, 3, 5, 6 }[static_cast<std::size_t>(role)]);
        answerDesign();
        const int runs = dialogs.runs();
        clickLoad(form);
        ASSERT_EQ(dialogs.runs(), runs + 2) << "the auto-design dialog, then the progress dialog";
    }

    void chooseMenu(const QStringList& path) { ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), path)); }

    /// The transits the tree marks as changed.
    std::set<QString> markedTransits() const
    {
        std::set<QString> marked;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            if (tree()->GetNodeType(*it) != TransitNode || !(*it)->text(0).endsWith(StringTable::text(40153)))
                continue;
            marked.insert(static_cast<const CJBSTransit*>(tree()->GetNodeObject(*it))->GetName());
        }
        return marked;
    }

    /// Prints the protocol of `node` from its page with the page's print command into a PDF
    /// file and reads it back: under each of `groups` (string ids of the group titles), the
    /// rows that follow.
    ProtocolRows printedProtocol(int node, const std::vector<int>& groups)
    {
        clickNode(node, project);
        EXPECT_TRUE(findView<CImportReportView>());
        QCoreApplication::processEvents();
        const QString pdf = folder.filePath(QStringLiteral("протокол %1.pdf").arg(node));
        const std::shared_ptr<bool> printed = printNextIntoFile(pdf);
        clickButton(CSpecificView::PrintCommand);
        EXPECT_TRUE(*printed);
        QStringList titles;
        for (const int group : groups)
            titles << StringTable::text(group);
        ProtocolRows rows;
        QString group;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (QString line : PdfPages::text(pdf).split(QLatin1Char('\n'))) {
            line = line.replace(blanks, QStringLiteral(" ")).trimmed();
            if (titles.contains(line))
                group = line;
            else if (!group.isEmpty() && !line.isEmpty())
                rows[group] << line;
        }
        return rows;
    }

    std::vector<MarkOfSecondLoad> marks;
    JournalTable first;
    JournalTable second;
};

// The results page, the change marks of the tree and the printed protocols of transits, cables
// and marks say each what the second journal did, as the two journals tell it: cables added,
// changed (a moved one among them, listed in the transit it joined and in the one it left),
// removed; a transit removed with the cables it held; the transits changed, and only they,
// marked. The stored project keeps its name and is saved under it, which the protocols
// outlive.
TEST_F(JournalSecondLoad, WhatTheLoadDidIsWhatTheProtocolsAndTheTreeSay)
{
    load(QStringLiteral("journal_v1.xlsx"), first);
    for (int i = 0; i < project->GetTransits().GetCount(); ++i)
        ASSERT_EQ(project->GetTransits().GetAt(i)->GetStatus(), 0) << i;
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->setText(QStringLiteral("Объект А"));
        dialog.OnOK();
    });
    chooseMenu({ QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") });
    ASSERT_FALSE(document->IsModified());

    prompts.answerMessagesStartingWith(AutoDesignDialogDriver::undesignedNoticeStart(), MessageService::Answer::Ok);
    load(QStringLiteral("journal_v2.xlsx"), second);

    // What the two journals tell.
    const CablesOfJournal before = cablesOf(first);
    const CablesOfJournal after = cablesOf(second);
    std::set<QString> added, changed, removed, addedTransits, changedTransits, removedTransits;
    std::map<QString, std::set<QString>> transitsBefore, transitsAfter;
    for (const auto& [id, cable] : before) {
        for (const QString& transit : cable.transits)
            transitsBefore[transit].insert(id);
        const auto now = after.find(id);
        if (now == after.end())
            removed.insert(id);
        else if (!(now->second == cable) || now->second.transits != cable.transits)
            changed.insert(id);
    }
    for (const auto& [id, cable] : after) {
        for (const QString& transit : cable.transits)
            transitsAfter[transit].insert(id);
        if (!before.count(id))
            added.insert(id);
    }
    const auto changedInItself = [&](const QString& id) {
        return before.count(id) && after.count(id) && !(before.at(id) == after.at(id));
    };
    for (const auto& [transit, ids] : transitsAfter) {
        if (!transitsBefore.count(transit)) {
            addedTransits.insert(transit);
            continue;
        }
        bool differs = ids != transitsBefore[transit];
        for (const QString& id : ids)
            differs = differs || changedInItself(id);
        if (differs)
            changedTransits.insert(transit);
    }
    for (const auto& [transit, ids] : transitsBefore) {
        if (!transitsAfter.count(transit))
            removedTransits.insert(transit);
    }
    ASSERT_EQ(added.size(), 5u);
    ASSERT_EQ(changed.size(), 6u);
    ASSERT_EQ(removed.size(), 5u);
    ASSERT_EQ(addedTransits, (std::set<QString> { transitNew }));
    ASSERT_EQ(removedTransits, (std::set<QString> { transitGone }));
    ASSERT_EQ(changedTransits, (std::set<QString> { "ЩР-1", "КП-4", "Отсек 12", "ГРЩ" }));

    EXPECT_EQ(project->GetName(), QStringLiteral("Объект А"));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Объект А"));

    // The results page.
    auto* summary = findView<CSummaryExcelImportForm>();
    ASSERT_TRUE(summary);
    const std::pair<int, std::size_t> counts[] = {
        { CSummaryExcelImportForm::CablesAddedText, added.size() },
        { CSummaryExcelImportForm::CablesChangedText, changed.size() },
        { CSummaryExcelImportForm::CablesDeletedText, removed.size() },
        { CSummaryExcelImportForm::CablesIncompleteText, 0 },
        { CSummaryExcelImportForm::TransitsAddedText, addedTransits.size() },
        { CSummaryExcelImportForm::TransitsChangedText, changedTransits.size() },
        { CSummaryExcelImportForm::TransitsDeletedText, removedTransits.size() },
        { CSummaryExcelImportForm::MarksAddedText, 2 },
        { CSummaryExcelImportForm::MarksChangedText, 0 },
    };
    for (const auto& [id, count] : counts)
        EXPECT_EQ(summary->GetText(id), QString::number(count)) << id;

    // The tree marks the transits the load added or changed.
    std::set<QString> changedOrAdded = changedTransits;
    changedOrAdded.insert(addedTransits.begin(), addedTransits.end());
    EXPECT_EQ(markedTransits(), changedOrAdded);

    // «Сохранить» stores it under the name it has, asking nothing.
    chooseMenu({ QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") });
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(storedProjects(QStringLiteral("Объект А")), 1);
    EXPECT_EQ(storedProjects(QStringLiteral("journal_v2")), 0);

    const QString missing = PdfPages::toolsMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the protocols are not read back: " << missing.toStdString();

    // The cable protocol: each cable in its group, a changed one with the transits it runs
    // through now.
    const ProtocolRows cableGroups = printedProtocol(ImportByCablesNode, { 24260, 24261, 24262, 24263 });
    const auto idsIn = [](const QStringList& rows, const std::set<QString>& known) {
        std::set<QString> ids;
        for (const QString& row : rows) {
            if (known.count(row.section(QLatin1Char(' '), 0, 0)))
                ids.insert(row.section(QLatin1Char(' '), 0, 0));
        }
        return ids;
    };
    std::set<QString> allIds;
    for (const auto& [id, cable] : before)
        allIds.insert(id);
    for (const auto& [id, cable] : after)
        allIds.insert(id);
    EXPECT_EQ(idsIn(rowsOf(cableGroups, 24260), allIds), added);
    const QStringList changedRows = rowsOf(cableGroups, 24261);
    EXPECT_EQ(idsIn(changedRows, allIds), changed);
    EXPECT_EQ(idsIn(rowsOf(cableGroups, 24262), allIds), removed);
    EXPECT_EQ(idsIn(rowsOf(cableGroups, 24263), allIds), std::set<QString>());
    const qsizetype moved = changedRows.indexOf(QRegularExpression(QStringLiteral("1Э-022 .*")));
    ASSERT_GE(moved, 0);
    EXPECT_EQ(changedRows.value(moved + 1), QStringLiteral("ГРЩ Изменен")) << "its route now";

    // The transit protocol: each transit in its group with its counters, then the cables it
    // took in, lost or holds changed.
    const ProtocolRows transitGroups = printedProtocol(ImportByTransitsNode, { 24238, 24240, 24259 });
    const auto expectTransits = [&](int group, const std::set<QString>& transits) {
        SCOPED_TRACE(StringTable::text(group).toStdString());
        const QStringList rows = rowsOf(transitGroups, group);
        std::set<QString> listed;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString transit = rows[i].section(QLatin1Char(' '), 0, -7);
            if (!transitsBefore.count(transit) && !transitsAfter.count(transit))
                continue;
            listed.insert(transit);
            const std::set<QString>& was = transitsBefore[transit];
            const std::set<QString>& now = transitsAfter[transit];
            std::map<QString, QString> expected;
            for (const QString& id : was) {
                if (!now.count(id))
                    expected[id] = QStringLiteral("Удален");
                else if (changedInItself(id))
                    expected[id] = QStringLiteral("Изменен");
            }
            for (const QString& id : now) {
                if (!was.count(id))
                    expected[id] = QStringLiteral("Новый");
            }
            int changedHere = 0;
            for (const auto& [id, status] : expected)
                changedHere += status == QStringLiteral("Изменен") ? 1 : 0;
            const int addedHere = static_cast<int>(std::count_if(expected.begin(), expected.end(),
                [](const auto& entry) { return entry.second == QStringLiteral("Новый"); }));
            const int removedHere = static_cast<int>(std::count_if(expected.begin(), expected.end(),
                [](const auto& entry) { return entry.second == QStringLiteral("Удален"); }));
            EXPECT_EQ(rows[i], QStringLiteral("%1 %2 %3 %4 %5 0 %6")
                                   .arg(transit)
                                   .arg(was.size())
                                   .arg(addedHere)
                                   .arg(removedHere)
                                   .arg(changedHere)
                                   .arg(now.size()));
            std::map<QString, QString> shown;
            for (qsizetype j = i + 1; j < rows.size() && !transitsBefore.count(rows[j].section(QLatin1Char(' '), 0, -7))
                 && !transitsAfter.count(rows[j].section(QLatin1Char(' '), 0, -7));
                 ++j) {
                const QString id = rows[j].section(QLatin1Char(' '), 0, 0);
                if (allIds.count(id))
                    shown[id] = rows[j].section(QLatin1Char(' '), -1);
            }
            EXPECT_EQ(shown, expected) << transit.toStdString();
        }
        EXPECT_EQ(listed, transits);
    };
    expectTransits(24238, addedTransits);
    expectTransits(24240, changedTransits);
    expectTransits(24259, removedTransits);

    // The mark protocol: the two marks the changed cables took, new to the book.
    const ProtocolRows markGroups = printedProtocol(ImportByMarksNode, { 24264, 24265 });
    QStringList expectedMarks;
    for (const MarkOfSecondLoad& mark : { marks[3], marks[4] })
        expectedMarks << QStringLiteral("%1 %2 %3 Новая").arg(mark.name, mark.veins, printedDiameter(mark.diameter));
    QStringList printedMarks = rowsOf(markGroups, 24264).filter(QRegularExpression(QStringLiteral(" Новая$")));
    printedMarks.sort();
    expectedMarks.sort();
    EXPECT_EQ(printedMarks, expectedMarks);
    EXPECT_EQ(rowsOf(markGroups, 24265).filter(QRegularExpression(QStringLiteral(" Изменена$"))), QStringList());
}

// The design after the load gives the cables the load added or moved modules in the frames
// the first design chose, and names every transit it leaves red: where a frame has no room
// for its modules, with what to do, and doing it designs the transit.
TEST_F(JournalSecondLoad, TheDesignAfterTheLoadHousesTheCablesAndNamesWhatItCannotFinish)
{
    load(QStringLiteral("journal_v1.xlsx"), first);
    // A dozen more cables for «Отсек 12», more than its frame has room for.
    std::mt19937 random(1411);
    std::uniform_int_distribution<std::size_t> pick(0, diameters.size() - 1);
    for (int r = 70; r < 82; ++r)
        second.push_back({ cableNumber(r), QString(), QString(), typedDiameter(diameters[pick(random)]),
            typesOfCables[0],
            transitsKept[2] });
    prompts.answerMessagesStartingWith(AutoDesignDialogDriver::undesignedNoticeStart(), MessageService::Answer::Ok);
    const qsizetype told = prompts.messages().size();
    load(QStringLiteral("journal_v2.xlsx"), second);

    QStringList red;
    const CJBSTransits& transits = project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit* transit = transits.GetAt(i);
        EXPECT_TRUE(transit->AreAllCablesInModules()) << transit->GetName().toStdString();
        if (transit->GetStatus() != 0) {
            EXPECT_TRUE(transit->GetStatus() & CJBSTransit::StatusModulesUnplaced) << transit->GetName().toStdString();
            red << transit->GetName();
        }
    }
    ASSERT_TRUE(red.contains(transitsKept[2]));
    ASSERT_EQ(prompts.messages().size(), told + 1);
    EXPECT_EQ(prompts.messages().last().text,
        StringTable::text(270).arg(QStringLiteral("journal_v2")) + QStringLiteral("\n\n") + StringTable::text(276)
            + QLatin1Char('\n') + red.join(QStringLiteral(", ")));
    EXPECT_EQ(prompts.messages().last().icon, MessageService::Icon::Exclamation);

    // What the message says to do designs each of them.
    for (const QString& name : red) {
        SCOPED_TRACE(name.toStdString());
        CJBSTransit* transit = project->FindTransitByName(name);
        clickNode(TransitNode, transit);
        prompts.answerMessage(MessageService::Answer::Yes);
        chooseMenu({ QStringLiteral("Текущий ввод"), QStringLiteral("Очистить") });
        ASSERT_FALSE(transit->GetSealedFrame().IsDefined());
        clickNode(TransitNode, transit);
        dialogs.handleNext<CAutoDesign>(
            [this](CAutoDesign& dialog) { AutoDesignDialogDriver::designSolidWithClass(dialog, frameClass); });
        chooseMenu({ QStringLiteral("Текущий ввод"), QStringLiteral("Выполнить автопроектирование...") });
        EXPECT_EQ(transit->GetStatus(), 0);
        EXPECT_TRUE(transit->AreAllCablesInModules());
    }
    EXPECT_EQ(prompts.messages().size(), told + 1 + red.size()) << "the questions to clear, and no message more";
}

// A transit pasted within its project («Копия ЩР-1») is no transit of the journal: loading the
// journal again in full removes it, and its cables, which the journal routes through the
// transit copied alone, lose a route. The results page counts them changed, the cable protocol
// lists them so, the transit protocol lists the copy removed with them, and no transit is
// marked changed in the tree: the transit copied holds what it held.
TEST_F(JournalSecondLoad, AFullReloadRemovesAPastedCopyAndCountsItsCablesChanged)
{
    load(QStringLiteral("journal_v1.xlsx"), first);
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->setText(QStringLiteral("Объект Б"));
        dialog.OnOK();
    });
    chooseMenu({ QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") });
    ASSERT_FALSE(document->IsModified());
    CJBSTransit* copied = project->FindTransitByName(transitsKept[0]);
    ASSERT_TRUE(copied);
    std::set<QString> cablesOfCopy;
    for (int i = 0; i < copied->GetCablesPipes().GetCount(); ++i)
        cablesOfCopy.insert(copied->GetCablesPipes().GetAt(i)->GetJournalId());
    ASSERT_GE(cablesOfCopy.size(), 2u);
    // Copied and pasted in the tree, the keyboard in it.
    clickNode(TransitNode, copied);
    tree()->setFocus();
    chooseMenu({ QStringLiteral("Текущий проект"), QStringLiteral("Копировать объект ...") });
    clickProjectNode();
    tree()->setFocus();
    chooseMenu({ QStringLiteral("Текущий проект"), QStringLiteral("Вставить объект ...") });
    const QString copyName = QStringLiteral("Копия ") + transitsKept[0];
    ASSERT_TRUE(project->FindTransitByName(copyName));

    load(QStringLiteral("journal_v1 again.xlsx"), first);
    EXPECT_FALSE(project->FindTransitByName(copyName));
    ASSERT_TRUE(project->FindTransitByName(transitsKept[0]));
    EXPECT_EQ(project->FindTransitByName(transitsKept[0])->GetCablesPipes().GetCount(), int(cablesOfCopy.size()));

    auto* summary = findView<CSummaryExcelImportForm>();
    ASSERT_TRUE(summary);
    const std::pair<int, std::size_t> counts[] = {
        { CSummaryExcelImportForm::CablesAddedText, 0 },
        { CSummaryExcelImportForm::CablesChangedText, cablesOfCopy.size() },
        { CSummaryExcelImportForm::CablesDeletedText, 0 },
        { CSummaryExcelImportForm::TransitsAddedText, 0 },
        { CSummaryExcelImportForm::TransitsChangedText, 0 },
        { CSummaryExcelImportForm::TransitsDeletedText, 1 },
    };
    for (const auto& [id, count] : counts)
        EXPECT_EQ(summary->GetText(id), QString::number(count)) << id;
    EXPECT_EQ(markedTransits(), std::set<QString>());

    const QString missing = PdfPages::toolsMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the protocols are not read back: " << missing.toStdString();
    const auto idsIn = [&](const QStringList& rows) {
        std::set<QString> ids;
        for (const QString& row : rows) {
            if (cablesOf(first).count(row.section(QLatin1Char(' '), 0, 0)))
                ids.insert(row.section(QLatin1Char(' '), 0, 0));
        }
        return ids;
    };
    const ProtocolRows cableGroups = printedProtocol(ImportByCablesNode, { 24260, 24261, 24262, 24263 });
    EXPECT_EQ(idsIn(rowsOf(cableGroups, 24261)), cablesOfCopy);
    EXPECT_EQ(idsIn(rowsOf(cableGroups, 24260)), std::set<QString>());
    const ProtocolRows transitGroups = printedProtocol(ImportByTransitsNode, { 24238, 24240, 24259 });
    const QStringList removed = rowsOf(transitGroups, 24259);
    EXPECT_EQ(removed.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(copyName) + " ")).size(), 1)
        << removed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(idsIn(removed), cablesOfCopy);
    EXPECT_EQ(idsIn(rowsOf(transitGroups, 24240)), std::set<QString>());
}

} // namespace
