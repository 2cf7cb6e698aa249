#include "ui/controls/ElidingComboBox.h"

#include "support/UserActions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString longest = QStringLiteral("Кислостойкая нержавеющая сталь и хромированная медь");
const QString usual = QStringLiteral("Гальв. сталь");

/// The style of the box, keeping the text it last drew in the closed box's field.
class RecordingStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == CE_ComboBoxLabel)
            drawn = qstyleoption_cast<const QStyleOptionComboBox*>(option)->currentText;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable QString drawn;
};

/// The frame materials' list beside a picture that takes what width the list leaves, in a
/// window `width` px wide.
class ElidingComboBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&window);
        list = new ElidingComboBox(12, &window);
        list->setStyle(style.get());
        for (const QString& material : { QStringLiteral("Окрашенная сталь"), usual, longest })
            list->addItem(material);
        auto* picture = new QWidget(&window);
        picture->setMinimumWidth(150);
        layout->addWidget(list, 1);
        layout->addWidget(picture, 1);
        window.resize(420, 80);
        window.show();
        QApplication::processEvents();
    }

    /// The tip shown when the mouse rests on the closed list; empty when none.
    QString shownTip()
    {
        QToolTip::hideText();
        const QPoint centre = list->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, list->mapToGlobal(centre));
        QApplication::sendEvent(list, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    /// The text drawn in the closed list's field.
    QString drawnText()
    {
        list->repaint();
        return style->drawn;
    }

    std::unique_ptr<RecordingStyle> style = std::make_unique<RecordingStyle>();
    QWidget window;
    ElidingComboBox* list = nullptr;
};

} // namespace

// The list asks for its longest item's width, and takes less where its neighbour needs it.
TEST_F(ElidingComboBoxTest, AsksForItsLongestItemButTakesTheWidthItsLayoutGives)
{
    const int needed = list->fontMetrics().horizontalAdvance(longest);
    EXPECT_LT(list->minimumSizeHint().width(), needed);
    EXPECT_GT(list->sizeHint().width(), needed);
    EXPECT_LE(list->width(), window.width() - 150);
    EXPECT_LT(list->width(), needed);

    // An item longer still, added, asks for more.
    const QString added = longest + QStringLiteral(" (полированная)");
    const int before = list->sizeHint().width();
    list->addItem(added);
    EXPECT_GT(list->sizeHint().width(), before + list->fontMetrics().horizontalAdvance(QStringLiteral(" (полированная)")) - 2);
    window.resize(1200, window.height());
    QApplication::processEvents();
    EXPECT_GT(list->width(), list->fontMetrics().horizontalAdvance(added));
}

// The chosen item, as the field shows it and as the tip gives it, in a narrow and a wide
// window.
TEST_F(ElidingComboBoxTest, ShowsAChosenTextTooLongForItsFieldCutShortAndWholeAsItsTip)
{
    const struct {
        int windowWidth;
        QString chosen;
        bool cut;
    } cases[] = {
        { 420, longest, true },
        { 420, usual, false },
        { 1000, longest, false },
        { 420, longest, true },
    };
    for (const auto& test : cases) {
        const std::string name = test.chosen.toStdString() + " in " + std::to_string(test.windowWidth) + " px";
        window.resize(test.windowWidth, window.height());
        QApplication::processEvents();
        ASSERT_TRUE(UserActions::chooseComboItem(list, test.chosen)) << name;
        ASSERT_EQ(list->currentText(), test.chosen) << name;
        const QString drawn = drawnText();
        EXPECT_EQ(list->toolTip(), test.cut ? test.chosen : QString()) << name;
        EXPECT_EQ(shownTip(), test.cut ? test.chosen : QString()) << name;
        if (!test.cut) {
            EXPECT_EQ(drawn, test.chosen) << name;
            continue;
        }
        // Its first words, an ellipsis after them, within the field.
        ASSERT_TRUE(drawn.endsWith(QChar(0x2026))) << name << ": " << drawn.toStdString();
        EXPECT_TRUE(test.chosen.startsWith(drawn.chopped(1))) << name << ": " << drawn.toStdString();
        EXPECT_GT(drawn.size(), 10) << name;
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        EXPECT_LE(list->fontMetrics().horizontalAdvance(drawn), field.width()) << name;
    }
}

TEST_F(ElidingComboBoxTest, ItsOpenListShowsEveryItemWhole)
{
    list->showPopup();
    QAbstractItemView* open = list->view();
    ASSERT_TRUE(QTest::qWaitFor([open] { return open->isVisible(); }));
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex item = list->model()->index(row, 0);
        const QRect cell = open->visualRect(item);
        const int shown = std::min(cell.right(), open->viewport()->rect().right()) - cell.left() + 1;
        EXPECT_GE(shown, open->sizeHintForIndex(item).width()) << list->itemText(row).toStdString();
    }
    list->hidePopup();
}
