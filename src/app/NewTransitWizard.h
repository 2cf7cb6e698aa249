#ifndef KVX_APP_NEWTRANSITWIZARD_H
#define KVX_APP_NEWTRANSITWIZARD_H

#include <functional>
#include <memory>

class CDRNDoc;
class CDRNStorage;

namespace fw {
class CPropertySheet;
}

/// The new-transit wizard that a project document runs for its step-by-step command. The
/// wizard's sheet class registers itself once at start-up; while none is registered the
/// command is disabled. A finished wizard hands its transit to the document
/// (CDRNDoc::AddNewTransit); a cancelled one adds nothing.
namespace NewTransitWizard {

/// Makes the wizard's sheet over `database` for the project of `document`.
using Maker = std::function<std::unique_ptr<fw::CPropertySheet>(CDRNStorage* database, CDRNDoc& document)>;

/// Makes `maker` the wizard, in place of one registered before; an empty maker takes the
/// registration back.
void Register(Maker maker);
/// Whether a wizard is registered.
bool IsRegistered();
/// A new sheet of the registered wizard; null when none is registered.
std::unique_ptr<fw::CPropertySheet> Create(CDRNStorage* database, CDRNDoc& document);

} // namespace NewTransitWizard

#endif
