// The line-break helpers on any text: "|" and CR LF trade places and nothing else changes, so a text
// without "|" survives writing and reading, and a stored value without CR LF survives reading and writing.
#include "fuzzsupport.h"

#include "core/cardfile/linebreaks.h"

using namespace kvr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(kvrfuzz::bytesOf(data, size));
    const QString bars = LineBreaksToBars(text);
    const QString lines = BarsToLineBreaks(text);
    kvrfuzz::require(!bars.contains(QLatin1String("\r\n")), "no CR LF is left in a stored value", text);
    kvrfuzz::require(!lines.contains(u'|'), "no bar is left in a text read back", text);
    if (!text.contains(u'|'))
        kvrfuzz::require(BarsToLineBreaks(bars) == text, "a text without bars survives storing", text);
    if (!text.contains(QLatin1String("\r\n")))
        kvrfuzz::require(LineBreaksToBars(lines) == text, "a stored value without CR LF survives reading",
                         text);
    return 0;
}
