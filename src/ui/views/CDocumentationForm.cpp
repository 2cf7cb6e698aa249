/*
 * Shows a fixed, word-wrapped rich text without input fields, and passes its menu and status text
 * to PageActivation when the page becomes active.
 */
#include "ui/views/CDocumentationForm.h"

#include "ui/views/PageActivation.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

/// The status text of the documentation pages.
constexpr int documentationStatusTextId = 13000;

} // namespace

CDocumentationForm::CDocumentationForm()
{
    auto* text = new QLabel(QStringLiteral("<b>Документация проекта</b><p>Спецификация проекта и чертежи всех вводов "
                                           "открываются из узлов этого раздела. Параметры чертежа ввода задаются в "
                                           "разделе «Документация» каждого ввода.</p>"),
        this);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // The stretch takes up the spare height, so the label keeps to the top of the page.
    layout->addStretch(1);
}

void CDocumentationForm::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    fw::CFormView::OnActivateView(activate, activateView, deactiveView);
    // On deactivation nothing happens here beyond the base class's own handling.
    if (activate)
        PageActivation::Activate(*this, PageActivation::ProjectMenu, documentationStatusTextId);
}
