#pragma once
// The image data of a GIF written without compression: every pixel a code of its own, 9 bits wide (the code
// size 8, so any of the 256 palette indexes), with a clear code before every 254 codes so that the
// decoder's table never grows wide enough to need 10 bits. Any GIF reader decodes it; it is large (9 bits a
// pixel) but quick to write, which is what a picture made to be read (a probe, a test, a benchmark) needs.
#include <QByteArray>

namespace kvr {

class UncompressedGifCodes {
public:
    // The next pixel's palette index (0 to 255).
    void add(int index) {
        if (m_count++ % 254 == 0)
            put(256); // clear
        put(index);
    }
    // The image data: the code size, the codes in sub-blocks of up to 255 bytes and the empty block that
    // ends them (the trailer ";" after it is the caller's). The codes are taken.
    QByteArray finish();

private:
    void put(int code) {
        m_bits |= quint32(code) << m_held;
        m_held += 9;
        while (m_held >= 8) {
            m_codes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_held -= 8;
        }
    }
    QByteArray m_codes;
    quint32 m_bits = 0;
    int m_held = 0;
    qint64 m_count = 0;
};

} // namespace kvr
