/*
 * Shows and edits the drawing options of one transit beside a preview of its sheet frame.
 * LoadFromModel has to come first: it sets m_transit, without which the option handlers and
 * SaveToModel do nothing. A click on an option goes through changeOptions, which writes the
 * transit's options, sets the controls from them again and marks the transit modified. The frame
 * and font boxes take another path: a choice redraws the preview and marks the transit, while the
 * names reach the transit only in SaveToModel, which also copies options to the defaults.
 */
#include "ui/views/CDocDxfFrameForm.h"

#include "cad/gui/CVGPStatic.h"
#include "cad/text/RFontRegistry.h"
#include "drawings/CFrameBorderProcessor.h"
#include "drawings/DxfFileList.h"
#include "fw/CDocument.h"
#include "fw/CWaitCursor.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/PathHelpers.h"
#include "platform/ReadOnlyFiles.h"
#include "ui/views/FormControls.h"
#include "ui/views/PageActivation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

/// The status text of the page.
constexpr int statusTextId = 13000;

} // namespace

QString CDocDxfFrameForm::GetFontDisplayName(const std::string& name)
{
    return FileTitle(QString::fromStdString(name));
}

CDocDxfFrameForm::CDocDxfFrameForm(const DxfFileList* frames, CJBSTransitUIConfig* defaults)
    : m_frames(frames)
    , m_defaults(defaults)
    , m_frameBox(new QComboBox(this))
    , m_fontBox(new QComboBox(this))
    , m_preview(new CVGPStatic(this))
{
    auto* header = new QLabel(QStringLiteral("Параметры чертежа ввода"), this);
    FormControls::identify(header, HeaderText);
    FormControls::identify(m_frameBox, FrameCombo);
    FormControls::identify(m_fontBox, FontCombo);
    FormControls::identify(m_preview, Preview);
    auto* frameLabel = FormControls::buddyLabel(QStringLiteral("&Рамка листа:"), m_frameBox, this);
    FormControls::identify(frameLabel, FrameLabel);
    auto* fontLabel = FormControls::buddyLabel(QStringLiteral("&Шрифт:"), m_fontBox, this);
    FormControls::identify(fontLabel, FontLabel);
    m_preview->setMinimumSize(MapDialogRect(QRect(0, 0, 148, 147)).size());

    m_russian = addRadio(RussianRadio, QStringLiteral("Русский"));
    m_english = addRadio(EnglishRadio, QStringLiteral("Английский"));
    m_useCableIds = addCheck(UseCableIdsCheck, QStringLiteral("Обозначения кабелей на чертеже"));
    m_notUseCableIndicator = addCheck(NotUseCableIndicatorCheck, QStringLiteral("Без указателей кабелей"));
    m_showSpecTable = addCheck(ShowSpecTableCheck, QStringLiteral("Таблица спецификации на чертеже"));
    m_notesOutside = addRadio(NotesOutsideRadio, QStringLiteral("Номера позиций на выносках"));
    m_notesInModules = addRadio(NotesInModulesRadio, QStringLiteral("Номера позиций в модулях"));
    m_showProjectName = addCheck(ShowProjectNameCheck, QStringLiteral("Название проекта в штампе"));
    m_showTransitName = addCheck(ShowTransitNameCheck, QStringLiteral("Название ввода в штампе"));
    m_unicodeTexts = addCheck(UnicodeTextsCheck, QStringLiteral("Тексты чертежа в Юникоде"));
    m_showLegend = addCheck(ShowLegendCheck, QStringLiteral("Легенда"));
    // Qt makes radio buttons of one parent exclusive together, so without a group for each pair,
    // choosing a language would clear the choice of where the position numbers go.
    for (const auto& pair : { std::pair { m_russian, m_english }, std::pair { m_notesOutside, m_notesInModules } }) {
        auto* group = new QButtonGroup(this);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }

    // Both language buttons share this handler. Qt has moved the check before it emits clicked, so
    // m_russian alone tells the choice, whichever of the two was pressed.
    const auto language = [this] { changeOptions([this](CJBSTransitUIConfig& options) {
        options.SetEnglishLanguage(!m_russian->isChecked());
    }); };
    connect(m_russian, &QAbstractButton::clicked, this, language);
    connect(m_english, &QAbstractButton::clicked, this, language);
    // This box is kept out of toggledOptions because switching the ids off must also clear the
    // option that depends on them; showOptions then shows that box cleared and disabled.
    connect(m_useCableIds, &QAbstractButton::clicked, this, [this] {
        changeOptions([](CJBSTransitUIConfig& options) {
            options.SetUseCableIds(!options.GetUseCableIds());
            if (!options.GetUseCableIds())
                options.SetNotUseCableIndicator(false);
        });
    });
    // The new value is the opposite of the stored option, not the state of the box, which the
    // click has already flipped. A stored true becomes false, and showOptions then leaves the box
    // unchecked to match.
    for (const ToggledOption& option : toggledOptions()) {
        // The member pointers are captured by value because the table is a temporary that is gone
        // after the loop, long before a click.
        connect(option.check, &QAbstractButton::clicked, this, [this, get = option.get, set = option.set] {
            changeOptions([get, set](CJBSTransitUIConfig& options) { (options.*set)(!(options.*get)()); });
        });
    }
    // The legend box has a second handler because the preview depends on it. Qt calls slots in the
    // order of connection, so the option is stored and the box set from it before RefreshPreview
    // reads the box.
    connect(m_showLegend, &QAbstractButton::clicked, this, &CDocDxfFrameForm::RefreshPreview);
    for (const auto& [radio, inModules] : { std::pair { m_notesOutside, false }, std::pair { m_notesInModules, true } }) {
        connect(radio, &QAbstractButton::clicked, this, [this, inModules = inModules] {
            changeOptions([inModules](CJBSTransitUIConfig& options) { options.SetDrawNotesInModules(inModules); });
        });
    }
    // currentIndexChanged also comes when code changes the box, while activated comes only from
    // the user, so filling the boxes does not mark the transit modified.
    for (QComboBox* box : { m_frameBox, m_fontBox }) {
        connect(box, &QComboBox::currentIndexChanged, this, &CDocDxfFrameForm::RefreshPreview);
        // The choice is stored when the page is left, but it is a change of the transit.
        connect(box, &QComboBox::activated, this, &CDocDxfFrameForm::markModified);
    }

    // The boxes and the preview share the width the page gains; the preview also its height.
    auto* grid = new QGridLayout(this);
    grid->addWidget(header, 0, 0, 1, 3);
    grid->addWidget(frameLabel, 1, 0);
    grid->addWidget(m_frameBox, 1, 1);
    grid->addWidget(fontLabel, 2, 0);
    grid->addWidget(m_fontBox, 2, 1);
    int row = 3;
    // The options that depend on the one above them stand indented under it.
    const QList<QWidget*> dependants { m_notUseCableIndicator, m_notesOutside, m_notesInModules };
    for (QWidget* option : std::initializer_list<QWidget*> { m_russian, m_english, m_useCableIds, m_notUseCableIndicator, m_showSpecTable,
             m_notesOutside, m_notesInModules, m_showProjectName, m_showTransitName, m_unicodeTexts, m_showLegend }) {
        if (!dependants.contains(option)) {
            grid->addWidget(option, row++, 0, 1, 2);
            continue;
        }
        auto* indented = new QHBoxLayout;
        indented->addSpacing(MapDialogRect(QRect(0, 0, 10, 0)).width());
        indented->addWidget(option, 1);
        grid->addLayout(indented, row++, 0, 1, 2);
    }
    // The eleven options take rows 3 to 13 and leave row at 14, so a span of row - 1 = 13 from row
    // 1 puts the preview beside both boxes and all the options.
    grid->addWidget(m_preview, 1, 2, row - 1, 1);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

// One table serves the click handlers, showOptions and SaveToModel, so an option added here is
// toggled, shown and copied to the defaults alike. It reads the check box pointers, so the
// constructor may call it only after creating the boxes.
std::vector<CDocDxfFrameForm::ToggledOption> CDocDxfFrameForm::toggledOptions() const
{
    using Options = CJBSTransitUIConfig;
    return {
        { m_notUseCableIndicator, &Options::GetNotUseCableIndicator, &Options::SetNotUseCableIndicator },
        { m_showSpecTable, &Options::GetShowSpecTable, &Options::SetShowSpecTable },
        { m_showProjectName, &Options::GetShowProjectName, &Options::SetShowProjectName },
        { m_showTransitName, &Options::GetShowTransitName, &Options::SetShowTransitName },
        { m_unicodeTexts, &Options::GetUnicodeDrawingTexts, &Options::SetUnicodeDrawingTexts },
        { m_showLegend, &Options::GetShowLegend, &Options::SetShowLegend },
    };
}

QCheckBox* CDocDxfFrameForm::addCheck(int id, const QString& text)
{
    auto* check = new QCheckBox(text, this);
    FormControls::identify(check, id);
    return check;
}

QRadioButton* CDocDxfFrameForm::addRadio(int id, const QString& text)
{
    auto* radio = new QRadioButton(text, this);
    FormControls::identify(radio, id);
    return radio;
}

void CDocDxfFrameForm::LoadFromModel(CJBSObject* object)
{
    // The cast gives null for a null object as well as for one of another type; the page then
    // keeps the transit it already shows.
    auto* transit = dynamic_cast<CJBSTransit*>(object);
    if (!transit)
        return;
    m_transit = transit;
    showOptions();
    CJBSTransitUIConfig& options = transit->GetUIConfig();
    // This writes into the transit's own options, and must come before the names are looked up in
    // the boxes below.
    if (m_defaults)
        options.FillEmptyFontAndFrame(*m_defaults);
    {
        // Clearing and refilling would emit currentIndexChanged along the way and load a drawing
        // while the boxes are only half set. With the signals blocked, the single RefreshPreview
        // at the end does the work once.
        const QSignalBlocker quietFrames(m_frameBox);
        const QSignalBlocker quietFonts(m_fontBox);
        m_frameBox->clear();
        if (m_frames)
            m_frameBox->addItems(m_frames->GetNames());
        FillFontList();
        for (const auto& [box, name] : { std::pair { m_frameBox, options.GetFrameBorder() },
                 std::pair { m_fontBox, options.GetFont() } }) {
            // The whole name is compared without regard to case. A name not in the list falls back
            // to the first entry, which SaveToModel will then store in the transit; an empty box
            // gets -1, which SaveToModel skips.
            const int found = box->findText(name, Qt::MatchFixedString);
            box->setCurrentIndex(found >= 0 ? found : (box->count() > 0 ? 0 : -1));
        }
    }
    RefreshPreview();
}

// Callers must have checked m_transit. setChecked does not emit clicked, so setting the controls
// here cannot start the option handlers again.
void CDocDxfFrameForm::showOptions()
{
    const CJBSTransitUIConfig& options = m_transit->GetUIConfig();
    // In an exclusive group Qt ignores unchecking the checked button, so a change to English takes
    // effect on the next line, where checking m_english clears m_russian. Setting both covers
    // either direction.
    m_russian->setChecked(options.IsRussianLanguage());
    m_english->setChecked(!options.IsRussianLanguage());
    m_useCableIds->setChecked(options.GetUseCableIds());
    for (const ToggledOption& option : toggledOptions())
        option.check->setChecked((options.*option.get)());
    m_notUseCableIndicator->setEnabled(options.GetUseCableIds());
    m_notesOutside->setChecked(!options.GetDrawNotesInModules());
    m_notesInModules->setChecked(options.GetDrawNotesInModules());
    // Without the specification table this choice is only disabled. Its stored value stays and is
    // in force again when the table is switched back on.
    m_notesOutside->setEnabled(options.GetShowSpecTable());
    m_notesInModules->setEnabled(options.GetShowSpecTable());
}

// The order matters: showOptions reads what `change` has just written, so it also shows side
// effects on other options.
void CDocDxfFrameForm::changeOptions(const std::function<void(CJBSTransitUIConfig&)>& change)
{
    if (!m_transit)
        return;
    change(m_transit->GetUIConfig());
    showOptions();
    markModified();
}

void CDocDxfFrameForm::markModified()
{
    // The options are the transit's: closing the window must ask before they are lost.
    if (auto* document = m_transit ? dynamic_cast<ProjectDocument*>(GetDocument()) : nullptr)
        document->SetModifiedAndRefresh(true, m_transit);
}

// Does not mark the transit modified, since the boxes did so when the user chose an entry.
void CDocDxfFrameForm::SaveToModel(int)
{
    if (!m_transit)
        return;
    CJBSTransitUIConfig& options = m_transit->GetUIConfig();
    // With no entry chosen the current text is empty and would wipe the stored name, so the
    // transit keeps the one it has.
    if (m_frameBox->currentIndex() >= 0)
        options.SetFrameBorder(m_frameBox->currentText());
    if (m_fontBox->currentIndex() >= 0)
        options.SetFont(m_fontBox->currentText());
    // Runs after the boxes were stored, so that the defaults receive the newly chosen font and
    // frame.
    if (m_defaults) {
        for (const ToggledOption& option : toggledOptions())
            (m_defaults->*option.set)((options.*option.get)());
        m_defaults->SetUseCableIds(options.GetUseCableIds());
        m_defaults->SetDrawNotesInModules(options.GetDrawNotesInModules());
        m_defaults->SetFont(options.GetFont());
        m_defaults->SetFrameBorder(options.GetFrameBorder());
    }
    if (CJBSProject* project = m_transit->GetProject())
        project->GetNewTransitDefaults().SetFont(options.GetFont());
}

void CDocDxfFrameForm::ResetForm()
{
    // The transit is not owned, so the page must let go of it before it is destroyed. The controls
    // keep their last values, but clicks no longer change any options.
    m_transit = nullptr;
}

void CDocDxfFrameForm::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    fw::CFormView::OnActivateView(activate, activateView, deactiveView);
    if (activate)
        PageActivation::Activate(*this, PageActivation::ProjectMenu, statusTextId);
}

