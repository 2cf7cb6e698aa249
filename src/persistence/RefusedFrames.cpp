/*
 * Applies the frame rule to transits and turns the refusals into one message for the user. The
 * project overload of DropRefusedFrames gathers the transits and hands them to the list overload,
 * whose result feeds RefusedFramesMessage and TellRefusedFrames. Dropping and telling are separate
 * steps, so a caller can collect refusals before showing them.
 */
#include "persistence/RefusedFrames.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

namespace {

/// The message's first lines, with the project's name, and a transit with why.
constexpr int RefusedFramesText = 331;
constexpr int TransitWhyText = 278;

} // namespace

std::vector<RefusedFrame> DropRefusedFrames(CDRNStorage* storage, const std::vector<CJBSTransit*>& transits,
                                            bool incoming)
{
    std::vector<RefusedFrame> refused;
    // One rule object serves the whole list.
    TransitFrameRule rule(storage);
    for (CJBSTransit* transit : transits) {
        if (!transit)
            continue;
        if (const std::optional<FrameRefusal> refusal = rule.Apply(*transit, incoming)) {
            // Only a transit with a refusal is marked as modified; the others keep their state.
            transit->SetModified(true);
            refused.push_back({transit, transit->GetName(), *refusal});
        }
    }
    return refused;
}

std::vector<RefusedFrame> DropRefusedFrames(CDRNStorage* storage, CJBSProject& project, bool incoming)
{
    std::vector<CJBSTransit*> transits;
    const CJBSTransits& all = project.GetTransits();
    // Null entries are passed on as they are, because the list overload skips them.
    for (int i = 0; i < all.GetCount(); ++i)
        transits.push_back(all.GetAt(i));
    return DropRefusedFrames(storage, transits, incoming);
}

QString RefusedFramesMessage(const QString& projectName, const std::vector<RefusedFrame>& transits)
{
    if (transits.empty())
        return QString();
    QString text = StringTable::text(RefusedFramesText).arg(projectName);
    // Both values go into a single arg call, so a transit named "A%2" keeps its "%2" instead of
    // having the reason put in there.
    for (const RefusedFrame& transit : transits)
        text += QLatin1Char('\n') + StringTable::text(TransitWhyText).arg(transit.transitName, transit.refusal.Text());
    return text;
}

void TellRefusedFrames(const QString& projectName, const std::vector<RefusedFrame>& transits)
{
    // An empty list shows no message box, so callers can pass the result on unchecked.
    if (!transits.empty())
        MessageService::current().message(RefusedFramesMessage(projectName, transits), MessageService::Icon::Exclamation);
}
