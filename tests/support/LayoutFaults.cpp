#include "support/LayoutFaults.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

namespace {

/// The slack allowed for rounding in the metrics of a font.
constexpr int slack = 1;

QString describe(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        text = group->title();
    else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        text = combo->currentText();
    const QRect at = widget->geometry();
    return QStringLiteral("%1 '%2' \"%3\" at %4,%5 %6x%7")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text.left(40))
        .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
}

/// The text as shown: a mnemonic's '&' is not drawn.
QString shownText(QString text, bool mnemonic)
{
    if (mnemonic)
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widest(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

/// Whether `combo` widens itself to its items rather than taking a width of its own.
bool sizedToItems(const QComboBox* combo)
{
    return combo->sizeAdjustPolicy() == QComboBox::AdjustToContents
        || combo->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
}

/// Every item of `combo`, not only the chosen one, and the text shown in it (typed into an
/// editable one) must fit its field: a person picks any item, and the box shows it cut. A box
/// that takes a width of its own rather than its items' shows a text too long for it cut
/// short, which its tooltip then gives whole; its other items are read in its open list.
void checkComboItems(const QComboBox* combo, const QString& formName, QStringList& faults)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics metrics(combo->font());
    int needed = 0;
    QString longest;
    const auto consider = [&](const QString& text, bool icon) {
        const int width = metrics.horizontalAdvance(text) + (icon ? combo->iconSize().width() + 4 : 0);
        if (width > needed) {
            needed = width;
            longest = text;
        }
    };
    consider(combo->currentText(), !combo->itemIcon(combo->currentIndex()).isNull());
    if (!sizedToItems(combo) && combo->toolTip() == combo->currentText())
        return;
    for (int item = 0; item < combo->count() && sizedToItems(combo); ++item)
        consider(combo->itemText(item), !combo->itemIcon(item).isNull());
    if (needed > field.width() + slack)
        faults << formName + QStringLiteral(": ") + describe(combo)
                + QStringLiteral(": item \"%1\" needs %2 px, has %3").arg(longest).arg(needed).arg(field.width());
}

void checkText(const QWidget* widget, const QString& formName, QStringList& faults)
{
    const QFontMetrics metrics(widget->font());
    const QString where = formName + QStringLiteral(": ") + describe(widget);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || !label->pixmap().isNull() || Qt::mightBeRichText(label->text()))
            return;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height() + slack)
                faults << where + QStringLiteral(": wrapped text needs %1 px of height, has %2").arg(needed).arg(label->height());
            return;
        }
        const QString text = shownText(label->text(), label->buddy() != nullptr);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (widest(metrics, text) > room.width() + slack)
            faults << where + QStringLiteral(": text needs %1 px, has %2").arg(widest(metrics, text)).arg(room.width());
        if (lines * metrics.height() > room.height() + 2 * slack + 2)
            faults << where + QStringLiteral(": text needs %1 px of height, has %2").arg(lines * metrics.height()).arg(room.height());
        return;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return;
        int needed = widest(metrics, shownText(button->text(), true));
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            needed = button->sizeHint().width();
        else
            needed += 8;
        if (needed > button->width() + slack)
            faults << where + QStringLiteral(": text needs %1 px, has %2").arg(needed).arg(button->width());
        if (metrics.height() > button->height() + slack)
            faults << where + QStringLiteral(": text needs %1 px of height, has %2").arg(metrics.height()).arg(button->height());
        return;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        const int needed = metrics.horizontalAdvance(shownText(group->title(), true)) + 16;
        if (!group->title().isEmpty() && needed > group->width())
            faults << where + QStringLiteral(": title needs %1 px, has %2").arg(needed).arg(group->width());
        return;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        checkComboItems(combo, formName, faults);
}

/// Whether `view` scrolls its rows sideways: what its edge cuts is brought into view.
bool scrollsSideways(const QAbstractItemView* view)
{
    return view->horizontalScrollBar()->maximum() > 0;
}

/// The texts of the rows of `view` in sight that its columns or its edge cut short; the
/// edge of a view that scrolls sideways cuts nothing.
void checkItems(const QAbstractItemView* view, const QString& formName, QStringList& faults)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QRect inSight = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = view->visualRect(index);
            if (text.isEmpty() || !cell.intersects(inSight) || view->indexWidget(index))
                continue;
            const int needed = view->sizeHintForIndex(index).width();
            const int shown
                = (scrollsSideways(view) ? cell.right() : std::min(cell.right(), inSight.right())) - cell.left() + 1;
            if (needed > shown + slack)
                faults << formName + QStringLiteral(": ") + describe(view)
                        + QStringLiteral(": item \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(shown);
        }
    }
}