void CDocDxfFrameForm::FillFontList()
{
    m_fontBox->clear();
    const std::vector<std::string> names = RFontRegistry::GetFontNames();
    // Without fonts the box is disabled and its index stays -1, which makes RefreshPreview stop
    // before loading a drawing.
    m_fontBox->setEnabled(!names.empty());
    for (const std::string& name : names)
        m_fontBox->addItem(GetFontDisplayName(name));
}

void CDocDxfFrameForm::RefreshPreview()
{
    // Clearing first means that each early return below leaves an empty preview instead of the
    // previous frame.
    m_preview->ClearDrawing();
    if (m_frameBox->currentIndex() < 0 || m_fontBox->currentIndex() < 0)
        return;
    const fw::CWaitCursor wait;
    const QString path = ReadOnlyFiles::require(QStringLiteral("drawing_frames/") + m_frameBox->currentText());
    if (!m_preview->LoadDrawing(path.toStdString(), m_fontBox->currentText().toStdString()))
        return;
    CVGPGraphic& drawing = m_preview->m_drawing;
    // Each refresh loads the file again, so the layer toggles here and below act on a newly loaded
    // drawing and do not add up from one refresh to the next.
    if (!m_showLegend->isChecked())
        drawing.ToggleLayersFrozenByPrefix(CFrameBorderProcessor::kLegendPrefix);
    drawing.ToggleLayerFrozen("DATA_DRAWING");
    drawing.ToggleLayersFrozenByPrefix("_");
    m_preview->FitToWindow(false, true);
}
