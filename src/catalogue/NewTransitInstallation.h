#ifndef KVX_CATALOGUE_NEWTRANSITINSTALLATION_H
#define KVX_CATALOGUE_NEWTRANSITINSTALLATION_H

class CDRNStorage;
class CJBSTransit;

/// The installation data that a transit made step by step gets when it is finished: the
/// opposite side of a sandwich-panel wall and of plastic pipes, and the sealing tape of a
/// screwed frame. Only the transit's installation changes.
namespace NewTransitInstallation {

/// On a sandwich-panel wall concreted, screwed or sealed in the wall, the first secondary
/// class the catalogue allows with the frame's class (other than that class) gives the class
/// combination; then, when some cable or pipe is plastic, the first allowed combination
/// with the catalogue's secondary class for plastic pipes does. Either step sets the
/// secondary installation type to screwing (3), keeping the combination when no row
/// qualifies; an installation type without any allowed secondary class clears the
/// combination and the secondary type and ends the choice.
void ChooseInstallationCombination(CDRNStorage* storage, CJBSTransit& transit);

/// A screwed frame (installation types 3 and 9) takes the standard strip (3); any other
/// installation keeps its strip.
void ChooseInstallationStrip(CJBSTransit& transit);

} // namespace NewTransitInstallation

#endif
