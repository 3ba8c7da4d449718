#include "core/platform/ini/numberform.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kvr::number {

QString format(qint64 value) {
    const QString digits = QString::number(value);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString formatReal(double value) {
    if (std::isnan(value))
        return QStringLiteral("-1.#IND");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-1.#INF") : QStringLiteral(" 1.#INF");
    // Positions are single precision: the value as a float, where it fits one, is what gets written.
    double v = value;
    if (std::fabs(v) <= double(std::numeric_limits<float>::max()))
        v = double(float(v));
    const QLatin1Char sign(v < 0 ? '-' : ' ');
    if (v == 0)
        return QStringLiteral(" 0");

    // Seven significant digits: d.ddddddE+x, locale independent.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 6);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2); // the 7 digits
    const int exponent = std::stoi(sci.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (exponent < -4 || exponent >= 7) {
        // Exponent form: mantissa without trailing zeros, "E", sign, at least two digits.
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        std::string whole = digits.substr(0, std::min<size_t>(digits.size(), size_t(exponent) + 1));
        whole.append(size_t(exponent) + 1 - whole.size(), '0');
        out = whole;
        if (digits.size() > size_t(exponent) + 1)
            out += '.' + digits.substr(size_t(exponent) + 1);
    } else {
        // Between -1 and 1: no 0 before the point.
        out = '.' + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return sign + QString::fromLatin1(out.data(), qsizetype(out.size()));
}

namespace {

bool isIgnored(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= '0' && u <= '9')
        d = u - '0';
    else if (u >= 'a' && u <= 'f')
        d = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        d = u - 'A' + 10;
    return d < base ? d : -1;
}

// "&H...": up to 4 hex digits are a signed 16-bit value, 5 to 8 a signed 32-bit value; every digit counts,
// leading zeros included, and more than 8 are out of range. "&O...": a value that fits 16 bits is a signed
// 16-bit value, else a signed 32-bit one. A trailing "&" makes either 32-bit. Out of range gives NaN.
double radixValue(const QString& t, int base) {
    qsizetype i = 2;
    quint64 value = 0;
    qsizetype count = 0;
    bool outOfRange = false;
    for (; i < t.size(); ++i) {
        const int d = digitValue(t.at(i), base);
        if (d < 0)
            break;
        ++count;
        if (!outOfRange) {
            value = value * quint64(base) + quint64(d);
            if (value > 0xFFFFFFFFull)
                outOfRange = true;
        }
    }
    if (count == 0)
        return 0;
    if (base == 16 && count > 8)
        outOfRange = true;
    if (outOfRange)
        return std::numeric_limits<double>::quiet_NaN();
    const bool forced32 = i < t.size() && t.at(i) == QLatin1Char('&');
    const bool short16 = base == 16 ? count <= 4 : value <= 0xFFFF;
    if (!forced32 && short16)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

} // namespace

double val(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (!isIgnored(c))
            t.append(c);

    if (t.size() >= 2 && t.at(0) == QLatin1Char('&')) {
        const QChar r = t.at(1).toUpper();
        if (r == QLatin1Char('H'))
            return radixValue(t, 16);
        if (r == QLatin1Char('O'))
            return radixValue(t, 8);
        return 0;
    }

    std::string number; // what std::from_chars reads: digits, point, exponent (no sign)
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    bool anyDigit = false;
    bool nonZero = false;
    long long magnitude = 0; // decimal position of the first non-zero digit (1 = units)
    qsizetype intDigits = 0;
    for (; i < t.size() && isDigit(t.at(i)); ++i) {
        anyDigit = true;
        number += char(t.at(i).unicode());
        if (nonZero || t.at(i) != QLatin1Char('0')) {
            nonZero = true;
            ++intDigits;
        }
    }
    magnitude = intDigits;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        number += '.';
        ++i;
        for (; i < t.size() && isDigit(t.at(i)); ++i) {
            anyDigit = true;
            number += char(t.at(i).unicode());
            if (!nonZero) {
                if (t.at(i) != QLatin1Char('0'))
                    nonZero = true;
                else
                    --magnitude;
            }
        }
    }
    if (!anyDigit)
        return 0;
    long long exponent = 0;
    if (i < t.size()) {
        const QChar e = t.at(i).toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            qsizetype j = i + 1;
            bool expNegative = false;
            if (j < t.size() && (t.at(j) == QLatin1Char('+') || t.at(j) == QLatin1Char('-'))) {
                expNegative = t.at(j) == QLatin1Char('-');
                ++j;
            }
            if (j < t.size() && isDigit(t.at(j))) {
                for (; j < t.size() && isDigit(t.at(j)); ++j)
                    if (exponent < 1'000'000'000)
                        exponent = exponent * 10 + (t.at(j).unicode() - '0');
                if (expNegative)
                    exponent = -exponent;
                number += 'e' + std::to_string(exponent);
            }
        }
    }
    if (!nonZero)
        return negative ? -0.0 : 0.0;

    double result = 0;
    const auto res =
        std::from_chars(number.data(), number.data() + number.size(), result, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero.
        result = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc()) {
        result = 0;
    }
    return negative ? -result : result;
}

namespace {

template <typename T> std::optional<T> roundInto(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint rounds in the current mode, which the program never changes from round-to-nearest-even.
    const double r = std::nearbyint(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(r);
}

} // namespace

std::optional<qint16> toInt16(double value) {
    return roundInto<qint16>(value);
}
std::optional<qint32> toInt32(double value) {
    return roundInto<qint32>(value);
}

} // namespace kvr::number
