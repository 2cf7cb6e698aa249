/*
 * Edits a project's title-block texts, packing reserve and language in one page of controls.
 * LoadFromModel takes the project pointer and fills the controls; from then on the edit handlers
 * mark the document modified, and writeValues copies the texts and the reserve back when either
 * save method runs. Role label edits and language clicks write to the model at once instead. The
 * roles are driven by one table of labels, columns and accessors, walked by index in step with
 * m_roles. Without a project, the save methods and the handlers do nothing.
 */
#include "ui/views/CProjectSettingsForm.h"

#include "fw/CCmdUI.h"
#include "fw/CDocument.h"
#include "fw/CommandIds.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/views/FormControls.h"
#include "ui/views/PackingPlanReserve.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

/// The width of the role labels, in dialog units.
const int roleLabelWidth = 71;

/// One role of the title block: its default label, the project's texts of it and the columns
/// that keep them.
struct RoleFields {
    const char* defaultLabel;
    QStringView labelColumn;
    QStringView personColumn;
    QString (CJBSProject::*label)() const;
    void (CJBSProject::*setLabel)(const QString&);
    QString (CJBSProject::*person)() const;
    void (CJBSProject::*setPerson)(const QString&);
};

const std::array<RoleFields, CProjectSettingsForm::roleCount>& roleFields()
{
    // The order of entries sets the grid rows and control ids: entry 2, "Т.Контр.", stands in row
    // 6 with ids 40231 and 40232. Moving an entry moves its controls.
    static const std::array<RoleFields, CProjectSettingsForm::roleCount> fields { {
        { "Разраб.", u"ProjectDeveloperLbl", u"ProjectDeveloper", &CJBSProject::GetDeveloperLabel, &CJBSProject::SetDeveloperLabel,
            &CJBSProject::GetDeveloper, &CJBSProject::SetDeveloper },
        { "Пров.", u"ProjectTesterLbl", u"ProjectTester", &CJBSProject::GetTesterLabel, &CJBSProject::SetTesterLabel,
            &CJBSProject::GetTester, &CJBSProject::SetTester },
        { "Т.Контр.", u"ProjectTControllerLbl", u"ProjectTController", &CJBSProject::GetTControllerLabel, &CJBSProject::SetTControllerLabel,
            &CJBSProject::GetTController, &CJBSProject::SetTController },
        { "Н.Контр.", u"ProjectNControllerLbl", u"ProjectNController", &CJBSProject::GetNControllerLabel, &CJBSProject::SetNControllerLabel,
            &CJBSProject::GetNController, &CJBSProject::SetNController },
        { "Утв.", u"ProjectApproverLbl", u"ProjectApprover", &CJBSProject::GetApproverLabel, &CJBSProject::SetApproverLabel,
            &CJBSProject::GetApprover, &CJBSProject::SetApprover },
    } };
    return fields;
}

/// The page's picture: a drawing sheet's corner with its title block.
QPixmap titleBlockPicture()
{
    QPixmap picture(100, 40);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(40, 60, 110));
    painter.drawRect(0, 0, 99, 39);
    painter.drawRect(30, 8, 66, 28);
    // Lines at y = 15, 22 and 29 cut the block, which spans 8 to 36, into four rows of 7 pixels.
    for (int y = 15; y < 36; y += 7)
        painter.drawLine(30, y, 62, y);
    painter.drawLine(44, 8, 44, 36);
    painter.drawLine(62, 8, 62, 36);
    painter.setPen(QColor(200, 40, 40));
    painter.drawLine(66, 22, 92, 22);
    return picture;
}

