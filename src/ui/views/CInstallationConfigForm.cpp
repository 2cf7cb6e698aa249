/*
 * Edits the installation of one transit: fastening, sealing strip, opposite side and frame depth,
 * beside a picture of the result. Loading resolves a copy of the transit's installation and fills
 * the lists from a recordset that stays open for later refills. The first change a person makes
 * moves the copy into the transit through takeShownInstallation, after which m_installation points
 * at the transit's own object. The list handlers keep one order: leave when nothing changed, take
 * the installation, write the choice, refresh what depends on it, and mark the document modified.
 */
#include "ui/views/CInstallationConfigForm.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/InstallationChoices.h"
#include "db/CDRNStorage.h"
#include "fw/CDocument.h"
#include "fw/CommandIds.h"
#include "fw/ProjectDocument.h"
#include "fw/ProjectTree.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/dialogs/CProductsFilterDlg.h"
#include "ui/views/FormControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include <utility>

namespace {

const int statusTextId = 494;
const int incompatibleFrameTextId = 3504;
/// The smallest size of the picture, in pixels.
const QSize pictureSize(190, 185);

/// A heading followed by a sunken line over the rest of the width.
QHBoxLayout* heading(QWidget* parent, const QString& text, int id, int lineId)
{
    auto* label = new QLabel(text, parent);
    FormControls::identify(label, id);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(FormControls::etchedLine(parent, lineId), 1);
    return row;
}

/// A note in pure red on the page's background, hidden until a rule shows it; its room
/// stays reserved while it is hidden.
QLabel* redNote(QWidget* parent, int id)
{
    auto* note = new QLabel(StringTable::text(id), parent);
    FormControls::identify(note, id);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    note->setPalette(palette);
    note->setAutoFillBackground(false);
    QSizePolicy policy = note->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    note->setSizePolicy(policy);
    note->hide();
    return note;
}

void fillCombo(QComboBox* combo, const std::vector<InstallationChoices::Choice>& choices)
{
    // Each item carries its record id as user data, so a choice is identified by id and not by its
    // text or position.
    for (const InstallationChoices::Choice& choice : choices)
        combo->addItem(choice.text, choice.id.GetValue());
}

/// The frame depth field: digits only, its empty text standing for 0, which the form reads as
/// the default depth.
class DepthBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& text, int& position) const override
    {
        // The stock spin box rates an empty text as unfinished; accepting it lets a cleared field
        // take effect as the value 0.
        return text.isEmpty() ? QValidator::Acceptable : QSpinBox::validate(text, position);
    }
    int valueFromText(const QString& text) const override
    {
        return text.isEmpty() ? 0 : QSpinBox::valueFromText(text);
    }
};

} // namespace

CInstallationConfigForm::CInstallationConfigForm(CDRNStorage* storage)
    : m_storage(storage)
    , m_installations(storage)
{
    buildControls();
}

CInstallationConfigForm::~CInstallationConfigForm()
{
    m_installations.Close();
}

