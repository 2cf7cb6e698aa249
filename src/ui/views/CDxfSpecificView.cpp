/*
 * Shows, prints and saves the drawing of a single transit. LoadFromModel hands the transit to the
 * base class and remembers it for printing and saving; after ResetForm those commands do nothing.
 * A save does not use the sheet on screen: it builds the drawing again with a builder of its own,
 * checks that something was drawn, and only then asks for a path and exports.
 */
#include "ui/views/CDxfSpecificView.h"

#include "drawings/CDxfSpecificConstructor.h"
#include "fw/CMenu.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CSaveDxfDialog.h"
#include "ui/views/FrameFilterCheck.h"
#include "ui/views/PageActivation.h"

#include <QCursor>
#include <QMenu>

namespace {

/// Told in place of saving a drawing that holds nothing, with the reason.
constexpr int notSavedId = 40252;

} // namespace

CDxfSpecificView::CDxfSpecificView(CDRNStorage* storage, const DxfFileList* frames, CJBSTransitUIConfig* defaults)
    : CDxfViewHelper({ DragCommand, ZoomCommand, FitCommand, PrintCommand, HiddenLinesCommand },
        PageActivation::DrawingMenu, 13300, storage, frames, defaults)
    , m_dictionary(storage)
    , m_saveMenu(new QMenu(this))
{
    // The menu actions carry the same ids that are registered as a command range below, so both
    // ways lead to OnSaveDrawing.
    for (const auto& [text, id] : { std::pair { "&Обычное...", int(SaveCommand) },
             std::pair { "&В масштабе 1:1...", int(SaveOneToOneCommand) } }) {
        QAction* action = m_saveMenu->addAction(QString::fromUtf8(text));
        fw::CMenu::setCommandId(action, id);
        // The init capture gives the slot its own copy of the id, which outlives the loop
        // variable.
        connect(action, &QAction::triggered, this, [this, id = id] { OnSaveDrawing(id); });
    }
    addCommand(SaveMenuCommand, [this] { OnSaveMenu(); });
    addCommandRange(SaveCommand, SaveOneToOneCommand, [this](int id) { OnSaveDrawing(id); });
}

void CDxfSpecificView::SaveToModel(int hint)
{
    if (hint != 0 || !m_transit)
        return;
    ClearDesignOutsideFilter(*m_transit, m_dictionary);
}

void CDxfSpecificView::LoadFromModel(CJBSObject* object)
{
    auto* transit = dynamic_cast<CJBSTransit*>(object);
    if (!transit)
        return;
    LoadTransit(transit);
    m_transit = transit;
}

void CDxfSpecificView::ResetForm()
{
    m_transit = nullptr;
}

void CDxfSpecificView::OnPrint()
{
    if (m_transit)
        PrintTransits(/*fitInitially=*/false, { m_transit });
}

void CDxfSpecificView::OnSaveMenu()
{
    activateWindow();
    m_saveMenu->popup(QCursor::pos());
}

void CDxfSpecificView::OnSaveDrawing(int id)
{
    if (!m_transit)
        return;
    // Built before the file is asked for: a transit without drawing is told, not saved.
    const std::unique_ptr<CDxfSpecificConstructor> builder = makeBuilder();
    // Id 12727 builds without the frame, id 12726 with it. The builder is new for this save, so no
    // earlier sheet is in it.
    builder->BuildTransitDrawing(m_transit, /*stack=*/false, /*framed=*/id != SaveOneToOneCommand, /*clearAll=*/false);
    if (const QString reason = NoDrawingReason(*builder, m_transit); !reason.isEmpty()) {
        MessageService::current().message(
            StringTable::text(notSavedId).arg(reason), MessageService::Icon::Exclamation);
        return;
    }
    const QString path = CSaveDxfDialog(m_transit->GetName()).AskPath();
    if (path.isEmpty())
        return;
    // The result is not needed here, since ExportDrawing reports its failures itself.
    ExportDrawing(*builder, path);
}
