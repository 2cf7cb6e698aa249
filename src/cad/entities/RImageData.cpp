/*
 * Treats a placed image as a rectangle worked out on demand. `refreshImage` finds the file and
 * reads its pixel size, `getEdges` maps that size through u and v, and the box, corners, distance
 * and intersection test all start from `getEdges`. These const queries may therefore read the disk
 * and rewrite the mutable file name and size. The transformations change only the insertion point,
 * u and v; no outline is cached, so the next query follows them.
 */
#include "cad/entities/RImageData.h"

#include "cad/document/RDocument.h"
#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RMath.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/InternalCheck.h"
#include "platform/ReadOnlyFiles.h"

#include <algorithm>

namespace {

// Start value of the minimum in `getDistanceTo`, also handed to each edge as its range in place of
// the caller's.
constexpr double kFar = 1e300;

// `folderOf` and `nameInFolder` look for '/' alone, so names must pass through here first.
std::string withForwardSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

/// Whether `path` (with '/') names a place from the root or a drive, not from a folder.
bool isAbsolute(const std::string& path)
{
    return (!path.empty() && path.front() == '/') || (path.size() >= 2 && path[1] == ':');
}

/// The folder part of `path`, with its trailing '/'; empty when it has none.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// The file as it would lie in the folders the image is looked for in: a relative name as it
/// stands, an absolute one by its file name alone.
std::string nameInFolder(const std::string& path)
{
    // "D:/pics/a.png" gives "a.png", while "pics/a.png" keeps its subfolder.
    return isAbsolute(path) ? path.substr(path.rfind('/') + 1) : path;
}

std::string existingFile(const std::string& path)
{
    return findFileIgnoringCase(QString::fromStdString(path)).toStdString();
}

} // namespace

RImageData::RImageData(const std::string& fileName, const RVector& insertionPoint, const RVector& u,
    const RVector& v, int brightness, int contrast, int fade)
    : REntityData(nullptr)
    , m_fileName(fileName)
    , m_insertionPoint(insertionPoint)
    , m_u(u)
    , m_v(v)
    , m_brightness(brightness)
    , m_contrast(contrast)
    , m_fade(fade)
{
}

// The delegated copy looks the file up through `other`, thus beside the document of `other`; later
// lookups use `document`.
RImageData::RImageData(RDocument* document, const RImageData& other)
    : RImageData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RImageData::RImageData(const RImageData& other)
    : REntityData(other)
{
    assign(other);
}

RImageData& RImageData::assign(const RImageData& other)
{
    // Must come before the copying, since it may rewrite the name and size taken over below. It
    // runs on self-assignment too.
    other.refreshImage();
    if (this == &other)
        return *this;
    REntityData::operator=(other);
    m_fileName = other.m_fileName;
    m_insertionPoint = other.m_insertionPoint;
    m_u = other.m_u;
    m_v = other.m_v;
    m_brightness = other.m_brightness;
    m_contrast = other.m_contrast;
    m_fade = other.m_fade;
    m_image.width = other.m_image.width;
    m_image.height = other.m_image.height;
    return *this;
}

void RImageData::loadFound(const std::string& path) const
{
    KVX_CHECK(m_image.load(path));
}

void RImageData::refreshImage() const
{
    if (m_fileName.empty())
        return;
    const std::string name = withForwardSlashes(m_fileName);
    // A name that resolves as it stands is kept as stored; only a find in the folders below
    // rewrites it.
    if (const std::string found = existingFile(name); !found.empty()) {
        loadFound(found);
        return;
    }

    std::vector<std::string> folders;
    if (const RDocument* document = getDocument(); document != nullptr) {
        const std::string documentFolder = folderOf(withForwardSlashes(document->GetFileName()));
        if (!documentFolder.empty())
            folders.push_back(documentFolder);
    }
    for (const QString& folder : ReadOnlyFiles::folders())
        folders.push_back(folder.toStdString());
    // The first match wins, the document's folder ahead of the others. Names are appended without
    // a separator, so a folder has to end in one. With "D:\pics\a.png" stored and the document at
    // "/work/plan.dxf", "D:/pics/a.png" is tried first, then "/work/a.png". When nothing is found,
    // name and size stay as they were.
    for (const std::string& folder : folders) {
        if (const std::string found = existingFile(folder + nameInFolder(name)); !found.empty()) {
            loadFound(found);
            m_fileName = found;
            return;
        }
    }
}

