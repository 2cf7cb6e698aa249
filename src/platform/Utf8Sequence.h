#ifndef KVX_PLATFORM_UTF8SEQUENCE_H
#define KVX_PLATFORM_UTF8SEQUENCE_H

/// Follows the bytes of a file one at a time and tells whether the next one may stand where
/// it does in well-formed UTF-8 without NUL: no stray continuation byte, no lead byte C0, C1
/// or from F5 up, no overlong form, no surrogate, nothing above U+10FFFF and no sequence
/// broken off by another byte.
class Utf8Sequence {
public:
    /// Whether `byte` may come next.
    bool Accepts(unsigned char byte) const
    {
        if (m_following > 0)
            return byte >= m_low && byte <= m_high;
        return byte != 0 && (byte < 0x80 || (byte >= 0xC2 && byte <= 0xF4));
    }

    /// Takes an accepted byte.
    void Take(unsigned char byte)
    {
        m_low = 0x80;
        m_high = 0xBF;
        if (m_following > 0) {
            --m_following;
            return;
        }
        if (byte < 0xC0)
            return;
        m_following = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        // The second byte rules out the overlong forms, the surrogates and what lies above
        // U+10FFFF.
        if (byte == 0xE0)
            m_low = 0xA0;
        else if (byte == 0xED)
            m_high = 0x9F;
        else if (byte == 0xF0)
            m_low = 0x90;
        else if (byte == 0xF4)
            m_high = 0x8F;
    }

    /// Whether a character has begun and not yet ended.
    bool Open() const { return m_following > 0; }

private:
    int m_following = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

#endif
