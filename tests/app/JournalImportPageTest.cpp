#include "AutoDesignDialogDriver.h"
#include "GridCables.h"
#include "JournalImportPageFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNApp.h"
#include "app/CMainFrame.h"
#include "fw/CFrameWnd.h"
#include "catalogue/CMarksRecordset.h"
#include "import/DRNXLSRecord.h"
#include "model/CJBSCablesTypes.h"
#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CApplyChangesDlg.h"
#include "ui/controls/CComboBoxListCtrl.h"
#include "ui/controls/CCoolBtn.h"
#include "ui/controls/CExcelPreview.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/views/CCablesPipesGroupsForm.h"
#include "ui/views/CProjectSettingsForm.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CSummaryExcelImportForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

using namespace JournalImportPageDriver;

const QStringList transitNames { "ЩР1", "Отсек 12", "ГРЩ", "шкаф А3" };
/// Names of compartments and boards as ship journals write them, with hyphens: a route
/// separator "-" cuts them.
const QStringList hyphenatedTransitNames { "Т1", "ПК-35", "ПК-40", "ЩР-2А", "Отсек 7" };
const QColor green(178, 255, 178);
const QColor red(255, 125, 125);

/// A journal as the tests write it, with what loading it should give.
struct Journal {
    JournalTable table;
    /// The rows that load, and their list rows.
    int loaded = 0;
    /// List rows whose outcome is not a load, with the code they get.
    std::map<int, int> failed;
    std::set<QString> transits;
    std::set<QString> journalIds;
    /// The route cells of the rows that load.
    QStringList routeTexts;

    void addCable(const QString& id, const QStringList& route)
    {
        transits.insert(route.begin(), route.end());
        journalIds.insert(id);
        routeTexts.append(route.join(QStringLiteral(", ")));
    }

    /// The transits the loaded rows name when their routes are cut at every character of
    /// `separators`.
    std::set<QString> transitsCutAt(const QString& separators) const
    {
        std::set<QString> names;
        const QRegularExpression cut(QStringLiteral("[%1]").arg(QRegularExpression::escape(separators)));
        for (const QString& text : routeTexts) {
            for (const QString& name : text.split(cut, Qt::SkipEmptyParts))
                names.insert(name.trimmed());
        }
        return names;
    }
};

/// Row `row` of part `part` of a journal, such as "2Э-017".
QString journalId(int part, int row)
{
    return QStringLiteral("%1Э-%2").arg(part).arg(row, 3, 10, QLatin1Char('0'));
}

/// A diameter as journals write it: one decimal, with a comma.
QString diameterText(double value)
{
    return QString::number(value, 'f', 1).replace('.', ',');
}

/// The route of row `row` over transits of `names`: one transit, and every third row a
/// second one.
QStringList randomRoute(std::mt19937& random, int row, const QStringList& names = transitNames)
{
    std::uniform_int_distribution<int> transit(0, static_cast<int>(names.size()) - 1);
    QStringList route { names[transit(random)] };
    if (row % 3 == 0) {
        const QString second = names[transit(random)];
        if (second != route.first())
            route.append(second);
    }
    return route;
}

/// The journal import page with the journals of these tests: a journal id, a diameter and a
/// route each, with odd rows.
class JournalImportPage : public JournalImportPageFixture {
protected:
    /// A journal of part `part` with `count` cables of random grid diameters written with a
    /// comma, routed over one or two transits; header cells 2 and 5 are empty. Four odd rows
    /// follow: the first cable again with another diameter, a row without journal id, one
    /// whose diameter is not a number and the second cable again as it was.
    Journal journal(int part, int count, unsigned seed) const
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> diameter(0, diameters.size() - 1);
        Journal journal;
        journal.table.push_back({ "Обозначение", "", "Диаметр, мм", "Марка", "", "Трасса" });
        for (int r = 1; r <= count; ++r) {
            const QStringList route = randomRoute(random, r);
            const QString id = journalId(part, r);
            journal.table.push_back({ id, QStringLiteral("от щита №%1").arg(r % 4 + 1),
                diameterText(diameters[diameter(random)]), QStringLiteral("КВВГнг(А)-LS 4х1,5"), QString(),
                route.join(QStringLiteral(", ")) });
            journal.addCable(id, route);
        }
        journal.loaded = count;
        QStringList changed = journal.table[1];
        changed[2] = diameterText(changed[2].replace(',', '.').toDouble() + 7.0);
        journal.table.push_back(changed);
        journal.failed[count + 1] = ImportRepeatedCable;
        journal.table.push_back({ "", "без обозначения", "12,5", "", "", transitNames[0] });
        journal.failed[count + 2] = ImportInvalidRecord;
        journal.table.push_back({ QStringLiteral("%1Э-999").arg(part), "", "б/д", "", "", transitNames[1] });
        journal.failed[count + 3] = ImportInvalidDiameter;
        journal.table.push_back(journal.table[2]);
        ++journal.loaded;
        return journal;
    }

    /// The roles of the journals: journal id in column 1, diameter in 3, route in 6.
    static void chooseJournalRoles(JournalImportForm* form, bool route = true)
    {
        chooseRole(form, JournalIdRoleRow, 1);
        chooseRole(form, DiameterRoleRow, 3);
        if (route)
            chooseRole(form, RouteRoleRow, 6);
    }

    /// The preview rows of `journal` coloured by their outcomes, with the tips of column 3.
    static void expectOutcomes(JournalImportForm* form, const Journal& journal)
    {
        const CExcelPreview* preview = form->GetPreview();
        ASSERT_EQ(preview->GetRowCount(), static_cast<int>(journal.table.size()));
        EXPECT_FALSE(preview->GetRowColour(0).isValid()) << "the header row has no outcome";
        for (int row = 1; row < preview->GetRowCount(); ++row) {
            const auto failed = journal.failed.find(row);
            if (failed == journal.failed.end()) {
                EXPECT_EQ(preview->GetRowColour(row), green) << row;
                EXPECT_EQ(preview->GetToolText(row, 2), journal.table[row][2]) << row;
                continue;
            }
            EXPECT_EQ(preview->GetRowColour(row), red) << row;
            EXPECT_EQ(preview->GetToolText(row, 2), CExcelPreview::ReasonText(failed->second)) << row;
        }
    }

    /// The number the query `sql` reads from the program's database.
    long storedNumber(const QString& sql) const { return numberOf(*app->GetStorage(), sql); }
};

