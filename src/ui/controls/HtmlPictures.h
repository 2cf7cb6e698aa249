#ifndef KVX_UI_CONTROLS_HTMLPICTURES_H
#define KVX_UI_CONTROLS_HTMLPICTURES_H

#include <QImage>
#include <QString>

/// The pictures that tip markup shows: the program's own, registered under a number, and
/// pictures read from files.
namespace HtmlPictures {

/// Registers `image` as the program's picture `id`, in place of one of that number; a null
/// image removes it.
void Register(int id, const QImage& image);
/// The program's picture `id`; a null image for 0 or a number with none.
QImage Resource(int id);
/// The picture in the file `path`: JPEG through the program's decoder, other formats through
/// the image readers. A null image when it cannot be read or decoded, or when it would be
/// larger than a bitmap may be.
QImage FromFile(const QString& path);

} // namespace HtmlPictures

#endif
