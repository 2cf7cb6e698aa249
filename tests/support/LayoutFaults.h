#ifndef KVX_TESTS_SUPPORT_LAYOUTFAULTS_H
#define KVX_TESTS_SUPPORT_LAYOUTFAULTS_H

#include <QString>
#include <QStringList>

class QWidget;

/// What a person finds cut or covered on the shown `form`, one line per fault, each naming
/// `formName` and the control: a label, button, check box, radio button or group box whose
/// text (by the metrics of its font) is wider or taller than the control; a combo box, or a
/// combo box shown as an editor over a list's rows, with any item wider than its field (for a
/// box that takes a width of its own rather than its items', its chosen item, unless its
/// tooltip gives that item's text whole); a label whose text ends less than 3 px before the
/// control it names (its buddy, else the nearest control right of it in its row); a list
/// header narrower than its text and picture (a sort arrow), or an item of a list's rows in
/// sight narrower than its text, or either cut by the edge of
/// a list that does not scroll sideways to it; two visible controls of one parent that overlap
/// where neither encloses the other; a control cut off by the edge of a window or control
/// that holds it, unless a scroll area holding it brings it into view; the form, or a part of
/// it that holds controls, smaller than its least size (its own, or what its layout needs).
QStringList layoutFaults(const QWidget* form, const QString& formName);

/// What a person finds cut in the open lists of the shown `form`: each visible, enabled combo
/// box with items has its list opened, an item in sight narrower than its text named, and the
/// list closed again.
QStringList openListFaults(QWidget* form, const QString& formName);

/// What a person finds of the shown `page` out of sight sideways: the page held in a scroll
/// area that shows less than its width, so that its controls right of the area's edge are
/// reached only by scrolling sideways; named after `formName`.
QStringList sidewaysScrollFaults(const QWidget* page, const QString& formName);

#endif
