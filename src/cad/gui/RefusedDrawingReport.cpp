#include "cad/gui/RefusedDrawingReport.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"

namespace {

/// The report of a drawing file whose drawing is not shown.
constexpr int notShownId = 35033;
/// Its reason when the blocks, expanded, would draw too many entities.
constexpr int tooManyEntitiesId = 35034;
/// The report of a drawing file read only up to a fault of the file, or of the memory.
constexpr int notWhollyReadId = 35035;
/// Its reasons: the file is cut short; it declares more items than it holds; the memory ran
/// out.
constexpr int incompleteId = 35036;
constexpr int countBeyondItemsId = 35037;
constexpr int notEnoughMemoryId = 35038;
/// Its reason when a text was cut, with the longest text kept.
constexpr int longTextCutId = 35039;

} // namespace

void ReportRefusedDrawing(const QString& path, RFileImporter::Refusal refusal)
{
    int heading = notWhollyReadId;
    QString reason;
    switch (refusal) {
    case RFileImporter::Refusal::None:
        return;
    case RFileImporter::Refusal::TooManyEntities:
        heading = notShownId;
        reason = StringTable::text(tooManyEntitiesId).arg(RFileImporter::kMostDrawnEntities);
        break;
    case RFileImporter::Refusal::Incomplete:
        reason = StringTable::text(incompleteId);
        break;
    case RFileImporter::Refusal::CountBeyondItems:
        reason = StringTable::text(countBeyondItemsId);
        break;
    case RFileImporter::Refusal::NotEnoughMemory:
        reason = StringTable::text(notEnoughMemoryId);
        break;
    case RFileImporter::Refusal::LongTextCut:
        reason = StringTable::text(longTextCutId).arg(RFileImporter::kLongestText);
        break;
    }
    MessageService::current().message(
        StringTable::text(heading).arg(path) + QLatin1Char('\n') + reason, MessageService::Icon::Stop);
}