void checkHeader(const QAbstractItemView* view, const QString& formName, QStringList& faults)
{
    const QHeaderView* header = view->findChild<QHeaderView*>();
    if (!header || !header->isVisibleTo(view) || header->orientation() != Qt::Horizontal)
        return;
    const QFontMetrics metrics(header->font());
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        // A picture in the heading (a sort arrow) stands before its text.
        const bool pictured = !header->model()->headerData(section, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull();
        const int picture = pictured ? header->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) : 0;
        const int needed = metrics.horizontalAdvance(text) + 8 + picture;
        if (!text.isEmpty() && needed > header->sectionSize(section) + slack)
            faults << formName + QStringLiteral(": ") + describe(view)
                    + QStringLiteral(": header \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(header->sectionSize(section));
        // A heading that the list's edge cuts in two reads as a word cut short.
        const int start = header->sectionViewportPosition(section);
        const int shownWidth = header->viewport()->width() - start;
        if (!text.isEmpty() && !scrollsSideways(view) && start < header->viewport()->width()
            && shownWidth < header->sectionSize(section) && shownWidth < needed)
            faults << formName + QStringLiteral(": ") + describe(view)
                    + QStringLiteral(": header \"%1\" cut by the list's edge at %2 px").arg(text).arg(shownWidth);
    }
}

/// Whether the children of `widget` are controls placed on it (forms, pages, group boxes,
/// plain containers) rather than the parts of one control (lists, combo boxes, edits...).
bool holdsControls(const QWidget* widget)
{
    if (qobject_cast<const QAbstractScrollArea*>(widget))
        return false;
    return qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QStackedWidget*>(widget)
        || qobject_cast<const QTabWidget*>(widget) || qobject_cast<const QSplitter*>(widget)
        || widget->metaObject() == &QWidget::staticMetaObject || widget->metaObject() == &QFrame::staticMetaObject
        || widget->inherits("fw::CFormView") || widget->inherits("fw::CPropertyPage") || widget->inherits("QDialog");
}

/// The part of `widget`'s rectangle (in its parent's coordinates) that shows something: the
/// text or picture of a label as aligned, the indicator and text of a check box or radio
/// button; the whole rectangle of any other control.
QRect drawnRect(const QWidget* widget)
{
    const QRect whole = widget->geometry();
    QSize drawn = whole.size();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        alignment = label->alignment();
        const QFontMetrics metrics(label->font());
        if (!label->pixmap().isNull()) {
            drawn = label->pixmap().deviceIndependentSize().toSize();
        } else if (label->wordWrap()) {
            drawn.setHeight(label->heightForWidth(whole.width()));
        } else if (!Qt::mightBeRichText(label->text())) {
            const QString text = shownText(label->text(), label->buddy() != nullptr);
            drawn = QSize(widest(metrics, text) + 2 * label->margin(),
                (int(text.count(QLatin1Char('\n'))) + 1) * metrics.height());
        }
    } else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        // The indicator and the text, without the style's margins around them.
        const bool radio = qobject_cast<const QRadioButton*>(widget);
        const int indicator = widget->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, widget);
        drawn = QSize(widget->sizeHint().width(), std::max(indicator, QFontMetrics(widget->font()).height()));
    } else {
        return whole;
    }
    return QStyle::alignedRect(widget->layoutDirection(), alignment, drawn.boundedTo(whole.size()), whole);
}

/// Whether `holder` is the viewport of a scroll area: what it leaves out of view is scrolled
/// into it.
bool isScrolledViewport(const QWidget* holder)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(holder->parentWidget());
    return area && area->viewport() == holder;
}

/// The part of `drawn` (in the coordinates of `widget`'s parent) that the widgets holding
/// `widget` leave in view or in reach of a scroll bar, up to its window, in window coordinates.
QRect visiblePart(const QWidget* widget, const QRect& drawn)
{
    const QWidget* window = widget->window();
    const QWidget* parent = widget->parentWidget();
    QRect part(parent->mapTo(window, drawn.topLeft()), drawn.size());
    for (const QWidget* holder = parent; holder && !isScrolledViewport(holder); holder = holder->parentWidget()) {
        part &= QRect(holder->mapTo(window, QPoint(0, 0)), holder->size());
        if (holder == window)
            break;
    }
    return part;
}

/// The least size of a widget that holds controls: its own least size, or what its layout
/// needs; smaller, its controls are squeezed or pushed past its edge.
QSize leastSize(const QWidget* widget)
{
    QSize least = widget->minimumSize();
    if (const QLayout* layout = widget->layout())
        least = least.expandedTo(layout->minimumSize());
    return least;
}

void checkLeastSize(const QWidget* widget, const QString& formName, QStringList& faults)
{
    const QSize least = leastSize(widget);
    if (widget->width() < least.width() || widget->height() < least.height())
        faults << formName + QStringLiteral(": ") + describe(widget)
                + QStringLiteral(": smaller than its least size %1x%2").arg(least.width()).arg(least.height());
}

