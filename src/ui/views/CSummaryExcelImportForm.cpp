/*
 * Shows the import counts of a project as a grid of labels. The constructor walks a table of
 * groups, creates a label for each count and keeps it in m_counts beside a pointer to the
 * ImportSummaryCounts field it displays. LoadFromModel counts once and fills those labels in a
 * single loop, so no other code maps fields to controls. Data flows from the project to the page
 * only.
 */
#include "ui/views/CSummaryExcelImportForm.h"

#include "model/CJBSProject.h"
#include "reports/ImportSummaryCounts.h"
#include "ui/views/FormControls.h"
#include "ui/views/PageActivation.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

/// The status text of the page.
constexpr int importStatusTextId = 13000;

/// A group of counts: its caption, the id of its rule and its rows (label, control id and
/// the count shown).
struct Group {
    const char* caption;
    int ruleId;
    // The pointer to member names a field without needing an object; it is applied to real counts
    // at load time.
    std::vector<std::pair<const char*, std::pair<int, int ImportSummaryCounts::*>>> rows;
};

} // namespace

CSummaryExcelImportForm::CSummaryExcelImportForm()
{
    auto* grid = new QGridLayout(this);
    auto* rows = new QLabel(this);
    FormControls::identify(rows, RowsText);
    QFont bold;
    bold.setPixelSize(16);
    bold.setWeight(QFont::Bold);
    // The hint only guides the choice of a substitute font; no family is named.
    bold.setStyleHint(QFont::SansSerif);
    rows->setFont(bold);
    // A narrow page breaks the heading rather than scroll to its end.
    rows->setWordWrap(true);
    m_rowsText = rows;
    grid->addWidget(rows, 0, 0, 1, 2);

    // A further count needs just a row here, with its control id and field; layout and loading
    // follow from the table.
    const Group groups[] = {
        { "Кабели", 11875,
            { { "Добавленные:", { CablesAddedText, &ImportSummaryCounts::cablesAdded } },
                { "Измененные:", { CablesChangedText, &ImportSummaryCounts::cablesChanged } },
                { "Удаленные:", { CablesDeletedText, &ImportSummaryCounts::cablesDeleted } },
                { "Неполные:", { CablesIncompleteText, &ImportSummaryCounts::cablesIncomplete } } } },
        { "Вводы", 11881,
            { { "Добавленные:", { TransitsAddedText, &ImportSummaryCounts::transitsAdded } },
                { "Измененные:", { TransitsChangedText, &ImportSummaryCounts::transitsChanged } },
                { "Удаленные:", { TransitsDeletedText, &ImportSummaryCounts::transitsDeleted } } } },
        { "Марки", 13140,
            { { "Добавленные:", { MarksAddedText, &ImportSummaryCounts::marksAdded } },
                { "Измененные:", { MarksChangedText, &ImportSummaryCounts::marksChanged } } } },
    };
    // Row 0 holds the heading. The first group takes row 1 for its caption and 2 to 5 for its
    // counts, the second 6 to 9, the third 10 to 12.
    int row = 1;
    for (const Group& group : groups) {
        auto* caption = new QHBoxLayout;
        caption->addWidget(new QLabel(QString::fromUtf8(group.caption), this));
        // The stretch of 1 lets the line fill the width the caption leaves.
        caption->addWidget(FormControls::etchedLine(this, group.ruleId), 1);
        grid->addLayout(caption, row++, 0, 1, 2);
        for (const auto& [label, count] : group.rows) {
            grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
            auto* text = new QLabel(QStringLiteral("0"), this);
            FormControls::identify(text, count.first);
            m_counts.emplace_back(text, count.second);
            grid->addWidget(text, row++, 1);
        }
    }
    grid->setColumnMinimumWidth(0, MapDialogRect(QRect(0, 0, 72, 0)).width());
    grid->setColumnStretch(1, 1);
    // `row` is now 13, one past the last count; this empty row absorbs spare height and keeps the
    // counts together at the top.
    grid->setRowStretch(row, 1);
}

void CSummaryExcelImportForm::SaveToModel(int) { }

void CSummaryExcelImportForm::LoadFromModel(CJBSObject* object)
{
    // A null object fails the cast too, so the texts shown before stay.
    const auto* project = dynamic_cast<const CJBSProject*>(object);
    if (!project)
        return;
    const ImportSummaryCounts counts = ImportSummaryCounts::Count(*project);
    m_rowsText->setText(counts.Header());
    for (const auto& [text, count] : m_counts)
        text->setText(QString::number(counts.*count));
}

// The texts are kept until another project is loaded.
void CSummaryExcelImportForm::ResetForm() { }

void CSummaryExcelImportForm::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    if (activate)
        PageActivation::Activate(*this, PageActivation::ProjectMenu, importStatusTextId);
    fw::CView::OnActivateView(activate, activateView, deactiveView);
}

QString CSummaryExcelImportForm::GetText(int id) const
{
    // The search goes by object name, so only labels given an id can be found; an unknown id gives
    // an empty string.
    const auto* text = findChild<QLabel*>(QString::number(id));
    return text ? text->text() : QString();
}
