#include "support/UserActions.h"

#include "fw/CMenu.h"
#include "fw/CWinApp.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace UserActions {

namespace {

/// The text of `action` as a person reads it.
QString readable(const QAction* action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

QAction* findEntry(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions) {
        if (!action->isSeparator() && readable(action) == text)
            return action;
    }
    return nullptr;
}

/// A click of the left button at `position` of `widget`, delivered as a click of a person
/// arrives: through the window system to the widget's window; then the event loop's turn.
void click(QWidget* widget, QPoint position)
{
    QWidget* window = widget->window();
    if (!QTest::qWaitForWindowExposed(window))
        ADD_FAILURE() << "the window is not on the screen";
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, position));
}

/// The same click, but `whileHandled` is asked right after the release has been handled,
/// before the event loop has its turn (QTest's click lets the loop run at once, which would
/// hide what the command deleted too early).
bool clickChecking(QWidget* widget, QPoint position, const std::function<bool()>& whileHandled)
{
    QWindow* window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), position);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), QTestPrivate::qtestMouseButtons, Qt::LeftButton,
                        QEvent::MouseButtonRelease, {}, QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    const bool sound = whileHandled();
    QCoreApplication::processEvents();
    return sound;
}

bool waitUntilShown(QMenu* popup, const QString& text)
{
    if (QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return true;
    ADD_FAILURE() << "the popup \"" << text.toStdString() << "\" does not open";
    return false;
}

/// The popups opened so far, the outermost first.
using OpenPopups = QList<QMenu*>;

/// Opens the popups of `path` up to the one that holds its last item, and finds that item.
/// Null, with the test failed, when a step cannot be done.
QAction* openUpTo(QMainWindow& window, const QStringList& path, OpenPopups& opened)
{
    auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
    if (!bar || path.size() < 2) {
        ADD_FAILURE() << "no menu bar, or no item named in " << path.join(QStringLiteral(" > ")).toStdString();
        return nullptr;
    }
    QAction* entry = findEntry(bar->actions(), path.front());
    if (!entry || !entry->menu()) {
        ADD_FAILURE() << "the menu bar has no entry \"" << path.front().toStdString() << "\"; it has "
                      << menuBarTexts(window).join(QStringLiteral(", ")).toStdString();
        return nullptr;
    }
    click(bar, bar->actionGeometry(entry).center());
    QMenu* popup = entry->menu();
    if (!waitUntilShown(popup, path.front()))
        return nullptr;
    opened.append(popup);
    for (qsizetype step = 1; step < path.size(); ++step) {
        const QString& text = path[step];
        QAction* item = findEntry(popup->actions(), text);
        if (!item) {
            ADD_FAILURE() << "\"" << popup->title().toStdString() << "\" has no item \"" << text.toStdString() << "\"";
            return nullptr;
        }
        if (step == path.size() - 1)
            return item;
        if (!item->menu() || !item->isEnabled()) {
            ADD_FAILURE() << "\"" << text.toStdString() << "\" is no enabled popup";
            return nullptr;
        }
        click(popup, popup->actionGeometry(item).center());
        popup = item->menu();
        if (!waitUntilShown(popup, text))
            return nullptr;
        opened.append(popup);
    }
    return nullptr;
}

void closeAll(const OpenPopups& opened)
{
    for (auto popup = opened.rbegin(); popup != opened.rend(); ++popup)
        (*popup)->hide();
}

struct ShownToolBarButton {
    QToolBar* bar = nullptr;
    QAction* action = nullptr;
};

/// The button of command `id` on a shown toolbar of `window`, after the toolbars had their
/// idle-time update; none, with the test failed, when no shown toolbar has it.
ShownToolBarButton shownToolBarButton(QMainWindow& window, int id)
{
    if (fw::CWinApp* app = fw::CWinApp::instance())
        app->OnIdle(0);
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions()) {
            if (fw::CMenu::commandId(action) == id)
                return { bar, action };
        }
    }
    ADD_FAILURE() << "no shown toolbar has a button of command " << id;
    return {};
}

} // namespace

QStringList menuBarTexts(QMainWindow& window)
{
    QStringList texts;
    auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
    for (const QAction* action : bar ? bar->actions() : QList<QAction*>())
        texts.append(readable(action));
    return texts;
}

