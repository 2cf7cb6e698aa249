/*
 * Checks how AppSettings loads and saves the default transit and project configurations in the
 * user's INI profile. One table, profileValues, ties each key to its default, a differing value,
 * the stored text of that value and a pair of accessors; the tests of defaults, of saving and of
 * missing keys walk through it. The remaining tests cover the font, the active project and the
 * place of the file. The fixture empties the profile and registers two fonts before each test, and
 * the expected font names depend on that.
 */
#include "app/AppSettings.h"

#include "cad/text/RFontRegistry.h"
#include "db/DatabaseLifeCycle.h"
#include "fw/CFrameWnd.h"
#include "fw/CWinApp.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

namespace {

/// The two default configurations that the application keeps.
struct Defaults {
    CJBSTransitUIConfig transit;
    CJBSProjectUIConfig project;
};

/// One value of the profile: its key, what an empty profile gives, another value and the
/// text the file holds for that other value.
struct ProfileValue {
    QString key;
    QVariant byDefault;
    // Has to differ from `byDefault` as text, or a test could not tell a value that was read from
    // one that fell back to its default.
    QVariant other;
    QString storedOther;
    std::function<QVariant(const Defaults&)> get;
    std::function<void(Defaults&, const QVariant&)> set;
};

// Builds a table entry from pointers to members, so that transit and project values of different
// types fit one list. `config` selects the configuration inside Defaults, and Config is deduced
// from it. The getter's result and the setter's parameter are deduced separately because they may
// differ, for example a value and a const reference; std::decay_t turns the latter into the plain
// type that QVariant converts to.
template <typename Config, typename Value, typename Argument>
ProfileValue value(const char* key, Config Defaults::*config, Value (Config::*get)() const,
    void (Config::*set)(Argument), const QVariant& byDefault, const QVariant& other,
    const char* storedOther)
{
    using Stored = std::decay_t<Argument>;
    // The lambdas capture the member pointers by value, since the table keeps them long after this
    // call has returned.
    return { QString::fromUtf8(key), byDefault, other, QString::fromUtf8(storedOther),
        [=](const Defaults& d) { return QVariant::fromValue(((d.*config).*get)()); },
        [=](Defaults& d, const QVariant& v) { ((d.*config).*set)(v.value<Stored>()); } };
}

/// Every value of the profile. The fixture registers the fonts "gothic" and "romans" and
/// there is no sheet-frame file.
const std::vector<ProfileValue>& profileValues()
{
    using T = CJBSTransitUIConfig;
    using P = CJBSProjectUIConfig;
    const auto t = &Defaults::transit;
    const auto p = &Defaults::project;
    // Built once and returned by reference, so an entry has the same address on every call. The
    // test of missing values compares addresses and relies on this.
    static const std::vector<ProfileValue> values{
        value("Common/ShowHiddenLines", t, &T::GetShowHiddenLines, &T::SetShowHiddenLines, false, true, "1"),
        value("Common/Font", t, &T::GetFont, &T::SetFont, "gothic", "romans", "romans"),
        value("Common/FrameBorder", t, &T::GetFrameBorder, &T::SetFrameBorder, "",
            "Рамка A4.dxf", "Рамка A4.dxf"),
        value("Common/ShowCableIds", t, &T::GetUseCableIds, &T::SetUseCableIds, true, false, "0"),
        value("Common/ShowSpec", t, &T::GetShowSpecTable, &T::SetShowSpecTable, true, false, "0"),
        value("Common/ShowTransitName", t, &T::GetShowTransitName, &T::SetShowTransitName, true,
            false, "0"),
        value("Common/ShowProjectName", t, &T::GetShowProjectName, &T::SetShowProjectName, true,
            false, "0"),
        value("Common/IsUnicodeUsedInDrawingTexts", t, &T::GetUnicodeDrawingTexts,
            &T::SetUnicodeDrawingTexts, true, false, "0"),
        value("Common/ShowLegend", t, &T::GetShowLegend, &T::SetShowLegend, true, false, "0"),
        value("Common/IsFullNotesDrawing", t, &T::GetDrawNotesInModules, &T::SetDrawNotesInModules,
            false, true, "1"),
        value("Common/MassOperationType", p, &P::GetMassOperationType, &P::SetMassOperationType, 7,
            5, "5"),
        value("Common/AutoDesignFrameClass", p, &P::GetAutoDesignFrameClass,
            &P::SetAutoDesignFrameClass, 1, 2, "2"),
        value("Common/AutoDesignFrameSealClass", p, &P::GetAutoDesignFrameSealClass,
            &P::SetAutoDesignFrameSealClass, 1, 3, "3"),
        value("Common/AutoDesignSleeve", p, &P::GetAutoDesignSleeve, &P::SetAutoDesignSleeve, 1, 0,
            "0"),
        value("Common/AutoDesignSealSleeve", p, &P::GetAutoDesignSealSleeve,
            &P::SetAutoDesignSealSleeve, 1, 4, "4"),
        // Separators that the INI syntax treats specially must come back as they were.
        value("CablesJournal/CfgCSVFieldsSeparator", p, &P::GetCsvFieldsSeparator,
            &P::SetCsvFieldsSeparator, ";", ",", ","),
        value("CablesJournal/CfgScalePrecisionSeparator", p, &P::GetScalePrecisionSeparator,
            &P::SetScalePrecisionSeparator, ",", ";", ";"),
        value("CablesJournal/CfgTransitsInRouteSeparator", p, &P::GetTransitsInRouteSeparator,
            &P::SetTransitsInRouteSeparator, "-", " / ", " / "),
        value("CablesJournal/TopVariationDiam", p, &P::GetTopVariationDiam, &P::SetTopVariationDiam,
            0, -3, "-3"),
        value("CablesJournal/ModulesEMCType", p, &P::GetModulesEmcType, &P::SetModulesEmcType, 2, 1,
            "1"),
        value("CablesJournal/CfgFormatCablesJournal", p, &P::GetCablesJournalFormat,
            &P::SetCablesJournalFormat, 0, 2, "2"),
        value("CablesJournal/CfgCablesJournalMinSpace", p, &P::GetCablesJournalMinSpace,
            &P::SetCablesJournalMinSpace, true, false, "0"),
        value("CablesJournal/CfgCablesJournalUseCustomSeparators", p, &P::GetUseCustomSeparators,
            &P::SetUseCustomSeparators, true, false, "0"),
    };
    return values;
}

// Brings both sides of a comparison to text, so the type inside the variant does not matter: a
// getter's 7 and the table's 7 both become "7". A bool becomes "true" or "false" here while the
// file holds "1" or "0", which is why the table has a separate column for the stored text.
std::string text(const QVariant& v)
{
    return v.toString().toStdString();
}

/// The user's profile, looked at directly.
std::unique_ptr<QSettings> rawProfile()
{
    // Format, scope and both names must match those the program uses, or the tests would look at
    // another file. QSettings cannot be copied, hence the pointer. Used as a temporary, the object
    // is destroyed at the end of the statement, which also writes its pending changes.
    return std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Nerith"), QStringLiteral("KVX"));
}

class AppSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before as well as after each test, so that values left by an earlier run cannot
        // pass for defaults.
        clearProfile();
        const QString fonts = programFolder() + QStringLiteral("fonts");
        QDir().mkpath(fonts);
        // Opening for writing creates empty files; only their names matter here. "Gothic.cxf" is
        // expected back as "gothic", and as the first font although "romans.cxf" is created before
        // it.
        for (const char* name : { "romans.cxf", "Gothic.cxf" })
            QFile(fonts + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
        // Has to follow the creation of the files, which supply the font names the tests expect.
        RFontRegistry::Init();
    }

