// The number form of card files: what is written for a number and what a text reads back as.
#include "core/platform/ini/numberform.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace kvr::number;

// Checks both directions between numbers and their text: format and formatReal write, val reads,
// and toInt16 and toInt32 round a double to a whole number or give an empty optional. Reading runs
// from text to double to integer, so val reports text that is out of range as NaN or infinity, and
// the integer step turns either into an empty result. Each slot runs once per row of the slot with
// the same name plus _data.
class TestNumberForm : public QObject {
    Q_OBJECT
private slots:
    void formatWhole_data();
    void formatWhole();
    void formatReal_data();
    void formatReal();
    void formatRealReadsBack_data();
    void formatRealReadsBack();
    void val_data();
    void val();
    void valOutOfRange_data();
    void valOutOfRange();
    void toInt16_data();
    void toInt16();
    void toInt32_data();
    void toInt32();
};

void TestNumberForm::formatWhole_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // A blank stands where the minus sign would be, so a number that is not negative starts with a
    // space.
    QTest::newRow("six") << qint64(6) << " 6";
    QTest::newRow("zero") << qint64(0) << " 0";
    QTest::newRow("minus one") << qint64(-1) << "-1";
    QTest::newRow("white") << qint64(16777215) << " 16777215";
    // This is 0x80000005 read as a signed 32-bit number: -2147483648 + 5.
    QTest::newRow("system colour") << qint64(-2147483643) << "-2147483643";
    QTest::newRow("int32 max") << qint64(2147483647) << " 2147483647";
}

void TestNumberForm::formatWhole() {
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(kvr::number::format(value), text);
}

void TestNumberForm::formatReal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5 << " 12.5";
    QTest::newRow("-747.5") << -747.5 << "-747.5";
    QTest::newRow(".5") << 0.5 << " .5";
    QTest::newRow("-.5") << -0.5 << "-.5";
    QTest::newRow("zero") << 0.0 << " 0";
    // The sign bit of -0.0 must not show, or the text would be "-0".
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("whole") << 1500.0 << " 1500";
    QTest::newRow("whole negative") << -15.0 << "-15";
    QTest::newRow("seven digits") << 1234567.0 << " 1234567";
    // At most seven significant digits are written. A whole number that needs eight goes to
    // exponent form, here rounded from 1.2345678 to 1.234568.
    QTest::newRow("eight digits round") << 12345678.0 << " 1.234568E+07";
    QTest::newRow("rounds to seven") << 1.23456789 << " 1.234568";
    QTest::newRow("single precision") << 0.1 << " .1";
    QTest::newRow("twips fraction") << 3412.333 << " 3412.333";
    QTest::newRow("small fixed") << 0.0001 << " .0001";
    QTest::newRow("small fixed digits") << 0.0001234 << " .0001234";
    QTest::newRow("1E+15") << 1e15 << " 1E+15";
    QTest::newRow("1E-05") << 1e-5 << " 1E-05";
    QTest::newRow("-2.5E-07") << -2.5e-7 << "-2.5E-07";
    QTest::newRow("1E+07") << 1e7 << " 1E+07";
    // The form is chosen after rounding: 9999999.6 has seven digits before the point, but at seven
    // significant digits it becomes 10000000, which has eight.
    QTest::newRow("rounds up a power") << 9999999.6 << " 1E+07";
    // Seven digits are a matter of rounding only; the value is not narrowed to float, where 1e300
    // would become infinity.
    QTest::newRow("beyond single") << 1e300 << " 1E+300";
}

void TestNumberForm::formatReal() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(kvr::number::formatReal(value), text);
}

// A position written and read back is the same single-precision value.
void TestNumberForm::formatRealReadsBack_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("12.5") << 12.5;
    QTest::newRow("-747.5") << -747.5;
    QTest::newRow("third") << 1.0 / 3.0;
    QTest::newRow("large twips") << 98765.4;
    QTest::newRow("tiny") << 3.0e-6;
}

