// Maillor: one window; it takes no command line and keeps nothing between runs.

#include "window/form1.h"
#include "window/qt_services.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Maillor"));
    QApplication::setDesktopFileName(QStringLiteral("maillor"));
    // Fusion draws buttons in their own background colour on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));

    maillor::QtServices services;
    maillor::Form1 window(services);
    window.show();
    return QApplication::exec();
}
