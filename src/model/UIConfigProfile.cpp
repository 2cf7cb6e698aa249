/*
 * Loads the settings of a transit and a project configuration from a QSettings store and saves
 * them under the same keys. Small helpers build the keys in two groups and convert the values,
 * with flags kept as 0 or 1. `load` supplies a default for what is missing, except that the frame
 * may stay as the configuration has it; `save` writes every value whatever its origin. A key
 * changed in one of the two functions must change in the other, or the setting no longer survives
 * a restart.
 */
#include "model/UIConfigProfile.h"

#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"

#include <QSettings>

namespace UIConfigProfile {

namespace {

QString common(const char* name)
{
    // The slash makes a QSettings group: "Font" becomes "Common/Font".
    return QString::fromLatin1("Common/") + QLatin1String(name);
}

QString cablesJournal(const char* name)
{
    return QString::fromLatin1("CablesJournal/") + QLatin1String(name);
}

// Resource strings that hold the default CSV field and decimal separators.
constexpr int kCsvFieldsSeparatorTextId = 367;
constexpr int kScalePrecisionSeparatorTextId = 368;

int readInt(const QSettings& settings, const QString& key, int defaultValue)
{
    const QVariant value = settings.value(key);
    bool ok = false;
    const int number = value.toInt(&ok);
    // Text that is no number, such as "abc", gives the default rather than the 0 that toInt
    // returns for it, while a stored 0 stays 0. The number's range is not checked, so the setters
    // receive whatever was stored.
    return value.isValid() && ok ? number : defaultValue;
}

bool readFlag(const QSettings& settings, const QString& key, bool defaultValue)
{
    // Every non-zero number counts as set. The text "true" does not convert to a number and
    // therefore gives the default.
    return readInt(settings, key, defaultValue ? 1 : 0) != 0;
}

QString readText(
    const QSettings& settings, const QString& key, const QString& defaultValue = QString())
{
    // The default stands in only for a missing key. A stored empty text comes back empty, so
    // callers that treat empty as missing test for it themselves.
    return settings.value(key, defaultValue).toString();
}

void writeFlag(QSettings& settings, const QString& key, bool value)
{
    // Written as a number because `readFlag` reads one: a bool kept in an INI file would come back
    // as the text "true", which `readInt` turns into the default.
    settings.setValue(key, value ? 1 : 0);
}

QString fontFromProfile(const QSettings& settings, const QStringList& fontNames)
{
    // Without font names the result is empty, even when the profile has a font stored.
    if (fontNames.isEmpty())
        return QString();
    const QString stored = readText(settings, common("Font"));
    // A stored name is taken as it is, without checking that `fontNames` holds it. Otherwise the
    // first entry decides, so the order of the list matters.
    return stored.isEmpty() ? FileTitle(fontNames.first()) : stored;
}

} // namespace

void load(const QSettings& settings, const QStringList& fontNames,
    const QString& defaultFrameBorder, CJBSTransitUIConfig& transitConfig,
    CJBSProjectUIConfig& projectConfig)
{
    transitConfig.SetShowHiddenLines(readFlag(settings, common("ShowHiddenLines"), false));
    transitConfig.SetFont(fontFromProfile(settings, fontNames));

    // Without a stored frame and a sheet-frame file to fall back on, the configuration keeps
    // its own frame; the values after it are read all the same, so the next save loses none.
    const QString frameBorder = readText(settings, common("FrameBorder"));
    // A stored empty frame counts as none, so the default replaces it; any other stored frame wins
    // over the default.
    if (!frameBorder.isEmpty() || !defaultFrameBorder.isEmpty())
        transitConfig.SetFrameBorder(frameBorder.isEmpty() ? defaultFrameBorder : frameBorder);

    // Some keys differ from the names of their setters, as here. Renaming a key would make values
    // already stored under the old one unreadable, and the setting would fall back to its default.
    // The display flags default to on, except for hidden lines and the notes in modules.
    transitConfig.SetUseCableIds(readFlag(settings, common("ShowCableIds"), true));
    transitConfig.SetShowSpecTable(readFlag(settings, common("ShowSpec"), true));
    transitConfig.SetShowTransitName(readFlag(settings, common("ShowTransitName"), true));
    transitConfig.SetShowProjectName(readFlag(settings, common("ShowProjectName"), true));
    transitConfig.SetUnicodeDrawingTexts(
        readFlag(settings, common("IsUnicodeUsedInDrawingTexts"), true));
    transitConfig.SetShowLegend(readFlag(settings, common("ShowLegend"), true));
    transitConfig.SetDrawNotesInModules(readFlag(settings, common("IsFullNotesDrawing"), false));

    // These numbers pass through unchecked; the last argument applies when the key is missing or
    // its value is not a number.
    projectConfig.SetMassOperationType(readInt(settings, common("MassOperationType"), 7));
    projectConfig.SetAutoDesignFrameClass(readInt(settings, common("AutoDesignFrameClass"), 1));
    projectConfig.SetAutoDesignFrameSealClass(
        readInt(settings, common("AutoDesignFrameSealClass"), 1));
    projectConfig.SetAutoDesignSleeve(readInt(settings, common("AutoDesignSleeve"), 1));
    projectConfig.SetAutoDesignSealSleeve(readInt(settings, common("AutoDesignSealSleeve"), 1));

    // The two defaults from the string table count only until a separator is stored. After that
    // the stored text wins, even if the string table holds another one.
    projectConfig.SetCsvFieldsSeparator(readText(settings, cablesJournal("CfgCSVFieldsSeparator"),
        StringTable::text(kCsvFieldsSeparatorTextId)));
    projectConfig.SetScalePrecisionSeparator(
        readText(settings, cablesJournal("CfgScalePrecisionSeparator"),
            StringTable::text(kScalePrecisionSeparatorTextId)));
    // This default is fixed in the code and does not depend on the string table.
    projectConfig.SetTransitsInRouteSeparator(
        readText(settings, cablesJournal("CfgTransitsInRouteSeparator"), QStringLiteral("-")));

    projectConfig.SetTopVariationDiam(readInt(settings, cablesJournal("TopVariationDiam"), 0));
    projectConfig.SetModulesEmcType(readInt(settings, cablesJournal("ModulesEMCType"), 2));
    projectConfig.SetCablesJournalFormat(
        readInt(settings, cablesJournal("CfgFormatCablesJournal"), 0));
    projectConfig.SetCablesJournalMinSpace(
        readFlag(settings, cablesJournal("CfgCablesJournalMinSpace"), true));
    projectConfig.SetUseCustomSeparators(
        readFlag(settings, cablesJournal("CfgCablesJournalUseCustomSeparators"), true));
}

void save(QSettings& settings, const CJBSTransitUIConfig& transitConfig,
    const CJBSProjectUIConfig& projectConfig)
{
    // The flags go through `writeFlag`, the counterpart of `readFlag`; numbers and texts are
    // handed to QSettings directly.
    writeFlag(settings, common("ShowCableIds"), transitConfig.GetUseCableIds());
    writeFlag(settings, common("ShowSpec"), transitConfig.GetShowSpecTable());
    writeFlag(settings, common("IsFullNotesDrawing"), transitConfig.GetDrawNotesInModules());
    writeFlag(settings, common("ShowProjectName"), transitConfig.GetShowProjectName());
    writeFlag(settings, common("ShowTransitName"), transitConfig.GetShowTransitName());
    writeFlag(
        settings, common("IsUnicodeUsedInDrawingTexts"), transitConfig.GetUnicodeDrawingTexts());
    writeFlag(settings, common("ShowLegend"), transitConfig.GetShowLegend());
    // The font and the frame are written even if `load` took them from a default. The next load
    // then finds them as stored values, and a changed default no longer affects them.
    settings.setValue(common("Font"), transitConfig.GetFont());
    settings.setValue(common("FrameBorder"), transitConfig.GetFrameBorder());
    writeFlag(settings, common("ShowHiddenLines"), transitConfig.GetShowHiddenLines());
    settings.setValue(common("MassOperationType"), projectConfig.GetMassOperationType());
    settings.setValue(common("AutoDesignFrameClass"), projectConfig.GetAutoDesignFrameClass());
    settings.setValue(
        common("AutoDesignFrameSealClass"), projectConfig.GetAutoDesignFrameSealClass());
    settings.setValue(common("AutoDesignSleeve"), projectConfig.GetAutoDesignSleeve());
    settings.setValue(common("AutoDesignSealSleeve"), projectConfig.GetAutoDesignSealSleeve());

    settings.setValue(cablesJournal("TopVariationDiam"), projectConfig.GetTopVariationDiam());
    settings.setValue(cablesJournal("ModulesEMCType"), projectConfig.GetModulesEmcType());
    // A separator that is empty here is stored as empty and read back as empty, because `readText`
    // uses its default only for a missing key.
    settings.setValue(
        cablesJournal("CfgCSVFieldsSeparator"), projectConfig.GetCsvFieldsSeparator());
    settings.setValue(
        cablesJournal("CfgScalePrecisionSeparator"), projectConfig.GetScalePrecisionSeparator());
    settings.setValue(
        cablesJournal("CfgTransitsInRouteSeparator"), projectConfig.GetTransitsInRouteSeparator());
    settings.setValue(
        cablesJournal("CfgFormatCablesJournal"), projectConfig.GetCablesJournalFormat());
    writeFlag(settings, cablesJournal("CfgCablesJournalMinSpace"),
        projectConfig.GetCablesJournalMinSpace());
    // Nothing is flushed explicitly: QSettings writes its changes out from the event loop and when
    // it is destroyed.
    writeFlag(settings, cablesJournal("CfgCablesJournalUseCustomSeparators"),
        projectConfig.GetUseCustomSeparators());
}

} // namespace UIConfigProfile