void TestNumberForm::formatRealReadsBack() {
    QFETCH(double, value);
    // QCOMPARE on floats allows a relative difference of about 1 in 100000, so the seven written
    // digits are enough for a third.
    QCOMPARE(float(kvr::number::val(kvr::number::formatReal(value))), float(value));
}

void TestNumberForm::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("blank six") << " 6" << 6.0;
    // Blanks, tabs and line feeds are skipped even between digits, but a carriage return ends the
    // number, as a comma or a letter that is no exponent does.
    QTest::newRow("blanks inside") << " 2 45 7" << 2457.0;
    QTest::newRow("tabs and line feeds") << "\t1\n2" << 12.0;
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    QTest::newRow("trailing text") << "12.5abc" << 12.5;
    QTest::newRow("comma stops") << "1,234" << 1.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("minus one") << "-1" << -1.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("sign then blank") << "- 5" << -5.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("leading point") << " .5" << 0.5;
    QTest::newRow("negative point") << "-.5" << -0.5;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("lower exponent") << "2.5e-2" << 0.025;
    QTest::newRow("D exponent") << "1D2" << 100.0;
    QTest::newRow("exponent plus") << " 1E+15" << 1e15;
    QTest::newRow("exponent minus") << " 1E-05" << 1e-5;
    // An exponent counts only if digits follow it; otherwise the number before the letter stands,
    // so "1E" is 1 and "3E+x" is 3.
    QTest::newRow("exponent without digits") << "1E" << 1.0;
    QTest::newRow("exponent sign without digits") << "3E+x" << 3.0;
    QTest::newRow("large") << "1e308" << 1e308;
    QTest::newRow("system colour") << "-2147483643" << -2147483643.0;
    QTest::newRow("hex FF") << "&HFF" << 255.0;
    QTest::newRow("hex lower") << "&hff" << 255.0;
    // Up to four hex digits are read as a signed 16-bit number, so FFFF is 65535 - 65536 = -1.
    QTest::newRow("hex FFFF 16-bit") << "&HFFFF" << -1.0;
    QTest::newRow("hex 8000") << "&H8000" << -32768.0;
    QTest::newRow("hex five digits") << "&H10000" << 65536.0;
    // The number of digits decides the width, not the value: the leading zero makes five digits,
    // so the 32-bit reading gives 65535.
    QTest::newRow("hex leading zeros count") << "&H0FFFF" << 65535.0;
    QTest::newRow("hex system colour") << "&H80000005" << -2147483643.0;
    QTest::newRow("hex FFFFFFFF") << "&HFFFFFFFF" << -1.0;
    // A trailing & asks for 32 bits, which leaves FFFF positive; FFFFFFFF fills all 32 bits and is
    // still -1.
    QTest::newRow("hex trailing amp") << "&HFFFF&" << 65535.0;
    QTest::newRow("hex trailing amp 32") << "&HFFFFFFFF&" << -1.0;
    QTest::newRow("hex stops") << "&H1G" << 1.0;
    QTest::newRow("hex no digits") << "&H" << 0.0;
    QTest::newRow("hex blanks") << "&H F F" << 255.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    // Octal 177777 is 0xFFFF and wraps to -1 in 16 bits; 200000 is one more, no longer fits and is
    // read as 32-bit.
    QTest::newRow("octal 16-bit") << "&O177777" << -1.0;
    QTest::newRow("octal 32-bit") << "&O200000" << 65536.0;
    QTest::newRow("octal trailing amp") << "&O177777&" << 65535.0;
    QTest::newRow("octal stops at 8") << "&O78" << 7.0;
    QTest::newRow("amp other") << "&X1" << 0.0;
    QTest::newRow("long digits") << QString(400, QLatin1Char('0')) + "12" << 12.0;
}

void TestNumberForm::val() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(kvr::number::val(text), value);
}

