#ifndef KVX_CAD_GUI_RFLAGS_H
#define KVX_CAD_GUI_RFLAGS_H

/// A set of 32 flag bits that values such as pens carry.
class RFlags {
public:
    virtual ~RFlags() = default;

    int m_flags = 0;
};

#endif