void CInstallationConfigForm::buildControls()
{
    using FormControls::identify;
    const auto labelled = [this](const QString& text, QWidget* buddy, int id) {
        QLabel* label = FormControls::buddyLabel(text, buddy, this);
        identify(label, id);
        return label;
    };
    const auto list = [this](int id) {
        auto* combo = new QComboBox(this);
        identify(combo, id);
        // The width follows from twelve characters instead of the longest item, so long catalogue
        // texts do not widen the page.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        return combo;
    };

    m_configuration = new QPlainTextEdit(this);
    m_configuration->setReadOnly(true);
    // Tab moves on to the next control instead of being kept by the text field.
    m_configuration->setTabChangesFocus(true);
    m_configuration->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_configuration->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    identify(m_configuration, ConfigurationText);

    m_fastening = list(FasteningCombo);
    m_filter = new QPushButton(QStringLiteral("..."), this);
    identify(m_filter, FilterButton);
    m_filter->setFixedWidth(MapDialogRect(QRect(0, 0, 16, 0)).width());
    m_strip = list(StripCombo);
    m_flatWallNote = redNote(this, FlatWallNote);
    m_kitStripNote = redNote(this, KitStripNote);
    m_oppositeSide = list(OppositeSideCombo);

    m_depth = new DepthBox(this);
    // The lower bound must stay 0, the value that asks for the default depth. The spin box clamps
    // what is written to it, so a depth above largestDepth would show as largestDepth.
    m_depth->setRange(0, largestDepth);
    m_depth->setGroupSeparatorShown(false);
    identify(m_depth, DepthEdit);
    m_depthLabel = labelled(QStringLiteral("Глубина рамы(мм):"), m_depth, DepthLabel);
    m_depthLabel->hide();
    m_depth->hide();

    m_picture = new CJpgStatic(this);
    m_picture->setMinimumSize(pictureSize);

    // QComboBox::activated comes only from a person's choice, so filling and selecting in code
    // does not run these handlers. It also comes when the current item is chosen again, which is
    // why the handlers compare ids first.
    connect(m_fastening, &QComboBox::activated, this, &CInstallationConfigForm::OnFasteningChosen);
    connect(m_strip, &QComboBox::activated, this, &CInstallationConfigForm::OnStripChosen);
    connect(m_oppositeSide, &QComboBox::activated, this, &CInstallationConfigForm::OnOppositeSideChosen);
    connect(m_filter, &QPushButton::clicked, this, &CInstallationConfigForm::OnFilterClicked);
    // Typing and the arrows change the depth; a text a person left empty or at 0 shows the
    // depth it gave once the input ends.
    connect(m_depth, &QSpinBox::valueChanged, this, &CInstallationConfigForm::OnDepthEdited);
    connect(m_depth, &QSpinBox::editingFinished, this, &CInstallationConfigForm::showFrameDepth);

    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(MapDialogRect(QRect(0, 0, 7, 0)).width());
    grid->addLayout(heading(this, QStringLiteral("Главная сторона проходки"), 11834, 11923), 0, 0, 1, 3);
    grid->addWidget(labelled(QStringLiteral("&Конфигурация:"), m_configuration, 11836), 1, 0, 1, 2);
    grid->addWidget(m_configuration, 2, 0, 1, 2);
    grid->addWidget(labelled(QStringLiteral("&Крепление:"), m_fastening, 11838), 3, 0, 1, 2);
    auto* fastening = new QHBoxLayout;
    fastening->addWidget(m_fastening, 1);
    fastening->addWidget(m_filter);
    grid->addLayout(fastening, 4, 0, 1, 2);
    grid->addWidget(labelled(QStringLiteral("&Уплотнительная лента:"), m_strip, 11839), 5, 0, 1, 2);
    grid->addWidget(m_strip, 6, 0, 1, 2);
    // The two notes share one place: the rules never show both.
    grid->addWidget(m_flatWallNote, 7, 0, 1, 2);
    grid->addWidget(m_kitStripNote, 7, 0, 1, 2);
    grid->addWidget(m_picture, 1, 2, 7, 1);
    grid->addLayout(heading(this, QStringLiteral("Противоположная сторона проходки"), 11841, 11924), 8, 0, 1, 3);
    grid->addWidget(labelled(QStringLiteral("К&онфигурация:"), m_oppositeSide, 11840), 9, 0, 1, 2);
    grid->addWidget(m_oppositeSide, 10, 0, 1, 2);
    auto* depth = new QHBoxLayout;
    depth->addWidget(m_depthLabel);
    depth->addWidget(m_depth, 1);
    grid->addLayout(depth, 11, 0, 1, 2);
    // The configuration text takes a quarter of the height the page gains.
    grid->setRowStretch(2, 1);
    // Row 12 holds no control; with stretch 3 against the text's 1 it takes the other three
    // quarters of the spare height.
    grid->setRowStretch(12, 3);
}

// Nothing is left to save here, because the handlers write each change into the transit as it is
// made.
void CInstallationConfigForm::SaveToModel(int)
{
}

