#ifndef KVX_FW_CWAITCURSOR_H
#define KVX_FW_CWAITCURSOR_H

namespace fw {

/// Shows the wait cursor over the whole application for its lifetime. The window system has
/// taken the cursor once the object is made, so that it is on the screen before the work
/// that follows holds the UI thread.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace fw

#endif
