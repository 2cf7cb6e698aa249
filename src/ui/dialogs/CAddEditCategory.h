#ifndef KVX_UI_DIALOGS_CADDEDITCATEGORY_H
#define KVX_UI_DIALOGS_CADDEDITCATEGORY_H

#include "fw/CDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

/// Asks for the name of a new category or the new name of one: at most what the database
/// keeps, OK only once the text was changed and while it is not empty.
///
/// Controls: the name (20095), OK (1).
class CAddEditCategory : public fw::CDialog {
    Q_OBJECT
public:
    /// `name`: the category's name, empty for a new category.
    explicit CAddEditCategory(const QString& name, QWidget* parent = nullptr);

    /// The name in its box, OK disabled.
    bool OnInitDialog() override;
    /// Takes the name from its box and closes the dialog.
    void OnOK() override;

    /// The name; after OK the one typed.
    const QString& GetName() const { return m_name; }

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QPushButton* okButton() const { return m_ok; }

private:
    void OnNameChange();

    QString m_name;
    QLineEdit* m_nameEdit;
    QPushButton* m_ok;
};

#endif