void CInstallationConfigForm::LoadFromModel(CJBSObject* object)
{
    // An object that is not a transit, or null, leaves the page and its current transit as they
    // were.
    auto* transit = dynamic_cast<CJBSTransit*>(object);
    if (!transit)
        return;
    m_transit = transit;
    // The page starts on a copy so that resolveInstallation fills in the copy and not the
    // transit's own installation. The transit receives it only when a handler calls
    // takeShownInstallation.
    m_copy = transit->GetInstallation();
    m_installation = &m_copy;
    // Cleared before the frame class is checked, so a transit without one shows a blank, disabled
    // page and not the choices of the transit before it.
    clearChoices();
    if (!hasFrameClass())
        return;
    // Resolved before the lists are filled, since they select the ids that the installation holds
    // at that moment.
    resolveInstallation();
    m_configuration->setPlainText(InstallationChoices::configurationText(m_storage, *m_transit));
    reopenInstallations();
    // A recordset at its beginning and its end at once has no records. The configuration text
    // stays visible then, while the lists stay disabled and the picture empty.
    if (!m_installations.IsOpen() || (m_installations.IsBOF() && m_installations.IsEOF()))
        return;
    fillFastenings();
    fillOppositeSides();
    showPicture();
    showFrameDepth();
}

// The controls keep their contents; hasFrameClass is false from here on, which stops the handlers
// before they use the null m_installation.
void CInstallationConfigForm::ResetForm()
{
    m_transit = nullptr;
    m_installation = nullptr;
}

void CInstallationConfigForm::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    fw::CFormView::OnActivateView(activate, activateView, deactiveView);
    if (!activate)
        return;
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window()))
        mainWindow->statusBar()->showMessage(StringTable::text(statusTextId));
}

bool CInstallationConfigForm::hasFrameClass() const
{
    // Also guards m_installation, because both pointers are set together on load and cleared
    // together on reset.
    return m_transit && m_transit->GetSealedFrame().HasClassId();
}

void CInstallationConfigForm::clearChoices()
{
    for (QComboBox* list : { m_fastening, m_strip, m_oppositeSide }) {
        list->clear();
        list->setEnabled(false);
    }
    m_configuration->setPlainText(QStringLiteral(" "));
    m_flatWallNote->hide();
    m_kitStripNote->hide();
    m_depthLabel->hide();
    m_depth->hide();
    m_picture->ClearPictures();
    // Removes the mirroring left by the previous transit, so showPicture applies it afresh to the
    // next second picture.
    m_picture->m_xfSecond.SetIdentity();
}

void CInstallationConfigForm::resolveInstallation()
{
    // Works on whichever object m_installation points at: the copy during a load, the transit's
    // own installation once a handler has taken it.
    CJBSInstallation_Serializator(m_storage, m_installation).ResolveForTransit(*m_transit);
}

void CInstallationConfigForm::takeShownInstallation()
{
    if (!showsCopy())
        return;
    // The value must be copied before the pointer moves, or the resolved choices on the page would
    // be lost. References obtained from m_installation before this call still refer to m_copy, so
    // callers fetch theirs afterwards.
    m_transit->GetInstallation() = m_copy;
    m_installation = &m_transit->GetInstallation();
}

void CInstallationConfigForm::reopenInstallations()
{
    // The class, the sleeve and the products filter are all arguments of the opening, so a change
    // of any of them needs a new one.
    if (m_installations.IsOpen())
        m_installations.Close();
    m_installations.OpenForClassSleeve(m_transit->GetSealedFrame().GetClassId(),
                                       m_transit->GetSealedSleeve().GetSleeveId(),
                                       &m_transit->GetUIConfig().GetProductsFilter(), CDatabaseId());
}

void CInstallationConfigForm::fillFastenings()
{
    m_fastening->clear();
    // Reads the open recordset, so reopenInstallations has to run first whenever the transit or
    // its filter has changed.
    const std::vector<InstallationChoices::Choice> choices = InstallationChoices::fastenings(m_installations);
    m_fastening->setEnabled(!choices.empty());
    m_strip->setEnabled(!choices.empty());
    fillCombo(m_fastening, choices);
    SelectComboItemById(m_fastening, m_installation->GetMainInstallationTypeId());
    fillStrips();
}

