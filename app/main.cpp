// SPDX-License-Identifier: MIT
// Maillor: one window; it keeps nothing between runs. The few options are
// answered before any display is opened.

#include "command_line.h"
#include "convert_module.h"
#include "display.h"
#include "qt/qt_services.h"
#include "qt/qt_window.h"
#include "qt/translations.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <string_view>

namespace {

QIcon windowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        // Read as PNG, unprobed, by Qt's own reader: probing would load every
        // image plugin (SVG, JPEG, GIF, ICO) and their libraries for nothing.
        QImageReader reader(QStringLiteral(":/icons/%1x%1/apps/" MAILLOR_ID ".png").arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    // The table converter runs without the window, and without a display.
    if (argc > 1 && std::string_view(argv[1]) == "convert")
        return maillor::runConvertModule(argc - 1, argv + 1);
    QApplication::setApplicationName(QStringLiteral("Maillor"));
    QApplication::setApplicationVersion(QStringLiteral(MAILLOR_VERSION));
    if (const auto status = maillor::answerCommandLine(argc, argv))
        return *status;

    maillor::DisplayWatch watch(argc, argv);
    QApplication app(argc, argv);
    watch.opened();
    QApplication::setDesktopFileName(QStringLiteral(MAILLOR_ID));
    // Fusion draws buttons in their own background colour on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    maillor::qt::loadToolkitTranslations();

    maillor::qt::QtServices services;
    maillor::qt::QtWindow window(services);
    window.show();
    // The window maps first and takes its icon on the first turn of the loop.
    QTimer::singleShot(0, &window, [] { QApplication::setWindowIcon(windowIcon()); });
    return QApplication::exec();
}
