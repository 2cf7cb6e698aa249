#ifndef KVX_DESIGN_AUTO_AUTODESIGNCHOICE_H
#define KVX_DESIGN_AUTO_AUTODESIGNCHOICE_H

#include "db/CDatabaseId.h"

#include <QString>

#include <cstdint>

/// The choices of the last confirmed auto-design dialog. The document keeps one; the dialog
/// overwrites every field on OK, and auto-design reads them. A single-cable transit (exactly
/// one cable or pipe) takes the single-cable defaults, every other transit the multi-cable
/// ones.
struct AutoDesignChoice {
    CDatabaseId multiCableFrameClass;
    CDatabaseId multiCableFrameMaterial;
    CDatabaseId singleCableFrameClass;
    CDatabaseId singleCableFrameMaterial;
    /// Sequential placement section by section; false: parallel placement.
    bool sequential = false;
    /// Fill the free space with fillers (the packing plan's solid flag).
    bool solid = false;
    bool emc = false;
    bool ex = false;
    bool fireResistant = false;
    std::int32_t emcLevel = 0;
    bool showTransitName = false;
    /// Name of the sheet frame of the drawings.
    QString frameBorder;
    CDatabaseId multiCableSleeve;
    CDatabaseId multiCableSleeveMaterial;
    CDatabaseId singleCableSleeve;
    CDatabaseId singleCableSleeveMaterial;
};

#endif
