// The window of the catalogue's sealing modules, opened from the reference-book menu.
#include "DocumentFixture.h"

#include "app/CMainFrame.h"
#include "catalogue/CSealingModules.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/dialogs/CModulesInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Menu title first, then the item inside it.
const QStringList modulesCommand { QStringLiteral("Справочники"), QStringLiteral("Модули...") };

// Holds one module's id and name: the id finds its row in the database, the name finds it in the
// window.
class ModulesWindowTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        CSealingModules modules(app->GetStorage());
        // The query has to land on a row, because the id and name are read from it next. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(modules.SelectModulesForClassType(6, 1) && !modules.IsEOF());
        m_module = modules.GetSealingModuleId();
        m_name = modules.GetDisplayName(CDatabaseId(), false);
    }

    CMainFrame& mainFrame() const { return *qobject_cast<CMainFrame*>(app->GetMainWnd()); }

    /// Gives a regular module the diameter range `min` to `max`.
    void setDiameters(double min, double max)
    {
        // arg writes a double with a dot whatever the locale, so 1.5 reaches the statement as 1.5
        // and not as 1,5.
        ASSERT_TRUE(app->GetStorage()->Execute(
            QStringLiteral("update SealingModules set MinValue = %1, MaxValue = %2 where SealingModuleId = %3")
                .arg(min)
                .arg(max)
                .arg(m_module.GetValue())));
    }

    /// The diameters the window shows for that module.
    QStringList diametersShown(const CModulesInfo* window) const
    {
        // Only column 0 of the first group is searched. No match, or two modules of one name,
        // gives an empty list, so the comparison in the test fails instead of reading a wrong row.
        const QList<QTreeWidgetItem*> rows = window->moduleList(0)->findItems(m_name, Qt::MatchExactly);
        return rows.size() == 1 ? QStringList { rows[0]->text(1), rows[0]->text(2) } : QStringList();
    }

private:
    CDatabaseId m_module;
    QString m_name;
};

} // namespace

TEST_F(ModulesWindowTest, ListsTheThreeGroupsAndIsMadeAfreshOnlyOnceClosed)
{
    // Stored before the window opens, so that 12 and 40 must come back as 12.00 and 40.00.
    setDiameters(12, 40);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(), modulesCommand));
    CModulesInfo* window = mainFrame().GetModulesWindow();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Информация об уплотнительных модулях"));
    for (int group = 0; group < 3; ++group) {
        SCOPED_TRACE(group);
        const QTreeWidget* list = window->moduleList(group);
        EXPECT_GT(list->topLevelItemCount(), 0);
        const QTreeWidgetItem* header = list->headerItem();
        EXPECT_EQ(QStringList({ header->text(0), header->text(1), header->text(2) }),
            QStringList({ QStringLiteral("Назв. модуля"), QStringLiteral("Мин. диаметр"), QStringLiteral("Макс. диаметр") }));
    }
    EXPECT_EQ(diametersShown(window), QStringList({ QStringLiteral("12.00"), QStringLiteral("40.00") }));
    EXPECT_FALSE(window->logoLabel()->pixmap().isNull());
    saveUiSnapshot(window, QStringLiteral("modules-window"));

    // While it is open the command only brings it up.
    setDiameters(1.5, 12);
    // The database now holds 1.5 to 12. The same pointer and the old 12.00 and 40.00 show that the
    // command neither made a second window nor read the rows again.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(), modulesCommand));
    EXPECT_EQ(mainFrame().GetModulesWindow(), window);
    EXPECT_EQ(diametersShown(window), QStringList({ QStringLiteral("12.00"), QStringLiteral("40.00") }));

    window->findChild<QPushButton*>(QStringLiteral("close"))->click();
    EXPECT_FALSE(window->isVisible());
    // The closed window is still read here, so its object has to outlive the click on its button.
    EXPECT_TRUE(window->logoLabel()->pixmap().isNull());
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(), modulesCommand));
    CModulesInfo* fresh = mainFrame().GetModulesWindow();
    ASSERT_TRUE(fresh && fresh->isVisible());
    EXPECT_EQ(diametersShown(fresh), QStringList({ QStringLiteral("1.50"), QStringLiteral("12.00") }));
    // The search covers all descendants of the main frame, so a count of one means the closed
    // window is no longer among them.
    EXPECT_EQ(mainFrame().findChildren<CModulesInfo*>().size(), 1);
}
