#ifndef KVX_DRAWINGS_STACKEDDRAWINGSFILE_H
#define KVX_DRAWINGS_STACKEDDRAWINGSFILE_H

#include "cad/dxf/RDxfExporter.h"

#include <string>

class CDxfGView;
class CJBSTransit;

/// The framed drawings of transits saved into one DXF file, each sheet standing above those
/// added before it. Each sheet is written as soon as it is built and then taken out of the
/// builder's drawing, so memory holds one sheet and the writer's buffers however many
/// transits the file takes. Until `Finish` puts the file in place, an earlier file of that
/// name stays as it was; what an unfinished file wrote goes with the object.
class StackedDrawingsFile {
public:
    enum class Result {
        Written,
        /// The file could not be written; any refusal of the writer is in `refusal`.
        NotWritten,
        /// A template, sheet frame or font was missing: the builder's processor names them.
        NotBuilt,
        /// No sheet had anything drawn.
        Empty
    };

    /// Builds with `builder`, which it does not own, for a file of `transitCount` sheets.
    StackedDrawingsFile(CDxfGView& builder, int transitCount);

    /// Starts the file at `path`; false when nothing can be written in its folder.
    bool Begin(const std::string& path);
    /// Builds the sheet of `transit` above those added before and writes it.
    void Add(CJBSTransit& transit);
    /// Puts the file in place unless it is not to be saved (`NotBuilt`, `Empty`).
    Result Finish(std::string& refusal);

private:
    CDxfGView& m_builder;
    RDxfExporter m_exporter;
    bool m_begun = false;
    bool m_first = true;
    bool m_drawn = false;
};

#endif
