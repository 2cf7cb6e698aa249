/*
 * Saves KVX_HOME before overwriting it, with a separate flag so that the destructor can tell a
 * variable once empty from one unset.
 */
#include "support/TempKvxHome.h"

#include <QDir>

TempKvxHome::TempKvxHome()
    : m_dir(QDir::tempPath() + QStringLiteral("/kvx-test-XXXXXX"))
    , m_previous(qgetenv("KVX_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("KVX_HOME"))
{
    qputenv("KVX_HOME", m_dir.path().toLocal8Bit());
}

TempKvxHome::~TempKvxHome()
{
    if (m_hadPrevious)
        qputenv("KVX_HOME", m_previous);
    else
        qunsetenv("KVX_HOME");
}

QString TempKvxHome::path() const
{
    return m_dir.path() + QLatin1Char('/');
}
