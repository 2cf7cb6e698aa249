#ifndef KVX_PLATFORM_CSTREAM_H
#define KVX_PLATFORM_CSTREAM_H

class QIODevice;
class QString;

/// Saves the contents of a stream (a dragged or pasted virtual file) into a file.
class CStream {
public:
    /// Reads `stream` to its end and makes the file at `path` hold exactly those bytes,
    /// replacing a file that is there. An empty stream, a read error or a write error leaves
    /// no file at `path`; the result then is false.
    static bool SaveToFile(QIODevice& stream, const QString& path);
};

#endif
