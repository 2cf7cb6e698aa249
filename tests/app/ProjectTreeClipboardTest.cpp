// Projects and transits copied, cut and pasted through the project tree as exchange files,
// within a project and between project windows, and the clipboard keys in the label editor.
#include "ProjectTreeFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/CFileManager.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

using namespace ProjectTreeNodes;
using Icon = MessageService::Icon;
using Answer = MessageService::Answer;

// Visible captions of the items, spaces and dots included. chooseProjectItem and runContextItem
// both find their item by this text, so a changed caption in the program has to be changed here
// too.
const QString copyItem = QStringLiteral("Копировать объект ...");
const QString cutItem = QStringLiteral("Вырезать объект ...");
const QString pasteItem = QStringLiteral("Вставить объект ...");

// Helpers that put files on the clipboard, read them back and build exchange files by hand. The
// project, its document, the tree and the recorded prompts come from the fixture, so each test
// starts from those and adds its own transits.
class ProjectTreeClipboard : public ProjectTreeFixture {
protected:
    /// Cables of the journal `ids`, of random diameters, laid through `transit`.
    static void layCables(CJBSTransit* transit, const QStringList& ids)
    {
        // The cable is made by the project that owns the transit and then added to the transit, so
        // it counts in both lists. The tests rely on this when they compare the project's cable
        // count with the transit's.
        CJBSProject* owner = transit->GetProject();
        for (const QString& id : ids) {
            CJBSProjectCablePipe* cable = owner->NewCablePipe();
            cable->SetJournalId(id);
            // bounded(500) gives 0 to 499, so the diameter runs from 6.0 to 55.9 in steps of 0.1.
            // No test here checks the value.
            cable->SetDiameter(6.0 + QRandomGenerator::global()->bounded(500) / 10.0);
            transit->AddCablePipe(cable);
        }
    }


    /// The local files the clipboard offers.
    static QStringList clipboardFiles()
    {
        QStringList files;
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // A clipboard without data gives an empty list instead of a null access. A URL that is not
        // a local file would still add an entry, an empty string, because toLocalFile returns that
        // for it.
        for (const QUrl& url : data ? data->urls() : QList<QUrl>())
            files << url.toLocalFile();
        return files;
    }

    /// Runs the item `text` of the context menu of `item`; false when it is greyed.
    bool runContextItem(QTreeWidgetItem* item, const QString& text)
    {
        // A menu that did not open and an item that was not found also give false, just like a
        // greyed item. A test expecting false therefore cannot tell these apart.
        QMenu* menu = openContextMenu(item);
        QAction* action = menu ? menuItem(menu, text) : nullptr;
        // The state is read before the trigger and kept, because the action may change the very
        // conditions that enabled it. True means only that the item could be chosen, not that the
        // paste or copy succeeded.
        const bool enabled = action && action->isEnabled();
        if (enabled)
            action->trigger();
        // Closed on both paths, so that a greyed item does not leave the menu open for the next
        // step of the test.
        if (menu)
            menu->close();
        return enabled;
    }

    // Replaces the clipboard's content with these files alone, in the given order. Tests that
    // offer two files expect the messages in that same order.
    static void offerFiles(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        QApplication::clipboard()->setMimeData(data);
    }

    // A file that cannot be opened gives the same empty array as an empty file, so callers assert
    // that the result is not empty before they build on it.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// A file of the transfer folder as the program copies one.
    static QString transferFile(const QString& name, const QByteArray& content)
    {
        // The name is appended straight to what CreateTempFile returns, with no separator added.
        // One test holds three files named "Ввод 1.xml" at once, which works only if each call
        // returns a different prefix; otherwise the later ones would overwrite the earlier.
        const QString path = CFileManager().CreateTempFile() + name;
        QFile file(path);
        // ASSERT macros cannot be used in a function that returns a value, so a failure is
        // recorded with ADD_FAILURE and the path is returned all the same. The QFile closes as it
        // leaves scope, so the content is written out before the caller uses the path.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            ADD_FAILURE() << path.toStdString();
        return path;
    }
};

