/*
 * Ends the packed 9-bit codes, frames them as sub-blocks and resets the object for another image.
 */
#include "core/platform/pictures/gifcodes.h"

namespace kvr {

QByteArray UncompressedGifCodes::finish() {
    put(257); // the end of the information
    // 256 pixels make 259 codes, 2331 bits: 291 bytes and 3 bits left for a zero-padded last byte.
    if (m_held > 0)
        m_codes.append(char(m_bits & 0xFF));
    QByteArray data;
    data.reserve(1 + m_codes.size() + m_codes.size() / 255 + 2);
    data.append('\x08');
    for (qsizetype at = 0; at < m_codes.size(); at += 255) {
        const qsizetype n = qMin<qsizetype>(255, m_codes.size() - at);
        data.append(char(n));
        data.append(m_codes.constData() + at, n);
    }
    data.append('\0');
    *this = UncompressedGifCodes();
    return data;
}

} // namespace kvr
