#ifndef KVX_UI_DIALOGS_CATALOGUEFILE_H
#define KVX_UI_DIALOGS_CATALOGUEFILE_H

#include <QString>

/// The file beside the program that the catalogue names `name` (a picture or a drawing, with
/// '\' or '/' between its parts, sometimes with a leading separator), found regardless of
/// letter case; the path as written when no file matches, and empty for an empty name.
QString catalogueFile(const QString& name);

#endif
