// The MEN grid in both directions: position to code, the shown text of a
// code, and a typed code back to the centre of its quarter or mesh.

#include "mesh/mesh.h"

#include <QByteArray>
#include <QString>
#include <QtTest>
#include <cmath>
#include <cstdio>
#include <limits>

using maillor::MeshCode;
using maillor::TypedMeshStatus;

namespace {

constexpr double kTolerance = 1e-9;

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

bool near(double actual, double expected) {
    return std::abs(actual - expected) <= kTolerance;
}

QByteArray describe(const char* what, double actual, double expected) {
    return QByteArray(what) + ": got " + QByteArray::number(actual, 'g', 17) + ", expected " +
           QByteArray::number(expected, 'g', 17);
}

// The window writes grads to eight decimals before they are read again.
double toEightDecimals(double value) {
    return std::round(value * 1e8) / 1e8;
}

} // namespace

class TestMesh : public QObject {
    Q_OBJECT

  private slots:
    void positionToCode_data();
    void positionToCode();
    void positionOutsideGrid_data();
    void positionOutsideGrid();
    void shownForm_data();
    void shownForm();
    void typedCodeToPosition_data();
    void typedCodeToPosition();
    void typedCodeRejected_data();
    void typedCodeRejected();
    void everyQuarterComesBack();
    void meshCentreComesBackAsQuarterD_data();
    void meshCentreComesBackAsQuarterD();
};

void TestMesh::positionToCode_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<char>("quarter");
    QTest::addColumn<QString>("shown");

    QTest::newRow("50.95/-1.1 start-up") << 50.95 << -1.1 << 20 << 31 << 'B' << "20 31 B";
    QTest::newRow("56.55/0.3 one-digit row") << 56.55 << 0.3 << 24 << 3 << 'A' << "2403 A";
    QTest::newRow("50.95/-6.0 one-digit column") << 50.95 << -6.0 << 8 << 31 << 'B' << "8 31 B";
    QTest::newRow("56.45/-5.9 one-digit column and row")
        << 56.45 << -5.9 << 8 << 3 << 'D' << "803 D";
    QTest::newRow("57.2/0 north edge") << 57.2 << 0.0 << 23 << 0 << 'B' << "2300 B";
    // An odd negative half column is odd like its absolute value: west half.
    QTest::newRow("50.95/-1.3 negative odd half") << 50.95 << -1.3 << 20 << 31 << 'A' << "20 31 A";
    QTest::newRow("50.85/-1.3 south-west") << 50.85 << -1.3 << 20 << 31 << 'C' << "20 31 C";
    QTest::newRow("50.9/-1.2 mesh centre") << 50.9 << -1.2 << 20 << 31 << 'D' << "20 31 D";
    // Edges belong to the column east of them and to the row south of them.
    QTest::newRow("57.2/-0.2 west edge of column 23") << 57.2 << -0.2 << 23 << 0 << 'A' << "2300 A";
    QTest::newRow("50.95/0.2 column edge") << 50.95 << 0.2 << 24 << 31 << 'A' << "24 31 A";
    QTest::newRow("57.0/0 row edge") << 57.0 << 0.0 << 23 << 1 << 'B' << "2301 B";
    QTest::newRow("57.1/0 half-row edge") << 57.1 << 0.0 << 23 << 0 << 'D' << "2300 D";
    QTest::newRow("57.2/-9.39999999 north-west corner")
        << 57.2 << -9.39999999 << 0 << 0 << 'A' << "000 A";
    QTest::newRow("50.95/-9.2 column 0") << 50.95 << -9.2 << 0 << 31 << 'B' << "0 31 B";
    QTest::newRow("37.20000001/30.59999999 south-east corner")
        << 37.20000001 << 30.59999999 << 99 << 99 << 'D' << "99 99 D";
    QTest::newRow("37.25/14.1 column 58") << 37.25 << 14.1 << 58 << 99 << 'D' << "58 99 D";
}

