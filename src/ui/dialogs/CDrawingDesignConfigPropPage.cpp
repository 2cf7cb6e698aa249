/*
 * Lets the user choose the sheet frame and the transit name option for generated drawings, with a
 * live preview. The page keeps no settings of its own: it reads them from the sheet's shared
 * choice each time it becomes active and writes each user change straight back. The preview
 * control is created in OnInitDialog(), and both activation and a new selection redraw it through
 * ShowFrameBorderPreview().
 */
#include "ui/dialogs/CDrawingDesignConfigPropPage.h"

#include "cad/gui/CVGPStatic.h"
#include "fw/CWaitCursor.h"
#include "platform/ReadOnlyFiles.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CAutoDesignPropSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using AutoDesignControls::place;

namespace {

/// The preview's name, since the control has no id.
const QString previewName = QStringLiteral("preview");

} // namespace

CDrawingDesignConfigPropPage::CDrawingDesignConfigPropPage(CAutoDesignPropSheet* sheet)
    : fw::CPropertyPage(QStringLiteral("Парам. чертежа"))
    , m_sheet(sheet)
    , m_frameBorders(place(new QComboBox(this), FrameBorderList, QRect(115, 6, 208, 12)))
    , m_showTransitName(place(
          new QCheckBox(
              QStringLiteral("Отображать название ввода на чертеже при генерации чертежа"), this),
          ShowTransitNameBox, QRect(11, 25, 300, 10)))
{
    place(new QLabel(QStringLiteral("&Выберите рамку чертежа:"), this), 11518, QRect(11, 8, 100, 8))
        ->setBuddy(m_frameBorders);
    // QComboBox emits activated only for a user's pick, so refilling the list in
    // FillFrameBorders() does not overwrite the stored frame. The stored name is updated first,
    // then the preview follows.
    connect(m_frameBorders, &QComboBox::activated, this, [this] {
        m_sheet->choice.frameBorder = m_frameBorders->currentText();
        ShowFrameBorderPreview();
    });
    // clicked is not emitted by setChecked(), so restoring the box in OnSetActive() writes nothing
    // back.
    connect(m_showTransitName, &QCheckBox::clicked, this,
        [this](bool checked) { m_sheet->choice.showTransitName = checked; });
}

bool CDrawingDesignConfigPropPage::OnInitDialog()
{
    fw::CPropertyPage::OnInitDialog();
    m_preview = new CVGPStatic(this);
    m_preview->setObjectName(previewName);
    place(m_preview, 0, QRect(11, 42, 312, 132));
    m_preview->show();
    return true;
}

bool CDrawingDesignConfigPropPage::OnSetActive()
{
    FillFrameBorders();
    m_showTransitName->setChecked(m_sheet->choice.showTransitName);
    ShowFrameBorderPreview();
    return true;
}

void CDrawingDesignConfigPropPage::FillFrameBorders()
{
    m_frameBorders->clear();
    const QStringList& names = m_sheet->GetDefaults().sheetFrames;
    for (int i = 0; i < names.size(); ++i)
        m_frameBorders->addItem(names[i], i);
    // MatchFixedString compares whole names without regard to case. If the stored name is missing,
    // the first entry is selected but choice.frameBorder keeps its value; with no names at all the
    // index stays -1 and the preview stays empty.
    const int found = m_frameBorders->findText(m_sheet->choice.frameBorder, Qt::MatchFixedString);
    m_frameBorders->setCurrentIndex(found >= 0 ? found : 0);
}

void CDrawingDesignConfigPropPage::ShowFrameBorderPreview()
{
    if (!m_preview)
        return;
    // Clearing comes first, so a missing selection or a failed load leaves an empty preview and
    // not the previous frame.
    m_preview->ClearDrawing();
    if (m_frameBorders->currentIndex() < 0)
        return;
    const fw::CWaitCursor wait;
    const QString path
        = ReadOnlyFiles::require(QStringLiteral("drawing_frames/") + m_frameBorders->currentText());
    if (!m_preview->LoadDrawing(path.toStdString(), std::string()))
        return;
    m_preview->m_drawing.ToggleLayersFrozenByPrefix("_");
    m_preview->m_drawing.ToggleLayersFrozenByPrefix("DATA_DRAWING");
    m_preview->FitToWindow(false, true);
}
