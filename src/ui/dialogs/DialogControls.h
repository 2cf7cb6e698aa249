#ifndef KVX_UI_DIALOGS_DIALOGCONTROLS_H
#define KVX_UI_DIALOGS_DIALOGCONTROLS_H

#include <initializer_list>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

/// The controls of the dialogs built in code.
namespace DialogControls {

/// A control and the object name and control id it gets.
struct Named {
    QWidget* widget;
    const char* name;
    int id;
};

/// Gives each control its object name and control id; null controls are passed over.
void Name(std::initializer_list<Named> controls);

/// Gives `control` its control id and the id's digits as its object name; nothing for null.
void Identify(QWidget* control, int id);
/// Identify() for a control just made; returns it.
template <class Control> Control* Identified(Control* control, int id)
{
    Identify(control, id);
    return control;
}

/// Keeps `list` as wide as its longest item, so that whatever is chosen shows whole: the
/// combo box renews only its size hint when filled, so the layout is held to it through the
/// minimum width (else it narrows the list to make room for its neighbours). Where the list
/// resizes itself to its items, its layout places it again at once.
void KeepItemsWhole(QComboBox* list);

/// The least width of a material list that gives way to its neighbours (an ElidingComboBox),
/// in average characters: room for the usual materials' names.
constexpr int MaterialListCharacters = 24;
/// The same for a list of categories or marks of a reference book that gives way.
constexpr int ReferenceListCharacters = 12;

/// OK and Cancel ("Отмена") of `dialog`, bound to its accept and reject; OK is named "ok"
/// with control id 1.
QDialogButtonBox* AddOkCancel(QDialog* dialog);

/// Has `field`, a field that OK waits for, say so inside itself for as long as it is empty.
void MarkRequired(QLineEdit* field);

/// Shows a flag that several objects share in `box`: ticked or not, or, when they differ
/// (`flag` empty), the third state "as each is", from which a click goes on to ticked, then
/// cleared, then back.
void ShowSharedFlag(QCheckBox* box, std::optional<bool> flag);
/// The flag `box` shows: empty in the third state.
std::optional<bool> SharedFlag(const QCheckBox* box);

} // namespace DialogControls

#endif
