#ifndef KVX_UI_DIALOGS_TRANSITCABLEROWS_H
#define KVX_UI_DIALOGS_TRANSITCABLEROWS_H

#include <QColor>
#include <QString>

class CJBSProjectCablePipe;
class CTransitCableUIItem;

/// What a row of a transit's cable or pipe list shows, its colour, its tip and its order.
namespace TransitCableRows {

/// The columns of a cables list and of a pipes list. Cables show their type in column 5,
/// pipes their plastic flag; both show the import status in column 6.
enum Column : int {
    JournalIdColumn = 0,
    MarkColumn = 1,
    CategoryColumn = 2,
    DiameterColumn = 3,
    ModuleColumn = 4,
    TypeOrPlasticColumn = 5,
    StatusColumn = 6
};

/// The mark as the list shows it: for cables name, blank and veins; for pipes the name;
/// empty without mark.
QString MarkText(const CJBSProjectCablePipe& cable);
/// The name of the mark's category when the mark has one, else of the cable's own; empty
/// when neither.
QString CategoryText(const CJBSProjectCablePipe& cable);
/// "%.2f" of the diameter; with `unknownWhenZero` a diameter below 1e-6 in absolute value
/// shows text 40107.
QString DiameterText(double diameter, bool unknownWhenZero);
/// The string id of the import status: 24252 for a new cable, 24253 for a changed one, 0
/// otherwise.
int StatusTextId(const CJBSProjectCablePipe& cable);

/// Light red when the transit's modules type is not special and the cable's diameter is
/// below 2.999999 mm or no placed module holds the cable (the row's module); else white.
/// The light red is the list's colour of a suspect diameter.
QColor RowColour(const CTransitCableUIItem& row);
/// Why the row is light red; empty for a white row, or a row without transit.
QString RowTip(const CTransitCableUIItem& row);

/// Orders two rows for `sortParam` (column in bits 8 to 15, descending when the low byte is
/// 1): texts as their bytes in code page 1251, diameters by value, plastic pipes first.
/// Equal keys compare 0 and the order is consistent, so that a stable sort keeps the rows
/// of equal keys in their order. Rows without transit or cable come first.
int CompareRows(const CTransitCableUIItem* first, const CTransitCableUIItem* second, int sortParam);

} // namespace TransitCableRows

#endif
