#include "qt/qt_services.h"

#include "qt/connection.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QLocale>
#include <QMessageBox>
#include <QTime>
#include <QTimer>
#include <QUrl>

namespace maillor::qt {

void QtServices::clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void QtServices::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string QtServices::clipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtServices::beep() {
    QApplication::beep();
}

void QtServices::messageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Maillor"), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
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

bool QtServices::openUrl(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

bool QtServices::internetConnected() {
    return systemKnowsInternetConnection();
}

bool QtServices::offline() {
    return systemSetOffline();
}

} // namespace maillor::qt