void CInstallationConfigForm::fillStrips()
{
    m_strip->clear();
    const InstallationChoices::StripOffer offer =
        InstallationChoices::offerStrips(m_storage, m_installations, *m_transit, *m_installation);
    m_kitStripNote->setVisible(offer.suppliedWithKit);
    if (offer.strips.empty()) {
        m_strip->setEnabled(false);
    } else {
        fillCombo(m_strip, offer.strips);
        SelectComboItemById(m_strip, m_installation->GetStripId());
    }
    // Runs whether or not strips were offered, because the note depends on the installation's
    // strip and not on the list.
    showFlatWallNote();
}

void CInstallationConfigForm::showFlatWallNote()
{
    m_flatWallNote->setVisible(
        InstallationChoices::isStripForFlatWallsOnly(m_storage, *m_installation));
}

void CInstallationConfigForm::fillOppositeSides()
{
    const InstallationChoices::OppositeOffer offer =
        InstallationChoices::offerOppositeSides(m_storage, *m_transit, *m_installation);
    // During a load clearChoices has already emptied and disabled the list, so leaving here keeps
    // it that way.
    if (offer.none)
        return;
    m_oppositeSide->clear();
    // Enabling is separate from filling: a list can show its chosen side and still not let a
    // person change it.
    m_oppositeSide->setEnabled(offer.enabled);
    fillCombo(m_oppositeSide, offer.sides);
    if (!offer.sides.empty())
        SelectComboItemById(m_oppositeSide, offer.chosen);
}

void CInstallationConfigForm::showPicture()
{
    QString mainPicture;
    QString secondPicture;
    // Uses the recordset as well as the installation, so it must be open and the installation
    // resolved by now.
    CJBSInstallation_Serializator(m_storage, m_installation)
        .GetInstallationPictures(*m_transit, m_installations, mainPicture, secondPicture);
    m_picture->LoadPicture(mainPicture);
    // The opposite side shows beside the main one, mirrored as seen from the other side of
    // the wall; a page showing it already keeps its mirror.
    if (!secondPicture.isEmpty() && m_picture->LoadSecondPicture(secondPicture)) {
        if (m_picture->IsIdentityTransform())
            m_picture->MirrorSecondPicture();
    } else {
        // Reached both when there is no second picture and when it failed to load; the identity
        // lets the next one that loads be mirrored.
        m_picture->m_xfSecond.SetIdentity();
    }
    m_picture->Relayout();
}

void CInstallationConfigForm::showFrameDepth()
{
    // The frame class is tested first because editingFinished can bring control here with no
    // transit loaded, when m_installation is null.
    const bool shown = hasFrameClass() && CatalogueCaches::UsesSpecialClassA(*m_installation);
    m_depthLabel->setVisible(shown);
    m_depth->setVisible(shown);
    if (!shown)
        return;
    // Marks the write below as the form's own, so OnDepthEdited ignores it. The earlier value is
    // put back afterwards instead of false, which keeps the mark for a caller that had already set
    // it.
    const bool wasFilling = std::exchange(m_filling, true);
    // Writes the text even when the value is unchanged, as after an emptied text.
    m_depth->setValue(m_installation->GetFrameDepth());
    m_filling = wasFilling;
}

void CInstallationConfigForm::OnFasteningChosen()
{
    if (!hasFrameClass())
        return;
    const CDatabaseId type = GetComboSelectedId(m_fastening);
    // Compared before takeShownInstallation; the answer decides whether this is a new fastening or
    // only the acceptance of the one already shown.
    const bool shownType = type == m_installation->GetMainInstallationTypeId();
    // Choosing what the page shows for a transit without installation makes it the
    // transit's.
    if (shownType && !showsCopy())
        return;
    takeShownInstallation();
    // Only the owner of the installation changed, so the lists, picture and depth are already
    // right and just the document needs marking.
    if (shownType) {
        markModified();
        return;
    }
    CJBSInstallation& installation = *m_installation;
    // The order matters: the new type is set and the secondary values cleared before resolving, so
    // resolving starts from the new fastening. The lists and the picture come after it because
    // they read the resolved values.
    installation.SetMainInstallationTypeId(type);
    installation.ClearSecondary();
    resolveInstallation();
    fillStrips();
    fillOppositeSides();
    showPicture();
    // The opposite side may have changed with the fastening, and the depth was reset.
    showFrameDepth();
    markModified();
}

