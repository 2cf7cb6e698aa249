#ifndef KVX_UI_VIEWS_FORMCONTROLS_H
#define KVX_UI_VIEWS_FORMCONTROLS_H

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QWidget;

/// Small builders of the controls the right-hand forms share.
namespace FormControls {

/// Gives `widget` control id `id`, and the id's digits as its object name.
void identify(QWidget* widget, int id);

/// A sunken horizontal separator with control id `id`.
QFrame* etchedLine(QWidget* parent, int id);

/// An empty editable combo box with control id `id`, whose typed text is never added to
/// its list.
QComboBox* editableCombo(QWidget* parent, int id);

/// A label of `text` whose access key puts the focus on `buddy`.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

} // namespace FormControls

#endif
