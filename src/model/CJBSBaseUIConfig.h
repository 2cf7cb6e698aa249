#ifndef KVX_MODEL_CJBSBASEUICONFIG_H
#define KVX_MODEL_CJBSBASEUICONFIG_H

/// Base of the project and transit settings: the language of reports and drawings.
class CJBSBaseUIConfig {
public:
    CJBSBaseUIConfig() = default;
    CJBSBaseUIConfig(const CJBSBaseUIConfig&) = default;
    CJBSBaseUIConfig& operator=(const CJBSBaseUIConfig&) = default;
    virtual ~CJBSBaseUIConfig() = default;

    bool IsRussianLanguage() const { return m_language == 0; }
    /// 0 Russian, 1 English.
    int GetLanguageFlag() const { return m_language; }
    /// English (1) for any non-zero `value`, else Russian (0).
    void SetEnglishLanguage(int value) { m_language = value != 0 ? 1 : 0; }

private:
    int m_language = 0;
};

#endif
