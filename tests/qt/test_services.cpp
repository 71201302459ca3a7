// The desktop's services as the program uses them: the clipboard through
// QClipboard, the locale's decimal separator, the time of day.

#include "qt/qt_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <QTime>

using namespace maillor::qt;

class TestServices : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void clipboardRoundTrip_data();
    void clipboardRoundTrip();
    void clipboardWithoutText();
    void decimalSeparator_data();
    void decimalSeparator();
    void timeOfDay();
};

void TestServices::clipboardRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("export line") << "2,35 E / 48,85";
    QTest::newRow("accented") << "Référence : carte à l'échelle";
    QTest::newRow("address") << "https://www.google.com/maps/@48.85,2.35,12z";
}

void TestServices::clipboardRoundTrip() {
    QFETCH(QString, text);
    QtServices services;
    services.setClipboardText(text.toStdString());
    // Another program reading the clipboard sees the same text.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(QString::fromStdString(services.clipboardText()), text);

    QGuiApplication::clipboard()->setText(QStringLiteral("copié ailleurs"));
    QCOMPARE(services.clipboardText(), "copié ailleurs");
}

void TestServices::clipboardWithoutText() {
    QtServices services;
    services.setClipboardText("texte");
    services.clearClipboard();
    QCOMPARE(services.clipboardText(), "");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void TestServices::decimalSeparator_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("C") << "C"
                       << ".";
    QTest::newRow("fr_FR") << "fr_FR"
                           << ",";
    QTest::newRow("en_GB") << "en_GB"
                           << ".";
}

void TestServices::decimalSeparator() {
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(QLocale(locale));
    QtServices services;
    QCOMPARE(QString::fromStdString(services.decimalSeparator()), separator);
}

void TestServices::timeOfDay() {
    QtServices services;
    const double before = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double now = services.timeOfDay();
    const double after = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    QVERIFY(now >= 0 && now < 86400);
    // Seconds with fractions; across midnight the reading may wrap.
    if (after >= before)
        QVERIFY(now >= before && now <= after);
    QTest::qWait(30);
    const double later = services.timeOfDay();
    if (later > now)
        QVERIFY(later - now >= 0.02 && later - now < 5);
}

QTEST_MAIN(TestServices)
#include "test_services.moc"
