#pragma once
// The Qt window on the services double, in the style the program uses.

#include "fake_services.h"
#include "qt/qt_window.h"

#include <QApplication>
#include <QStyle>
#include <memory>

namespace maillor::qt {

inline void useProgramStyle() {
    QApplication::setStyle(QStringLiteral("Fusion"));
}

struct QtFixture {
    FakeServices services;
    std::unique_ptr<QtWindow> window = std::make_unique<QtWindow>(services);
    Form1& form = window->form();

    template <class W = QWidget> W* w(ControlId id) const {
        return qobject_cast<W*>(window->widget(id));
    }
};

} // namespace maillor::qt
