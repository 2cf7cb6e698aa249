#ifndef KVX_APP_QTTRANSLATIONS_H
#define KVX_APP_QTTRANSLATIONS_H

#include <QLocale>
#include <QTranslator>

#include <memory>

/// Qt's own texts (the buttons of message boxes, the file and print dialogs, the context
/// menus of text fields) in the interface's language, for as long as the object lives: the
/// translations installed with Qt, the few texts of the file dialog that they lack, and the
/// interface language's locale as the default one (the names of file types, months and sizes
/// in the file dialogs).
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
    std::unique_ptr<QTranslator> m_fileDialogTexts;
    QLocale m_previousLocale;
    bool m_localeSet = false;
};

#endif