// A full reload of the same journal written as UTF-8 and cp1251 text and as a workbook, the
// extensions in capitals too: the rows show their outcomes, the window the summary, and the
// saved project holds the journal's cables and transits.
TEST_F(JournalImportPage, AFullReloadColoursTheRowsAndShowsTheSummary)
{
    const Journal journal = this->journal(1, 24, 7711);
    // Eleven cables entered by hand in a transit of the journal, which the full reload removes.
    ASSERT_TRUE(journal.transits.count(QStringLiteral("ГРЩ")));
    CJBSTransit* byHand = document->CreateNewTransit();
    ASSERT_TRUE(byHand);
    byHand->SetName(QStringLiteral("ГРЩ"));
    for (int i = 1; i <= 11; ++i) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        cable->SetJournalId(QStringLiteral("Р-%1").arg(i));
        cable->SetDiameter(diameters[i % diameters.size()]);
        byHand->AddCablePipe(cable);
    }
    const struct {
        const char* name;
        JournalFormat format;
    } files[] = { { "Журнал Э-3.csv", JournalFormat::CsvUtf8 }, { "ЖУРНАЛ Э-3.CSV", JournalFormat::Csv1251 },
        { "Журнал Э-3.XLSX", JournalFormat::Xlsx } };
    bool first = true;
    for (const auto& file : files) {
        const QString name = QString::fromUtf8(file.name);
        JournalImportForm* form = showForm();
        ASSERT_TRUE(form);
        pickFile(form, write(name, file.format, journal.table));
        ASSERT_TRUE(prompts.messages().isEmpty()) << file.name;
        EXPECT_EQ(control<QLineEdit>(form, JournalImportForm::PathEdit)->text(), folder.filePath(name));
        EXPECT_EQ(form->GetPreview()->GetItemText(4, 5), journal.table[4][5]) << "Cyrillic read from " << file.name;
        EXPECT_FALSE(form->GetLoadCablesButton()->isEnabled());
        chooseJournalRoles(form);
        if (first)
            saveUiSnapshot(&mainWindow(), QStringLiteral("journal-import-page"));
        answerDesign();
        const int runs = dialogs.runs();
        clickLoad(form);
        ASSERT_EQ(dialogs.runs(), runs + 2) << file.name;

        expectOutcomes(form, journal);
        auto* summary = findView<CSummaryExcelImportForm>();
        ASSERT_TRUE(summary) << file.name;
        EXPECT_EQ(tree()->GetNodeType(tree()->currentItem()), ProjectTreeNodes::ImportResultsNode);
        EXPECT_EQ(summary->GetText(CSummaryExcelImportForm::RowsText),
            StringTable::text(40147).arg(journal.table.size() - 1).arg(journal.loaded));
        if (first) {
            saveUiSnapshot(&mainWindow(), QStringLiteral("journal-import-summary"));
            QStringList added;
            for (const QLabel* label : summary->findChildren<QLabel*>()) {
                if (label->text().startsWith(QStringLiteral("Добав")))
                    added << label->text();
            }
            EXPECT_EQ(added, QStringList(3, QStringLiteral("Добавленные:")));
            EXPECT_EQ(summary->GetText(CSummaryExcelImportForm::TransitsAddedText),
                QString::number(journal.transits.size() - 1));
            // Each cable once, however many transits it runs through.
            EXPECT_EQ(summary->GetText(CSummaryExcelImportForm::CablesAddedText),
                QString::number(journal.journalIds.size()));
            EXPECT_EQ(summary->GetText(CSummaryExcelImportForm::CablesDeletedText), QStringLiteral("11"));
        }
        EXPECT_EQ(project->GetName(), QFileInfo(name).completeBaseName());
        EXPECT_EQ(document->GetTitle(), project->GetName());
        EXPECT_EQ(cables(), static_cast<int>(journal.journalIds.size()));
        EXPECT_EQ(transitsOfProject(), journal.transits);
        first = false;
    }

    // Back on the page, the rows keep their outcomes.
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    expectOutcomes(form, journal);

    QString proposed;
    dialogs.handleNext<CSaveProjectDlg>([&proposed](CSaveProjectDlg& dialog) {
        proposed = dialog.nameEdit()->text();
        dialog.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    EXPECT_EQ(proposed, QStringLiteral("Журнал Э-3"));
    ASSERT_FALSE(document->IsModified());
    const QString ofProject = QStringLiteral(" x inner join Project p on x.ProjectId = p.ProjectId where "
                                             "p.ProjectName = 'Журнал Э-3'");
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) as n from ProjectCables") + ofProject),
        static_cast<long>(journal.journalIds.size()));
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) as n from Transit") + ofProject),
        static_cast<long>(journal.transits.size()));
    EXPECT_EQ(storedNumber(QStringLiteral("select count(*) as n from ProjectCables x inner join Project p on "
                                          "x.ProjectId = p.ProjectId where x.JournalId = '1Э-007'")),
        1);
}

// A stored project keeps its name through a full reload (a new project is named after the
// file) and is saved from the menu under it, with no node left marked as changed; opened again
// it is the project imported, and its settings page shows the stored values at once and keeps
// what is typed there.
TEST_F(JournalImportPage, ASaveAfterAFullReloadStoresWhatWasImportedUnderTheStoredName)
{
    const QStringList save { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };
    // The page the new project's window opened with.
    const auto responsibleOnPage = [this] {
        auto* settings = findView<CProjectSettingsForm>();
        EXPECT_TRUE(settings);
        return settings ? control<QLineEdit>(settings, CProjectSettingsForm::ResponsibleEdit) : nullptr;
    };
    retype(responsibleOnPage(), QStringLiteral("Сидоров А.В."));
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->setText(QStringLiteral("Новый проект 5"));
        dialog.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), save));
    ASSERT_EQ(storedProjects(QStringLiteral("Новый проект 5")), 1);
    const Journal journal = this->journal(1, 18, 7731);
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    pickFile(form, write(QStringLiteral("Журнал Э-3.csv"), JournalFormat::CsvUtf8, journal.table));
    chooseJournalRoles(form);
    answerDesign();
    clickLoad(form);
    ASSERT_EQ(project->GetName(), QStringLiteral("Новый проект 5"));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Новый проект 5"));

    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), save));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(storedProjects(QStringLiteral("Новый проект 5")), 1);
    EXPECT_EQ(storedProjects(QStringLiteral("Журнал Э-3")), 0);
    const auto changedNodes = [this] {
        QStringList changed;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            if ((*it)->text(0).endsWith(StringTable::text(40153)))
                changed << (*it)->text(0);
        }
        return changed;
    };
    EXPECT_EQ(changedNodes(), QStringList());

    const CDatabaseId id = project->GetId();
    closeWindow(document);
    openStored(QStringLiteral("Новый проект 5"));
    EXPECT_EQ(project->GetId(), id);
    EXPECT_EQ(project->GetName(), QStringLiteral("Новый проект 5"));
    EXPECT_EQ(transitsOfProject(), journal.transits);
    EXPECT_EQ(cables(), static_cast<int>(journal.journalIds.size()));
    EXPECT_EQ(changedNodes(), QStringList());

    QLineEdit* responsible = responsibleOnPage();
    ASSERT_TRUE(responsible);
    EXPECT_EQ(responsible->text(), QStringLiteral("Сидоров А.В."));
    retype(responsible, QStringLiteral("Петрова Н.С."));
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), save));
    EXPECT_EQ(columnOf(*app->GetStorage(),
                  QStringLiteral("select ProjectResp as n from Project where ProjectName = 'Новый проект 5'")),
        QStringLiteral("Петрова Н.С."));

    // The same journal again: nothing changed.
    form = showForm();
    ASSERT_TRUE(form);
    pickFile(form, folder.filePath(QStringLiteral("Журнал Э-3.csv")));
    chooseJournalRoles(form);
    answerDesign();
    clickLoad(form);
    auto* summary = findView<CSummaryExcelImportForm>();
    ASSERT_TRUE(summary);
    for (const int count : { CSummaryExcelImportForm::CablesAddedText, CSummaryExcelImportForm::CablesChangedText,
             CSummaryExcelImportForm::CablesDeletedText, CSummaryExcelImportForm::CablesIncompleteText,
             CSummaryExcelImportForm::TransitsAddedText, CSummaryExcelImportForm::TransitsChangedText,
             CSummaryExcelImportForm::TransitsDeletedText })
        EXPECT_EQ(summary->GetText(count), QStringLiteral("0")) << count;
}

// Separators kept with the check box come back when the program starts again, in the project
// restored from its state file and in a project opened from the database.
TEST_F(JournalImportPage, KeptSeparatorsComeBackAfterARestart)
{
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    auto* custom = control<QCheckBox>(form, JournalImportForm::CustomSeparatorsCheck);
    if (!custom->isChecked())
        QTest::mouseClick(custom, Qt::LeftButton);
    retype(control<QLineEdit>(form, JournalImportForm::RouteSeparatorEdit), QStringLiteral("/"));
    retype(control<QLineEdit>(form, JournalImportForm::DecimalSeparatorEdit), QStringLiteral("."));
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->setText(QStringLiteral("Танкер 17"));
        dialog.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));

    const auto expectKept = [this] {
        JournalImportForm* shown = showForm();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(control<QCheckBox>(shown, JournalImportForm::CustomSeparatorsCheck)->isChecked());
        EXPECT_EQ(control<QLineEdit>(shown, JournalImportForm::RouteSeparatorEdit)->text(), QStringLiteral("/"));
        EXPECT_EQ(control<QLineEdit>(shown, JournalImportForm::DecimalSeparatorEdit)->text(), QStringLiteral("."));
    };
    endRun();
    restart();
    document = onlyDocument();
    ASSERT_TRUE(document);
    project = document->GetProject();
    {
        // The settings page the restored window opens with holds the project.
        auto* settings = findView<CProjectSettingsForm>();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->GetProject(), project);
    }
    {
        SCOPED_TRACE("restored");
        expectKept();
    }

    closeWindow(document);
    openStored(QStringLiteral("Танкер 17"));
    {
        SCOPED_TRACE("opened");
        expectKept();
    }
}