bool chooseMenuItem(QMainWindow& window, const QStringList& path)
{
    OpenPopups opened;
    QAction* item = openUpTo(window, path, opened);
    if (!item || item->menu() || !item->isEnabled()) {
        if (item)
            ADD_FAILURE() << "\"" << path.back().toStdString() << "\" is no enabled command item";
        closeAll(opened);
        return false;
    }
    const QList<QPointer<QMenu>> guards(opened.begin(), opened.end());
    QMenu* popup = opened.back();
    // Qt goes on using the menu after the command; it may go only once that has returned.
    const bool whole = clickChecking(popup, popup->actionGeometry(item).center(), [&guards] {
        return std::all_of(guards.begin(), guards.end(), [](const QPointer<QMenu>& menu) { return !menu.isNull(); });
    });
    if (!whole)
        ADD_FAILURE() << "a menu of " << path.join(QStringLiteral(" > ")).toStdString()
                      << " was deleted while its own item was being handled";
    return whole;
}

bool isMenuItemEnabled(QMainWindow& window, const QStringList& path)
{
    OpenPopups opened;
    QAction* item = openUpTo(window, path, opened);
    const bool enabled = item && item->isEnabled();
    closeAll(opened);
    return enabled;
}

bool clickToolBarButton(QMainWindow& window, int id)
{
    const ShownToolBarButton shown = shownToolBarButton(window, id);
    if (!shown.action)
        return false;
    if (!shown.action->isEnabled()) {
        ADD_FAILURE() << "the button of command " << id << " is disabled";
        return false;
    }
    const QPointer<QWidget> button = shown.bar->widgetForAction(shown.action);
    if (clickChecking(button, button->rect().center(), [&button] { return !button.isNull(); }))
        return true;
    ADD_FAILURE() << "the button of command " << id << " was deleted while its own click was being handled";
    return false;
}

bool isToolBarButtonEnabled(QMainWindow& window, int id)
{
    const QAction* action = shownToolBarButton(window, id).action;
    return action && action->isEnabled();
}

bool isToolBarButtonPressed(QMainWindow& window, int id)
{
    const ShownToolBarButton shown = shownToolBarButton(window, id);
    const auto* button = shown.action ? qobject_cast<QToolButton*>(shown.bar->widgetForAction(shown.action)) : nullptr;
    return button && (button->isChecked() || button->isDown());
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(character.toUpper().unicode()), QString(character), {});
}

bool clickMenuBarRestoreButton(QMainWindow& window)
{
    auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
    QWidget* buttons = bar ? bar->cornerWidget(Qt::TopRightCorner) : nullptr;
    if (!buttons || !buttons->isVisible()) {
        ADD_FAILURE() << "the menu bar shows no buttons of a maximised window";
        return false;
    }
    QStyleOptionComplex option;
    option.initFrom(buttons);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    click(buttons, buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiNormalButton, buttons).center());
    return true;
}

void moveOntoOpenList(QAbstractItemView* view, const QPoint& at)
{
    QTest::mouseMove(view->viewport(), QPoint(1, 1));
    QTest::mouseMove(view->viewport(), at);
}

bool chooseComboItem(QComboBox* combo, const QString& text)
{
    int index = -1;
    for (int i = 0; i < combo->count() && index < 0; ++i) {
        const QString item = combo->itemText(i);
        if (item == text || item.startsWith(text + QLatin1Char(' ')))
            index = i;
    }
    if (index < 0) {
        ADD_FAILURE() << "the list has no item " << text.toStdString();
        return false;
    }
    if (!combo->isEnabled()) {
        ADD_FAILURE() << "the list is disabled";
        return false;
    }
    // An editable box opens its list from the arrow; its text field takes the click.
    QPoint opener = combo->rect().center();
    if (combo->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        opener = combo->style()
                     ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
                     .center();
    }
    click(combo, opener);
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); })) {
        ADD_FAILURE() << "the list does not open";
        return false;
    }
    const QModelIndex item = view->model()->index(index, combo->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    // The middle of the item's row where the open list shows it.
    const QPoint at(view->viewport()->width() / 2, view->visualRect(item).center().y());
    moveOntoOpenList(view, at);
    click(view->viewport(), at);
    if (!QTest::qWaitFor([view] { return !view->isVisible(); })) {
        ADD_FAILURE() << "the list stays open after the click on " << text.toStdString();
        return false;
    }
    return true;
}

} // namespace UserActions
