/*
 * Reads the technical data of one frame configuration and turns it into the text that describes
 * it. ReadConfigurationFacts moves the catalogue object to the configuration's row and copies the
 * values into a plain struct; DescribeConfiguration then builds the text from that struct alone,
 * without touching the catalogue. A fact that could not be read, or a pair without a positive
 * size, stays empty, and its line is left out. The wording comes from the string table by id.
 */
#include "ui/dialogs/ConfigurationDescription.h"

#include "catalogue/CTechnicalInfo.h"
#include "platform/StringTable.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kSameDiameter = 0.5;

QString size(double millimetres)
{
    return QString::number(millimetres);
}

/// Text `id` with its placeholders %1, %2 … replaced by `args` in order; a text that tells
/// fewer values than it is given leaves the rest out.
QString formatted(int id, std::initializer_list<QString> args)
{
    // The placeholders are replaced one after another, and %1 would also match the start of %10,
    // so this serves nine values at most.
    QString text = StringTable::text(id);
    int number = 1;
    for (const QString& arg : args)
        text.replace(QLatin1Char('%') + QString::number(number++), arg);
    return text;
}

// Both numbers must be above zero: a successful read of 120 and 0 gives nothing, just as a failed
// read does.
std::optional<ConfigurationFacts::Pair> positivePair(bool read, double x, double y)
{
    if (!read || x <= 0.0 || y <= 0.0)
        return std::nullopt;
    return ConfigurationFacts::Pair { x, y };
}

/// Text `oneId` with the diameter when the two lie within 0.5 mm, else text `rangeId` with
/// the smallest and the largest.
QString diameterText(const ConfigurationFacts::Pair& diameters, int oneId, int rangeId)
{
    // The bound is inclusive: 50 and 50.5 count as one diameter, 50 and 51 as a range. Both values
    // are passed either way, and a text with only %1 shows the smallest.
    const bool one = std::abs(diameters.y - diameters.x) <= kSameDiameter;
    return formatted(one ? oneId : rangeId, { size(diameters.x), size(diameters.y) });
}

// Height goes first and only the width is rounded down, so that the space is not overstated: width
// 119.8 and height 60 are told as 60 and 119.
QString packing(int id, const ConfigurationFacts::Pair& pair)
{
    return formatted(id, { size(pair.y), size(std::floor(pair.x)) });
}

} // namespace

std::optional<ConfigurationFacts> ReadConfigurationFacts(CTechnicalInfo& info, const CDatabaseId& draftId)
{
    if (!info.FindByDraftInfoId(draftId))
        return std::nullopt;
    // The row is current now: every getter below reads it without seeking again.
    const CDatabaseId current;
    ConfigurationFacts facts;
    ConfigurationFacts::Openings openings;
    // The openings are kept only when both reads succeed; a count by rows and columns without the
    // total is dropped.
    if (info.GetApertureNumXY(openings.x, openings.y, current) && info.GetFrameOpenings(openings.total, current))
        facts.openings = openings;
    facts.comprUnitType = info.GetComprUnitType(current);
    info.GetDisplayPackingXY(facts.packingWithUnit.x, facts.packingWithUnit.y, true, current);
    info.GetDisplayPackingXY(facts.packingWithoutUnit.x, facts.packingWithoutUnit.y, false, current);
    double x = 0.0;
    double y = 0.0;
    // The variables x and y are reused for the four reads below. Values left over from an earlier
    // read cannot slip through, because positivePair looks at the result of the read first.
    bool read = info.GetExternalXY(x, y, false, current);
    facts.external = positivePair(read, x, y);
    read = info.GetExternalDiamMinMax(x, y, current);
    facts.externalDiameters = positivePair(read, x, y);
    read = info.GetApertureXY(x, y, current);
    facts.aperture = positivePair(read, x, y);
    read = info.GetApertureDiamMinMax(x, y, current);
    facts.apertureDiameters = positivePair(read, x, y);
    facts.stayplateSupport = info.GetIsStayplateSupport(current) != 0;
    return facts;
}

QString DescribeConfiguration(const ConfigurationFacts& facts)
{
    QString text;
    if (facts.openings)
        text += formatted(20008, { QString::number(facts.openings->y), QString::number(facts.openings->x),
                                     QString::number(facts.openings->total) });
    // Types other than 1 and 2 are told with text 20010.
    const int kind = facts.comprUnitType == 1 ? 20011 : facts.comprUnitType == 2 ? 20012 : 20010;
    text += formatted(20009, { StringTable::text(kind) });
    const ConfigurationFacts::Pair& withUnit = facts.packingWithUnit;
    if (withUnit.x > 0.0 && withUnit.y > 0.0) {
        text += StringTable::text(20013);
        // Type 0 completes the line begun by text 20013 with the size itself, type 2 tells the
        // space with and without the unit, and type 1 only the space without it.
        switch (facts.comprUnitType) {
        case 0:
            text += QStringLiteral(" %1 × %2.\n").arg(withUnit.y, 0, 'f', 0).arg(std::floor(withUnit.x), 0, 'f', 0);
            break;
        case 2:
            text += packing(20014, withUnit);
            text += packing(20015, facts.packingWithoutUnit);
            break;
        case 1:
            text += packing(20015, facts.packingWithoutUnit);
            break;
        default:
            break;
        }
    }
    if (facts.external)
        text += formatted(20016, { size(facts.external->y), size(facts.external->x) });
    if (const auto& d = facts.externalDiameters)
        text += DescribeExternalDiameters(*d);
    if (facts.aperture)
        text += formatted(20026, { size(facts.aperture->y), size(facts.aperture->x) });
    if (const auto& d = facts.apertureDiameters)
        text += DescribeApertureDiameters(*d);
    text += formatted(20030, { StringTable::text(facts.stayplateSupport ? 20028 : 20029) });
    return text;
}

QString DescribeExternalDiameters(const ConfigurationFacts::Pair& diameters)
{
    return diameterText(diameters, 20025, 20017);
}

QString DescribeApertureDiameters(const ConfigurationFacts::Pair& diameters)
{
    return diameterText(diameters, 20036, 20027);
}
