#pragma once
// The number form of card files: how numbers are written (a blank before a value that is not negative,
// "-" before a negative one, "." before a fraction) and how the leading number of a text is read back.
#include <QString>
#include <optional>

namespace kvr::number {

// Whole numbers: " 6", "-1", " 16777215", " 0".
QString format(qint64 value);
// Positions in twips: at most 7 significant digits, no trailing zeros, no 0 before the point of a value
// between -1 and 1: " 12.5", "-747.5", " .5", "-.5", " 0"; very large or small magnitudes in exponent form
// " 1E+15", " 1E-05".
QString formatReal(double value);

// The leading number of a text: blanks, tabs and line feeds anywhere are ignored; optional sign, digits,
// optional point and digits, optional exponent (E or D); "&H" hex / "&O" octal (up to 4 hex digits a signed
// 16-bit value, 5 to 8 a signed 32-bit value, a trailing "&" makes it 32-bit; more digits are out of range
// and give NaN). 0 when the text does not start with a number.
double val(const QString& text);

// Rounding half to even into a whole number of the target's range; nullopt on overflow, NaN or infinity.
std::optional<qint16> toInt16(double value);
std::optional<qint32> toInt32(double value);

} // namespace kvr::number
