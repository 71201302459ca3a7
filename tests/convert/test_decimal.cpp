#include "convert/decimal.h"

#include <QByteArray>
#include <QTest>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// Exact equality that also tells 0 from -0 (QCOMPARE on doubles is fuzzy).
void verifySame(double actual, double expected) {
    const bool same = actual == expected && std::signbit(actual) == std::signbit(expected);
    QVERIFY2(same,
             qPrintable(
                 QString("got %1, expected %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

// Both readers share these rows: text that holds no comma reads alike.
void addReaderRowsWithoutComma() {
    QTest::newRow("empty") << QByteArray() << 0.0;
    QTest::newRow("blanks") << QByteArray("   ") << 0.0;
    QTest::newRow("tab, LF, CR, blank") << QByteArray("\t\n\r ") << 0.0;
    QTest::newRow("abc") << QByteArray("abc") << 0.0;
    QTest::newRow("50.95") << QByteArray("50.95") << 50.95;
    QTest::newRow("- 5.3") << QByteArray("- 5.3") << -5.3;
    QTest::newRow("12abc") << QByteArray("12abc") << 12.0;
    QTest::newRow("1 2") << QByteArray("1 2") << 12.0;
    QTest::newRow("1\\t2\\n3\\r4") << QByteArray("1\t2\n3\r4") << 1234.0;
    QTest::newRow(".5") << QByteArray(".5") << 0.5;
    QTest::newRow("-.25") << QByteArray("-.25") << -0.25;
    QTest::newRow("+7") << QByteArray("+7") << 7.0;
    QTest::newRow("5.") << QByteArray("5.") << 5.0;
    QTest::newRow("00012") << QByteArray("00012") << 12.0;
    QTest::newRow("1.2.3") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("-") << QByteArray("-") << 0.0;
    QTest::newRow(".") << QByteArray(".") << 0.0;
    QTest::newRow("-.") << QByteArray("-.") << 0.0;
    QTest::newRow("+-5") << QByteArray("+-5") << 0.0;
    QTest::newRow("--5") << QByteArray("--5") << 0.0;
    QTest::newRow("5-3") << QByteArray("5-3") << 5.0;
    QTest::newRow("-0") << QByteArray("-0") << -0.0;
    QTest::newRow("0.000") << QByteArray("0.000") << 0.0;
    QTest::newRow("12\\0 3") << QByteArray("12\0 3", 5) << 12.0;
    QTest::newRow("1<nbsp>2") << QByteArray("1\xc2\xa0"
                                            "2")
                              << 1.0;

    // Exponents.
    QTest::newRow("2e-3") << QByteArray("2e-3") << 0.002;
    QTest::newRow("2E+3") << QByteArray("2E+3") << 2000.0;
    QTest::newRow("2 e - 3") << QByteArray("2 e - 3") << 0.002;
    QTest::newRow(".5e1") << QByteArray(".5e1") << 5.0;
    QTest::newRow("2031E") << QByteArray("2031E") << 2031.0;
    QTest::newRow("2031E+") << QByteArray("2031E+") << 2031.0;
    QTest::newRow("2031e-x") << QByteArray("2031e-x") << 2031.0;
    QTest::newRow("2031Eb") << QByteArray("2031Eb") << 2031.0;
    QTest::newRow("1e5e3") << QByteArray("1e5e3") << 100000.0;
    QTest::newRow("1e+-5") << QByteArray("1e+-5") << 1.0;
    QTest::newRow("e5") << QByteArray("e5") << 0.0;
    QTest::newRow(".e5") << QByteArray(".e5") << 0.0;
    QTest::newRow("5D3") << QByteArray("5D3") << 5.0;
    QTest::newRow("&H10") << QByteArray("&H10") << 0.0;
    QTest::newRow("&O17") << QByteArray("&O17") << 0.0;
    QTest::newRow("1e+000000000000000000000000000002")
        << QByteArray("1e+000000000000000000000000000002") << 100.0;
    QTest::newRow("1e999999999999999999999999999999")
        << QByteArray("1e999999999999999999999999999999") << kInf;
    QTest::newRow("-1e999999999999999999999999999999")
        << QByteArray("-1e999999999999999999999999999999") << -kInf;
    QTest::newRow("1e-999999999999999999999999999999")
        << QByteArray("1e-999999999999999999999999999999") << 0.0;
    QTest::newRow("0e999999999999999999999999999999")
        << QByteArray("0e999999999999999999999999999999") << 0.0;

    // Correct rounding and the edges of the double range.
    QTest::newRow("0.1") << QByteArray("0.1") << 0.1;
    QTest::newRow("0.30000000000000004")
        << QByteArray("0.30000000000000004") << 0.30000000000000004;
    QTest::newRow("9007199254740993") << QByteArray("9007199254740993") << 9007199254740992.0;
    QTest::newRow("9007199254740993.0000000001")
        << QByteArray("9007199254740993.0000000001") << 9007199254740994.0;
    QTest::newRow("2.2250738585072011e-308")
        << QByteArray("2.2250738585072011e-308") << 2.2250738585072011e-308;
    QTest::newRow("1.7976931348623157e308")
        << QByteArray("1.7976931348623157e308") << 1.7976931348623157e308;
    QTest::newRow("1.7976931348623159e308") << QByteArray("1.7976931348623159e308") << kInf;
    QTest::newRow("1e400") << QByteArray("1e400") << kInf;
    QTest::newRow("-1e400") << QByteArray("-1e400") << -kInf;
    QTest::newRow("1e309") << QByteArray("1e309") << kInf;
    QTest::newRow("1e-310") << QByteArray("1e-310") << 1e-310;
    QTest::newRow("4.9e-324") << QByteArray("4.9e-324") << 4.9e-324;
    QTest::newRow("3e-324") << QByteArray("3e-324") << 4.9e-324;
    QTest::newRow("2e-324") << QByteArray("2e-324") << 0.0;
    QTest::newRow("1e-400") << QByteArray("1e-400") << 0.0;
    QTest::newRow("-1e-400") << QByteArray("-1e-400") << -0.0;

    // Long texts: the digits past the first hundreds still decide a tie, and
    // the point may stand a million digits away.
    const QByteArray half("1.00000000000000011102230246251565404236316680908203125");
    QTest::newRow("1+2^-53 exactly") << half << 1.0;
    QTest::newRow("1+2^-53, 900 zeros, 1")
        << half + QByteArray(900, '0') + "1" << 1.0000000000000002;
    QTest::newRow("1+2^-53, 900 zeros") << half + QByteArray(900, '0') << 1.0;
    QTest::newRow("0., 1M zeros, 1e1000001")
        << "0." + QByteArray(1'000'000, '0') + "1e1000001" << 1.0;
    QTest::newRow("1, 1M zeros, e-1000000")
        << "1" + QByteArray(1'000'000, '0') + "e-1000000" << 1.0;
    QTest::newRow("1M nines") << QByteArray(1'000'000, '9') << kInf;
    QTest::newRow("0., 1M zeros, 5") << "0." + QByteArray(1'000'000, '0') + "5" << 0.0;
    QTest::newRow("64M blanks, 7") << QByteArray(64 * 1024 * 1024, ' ') + "7" << 7.0;
}

} // namespace

class TestDecimal : public QObject {
    Q_OBJECT

  private slots:
    void cvDec_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("expected");
        addReaderRowsWithoutComma();
        QTest::newRow("50,95") << QByteArray("50,95") << 50.95;
        QTest::newRow("45,855") << QByteArray("45,855") << 45.855;
        QTest::newRow("90,") << QByteArray("90,") << 90.0;
        QTest::newRow(",5") << QByteArray(",5") << 0.5;
        QTest::newRow("1.234,5") << QByteArray("1.234,5") << 1.234;
        QTest::newRow("1,234.5") << QByteArray("1,234.5") << 1.234;
        QTest::newRow("1 2,5") << QByteArray("1 2,5") << 12.5;
        QTest::newRow("12 345,67") << QByteArray("12 345,67") << 12345.67;
        QTest::newRow("2,5E2") << QByteArray("2,5E2") << 250.0;
        QTest::newRow("-1,5e-2") << QByteArray("-1,5e-2") << -0.015;
        QTest::newRow("1,5E+20") << QByteArray("1,5E+20") << 1.5e20;
        QTest::newRow("1e3,5") << QByteArray("1e3,5") << 1000.0;
    }
    void cvDec() {
        QFETCH(QByteArray, text);
        QFETCH(double, expected);
        verifySame(maillor::CvDec(view(text)), expected);
    }

    void readNumberDot_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("expected");
        addReaderRowsWithoutComma();
        QTest::newRow("0,5") << QByteArray("0,5") << 0.0;
        QTest::newRow("2.35,48") << QByteArray("2.35,48") << 2.35;
        QTest::newRow("50,95") << QByteArray("50,95") << 50.0;
        QTest::newRow(",5") << QByteArray(",5") << 0.0;
        QTest::newRow("2,5E2") << QByteArray("2,5E2") << 2.0;
        QTest::newRow("1e3,5") << QByteArray("1e3,5") << 1000.0;
    }
    void readNumberDot() {
        QFETCH(QByteArray, text);
        QFETCH(double, expected);
        verifySame(maillor::readNumberDot(view(text)), expected);
    }

    void cvDecUS_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("50,95") << QByteArray("50,95") << QByteArray("50.95");
        QTest::newRow("45.5") << QByteArray("45.5") << QByteArray("45.5");
        QTest::newRow(",1,2,,3,") << QByteArray(",1,2,,3,") << QByteArray(".1.2..3.");
        QTest::newRow("a, b ,c") << QByteArray("a, b ,c") << QByteArray("a. b .c");
        QTest::newRow("1٫5") << QByteArray("1٫5") << QByteArray("1٫5");
        QTest::newRow("-1,1\\n") << QByteArray("-1,1\n") << QByteArray("-1.1\n");
    }
    void cvDecUS() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(maillor::CvDecUS(view(text))), expected);
    }

    void plainText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("45.5 .") << 45.5 << QByteArray(".") << QByteArray("45.5");
        QTest::newRow("45.5 ,") << 45.5 << QByteArray(",") << QByteArray("45,5");
        QTest::newRow("45.5 ٫") << 45.5 << QByteArray("٫") << QByteArray("45٫5");
        QTest::newRow("1.34722917") << 1.34722917 << QByteArray(".") << QByteArray("1.34722917");
        QTest::newRow("-0.99") << -0.99 << QByteArray(",") << QByteArray("-0,99");
        QTest::newRow("((-1.1+0)*180)/200")
            << ((-1.1 + 0) * 180) / 200 << QByteArray(".") << QByteArray("-0.99");
        QTest::newRow("(50.95*180)/200")
            << (50.95 * 180) / 200 << QByteArray(",") << QByteArray("45,855");
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << QByteArray(".") << QByteArray("0.3");
        QTest::newRow("0") << 0.0 << QByteArray(".") << QByteArray("0");
        QTest::newRow("-0") << -0.0 << QByteArray(".") << QByteArray("0");
        QTest::newRow("90") << 90.0 << QByteArray(",") << QByteArray("90");
        QTest::newRow("-5") << -5.0 << QByteArray(",") << QByteArray("-5");
        QTest::newRow("123456789012345")
            << 123456789012345.0 << QByteArray(".") << QByteArray("123456789012345");
        QTest::newRow("999999999999999")
            << 999999999999999.0 << QByteArray(".") << QByteArray("999999999999999");
        QTest::newRow("0.123456789012345678")
            << 0.123456789012345678 << QByteArray(".") << QByteArray("0.123456789012346");
        QTest::newRow("-12.3456789012345678")
            << -12.3456789012345678 << QByteArray("٫") << QByteArray("-12٫3456789012346");
        QTest::newRow("0.999999999999999999")
            << 0.999999999999999999 << QByteArray(".") << QByteArray("1");
        QTest::newRow("0.0001") << 0.0001 << QByteArray(".") << QByteArray("0.0001");
        QTest::newRow("0.00012345") << 0.00012345 << QByteArray(",") << QByteArray("0,00012345");
        QTest::newRow("1e-5") << 1e-5 << QByteArray(".") << QByteArray("1E-05");
        QTest::newRow("-1.23e-7") << -1.23e-7 << QByteArray(",") << QByteArray("-1,23E-07");
        QTest::newRow("1e15") << 1e15 << QByteArray(".") << QByteArray("1E+15");
        QTest::newRow("1234567890123456")
            << 1234567890123456.0 << QByteArray(".") << QByteArray("1.23456789012346E+15");
        QTest::newRow("1e20") << 1e20 << QByteArray(".") << QByteArray("1E+20");
        QTest::newRow("1.5e20 ٫") << 1.5e20 << QByteArray("٫") << QByteArray("1٫5E+20");
        QTest::newRow("1e100") << 1e100 << QByteArray(".") << QByteArray("1E+100");
        QTest::newRow("1.7976931348623157e308")
            << 1.7976931348623157e308 << QByteArray(".") << QByteArray("1.79769313486231E+308");
        QTest::newRow("1.797693134862315e308")
            << 1.797693134862315e308 << QByteArray(",") << QByteArray("1,79769313486231E+308");
        QTest::newRow("1.79769313486231e308")
            << 1.79769313486231e308 << QByteArray(".") << QByteArray("1.79769313486231E+308");
        QTest::newRow("-1.7976931348623157e308")
            << -1.7976931348623157e308 << QByteArray(".") << QByteArray("-1.79769313486231E+308");
        QTest::newRow("4.9e-324") << 4.9e-324 << QByteArray(".")
                                  << QByteArray("4.94065645841247E-324");
        QTest::newRow("inf") << kInf << QByteArray(".") << QByteArray();
        QTest::newRow("-inf") << -kInf << QByteArray(".") << QByteArray();
        QTest::newRow("nan") << kNaN << QByteArray(".") << QByteArray();
    }
    void plainText() {
        QFETCH(double, value);
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(maillor::plainText(value, view(separator))), expected);
    }

    void resultFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("(50.95*180)/200")
            << (50.95 * 180) / 200 << QByteArray(".") << QByteArray("45.855");
        QTest::newRow("(50.95*180)/200 ,")
            << (50.95 * 180) / 200 << QByteArray(",") << QByteArray("45,855");
        QTest::newRow("(50.95*180)/200 ٫")
            << (50.95 * 180) / 200 << QByteArray("٫") << QByteArray("45٫855");
        QTest::newRow("((-1.1+2.5969213)*180)/200")
            << ((-1.1 + 2.5969213) * 180) / 200 << QByteArray(".") << QByteArray("1.34722917");
        QTest::newRow("((-1.1+0)*180)/200")
            << ((-1.1 + 0) * 180) / 200 << QByteArray(".") << QByteArray("-0.99");
        QTest::newRow("((-1.1-2.5969213)*180)/200")
            << ((-1.1 - 2.5969213) * 180) / 200 << QByteArray(".") << QByteArray("-3.32722917");
        QTest::newRow("(100*180)/200")
            << (100.0 * 180) / 200 << QByteArray(".") << QByteArray("90.");
        QTest::newRow("(100*180)/200 ,")
            << (100.0 * 180) / 200 << QByteArray(",") << QByteArray("90,");
        QTest::newRow("(-4.5*200)/180")
            << (-4.5 * 200) / 180 << QByteArray(".") << QByteArray("-5.");
        QTest::newRow("(-4.5*200)/180 ,")
            << (-4.5 * 200) / 180 << QByteArray(",") << QByteArray("-5,");
        QTest::newRow("0") << 0.0 << QByteArray(".") << QByteArray("0.");
        QTest::newRow("-0") << -0.0 << QByteArray(".") << QByteArray("0.");
        QTest::newRow("0.5") << 0.5 << QByteArray(",") << QByteArray("0,5");
        QTest::newRow("-0.5") << -0.5 << QByteArray(".") << QByteArray("-0.5");
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << QByteArray(".") << QByteArray("0.3");
        QTest::newRow("12.3456789012345")
            << 12.3456789012345 << QByteArray(".") << QByteArray("12.3456789");

        // Halves at the ninth decimal go away from zero, judged on the value
        // as written to 15 digits (1.000000005 lies just under in binary).
        QTest::newRow("0.000000005") << 0.000000005 << QByteArray(".") << QByteArray("0.00000001");
        QTest::newRow("-0.000000005")
            << -0.000000005 << QByteArray(".") << QByteArray("-0.00000001");
        QTest::newRow("1.000000005") << 1.000000005 << QByteArray(".") << QByteArray("1.00000001");
        QTest::newRow("-1.000000005")
            << -1.000000005 << QByteArray(".") << QByteArray("-1.00000001");
        QTest::newRow("0.123456785") << 0.123456785 << QByteArray(".") << QByteArray("0.12345679");
        QTest::newRow("0.000000015") << 0.000000015 << QByteArray(".") << QByteArray("0.00000002");
        QTest::newRow("0.0000000049") << 0.0000000049 << QByteArray(".") << QByteArray("0.");
        QTest::newRow("1.000000004") << 1.000000004 << QByteArray(".") << QByteArray("1.");
        QTest::newRow("-0.000000001") << -0.000000001 << QByteArray(".") << QByteArray("0.");
        QTest::newRow("-0.0000000049") << -0.0000000049 << QByteArray(",") << QByteArray("0,");
        QTest::newRow("1e-20") << 1e-20 << QByteArray(".") << QByteArray("0.");
        QTest::newRow("0.999999995") << 0.999999995 << QByteArray(".") << QByteArray("1.");
        QTest::newRow("9.999999995") << 9.999999995 << QByteArray(".") << QByteArray("10.");
        QTest::newRow("-99.999999996") << -99.999999996 << QByteArray(",") << QByteArray("-100,");

        // Large magnitudes are written in full.
        QTest::newRow("1e20") << 1e20 << QByteArray(".") << QByteArray("100000000000000000000.");
        QTest::newRow("-1.5e20 ,")
            << -1.5e20 << QByteArray(",") << QByteArray("-150000000000000000000,");
        QTest::newRow("12345678901234500")
            << 12345678901234500.0 << QByteArray(".") << QByteArray("12345678901234500.");
        QTest::newRow("123456.123456789")
            << 123456.123456789 << QByteArray(".") << QByteArray("123456.12345679");
        QTest::newRow("inf") << kInf << QByteArray(".") << QByteArray();
        QTest::newRow("-inf") << -kInf << QByteArray(",") << QByteArray();
        QTest::newRow("nan") << kNaN << QByteArray(".") << QByteArray();
    }
    void resultFormat() {
        QFETCH(double, value);
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(maillor::resultFormat(value, view(separator))), expected);
    }

    // What the program writes, CvDec must read back to the written precision.
    void readBack_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<double>("resultTolerance");
        QTest::addColumn<double>("plainTolerance");
        QTest::newRow("(50.95*180)/200 ,")
            << (50.95 * 180) / 200 << QByteArray(",") << 5e-9 << 1e-13;
        QTest::newRow("((-1.1-2.5969213)*180)/200")
            << ((-1.1 - 2.5969213) * 180) / 200 << QByteArray(".") << 5e-9 << 1e-14;
        QTest::newRow("90 ,") << 90.0 << QByteArray(",") << 0.0 << 0.0;
        QTest::newRow("-5 ,") << -5.0 << QByteArray(",") << 0.0 << 0.0;
        QTest::newRow("0.123456785") << 0.123456785 << QByteArray(",") << 5e-9 << 1e-16;
        QTest::newRow("-0.000000005") << -0.000000005 << QByteArray(".") << 5.0000001e-9 << 1e-23;
        QTest::newRow("56.5563215789") << 56.5563215789 << QByteArray(",") << 5e-9 << 1e-13;
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << QByteArray(".") << 1e-16 << 1e-16;
        QTest::newRow("1.5e20 ,") << 1.5e20 << QByteArray(",") << 0.0 << 0.0;
        QTest::newRow("-1.23e-7 ,") << -1.23e-7 << QByteArray(",") << 5e-9 << 1e-22;
        QTest::newRow("1.7976931348623157e308")
            << 1.7976931348623157e308 << QByteArray(".") << 1e294 << 1e294;
        QTest::newRow("-1.7976931348623157e308 ,")
            << -1.7976931348623157e308 << QByteArray(",") << 1e294 << 1e294;
    }
    void readBack() {
        QFETCH(double, value);
        QFETCH(QByteArray, separator);
        QFETCH(double, resultTolerance);
        QFETCH(double, plainTolerance);
        const std::string result = maillor::resultFormat(value, view(separator));
        const double fromResult = maillor::CvDec(result);
        QVERIFY2(std::fabs(fromResult - value) <= resultTolerance, result.c_str());
        const std::string plain = maillor::plainText(value, view(separator));
        const double fromPlain = maillor::CvDec(plain);
        QVERIFY2(std::fabs(fromPlain - value) <= plainTolerance, plain.c_str());
    }
};

QTEST_APPLESS_MAIN(TestDecimal)
#include "test_decimal.moc"
