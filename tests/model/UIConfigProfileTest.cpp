/*
 * Loads and saves the interface settings of transits and projects through an INI file and checks
 * what comes back. The fixture gives each test its own directory, opens the profile afresh for
 * each access and loads into newly made configurations, so a value seen after its load comes from
 * the file or from a default. Tests write keys directly or through save, let that settings object
 * go, and then load. The font list and the default frame handed to load are the fallbacks for
 * those two keys.
 */
#include "model/UIConfigProfile.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// gtest makes a new fixture for each test, so the directory starts empty, and QTemporaryDir
// removes it afterwards.
class UIConfigProfileTest : public testing::Test {
protected:
    // Each call opens the same file with a new object. QSettings writes pending changes when it is
    // destroyed, so a writer should let its object go before the file is loaded.
    std::unique_ptr<QSettings> profile()
    {
        return std::make_unique<QSettings>(
            dir.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat);
    }

    /// Loads both defaults from the profile into fresh configurations.
    void load(const QStringList& fonts = { QStringLiteral("fonts/romans.cxf") },
        const QString& defaultFrame = QStringLiteral("A3.dxf"))
    {
        // Reset first, because load can leave a field as it was: with neither a stored nor a
        // default frame the frame border is kept.
        transit = CJBSTransitUIConfig();
        project = CJBSProjectUIConfig();
        UIConfigProfile::load(*profile(), fonts, defaultFrame, transit, project);
    }

    QTemporaryDir dir;
    CJBSTransitUIConfig transit;
    CJBSProjectUIConfig project;
};

TEST_F(UIConfigProfileTest, AnEmptyProfileGivesTheDefaults)
{
    // Nothing has been written yet, so the font is the name of the one registered font without
    // folder and suffix, and the border is the default frame file.
    load();
    EXPECT_TRUE(transit.GetUseCableIds());
    EXPECT_TRUE(transit.GetShowSpecTable());
    EXPECT_TRUE(transit.GetShowTransitName());
    EXPECT_TRUE(transit.GetShowProjectName());
    EXPECT_TRUE(transit.GetUnicodeDrawingTexts());
    EXPECT_TRUE(transit.GetShowLegend());
    EXPECT_FALSE(transit.GetShowHiddenLines());
    EXPECT_FALSE(transit.GetDrawNotesInModules());
    EXPECT_EQ(transit.GetFont(), QStringLiteral("romans"));
    EXPECT_EQ(transit.GetFrameBorder(), QStringLiteral("A3.dxf"));
    EXPECT_EQ(project.GetMassOperationType(), 7);
    EXPECT_EQ(project.GetAutoDesignFrameClass(), 1);
    EXPECT_EQ(project.GetAutoDesignFrameSealClass(), 1);
    EXPECT_EQ(project.GetAutoDesignSleeve(), 1);
    EXPECT_EQ(project.GetAutoDesignSealSleeve(), 1);
    EXPECT_EQ(project.GetCsvFieldsSeparator(), QStringLiteral(";"));
    EXPECT_EQ(project.GetScalePrecisionSeparator(), QStringLiteral(","));
    EXPECT_EQ(project.GetTransitsInRouteSeparator(), QStringLiteral("-"));
    EXPECT_EQ(project.GetTopVariationDiam(), 0);
    EXPECT_EQ(project.GetModulesEmcType(), 2);
    EXPECT_EQ(project.GetCablesJournalFormat(), 0);
    EXPECT_TRUE(project.GetCablesJournalMinSpace());
    EXPECT_TRUE(project.GetUseCustomSeparators());
}

