#include "qt/system_colours.h"

#include <QApplication>
#include <QWidget>

namespace maillor::qt {

QColor systemColour(SystemColour role) {
    const QPalette palette = QApplication::palette();
    switch (role) {
    case SystemColour::MenuBackground:
        return palette.color(QPalette::Active, QPalette::Window);
    case SystemColour::Light3D:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case SystemColour::WindowBackground:
        return palette.color(QPalette::Active, QPalette::Base);
    case SystemColour::None:
        break;
    }
    return {};
}

void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
}

} // namespace maillor::qt
