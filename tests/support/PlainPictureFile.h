#ifndef KVX_TESTS_SUPPORT_PLAINPICTUREFILE_H
#define KVX_TESTS_SUPPORT_PLAINPICTUREFILE_H

#include <QColor>
#include <QString>

/// Writes a JPEG picture of 24 x 16 pixels all of `colour` to `path`, making its folders, as
/// the program's own pictures are made; fails the running test when it cannot.
void writePlainPictureFile(const QString& path, const QColor& colour);

#endif