/// Sets `text` into `edit` without the change counting as the user's.
void putText(QLineEdit* edit, const QString& text)
{
    // setText does not emit textEdited, so loading leaves the modified mark alone; skipping an
    // equal text also spares the field's cursor position and undo history, which setText resets.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

CProjectSettingsForm::CProjectSettingsForm()
{
    buildControls();
    // The clipboard commands are the page's while the keyboard is in it; elsewhere (in the
    // project tree) they go on to the tree, which copies and pastes transits.
    const auto onFocusedEdit = [this](auto action) {
        return [this, action](int) {
            if (!hasFocusInside())
                return false;
            // With the focus on a combo or radio button nothing is edited, but the command still
            // counts as handled and does not go on to the tree.
            if (QLineEdit* edit = focusedEdit())
                (edit->*action)();
            return true;
        };
    };
    addCommandEx(fw::IdEditCut, onFocusedEdit(&QLineEdit::cut));
    addCommandEx(fw::IdEditCopy, onFocusedEdit(&QLineEdit::copy));
    addCommandEx(fw::IdEditPaste, onFocusedEdit(&QLineEdit::paste));
    const auto enableOnEdit = [this](fw::CCmdUI* ui) {
        if (hasFocusInside())
            ui->Enable(focusedEdit() != nullptr);
        else
            ui->ContinueRouting();
    };
    addUpdate(fw::IdEditCut, enableOnEdit);
    addUpdate(fw::IdEditCopy, enableOnEdit);
    addUpdate(fw::IdEditPaste, enableOnEdit);
}

void CProjectSettingsForm::buildControls()
{
    using FormControls::identify;
    const auto labelled = [this](const QString& text, QWidget* buddy) {
        return FormControls::buddyLabel(text, buddy, this);
    };

    m_responsible = new QLineEdit(this);
    StoredTextLimit::Apply(m_responsible, { u"Project", u"ProjectResp" });
    identify(m_responsible, ResponsibleEdit);
    m_institute = new QLineEdit(this);
    StoredTextLimit::Apply(m_institute, { u"Project", u"ProjectInstitute" });
    identify(m_institute, InstituteEdit);
    connect(m_responsible, &QLineEdit::textEdited, this, &CProjectSettingsForm::markModified);
    connect(m_institute, &QLineEdit::textEdited, this, &CProjectSettingsForm::markModified);

    auto* picture = new QLabel(this);
    picture->setPixmap(titleBlockPicture());

    auto* grid = new QGridLayout;
    grid->addWidget(
        labelled(QStringLiteral("&Ответственный за проект:"), m_responsible), 0, 0, 1, 2);
    grid->addWidget(m_responsible, 1, 0, 1, 2);
    grid->addWidget(labelled(QStringLiteral("&Проектный институт:"), m_institute), 2, 0, 1, 2);
    grid->addWidget(m_institute, 3, 0, 1, 2);
    const int labelWidth = MapDialogRect(QRect(0, 0, roleLabelWidth, 0)).width();
    for (int i = 0; i < roleCount; ++i) {
        Role& role = m_roles[i];
        role.label = new QLineEdit(QString::fromUtf8(roleFields()[i].defaultLabel), this);
        role.label->setFixedWidth(labelWidth);
        StoredTextLimit::Apply(role.label, { u"Project", roleFields()[i].labelColumn });
        identify(role.label, FirstRoleEdit + 2 * i);
        role.person = new QLineEdit(this);
        StoredTextLimit::Apply(role.person, { u"Project", roleFields()[i].personColumn });
        identify(role.person, FirstRoleEdit + 2 * i + 1);
        connect(role.label, &QLineEdit::textEdited, this, &CProjectSettingsForm::OnRoleLabelEdited);
        connect(role.person, &QLineEdit::textEdited, this, &CProjectSettingsForm::markModified);
        grid->addWidget(role.label, 4 + i, 0);
        grid->addWidget(role.person, 4 + i, 1);
    }
    grid->setColumnStretch(1, 1);

    m_reserve = FormControls::editableCombo(this, ReserveCombo);
    // Typing reaches the form through the inner line edit and a choice from the list through
    // activated; both signals come from the user alone, so filling the combo on loading marks
    // nothing.
    connect(
        m_reserve->lineEdit(), &QLineEdit::textEdited, this, &CProjectSettingsForm::markModified);
    connect(m_reserve, &QComboBox::activated, this, &CProjectSettingsForm::markModified);

    m_russian = new QRadioButton(QStringLiteral("&русский"), this);
    identify(m_russian, RussianRadio);
    m_english = new QRadioButton(QStringLiteral("&английский"), this);
    identify(m_english, EnglishRadio);
    m_russian->setChecked(true);
    // clicked, unlike toggled, does not fire on setChecked, so loading a project does not write
    // its language into the transits.
    connect(m_russian, &QRadioButton::clicked, this, &CProjectSettingsForm::OnLanguageClicked);
    connect(m_english, &QRadioButton::clicked, this, &CProjectSettingsForm::OnLanguageClicked);
    auto* languages = new QHBoxLayout;
    languages->addWidget(m_russian);
    languages->addWidget(m_english);
    languages->addStretch();

    auto* page = new QVBoxLayout(this);
    page->addWidget(picture, 0, Qt::AlignLeft);
    page->addLayout(grid);
    page->addWidget(FormControls::etchedLine(this, 11876));
    page->addWidget(labelled(QStringLiteral("Минимальный резерв на плане размещения:"), m_reserve));
    page->addWidget(m_reserve);
    auto* languageLabel = labelled(QStringLiteral("&Язык спецификации и чертежа:"), m_russian);
    identify(languageLabel, 11537);
    page->addWidget(languageLabel);
    page->addLayout(languages);
    page->addStretch();
}

void CProjectSettingsForm::OnInitialUpdate()
{
    if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument()))
        LoadFromModel(document->GetProject());
}