TEST_F(UIConfigProfileTest, SavedValuesReadBackUnderTheirSections)
{
    // Each value set here differs from the one an empty profile gives, so a key that is not saved
    // or not read shows up after the load.
    transit.SetUseCableIds(false);
    transit.SetShowSpecTable(false);
    transit.SetShowTransitName(false);
    transit.SetShowProjectName(false);
    transit.SetUnicodeDrawingTexts(false);
    transit.SetShowLegend(false);
    transit.SetShowHiddenLines(true);
    transit.SetDrawNotesInModules(true);
    transit.SetFont(QStringLiteral("gothic"));
    transit.SetFrameBorder(QStringLiteral("Рамка A4.dxf"));
    project.SetMassOperationType(5);
    project.SetAutoDesignFrameClass(11);
    project.SetAutoDesignFrameSealClass(12);
    project.SetAutoDesignSleeve(13);
    project.SetAutoDesignSealSleeve(14);
    // A tab is white space, which must survive the INI file rather than be trimmed.
    project.SetCsvFieldsSeparator(QStringLiteral("\t"));
    project.SetTopVariationDiam(20);
    project.SetModulesEmcType(5);
    project.SetCablesJournalFormat(3);
    project.SetCablesJournalMinSpace(false);
    project.SetUseCustomSeparators(false);
    UIConfigProfile::save(*profile(), transit, project);

    {
        // Reading the raw keys catches a name changed in both save and load, which a round trip
        // would not notice. Flags are stored as 0 or 1, and the key behind UseCableIds is
        // ShowCableIds.
        const auto written = profile();
        EXPECT_EQ(written->value(QStringLiteral("Common/ShowCableIds")).toInt(), 0);
        EXPECT_EQ(written->value(QStringLiteral("Common/ShowHiddenLines")).toInt(), 1);
        EXPECT_EQ(written->value(QStringLiteral("Common/AutoDesignSleeve")).toInt(), 13);
        EXPECT_EQ(written->value(QStringLiteral("CablesJournal/ModulesEMCType")).toInt(), 5);
        // An empty separator is written as the default it reports.
        EXPECT_EQ(
            written->value(QStringLiteral("CablesJournal/CfgScalePrecisionSeparator")).toString(),
            QStringLiteral(","));
    }

    // The fallbacks passed here are romans and A3.dxf, so the values below must come from the
    // file. The stored gothic is taken although the font list does not contain it.
    load();
    EXPECT_FALSE(transit.GetUseCableIds());
    EXPECT_FALSE(transit.GetShowSpecTable());
    EXPECT_FALSE(transit.GetShowTransitName());
    EXPECT_FALSE(transit.GetShowProjectName());
    EXPECT_FALSE(transit.GetUnicodeDrawingTexts());
    EXPECT_FALSE(transit.GetShowLegend());
    EXPECT_TRUE(transit.GetShowHiddenLines());
    EXPECT_TRUE(transit.GetDrawNotesInModules());
    EXPECT_EQ(transit.GetFont(), QStringLiteral("gothic"));
    EXPECT_EQ(transit.GetFrameBorder(), QStringLiteral("Рамка A4.dxf"));
    EXPECT_EQ(project.GetMassOperationType(), 5);
    EXPECT_EQ(project.GetAutoDesignFrameClass(), 11);
    EXPECT_EQ(project.GetAutoDesignFrameSealClass(), 12);
    EXPECT_EQ(project.GetAutoDesignSleeve(), 13);
    EXPECT_EQ(project.GetAutoDesignSealSleeve(), 14);
    EXPECT_EQ(project.GetCsvFieldsSeparator(), QStringLiteral("\t"));
    EXPECT_EQ(project.GetTopVariationDiam(), 20);
    EXPECT_EQ(project.GetModulesEmcType(), 5);
    EXPECT_EQ(project.GetCablesJournalFormat(), 3);
    EXPECT_FALSE(project.GetCablesJournalMinSpace());
    EXPECT_FALSE(project.GetUseCustomSeparators());
}

