#pragma once
// Multi-line texts live on one line of a card file: every CR LF becomes "|" on writing and every "|" becomes
// CR LF on reading.
#include <QString>

namespace kvr {

QString BarsToLineBreaks(const QString& text);
QString LineBreaksToBars(const QString& text); // a CR or LF outside a CR LF pair stays as it is

} // namespace kvr
