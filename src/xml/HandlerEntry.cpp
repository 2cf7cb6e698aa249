#include "xml/HandlerEntry.h"

namespace XML {

const HandlerEntry HandlerEntry::End {};

} // namespace XML