    void TearDown() override
    {
        // The registry is global, so its fonts would otherwise remain for tests that run later in
        // the same process.
        RFontRegistry::Clear();
        clearProfile();
    }

    static void clearProfile()
    {
        const auto profile = rawProfile();
        profile->clear();
        // Writes the emptied profile out at once instead of leaving it to a later flush.
        profile->sync();
    }

    /// The defaults as a new run reads them.
    static Defaults loaded(const QString& defaultFrame = QString())
    {
        Defaults defaults;
        // A new AppSettings for each call, so nothing held by an object that saved earlier can
        // stand in for what the profile contains.
        AppSettings().Load(defaults.transit, defaults.project, defaultFrame);
        return defaults;
    }

    /// Defaults holding the other value of every profile value.
    static Defaults changed()
    {
        Defaults defaults;
        for (const ProfileValue& v : profileValues())
            v.set(defaults, v.other);
        return defaults;
    }
};

TEST_F(AppSettingsTest, AnEmptyProfileGivesTheDefaults)
{
    const Defaults defaults = loaded();
    for (const ProfileValue& v : profileValues()) {
        SCOPED_TRACE(v.key.toStdString());
        EXPECT_EQ(text(v.get(defaults)), text(v.byDefault));
    }
    // The frame border has no fixed default: Load takes it from its last argument. The empty text
    // in the table is just the empty argument of the call above.
    EXPECT_EQ(loaded(QStringLiteral("A3.dxf")).transit.GetFrameBorder(), QStringLiteral("A3.dxf"));
}

