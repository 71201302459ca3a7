// The least window that shows text: the size of the converter window, one
// label, the same application set-up. Its start-up is the floor the converter
// is measured against.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Maillor"));
    QApplication::setDesktopFileName(QStringLiteral("maillor"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    QWidget window;
    // 6210 x 5580 twips, as the converter window.
    window.setFixedSize(414, 372);
    window.setWindowTitle(QStringLiteral("Maillor"));
    QLabel label(QStringLiteral("Conversion degrés grades MEN"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
