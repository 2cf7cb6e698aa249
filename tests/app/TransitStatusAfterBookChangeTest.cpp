// A transit's status follows the reference books that it rests on while its project is open.
#include "DrawingPagesFixture.h"

#include "catalogue/CCablesTypes.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAddEditCablesType.h"
#include "ui/dialogs/CCableTypesList.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const int autoDesignCommand = 24267;
const int clearDesignCommand = 24268;
const int incompatibleSectionsText = 13099;

/// A designed transit of the open project whose cables are of two types, power and control,
/// that the cable types book holds compatible.
class TransitStatusAfterBookChange : public DrawingPagesFixture {
protected:
    void SetUp() override
    {
        DrawingPagesFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        CCablesTypes types(app->GetStorage());
        ASSERT_TRUE(types.OpenAll());
        ASSERT_TRUE(types.SaveCableType(power, QStringLiteral("Силовой 0,4 кВ"), 0x0000FF));
        ASSERT_TRUE(types.SaveCableType(control, QStringLiteral("Контрольный"), 0x00A5FF));
        CCablesTypes pairs(app->GetStorage());
        ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
        ASSERT_TRUE(pairs.SetCompatible(power, control, true));

        transit = addDrawnTransit(QStringLiteral("Ввод 3-Н, насосная"), 8, 2, QStringLiteral("VA"), /*placed=*/true);
        ASSERT_TRUE(transit);
        CJBSCablesType* powerType = CJBSCablesType_Serializator::FindOrRead(app->GetStorage(), project->GetCablesTypes(), power);
        CJBSCablesType* controlType = CJBSCablesType_Serializator::FindOrRead(app->GetStorage(), project->GetCablesTypes(), control);
        ASSERT_TRUE(powerType && controlType);
        for (int i = 0; i < transit->GetCablesPipes().GetCount(); ++i)
            transit->GetCablesPipes().GetAt(i)->SetCablesType(i % 2 ? powerType : controlType);
        ASSERT_TRUE(transit->Validate()) << transit->GetStatus();
        document->RefreshProjectTree(false);
        clickNode(ProjectTreeNodes::TransitNode, transit);
    }

    QTreeWidgetItem* transitNode() const { return nodeIn(tree(), ProjectTreeNodes::TransitNode, transit); }

    /// Opens Справочники → Кабели → Типы, unchecks the other type in the power type's
    /// compatibility list and closes the book.
    void removeCompatibilityInTheBook()
    {
        dialogs.handleNext<CCablesTypesDlg>([this](CCablesTypesDlg& book) {
            const QList<QTreeWidgetItem*> rows = book.typesList()->findItems(QStringLiteral("Силовой 0,4 кВ"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            QTest::mouseClick(book.typesList()->viewport(), Qt::LeftButton, {}, book.typesList()->visualItemRect(rows.front()).center());
            dialogs.handleNext<CAddEditCablesType>([](CAddEditCablesType& type) {
                const QList<QTreeWidgetItem*> others
                    = type.compatibilityList()->findItems(QStringLiteral("Контрольный"), Qt::MatchExactly, 1);
                ASSERT_EQ(others.size(), 1);
                ASSERT_EQ(others.front()->checkState(0), Qt::Checked);
                others.front()->setCheckState(0, Qt::Unchecked);
                QTest::mouseClick(type.okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(book.editButton(), Qt::LeftButton);
            book.OnOK();
        });
        ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(),
            { QStringLiteral("Cправочники"), QStringLiteral("Кабели"), QStringLiteral("Типы ...") }));
        QCoreApplication::processEvents();
    }

    CDatabaseId power;
    CDatabaseId control;
    CJBSTransit* transit = nullptr;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(TransitStatusAfterBookChange, RemovedCompatibilityTurnsTheTransitInvalidAtOnce)
{
    EXPECT_EQ(transitNode()->foreground(0).color(), QColor(0, 0, 0));
    EXPECT_TRUE(tree()->NodeHint(transitNode()).contains(StringTable::text(12001)));
    EXPECT_FALSE(UserActions::isToolBarButtonEnabled(mainWindow(), autoDesignCommand));
    EXPECT_TRUE(UserActions::isToolBarButtonEnabled(mainWindow(), clearDesignCommand));

    removeCompatibilityInTheBook();

    EXPECT_TRUE(transit->GetStatus() & CJBSTransit::StatusIncompatibleSections);
    EXPECT_EQ(transitNode()->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_TRUE(tree()->NodeHint(transitNode()).contains(StringTable::text(incompatibleSectionsText)));
    // Its design is offered as one with problems: to be run again, not to be cleared.
    EXPECT_TRUE(UserActions::isToolBarButtonEnabled(mainWindow(), autoDesignCommand));
    EXPECT_FALSE(UserActions::isToolBarButtonEnabled(mainWindow(), clearDesignCommand));
    // Nothing of the transit itself changed.
    EXPECT_FALSE(transit->IsModified());
}
