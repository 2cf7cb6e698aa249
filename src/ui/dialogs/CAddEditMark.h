#ifndef KVX_UI_DIALOGS_CADDEDITMARK_H
#define KVX_UI_DIALOGS_CADDEDITMARK_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

class CDRNStorage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

/// Asks for the values of a new cable or pipe mark, or new values of one: name, veins
/// (cables only), category of the same kind (a cable mark may have none), external diameter
/// chosen among the standard diameters or typed, and active flag. OK only while the name (and
/// for cables the veins) and the diameter are not empty and a category entry exists; a
/// diameter that is no number (61713), or one no cable or pipe can have (20103), is told and
/// keeps the dialog open with every typed value, the focus on the diameter.
///
/// Controls: the name (20090), the veins (20151, cables only), the diameter (20097), the
/// active box (20129), the category (20128), OK (1).
class CAddEditMark : public fw::CDialog {
    Q_OBJECT
public:
    /// The values of a mark.
    struct Values {
        QString name;
        QString veins;
        double diameter = 3.0;
        bool active = true;
        CDatabaseId categoryId;
    };

    /// `values`: the mark's, or those of a new mark (Values()).
    CAddEditMark(
        bool cables, CDRNStorage* storage, const Values& values, QWidget* parent = nullptr);

    /// The categories of the book's kind (for cables a blank one first) with the mark's
    /// selected, the standard diameters with the mark's selected (inserted at the top when
    /// not standard), OK as the texts allow.
    bool OnInitDialog() override;
    /// Takes the values from the controls and closes the dialog, unless the diameter is refused.
    void OnOK() override;

    /// The values; after OK the ones chosen.
    const Values& GetValues() const { return m_values; }

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* veinsEdit() const { return m_veins; }
    QComboBox* diameterBox() const { return m_diameter; }
    QCheckBox* activeBox() const { return m_active; }
    QComboBox* categoryBox() const { return m_category; }
    QPushButton* okButton() const { return m_ok; }

private:
    void FillCategories();
    void OnFieldChange();

    bool m_cables;
    CDRNStorage* m_storage;
    Values m_values;
    QLineEdit* m_name;
    QLineEdit* m_veins;
    QComboBox* m_diameter;
    QCheckBox* m_active;
    QComboBox* m_category;
    QPushButton* m_ok;
};

#endif
