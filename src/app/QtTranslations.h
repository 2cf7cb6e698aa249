#ifndef KVX_APP_QTTRANSLATIONS_H
#define KVX_APP_QTTRANSLATIONS_H

#include <QTranslator>

#include <memory>

/// Qt's own texts (the buttons of message boxes, the file and print dialogs, the context
/// menus of text fields) in the interface's language, from the translations installed with
/// Qt, for as long as the object lives.
class QtTranslations {
public:
    /// Loads and installs the translations for the interface language `languageId` (0
    /// Russian, any other value English); nothing for English.
    explicit QtTranslations(long languageId);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

private:
    std::unique_ptr<QTranslator> m_translator;
};

#endif