// Copies through the clipboard and pastes twice with the original as the current item. Since the
// current item stays on the original, the second paste lands directly after it too, ahead of the
// first copy.
TEST_F(ProjectTreeClipboard, ACopyPastedIntoItsProjectIsNamedAsACopyAndFollowsTheOriginal)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2-К") });
    layCables(transit(0), { QStringLiteral("КВ-114"), QStringLiteral("1КС-207/3") });
    // Taken after the cables are laid, so that an unchanged count after the paste shows the copy
    // reusing the cables of the same journal ids instead of adding two more.
    const int cables = project.GetCablesPipes().GetCount();
    QTreeWidgetItem* original = node(TransitNode, transit(0));
    tree->setCurrentItem(original);

    ASSERT_TRUE(chooseProjectItem(copyItem));
    const QStringList files = clipboardFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("Ввод 1.xml"));
    EXPECT_TRUE(files[0].startsWith(CFileManager().GetFolder()));
    EXPECT_EQ(CDRNXMLio(app->GetStorage()).DetectXmlKind(files[0]), ExchangeFileKind::Transit);

    // Cleared just before the paste, so that the later IsModified check can only be met by the
    // paste itself and not by the preparation above.
    document->SetModifiedFlag(false);
    ASSERT_TRUE(chooseProjectItem(pasteItem));
    const QStringList once { QStringLiteral("Ввод 1"), QStringLiteral("Копия Ввод 1"), QStringLiteral("Ввод 2-К") };
    EXPECT_EQ(transitNames(project), once);
    EXPECT_EQ(transitNodeNames(tree), once);
    EXPECT_EQ(tree->currentItem(), original);
    // Index 1 is now the copy, because it was inserted right after the original; "Ввод 2-К" has
    // moved to index 2.
    EXPECT_EQ(transit(1)->GetCablesPipes().GetCount(), 2);
    EXPECT_EQ(project.GetCablesPipes().GetCount(), cables) << "the copy lays the same journal's cables";
    EXPECT_EQ(transit(1)->GetUid(), project.GetUid());
    EXPECT_TRUE(document->IsModified());

    // The main window's key pastes again, after the same original.
    QTest::keyClick(tree, Qt::Key_V, Qt::ControlModifier);
    // "Копия Ввод 1" is taken by now, so the prefix is put on a second time. The newer copy stands
    // before the older one because both follow the original.
    EXPECT_EQ(transitNames(project),
        QStringList({ QStringLiteral("Ввод 1"), QStringLiteral("Копия Копия Ввод 1"), QStringLiteral("Копия Ввод 1"),
            QStringLiteral("Ввод 2-К") }));
    EXPECT_EQ(transitNodeNames(tree), transitNames(project));
    // The last two nodes under the root must still be these two, so pasted transits are inserted
    // before them and not appended at the end.
    EXPECT_EQ(rootChildTypes().mid(rootChildTypes().size() - 2),
        (QList<int> { ProjectSpecificationNode, AllDrawingsNode }));
}

// The exchange file carries the uid of the project it came from. In a project with another uid the
// transit keeps its name, without "Копия", and a name already in use leads to a refusal instead of
// a renamed copy.
TEST_F(ProjectTreeClipboard, APasteIntoAnotherProjectKeepsTheNameOrIsRefusedWhenItIsTaken)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 3") });
    layCables(transit(0), { QStringLiteral("КВ-114"), QStringLiteral("1КС-207/3") });
    ASSERT_TRUE(runContextItem(node(TransitNode, transit(0)), copyItem));

    CDRNDoc* other = openNewProject();
    ASSERT_TRUE(other);
    CJBSProject& empty = *other->GetProject();
    CProjectTreeView* otherTree = treeOf(other);
    // A project without transits shows no specification node. The check after the paste expects
    // one, so the first transit must also bring this node into the tree.
    ASSERT_FALSE(nodeIn(otherTree, ProjectSpecificationNode));
    ASSERT_TRUE(runContextItem(otherTree->topLevelItem(0), pasteItem));
    EXPECT_EQ(transitNames(empty), QStringList { QStringLiteral("Ввод 1") });
    EXPECT_EQ(empty.GetCablesPipes().GetCount(), 2);
    // The pasted transit reports the uid of its new project, not the one written in the file.
    EXPECT_EQ(empty.GetTransits().GetAt(0)->GetUid(), empty.GetUid());
    EXPECT_EQ(rootChildTypes(otherTree).mid(rootChildTypes(otherTree).size() - 3),
        (QList<int> { TransitNode, ProjectSpecificationNode, AllDrawingsNode }));

    // The same file again: its project is another one, and the name is taken now.
    prompts.answerMessage(Answer::Ok);
    // The item is enabled although the paste will be refused, since the file itself is a valid
    // transit. The refusal shows only in the message, whose answer had to be queued before the
    // trigger.
    ASSERT_TRUE(runContextItem(otherTree->topLevelItem(0), pasteItem));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("Ввод 1 уже существует"));
    EXPECT_EQ(prompts.messages()[0].icon, Icon::Exclamation);
    EXPECT_EQ(transitNames(empty), QStringList { QStringLiteral("Ввод 1") });
    EXPECT_EQ(transitNodeNames(otherTree), transitNames(empty));
    // Still 2, so the refused paste left no cables behind.
    EXPECT_EQ(empty.GetCablesPipes().GetCount(), 2);
}

