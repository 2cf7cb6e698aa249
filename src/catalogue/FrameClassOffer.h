#ifndef KVX_CATALOGUE_FRAMECLASSOFFER_H
#define KVX_CATALOGUE_FRAMECLASSOFFER_H

class CDRNStorage;
class CJBSTransit;

/// Whether the class list a transit's frame is chosen from offers the transit's frame
/// class: the classes that pass the transit's products filter and take its cables and pipes
/// (their number, their diameters and, for a single one, its diameter). A class the list
/// does not offer is not kept when the transit's components are shown.
namespace FrameClassOffer {

enum class Offer {
    Offered,
    /// Offered were it not for the number of cables and pipes: no frame of the class takes
    /// that many.
    TooManyItems,
    NotOffered
};

Offer OfferFor(CDRNStorage* storage, const CJBSTransit& transit);

} // namespace FrameClassOffer

#endif
