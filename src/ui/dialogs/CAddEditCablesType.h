#ifndef KVX_UI_DIALOGS_CADDEDITCABLESTYPE_H
#define KVX_UI_DIALOGS_CADDEDITCABLESTYPE_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

class CCableTypesList;
class CCablesTypes;
class CColorPickerCB;
class CDRNStorage;
class QLineEdit;
class QPushButton;

/// Asks for the name, the colour and the compatible types of a new cable type or of one in
/// the book, and writes them on OK: the type first, then its compatibility with every other
/// type. A refused write (a name that exists already or is longer than 50 characters, a
/// database error) is told (20182) and keeps the dialog open; a new type written before the
/// refusal is updated, not added again, by the next OK.
///
/// Controls: the name (20169), the colour (20171), the compatible types (20173), OK (1).
class CAddEditCablesType : public fw::CDialog {
    Q_OBJECT
public:
    /// `book`: the reference book's open recordset; `id`: the type's, null for a new type.
    CAddEditCablesType(CDRNStorage* storage, CCablesTypes* book, const CDatabaseId& id,
        const QString& name, long colour, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    /// The type's record id; after OK on a new type, the new one.
    const CDatabaseId& GetId() const { return m_id; }

    QLineEdit* nameEdit() const { return m_name; }
    CColorPickerCB* colourPicker() const { return m_colour; }
    CCableTypesList* compatibilityList() const { return m_compatibility; }
    QPushButton* okButton() const { return m_ok; }

private:
    /// Lists every other type by name, ticked when compatible with the type `id`.
    void FillCompatibility(const CDatabaseId& id);
    void OnNameChanged();
    /// Writes the type and its compatibility in one transaction; false, having written
    /// nothing, at the first refusal.
    bool Save();
    /// The writes of Save; false at the first refusal.
    bool writeTypeAndPairs();

    CDRNStorage* m_storage;
    CCablesTypes* m_book;
    CDatabaseId m_id;
    QString m_initialName;
    long m_initialColour;
    QLineEdit* m_name;
    CColorPickerCB* m_colour;
    CCableTypesList* m_compatibility;
    QPushButton* m_ok;
};

#endif
