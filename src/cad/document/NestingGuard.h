#ifndef KVX_CAD_DOCUMENT_NESTINGGUARD_H
#define KVX_CAD_DOCUMENT_NESTINGGUARD_H

/// Enters one nested call of a walk through blocks while fewer than `limit` calls are open on
/// `depth`, and leaves it on destruction, so that the depth is restored on every way out.
/// The walks keep their depths `thread_local`: drawings used on different threads never cut
/// each other's walks short.
class NestingGuard {
public:
    NestingGuard(int& depth, int limit)
        : m_depth(depth)
        , m_entered(depth < limit)
    {
        if (m_entered)
            ++m_depth;
    }
    ~NestingGuard()
    {
        if (m_entered)
            --m_depth;
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    bool entered() const { return m_entered; }

private:
    int& m_depth;
    bool m_entered;
};

#endif
