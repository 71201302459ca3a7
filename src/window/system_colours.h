#pragma once
// Colours by role, as the window's design names them, taken from the desktop's
// palette so that they follow the user's theme.

#include <QColor>
#include <QPalette>

class QWidget;

namespace maillor {

enum class SystemColour {
    MenuBackground,   // background of the mesh entry field while it is off
    Light3D,          // minutes and seconds fields while they are off
    WindowBackground, // an editable field
};

QColor systemColour(SystemColour role);

// Colour numbers as the window's code writes them: red + 256 green + 65536 blue.
QColor colourFromNumber(long value);

// Sets one colour role of a control's palette, in every state.
void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

} // namespace maillor
