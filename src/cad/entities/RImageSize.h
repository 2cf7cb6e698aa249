#ifndef KVX_CAD_ENTITIES_RIMAGESIZE_H
#define KVX_CAD_ENTITIES_RIMAGESIZE_H

#include <cstdio>
#include <string>

/// The size in pixels of an image file, as its header gives it; 0 × 0 until a read succeeds.
class RImageSize {
public:
    virtual ~RImageSize() = default;

    /// Reads the size of the file `path` (UTF-8); false for an empty path or a file
    /// `ReadImageSize` cannot measure, the size then staying as it was.
    bool load(const std::string& path);

    int width = 0;
    int height = 0;
};

/// Reads the pixel size of the image file `path` (UTF-8) from its header: PNG (the IHDR
/// chunk), GIF (the logical screen) or JPEG (the frame header, found by the JPEG decoder
/// behind whatever segments come first). False, leaving `width` and `height` unchanged, for
/// a file that cannot be opened, is shorter than 24 bytes, is of another format or is refused
/// by the decoder, and for a PNG size above 2^31 − 1.
bool ReadImageSize(const std::string& path, int& width, int& height);
/// As above, for the file open at `file` (read from its start; not closed).
bool ReadImageSize(std::FILE* file, int& width, int& height);

#endif
