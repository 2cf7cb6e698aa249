#ifndef KVX_FW_CWAITCURSOR_H
#define KVX_FW_CWAITCURSOR_H

namespace fw {

/// Shows the wait cursor over the whole application for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace fw

#endif