/// Whether `widget` is a line drawn to part a form, not a control.
bool isRule(const QWidget* widget)
{
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine
                        || widget->width() <= 2 || widget->height() <= 2);
}

/// The least room, in pixels, between the end of a label's text and the control it names.
constexpr int labelGap = 3;

/// The control that the label `label` names among `shown`, its siblings: its buddy, else the
/// nearest control right of it in its row; null when there is none.
const QWidget* namedControl(const QLabel* label, const QList<const QWidget*>& shown)
{
    const QRect at = label->geometry();
    const auto rightInRow = [&at, label](const QWidget* other) {
        const QRect there = other->geometry();
        return other != label && there.top() <= at.center().y() && at.center().y() <= there.bottom()
            && there.left() > at.left();
    };
    if (label->buddy() && shown.contains(label->buddy()))
        return rightInRow(label->buddy()) ? label->buddy() : nullptr;
    const QWidget* nearest = nullptr;
    for (const QWidget* other : shown) {
        if (rightInRow(other) && !isRule(other) && (!nearest || other->x() < nearest->x()))
            nearest = other;
    }
    return nearest;
}

/// A label's text that runs up to the control it names reads as one with it.
void checkLabelGaps(const QList<const QWidget*>& shown, const QString& formName, QStringList& faults)
{
    for (const QWidget* widget : shown) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (!label || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        const QWidget* control = namedControl(label, shown);
        if (!control)
            continue;
        const int gap = drawnRect(control).left() - (drawnRect(label).right() + 1);
        if (gap < labelGap)
            faults << formName + QStringLiteral(": ") + describe(label)
                    + QStringLiteral(" is %1 px from ").arg(gap) + describe(control);
    }
}

void checkChildren(const QWidget* container, const QWidget* top, const QString& formName, QStringList& faults)
{
    QList<const QWidget*> shown;
    for (const QObject* object : container->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisibleTo(top) || child->size().isEmpty())
            continue;
        shown.append(child);
        checkText(child, formName, faults);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(child)) {
            checkHeader(view, formName, faults);
            checkItems(view, formName, faults);
            // Combo boxes laid over the rows as their editors.
            for (const QComboBox* editor : view->viewport()->findChildren<QComboBox*>()) {
                if (editor->isVisibleTo(top))
                    checkComboItems(editor, formName, faults);
            }
        }
        // A rule may run to the edge of what holds it.
        const QRect drawn = drawnRect(child);
        if (!isRule(child) && visiblePart(child, drawn).size() != drawn.size())
            faults << formName + QStringLiteral(": ") + describe(child)
                    + QStringLiteral(": cut off by the edge of what holds it");
        if (holdsControls(child)) {
            checkLeastSize(child, formName, faults);
            checkChildren(child, top, formName, faults);
        }
    }
    checkLabelGaps(shown, formName, faults);
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry();
            const QRect b = shown[j]->geometry();
            // Pictures laid over one another make one picture.
            const auto* first = qobject_cast<const QLabel*>(shown[i]);
            const auto* second = qobject_cast<const QLabel*>(shown[j]);
            if (first && second && !first->pixmap().isNull() && !second->pixmap().isNull())
                continue;
            if (drawnRect(shown[i]).intersects(drawnRect(shown[j])) && !a.contains(b) && !b.contains(a))
                faults << formName + QStringLiteral(": ") + describe(shown[i]) + QStringLiteral(" overlaps ")
                        + describe(shown[j]);
        }
    }
}

} // namespace

QStringList layoutFaults(const QWidget* form, const QString& formName)
{
    QStringList faults;
    checkLeastSize(form, formName, faults);
    checkChildren(form, form, formName, faults);
    return faults;
}

QStringList openListFaults(QWidget* form, const QString& formName)
{
    QStringList faults;
    for (QComboBox* combo : form->findChildren<QComboBox*>()) {
        if (!combo->isVisible() || !combo->isEnabled() || combo->count() == 0)
            continue;
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        if (list->isVisible())
            checkItems(list, formName + QStringLiteral(": the open list of ") + describe(combo), faults);
        else
            faults << formName + QStringLiteral(": ") + describe(combo) + QStringLiteral(": its list does not open");
        combo->hidePopup();
    }
    return faults;
}

QStringList sidewaysScrollFaults(const QWidget* page, const QString& formName)
{
    for (const QWidget* holder = page->parentWidget(); holder; holder = holder->parentWidget()) {
        if (!isScrolledViewport(holder))
            continue;
        const auto* area = static_cast<const QAbstractScrollArea*>(holder->parentWidget());
        if (area->horizontalScrollBar()->maximum() > 0)
            return { formName + QStringLiteral(": ") + describe(page)
                     + QStringLiteral(": %1 px wide in a view of %2 px, reached by scrolling sideways")
                           .arg(page->width())
                           .arg(holder->width()) };
    }
    return {};
}