// A workbook of two sheets: the sheet list shows them and switching reads the other; empty
// header cells are named in the preview and in every role's drop-down; files that cannot be
// taken leave the page with the file it had.
TEST_F(JournalImportPage, SheetsHeaderCaptionsAndFilesThatCannotBeRead)
{
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    EXPECT_FALSE(control<QComboBox>(form, JournalImportForm::SheetCombo)->isVisible()) << "no file chosen yet";
    const Journal first = journal(1, 6, 7712);
    const Journal second = journal(2, 9, 7713);
    const QString workbook = folder.filePath(QStringLiteral("Кабели и трубы.xlsx"));
    ASSERT_EQ(writeWorkbook(workbook, { { QStringLiteral("Кабели 1"), first.table }, { QStringLiteral("Кабели 2"), second.table } }),
        QString());
    pickFile(form, workbook);
    auto* sheets = control<QComboBox>(form, JournalImportForm::SheetCombo);
    EXPECT_TRUE(sheets->isVisible());
    EXPECT_TRUE(control<QLabel>(form, JournalImportForm::SheetLabel)->isVisible());
    EXPECT_EQ(AutoDesignDialogDriver::items(sheets), (QStringList { "Кабели 1", "Кабели 2" }));
    EXPECT_EQ(sheets->currentText(), QStringLiteral("Кабели 1"));
    EXPECT_TRUE(control<QLineEdit>(form, JournalImportForm::RouteSeparatorEdit)->isVisible());
    EXPECT_FALSE(control<QLineEdit>(form, JournalImportForm::FieldsSeparatorEdit)->isVisible());
    EXPECT_FALSE(control<QLineEdit>(form, JournalImportForm::DecimalSeparatorEdit)->isVisible());
    EXPECT_EQ(form->GetPreview()->GetRowCount(), static_cast<int>(first.table.size()));

    ASSERT_TRUE(UserActions::chooseComboItem(sheets, QStringLiteral("Кабели 2")));
    const CExcelPreview* preview = form->GetPreview();
    ASSERT_EQ(preview->GetRowCount(), static_cast<int>(second.table.size()));
    EXPECT_EQ(preview->GetItemText(1, 0), QStringLiteral("2Э-001"));
    const QStringList header { "Обозначение", "Колонка 2", "Диаметр, мм", "Марка", "Колонка 5", "Трасса" };
    for (int column = 0; column < header.size(); ++column)
        EXPECT_EQ(preview->GetItemText(0, column), header[column]);
    CComboBoxListCtrl* roles = form->GetRoleList();
    ASSERT_EQ(roles->topLevelItemCount(), 6);
    for (auto* combo : roles->findChildren<CComboBoxListCtrl::CListComboBox*>())
        EXPECT_EQ(AutoDesignDialogDriver::items(combo), QStringList { "---" } + header);
    saveUiSnapshot(&mainWindow(), QStringLiteral("journal-import-workbook"));

    // A file that is no workbook, a missing file, a journal saved as UTF-16 text, a file larger
    // than an import reads, a path with ';': the rows of sheet 2 stay, and the message says
    // why the reader refused the file.
    QFile broken(folder.filePath(QStringLiteral("повреждён.xlsx")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 это не книга");
    broken.close();
    QFile wide(folder.filePath(QStringLiteral("журнал UTF-16.csv")));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    {
        QFile utf8(write(QStringLiteral("журнал UTF-8.csv"), JournalFormat::CsvUtf8, first.table));
        ASSERT_TRUE(utf8.open(QIODevice::ReadOnly));
        wide.write(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(QString::fromUtf8(utf8.readAll())));
    }
    wide.close();
    QFile huge(folder.filePath(QStringLiteral("журнал за 10 лет.xls")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(300LL * 1000 * 1000)); // the disk holds none of it
    huge.close();
    QDir().mkpath(folder.filePath(QStringLiteral("a;b")));
    const QString semicolon = write(QStringLiteral("a;b/журнал.csv"), JournalFormat::CsvUtf8, first.table);
    const QString unreadable = StringTable::text(40106) + QLatin1Char('\n');
    const struct {
        QString path;
        QString message;
    } refused[] = { { broken.fileName(), unreadable + StringTable::text(20197) },
        { folder.filePath(QStringLiteral("нет такого.csv")), unreadable + StringTable::text(20193) },
        { wide.fileName(), unreadable + StringTable::text(20195) },
        { huge.fileName(), unreadable + StringTable::text(20194) }, { semicolon, StringTable::text(20185) } };
    for (const auto& file : refused) {
        const qsizetype shown = prompts.messages().size();
        prompts.answerMessage(MessageService::Answer::Ok);
        pickFile(form, file.path);
        ASSERT_EQ(prompts.messages().size(), shown + 1) << file.path.toStdString();
        EXPECT_EQ(prompts.messages().last().text, file.message);
        EXPECT_EQ(prompts.messages().last().icon, MessageService::Icon::Stop);
        EXPECT_EQ(preview->GetRowCount(), static_cast<int>(second.table.size()));
        EXPECT_EQ(preview->GetItemText(1, 0), QStringLiteral("2Э-001"));
        EXPECT_EQ(control<QLineEdit>(form, JournalImportForm::PathEdit)->text(), workbook);
        EXPECT_TRUE(sheets->isVisible());
        EXPECT_EQ(form->GetRows().size(), second.table.size());
    }

    // Picking nothing changes nothing.
    pickFile(form, QString());
    EXPECT_EQ(control<QLineEdit>(form, JournalImportForm::PathEdit)->text(), workbook);
}

// A journal whose header opens a quotation that only a quoted name in its last row closes, as
// a damaged export may: the whole file after it, megabytes, is the header's second and last
// caption.
// The preview and the role list show its beginning; the rows keep it whole.
TEST_F(JournalImportPage, ACellOfMegabytesIsShownByItsBeginning)
{
    QString text = QStringLiteral("Обозначение;\"Откуда;Диаметр, мм;Марка;Трасса\r\n");
    std::mt19937 random(7714);
    for (int r = 1; text.size() < 2 * 1024 * 1024; ++r) {
        text += QStringLiteral("1Э-%1;от щита №%2;%3;КВВГнг(А)-LS 4х1,5;%4\r\n")
                    .arg(r, 5, 10, QLatin1Char('0'))
                    .arg(r % 40)
                    .arg(diameterText(diameters[random() % diameters.size()]))
                    .arg(transitNames[r % transitNames.size()]);
    }
    text += QStringLiteral("1Э-99999;от щита №1;12,5;ВВГ 3х2,5;шкаф \"А3\"\r\n");
    const QString path = folder.filePath(QStringLiteral("журнал с кавычкой.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringEncoder("windows-1251").encode(text));
    file.close();

    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    pickFile(form, path);
    ASSERT_TRUE(prompts.messages().isEmpty());
    ASSERT_EQ(form->GetRows().size(), 1u);
    const QString caption = form->GetRows().at(1).GetAt(2);
    EXPECT_GT(caption.size(), 2'000'000);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Откуда;Диаметр, мм;Марка;Трасса\r\n1Э-00001;")));
    const QString shown = caption.left(CExcelPreview::ShownCharacters) + QChar(0x2026);
    const CExcelPreview* preview = form->GetPreview();
    EXPECT_EQ(preview->GetItemText(0, 1), caption);
    EXPECT_EQ(preview->model()->index(0, 1).data(Qt::DisplayRole).toString(), shown);
    for (auto* combo : form->GetRoleList()->findChildren<CComboBoxListCtrl::CListComboBox*>())
        EXPECT_EQ(AutoDesignDialogDriver::items(combo), (QStringList { "---", "Обозначение", shown }));
}

// A next part adds its cables to the first part's; without a route column the user is asked
// first and No loads nothing; the load needs both mark and veins once either is chosen.
TEST_F(JournalImportPage, ANextPartAddsItsCablesAndALoadWithoutRouteIsAskedFirst)
{
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    const Journal part1 = journal(1, 12, 7714);
    const Journal part2 = journal(2, 8, 7715);
    pickFile(form, write(QStringLiteral("часть 1.csv"), JournalFormat::CsvUtf8, part1.table));
    chooseJournalRoles(form);
    answerDesign();
    clickLoad(form);
    ASSERT_EQ(cables(), static_cast<int>(part1.journalIds.size()));

    form = showForm();
    ASSERT_TRUE(form);
    pickFile(form, write(QStringLiteral("часть 2.csv"), JournalFormat::CsvUtf8, part2.table));
    EXPECT_TRUE(control<QLineEdit>(form, JournalImportForm::FieldsSeparatorEdit)->isVisible());
    EXPECT_FALSE(control<QComboBox>(form, JournalImportForm::SheetCombo)->isVisible());
    chooseJournalRoles(form);
    answerDesign();
    // The second part's cables get modules in the frames the first part's design chose, where
    // they may not all find room: the design says so.
    prompts.answerMessage(MessageService::Answer::Ok);
    chooseLoadMenuItem(form, 1);
    EXPECT_EQ(cables(), static_cast<int>(part1.journalIds.size() + part2.journalIds.size()));
    std::set<QString> transits = part1.transits;
    transits.insert(part2.transits.begin(), part2.transits.end());
    EXPECT_EQ(transitsOfProject(), transits);
    expectOutcomes(form, part2);
    for (int i = 0; i < project->GetTransits().GetCount(); ++i) {
        const CJBSTransit* transit = project->GetTransits().GetAt(i);
        EXPECT_TRUE(transit->AreAllCablesInModules()) << transit->GetName().toStdString();
        if (transit->GetStatus() != 0) {
            EXPECT_TRUE(prompts.messages().last().text.contains(transit->GetName()))
                << transit->GetName().toStdString();
        }
    }
    const qsizetype told = prompts.messages().size();

    // No route column: the question, answered No, loads nothing.
    form = showForm();
    ASSERT_TRUE(form);
    pickFile(form, write(QStringLiteral("часть 3.csv"), JournalFormat::CsvUtf8, journal(3, 5, 7716).table));
    chooseJournalRoles(form, /*route=*/false);
    prompts.answerMessage(MessageService::Answer::No);
    const int runs = dialogs.runs();
    clickLoad(form);
    ASSERT_EQ(prompts.messages().size(), told + 1);
    EXPECT_EQ(prompts.messages().last().text, StringTable::text(15010));
    EXPECT_EQ(prompts.messages().last().icon, MessageService::Icon::Exclamation);
    EXPECT_EQ(dialogs.runs(), runs);
    EXPECT_EQ(cables(), static_cast<int>(part1.journalIds.size() + part2.journalIds.size()));
    EXPECT_FALSE(form->GetPreview()->GetRowColour(1).isValid());

    // Mark name without veins cannot load, even with the diameter chosen.
    chooseRole(form, MarkRoleRow, 4);
    EXPECT_FALSE(form->GetLoadCablesButton()->isEnabled());
    chooseRole(form, VeinsRoleRow, 5);
    EXPECT_TRUE(form->GetLoadCablesButton()->isEnabled());
    chooseRole(form, MarkRoleRow, 0);
    EXPECT_FALSE(form->GetLoadCablesButton()->isEnabled());
}

// A database that refuses the journal's writes to the books (its new marks and cable types,
// and the new diameter of a book's mark the project did not use yet, the question answered
// "Да") keeps the books as they were: the import loads no row, the project takes none of the
// marks and cable types the build added, and the book's mark it took keeps the book's
// diameter. The program says why (the database's reason under its message), neither designs
// the transits nor marks the project modified. Accepted again, the same load goes through.
TEST_F(JournalImportPage, ARefusedCommitOfTheJournalsMarksLoadsNothing)
{
    const QString bookName = QStringLiteral("ПвБбШп");
    const QString bookVeins = QStringLiteral("5х10");
    const double bookDiameter = 17.3;
    {
        CMarksRecordset book(app->GetStorage(), /*cables=*/true);
        ASSERT_TRUE(book.OpenAll());
        ASSERT_FALSE(book.FindByNameVeins(bookName, bookVeins).IsValid());
        ASSERT_EQ(book.AddMark(bookName, CDatabaseId(), bookDiameter, true, true, bookVeins), CMarksRecordset::StatusOk);
    }
    ASSERT_FALSE(project->GetMarks(true).FindByNameAndVeins(bookName, bookVeins));
    const JournalTable table { { "Обозначение", "Ø", "Марка", "Жилы", "Тип", "Трасса" },
        { "3К-1", "12,5", "ВВГнг(А)-FRLSLTx", "3х2,5", "питание", transitNames[0] },
        { "3К-2", "9,8", "КВВГЭнг(А)-LSLTx", "7х1,5", "управление", transitNames[0] + ", " + transitNames[1] },
        { "3К-3", "14", "", "", "", transitNames[1] },
        { "3К-4", "21,6", bookName, bookVeins, "", transitNames[1] } };
    const QString path = write(QStringLiteral("журнал с марками.csv"), JournalFormat::CsvUtf8, table);
    // Every column chosen for its role, then a full reload; the diameter question answered "Да".
    const auto load = [&] {
        JournalImportForm* form = showForm();
        pickFile(form, path);
        for (int role = JournalIdRoleRow; role <= RouteRoleRow; ++role)
            chooseRole(form, role, role + 1);
        answerDesign();
        prompts.answerApplyToAll(MessageService::Answer::Yes, false);
        clickLoad(form);
        return form;
    };
    const QString books = QStringLiteral(
        "select (select count(*) from MarksCables where Name in ('ВВГнг(А)-FRLSLTx', 'КВВГЭнг(А)-LSLTx')) "
        "+ (select count(*) from CablesTypes where Name in ('питание', 'управление')) as n");
    const QString storedDiameter = QStringLiteral(
        "select cast(round(ExternalDiameter * 10) as integer) as n from MarksCables where Name = '%1'")
                                       .arg(bookName);
    ASSERT_EQ(storedNumber(books), 0);
    const int marksBefore = project->GetMarks(true).GetCount();
    const int typesBefore = project->GetCablesTypes().GetCount();

    document->SetModifiedFlag(false);
    const qsizetype messagesBefore = prompts.messages().size();
    prompts.answerMessage(MessageService::Answer::Ok);
    RefusedCommits::refuse(true);
    JournalImportForm* form = load();
    RefusedCommits::refuse(false);
    EXPECT_FALSE(document->IsModified());
    ASSERT_GT(prompts.messages().size(), messagesBefore);
    const ScriptedPrompts::Message& told = prompts.messages().last();
    EXPECT_EQ(told.icon, MessageService::Icon::Stop);
    const QStringList lines = told.text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.front(), StringTable::text(20133));
    EXPECT_TRUE(lines.size() == 2 && !lines.back().isEmpty()) << "with the database's reason: " << told.text.toStdString();
    EXPECT_EQ(storedNumber(books), 0);
    EXPECT_EQ(storedNumber(storedDiameter), 173);
    EXPECT_EQ(cables(), 0);
    EXPECT_EQ(project->GetMarks(true).GetCount(), marksBefore + 1) << "only the book's mark";
    const CJBSMark* taken = project->GetMarks(true).FindByNameAndVeins(bookName, bookVeins);
    ASSERT_TRUE(taken);
    EXPECT_NEAR(taken->GetDiameter(), bookDiameter, 1e-4);
    EXPECT_EQ(project->GetCablesTypes().GetCount(), typesBefore);
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(form->GetPreview()->GetRowColour(row), red) << row;
        EXPECT_EQ(form->GetPreview()->GetToolText(row, 1), CExcelPreview::ReasonText(ImportInvalidRecord)) << row;
    }

    form = load();
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(storedNumber(books), 4);
    EXPECT_EQ(storedNumber(storedDiameter), 216);
    EXPECT_EQ(cables(), 4);
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(form->GetPreview()->GetRowColour(row), green) << row;
    EXPECT_NEAR(taken->GetDiameter(), 21.6, 1e-4);
    const CJBSMark* added
        = project->GetMarks(true).FindByNameAndVeins(QStringLiteral("ВВГнг(А)-FRLSLTx"), QStringLiteral("3х2,5"));
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->IsLocked()) << "added by the import";
}

// In marks mode the role list offers three roles after a file is read and four after the
// mode's button; the marks of the list go into the reference book.
TEST_F(JournalImportPage, MarksModeAddsTheMarksToTheReferenceBook)
{
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    QTest::mouseClick(control<QRadioButton>(form, JournalImportForm::MarksRadio), Qt::LeftButton);
    EXPECT_EQ(form->GetRoleList()->topLevelItemCount(), 4);
    EXPECT_FALSE(form->GetLoadCablesButton()->isVisible());
    auto* load = control<QPushButton>(form, JournalImportForm::LoadMarksButton);
    EXPECT_TRUE(load->isVisible());
    EXPECT_FALSE(load->isEnabled());
    const JournalTable marks { { "Марка", "Жилы", "Наружный диаметр" }, { "ПвПу-Ж", "1х240", "24,6" },
        { "МКЭШнг(А)-LS", "3х0,75", "7,9" }, { "КГтп-ХЛ", "4х10", "21,3" }, { "", "2х1", "5" } };
    pickFile(form, write(QStringLiteral("марки.CSV"), JournalFormat::Csv1251, marks));
    ASSERT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(form->GetRoleList()->topLevelItemCount(), 3);
    chooseRole(form, 0, 3);
    chooseRole(form, 1, 1);
    EXPECT_FALSE(load->isEnabled());
    chooseRole(form, 2, 2);
    ASSERT_TRUE(load->isEnabled());
    const QString sql = QStringLiteral("select count(*) as n from MarksCables where Name in ('ПвПу-Ж', 'МКЭШнг(А)-LS', "
                                       "'КГтп-ХЛ')");
    ASSERT_EQ(storedNumber(sql), 0);
    // A database that refuses the marks keeps its book as it was, and no row shows as loaded.
    RefusedCommits::refuse(true);
    dialogs.handleNext<CCoolProgressDlg>(
        [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(storedNumber(sql), 0);
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(form->GetPreview()->GetRowColour(row), red) << row;
    EXPECT_EQ(form->GetPreview()->GetToolText(1, 1), CExcelPreview::ReasonText(ImportInvalidRecord));
    RefusedCommits::refuse(false);
    dialogs.handleNext<CCoolProgressDlg>(
        [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(storedNumber(sql), 3);
    EXPECT_EQ(form->GetPreview()->GetRowColour(1), green);
    EXPECT_EQ(form->GetPreview()->GetRowColour(4), red);
    EXPECT_EQ(form->GetPreview()->GetToolText(4, 1), StringTable::text(40112));
    EXPECT_TRUE(findView<CSummaryExcelImportForm>());
}

// The separators: their boxes follow the check box, a changed fields separator reads the
// CSV file again at once and the same text again does not; leaving the page keeps them in
// the project and in the program's defaults.
TEST_F(JournalImportPage, SeparatorsReadTheFileAgainAndAreKept)
{
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    auto* custom = control<QCheckBox>(form, JournalImportForm::CustomSeparatorsCheck);
    auto* fields = control<QLineEdit>(form, JournalImportForm::FieldsSeparatorEdit);
    auto* route = control<QLineEdit>(form, JournalImportForm::RouteSeparatorEdit);
    // The group's title reads "Разделители", its access key leading to the first separator.
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    const auto title = std::find_if(labels.begin(), labels.end(),
        [](const QLabel* label) { return label->text() == QStringLiteral("&Разделители"); });
    ASSERT_NE(title, labels.end());
    EXPECT_EQ((*title)->buddy(), route);
    EXPECT_EQ(custom->isChecked(), project->GetUIConfig().GetUseCustomSeparators());
    if (custom->isChecked())
        QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_FALSE(route->isEnabled());
    EXPECT_FALSE(project->GetUIConfig().GetUseCustomSeparators());
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_TRUE(route->isEnabled());
    EXPECT_TRUE(project->GetUIConfig().GetUseCustomSeparators());

    // Fields cut at ';'; the marks hold commas.
    const JournalTable table { { "№", "Марка, сечение", "Трасса" }, { "1Э-1", "ВВГ 3х2,5", "ЩР-1/ГРЩ" },
        { "1Э-2", "КВВГ 7х1,5", "Отсек 12" } };
    const QString path = write(QStringLiteral("журнал.csv"), JournalFormat::CsvUtf8, table);
    pickFile(form, path);
    ASSERT_EQ(form->GetPreview()->GetColumnCount(), 3);
    retype(fields, QStringLiteral(","));
    EXPECT_EQ(form->GetPreview()->GetColumnCount(), 2) << "cut at the commas";
    EXPECT_EQ(form->GetPreview()->GetItemText(1, 0), QStringLiteral("1Э-1;ВВГ 3х2"));
    // The file changes on disk; the same separator typed again reads nothing.
    ASSERT_TRUE(writeJournal(JournalFormat::CsvUtf8, path, { { "a,b,c,d" } }).isEmpty());
    retype(fields, QStringLiteral(","));
    EXPECT_EQ(form->GetPreview()->GetColumnCount(), 2);
    retype(fields, QStringLiteral(";"));
    EXPECT_EQ(form->GetPreview()->GetColumnCount(), 1);

    retype(route, QStringLiteral("/"));
    retype(control<QLineEdit>(form, JournalImportForm::DecimalSeparatorEdit), QStringLiteral("."));
    clickProjectNode();
    const CJBSProjectUIConfig& settings = project->GetUIConfig();
    EXPECT_EQ(settings.GetCsvFieldsSeparator(), QStringLiteral(";"));
    EXPECT_EQ(settings.GetTransitsInRouteSeparator(), QStringLiteral("/"));
    EXPECT_EQ(settings.GetScalePrecisionSeparator(), QStringLiteral("."));
    EXPECT_EQ(app->GetDefaultProjectUIConfig()->GetTransitsInRouteSeparator(), QStringLiteral("/"));
    EXPECT_TRUE(app->GetDefaultProjectUIConfig()->GetUseCustomSeparators());

    form = showForm();
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_FALSE(route->isEnabled());
    EXPECT_TRUE(route->isVisible());
    EXPECT_FALSE(project->GetUIConfig().GetUseCustomSeparators());
}

// «Вид → Панель инструментов» on the import page, which has no toolbar of its own, hides and
// shows the main toolbar; no page toolbar comes to stand beside the page.
TEST_F(JournalImportPage, TheToolbarCommandSwitchesTheMainToolbarAndNoPagesToolbar)
{
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    auto& frame = static_cast<CMainFrame&>(mainWindow());
    CChildFrame* window = app->FindFrameByProjectUid(project->GetUid());
    ASSERT_TRUE(window);
    for (const bool shown : { false, true }) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(UserActions::chooseMenuItem(
            mainWindow(), { QStringLiteral("Вид"), QStringLiteral("Панель инструментов") }));
        EXPECT_EQ(frame.GetMainToolBar()->isVisible(), shown);
        for (int bar = CChildFrame::PackingPlanToolBar; bar <= CChildFrame::DrawingsToolBar; ++bar)
            EXPECT_FALSE(window->GetPageToolBar(CChildFrame::PageToolBar(bar))->isVisible()) << bar;
    }
}

/// A cable mark as journals write it, with the diameters a first and a second journal give it.
struct JournalMark {
    QString name;
    QString veins;
    double first = 0;
    double second = 0;
};

/// How the diameter question is answered, through its dialog's widgets.
struct QuestionAnswer {
    const char* what;
    bool yes;
    bool applyToAll;
    /// Closed by its close box instead of a button.
    bool closeBox = false;
};

/// The diameter question asked while a second journal, whose marks the first journal put into
/// the reference book, is loaded with other diameters. The question is the program's own
/// dialog, run over the progress dialog by the UI thread for the import's worker.
class JournalImportQuestion : public JournalImportPage {
protected:
    void SetUp() override
    {
        JournalImportPage::SetUp();
        // The program's event loop runs the idle-time update of the toolbars whenever it is
        // about to wait, which a person's mouse over the windows makes happen all the time;
        // the waits of a test do not, so a timer runs it as often.
        QObject::connect(&idleTime, &QTimer::timeout, [this] { app->OnIdle(0); });
        idleTime.start(1);
        prompts.askApplyToAllWith(&CApplyChangesDlg::Ask);
        // A later journal may overfill the frames an earlier one's design chose, which the
        // design then says; these tests are about the question.
        prompts.answerMessagesStartingWith(AutoDesignDialogDriver::undesignedNoticeStart(), MessageService::Answer::Ok);
        marks = newMarks(5, 9901);
        first = markedJournal(1, 30, /*secondDiameters=*/false, 9902);
        // Half of the first journal's cables again, and new ones.
        second = markedJournal(1, 36, /*secondDiameters=*/true, 9903, /*firstRow=*/16);
        for (const JournalMark& mark : marks)
            ASSERT_LT(bookDiameter(mark), 0) << "the catalogue has " << mark.name.toStdString();
        loadMarked(QStringLiteral("Журнал 1.xlsx"), first);
        ASSERT_EQ(cables(), static_cast<int>(first.journalIds.size()));
        for (const JournalMark& mark : marks)
            ASSERT_NEAR(bookDiameter(mark), mark.first, 1e-4) << mark.name.toStdString();
    }

    /// `count` marks of Cyrillic names and veins taken at random, each with two different
    /// diameters that modules of the frame class take.
    std::vector<JournalMark> newMarks(int count, unsigned seed) const
    {
        static const QStringList names { "ВБбШв", "КВВГЭнг(А)-LS", "ПвБбШп", "АВБбШв", "КГтп-ХЛ",
            "МКЭШнг(А)-FRLS", "ППГнг(А)-HF", "КПБП" };
        static const QStringList veins { "19x1", "4х1,5", "3х2,5", "5х10", "1х240", "7х0,75", "2x2x0,5" };
        std::mt19937 random(seed);
        std::uniform_int_distribution<qsizetype> name(0, names.size() - 1);
        std::uniform_int_distribution<qsizetype> vein(0, veins.size() - 1);
        std::uniform_int_distribution<std::size_t> diameter(0, diameters.size() - 1);
        const auto randomDiameter = [&] { return std::round(diameters[diameter(random)] * 10) / 10; };
        std::set<std::pair<QString, QString>> taken;
        std::vector<JournalMark> chosen;
        while (static_cast<int>(chosen.size()) < count) {
            JournalMark mark { names[name(random)], veins[vein(random)], randomDiameter(), 0 };
            if (!taken.insert({ mark.name, mark.veins }).second)
                continue;
            do
                mark.second = randomDiameter();
            while (std::abs(mark.second - mark.first) < 0.05);
            chosen.push_back(mark);
        }
        return chosen;
    }

    /// A journal whose cables `firstRow` to `firstRow + count - 1` of part `part` carry the
    /// marks in turn at their first or second diameters, routed over transits of `names`;
    /// cable type empty, header cell 5 empty. A row without journal id and one whose diameter
    /// is no number (which drops its mark) follow.
    Journal markedJournal(int part, int count, bool secondDiameters, unsigned seed, int firstRow = 1,
        const QStringList& names = transitNames) const
    {
        std::mt19937 random(seed);
        Journal journal;
        journal.table.push_back({ "Обозначение", "Марка кабеля", "Диаметр, мм", "Жилы", "", "Трасса" });
        for (int r = firstRow; r < firstRow + count; ++r) {
            const JournalMark& mark = marks[static_cast<std::size_t>(r) % marks.size()];
            const QStringList route = randomRoute(random, r, names);
            const QString id = journalId(part, r);
            journal.table.push_back({ id, mark.name, diameterText(secondDiameters ? mark.second : mark.first),
                mark.veins, QString(), route.join(QStringLiteral(", ")) });
            journal.addCable(id, route);
        }
        journal.loaded = count;
        journal.table.push_back({ "", marks[0].name, "12,5", marks[0].veins, "", transitNames[0] });
        journal.failed[count + 1] = ImportInvalidRecord;
        journal.table.push_back({ journalId(part, 999), marks[1].name, "б/д", marks[1].veins, "", transitNames[1] });
        journal.failed[count + 2] = ImportInvalidDiameter;
        return journal;
    }

    /// The reference book's diameter of `mark`; -1 when the book has no such mark.
    double bookDiameter(const JournalMark& mark) const
    {
        CMarksRecordset book(app->GetStorage(), /*cables=*/true);
        if (!book.OpenAll())
            return -1;
        const CDatabaseId id = book.FindByNameVeins(mark.name, mark.veins);
        return id.IsValid() ? book.GetExternalDiameter(id) : -1;
    }

    /// Picks `journal` written as the workbook `name` on the page, chooses its five roles and
    /// loads it as a full reload, the auto-design dialog answered and then the questions as
    /// `answerQuestions` scripts them. Returns the page.
    JournalImportForm* loadMarked(
        const QString& name, const Journal& journal, const std::function<void()>& answerQuestions = {})
    {
        JournalImportForm* form = showForm();
        if (!form)
            return nullptr;
        pickFile(form, write(name, JournalFormat::Xlsx, journal.table));
        chooseRole(form, JournalIdRoleRow, 1);
        chooseRole(form, MarkRoleRow, 2);
        chooseRole(form, DiameterRoleRow, 3);
        chooseRole(form, VeinsRoleRow, 4);
        chooseRole(form, RouteRoleRow, 6);
        answerDesign();
        if (answerQuestions)
            answerQuestions();
        clickLoad(form);
        return form;
    }

    /// The page in marks mode with a list of the marks at their second diameters picked and
    /// its three roles chosen, ready to load. Returns the page.
    JournalImportForm* showListOfMarks()
    {
        JournalImportForm* form = showForm();
        if (!form)
            return nullptr;
        QTest::mouseClick(control<QRadioButton>(form, JournalImportForm::MarksRadio), Qt::LeftButton);
        JournalTable list { { "Марка", "Жилы", "Наружный диаметр" } };
        for (const JournalMark& mark : marks)
            list.push_back({ mark.name, mark.veins, diameterText(mark.second) });
        pickFile(form, write(QStringLiteral("марки.xlsx"), JournalFormat::Xlsx, list));
        chooseRole(form, 0, 3);
        chooseRole(form, 1, 1);
        chooseRole(form, 2, 2);
        return form;
    }

    /// Answers the first diameter question "Да" and makes the answer to the second fail, as
    /// a failing disk would; `asked` counts the questions. The failure's message gets OK.
    void failTheSecondQuestion(int& asked)
    {
        prompts.askApplyToAllWith([&asked](const QString&) -> MessageService::ApplyToAllAnswer {
            if (++asked == 2)
                throw std::runtime_error("disk I/O error");
            return { MessageService::Answer::Yes, false };
        });
        prompts.answerMessage(MessageService::Answer::Ok);
    }

    /// The next diameter question: its text is noted, then `act` answers it.
    void onQuestion(std::function<void(CApplyChangesDlg&)> act)
    {
        dialogs.handleNext<CApplyChangesDlg>([this, act = std::move(act)](CApplyChangesDlg& dialog) {
            questions.append(control<QLabel>(&dialog, CApplyChangesDlg::MessageId)->text());
            // The question stands beside the import's progress window, both readable.
            int progressWindows = 0;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<CCoolProgressDlg*>(window); progress && progress->isVisible()) {
                    ++progressWindows;
                    EXPECT_FALSE(dialog.frameGeometry().intersects(progress->frameGeometry()))
                        << "the question hides the progress window";
                }
            }
            EXPECT_EQ(progressWindows, 1);
            act(dialog);
        });
    }

    /// Answers the next question as `answer` says.
    void answerQuestion(const QuestionAnswer& answer)
    {
        onQuestion([this, answer](CApplyChangesDlg& dialog) {
            if (answer.applyToAll)
                QTest::mouseClick(control<QCheckBox>(&dialog, CApplyChangesDlg::CheckId), Qt::LeftButton);
            if (answer.closeBox)
                dialog.close();
            else
                QTest::mouseClick(control<QPushButton>(&dialog, answer.yes ? CApplyChangesDlg::YesId
                                                                           : CApplyChangesDlg::NoId),
                    Qt::LeftButton);
        });
    }

    static QString questionText(const JournalMark& mark)
    {
        return QStringLiteral("Марка %1 %2 уже существует в базе данных с диаметром %3. Перезаписать её с "
                              "диаметром %4?")
            .arg(mark.name, mark.veins, QString::number(mark.first, 'f', 2), QString::number(mark.second, 'f', 2));
    }

    /// The project's cable of journal id `id`.
    const CJBSProjectCablePipe* cable(const QString& id) const { return project->GetCablesPipes().FindByJournalId(id); }

    /// The reference book and every cable of `journal` hold each mark at the diameter the
    /// answer chose: the second journal's for "Да", the first's otherwise.
    void expectDiametersAsAnswered(const Journal& journal, bool yes) const
    {
        for (const JournalMark& mark : marks)
            EXPECT_NEAR(bookDiameter(mark), yes ? mark.second : mark.first, 1e-4) << mark.name.toStdString();
        for (const QString& id : journal.journalIds) {
            const CJBSProjectCablePipe* imported = cable(id);
            ASSERT_TRUE(imported && imported->GetMark()) << id.toStdString();
            const int row = id.section(QLatin1Char('-'), 1).toInt();
            const JournalMark& mark = marks[static_cast<std::size_t>(row) % marks.size()];
            EXPECT_EQ(imported->GetMark()->GetName(), mark.name);
            EXPECT_NEAR(imported->GetMark()->GetDiameter(), yes ? mark.second : mark.first, 1e-4)
                << id.toStdString();
        }
    }

    QTimer idleTime;
    std::vector<JournalMark> marks;
    Journal first;
    Journal second;
    QStringList questions;
};

class JournalImportAnswer : public JournalImportQuestion, public testing::WithParamInterface<QuestionAnswer> {};

// Every answer ends with the journal loaded and the program going on: "Да" writes the file's
// diameter into the book and asks no more for that mark, "Нет" keeps the book's and asks again
// at the mark's next row, and the ticked box answers every later question so; the close box
// answers "Нет".
TEST_P(JournalImportAnswer, EveryAnswerEndsWithTheJournalLoaded)
{
    const QuestionAnswer answer = GetParam();
    const int asked = answer.applyToAll ? 1 : answer.yes ? static_cast<int>(marks.size()) : second.loaded;
    const int runs = dialogs.runs();
    JournalImportForm* form = loadMarked(QStringLiteral("Журнал 2.xlsx"), second, [&] {
        for (int q = 0; q < asked; ++q)
            answerQuestion(answer);
    });
    ASSERT_TRUE(form);
    EXPECT_EQ(dialogs.runs(), runs + 2 + asked);
    ASSERT_EQ(questions.size(), asked);
    EXPECT_EQ(questions.front(), questionText(marks[16 % marks.size()]));

    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    EXPECT_TRUE(app->IsWorkerFinished());
    EXPECT_TRUE(mainWindow().isVisible());
    ASSERT_TRUE(findView<CSummaryExcelImportForm>());
    form = showForm();
    ASSERT_TRUE(form);
    expectOutcomes(form, second);
    EXPECT_EQ(cables(), static_cast<int>(second.journalIds.size()));
    EXPECT_EQ(transitsOfProject(), second.transits);
    expectDiametersAsAnswered(second, answer.yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, JournalImportAnswer,
    testing::Values(QuestionAnswer { "Yes", true, false }, QuestionAnswer { "No", false, false },
        QuestionAnswer { "YesToAll", true, true }, QuestionAnswer { "NoToAll", false, true },
        QuestionAnswer { "CloseBox", false, false, true }, QuestionAnswer { "CloseBoxToAll", false, true, true }),
    [](const testing::TestParamInfo<QuestionAnswer>& info) { return std::string(info.param.what); });

class JournalImportAfterSeparatorChange : public JournalImportQuestion,
                                          public testing::WithParamInterface<QuestionAnswer> {
protected:
    /// Types `separators` into the page's route separators, ticking the box that lets them
    /// be typed first.
    void typeRouteSeparators(const QString& separators)
    {
        JournalImportForm* form = showForm();
        ASSERT_TRUE(form);
        auto* custom = control<QCheckBox>(form, JournalImportForm::CustomSeparatorsCheck);
        if (!custom->isChecked())
            QTest::mouseClick(custom, Qt::LeftButton);
        retype(control<QLineEdit>(form, JournalImportForm::RouteSeparatorEdit), separators);
    }

    /// The transits the tree shows, each with its label in the colour of its transit's status.
    std::set<QString> transitsOfTree() const
    {
        std::set<QString> names;
        QTreeWidgetItem* root = tree()->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i) {
            QTreeWidgetItem* item = root->child(i);
            const auto* transit = dynamic_cast<const CJBSTransit*>(tree()->GetNodeObject(item));
            if (tree()->GetNodeType(item) != ProjectTreeNodes::TransitNode || !transit)
                continue;
            names.insert(transit->GetName());
            EXPECT_TRUE(item->text(0).startsWith(transit->GetName())) << item->text(0).toStdString();
            EXPECT_EQ(item->foreground(0).color(), transit->GetStatus() ? QColor(255, 0, 0) : QColor(0, 0, 0))
                << transit->GetName().toStdString();
        }
        return names;
    }
};

// A person loads a journal into the designed project with the route separator ",", answers
// the diameter question "Нет" for all marks, then adds "-" to the separators, which cuts the
// transits' names at their hyphens, and loads the next journal, answering as the case says.
// Each load replaces transits the tree shows; the program goes on, and the project holds
// the last journal's cables, the transits its routes name under the new separators, shown
// in the tree, and the marks the answers chose.
TEST_P(JournalImportAfterSeparatorChange, TheProgramGoesOnWithWhatTheAnswersChose)
{
    const QuestionAnswer answer = GetParam();
    const CJBSTransits& designed = project->GetTransits();
    ASSERT_GT(designed.GetCount(), 0);
    for (int i = 0; i < designed.GetCount(); ++i)
        ASSERT_TRUE(designed.GetAt(i)->IsFrameComplete()) << designed.GetAt(i)->GetName().toStdString();
    const Journal next = markedJournal(2, 40, /*secondDiameters=*/true, 9911, 1, hyphenatedTransitNames);
    const Journal last = markedJournal(3, 44, /*secondDiameters=*/true, 9912, 7, hyphenatedTransitNames);

    typeRouteSeparators(QStringLiteral(","));
    ASSERT_TRUE(loadMarked(QStringLiteral("Журнал 2.xlsx"), next,
        [this] { answerQuestion({ "NoToAll", false, true }); }));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(transitsOfProject(), next.transitsCutAt(QStringLiteral(",")));
    EXPECT_EQ(transitsOfTree(), transitsOfProject());

    typeRouteSeparators(QStringLiteral(",-"));
    JournalImportForm* form = loadMarked(QStringLiteral("Журнал 3.xlsx"), last, [&] { answerQuestion(answer); });
    ASSERT_TRUE(form);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(project->GetUIConfig().GetTransitsInRouteSeparator(), QStringLiteral(",-"));

    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    EXPECT_TRUE(app->IsWorkerFinished());
    EXPECT_TRUE(mainWindow().isVisible());
    ASSERT_TRUE(findView<CSummaryExcelImportForm>());
    const std::set<QString> cut = last.transitsCutAt(QStringLiteral(",-"));
    ASSERT_TRUE(cut.count(QStringLiteral("ПК")) && cut.count(QStringLiteral("35")));
    EXPECT_EQ(transitsOfProject(), cut);
    EXPECT_EQ(transitsOfTree(), cut);
    EXPECT_EQ(cables(), static_cast<int>(last.journalIds.size()));
    expectDiametersAsAnswered(last, answer.yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, JournalImportAfterSeparatorChange,
    testing::Values(QuestionAnswer { "NoToAll", false, true }, QuestionAnswer { "YesToAll", true, true },
        QuestionAnswer { "CloseBoxToAll", false, true, true }),
    [](const testing::TestParamInfo<QuestionAnswer>& info) { return std::string(info.param.what); });

// The progress dialog's Cancel button, its Escape key or its close box while the question is
// open: the question still waits for its answer, and once it has one the import stops at the
// next row. The project keeps the first journal's cables and transits, the book the first
// diameters, and the program goes on.
TEST_F(JournalImportQuestion, CancelWhileTheQuestionIsOpenRollsTheImportBack)
{
    const std::set<QString> transitsBefore = transitsOfProject();
    const struct {
        const char* how;
        std::function<void(CCoolProgressDlg&)> cancel;
    } ways[] = {
        { "Cancel",
            [](CCoolProgressDlg& progress) {
                QTest::mouseClick(progress.findChild<QPushButton*>("2"), Qt::LeftButton);
            } },
        { "Escape", [](CCoolProgressDlg& progress) { QTest::keyClick(&progress, Qt::Key_Escape); } },
        { "close box", [](CCoolProgressDlg& progress) { progress.close(); } },
    };
    for (const auto& way : ways) {
        bool waited = false;
        JournalImportForm* form = loadMarked(QStringLiteral("Журнал 2.xlsx"), second, [&] {
            onQuestion([&](CApplyChangesDlg& dialog) {
                CCoolProgressDlg& progress = document->GetProgressDlg();
                way.cancel(progress);
                waited = progress.isVisible() && dialog.isVisible();
                QTest::mouseClick(control<QPushButton>(&dialog, CApplyChangesDlg::NoId), Qt::LeftButton);
            });
        });
        ASSERT_TRUE(form) << way.how;
        EXPECT_TRUE(waited) << way.how << ": the dialogs stay until the question is answered";
        EXPECT_FALSE(document->GetProgressDlg().isVisible()) << way.how;
        EXPECT_TRUE(app->IsWorkerFinished()) << way.how;
        EXPECT_EQ(cables(), static_cast<int>(first.journalIds.size())) << way.how;
        EXPECT_EQ(transitsOfProject(), transitsBefore) << way.how;
        EXPECT_LT(project->GetImportRowsRead(), second.loaded) << way.how;
        for (const JournalMark& mark : marks)
            EXPECT_NEAR(bookDiameter(mark), mark.first, 1e-4) << way.how;
    }
    EXPECT_EQ(questions.size(), 3);
    EXPECT_TRUE(mainWindow().isVisible());
}

// A fault part-way through the build of the second journal (the diameter question's answer
// failing, after a first "Да" rewrote one book mark's diameter): the import stops, the books
// and the project keep what they held before it (cables, transits, marks and diameters),
// the project is not marked modified, the fault is told once with its reason, and the dialogs
// are gone. The same load goes through afterwards.
TEST_F(JournalImportQuestion, AFaultPartWayThroughTheBuildLeavesTheProjectAsItWas)
{
    using Mark = std::tuple<QString, QString, double, bool>;
    const auto projectMarks = [this] {
        std::vector<Mark> held;
        const CJBSMarks& all = project->GetMarks(true);
        for (int i = 0; i < all.GetCount(); ++i) {
            const CJBSMark* mark = all.GetAt(i);
            held.emplace_back(mark->GetName(), mark->GetVeins(), mark->GetDiameter(), mark->IsDiameterChanged());
        }
        return held;
    };
    const std::set<QString> transitsBefore = transitsOfProject();
    const std::vector<Mark> marksBefore = projectMarks();
    const int typesBefore = project->GetCablesTypes().GetCount();
    document->SetModifiedFlag(false);
    const qsizetype messagesBefore = prompts.messages().size();

    int asked = 0;
    failTheSecondQuestion(asked);
    ASSERT_TRUE(loadMarked(QStringLiteral("Журнал 2.xlsx"), second));

    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    EXPECT_TRUE(app->IsWorkerFinished());
    EXPECT_TRUE(mainWindow().isVisible());
    EXPECT_FALSE(document->IsModified());
    // The two questions, then the failure, once.
    ASSERT_EQ(prompts.messages().size(), messagesBefore + 3);
    EXPECT_EQ(prompts.messages()[messagesBefore + 1].buttons, MessageService::Buttons::YesNo);
    const ScriptedPrompts::Message& told = prompts.messages().last();
    EXPECT_EQ(told.icon, MessageService::Icon::Stop);
    EXPECT_EQ(told.text, StringTable::text(20191) + QStringLiteral("\ndisk I/O error"));
    EXPECT_EQ(cables(), static_cast<int>(first.journalIds.size()));
    EXPECT_EQ(transitsOfProject(), transitsBefore);
    EXPECT_EQ(projectMarks(), marksBefore);
    EXPECT_EQ(project->GetCablesTypes().GetCount(), typesBefore);
    expectDiametersAsAnswered(first, /*yes=*/false);

    prompts.askApplyToAllWith(&CApplyChangesDlg::Ask);
    loadMarked(QStringLiteral("Журнал 2.xlsx"), second, [&] {
        for (std::size_t q = 0; q < marks.size(); ++q)
            answerQuestion({ "Yes", true, false });
    });
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(cables(), static_cast<int>(second.journalIds.size()));
    EXPECT_EQ(transitsOfProject(), second.transits);
    expectDiametersAsAnswered(second, /*yes=*/true);
}

// A list of marks asks the same question about the book's marks, after its last row; Cancel
// while the first is open leaves the dialogs waiting for the answers, and "Нет" to each ends
// the import with the book as it was.
TEST_F(JournalImportQuestion, CancelWhileAListOfMarksAsksWaitsForTheAnswers)
{
    JournalImportForm* form = showListOfMarks();
    ASSERT_TRUE(form);
    dialogs.handleNext<CCoolProgressDlg>(
        [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
    onQuestion([this](CApplyChangesDlg& dialog) {
        QTest::mouseClick(document->GetProgressDlg().findChild<QPushButton*>("2"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(&dialog, CApplyChangesDlg::NoId), Qt::LeftButton);
    });
    for (std::size_t later = 1; later < marks.size(); ++later)
        answerQuestion({ "No", false, false });
    QTest::mouseClick(control<QPushButton>(form, JournalImportForm::LoadMarksButton), Qt::LeftButton);

    EXPECT_EQ(questions.size(), static_cast<qsizetype>(marks.size()));
    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    EXPECT_TRUE(app->IsWorkerFinished());
    for (const JournalMark& mark : marks)
        EXPECT_NEAR(bookDiameter(mark), mark.first, 1e-4) << mark.name.toStdString();
    EXPECT_TRUE(mainWindow().isVisible());
}

// A fault part-way through a list of marks (the diameter question's answer failing, after a
// first "Да" rewrote one book mark's diameter): the book keeps every diameter it held, the
// fault is told once with its reason, and the dialogs are gone.
TEST_F(JournalImportQuestion, AFaultPartWayThroughAListOfMarksLeavesTheBookAsItWas)
{
    JournalImportForm* form = showListOfMarks();
    ASSERT_TRUE(form);
    const qsizetype messagesBefore = prompts.messages().size();
    int asked = 0;
    failTheSecondQuestion(asked);
    dialogs.handleNext<CCoolProgressDlg>(
        [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
    QTest::mouseClick(control<QPushButton>(form, JournalImportForm::LoadMarksButton), Qt::LeftButton);

    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    EXPECT_TRUE(app->IsWorkerFinished());
    EXPECT_TRUE(mainWindow().isVisible());
    // The two questions, then the failure, once.
    ASSERT_EQ(prompts.messages().size(), messagesBefore + 3);
    const ScriptedPrompts::Message& told = prompts.messages().last();
    EXPECT_EQ(told.icon, MessageService::Icon::Stop);
    EXPECT_EQ(told.text, StringTable::text(61700).arg(QStringLiteral("disk I/O error")));
    for (const JournalMark& mark : marks)
        EXPECT_NEAR(bookDiameter(mark), mark.first, 1e-4) << mark.name.toStdString();
}

} // namespace

TEST_F(JournalImportPage, TheRoleListShowsBothColumnsAndEveryRoleAndAClickOnALabelOpensItsChoice)
{
    mainWindow().resize(1024, 768);
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    pickFile(form, write(QStringLiteral("журнал.csv"), JournalFormat::CsvUtf8, journal(1, 9, 4242).table));
    QCoreApplication::processEvents();
    CComboBoxListCtrl* roles = form->GetRoleList();
    ASSERT_EQ(roles->topLevelItemCount(), 6);
    saveUiSnapshot(roles, QStringLiteral("journal-import-roles"));

    // Both columns lie inside the list, each role's name readable in full, every row in view.
    const int inner = roles->viewport()->width();
    EXPECT_LE(roles->header()->length(), inner);
    const QFontMetrics metrics(roles->font());
    for (int row = 0; row < roles->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* line = roles->topLevelItem(row);
        const QRect name = roles->visualRect(roles->indexFromItem(line, 1));
        EXPECT_LE(name.left() + metrics.horizontalAdvance(line->text(1)), inner) << line->text(1).toStdString();
        EXPECT_TRUE(roles->viewport()->rect().contains(roles->visualItemRect(line))) << row;
        EXPECT_GE(roles->columnWidth(0), metrics.horizontalAdvance(roles->headerItem()->text(0)));
    }

    // A person's click on the route's label: the choice opens once the button is up and stays
    // open; the route chosen, its row is no longer marked invalid.
    const QRect label = roles->visualItemRect(roles->topLevelItem(RouteRoleRow));
    const QPoint at(label.left() + 8, label.center().y());
    QTest::mousePress(roles->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(roles->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    CComboBoxListCtrl::CListComboBox* open = shownChoice(roles);
    ASSERT_TRUE(open && open->view()->isVisible());
    open->view()->setCurrentIndex(open->model()->index(6, 0));
    QTest::keyClick(open->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(roles->topLevelItem(RouteRoleRow)->background(1).color(), QColor(255, 255, 255));
}

TEST_F(JournalImportPage, TheFirstClickOnARoleAfterACsvLoadOpensItsChoiceWhereverItFalls)
{
    mainWindow().resize(1024, 768);
    JournalImportForm* form = showForm();
    ASSERT_TRUE(form);
    JournalTable table = journal(2, 7, 1717).table;
    table[0][3] = QStringLiteral("Марка кабеля по проекту (число и сечение жил)");
    const struct {
        int row;
        int column;
    } clicks[] = { { VeinsRoleRow, 1 }, { MarkRoleRow, 0 }, { RouteRoleRow, 1 } };
    for (const auto& click : clicks) {
        SCOPED_TRACE(testing::Message() << "row " << click.row << ", column " << click.column);
        // Each time a file freshly read, then one click of a person on the row.
        pickFile(form, write(QStringLiteral("журнал корпуса 2.csv"), JournalFormat::Csv1251, table));
        QCoreApplication::processEvents();
        CComboBoxListCtrl* roles = form->GetRoleList();
        QTreeWidgetItem* line = roles->topLevelItem(click.row);
        ASSERT_TRUE(line);
        QTest::mouseClick(roles->viewport(), Qt::LeftButton, {},
                          roles->visualRect(roles->indexFromItem(line, click.column)).center());
        QCoreApplication::processEvents();
        CComboBoxListCtrl::CListComboBox* open = shownChoice(roles);
        ASSERT_TRUE(open && open->view()->isVisible());
        // Its list shows the columns' captions whole.
        EXPECT_GE(open->view()->viewport()->width(), open->view()->sizeHintForColumn(0));
        EXPECT_EQ(open->itemText(4), table[0][3]);
        saveUiSnapshot(open->view()->window(), QStringLiteral("journal-import-role-choice"));
        QTest::keyClick(open->view(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}
