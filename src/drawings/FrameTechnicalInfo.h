#ifndef KVX_DRAWINGS_FRAMETECHNICALINFO_H
#define KVX_DRAWINGS_FRAMETECHNICALINFO_H

class CJBSSealedFrame;
class CTechnicalInfo;

/// Opens the draft rows of `frame` (its frame, material and draft) on `info`, the current
/// row on the first; false when the query fails or finds no row.
bool OpenFrameTechnicalInfo(CTechnicalInfo& info, const CJBSSealedFrame& frame);

#endif