TEST_F(AppSettingsTest, ValuesSavedAtExitAreReadAtTheNextStart)
{
    // Each call of changed() builds a full set, of which one half is used here.
    AppSettings().Save(changed().transit, changed().project);

    const auto profile = rawProfile();
    const Defaults next = loaded();
    for (const ProfileValue& v : profileValues()) {
        SCOPED_TRACE(v.key.toStdString());
        // Checks the file and the reading separately, so that two matching mistakes in Save and
        // Load cannot cancel out. For "Common/ShowCableIds" the file must hold "0", and the next
        // start must give false.
        EXPECT_EQ(profile->value(v.key).toString(), v.storedOther);
        EXPECT_EQ(text(v.get(next)), text(v.other));
    }
}

TEST_F(AppSettingsTest, AMissingValueTakesItsDefaultAndTheOthersAreStillRead)
{
    for (const ProfileValue& missing : profileValues()) {
        SCOPED_TRACE(missing.key.toStdString());
        // Saving everything again restores the key that the previous pass removed, so exactly one
        // key is missing in each pass.
        AppSettings().Save(changed().transit, changed().project);
        rawProfile()->remove(missing.key);

        const Defaults next = loaded();
        for (const ProfileValue& v : profileValues()) {
            SCOPED_TRACE(v.key.toStdString());
            // The entry left out is recognised by its address. With "Common/ShowSpec" removed,
            // that entry must give its default true, and the others the values that were saved.
            EXPECT_EQ(text(v.get(next)), text(&v == &missing ? v.byDefault : v.other));
        }
    }
}

TEST_F(AppSettingsTest, TheFontComesFromTheFontsTheCadCoreRegistered)
{
    struct Case {
        bool fontsRegistered;
        const char* stored;
        const char* font;
    };
    // The case without fonts has to stay last: the registry is cleared inside the loop and not
    // filled again.
    const Case cases[] = {
        { true, "", "gothic" }, // the first registered name
        { true, "romans", "romans" },
        { false, "romans", "" }, // without fonts a stored name is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (!c.fontsRegistered)
            RFontRegistry::Clear();
        rawProfile()->setValue(QStringLiteral("Common/Font"), QString::fromUtf8(c.stored));

        const Defaults defaults = loaded();
        EXPECT_EQ(defaults.transit.GetFont(), QString::fromUtf8(c.font));
        // Saving what was loaded replaces the stored name by the one in use: an empty entry
        // becomes "gothic", and "romans" becomes empty once no fonts are registered.
        AppSettings().Save(defaults.transit, defaults.project);
        EXPECT_EQ(rawProfile()->value(QStringLiteral("Common/Font")).toString(),
            QString::fromUtf8(c.font));
    }
}

TEST_F(AppSettingsTest, TheActiveProjectIsWrittenAtOnceAndKeptBySaving)
{
    const QString uid = QStringLiteral("5f0c1e2a-77b4-4c1e-9d0e-1b2c3d4e5f60");
    AppSettings settings;
    settings.SetActiveProjectUid(uid);

    // On disk before the object that wrote it is gone.
    QFile file(rawProfile()->fileName());
    // Read as a plain file on purpose. Another QSettings in the same process would also show
    // values that have not reached the disk yet.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(("ActiveProjectUID=" + uid).toUtf8()));

    Defaults defaults;
    settings.Load(defaults.transit, defaults.project, QString());
    // Saving the two configurations must not drop the project id from the profile; a new
    // AppSettings then reads it back.
    settings.Save(defaults.transit, defaults.project);
    EXPECT_EQ(AppSettings().GetActiveProjectUid(), uid);
}

TEST_F(AppSettingsTest, TheProfileIsTheFrameworksProfileInsideTheProgramsHome)
{
    // A key without a group, set before Save runs, so the check below also shows that Save leaves
    // keys alone that are not its own.
    rawProfile()->setValue(QStringLiteral("DBRegularUpdate"), 1);
    AppSettings().Save(changed().transit, changed().project);
    // The catalogue-refresh request lives at the top of the same file.
    EXPECT_TRUE(DatabaseLifeCycle::isRegularUpdateRequested());

    EXPECT_TRUE(rawProfile()->fileName().startsWith(programFolder()));
    EXPECT_TRUE(rawProfile()->fileName().endsWith(QStringLiteral("/Nerith/KVX.ini")));
    fw::CWinApp app(QStringLiteral("KVX"));
    app.SetRegistryKey(QStringLiteral("Nerith"));
    // The fallback is -1 and the default of this value is 2, so a 1 can only be the value saved
    // above, read through the framework from the same file.
    EXPECT_EQ(app.GetProfileInt(QStringLiteral("CablesJournal"), QStringLiteral("ModulesEMCType"), -1), 1);
    EXPECT_EQ(app.GetProfileString(QStringLiteral("Common"), QStringLiteral("FrameBorder")),
        QStringLiteral("Рамка A4.dxf"));
}

} // namespace