TEST_F(ProjectTreeClipboard, AFreshProjectPastesWithTheMenuAndTheKeyAsWithItsContextMenu)
{
    addTransits({ QStringLiteral("Ввод 4-Э, щитовая") });
    layCables(transit(0), { QStringLiteral("4Э-301"), QStringLiteral("4Э-302/1"), QStringLiteral("4К-017") });
    ASSERT_TRUE(runContextItem(node(TransitNode, transit(0)), copyItem));

    // Each entry is one way to paste. An ASSERT inside a lambda leaves only that lambda, so the
    // checks after the call still run and show what the paste did.
    const struct {
        const char* how;
        std::function<void()> paste;
    } ways[] = {
        { "the menu", [this] { ASSERT_TRUE(chooseProjectItem(pasteItem)); } },
        { "Ctrl+V where the new window has the keyboard",
            [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // A new project for each way, so that the second paste of the same file does not meet the
        // name left by the first.
        CDRNDoc* fresh = openNewProject();
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(UserActions::isMenuItemEnabled(mainFrame(), { QStringLiteral("Текущий проект"), pasteItem }));
        // The new window gives its tree the keyboard.
        EXPECT_TRUE(treeOf(fresh)->isAncestorOf(QApplication::focusWidget()) || treeOf(fresh)->hasFocus())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no widget")
            << " has the focus";
        // The key entry asks for the focus widget at this moment, not when the table was built, so
        // it reaches the window opened in this round.
        way.paste();
        EXPECT_EQ(transitNames(*fresh->GetProject()), QStringList { QStringLiteral("Ввод 4-Э, щитовая") });
        EXPECT_EQ(transitNodeNames(treeOf(fresh)), transitNames(*fresh->GetProject()));
        EXPECT_EQ(fresh->GetProject()->GetCablesPipes().GetCount(), 3);
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ProjectTreeClipboard, PastesThatCannotBeDoneChangeNothingAndSaySo)
{
    // Exactly at the limit: "Копия " adds 6 characters, so a copy in the same project would need
    // 56 and pass the 50 allowed.
    const QString fifty = QStringLiteral("Кабельный ввод КВ-12 насосной станции, ось А/7, №3");
    ASSERT_EQ(fifty.size(), 50);
    addTransits({ QStringLiteral("Ввод 1"), fifty });
    layCables(transit(0), { QStringLiteral("КВ-114") });
    ASSERT_TRUE(runContextItem(node(TransitNode, transit(0)), copyItem));
    // value(0) gives an empty path when the clipboard holds no file, so the assertion below fails
    // cleanly instead of an index going out of range.
    const QByteArray exported = contentOf(clipboardFiles().value(0));
    ASSERT_FALSE(exported.isEmpty());
    QByteArray versionZero = exported;
    // The closing quote is part of the pattern, so an XML declaration with version="1.0" would not
    // match.
    versionZero.replace("version=\"1\"", "version=\"0\"");
    ASSERT_NE(versionZero, exported);
    QByteArray foreign = exported;
    // With another uid the file counts as coming from a different project, so "Ввод 1" keeps its
    // name and collides instead of becoming a copy.
    foreign.replace(project.GetUid().toUtf8(), "{0D3C51A7-99B2-4C1E-8F07-6A5E2B14C9D3}");
    // The cable gets an id this project lacks. Were a refused paste to leave it behind, the cable
    // count would rise, whereas the known КВ-114 could be reused unnoticed.
    foreign.replace("КВ-114", "КВ-9001");
    ASSERT_NE(foreign, exported);

    // What is told, as a pattern: a text, or a refusal at a place of the file `path`.
    const auto told
        = [](int textId) { return QRegularExpression::escape(StringTable::text(textId)); };
    // LINE and COLUMN are plain letters, so they pass through escape unchanged and are swapped for
    // number patterns afterwards. Patterns put in directly would be escaped and match only
    // themselves.
    const auto refusedAt = [](const QString& path, int reasonId) {
        return QRegularExpression::escape(
            StringTable::text(24275).arg(QDir::toNativeSeparators(path), QStringLiteral("LINE"),
                QStringLiteral("COLUMN"), StringTable::text(reasonId)))
            .replace(QStringLiteral("LINE"), QStringLiteral("[1-9][0-9]*"))
            .replace(QStringLiteral("COLUMN"), QStringLiteral("[1-9][0-9]*"));
    };
    const QString cutOffFile
        = transferFile(QStringLiteral("Ввод 1.xml"), exported.left(exported.size() / 2));
    const int cutOffText = 24278;
    struct Case {
        const char* what;
        QStringList files; // empty: the copy of the 50-character transit
        QStringList messages; // what each file tells
        // Whether the menu offers paste at all. It is true even where every offered file is
        // refused, as long as one of them is recognised as a transit file.
        bool pasteEnabled;
    };
    // The last two cases belong together: the cut-off file alone greys the item and tells nothing,
    // but beside a file that paste takes it is reported with its place.
    const Case cases[] = {
        { "a copy whose name would pass 50 characters", {},
            { QRegularExpression::escape(
                StringTable::text(11747).replace(QStringLiteral("%s"), fifty)) },
            true },
        { "a transit of another project whose name is taken",
            { transferFile(QStringLiteral("Ввод 1.xml"), foreign) },
            { QStringLiteral("Ввод 1 уже существует") }, true },
        { "a transit file of version 0",
            { transferFile(QStringLiteral("Ввод 1.xml"), versionZero) }, { told(61697) }, true },
        { "a cut-off transit file beside a transit file of version 0",
            { cutOffFile, transferFile(QStringLiteral("Ввод 2.xml"), versionZero) },
            { refusedAt(cutOffFile, cutOffText), told(61697) }, true },
        { "a cut-off transit file", { cutOffFile }, {}, false },
    };
    // Taken once for all cases, so anything a refused paste leaves behind also fails the cases
    // after it.
    const QStringList names = transitNames(project);
    const int cables = project.GetCablesPipes().GetCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.files.isEmpty())
            ASSERT_TRUE(runContextItem(node(TransitNode, transit(1)), copyItem));
        else
            offerFiles(c.files);
        // The recorded messages pile up over the cases, so each case looks only at those after
        // this count.
        const qsizetype messages = prompts.messages().size();
        for (qsizetype file = 0; file < c.messages.size(); ++file)
            prompts.answerMessage(Answer::Ok);
        EXPECT_EQ(runContextItem(tree->topLevelItem(0), pasteItem), c.pasteEnabled);
        // Fatal, because the loop below reads the messages by index.
        ASSERT_EQ(prompts.messages().size(), messages + c.messages.size());
        for (qsizetype i = 0; i < c.messages.size(); ++i) {
            const auto& message = prompts.messages().at(messages + i);
            // The anchors make the pattern cover the whole message, so extra text before or after
            // it fails.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(c.messages.at(i)))
                            .match(message.text)
                            .hasMatch())
                << message.text.toStdString();
            EXPECT_EQ(message.icon, Icon::Exclamation);
        }
        EXPECT_EQ(transitNames(project), names);
        EXPECT_EQ(transitNodeNames(tree), names);
        EXPECT_EQ(project.GetCablesPipes().GetCount(), cables);
    }
}