// Out of range: NaN for hex beyond 8 digits, infinity for a decimal beyond double; none of them may crash
// and none turns into a whole number.
void TestNumberForm::valOutOfRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNan");
    QTest::newRow("hex nine digits") << "&H100000000" << true;
    // Nine digits are too many even when the value is 0, because the digits are counted.
    QTest::newRow("hex nine zeros") << "&H000000000" << true;
    // 4 times 8^10 is 2^32, the first value that needs a 33rd bit.
    QTest::newRow("octal beyond 32 bits") << "&O40000000000" << true;
    QTest::newRow("1e400") << "1e400" << false;
    QTest::newRow("-1e400") << "-1e400" << false;
    // The exponent alone is beyond a 64-bit integer; it must still give infinity and not wrap to a
    // small power.
    QTest::newRow("huge exponent") << "1E99999999999999999999" << false;
    QTest::newRow("many digits") << "9" + QString(400, QLatin1Char('9')) << false;
}

void TestNumberForm::valOutOfRange() {
    QFETCH(QString, text);
    QFETCH(bool, isNan);
    const double v = kvr::number::val(text);
    if (isNan)
        QVERIFY(std::isnan(v));
    else
        QVERIFY(std::isinf(v));
    QCOMPARE(kvr::number::toInt32(v), std::nullopt);
    QCOMPARE(kvr::number::toInt16(v), std::nullopt);
}

void TestNumberForm::toInt16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<qint16>>("result");
    QTest::newRow("six") << 6.0 << std::optional<qint16>(6);
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2.
    QTest::newRow("half to even 0") << 0.5 << std::optional<qint16>(0);
    QTest::newRow("half to even 2 from 1.5") << 1.5 << std::optional<qint16>(2);
    QTest::newRow("half to even 2 from 2.5") << 2.5 << std::optional<qint16>(2);
    QTest::newRow("negative half") << -2.5 << std::optional<qint16>(-2);
    QTest::newRow("negative 1.5") << -1.5 << std::optional<qint16>(-2);
    QTest::newRow("below half") << 2.49 << std::optional<qint16>(2);
    QTest::newRow("max") << 32767.0 << std::optional<qint16>(32767);
    // The range applies to the rounded value: 32767.5 goes to 32768 and is out, while -32768.5
    // goes to -32768 and is in.
    QTest::newRow("max plus half") << 32767.5 << std::optional<qint16>();
    QTest::newRow("overflow") << 32768.0 << std::optional<qint16>();
    QTest::newRow("min") << -32768.0 << std::optional<qint16>(-32768);
    QTest::newRow("min minus half rounds to even") << -32768.5 << std::optional<qint16>(-32768);
    QTest::newRow("underflow") << -32769.0 << std::optional<qint16>();
    QTest::newRow("99") << 99.0 << std::optional<qint16>(99);
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << std::optional<qint16>();
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << std::optional<qint16>();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << std::optional<qint16>();
}

void TestNumberForm::toInt16() {
    QFETCH(double, value);
    QFETCH(std::optional<qint16>, result);
    QCOMPARE(kvr::number::toInt16(value), result);
}

void TestNumberForm::toInt32_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("result");
    QTest::newRow("white") << " 16777215" << std::optional<qint32>(16777215);
    QTest::newRow("system colour") << "-2147483643" << std::optional<qint32>(-2147483643);
    QTest::newRow("hex system colour") << "&H80000005" << std::optional<qint32>(-2147483643);
    QTest::newRow("max") << "2147483647" << std::optional<qint32>(2147483647);
    QTest::newRow("max plus one") << "2147483648" << std::optional<qint32>();
    QTest::newRow("min") << "-2147483648" << std::optional<qint32>(std::numeric_limits<qint32>::min());
    QTest::newRow("overflow") << "99999999999" << std::optional<qint32>();
    QTest::newRow("half to even") << "3.5" << std::optional<qint32>(4);
    QTest::newRow("huge") << "1e308" << std::optional<qint32>();
    // An empty result means out of range, not unreadable: val gives 0 for letters, and 0 is a
    // valid number.
    QTest::newRow("not a number") << "abc" << std::optional<qint32>(0);
}

void TestNumberForm::toInt32() {
    QFETCH(QString, text);
    QFETCH(std::optional<qint32>, result);
    QCOMPARE(kvr::number::toInt32(kvr::number::val(text)), result);
}

QTEST_GUILESS_MAIN(TestNumberForm)
#include "tst_numberform.moc"
