/*
 * Swaps "|" and CR LF in a copy of the text; a bar already in a written text returns as CR LF.
 */
#include "core/cardfile/linebreaks.h"

namespace kvr {

QString BarsToLineBreaks(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

QString LineBreaksToBars(const QString& text) {
    QString out = text;
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
}

} // namespace kvr
