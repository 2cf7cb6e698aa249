#ifndef KVX_TESTS_SUPPORT_UISNAPSHOT_H
#define KVX_TESTS_SUPPORT_UISNAPSHOT_H

#include <QString>

class QWidget;

/// Writes what `widget` shows now (QWidget::grab) as "<name>.png" into the folder that the
/// environment variable KVX_UI_SNAPSHOTS names, creating the folder when missing, so that a
/// person can look at the windows that the tests build. Nothing is written when the variable
/// is unset or empty. Returns the path of the file written; empty when none was written.
QString saveUiSnapshot(QWidget* widget, const QString& name);

#endif