TEST_F(ProjectTreeClipboard, APastedFileThatIsNotWellFormedIsRefusedAtItsPlaceAndChangesNothing)
{
    addTransits({ QStringLiteral("Ввод 1") });
    layCables(transit(0), { QStringLiteral("КВ-114") });
    ASSERT_TRUE(runContextItem(node(TransitNode, transit(0)), copyItem));
    QByteArray copied = contentOf(clipboardFiles().value(0));
    ASSERT_FALSE(copied.isEmpty());
    // A cable of a mark the book lacks: reading it adds the mark, which a refusal takes back.
    copied.replace("journal_id=\"КВ-114\"", "journal_id=\"КВ-7001\" mark=\"КГН-новая\" veins=\"3x2,5\"");
    // Makes sure the replacement took hold. Without the new mark, the checks that the number of
    // marks is unchanged would pass without proving anything.
    ASSERT_TRUE(copied.contains("КГН-новая"));
    // A file that is not well-formed has no kind, so that alone it leaves paste greyed; beside
    // a file paste takes, it is told. The other file, of version 0, is refused as well.
    QByteArray versionZero = copied;
    versionZero.replace("version=\"1\"", "version=\"0\"");
    const QString refusedVersion = transferFile(QStringLiteral("Ввод 8.xml"), versionZero);

    CDRNStorage& storage = *CDRNApp::current()->GetStorage();
    // Runs the query anew at each call, so the results before and after a paste can be compared.
    const auto marks = [&storage] { return columnOf(storage, QStringLiteral("select count(*) as n from MarksCables")); };
    const auto lineOf = [](const QByteArray& content, const char* marker) {
        return content.left(content.indexOf(marker)).count('\n') + 1;
    };
    const struct {
        const char* what;
        const char* written;
        const char* faulty;
        // The column lies just past the text that reveals the fault, for an element that starts
        // its line. `<transit name="Ввод 1" name` is 27 characters, giving 28; `</cabel>` is 8,
        // giving 9; `<frame broken c` is 15, giving 16. Counted in UTF-8 bytes, the first would be
        // 4 more for its Cyrillic letters.
        qsizetype column; // in characters, where the fault is found
        int reason;
    } cases[] = {
        { "an attribute without a value", "<frame class=", "<frame broken class=", 16, 251 },
        { "an end tag naming another element", "</cable>", "</cabel>", 9, 253 },
        { "an attribute given twice", "<transit name=\"Ввод 1\"", "<transit name=\"Ввод 1\" name=\"Ввод 9\"", 28, 252 },
    };
    const QStringList names = transitNames(project);
    const int cables = project.GetCablesPipes().GetCount();
    const QString marksBefore = marks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(copied.contains(c.written));
        QByteArray content = copied;
        // Only the first occurrence is changed, so the file holds a single fault. Position and
        // length are in bytes, as QByteArray counts them, unlike the expected column.
        const qsizetype at = content.indexOf(c.written);
        content.replace(at, qsizetype(qstrlen(c.written)), c.faulty);
        const QString path = transferFile(QStringLiteral("Ввод 9.xml"), content);
        offerFiles({ path });
        EXPECT_FALSE(runContextItem(tree->topLevelItem(0), pasteItem));
        // Ctrl+V says nothing of it either.
        tree->setCurrentItem(tree->topLevelItem(0));
        // The key is tried with the root current and the tree focused, the same place the context
        // menu was opened on.
        tree->setFocus();
        const qsizetype told = prompts.messages().size();
        QTest::keyClick(tree, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(prompts.messages().size(), told);
        EXPECT_EQ(transitNames(project), names);
        offerFiles({ path, refusedVersion });
        const qsizetype messages = prompts.messages().size();
        // One answer for each of the two refusals, queued before the paste shows its messages.
        prompts.answerMessage(Answer::Ok);
        prompts.answerMessage(Answer::Ok);
        EXPECT_TRUE(runContextItem(tree->topLevelItem(0), pasteItem));
        ASSERT_EQ(prompts.messages().size(), messages + 2);
        // The four arguments fill the text in order: path, line, column, reason. The faulty file
        // was offered first, so its message comes first, and the version refusal is the last one.
        EXPECT_EQ(prompts.messages().at(messages).text,
            StringTable::text(24275)
                .arg(QDir::toNativeSeparators(path))
                .arg(lineOf(content, c.faulty))
                .arg(c.column)
                .arg(StringTable::text(c.reason)));
        EXPECT_EQ(prompts.messages().at(messages).icon, Icon::Exclamation);
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(61697));
        EXPECT_EQ(transitNames(project), names);
        EXPECT_EQ(transitNodeNames(tree), names);
        EXPECT_EQ(project.GetCablesPipes().GetCount(), cables);
        // Most telling for the `</cabel>` case, where the fault comes after the start tag that
        // names the new mark.
        EXPECT_EQ(marks(), marksBefore);
    }

    // The same file whole is pasted, with its cable and mark.
    offerFiles({ transferFile(QStringLiteral("Ввод 9.xml"), copied) });
    // Shows that this content does add a mark when accepted, so the unchanged counts above are due
    // to the refusals and not to a file that never adds one.
    EXPECT_TRUE(runContextItem(tree->topLevelItem(0), pasteItem));
    EXPECT_EQ(transitNames(project).size(), names.size() + 1);
    EXPECT_NE(marks(), marksBefore);
}

