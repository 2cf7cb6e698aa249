#ifndef KVX_TESTS_APP_SPECIFICATIONLINES_H
#define KVX_TESTS_APP_SPECIFICATIONLINES_H

#include <QStringList>

class CDRNStorage;
class CJBSTransit;

/// Every article of the specification of `transit` with its quantity, one line each, section
/// by section: what two transits must both hold to have the same specification. `weight`,
/// when given, receives the specification's total weight.
QStringList specificationLines(CDRNStorage* storage, CJBSTransit& transit, double* weight = nullptr);

#endif
