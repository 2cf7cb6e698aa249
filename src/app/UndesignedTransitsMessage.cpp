#include "app/UndesignedTransitsMessage.h"

#include "platform/StringTable.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

/// The message's first line, with the project's name.
constexpr int HeaderText = 270;
/// A transit and what concerns it.
constexpr int TransitDetailText = 278;
/// A cable left without a module and its diameter.
constexpr int CableText = 279;

/// Each reason, in the order told, with its paragraph: why, and what to do.
constexpr std::array<std::pair<UndesignedTransit::Reason, int>, 8> reasonTexts { {
    { UndesignedTransit::NoOperation, 271 },
    { UndesignedTransit::FrameNotChosen, 272 },
    { UndesignedTransit::ModulesNotChosen, 273 },
    { UndesignedTransit::RequirementsUnmet, 274 },
    { UndesignedTransit::FrameRefused, 280 },
    { UndesignedTransit::CablesFitNoModule, 275 },
    { UndesignedTransit::ModulesDoNotFit, 276 },
    { UndesignedTransit::OtherProblems, 277 },
} };

/// What a transit's line names besides the transit: its cables without a module, or its
/// problems as the project tree's hint lists them; empty where the paragraph says it all.
QString detail(const UndesignedTransit& transit)
{
    if (transit.reason == UndesignedTransit::CablesFitNoModule) {
        QStringList cables;
        for (const auto& [journalId, diameter] : transit.cables)
            cables << StringTable::text(CableText).arg(journalId, QString::number(diameter, 'f', 2));
        return cables.join(QStringLiteral(", "));
    }
    if (transit.reason == UndesignedTransit::FrameRefused)
        return transit.why;
    if (transit.reason == UndesignedTransit::OtherProblems)
        return ProjectTreeNodes::ProblemsText(transit.status).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return {};
}

} // namespace

QString UndesignedTransitsMessage(const QString& projectName, const std::vector<UndesignedTransit>& transits)
{
    if (transits.empty())
        return {};
    QStringList paragraphs { StringTable::text(HeaderText).arg(projectName) };
    for (const auto& [reason, text] : reasonTexts) {
        QStringList names;
        QStringList lines;
        for (const UndesignedTransit& transit : transits) {
            if (transit.reason != reason)
                continue;
            const QString more = detail(transit);
            if (more.isEmpty())
                names << transit.name;
            else
                lines << StringTable::text(TransitDetailText).arg(transit.name, more);
        }
        if (!names.isEmpty())
            lines.prepend(names.join(QStringLiteral(", ")));
        if (!lines.isEmpty())
            paragraphs << StringTable::text(text) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}