TEST_F(ProjectTreeClipboard, CutTakesTheTransitAwayOnceItIsOnTheClipboard)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2"), QStringLiteral("Ввод 3") });
    layCables(transit(1), { QStringLiteral("КВ-114") });
    // Kept as a pointer, because the indexes of later transits shift once the second one is cut.
    CJBSTransit* first = transit(0);
    tree->setCurrentItem(node(TransitNode, transit(1)));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(prompts.messages().isEmpty()) << "cut asks nothing";
    EXPECT_EQ(transitNames(project), QStringList({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 3") }));
    ASSERT_EQ(clipboardFiles().size(), 1);
    EXPECT_EQ(QFileInfo(clipboardFiles()[0]).fileName(), QStringLiteral("Ввод 2.xml"));

    // Pasted back after the transit of the caret, under its own name.
    tree->setCurrentItem(node(ComponentsNode, first));
    // The current item is a node inside the first transit, not the transit's own node, and the
    // paste still goes after that transit. The cut has freed the name, so no "Копия" is put before
    // it.
    ASSERT_TRUE(chooseProjectItem(pasteItem));
    EXPECT_EQ(transitNames(project),
        QStringList({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2"), QStringLiteral("Ввод 3") }));
    EXPECT_EQ(transitNodeNames(tree), transitNames(project));
    EXPECT_EQ(transit(1)->GetCablesPipes().GetCount(), 1);

    // Cutting the project copies it and takes nothing away.
    ASSERT_TRUE(runContextItem(tree->topLevelItem(0), cutItem));
    ASSERT_EQ(clipboardFiles().size(), 1);
    EXPECT_EQ(QFileInfo(clipboardFiles()[0]).fileName(), project.GetName() + QStringLiteral(".xml"));
    EXPECT_EQ(CDRNXMLio(app->GetStorage()).DetectXmlKind(clipboardFiles()[0]), ExchangeFileKind::Project);
    EXPECT_FALSE(runContextItem(tree->topLevelItem(0), pasteItem)) << "a project file is no transit";
    EXPECT_EQ(project.GetTransits().GetCount(), 3);
}

// While a label is edited, the clipboard keys must act on the editor's text and not on the transit
// beneath it. The transit count is checked along the way, since a cut reaching the tree would
// remove one.
TEST_F(ProjectTreeClipboard, TheKeysInTheLabelEditorWorkOnItsText)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2") });
    QClipboard* clipboard = QApplication::clipboard();
    QLineEdit* edit = openLabelEditor(node(TransitNode, transit(0)));
    ASSERT_TRUE(edit);

    edit->setSelection(0, 4);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Ввод"));
    // Position 4 is the space, so one character from position 5 selects just "1".
    edit->setSelection(5, 1);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("Ввод 1")) << "cut in the editor deletes nothing";
    EXPECT_EQ(project.GetTransits().GetCount(), 2);

    edit->deselect();
    // Ctrl+Insert works as a second copy key. A plain QLineEdit would leave the clipboard as it
    // was when nothing is selected; this editor empties it.
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(clipboard->text().isEmpty()) << "an empty selection empties the clipboard";

    clipboard->setText(QStringLiteral("Ввод Щ-2, кровля"));
    // The cursor stands inside the word with nothing selected, where an ordinary paste would
    // insert the text in the middle. This is what shows that the whole text is replaced.
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("Ввод Щ-2, кровля")) << "the whole text is replaced";
    QTest::keyClick(edit, Qt::Key_Return);
    // Lets queued events run after Return has ended the editing, before the transit's name is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(transit(0)->GetName(), QStringLiteral("Ввод Щ-2, кровля"));
    EXPECT_EQ(project.GetTransits().GetCount(), 2);
}

} // namespace
