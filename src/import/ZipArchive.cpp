/*
 * Reads zip entries out of a byte array through minizip. The free functions are its I/O callbacks
 * and work on one ZipSource, whose position reads and seeks share. ZipArchive owns that source and
 * must keep it alive as long as the minizip handle. An entry passes from openEntry through
 * readEntry to finishEntry; m_entryName tracks the open one, and m_entryError keeps a failure
 * until the next open or openEntry.
 */
#include "import/ZipArchive.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>

/// The bytes the archive is read from and the position of the one stream minizip opens.
struct ZipSource {
    QByteArray bytes;
    ZPOS64_T position = 0;
};

namespace {

voidpf openSource(voidpf opaque, const void*, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    // The source itself serves as the stream handle, so opening only rewinds it.
    static_cast<ZipSource*>(opaque)->position = 0;
    return opaque;
}

uLong readSource(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* source = static_cast<ZipSource*>(stream);
    // seekSource never lets the position pass the end, so this unsigned subtraction cannot wrap.
    // With 10 bytes, position 8 and a request for 4, the count is 2.
    const auto available = static_cast<ZPOS64_T>(source->bytes.size()) - source->position;
    const auto count = std::min<ZPOS64_T>(size, available);
    std::memcpy(buffer, source->bytes.constData() + source->position, count);
    source->position += count;
    return static_cast<uLong>(count);
}

uLong writeSource(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T tellSource(voidpf, voidpf stream)
{
    return static_cast<ZipSource*>(stream)->position;
}

long seekSource(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* source = static_cast<ZipSource*>(stream);
    const auto size = static_cast<ZPOS64_T>(source->bytes.size());
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = source->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    // Comparing in two steps avoids computing a sum that could wrap. With size 100 and base 60,
    // offset 40 is accepted and 41 refused.
    if (offset > size || base > size - offset)
        return -1;
    source->position = base + offset;
    return 0;
}

int closeSource(voidpf, voidpf)
{
    // Nothing to release here, as ZipArchive owns the source.
    return 0;
}

int sourceError(voidpf, voidpf)
{
    return 0;
}

} // namespace

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive()
{
    if (!m_zip)
        return;
    // The entry is closed before the archive. m_source is destroyed only after this body, so the
    // callbacks still have their bytes.
    if (!m_entryName.isEmpty())
        unzCloseCurrentFile(m_zip);
    unzClose(m_zip);
}

bool ZipArchive::open(const QByteArray& bytes)
{
    // The old handle points into the old source, so it must be closed before m_source is replaced.
    if (m_zip) {
        unzClose(m_zip);
        m_zip = nullptr;
    }
    m_entryName.clear();
    m_entryError.clear();
    m_source = std::make_unique<ZipSource>();
    m_source->bytes = bytes;
    zlib_filefunc64_def functions {};
    functions.zopen64_file = openSource;
    functions.zread_file = readSource;
    functions.zwrite_file = writeSource;
    functions.ztell64_file = tellSource;
    functions.zseek64_file = seekSource;
    functions.zclose_file = closeSource;
    functions.zerror_file = sourceError;
    functions.opaque = m_source.get();
    // The name is only a label, since openSource ignores it.
    m_zip = unzOpen2_64("memory", &functions);
    return m_zip != nullptr;
}

bool ZipArchive::contains(const QString& name)
{
    // Locating an entry moves minizip's current file, so an open entry has to be closed first.
    if (!m_entryName.isEmpty()) {
        unzCloseCurrentFile(m_zip);
        m_entryName.clear();
    }
    // Case-insensitive lookup (2 in minizip's terms).
    return m_zip && unzLocateFile(m_zip, name.toUtf8().constData(), 2) == UNZ_OK;
}

bool ZipArchive::openEntry(const QString& name, qint64 maxBytes, QString& error)
{
    if (!m_entryName.isEmpty())
        unzCloseCurrentFile(m_zip);
    m_entryName.clear();
    m_entryError.clear();
    // A successful contains also leaves minizip positioned on the entry, which the calls below
    // rely on.
    if (!contains(name)) {
        error = QStringLiteral("the package has no part \"%1\"").arg(name);
        return false;
    }
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || unzOpenCurrentFile(m_zip) != UNZ_OK) {
        error = QStringLiteral("the part \"%1\" is damaged").arg(name);
        return false;
    }
    // minizip never inflates past the size the header claims, so a check of the claim
    // bounds what a bomb can make us read; one that lies fails its checksum.
    if (info.uncompressed_size > static_cast<ZPOS64_T>(maxBytes)) {
        // The entry is already open at this point but m_entryName is not yet set, so no later call
        // would close it.
        unzCloseCurrentFile(m_zip);
        error = QStringLiteral("the part \"%1\" expands to more than %2 bytes")
                    .arg(name, QString::number(maxBytes));
        return false;
    }
    m_entryName = name;
    return true;
}

qint64 ZipArchive::readEntry(char* buffer, qint64 size)
{
    if (m_entryName.isEmpty())
        return -1;
    // The cap keeps the size within unsigned and the count within int; a larger request returns at
    // most 1 GiB and needs further calls.
    const int count = unzReadCurrentFile(m_zip, buffer, static_cast<unsigned>(std::min<qint64>(size, 1 << 30)));
    if (count >= 0)
        return count;
    unzCloseCurrentFile(m_zip);
    m_entryError = QStringLiteral("the part \"%1\" is damaged").arg(m_entryName);
    // With the name cleared and the error kept, further reads give -1 and finishEntry returns
    // false.
    m_entryName.clear();
    return -1;
}

bool ZipArchive::finishEntry()
{
    // With no entry open, the result tells whether the last one failed while being read.
    if (m_entryName.isEmpty())
        return m_entryError.isEmpty();
    char rest[65536];
    qint64 count = 0;
    // minizip compares the checksum on closing, and only for an entry read to its end, so the rest
    // is read and discarded.
    while ((count = readEntry(rest, sizeof rest)) > 0) {
    }
    if (count < 0)
        return false;
    const QString name = m_entryName;
    // Cleared before closing, so the entry counts as closed even when the checksum fails.
    m_entryName.clear();
    if (unzCloseCurrentFile(m_zip) != UNZ_OK) {
        m_entryError = QStringLiteral("the part \"%1\" fails its checksum").arg(name);
        return false;
    }
    return true;
}
