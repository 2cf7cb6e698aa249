#ifndef KVX_PLATFORM_PROGRAMFOLDER_H
#define KVX_PLATFORM_PROGRAMFOLDER_H

#include <QString>

/// The folder beside the program where the system keeps and finds its files ("data",
/// "state", "fonts"...): the folder named by the environment variable KVX_HOME when it is
/// set, else the folder of the executable. Always ends with a '/' separator.
QString programFolder();

#endif
