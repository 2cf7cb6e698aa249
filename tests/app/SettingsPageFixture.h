#ifndef KVX_TESTS_APP_SETTINGSPAGEFIXTURE_H
#define KVX_TESTS_APP_SETTINGSPAGEFIXTURE_H

#include "DocumentFixture.h"

#include "app/CDRNDoc.h"
#include "fw/CView.h"

#include <QString>

#include <functional>
#include <vector>

class CJBSObject;
class CDxfSpecificView;
class CJBSProject;
class CProjectTreeView;
class QComboBox;
class QLineEdit;
class QMainWindow;
class QWidget;

/// The started program's one project window, whose right-pane pages a test shows by
/// clicking their nodes in the project tree and fills through their controls.
class SettingsPageFixture : public DocumentFixture {
protected:
    using DocumentFixture::DocumentFixture;
    void SetUp() override;

    CProjectTreeView* tree() const;
    QMainWindow& mainWindow() const;
    /// The document's shown view of class `View`; null when there is none.
    template <class View> View* findView() const { return shownViewOf<View>(document); }
    /// Clicks the node of `type` that shows `object` in the tree.
    void clickNode(int type, const CJBSObject* object) const;
    /// Clicks the project's own node.
    void clickProjectNode() const;
    /// Clicks the button of command `id` on the window's toolbars.
    void clickButton(int id);
    /// Saves the sheet `view` shows as a person does: its toolbar's save menu, first item.
    /// The file name is answered by the test beforehand.
    void saveSheetFromMenu(CDxfSpecificView& view);
    /// Whether the button of command `id` is enabled after the toolbars' update.
    bool isButtonEnabled(int id);
    /// The control of `form` whose object name is the number `id`; fails the test when none.
    template <class Control> Control* control(const QWidget* form, int id) const
    {
        auto* found = form->findChild<Control*>(QString::number(id));
        EXPECT_TRUE(found) << "no control " << id;
        return found;
    }
    /// Replaces the text of `edit` as a person does: click, select all, type key by key,
    /// Cyrillic included (an empty `text` deletes the selection).
    static void retype(QLineEdit* edit, const QString& text);
    /// The same in the text field of the editable `combo`.
    static void retype(QComboBox* combo, const QString& text);
    /// What a settings page makes of each reserve text a person may type: `show` shows the
    /// page for an object whose reserve was 55 and gives the page's reserve list, `leave`
    /// shows another page, `stored` reads the object's reserve. An empty text stores `empty`;
    /// the texts refused show message 14536 with the stop icon and store 0.
    void checkReserveTexts(double empty, const std::function<QComboBox*()>& show,
        const std::function<void()>& leave, const std::function<double()>& stored);
    /// A change a person makes on a page.
    struct UserChange {
        const char* what;
        std::function<void()> make;
    };
    /// Makes each change on the page that `reshow` shows again after the document and
    /// `object` were marked unmodified, which showing must leave so; each change must mark both
    /// modified.
    void checkChangesMarkModified(CJBSObject* object, const std::function<void()>& reshow,
        const std::vector<UserChange>& changes);
    /// Stores the project under `name` with the menu's save command.
    void saveAs(const QString& name);
    /// Opens the stored project `name` with «Система / Открыть проект...», choosing its row in
    /// the list; its window's document and project become the fixture's.
    void openStored(const QString& name);
    /// Marks the document and `object` unmodified, as a save leaves them.
    void markUnmodified(CJBSObject* object) const
    {
        document->SetModifiedAndRefresh(false, object);
    }

    CDRNDoc* document = nullptr;
    CJBSProject* project = nullptr;
};

#endif
