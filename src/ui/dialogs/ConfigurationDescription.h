#ifndef KVX_UI_DIALOGS_CONFIGURATIONDESCRIPTION_H
#define KVX_UI_DIALOGS_CONFIGURATIONDESCRIPTION_H

#include <QString>

#include <optional>

class CDatabaseId;
class CTechnicalInfo;

/// The technical data of one frame configuration that its description tells; a value the
/// catalogue could not give is left out. Sizes are millimetres, pairs are width (x) and
/// height (y).
struct ConfigurationFacts {
    struct Pair {
        double x = 0.0;
        double y = 0.0;
    };
    struct Openings {
        long x = 0;
        long y = 0;
        long total = 0;
    };
    std::optional<Openings> openings;
    long comprUnitType = 0;
    /// The packing space with and without the compression unit.
    Pair packingWithUnit;
    Pair packingWithoutUnit;
    std::optional<Pair> external;
    /// Diameters: x is the smallest, y the largest.
    std::optional<Pair> externalDiameters;
    std::optional<Pair> aperture;
    std::optional<Pair> apertureDiameters;
    bool stayplateSupport = false;
};

/// The facts of configuration `draftId` from `info` (opened on the configurations of its
/// frame); nothing when the configuration is not among them.
std::optional<ConfigurationFacts> ReadConfigurationFacts(CTechnicalInfo& info, const CDatabaseId& draftId);

/// The description of a configuration shown beside the frame choice and in the wizard:
/// openings, kind of compression unit, packing space (widths rounded down), outer size and
/// diameters, opening size and diameters (a pair within 0.5 mm told as one diameter), and
/// whether stayplates fit. Sizes are told height first.
QString DescribeConfiguration(const ConfigurationFacts& facts);

/// The external diameters (x the smallest, y the largest): one diameter when the two lie
/// within 0.5 mm, else the range.
QString DescribeExternalDiameters(const ConfigurationFacts::Pair& diameters);
/// The aperture diameters, told the same way.
QString DescribeApertureDiameters(const ConfigurationFacts::Pair& diameters);

#endif
