#ifndef KVX_MODEL_CJBSPROJECTUICONFIG_H
#define KVX_MODEL_CJBSPROJECTUICONFIG_H

#include "model/CJBSBaseUIConfig.h"

#include <QString>

/// The settings of one project: the choices remembered by the auto-design dialog, the
/// tolerances used when modules are chosen and the options of the cable-journal import.
class CJBSProjectUIConfig : public CJBSBaseUIConfig {
public:
    /// The three separators each return their built-in default (";", "," and "-") while the
    /// stored text is empty; setting an empty text brings the default back.
    QString GetCsvFieldsSeparator() const;
    QString GetScalePrecisionSeparator() const;
    QString GetTransitsInRouteSeparator() const;
    void SetCsvFieldsSeparator(const QString& separator) { m_csvFieldsSeparator = separator; }
    void SetScalePrecisionSeparator(const QString& separator)
    {
        m_scalePrecisionSeparator = separator;
    }
    void SetTransitsInRouteSeparator(const QString& separator)
    {
        m_transitsInRouteSeparator = separator;
    }

    /// Percentage by which a cable's diameter may be exceeded when a module is chosen for it.
    int GetTopVariationDiam() const { return m_topVariationDiam; }
    void SetTopVariationDiam(int percent) { m_topVariationDiam = percent; }
    /// EMC type of the modules the auto-design proposes.
    int GetModulesEmcType() const { return m_modulesEmcType; }
    void SetModulesEmcType(int emcType) { m_modulesEmcType = emcType; }
    int GetCablesJournalFormat() const { return m_cablesJournalFormat; }
    void SetCablesJournalFormat(int format) { m_cablesJournalFormat = format; }
    bool GetCablesJournalMinSpace() const { return m_cablesJournalMinSpace; }
    void SetCablesJournalMinSpace(bool minSpace) { m_cablesJournalMinSpace = minSpace; }
    /// Whether the import uses the three separators above instead of its own.
    bool GetUseCustomSeparators() const { return m_useCustomSeparators; }
    void SetUseCustomSeparators(bool use) { m_useCustomSeparators = use; }
    /// The design steps the auto-design runs, a 3-bit word that the auto-design defines.
    int GetMassOperationType() const { return m_massOperationType; }
    void SetMassOperationType(int type) { m_massOperationType = type; }

    /// Record id values last chosen in the auto-design dialog.
    int GetAutoDesignFrameClass() const { return m_autoDesignFrameClass; }
    void SetAutoDesignFrameClass(int id) { m_autoDesignFrameClass = id; }
    int GetAutoDesignFrameSealClass() const { return m_autoDesignFrameSealClass; }
    void SetAutoDesignFrameSealClass(int id) { m_autoDesignFrameSealClass = id; }
    int GetAutoDesignSleeve() const { return m_autoDesignSleeve; }
    void SetAutoDesignSleeve(int id) { m_autoDesignSleeve = id; }
    int GetAutoDesignSealSleeve() const { return m_autoDesignSealSleeve; }
    void SetAutoDesignSealSleeve(int id) { m_autoDesignSealSleeve = id; }

    /// Copies `other`'s language, separators (as its getters report them), tolerance, EMC
    /// type, journal options and mass operation type; the four auto-design values stay.
    void CopyFrom(const CJBSProjectUIConfig& other);

private:
    // Fields that only the registry, a copy or the database fill start at the registry
    // defaults, so that a fresh object is never undefined.
    int m_topVariationDiam = 0;
    int m_autoDesignFrameClass = 1;
    int m_autoDesignFrameSealClass = 1;
    int m_autoDesignSleeve = 1;
    int m_autoDesignSealSleeve = 1;
    QString m_csvFieldsSeparator;
    QString m_scalePrecisionSeparator;
    QString m_transitsInRouteSeparator;
    int m_cablesJournalFormat = 0;
    bool m_cablesJournalMinSpace = true;
    bool m_useCustomSeparators = false;
    int m_massOperationType = 7;
    int m_modulesEmcType = 2;
};

#endif
