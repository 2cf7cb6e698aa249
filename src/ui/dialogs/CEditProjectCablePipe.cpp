/*
 * Collects new values for a project's cable or pipe and reports which of them differ from what was
 * on screen when it opened. The constructor builds the controls and OnInitDialog() fills them,
 * category first, because the marks depend on it and the diameter on the mark. Selections made by
 * code run with signals blocked, so only the person's own picks replace the diameter. A snapshot
 * of the controls closes the opening, and OnOK() compares a second one with it.
 */
#include "ui/dialogs/CEditProjectCablePipe.h"

#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/controls/DiameterList.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ReferenceLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

/// Selects the first entry whose text is `text` (case-sensitive unless `sensitivity` says
/// otherwise); false when none is.
bool selectText(QComboBox* combo, const QString& text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
{
    // Selecting an entry emits currentIndexChanged, so a caller that must not start the connected
    // slots blocks the list's signals first. When nothing matches, the selection is left alone and
    // the caller picks its own fallback.
    for (int index = 0; index < combo->count(); ++index) {
        if (combo->itemText(index).compare(text, sensitivity) == 0) {
            combo->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

} // namespace

CEditProjectCablePipe::CEditProjectCablePipe(CJBSProject* project, const QString& markText,
    const QString& categoryText, const QString& diameterText, const QString& indexText, CJBSCategories* categories,
    bool cables, std::optional<bool> plastic, CJBSCablesType* cableType, CDRNStorage* storage, bool indexLocked, QWidget* parent)
    : fw::CDialog(parent)
    , m_project(project)
    , m_categories(categories)
    , m_cables(cables)
    , m_storage(storage)
    , m_indexLocked(indexLocked)
    , m_markText(markText)
    , m_categoryText(categoryText)
    , m_diameterText(diameterText)
    , m_indexText(indexText)
    , m_plastic(plastic)
    , m_cableType(cableType)
    , m_typeList(new CCableTypesCB(this))
    , m_categoryList(new QComboBox(this))
    , m_markList(new QComboBox(this))
    , m_index(new QLineEdit(this))
    , m_diameter(new QComboBox(this))
    , m_plasticLabel(nullptr)
    , m_plasticCheck(new QCheckBox(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
{
    buildControls();
}

void CEditProjectCablePipe::buildControls()
{
    setWindowTitle(QStringLiteral("Изменить"));
    // The box is editable so that a diameter outside the list can be typed; NoInsert keeps such a
    // text from being added to the list on Enter.
    m_diameter->setEditable(true);
    m_diameter->setInsertPolicy(QComboBox::NoInsert);
    StoredTextLimit::Apply(m_index, StoredTextLimit::JournalId);
    auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
    // Buttons in a dialog are auto-default in Qt, so a focused "..." button would take Enter away
    // from OK; that is switched off here.
    const auto more = [this](const char* name, int id) {
        auto* button = new QPushButton(QStringLiteral("..."), this);
        button->setAutoDefault(false);
        button->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
        DialogControls::Name({ { button, name, id } });
        return button;
    };
    QPushButton* types = more("20183", TypesButton);
    QPushButton* categories = more("20117", CategoriesButton);
    QPushButton* marks = more("20118", MarksButton);
    DialogControls::Name({ { m_typeList, "14093", TypeList }, { m_categoryList, "11872", CategoryList },
        { m_markList, "11871", MarkList }, { m_index, "11873", IndexEdit }, { m_diameter, "11874", DiameterCombo },
        { m_plasticCheck, "12766", PlasticCheck }, { m_ok, "1", 1 }, { close, "2", 2 } });
    m_ok->setDefault(true);

    // The buddy is what makes the "&" letter of the label move the focus to its control.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* shown = new QLabel(text, this);
        shown->setBuddy(buddy);
        return shown;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("&Тип:"), m_typeList), 0, 0);
    grid->addWidget(m_typeList, 0, 1);
    grid->addWidget(types, 0, 2);
    grid->addWidget(label(QStringLiteral("&Категория:"), m_categoryList), 1, 0);
    grid->addWidget(m_categoryList, 1, 1);
    grid->addWidget(categories, 1, 2);
    grid->addWidget(label(QStringLiteral("&Марка:"), m_markList), 1, 3);
    grid->addWidget(m_markList, 1, 4);
    grid->addWidget(marks, 1, 5);
    grid->addWidget(label(QStringLiteral("&Индекс:"), m_index), 2, 0);
    grid->addWidget(m_index, 2, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("&Диаметр:"), m_diameter), 2, 3);
    grid->addWidget(m_diameter, 2, 4, 1, 2);
    // The label is kept in a member because OnInitDialog() hides it together with the box for
    // cables.
    m_plasticLabel = label(QStringLiteral("&Пластиковая:"), m_plasticCheck);
    grid->addWidget(m_plasticLabel, 3, 0);
    grid->addWidget(m_plasticCheck, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(QSize(540, layout->sizeHint().height()));

    // currentIndexChanged is also emitted when code changes the selection, unlike activated. Code
    // that selects an entry without wanting these slots has to block the list's signals.
    connect(m_categoryList, &QComboBox::currentIndexChanged, this, [this] { FillMarks(); });
    connect(m_markList, &QComboBox::currentIndexChanged, this, [this] { OnMarkChanged(); });
    connect(m_index, &QLineEdit::textChanged, this, [this] { OnIndexChanged(); });
    connect(types, &QPushButton::clicked, this, [this] { OnCablesTypesButton(); });
    connect(categories, &QPushButton::clicked, this, [this] { OnCategoriesButton(); });
    connect(marks, &QPushButton::clicked, this, [this] { OnMarksButton(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool CEditProjectCablePipe::OnInitDialog()
{
    {
        // Setting the text unblocked would run OnIndexChanged() before the dialog is ready; the
        // state of OK is set at the end instead.
        const QSignalBlocker quiet(m_index);
        m_index->setText(m_indexText);
    }
    m_typeList->setEnabled(m_cables);
    // The marks are listed for the selected category, so the categories have to be in place before
    // FillMarks() runs.
    FillCategories();
    FillDefaultDiameters();
    FillMarks();
    OnMarkChanged();
    // The mark is selected silently, after OnMarkChanged() has run, so that the diameter given by
    // the caller is shown next and not the one the mark would bring.
    selectGivenMark();
    // A diameter missing from the list is put on top: with 10 and 12 listed and 11 given, the list
    // becomes 11, 10, 12 with 11 selected.
    if (!selectText(m_diameter, m_diameterText)) {
        m_diameter->insertItem(0, m_diameterText);
        m_diameter->setCurrentIndex(0);
    }
    // A mark that is not listed (any more) leaves the diameter to the user.
    m_diameter->setEnabled(!GetComboSelectedId(m_markList).IsValid());
    m_index->setEnabled(!m_indexLocked);
    m_plasticLabel->setVisible(!m_cables);
    m_plasticCheck->setVisible(!m_cables);
    DialogControls::ShowSharedFlag(m_plasticCheck, m_plastic);
    FillCablesTypes();
    m_typeList->SelectCablesType(m_cableType);
    // OK starts enabled whatever the index text is; from then on each change of the text decides
    // through OnIndexChanged().
    m_ok->setEnabled(true);
    // The snapshot must come last. Anything filled in after it would count as a change made by the
    // person.
    m_opened = shown();
    return true;
}

// Serves both the opening and OnOK(), so the two sides of the comparison are read from the
// controls in the same way.
CEditProjectCablePipe::Shown CEditProjectCablePipe::shown() const
{
    Shown values;
    values.index = m_index->text();
    values.categoryId = GetComboSelectedId(m_categoryList);
    values.markId = GetComboSelectedId(m_markList);
    values.diameter = m_diameter->currentText();
    values.cableType = m_typeList->GetSelectedCablesType();
    values.plastic = DialogControls::SharedFlag(m_plasticCheck);
    return values;
}

void CEditProjectCablePipe::FillCategories()
{
    ReferenceLists::FillCategories(m_categoryList, m_storage, m_cables);
    // Selecting the category must not start FillMarks(); OnInitDialog() calls it itself once the
    // default diameters are listed. Entry 0 is the empty one.
    const QSignalBlocker quiet(m_categoryList);
    if (!selectText(m_categoryList, m_categoryText, Qt::CaseInsensitive))
        m_categoryList->setCurrentIndex(0);
}

void CEditProjectCablePipe::FillDefaultDiameters()
{
    DiameterList::FillDefaultDiameters(m_diameter);
}

void CEditProjectCablePipe::FillMarks()
{
    const CDatabaseId categoryId = GetComboSelectedId(m_categoryList);
    ReferenceLists::FillActiveMarks(m_markList, m_storage, m_cables, categoryId);
    // No mark is selected after the refill, so nothing fixes the diameter and it can be edited
    // again.
    m_diameter->setEnabled(true);
    // Pipes without a category return to the default diameters; in the other cases the diameters
    // already listed stay.
    if (!m_cables && !categoryId.IsValid())
        FillDefaultDiameters();
}

void CEditProjectCablePipe::selectGivenMark()
{
    // Blocked so that OnMarkChanged() does not replace the diameter on display. The comparison
    // respects case here, while the one for categories ignores it.
    const QSignalBlocker quiet(m_markList);
    if (!selectText(m_markList, m_markText))
        m_markList->setCurrentIndex(0);
}

void CEditProjectCablePipe::OnMarkChanged()
{
    ReferenceLists::ShowMarkDiameter(m_diameter, m_storage, m_cables, GetComboSelectedId(m_markList), m_categories);
}

void CEditProjectCablePipe::FillCablesTypes()
{
    // Without a project an empty vector is passed, so the list is still set up, with no types to
    // offer.
    if (m_project)
        ReferenceLists::FillCablesTypes(m_typeList, m_storage, m_project->GetCablesTypes());
    else
        m_typeList->FillCablesTypes(std::vector<CJBSCablesType*>());
}

void CEditProjectCablePipe::OnIndexChanged()
{
    // Runs for each change of the text, typed or set by code, unless the signals of the field are
    // blocked.
    m_ok->setEnabled(!m_index->text().isEmpty());
}

void CEditProjectCablePipe::OnCategoriesButton()
{
    // The recordset lives on the stack and outlasts the modal dialog that uses it. It is closed,
    // if still open, before the list is read again.
    CCategoriesRecordset categories(m_storage, m_cables);
    CCategoriesDlg(&categories, m_cables, m_storage, this).DoModal();
    if (categories.IsOpen())
        categories.Close();
    FillCategories();
}

void CEditProjectCablePipe::OnMarksButton()
{
    CMarksRecordset marks(m_storage, m_cables);
    CMarksDlg(&marks, m_cables, m_storage, this).DoModal();
    if (marks.IsOpen())
        marks.Close();
    FillMarks();
    selectGivenMark();
    // The mark was selected with signals blocked, so OnMarkChanged() did not run and the enabled
    // state has to follow the mark here.
    m_diameter->setEnabled(!GetComboSelectedId(m_markList).IsValid());
}

void CEditProjectCablePipe::OnCablesTypesButton()
{
    if (!m_project)
        return;
    // Remembered before the refill, because FillCablesTypes() leaves no type selected.
    CJBSCablesType* chosen = m_typeList->GetSelectedCablesType();
    CCablesTypesDlg(m_storage, &m_project->GetCablesTypes(), this).DoModal();
    FillCablesTypes();
    // A type the book deleted is no longer listed: none is selected then.
    m_typeList->SelectCablesType(chosen);
}

void CEditProjectCablePipe::OnOK()
{
    // Enter reaches OK even while its button is disabled.
    if (!m_ok->isEnabled())
        return;
    // One snapshot supplies both the results and the comparison, so the two cannot disagree.
    const Shown now = shown();
    // The mark and category texts are read separately, since the snapshot holds only their ids.
    m_markText = m_markList->currentText();
    m_categoryText = m_categoryList->currentText();
    m_diameterText = now.diameter;
    m_indexText = now.index;
    m_markId = now.markId;
    m_categoryId = now.categoryId;
    m_cableType = now.cableType;
    m_plastic = now.plastic;
    // The comparison is with what the controls showed at opening, not with the texts the caller
    // gave. If the given mark was not listed, the dialog opened on the empty entry; leaving it
    // there is no change, although GetMarkText() is now empty.
    m_changes.index = now.index != m_opened.index;
    m_changes.markOrDiameter = !now.categoryId.IsEqual(m_opened.categoryId) || !now.markId.IsEqual(m_opened.markId)
        || now.diameter != m_opened.diameter;
    // The types are compared as pointers: the same object means unchanged.
    m_changes.cablesType = now.cableType != m_opened.cableType;
    // The optionals compare by state and value: empty against empty is unchanged, empty against
    // true or false is a change.
    m_changes.plastic = now.plastic != m_opened.plastic;
    // The base class comes last, so the results are complete by the time the dialog ends.
    fw::CDialog::OnOK();
}
