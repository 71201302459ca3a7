#include "plain/plain_window.h"

#include <stdexcept>
#include <string>

namespace maillor::plain {

PlainControl::PlainControl(const ControlDesign& design, ToolkitEvents& events, PlainWindow& window,
                           bool reportsKeys)
    : design_(design), events_(events), window_(window), reportsKeys_(reportsKeys),
      text_(design.caption), enabled_(design.enabled), visible_(design.visible),
      checked_(design.checked), place_(rectOf(design)) {}

// Like the toolkits: a text box reports its change from inside the write,
// and only a real change.
void PlainControl::setText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    if (design_.kind == Kind::TextBox)
        events_.changed(design_.id);
}

void PlainControl::focus() {
    window_.focus_ = design_.id;
}

bool PlainControl::hasFocus() const {
    return window_.focus_ == design_.id;
}

PlainWindow::PlainWindow(Services& services) {
    host_ = std::make_unique<Host>(*this, services);
}

PlainWindow::~PlainWindow() = default;

std::unique_ptr<Primitive> PlainWindow::make(const ControlDesign& design, ToolkitEvents& events,
                                             bool reportsKeys) {
    auto control = std::make_unique<PlainControl>(design, events, *this, reportsKeys);
    controls_.push_back(control.get());
    return control;
}

PlainControl& PlainWindow::of(ControlId id, Kind kind) const {
    PlainControl& control = *controls_.at(static_cast<std::size_t>(id));
    if (control.design().kind != kind)
        throw std::logic_error("control of another kind: " + std::string(designOf(id).name));
    return control;
}

// A control inside a hidden or disabled frame is out of reach too.
bool PlainWindow::reachable(ControlId id) const {
    for (ControlId at = id; at != ControlId::Window; at = designOf(at).container) {
        const PlainControl& control = *controls_[static_cast<std::size_t>(at)];
        if (!control.enabled() || !control.visible())
            return false;
    }
    return true;
}

bool PlainWindow::type(ControlId id, const std::string& text) {
    if (designOf(id).kind != Kind::TextBox || !reachable(id))
        return false;
    focus_ = id;
    controls_[static_cast<std::size_t>(id)]->setText(text);
    return true;
}

bool PlainWindow::click(ControlId id) {
    if (!reachable(id))
        return false;
    PlainControl& control = *controls_[static_cast<std::size_t>(id)];
    // A click gives the control the focus, as on screen.
    focus_ = id;
    switch (control.design().kind) {
    case Kind::Button:
        break;
    case Kind::CheckBox:
        control.checked_ = !control.checked_;
        break;
    case Kind::OptionButton:
        for (PlainControl* other : controls_)
            if (other->design().kind == Kind::OptionButton &&
                other->design().container == control.design().container)
                other->checked_ = other == &control;
        break;
    default:
        return false;
    }
    control.events_.clicked(id);
    return true;
}

bool PlainWindow::key(ControlId id, int keyCode, int shift) {
    if (designOf(id).kind != Kind::TextBox || !reachable(id))
        return false;
    focus_ = id;
    PlainControl& control = *controls_[static_cast<std::size_t>(id)];
    if (control.reportsKeys())
        control.events_.keyDown(id, keyCode, shift);
    return true;
}

} // namespace maillor::plain
