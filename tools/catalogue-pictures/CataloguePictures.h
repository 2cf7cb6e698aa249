#ifndef KVX_TOOLS_CATALOGUEPICTURES_H
#define KVX_TOOLS_CATALOGUEPICTURES_H

#include <QImage>

#include <string>
#include <vector>

struct BuiltinCatalogue;

/// One picture that the built-in catalogue names, and what it shows, in millimetres.
struct CataloguePicture {
    enum Kind { Module, PackPlanModule, Frame, FrameClass, Sleeve, Installation, Configuration, CompressionUnit, CoverPlate,
                /// The packing-plan sheet's own pictures of a cable and of a stay plate.
                Cable, Stayplate };

    /// The file, relative to the program folder, as the catalogue names it.
    std::string path;
    Kind kind = Module;
    double width = 0;
    double height = 0;
    /// Openings of a frame across and down; cable places of a module.
    int columns = 1;
    int rows = 1;
    /// The execution for explosive areas, or the screened one.
    bool ex = false;
    bool emc = false;
};

/// Every picture the catalogue's rows name (classes, frames, sleeves, installations,
/// configurations, modules, compression units, cover plates and their packing-plan pictures),
/// each path once, in the order the tables name them; then the packing-plan sheet's pictures of
/// a cable and of a stay plate.
std::vector<CataloguePicture> cataloguePictures(const BuiltinCatalogue& catalogue);

/// A schematic drawing of `picture` from its sizes.
QImage drawCataloguePicture(const CataloguePicture& picture);

#endif