TEST_F(UIConfigProfileTest, FontComesFromTheRegisteredFonts)
{
    // A null stored means that the key is absent, an empty string that it is present without a
    // value.
    struct Case {
        const char* stored;
        QStringList fonts;
        const char* font;
    };
    const Case cases[] = {
        { nullptr, { QStringLiteral("C:\\fonts\\iso.v2.cxf"), QStringLiteral("z.cxf") }, "iso.v2" },
        { nullptr, { QStringLiteral("/usr/share/kvx/fonts/romans") }, "romans" },
        { "", { QStringLiteral("gothic.cxf") }, "gothic" },
        { "standard", { QStringLiteral("gothic.cxf") }, "standard" },
        { "standard", {}, "" }, // without fonts the stored name is dropped
    };
    // With no stored name the first font of the list is used. Backslashes also separate folders,
    // and only the last suffix is dropped, so iso.v2.cxf gives iso.v2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fonts.join(QLatin1Char(',')).toStdString());
        {
            const auto settings = profile();
            // The cases share one file, so the name stored by the previous case has to go first.
            settings->clear();
            if (c.stored)
                settings->setValue(QStringLiteral("Common/Font"), QString::fromUtf8(c.stored));
        }
        load(c.fonts);
        EXPECT_EQ(transit.GetFont(), QString::fromUtf8(c.font));
    }
}

TEST_F(UIConfigProfileTest, WithoutSheetFramesTheValuesAfterTheFrameAreStillRead)
{
    {
        const auto settings = profile();
        settings->setValue(QStringLiteral("Common/ShowHiddenLines"), 1);
        settings->setValue(QStringLiteral("Common/ShowCableIds"), 0);
        settings->setValue(QStringLiteral("Common/ShowLegend"), 0);
        settings->setValue(QStringLiteral("CablesJournal/ModulesEMCType"), 6);
    }
    // Prepared by hand, because the load helper would replace the configuration and with it the
    // border that has to be kept.
    transit = CJBSTransitUIConfig();
    transit.SetFrameBorder(QStringLiteral("own.dxf"));
    project = CJBSProjectUIConfig();
    UIConfigProfile::load(*profile(), {}, QString(), transit, project);
    EXPECT_TRUE(transit.GetShowHiddenLines());
    EXPECT_EQ(transit.GetFrameBorder(), QStringLiteral("own.dxf")); // kept, not emptied
    EXPECT_FALSE(transit.GetUseCableIds());
    EXPECT_FALSE(transit.GetShowLegend());
    EXPECT_TRUE(transit.GetShowSpecTable()); // missing: its default
    EXPECT_EQ(project.GetModulesEmcType(), 6);
    EXPECT_EQ(project.GetMassOperationType(), 7);

    // A stored frame needs no sheet-frame file.
    profile()->setValue(QStringLiteral("Common/FrameBorder"), QStringLiteral("A2.dxf"));
    // The helper resets transit, so own.dxf is gone and A2.dxf can only come from the file.
    load({}, QString());
    EXPECT_EQ(transit.GetFrameBorder(), QStringLiteral("A2.dxf"));
}

TEST_F(UIConfigProfileTest, UnreadableNumbersTakeTheirDefaults)
{
    {
        // Two texts that are not integers, a negative number, and a flag that is neither 0 nor 1.
        const auto settings = profile();
        settings->setValue(QStringLiteral("Common/MassOperationType"), QStringLiteral("seven"));
        settings->setValue(QStringLiteral("Common/ShowSpec"), QStringLiteral("yes"));
        settings->setValue(QStringLiteral("CablesJournal/TopVariationDiam"), -10);
        settings->setValue(QStringLiteral("CablesJournal/CfgCablesJournalMinSpace"), 5);
    }
    load();
    // This 7 is the default, not a reading of the stored word.
    EXPECT_EQ(project.GetMassOperationType(), 7);
    EXPECT_TRUE(transit.GetShowSpecTable());
    EXPECT_EQ(project.GetTopVariationDiam(), -10); // integers are taken without a range test
    EXPECT_TRUE(project.GetCablesJournalMinSpace());
}

} // namespace
