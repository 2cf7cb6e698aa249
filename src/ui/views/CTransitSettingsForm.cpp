/*
 * Shows one transit's texts and packing-plan reserve in editable controls and writes them back.
 * LoadFromModel picks the transit and fills the controls; from then on user edits run through
 * OnTextEdited or markModified, while SaveToModel and SaveTypedValues both end in writeValues. The
 * transit is a borrowed pointer, and without one the edit and save paths do nothing. The m_filling
 * flag tells the form's own filling from the user's edits, so a load does not count as a change.
 */
#include "ui/views/CTransitSettingsForm.h"

#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/views/FormControls.h"
#include "ui/views/PackingPlanReserve.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

/// The standard drawing comments, offered after an empty entry.
const int standardComments[] = { 11314, 11328 };
/// The height of the detailed-specification text, in dialog units.
const int detailSpecHeight = 42;

} // namespace

CTransitSettingsForm::CTransitSettingsForm()
{
    buildControls();
}

void CTransitSettingsForm::buildControls()
{
    using FormControls::identify;
    const auto labelled = [this](const QString& text, QWidget* buddy) {
        return FormControls::buddyLabel(text, buddy, this);
    };
    const auto textEdit = [this](int id) {
        auto* edit = new QPlainTextEdit(this);
        edit->setTabChangesFocus(true);
        identify(edit, id);
        // textChanged also fires for setPlainText, unlike the combo boxes' textEdited and
        // activated, so OnTextEdited relies on m_filling to ignore a load.
        connect(edit, &QPlainTextEdit::textChanged, this, &CTransitSettingsForm::OnTextEdited);
        return edit;
    };

    m_comment = FormControls::editableCombo(this, CommentCombo);
    StoredTextLimit::Apply(m_comment->lineEdit(), { u"Transit", u"Comment" });
    connect(
        m_comment->lineEdit(), &QLineEdit::textEdited, this, &CTransitSettingsForm::OnTextEdited);
    connect(m_comment, &QComboBox::activated, this, &CTransitSettingsForm::OnTextEdited);

    m_number = textEdit(NumberEdit);
    m_name = textEdit(NameEdit);
    m_detailSpec = textEdit(DetailSpecEdit);
    // Two lines high: the number and the name may take a line break.
    const int twoLines = 2 * fontMetrics().lineSpacing()
        + 2 * (m_number->frameWidth() + qRound(m_number->document()->documentMargin()));
    // With a line spacing of 16, a frame of 1 and a margin of 4 this is 2 * 16 + 2 * 5 = 42
    // pixels.
    m_number->setFixedHeight(twoLines);
    m_name->setFixedHeight(twoLines);
    m_detailSpec->setMinimumHeight(MapDialogRect(QRect(0, 0, 0, detailSpecHeight)).height());
    StoredTextLimit::Apply(m_number, { u"Transit", u"NumDraw" });
    StoredTextLimit::Apply(m_name, { u"Transit", u"NameDraw" });
    StoredTextLimit::Apply(m_detailSpec, { u"Transit", u"TextOnMaterialSpec" });

    m_reserve = FormControls::editableCombo(this, ReserveCombo);
    connect(
        m_reserve->lineEdit(), &QLineEdit::textEdited, this, &CTransitSettingsForm::markModified);
    connect(m_reserve, &QComboBox::activated, this, &CTransitSettingsForm::markModified);

    auto* page = new QVBoxLayout(this);
    page->addWidget(labelled(QStringLiteral("&Комментарий для чертежа:"), m_comment));
    page->addWidget(m_comment);
    page->addWidget(labelled(QStringLiteral("&Номер чертежа:"), m_number));
    page->addWidget(m_number);
    page->addWidget(labelled(QStringLiteral("&Название чертежа:"), m_name));
    page->addWidget(m_name);
    page->addWidget(labelled(QStringLiteral("&Текст для детальной спецификации:"), m_detailSpec));
    page->addWidget(m_detailSpec, 1);
    page->addWidget(FormControls::etchedLine(this, 11876));
    page->addWidget(labelled(QStringLiteral("Минимальный резерв на плане размещения:"), m_reserve));
    page->addWidget(m_reserve);
    page->addStretch(1);
}

void CTransitSettingsForm::LoadFromModel(CJBSObject* object)
{
    auto* transit = dynamic_cast<CJBSTransit*>(object);
    if (!transit)
        return;
    m_transit = transit;
    // The transit is already switched while the number and name still show the earlier texts;
    // without the flag, filling the detailed specification would write those into the new transit.
    const bool wasFilling = std::exchange(m_filling, true);

    const QString comment = transit->GetComment();
    m_comment->clear();
    m_comment->addItem(QString());
    for (const int text : standardComments)
        m_comment->addItem(StringTable::text(text));
    // MatchFixedString ignores case, so the entry found may differ from the stored comment;
    // setEditText then puts the exact text back, also for a comment that is not in the list.
    const int entry = m_comment->findText(comment, Qt::MatchFixedString);
    m_comment->setCurrentIndex(entry < 0 ? 0 : entry);
    m_comment->setEditText(comment);

    // Filling an empty combo box makes its first entry current, so a transit without a reserve
    // needs index -1 below to show an empty text instead of 0.00.
    PackingPlanReserve::fillChoices(m_reserve);
    m_detailSpec->setPlainText(transit->GetTextOnDetailSpec());
    m_number->setPlainText(transit->GetNumberDraw());
    m_name->setPlainText(transit->GetNameDraw());
    // -1 or below: the transit has no reserve of its own.
    if (transit->GetPackingPlanReserve() <= -1.0)
        m_reserve->setCurrentIndex(-1);
    else
        PackingPlanReserve::select(m_reserve, transit->GetPackingPlanReserve());
    // Restores the earlier value, not false, so a load inside another fill leaves the flag set.
    m_filling = wasFilling;
}

void CTransitSettingsForm::SaveToModel(int)
{
    if (m_transit)
        writeValues(PackingPlanReserve::read(m_reserve, -1.0));
}

// Unlike SaveToModel this asks parse directly, so a text such as "150" or "1,5" shows no message
// and leaves the transit's reserve as it was.
void CTransitSettingsForm::SaveTypedValues()
{
    if (!m_transit)
        return;
    const std::optional<double> reserve = PackingPlanReserve::parse(m_reserve->currentText(), -1.0);
    writeValues(reserve.value_or(m_transit->GetPackingPlanReserve()));
}

void CTransitSettingsForm::writeValues(double reserve)
{
    m_transit->SetComment(m_comment->currentText());
    m_transit->SetTextOnDetailSpec(m_detailSpec->toPlainText());
    m_transit->SetNumberDraw(m_number->toPlainText());
    m_transit->SetNameDraw(m_name->toPlainText());
    m_transit->SetPackingPlanReserve(reserve);
}

void CTransitSettingsForm::ResetForm()
{
    // The controls keep their texts, but edits and saves have no effect until the next load.
    m_transit = nullptr;
}

void CTransitSettingsForm::OnTextEdited()
{
    // Edits of the comment and the detailed specification also come here, but their own texts wait
    // for writeValues.
    if (m_filling || !m_transit)
        return;
    m_transit->SetNumberDraw(m_number->toPlainText());
    m_transit->SetNameDraw(m_name->toPlainText());
    markModified();
}

void CTransitSettingsForm::markModified()
{
    if (m_filling || !m_transit)
        return;
    // Only the user's changes come here: closing the window must ask before they are lost.
    if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument()))
        document->SetModifiedAndRefresh(true, m_transit);
}
