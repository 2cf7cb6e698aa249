#ifndef KVX_MODEL_CFRAMESECTIONCOORDS_H
#define KVX_MODEL_CFRAMESECTIONCOORDS_H

/// The column and row of one section of a frame opening; (-1, -1) when not known.
class CFrameSectionCoords {
public:
    CFrameSectionCoords() = default;
    CFrameSectionCoords(int column, int row)
        : column(column)
        , row(row)
    {
    }

    int column = -1;
    int row = -1;
};

/// Orders sections by column, then by row.
struct lessSectionCoords {
    bool operator()(const CFrameSectionCoords& first, const CFrameSectionCoords& second) const
    {
        if (first.column != second.column)
            return first.column < second.column;
        return first.row < second.row;
    }
};

#endif
