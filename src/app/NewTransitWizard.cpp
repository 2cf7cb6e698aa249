/*
 * Holds the one maker of the wizard's sheet: Register replaces it, Create calls it. The
 * function-local static is built on first use, so registering works even during static
 * initialisation.
 */
#include "app/NewTransitWizard.h"

#include "fw/CPropertySheet.h"

namespace NewTransitWizard {

namespace {

Maker& registered()
{
    static Maker maker;
    return maker;
}

} // namespace

void Register(Maker maker)
{
    registered() = std::move(maker);
}

bool IsRegistered()
{
    return static_cast<bool>(registered());
}

std::unique_ptr<fw::CPropertySheet> Create(CDRNStorage* database, CDRNDoc& document)
{
    const Maker& maker = registered();
    return maker ? maker(database, document) : nullptr;
}

} // namespace NewTransitWizard