void TestMesh::positionToCode() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(char, quarter);
    QFETCH(QString, shown);

    const std::optional<MeshCode> code = maillor::meshFromGrads(lat, lon);
    QVERIFY(code.has_value());
    QCOMPARE(code->col, col);
    QCOMPARE(code->row, row);
    QCOMPARE(code->quarter, quarter);
    QCOMPARE(QString::fromStdString(maillor::shownForm(*code)), shown);
}

void TestMesh::positionOutsideGrid_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");

    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("lat 58, row -4") << 58.0 << 0.0;
    QTest::newRow("lat 57.20000001, row -1") << 57.20000001 << 0.0;
    QTest::newRow("lat 37, row 101") << 37.0 << 0.0;
    QTest::newRow("lat 37.2, row 100") << 37.2 << 0.0;
    QTest::newRow("lon -10, column -2") << 50.95 << -10.0;
    // In double arithmetic -9.4 + 0.2 lands just below -9.2: column -1.
    QTest::newRow("lon -9.4") << 50.95 << -9.4;
    QTest::newRow("lon 30.6, column 100") << 50.95 << 30.6;
    QTest::newRow("lat 1e300") << 1e300 << 0.0;
    QTest::newRow("lat -1e300") << -1e300 << 0.0;
    QTest::newRow("lon 1e300") << 50.95 << 1e300;
    QTest::newRow("lon -1e300") << 50.95 << -1e300;
    QTest::newRow("lon 1e20, beyond int") << 50.95 << 1e20;
    QTest::newRow("lat inf") << inf << 0.0;
    QTest::newRow("lat -inf") << -inf << 0.0;
    QTest::newRow("lon inf") << 50.95 << inf;
    QTest::newRow("lon -inf") << 50.95 << -inf;
    QTest::newRow("lat nan") << nan << 0.0;
    QTest::newRow("lon nan") << 50.95 << nan;
}

void TestMesh::positionOutsideGrid() {
    QFETCH(double, lat);
    QFETCH(double, lon);

    QVERIFY(!maillor::meshFromGrads(lat, lon).has_value());
}

void TestMesh::shownForm_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<char>("quarter");
    QTest::addColumn<QString>("shown");

    QTest::newRow("20 31 B") << 20 << 31 << 'B' << "20 31 B";
    QTest::newRow("24 3 A") << 24 << 3 << 'A' << "2403 A";
    QTest::newRow("8 31 B") << 8 << 31 << 'B' << "8 31 B";
    QTest::newRow("8 3 D") << 8 << 3 << 'D' << "803 D";
    QTest::newRow("23 0 B") << 23 << 0 << 'B' << "2300 B";
    QTest::newRow("0 0 A") << 0 << 0 << 'A' << "000 A";
    QTest::newRow("58 9 C") << 58 << 9 << 'C' << "5809 C";
    QTest::newRow("23 10 C") << 23 << 10 << 'C' << "23 10 C";
    QTest::newRow("99 99 D") << 99 << 99 << 'D' << "99 99 D";
}

void TestMesh::shownForm() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(char, quarter);
    QFETCH(QString, shown);

    QCOMPARE(QString::fromStdString(maillor::shownForm(MeshCode{col, row, quarter})), shown);
}

