/*
 * Shows the sleeve types and materials that the catalogue offers for a transit and writes each
 * choice straight into the transit's sleeve. Refresh fills the page: FillSleeveTypes matches the
 * lists with the sleeve, and ApplyDefaultSleeve steps in when that leaves no sleeve id. A person's
 * choice enters through OnSleeveTypeChanged, which refills the materials and ends in
 * OnMaterialChanged, or through OnMaterialChanged directly. The transit is fetched from the form
 * on each use, and the order type, draft, material, weight matters, because each step looks up its
 * rows by the ones before.
 */
#include "ui/dialogs/CSleeveConfigPropPage.h"

#include "catalogue/CMaterials.h"
#include "catalogue/CSleeves.h"
#include "db/CDRNStorage.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ReadOnlyFiles.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/controls/ElidingComboBox.h"
#include "ui/dialogs/CTransitForm.h"
#include "ui/dialogs/ConfigurationDescription.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ShownFormLoad.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using DialogControls::Identified;

namespace {

// A recordset can open successfully and still hold no row, so both conditions are tested before a
// row is read.
bool hasRows(const CMFCDaoRecordset& set)
{
    return set.IsOpen() && !set.IsEOF();
}

/// The first item whose text equals `text` regardless of case; -1 when none does.
int findTextNoCase(const QComboBox* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

CSleeveConfigPropPage::CSleeveConfigPropPage(CTransitForm* form, CDRNStorage* storage)
    : fw::CPropertyPage(QStringLiteral("Гильза"))
    , m_form(form)
    , m_storage(storage)
{
    m_types = Identified(new QComboBox(this), TypeList);
    // As the frame's material list: a name too long for the room left shows cut short.
    m_materials = Identified(new ElidingComboBox(DialogControls::MaterialListCharacters, this), MaterialList);
    m_dimensions = Identified(new QPlainTextEdit(this), DimensionsText);
    m_dimensions->setReadOnly(true);
    m_picture = Identified(new CJpgStatic(this), Picture);
    for (QComboBox* list : { m_types, m_materials })
        list->setMaxVisibleItems(15);
    // Only a person's choice runs a handler; the refills select without one.
    connect(m_types, &QComboBox::activated, this, &CSleeveConfigPropPage::OnSleeveTypeChanged);
    connect(m_materials, &QComboBox::activated, this, &CSleeveConfigPropPage::OnMaterialChanged);

    // Lists and diameters on the left, the picture on the right, sharing the width.
    auto* grid = new QGridLayout(this);
    const auto addList = [&](const QString& label, QComboBox* list, int row) {
        auto* caption = new QLabel(label, this);
        // The buddy makes the letter marked with & in the caption a shortcut that moves the focus
        // to the list.
        caption->setBuddy(list);
        grid->addWidget(caption, row, 0);
        grid->addWidget(list, row, 1);
    };
    addList(QStringLiteral("&Гильза:"), m_types, 0);
    addList(QStringLiteral("&Материал:"), m_materials, 1);
    grid->addWidget(m_dimensions, 2, 0, 1, 2);
    grid->addWidget(m_picture, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

bool CSleeveConfigPropPage::OnInitDialog()
{
    // First shown when its tab is chosen, after the form was filled.
    FillShownPage(transit(), m_form ? m_form->GetProjectDocument() : nullptr, [this] { Refresh(); });
    return true;
}

bool CSleeveConfigPropPage::Refresh()
{
    CSleeves set(m_storage);
    if (!OpenSleeveTypes(set))
        return false;
    // FillSleeveTypes works on a recordset of its own, so this one still stands on its first row
    // when ApplyDefaultSleeve takes the default type from it.
    FillSleeveTypes();
    // The lists show the default sleeve too, with its draft and weight.
    if (ApplyDefaultSleeve(set))
        FillSleeveTypes();
    return true;
}

CJBSTransit* CSleeveConfigPropPage::transit() const
{
    return m_form ? m_form->GetTransit() : nullptr;
}

CJBSSealedSleeve& CSleeveConfigPropPage::sleeve() const
{
    // Takes the reference without a null test, so a caller must know that transit() is not null;
    // the handlers and OpenSleeveTypes test it first.
    return transit()->GetSealedSleeve();
}

bool CSleeveConfigPropPage::OpenSleeveTypes(CSleeves& set)
{
    CJBSTransit* shown = transit();
    if (!shown || !shown->GetSealedFrame().IsDefined())
        return false;
    const CJBSSealedFrame& frame = shown->GetSealedFrame();
    const CJBSProductsFilter& filter = shown->GetUIConfig().GetProductsFilter();
    return set.OpenForClass(frame.GetClassId(), frame.GetDraftInfoId(), CDatabaseId(), filter.IsEmc(),
               filter.IsEx())
        && hasRows(set);
}

bool CSleeveConfigPropPage::FillSleeveTypes()
{
    m_types->clear();
    m_materials->clear();
    m_picture->LoadPicture(QString());

    // Read before anything is written: Clear() and SetTypeId() below replace the sleeve's type.
    const CDatabaseId remembered = sleeve().GetTypeId();
    const CJBSSealedFrame& frame = transit()->GetSealedFrame();
    const bool ex = transit()->GetUIConfig().GetProductsFilter().IsEx();
    CSleeves set(m_storage);
    QString selectedText;
    bool found = false;
    if (OpenSleeveTypes(set)) {
        // The two frame ids do not change during the loop; if either is invalid the list stays
        // empty even though the catalogue has rows.
        for (; !set.IsEOF() && frame.GetClassId().IsValid() && frame.GetDraftInfoId().IsValid(); set.MoveNext()) {
            // The current row's own values: a keyed getter would move the set.
            const QString text = set.GetTypeFullName(CDatabaseId());
            // A type without a name is left out only under the Ex filter; otherwise it gets an
            // item with an empty text.
            if (text.isEmpty() && ex)
                continue;
            const CDatabaseId typeId = set.GetTypeId();
            m_types->addItem(text, qlonglong(typeId.GetValue()));
            if (typeId.IsEqual(remembered)) {
                selectedText = text;
                found = true;
            }
        }
    }
    if (!found)
        sleeve().Clear();

    const int index = findTextNoCase(m_types, found ? selectedText : QString());
    // Without a match the index is -1 and the first item is selected; an empty list keeps no
    // selection.
    m_types->setCurrentIndex(index >= 0 ? index : 0);
    // The id is read back from the list, not taken from the remembered one, so that the sleeve
    // also follows the fallback to the first item.
    const CDatabaseId typeId = GetComboSelectedId(m_types);
    sleeve().SetTypeId(typeId);
    // The loop has run past the last row, so from here on the set is read only through getters
    // that take the type id. A type has a seal kit when its specification is not empty.
    sleeve().SetSealKit(!set.GetSpecification(typeId).isEmpty());
    sleeve().SetSleeveId(set.GetSleeveIdOfType(typeId));
    if (typeId.IsValid())
        FillMaterials(set.GetDraftInfoId(typeId));
    ShowSleevePicture(typeId);
    ShowSleeveDimensions(typeId);
    // Without a sleeve there is no weight to look up, which does not count as a failure.
    if (!sleeve().GetSleeveId().IsValid())
        return true;
    sleeve().SetDraftId(set.GetDraftInfoId(typeId));
    return readWeight();
}

void CSleeveConfigPropPage::FillMaterials(const CDatabaseId& draftId)
{
    m_materials->clear();
    // Stored before the early returns, so the sleeve's draft follows the type even when no
    // materials can be listed.
    sleeve().SetDraftId(draftId);
    if (!draftId.IsValid())
        return;
    CMaterials set(m_storage);
    if (!set.OpenForDraft(draftId, GetUiLanguageId()) || !hasRows(set))
        return;
    CDatabaseId chosen;
    for (; !set.IsEOF(); set.MoveNext()) {
        const CDatabaseId materialId = set.GetMaterialId();
        // The first valid id is the fallback until the sleeve's own material turns up. With
        // materials 5, 8 and 9, a sleeve of material 8 ends with 8, and one of material 7 ends
        // with 5.
        if (!chosen.IsValid())
            chosen = materialId;
        m_materials->addItem(set.GetMaterialName(CDatabaseId()), qlonglong(materialId.GetValue()));
        if (materialId.IsEqual(sleeve().GetMaterialId()))
            chosen = materialId;
    }
    SelectComboItemById(m_materials, chosen);
    sleeve().SetMaterialId(chosen);
}

void CSleeveConfigPropPage::ShowSleevePicture(const CDatabaseId& typeId)
{
    // Returning here leaves the previous picture in place, which is why the callers empty the
    // picture before they call.
    if (!typeId.IsValid())
        return;
    CSleeves set(m_storage);
    if (!OpenSleeveTypes(set))
        return;
    m_picture->LoadPicture(ReadOnlyFiles::require(set.GetTypeImgJpg(typeId)));
}

void CSleeveConfigPropPage::ShowSleeveDimensions(const CDatabaseId& typeId)
{
    if (!typeId.IsValid()) {
        m_dimensions->setPlainText(QStringLiteral(" "));
        return;
    }
    CSleeves set(m_storage);
    ConfigurationFacts::Pair external;
    ConfigurationFacts::Pair aperture;
    if (OpenSleeveTypes(set)) {
        // A failed read drops the whole pair, so no half-filled range is described.
        if (!set.GetExternalDiamMinMax(typeId, external.x, external.y))
            external = {};
        if (!set.GetApertureDiamMinMax(typeId, aperture.x, aperture.y))
            aperture = {};
    }
    m_dimensions->setPlainText(DescribeExternalDiameters(external) + DescribeApertureDiameters(aperture));
}

bool CSleeveConfigPropPage::ApplyDefaultSleeve(CSleeves& set)
{
    if (sleeve().GetSleeveId().IsValid() || !transit()->GetSealedFrame().GetDraftInfoId().IsValid())
        return false;
    // Taken from the current row before the getters with a key are called, since those may move
    // the set.
    const CDatabaseId typeId = set.GetTypeId();
    if (!typeId.IsValid())
        return false;
    sleeve().SetTypeId(typeId);
    sleeve().SetSealKit(!set.GetSpecification(typeId).isEmpty());
    sleeve().SetSleeveId(set.GetSleeveIdOfType(typeId));
    // A sleeve that already has a material keeps it, and the installation is left alone too.
    if (sleeve().GetMaterialId().IsValid())
        return true;
    CMaterials materials(m_storage);
    if (!materials.OpenForDraft(set.GetDraftInfoId(typeId), GetUiLanguageId()) || !hasRows(materials))
        return true;
    if (const CDatabaseId materialId = materials.GetMaterialId(); materialId.IsValid())
        sleeve().SetMaterialId(materialId);
    // Emptied first so that nothing chosen for the former state carries over into the installation
    // resolved next.
    transit()->GetInstallation().Clear();
    CJBSInstallation_Serializator(m_storage, &transit()->GetInstallation()).ResolveAsShown(*transit());
    return true;
}

bool CSleeveConfigPropPage::readWeight()
{
    CSleeves weight(m_storage);
    // The lookup uses the draft and material held by the sleeve, so both must be stored before
    // this is called.
    if (!weight.OpenDraftMaterialWeight(sleeve().GetDraftId(), sleeve().GetMaterialId()) || !hasRows(weight))
        return false;
    sleeve().SetWeight(weight.GetWeight());
    return true;
}

void CSleeveConfigPropPage::OnSleeveTypeChanged()
{
    if (!transit())
        return;
    const CDatabaseId typeId = GetComboSelectedId(m_types);
    sleeve().SetTypeId(typeId);
    CSleeves set(m_storage);
    if (!OpenSleeveTypes(set))
        return;
    sleeve().SetSealKit(!set.GetSpecification(typeId).isEmpty());
    const CDatabaseId sleeveId = set.GetSleeveIdOfType(typeId);
    // Compared before SetSleeveId overwrites the old id; only a different sleeve makes the
    // installation below be derived again.
    const bool anotherSleeve = !sleeveId.IsEqual(sleeve().GetSleeveId());
    sleeve().SetSleeveId(sleeveId);
    // Another type of the same sleeve has its own draft, diameters and picture too.
    FillMaterials(set.GetDraftInfoId(typeId));
    ShowSleeveDimensions(typeId);
    m_picture->LoadPicture(QString());
    ShowSleevePicture(typeId);
    markModified();
    if (anotherSleeve) {
        CJBSInstallation& installation = transit()->GetInstallation();
        // The old installation belongs to the former sleeve, so it is emptied before the repair
        // and the resolving, which work on the same object through the transit.
        installation.Clear();
        CJBSTransit_Serializator(m_storage, transit()).RepairInstallation();
        // The new sleeve's first installation, as its installation page shows it.
        CJBSInstallation_Serializator(m_storage, &installation).ResolveAsShown(*transit());
    }
    // Stores the material that FillMaterials selected and reads the weight for the new draft and
    // material.
    OnMaterialChanged();
}

void CSleeveConfigPropPage::OnMaterialChanged()
{
    if (!transit())
        return;
    sleeve().SetMaterialId(GetComboSelectedId(m_materials));
    CSleeves set(m_storage);
    if (!OpenSleeveTypes(set))
        return;
    const CDatabaseId draftId = set.GetDraftInfoId(sleeve().GetTypeId());
    if (!draftId.IsValid())
        return;
    sleeve().SetDraftId(draftId);
    // Comes after the material and the draft are stored, because the weight row is found by that
    // pair.
    if (readWeight())
        markModified();
}

void CSleeveConfigPropPage::markModified()
{
    // m_form needs no test here: both callers return early when transit() is null, and it is null
    // whenever the form is. A form without a document leaves nothing to mark.
    if (ProjectDocument* document = m_form->GetProjectDocument())
        document->SetModifiedAndRefresh(true, transit());
}
