#include "cad/gui/RefusedDrawingReport.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"

namespace {

/// The report of a drawing file whose drawing is not shown.
constexpr int notShownId = 35033;
/// Its reason when the blocks, expanded, would draw too many entities.
constexpr int tooManyEntitiesId = 35034;

} // namespace

void ReportRefusedDrawing(const QString& path, RFileImporter::Refusal refusal)
{
    QString reason;
    switch (refusal) {
    case RFileImporter::Refusal::None:
        return;
    case RFileImporter::Refusal::TooManyEntities:
        reason = StringTable::text(tooManyEntitiesId).arg(RFileImporter::kMostDrawnEntities);
        break;
    }
    MessageService::current().message(
        StringTable::text(notShownId).arg(path) + QLatin1Char('\n') + reason, MessageService::Icon::Stop);
}
