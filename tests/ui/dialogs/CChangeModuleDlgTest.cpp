/*
 * Compares the dialog's module list with the rows the catalogue query gives for the same class and
 * diameter. The fixture looks up the class id, and candidates() runs the query directly to get the
 * expected ids, names and order. The tests never show the dialog: they call OnInitDialog and OnOK
 * themselves and read the controls in between.
 */
#include "ui/dialogs/CChangeModuleDlg.h"

#include "CreatedCatalogueSuite.h"

#include "catalogue/CClasses.h"
#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

/// The candidates of class "VA" for its modules' diameters, on a database of the built-in
/// catalogue made once for the suite.
class ChangeModuleDlgTest : public CreatedCatalogueSuite {
protected:
    void SetUp() override
    {
        CreatedCatalogueSuite::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before storage() is used.
        ASSERT_FALSE(HasFatalFailure());
        CClasses classes(storage());
        ASSERT_TRUE(classes.OpenAll());
        classId = classes.GetClassIdByName(QStringLiteral("VA"));
        ASSERT_TRUE(classId.IsValid());
    }
    /// The catalogue's candidates for `diameter`: ids and names without Ex.
    std::vector<std::pair<CDatabaseId, QString>> candidates(double diameter) const
    {
        CSealingModules set(storage());
        std::vector<std::pair<CDatabaseId, QString>> rows;
        // The diameter is both ends of the range. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(set.OpenForCable(classId, diameter, diameter, false, 1));
        for (; !set.IsEOF(); set.MoveNext())
            rows.emplace_back(set.GetSealingModuleId(), set.GetDisplayName(CDatabaseId(), false));
        return rows;
    }

    static QComboBox* list(CChangeModuleDlg& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("20055")); }
    static QPushButton* ok(CChangeModuleDlg& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("ok")); }

    CDatabaseId classId;
};

TEST_F(ChangeModuleDlgTest, OffersTheModulesOfTheDiameterRange)
{
    const double diameter = 24.0;
    const auto rows = candidates(diameter);
    // The cases below take rows 0 and 1.
    ASSERT_GE(rows.size(), 2u);
    struct Case {
        CDatabaseId current;
        bool ex;
        int selected;
    };
    const Case cases[] = {
        { rows[1].first, false, 1 }, // the group's module is preselected
        { CDatabaseId(999999), false, 0 }, // else the first candidate
        { rows[0].first, true, 0 }, // every name ends in " Ex"
    };
    for (const Case& c : cases) {
        // The range is the one candidates() used, so list item i must be row i.
        CChangeModuleDlg dialog(classId, CDatabaseId(), 1, false, c.ex, c.current, diameter, diameter, storage());
        dialog.OnInitDialog();
        ASSERT_EQ(list(dialog)->count(), int(rows.size()));
        for (int i = 0; i < list(dialog)->count(); ++i)
            EXPECT_EQ(list(dialog)->itemText(i), rows[i].second + (c.ex ? QStringLiteral(" Ex") : QString()));
        EXPECT_EQ(list(dialog)->currentIndex(), c.selected);
        EXPECT_TRUE(ok(dialog)->isEnabled());
        dialog.OnOK();
        // For the unknown id 999999 this is the first row's id: OK takes the selected item, not
        // the id passed in.
        EXPECT_EQ(dialog.GetModuleId(), rows[c.selected].first);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(ChangeModuleDlgTest, WithoutDiameterOrFrameNothingIsOffered)
{
    struct Case {
        CDatabaseId classId;
        double minimum;
    };
    // A minimum of 0 or -1 counts as no diameter even though the maximum is 24; the last case has
    // a diameter but no valid class.
    const Case cases[] = { { classId, 0.0 }, { classId, -1.0 }, { CDatabaseId(), 24.0 } };
    for (const Case& c : cases) {
        const CDatabaseId current(7);
        CChangeModuleDlg dialog(c.classId, CDatabaseId(), 1, false, false, current, c.minimum, 24.0, storage());
        dialog.OnInitDialog();
        EXPECT_EQ(list(dialog)->count(), 0);
        EXPECT_FALSE(ok(dialog)->isEnabled());
        dialog.OnOK(); // nothing to take: the dialog stays open
        EXPECT_EQ(dialog.GetModuleId(), current);
    }
}

} // namespace