void CInstallationConfigForm::OnStripChosen()
{
    if (!hasFrameClass())
        return;
    const CDatabaseId strip = GetComboSelectedId(m_strip);
    // Choosing the same strip again does nothing once the transit owns the installation; while the
    // copy is shown it still counts as a change and makes the copy the transit's.
    if (strip == m_installation->GetStripId() && !showsCopy())
        return;
    takeShownInstallation();
    m_installation->SetStripId(strip);
    showFlatWallNote();
    markModified();
}

void CInstallationConfigForm::OnOppositeSideChosen()
{
    if (!hasFrameClass())
        return;
    const CDatabaseId combination = GetComboSelectedId(m_oppositeSide);
    // The chosen id lives in one of two fields: the sleeve combination when the transit has a
    // sleeve, else the class combination. The comparison and the write must use the same one.
    const bool bySleeve = m_transit->GetSealedSleeve().HasSleeve();
    const CJBSInstallation& shown = *m_installation;
    if (combination == (bySleeve ? shown.GetSleeveCombinationId() : shown.GetClassCombinationId()) && !showsCopy())
        return;
    takeShownInstallation();
    // Fetched anew, because the reference above may still refer to m_copy, and writing through it
    // would not reach the transit.
    CJBSInstallation& installation = *m_installation;
    if (bySleeve)
        installation.SetSleeveCombinationId(combination);
    else
        installation.SetClassCombinationId(combination);
    resolveInstallation();
    showPicture();
    showFrameDepth();
    markModified();
}

void CInstallationConfigForm::OnDepthEdited()
{
    // Without the m_filling test, merely loading a transit with a frame depth could take over its
    // installation and mark the document modified.
    if (m_filling || !hasFrameClass())
        return;
    takeShownInstallation();
    CJBSInstallation& installation = *m_installation;
    // Runs for each intermediate value while typing: entering 25 into an empty field stores 2 and
    // then 25, if both lie in range. Clearing the field gives 0 and resets the depth, and the
    // resulting depth appears once editing finishes.
    const int depth = m_depth->value();
    if (depth == 0)
        installation.ResetDepth();
    else
        installation.SetDepth(depth);
    markModified();
}

void CInstallationConfigForm::OnFilterClicked()
{
    // Only the transit is required, not a frame class, so the filter can be edited before a frame
    // is chosen.
    if (!m_transit)
        return;
    CProductsFilterDlg dialog(m_storage, m_transit, this);
    if (dialog.DoModal() != fw::IdOk)
        return;
    // The tree views are reached through the document, which a view may not have; other kinds of
    // view fail the cast and are skipped.
    if (GetDocument()) {
        for (fw::CView* view : GetDocument()->GetViews()) {
            if (auto* tree = dynamic_cast<ProjectTree*>(view))
                tree->UpdateTransitStateImage();
        }
    }
    // A new filter is the user's change: the installation is the transit's from here on.
    takeShownInstallation();
    // The repair is given the transit and not m_installation, so the page must have left its copy
    // by now; otherwise the refill below would show the copy as it was before the repair.
    const bool repaired = CJBSTransit_Serializator(m_storage, m_transit).RepairInstallation();
    // The filter is the transit's: its change must not be lost when the window closes.
    markModified();
    // Tested again because the dialog and the repair both had the transit in hand.
    if (!hasFrameClass()) {
        clearChoices();
    } else {
        m_configuration->setPlainText(InstallationChoices::configurationText(m_storage, *m_transit));
        resolveInstallation();
        // Needed before the fastenings are refilled, since the recordset still reflects the filter
        // it was opened with.
        reopenInstallations();
        fillFastenings();
        showPicture();
        showFrameDepth();
    }
    // Told last, when the page already shows the repaired installation and the document is marked.
    if (repaired)
        MessageService::current().message(incompatibleFrameTextId, MessageService::Icon::Exclamation);
}

void CInstallationConfigForm::markModified()
{
    // Does nothing when the view has no document, the document is of another type or no transit is
    // loaded. Handlers call it after their change, so the refresh sees the new values.
    if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument()); document && m_transit)
        document->SetModifiedAndRefresh(true, m_transit);
}
