#pragma once
// The design's system colours, taken from the desktop's palette so that they
// follow the user's theme.

#include "window/controls.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace maillor::qt {

QColor systemColour(SystemColour role);

// Sets one colour role of a widget's palette, in every state.
void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

} // namespace maillor::qt