void TestMesh::typedCodeToPosition_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<double>("latGrads");
    QTest::addColumn<double>("lonGrads");
    QTest::addColumn<double>("latDeg");
    QTest::addColumn<double>("lonDeg");

    // Quarters of mesh 20 31, in either case.
    QTest::newRow("2031B") << QByteArray("2031B") << 50.95 << -1.1 << 45.855 << 1.34722917;
    QTest::newRow("2031A") << QByteArray("2031A") << 50.95 << -1.3 << 45.855 << 1.16722917;
    QTest::newRow("2031C") << QByteArray("2031C") << 50.85 << -1.3 << 45.765 << 1.16722917;
    QTest::newRow("2031D") << QByteArray("2031D") << 50.85 << -1.1 << 45.765 << 1.34722917;
    QTest::newRow("2031b") << QByteArray("2031b") << 50.95 << -1.1 << 45.855 << 1.34722917;
    QTest::newRow("2031c") << QByteArray("2031c") << 50.85 << -1.3 << 45.765 << 1.16722917;
    QTest::newRow("2031Bxyz") << QByteArray("2031Bxyz") << 50.95 << -1.1 << 45.855 << 1.34722917;

    // No quarter letter: the centre of the mesh.
    QTest::newRow("2031") << QByteArray("2031") << 50.9 << -1.2 << 45.81 << 1.25722917;
    QTest::newRow("2031X") << QByteArray("2031X") << 50.9 << -1.2 << 45.81 << 1.25722917;
    QTest::newRow("2031E") << QByteArray("2031E") << 50.9 << -1.2 << 45.81 << 1.25722917;
    QTest::newRow("2031 B, blank fifth")
        << QByteArray("2031 B") << 50.9 << -1.2 << 45.81 << 1.25722917;
    QTest::newRow("2031\\0B, NUL fifth")
        << QByteArray("2031\0B", 6) << 50.9 << -1.2 << 45.81 << 1.25722917;
    QTest::newRow("2031\\xc3\\xa9, non-ASCII fifth")
        << QByteArray("2031\xc3\xa9") << 50.9 << -1.2 << 45.81 << 1.25722917;

    // Blanks around the code are ignored.
    QTest::newRow("2031 ") << QByteArray("2031 ") << 50.9 << -1.2 << 45.81 << 1.25722917;
    QTest::newRow(" 2031B") << QByteArray(" 2031B") << 50.95 << -1.1 << 45.855 << 1.34722917;
    QTest::newRow("2031B ") << QByteArray("2031B ") << 50.95 << -1.1 << 45.855 << 1.34722917;
    QTest::newRow("\\t2031B\\t") << QByteArray("\t2031B\t") << 50.95 << -1.1 << 45.855
                                 << 1.34722917;

    // Columns below 10 and the corners of the accepted range.
    QTest::newRow("0999") << QByteArray("0999") << 37.3 << -5.6 << 33.57 << -2.70277083;
    QTest::newRow("0931A") << QByteArray("0931A") << 50.95 << -5.7 << 45.855 << -2.79277083;
    QTest::newRow("0831B") << QByteArray("0831B") << 50.95 << -5.9 << 45.855 << -2.97277083;
    QTest::newRow("0000") << QByteArray("0000") << 57.1 << -9.2 << 51.39 << -5.94277083;
    QTest::newRow("0000A") << QByteArray("0000A") << 57.15 << -9.3 << 51.435 << -6.03277083;
    QTest::newRow("5800A") << QByteArray("5800A") << 57.15 << 13.9 << 51.435 << 14.84722917;
    QTest::newRow("5899D") << QByteArray("5899D") << 37.25 << 14.1 << 33.525 << 15.02722917;

    QTest::newRow("2031B then 1 MB of x") << (QByteArray("2031B") + QByteArray(1 << 20, 'x'))
                                          << 50.95 << -1.1 << 45.855 << 1.34722917;
}

void TestMesh::typedCodeToPosition() {
    QFETCH(QByteArray, typed);
    QFETCH(double, latGrads);
    QFETCH(double, lonGrads);
    QFETCH(double, latDeg);
    QFETCH(double, lonDeg);

    const maillor::TypedMesh mesh = maillor::readTypedCode(viewOf(typed));
    QCOMPARE(mesh.status, TypedMeshStatus::Ok);
    QVERIFY2(near(mesh.latGrads, latGrads),
             describe("latGrads", mesh.latGrads, latGrads).constData());
    QVERIFY2(near(mesh.lonGrads, lonGrads),
             describe("lonGrads", mesh.lonGrads, lonGrads).constData());
    QVERIFY2(near(mesh.latDeg, latDeg), describe("latDeg", mesh.latDeg, latDeg).constData());
    QVERIFY2(near(mesh.lonDeg, lonDeg), describe("lonDeg", mesh.lonDeg, lonDeg).constData());
}

