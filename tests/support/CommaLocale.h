#ifndef KVX_TESTS_SUPPORT_COMMALOCALE_H
#define KVX_TESTS_SUPPORT_COMMALOCALE_H

#include <locale.h>

/// Puts the calling thread in a locale whose decimal separator is a comma while it lives, as
/// a Russian desktop session does to the whole process. `active()` is false when no such
/// locale is installed.
class CommaLocale {
public:
    CommaLocale()
    {
        for (const char* name : { "ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8" }) {
            m_locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
            if (m_locale) {
                m_previous = uselocale(m_locale);
                return;
            }
        }
    }
    ~CommaLocale()
    {
        if (!m_locale)
            return;
        uselocale(m_previous);
        freelocale(m_locale);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return m_locale != static_cast<locale_t>(0); }

private:
    locale_t m_locale = static_cast<locale_t>(0);
    locale_t m_previous = static_cast<locale_t>(0);
};

#endif
