#ifndef KVX_PICTURE_JPEGFRAMESIZE_H
#define KVX_PICTURE_JPEGFRAMESIZE_H

#include <cstdio>

/// Reads the JPEG stream that starts at the current position of `file` through the decoder's
/// header pass (the markers up to the first scan; no pixels are decoded) and gives the
/// picture's size in pixels from its frame header, whatever segments (JFIF, Exif) come
/// first. False, leaving `width` and `height` unchanged, when the decoder refuses the stream
/// or it ends before its first scan. The file is read from, not closed.
bool readJpegSize(std::FILE* file, int& width, int& height);

#endif
