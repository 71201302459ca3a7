#include "plain/plain_window.h"

#include <string>

namespace maillor::plain {

PlainWindow::PlainWindow(Services& services) {
    for (const ControlDesign& design : layoutTable()) {
        switch (design.kind) {
        case Kind::TextBox:
            controls_.push_back(std::make_unique<PlainTextBox>(design));
            break;
        case Kind::Label:
            controls_.push_back(std::make_unique<PlainLabel>(design));
            break;
        case Kind::Button:
            controls_.push_back(std::make_unique<PlainButton>(design));
            break;
        case Kind::CheckBox:
            controls_.push_back(std::make_unique<PlainCheckBox>(design));
            break;
        case Kind::OptionButton:
            controls_.push_back(std::make_unique<PlainOptionButton>(design));
            break;
        case Kind::Frame:
            controls_.push_back(std::make_unique<PlainFrame>(design));
            break;
        }
    }
    form_ = std::make_unique<Form1>(*this, services);
    for (const ControlDesign& design : layoutTable()) {
        const ControlId id = design.id;
        if (design.kind == Kind::TextBox) {
            text(id).onChange = [this, id] { form_->change(id); };
            text(id).onFocus = [this, id] { focus_ = id; };
        } else if (design.kind == Kind::OptionButton) {
            option(id).onSelect = [this, id, container = design.container] {
                for (const ControlDesign& other : layoutTable())
                    if (other.kind == Kind::OptionButton && other.container == container &&
                        other.id != id)
                        option(other.id).clear();
                form_->click(id);
            };
        }
    }
    form_->Form_Load();
}

// A control inside a hidden or disabled frame is out of reach too.
bool PlainWindow::reachable(ControlId id) const {
    for (ControlId at = id; at != ControlId::Window; at = designOf(at).container) {
        const Control& control = *controls_[static_cast<std::size_t>(at)];
        if (!control.enabled() || !control.visible())
            return false;
    }
    return true;
}

bool PlainWindow::type(ControlId id, const std::string& text) {
    if (designOf(id).kind != Kind::TextBox || !reachable(id))
        return false;
    focus_ = id;
    this->text(id).setText(text);
    return true;
}

bool PlainWindow::click(ControlId id) {
    if (!reachable(id))
        return false;
    switch (designOf(id).kind) {
    case Kind::Button:
        form_->click(id);
        return true;
    case Kind::CheckBox:
        check(id).setChecked(!check(id).checked());
        return true;
    case Kind::OptionButton:
        option(id).setSelected(true);
        return true;
    default:
        return false;
    }
}

bool PlainWindow::key(ControlId id, int keyCode, int shift) {
    if (designOf(id).kind != Kind::TextBox || !reachable(id))
        return false;
    focus_ = id;
    form_->keyDown(id, keyCode, shift);
    return true;
}

} // namespace maillor::plain