RImageSize RImageData::getImageSize() const
{
    refreshImage();
    return m_image;
}

double RImageData::getWidth() const
{
    return getImageSize().width * m_u.Length2D();
}

double RImageData::getHeight() const
{
    return getImageSize().height * m_v.Length2D();
}

std::vector<RLine> RImageData::getEdges() const
{
    refreshImage();
    const double w = m_image.width;
    const double h = m_image.height;
    std::vector<RLine> edges { RLine(0, 0, w, 0), RLine(w, 0, w, h), RLine(w, h, 0, h),
        RLine(0, h, 0, 0) };

    // A v turning clockwise from u mirrors the image.
    const double uAngle = m_u.DirectionAngle();
    // Only the side of u on which v lies matters here, not its exact angle. For u = (0.5, 0) and v
    // = (0, -0.5) the sign is -1, so the corner (100, 40) scales to (50, -20).
    const double vSign = SignedAngleDelta(uAngle, m_v.DirectionAngle()) < 0 ? -1.0 : 1.0;
    const RVector factors(m_u.Length(), vSign * m_v.Length(), 0);
    const RVector origin(0, 0, 0);
    // The order matters: the factors belong to the pixel axes, so scaling precedes the turn, and
    // both work about the origin, so the insertion point is added last.
    for (RLine& edge : edges) {
        edge.ScaleAbout(factors, origin);
        edge.RotateAbout(uAngle, origin);
        edge.Translate(m_insertionPoint);
    }
    return edges;
}

RBoundingBox RImageData::getBoundingBox(bool) const
{
    RBoundingBox box;
    for (const RLine& edge : getEdges())
        box.ExtendBy(edge.ComputeBounds());
    return box;
}

std::vector<RVector> RImageData::getReferencePoints(int) const
{
    std::vector<RVector> corners;
    // Each edge starts where the one before it ends, so the start points give each corner once.
    for (const RLine& edge : getEdges())
        corners.push_back(edge.StartPoint());
    return corners;
}

RVector RImageData::getPointOnEntity() const
{
    return m_insertionPoint;
}

// Measures to the outline, not the area: the centre of an image 100 by 40 units lies 20 away, not
// 0.
double RImageData::getDistanceTo(const RVector& point, bool limited, double, bool, double) const
{
    double shortest = kFar;
    for (const RLine& edge : getEdges()) {
        const double distance = edge.DistanceTo(point, limited, kFar);
        if (!IsNaN(distance))
            shortest = std::min(shortest, distance);
    }
    return shortest;
}

bool RImageData::intersectsWith(const RShape& shape) const
{
    const std::vector<RLine> edges = getEdges();
    return std::any_of(edges.begin(), edges.end(),
        [&](const RLine& edge) { return edge.Intersects(shape, true); });
}

bool RImageData::moveReferencePoint(const RVector&, const RVector&)
{
    return false;
}

bool RImageData::move(const RVector& offset)
{
    // u and v are steps, not positions, so a move leaves them alone.
    m_insertionPoint.Translate(offset);
    return true;
}

bool RImageData::rotate(double angle, const RVector& centre)
{
    m_insertionPoint.RotateAround(angle, centre);
    m_u.Rotate(angle);
    m_v.Rotate(angle);
    return true;
}

bool RImageData::scale(const RVector& factors, const RVector& centre)
{
    m_insertionPoint.ScaleAround(factors, centre);
    const RVector origin(0, 0, 0);
    m_u.ScaleAround(factors, origin);
    m_v.ScaleAround(factors, origin);
    return true;
}

bool RImageData::mirror(const RLine& axis)
{
    m_insertionPoint.MirrorAcross(axis);
    // Keeping only the axis direction stops its position from shifting u and v. Mirroring reverses
    // the turn from u to v, which `getEdges` then sees as a flip.
    const RLine parallel(RVector(0, 0, 0), axis.EndPoint().Minus(axis.StartPoint()));
    m_u.MirrorAcross(parallel);
    m_v.MirrorAcross(parallel);
    return true;
}
