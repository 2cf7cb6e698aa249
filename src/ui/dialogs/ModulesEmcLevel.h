#ifndef KVX_UI_DIALOGS_MODULESEMCLEVEL_H
#define KVX_UI_DIALOGS_MODULESEMCLEVEL_H

/// The EMC level of the modules that auto-design chooses, as the modules page shows it: one
/// of the catalogue's three EMC module variants and its additional option.
namespace ModulesEmcLevel {

/// The three variant buttons (20152 to 20154); None when no button is selected.
enum class Variant { None = 0, First = 1, Second = 2, Third = 3 };

/// What the buttons show.
struct Buttons {
    Variant variant = Variant::None;
    bool option = false;
};

/// The level the buttons stand for: 1 when EMC is not required or no variant is selected,
/// else 2, 3 or 6 for the first, second or third variant, and 4, 5 or 7 with the option.
int Store(bool emcRequired, const Buttons& buttons);

/// The buttons that show `level`: the first variant for 2 and 4, the second for 3 and 5, the
/// third for any other level above 1, the option exactly for 4, 5 and 7. False for 0 and 1,
/// whose buttons stay as they are.
bool Show(int level, Buttons& buttons);

} // namespace ModulesEmcLevel

#endif