void CProjectSettingsForm::LoadFromModel(CJBSObject* object)
{
    // A null object fails the cast as well, and the form then keeps its present project and texts.
    auto* project = dynamic_cast<CJBSProject*>(object);
    if (!project)
        return;
    m_project = project;
    const bool russian = project->GetUIConfig().IsRussianLanguage();
    // The two buttons share a parent and exclude each other. For an English project the first call
    // cannot uncheck the button that is checked; the second does it by checking the other.
    m_russian->setChecked(russian);
    m_english->setChecked(!russian);

    putText(m_responsible, project->GetResponsible());
    // Empty texts of the project leave what the form shows, the default role labels first.
    const auto takeUnlessEmpty = [](QLineEdit* edit, const QString& text) {
        if (!text.isEmpty())
            putText(edit, text);
    };
    takeUnlessEmpty(m_institute, project->GetAuxText());
    for (int i = 0; i < roleCount; ++i) {
        takeUnlessEmpty(m_roles[i].label, (project->*roleFields()[i].label)());
        takeUnlessEmpty(m_roles[i].person, (project->*roleFields()[i].person)());
    }

    // A reserve of 0 does not overwrite m_reserveValue: after a project with 5.0, loading one with
    // 0 selects 5.0 again.
    if (project->GetPackingPlanReserve() != 0.0)
        m_reserveValue = project->GetPackingPlanReserve();
    PackingPlanReserve::fillChoices(m_reserve);
    PackingPlanReserve::select(m_reserve, m_reserveValue);
}

void CProjectSettingsForm::SaveToModel(int)
{
    if (m_project)
        writeValues(PackingPlanReserve::read(m_reserve, 0.0));
}

void CProjectSettingsForm::SaveTypedValues()
{
    if (!m_project)
        return;
    // No value comes back for text that is no valid reserve, and the project's own reserve is
    // written again: with 3.5 stored and a word typed, 3.5 stays, whereas SaveToModel would store
    // 0.
    const std::optional<double> reserve = PackingPlanReserve::parse(m_reserve->currentText(), 0.0);
    writeValues(reserve.value_or(m_project->GetPackingPlanReserve()));
}

// Uses m_project without a test, so callers have to check it first. The value also becomes
// m_reserveValue, which a later load falls back on when the project's reserve is 0.
void CProjectSettingsForm::writeValues(double reserve)
{
    m_reserveValue = reserve;
    m_project->SetResponsible(m_responsible->text());
    m_project->SetAuxText(m_institute->text());
    for (int i = 0; i < roleCount; ++i) {
        (m_project->*roleFields()[i].setPerson)(m_roles[i].person->text());
        (m_project->*roleFields()[i].setLabel)(m_roles[i].label->text());
    }
    m_project->SetPackingPlanReserve(m_reserveValue);
}

void CProjectSettingsForm::ResetForm()
{
    // The controls keep their contents, but nothing typed or clicked after this reaches a model
    // until LoadFromModel takes a project again.
    m_project = nullptr;
}

void CProjectSettingsForm::OnRoleLabelEdited()
{
    if (!m_project)
        return;
    for (int i = 0; i < roleCount; ++i)
        (m_project->*roleFields()[i].setLabel)(m_roles[i].label->text());
    for (int i = 0; i < roleCount; ++i)
        (m_project->*roleFields()[i].setPerson)(m_roles[i].person->text());
    m_project->SetAuxText(m_institute->text());
    // Runs after the writes, so the project already holds the new texts when the document hears of
    // the change.
    markModified();
}

void CProjectSettingsForm::OnLanguageClicked()
{
    if (!m_project)
        return;
    // Both buttons lead here, and a click arrives after the states have changed, so reading one
    // button gives the new language.
    const bool english = !m_russian->isChecked();
    m_project->GetUIConfig().SetEnglishLanguage(english);
    // The language is set on every transit too, through its own configuration, besides the
    // project's.
    const CJBSTransits& transits = m_project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        transits.GetAt(i)->GetUIConfig().SetEnglishLanguage(english);
    markModified();
}

void CProjectSettingsForm::markModified()
{
    // Only the user's changes come here: closing the window must ask before they are lost.
    if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument()); document && m_project)
        document->SetModifiedAndRefresh(true, m_project);
}

bool CProjectSettingsForm::hasFocusInside() const
{
    // A window remembers its focus widget while it is inactive, so the answer does not change when
    // another window takes the keyboard. With no focus widget the result is false.
    return isAncestorOf(window()->focusWidget());
}

QLineEdit* CProjectSettingsForm::focusedEdit() const
{
    auto* focused = qobject_cast<QLineEdit*>(window()->focusWidget());
    // The reserve combo's inner line edit is a child of the combo, not of the form, so it does not
    // count and the clipboard commands are disabled on it.
    if (!focused || focused->parentWidget() != this)
        return nullptr;
    return focused;
}
