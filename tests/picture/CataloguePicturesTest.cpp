/*
 * Collects the picture names from the catalogue's tables and loads each from the program folder,
 * so a catalogue row that names an absent or undecodable picture fails the test. namedPictures
 * turns the names into relative paths, and the test hands them to CJpegPicture one by one. A name
 * used by several rows is loaded once for each of them.
 */
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "picture/CJpegPicture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Every picture file that a row of the built-in catalogue names, as the program reads it:
/// packing-plan names get ".jpg", a leading '/' is the program folder.
std::vector<std::string> namedPictures(const BuiltinCatalogue& catalogue)
{
    std::vector<std::string> names;
    const auto add = [&names](const char* name, const char* suffix = "") {
        // A null or empty name adds nothing. The leading '/' has to go because QDir::filePath
        // returns an absolute path as it is, without the program folder.
        if (name && *name)
            names.push_back(std::string(name[0] == '/' ? name + 1 : name) + suffix);
    };
    for (const ClassRecord& record : catalogue.ClassCatalogue) {
        add(record.ImgJpg);
        add(record.ImgJpgEMC);
    }
    for (const FrameRecord& record : catalogue.FrameCatalogue) {
        add(record.ImgJpg);
        add(record.ExImgJpg);
    }
    for (const SleeveRecord& record : catalogue.SleeveCatalogue)
        add(record.ImgJpg);
    for (const InstallDrawingRecord& record : catalogue.InstallDrawingCatalogue)
        add(record.JpegPath);
    for (const StandardConfigRecord& record : catalogue.StandardConfigCatalogue)
        add(record.ImgJpg);
    // These tables share one row type, so a single loop over pointers to them serves, without
    // copying a table.
    for (const BuiltinTable<ModuleRecord>* table :
         {&catalogue.ModuleTable0, &catalogue.ModuleTable1, &catalogue.ModuleTable2, &catalogue.ModuleTable3,
          &catalogue.ModuleTable7, &catalogue.ModuleTable9}) {
        for (const ModuleRecord& record : *table) {
            add(record.ImgJpg);
            add(record.PackPlnImgSolid, ".jpg");
            add(record.PackPlnExImg, ".jpg");
        }
    }
    for (const ComprUnitRecord& record : catalogue.ComprUnitCatalogue) {
        add(record.ImgJpg);
        add(record.ImgJpgEMC);
        add(record.PackPlnImg, ".jpg");
    }
    for (const CoverPlateRecord& record : catalogue.CoverPlateCatalogue)
        add(record.PackPlanImg);
    return names;
}

TEST(CataloguePictures, EveryPictureTheCatalogueNamesIsADecodablePictureBesideTheProgram)
{
    const QDir programFolder(QStringLiteral(KVX_PROGRAM_FOLDER));
    const std::vector<std::string> names = namedPictures(BuiltinCatalogue::generated());
    // Without this check an empty catalogue would pass, as the loop below would have nothing to
    // load.
    EXPECT_GT(names.size(), 1000u);
    int missing = 0;
    for (const std::string& name : names) {
        CJpegPicture picture;
        if (!picture.LoadFile(programFolder.filePath(QString::fromStdString(name)))) {
            ADD_FAILURE() << name << " is missing or not a JPEG picture";
            // The loop ends at the tenth failure, so a wholly absent picture folder does not print
            // over a thousand messages.
            if (++missing == 10)
                break;
            continue;
        }
        // A grey JPEG decodes to 8 bits, so it fails here even though it loads.
        EXPECT_EQ(picture.GetHeader().bitCount, 24) << name;
    }
}

} // namespace
