#include "fw/FittedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>

namespace fw {

namespace {

/// The gap kept between a grown control and the neighbour that stops it.
constexpr int neighbourGap = 2;

bool isHorizontalRule(const QWidget* widget)
{
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame && frame->metaObject() == &QFrame::staticMetaObject
        && frame->frameShape() == QFrame::HLine;
}

/// Whether the texts of `widget` are fitted here: plain labels (not pictures, not rules) and
/// buttons of every kind.
bool bearsText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    return false;
}

/// Whether the controls on `widget` are placed at fixed rectangles and so fitted too.
bool holdsPlacedControls(const QWidget* widget)
{
    if (widget->layout())
        return false;
    return widget->metaObject() == &QWidget::staticMetaObject || qobject_cast<const QGroupBox*>(widget)
        || (qobject_cast<const QFrame*>(widget) && widget->metaObject() == &QFrame::staticMetaObject
            && !isHorizontalRule(widget));
}

/// The siblings of `control` that a person sees beside it; frames that enclose it (group
/// boxes drawn around controls) are not neighbours.
QList<QWidget*> neighbours(const QWidget* control)
{
    QList<QWidget*> found;
    const QRect own = control->geometry();
    for (QObject* object : control->parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (!sibling || sibling == control || sibling->isWindow() || sibling->isHidden())
            continue;
        if (sibling->geometry().contains(own))
            continue;
        found.append(sibling);
    }
    return found;
}

bool overlapVertically(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool overlapHorizontally(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right();
}

/// The rightmost x (exclusive) that `control` may reach on its row.
int roomToTheRight(const QWidget* control, const QList<QWidget*>& others)
{
    const QRect own = control->geometry();
    int limit = control->parentWidget()->contentsRect().right() + 1;
    for (const QWidget* other : others) {
        const QRect rect = other->geometry();
        if (isHorizontalRule(other) || !overlapVertically(own, rect) || rect.left() <= own.left())
            continue;
        limit = std::min(limit, rect.left() - neighbourGap);
    }
    return limit;
}

/// The lowest y (exclusive) that `control` may reach in its column.
int roomBelow(const QWidget* control, const QList<QWidget*>& others)
{
    const QRect own = control->geometry();
    int limit = control->parentWidget()->contentsRect().bottom() + 1;
    for (const QWidget* other : others) {
        const QRect rect = other->geometry();
        if (!overlapHorizontally(own, rect) || rect.top() <= own.top())
            continue;
        limit = std::min(limit, rect.top() - neighbourGap);
    }
    return limit;
}

void fitText(QWidget* control)
{
    const QList<QWidget*> others = neighbours(control);
    const QRect own = control->geometry();
    auto* label = qobject_cast<QLabel*>(control);
    if (label && label->wordWrap()) {
        const int needed = label->heightForWidth(own.width());
        if (needed > own.height())
            control->resize(own.width(), std::min(needed, std::max(own.height(), roomBelow(control, others) - own.top())));
        return;
    }
    const QSize wanted = control->sizeHint();
    if (wanted.width() > own.width()) {
        const int width = std::min(wanted.width(), roomToTheRight(control, others) - own.left());
        if (width > own.width())
            control->resize(width, own.height());
    }
    if (!label || wanted.width() <= control->width())
        return;
    label->setWordWrap(true);
    const int needed = label->heightForWidth(control->width());
    if (needed > control->height() && own.top() + needed <= roomBelow(control, others))
        control->resize(control->width(), needed);
    else if (needed > control->height())
        label->setWordWrap(false);
}

/// A rule on the row of a label whose text it crosses starts after that text.
void clearRule(QWidget* rule)
{
    const QRect line = rule->geometry();
    for (QObject* object : rule->parentWidget()->children()) {
        auto* label = qobject_cast<QLabel*>(object);
        if (!label || label->isHidden() || label->text().isEmpty() || label->wordWrap())
            continue;
        const QRect text = label->geometry();
        if (!overlapVertically(line, text) || line.left() < text.left())
            continue;
        const int textEnd = text.left() + std::min(text.width(), label->sizeHint().width()) + 2 * neighbourGap;
        if (line.left() < textEnd && textEnd < line.right())
            rule->setGeometry(QRect(QPoint(textEnd, line.top()), line.bottomRight()));
    }
}

void fitChildren(QWidget* container)
{
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (bearsText(child))
            fitText(child);
        else if (isHorizontalRule(child))
            clearRule(child);
        if (holdsPlacedControls(child) || qobject_cast<QStackedWidget*>(child))
            fitChildren(child);
        else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            for (int i = 0; i < tabs->count(); ++i)
                fitChildren(tabs->widget(i));
        }
    }
}

} // namespace

void FitControlTexts(QWidget* form)
{
    if (form && !form->layout())
        fitChildren(form);
}

void FitColumnWidths(QTreeView* list, ColumnFit fit)
{
    QAbstractItemModel* model = list ? list->model() : nullptr;
    if (!model)
        return;
    QHeaderView* header = list->header();
    const int last = header->count() - 1;
    int columns = 0;
    for (int column = 0; column <= last; ++column) {
        if (header->isSectionHidden(column))
            continue;
        // QTreeView hides the view's public measure of a column's rows.
        const int rows = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column);
        // The heading's text with the style's margins on both sides, at the least.
        const QString heading = model->headerData(column, Qt::Horizontal).toString();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int headed = QFontMetrics(header->font()).horizontalAdvance(heading) + 4 * margin;
        const int wanted = std::max({ header->sectionSizeHint(column), headed, rows });
        columns += wanted;
        if (column == last && header->stretchLastSection())
            continue;
        if (wanted > header->sectionSize(column) || fit != ColumnFit::GrowOnly)
            header->resizeSection(column, wanted);
    }
    // Every column stays in view: the list is never narrower than its columns with its frame
    // and a vertical scroll bar, and what holds it scrolls instead.
    if (fit == ColumnFit::Exact)
        list->setMinimumWidth(columns + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
}

} // namespace fw
