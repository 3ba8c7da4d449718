// The number form on any bytes: the leading number of any text is read without fault; a whole number
// written reads back as itself, a position written reads back as its single-precision value (seven
// significant digits), and a number turned into a whole one is the nearest whole number or none.
#include "fuzzsupport.h"

#include "core/platform/ini/numberform.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace kvr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = kvrfuzz::bytesOf(data, size);
    for (const QString& text : {QString::fromLatin1(bytes), QString::fromUtf8(bytes)}) {
        const double v = number::val(text);
        if (const auto i = number::toInt16(v))
            kvrfuzz::require(std::fabs(double(*i) - v) <= 0.5, "a 16-bit whole number is the nearest", text);
        if (const auto i = number::toInt32(v))
            kvrfuzz::require(std::fabs(double(*i) - v) <= 0.5, "a 32-bit whole number is the nearest", text);
        if (!std::isfinite(v)) {
            kvrfuzz::require(!number::toInt16(v) && !number::toInt32(v),
                             "no whole number of NaN or infinity");
        }
    }
    if (size >= sizeof(qint64)) {
        qint64 whole;
        std::memcpy(&whole, data, sizeof whole);
        const QString written = number::format(whole);
        kvrfuzz::require(written.startsWith(whole < 0 ? u'-' : u' '), "a sign or a blank first", written);
        if (std::fabs(double(whole)) <= 9007199254740992.0)
            kvrfuzz::require(number::val(written) == double(whole), "a whole number reads back", written);
        double real;
        std::memcpy(&real, data, sizeof real);
        const QString position = number::formatReal(real);
        if (std::isfinite(real) && std::fabs(real) <= double(std::numeric_limits<float>::max())) {
            const double single = double(float(real));
            const double read = number::val(position);
            const double tolerance = std::fabs(single) * 1e-6;
            kvrfuzz::require(std::fabs(read - single) <= tolerance ||
                                 (single != 0 && std::fabs(single) < 1e-37),
                             "a position reads back to seven significant digits",
                             [&] { return position + QStringLiteral(" for %1").arg(real, 0, 'g', 17); });
        }
    }
    return 0;
}
