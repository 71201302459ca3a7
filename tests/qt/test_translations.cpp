// Under a French locale the toolkit's own strings are French too.

#include "qt/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <memory>

using namespace maillor::qt;

class TestTranslations : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void toolkitStrings_data();
    void toolkitStrings();
};

namespace {

// Menu entries without their accelerator mark and shortcut.
QStringList entries(QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0).remove('&');
    return texts;
}

} // namespace

void TestTranslations::toolkitStrings_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("selectAll");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("C") << "C" << false << "Select All"
                       << "Undo"
                       << "Cancel";
    QTest::newRow("en_US") << "en_US" << false << "Select All"
                           << "Undo"
                           << "Cancel";
    QTest::newRow("fr_FR") << "fr_FR" << true << "Tout sélectionner"
                           << "Annuler"
                           << "Annuler";
    QTest::newRow("fr_BE") << "fr_BE" << true << "Tout sélectionner"
                           << "Annuler"
                           << "Annuler";
}

void TestTranslations::toolkitStrings() {
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, selectAll);
    QFETCH(QString, undo);
    QFETCH(QString, cancel);
    QLocale::setDefault(QLocale(locale));
    // Deleting the translator takes it out of the application again.
    const std::unique_ptr<QTranslator> translator(loadToolkitTranslations());
    QCOMPARE(translator != nullptr, loaded);

    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QStringList texts = entries(*menu);
    QVERIFY2(texts.contains(selectAll), qPrintable(texts.join(" | ")));
    QCOMPARE(texts.first(), undo);

    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), cancel);
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
