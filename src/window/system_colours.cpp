#include "window/system_colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace maillor {

QColor systemColour(SystemColour role) {
    const QPalette palette = QApplication::palette();
    switch (role) {
    case SystemColour::MenuBackground:
        return palette.color(QPalette::Active, QPalette::Window);
    case SystemColour::Light3D:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case SystemColour::WindowBackground:
        return palette.color(QPalette::Active, QPalette::Base);
    }
    return {};
}

QColor colourFromNumber(long value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
}

} // namespace maillor
