#ifndef KVX_TESTS_SUPPORT_TEMPKVXHOME_H
#define KVX_TESTS_SUPPORT_TEMPKVXHOME_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// Points KVX_HOME (the program folder) at a fresh temporary folder for its lifetime and
/// removes the folder afterwards, restoring the previous value.
class TempKvxHome {
public:
    TempKvxHome();
    ~TempKvxHome();
    TempKvxHome(const TempKvxHome&) = delete;
    TempKvxHome& operator=(const TempKvxHome&) = delete;

    /// The folder, with a trailing '/'.
    QString path() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

#endif
