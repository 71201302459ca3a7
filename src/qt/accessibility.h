#pragma once
// What a screen reader is told of the Qt window: the layout table's names,
// descriptions, label ties and roles, the notice as an alert only while it
// shows, and announcements of what a press of "Calculer" wrote.

#include "window/layout.h"

#include <QString>

class QWidget;

namespace maillor::qt {

// Gives a control its name, description and role, and a label the control
// it names. Installs, the first time, the interfaces of the roles Qt's
// widgets do not have of their own.
void describe(QWidget* widget, const ControlDesign& design, QWidget* named);

// The window, whose tree leaves out a hidden notice.
void describeWindow(QWidget* window);

// The object of the window, never drawn, that carries announcements.
QWidget* makeAnnouncer(QWidget* window);

// A text for screen readers to speak now, though no control has the focus
// of it: read from the announcer.
void announce(QWidget* announcer, const QString& text);

} // namespace maillor::qt