void TestMesh::typedCodeRejected_data() {
    QTest::addColumn<QByteArray>("typed");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blanks only") << QByteArray(" \t ");
    QTest::newRow("abcde") << QByteArray("abcde");
    QTest::newRow("203") << QByteArray("203");
    QTest::newRow("203B") << QByteArray("203B");
    QTest::newRow("20a1B") << QByteArray("20a1B");
    QTest::newRow("2 031B, blank inside") << QByteArray("2 031B");
    QTest::newRow("-2031B") << QByteArray("-2031B");
    QTest::newRow("+2031B") << QByteArray("+2031B");
    QTest::newRow("\\0 2031B, leading NUL") << QByteArray("\0"
                                                          "2031B",
                                                          6);
    QTest::newRow("fullwidth digit 2") << QByteArray("\xef\xbc\x92"
                                                     "031B");
    QTest::newRow("5900A") << QByteArray("5900A");
    QTest::newRow("9999") << QByteArray("9999");
    QTest::newRow("20311, fifth digit") << QByteArray("20311");
    QTest::newRow("58999") << QByteArray("58999");
    QTest::newRow("1 MB of 9") << QByteArray(1 << 20, '9');
    QTest::newRow("1 MB of blanks") << QByteArray(1 << 20, ' ');
}

void TestMesh::typedCodeRejected() {
    QFETCH(QByteArray, typed);

    QCOMPARE(maillor::readTypedCode(viewOf(typed)).status, TypedMeshStatus::Rejected);
}

// A quarter read from its code, written to eight decimals as the window does
// and derived again, is the same quarter: no centre sits near an edge.
void TestMesh::everyQuarterComesBack() {
    for (int col = 0; col <= 58; ++col) {
        for (int row = 0; row <= 99; ++row) {
            for (char quarter = 'A'; quarter <= 'D'; ++quarter) {
                char typed[32];
                std::snprintf(typed, sizeof typed, "%02d%02d%c", col, row, quarter);

                const maillor::TypedMesh mesh = maillor::readTypedCode(typed);
                QVERIFY2(mesh.status == TypedMeshStatus::Ok, typed);
                const std::optional<MeshCode> code = maillor::meshFromGrads(
                    toEightDecimals(mesh.latGrads), toEightDecimals(mesh.lonGrads));
                QVERIFY2(code.has_value(), typed);
                QVERIFY2(code->col == col && code->row == row && code->quarter == quarter,
                         (QByteArray(typed) + " came back as " +
                          QByteArray::fromStdString(maillor::shownForm(*code)))
                             .constData());
            }
        }
    }
}

void TestMesh::meshCentreComesBackAsQuarterD_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("2031") << QByteArray("2031") << "20 31 D";
}

// The centre of a mesh is the corner its four quarters share; the edges go
// east and south, so it falls in D.
void TestMesh::meshCentreComesBackAsQuarterD() {
    QFETCH(QByteArray, typed);
    QFETCH(QString, shown);

    const maillor::TypedMesh mesh = maillor::readTypedCode(viewOf(typed));
    QCOMPARE(mesh.status, TypedMeshStatus::Ok);
    const std::optional<MeshCode> code =
        maillor::meshFromGrads(toEightDecimals(mesh.latGrads), toEightDecimals(mesh.lonGrads));
    QVERIFY(code.has_value());
    QCOMPARE(QString::fromStdString(maillor::shownForm(*code)), shown);
}

QTEST_APPLESS_MAIN(TestMesh)
#include "test_mesh.moc"
