#include "app/RefusedFramesMessage.h"

#include "platform/StringTable.h"

namespace {

/// The message's first lines, with the project's name, and a transit with why.
constexpr int RefusedFramesText = 331;
constexpr int TransitWhyText = 278;
/// Why, with the class's name (and the number of cables and pipes).
constexpr int PlasticPipesOnlyText = 332;
constexpr int OneCableOrPipeText = 333;

QString reasonText(const RefusedFrame& transit)
{
    if (transit.reason == RefusedFrame::Reason::PlasticPipesOnly)
        return StringTable::text(PlasticPipesOnlyText).arg(transit.className);
    return StringTable::text(OneCableOrPipeText).arg(transit.className).arg(transit.cablesAndPipes);
}

} // namespace

QString RefusedFramesMessage(const QString& projectName, const std::vector<RefusedFrame>& transits)
{
    if (transits.empty())
        return QString();
    QString text = StringTable::text(RefusedFramesText).arg(projectName);
    for (const RefusedFrame& transit : transits)
        text += QLatin1Char('\n') + StringTable::text(TransitWhyText).arg(transit.transitName, reasonText(transit));
    return text;
}
