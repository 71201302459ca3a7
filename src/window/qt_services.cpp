#include "window/qt_services.h"

#include "webmap/connection.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QLocale>
#include <QMessageBox>
#include <QTime>
#include <QTimer>
#include <QUrl>

namespace maillor {

void QtServices::clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void QtServices::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtServices::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtServices::beep() {
    QApplication::beep();
}

void QtServices::messageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Maillor"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtServices::processEvents() {
    // Sleeps until an event or the short timer, so a wait does not keep a
    // processor busy.
    QEventLoop loop;
    QTimer::singleShot(15, &loop, &QEventLoop::quit);
    loop.exec();
}

double QtServices::timeOfDay() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

std::string QtServices::decimalSeparator() {
    return QLocale().decimalPoint().toStdString();
}

bool QtServices::openUrl(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

bool QtServices::internetConnected() {
    return systemKnowsInternetConnection();
}

bool QtServices::offline() {
    return systemSetOffline();
}

} // namespace maillor
