#pragma once
// The window in plain C++ controls, built from the layout table, with the
// form on it: what the behaviour tests drive.

#include "plain/plain_controls.h"
#include "window/control_list.h"

#include <memory>
#include <vector>

namespace maillor::plain {

class PlainWindow final : public ControlList<Control>, public Window {
  public:
    // Builds the controls, binds the form, wires the events and runs Form_Load.
    explicit PlainWindow(Services& services);

    Form1& form() { return *form_; }

    // Controls by id, with what they recorded.
    PlainTextBox& text(ControlId id) { return as<PlainTextBox>(id); }
    PlainLabel& label(ControlId id) override { return as<PlainLabel>(id); }
    PlainButton& button(ControlId id) override { return as<PlainButton>(id); }
    PlainCheckBox& check(ControlId id) { return as<PlainCheckBox>(id); }
    PlainOptionButton& option(ControlId id) { return as<PlainOptionButton>(id); }
    PlainFrame& frame(ControlId id) override { return as<PlainFrame>(id); }

    // What a user can do: only to enabled, visible controls, as on screen.
    // Typing replaces the whole text; a click on a check box toggles it.
    bool type(ControlId id, const std::string& text);
    bool click(ControlId id);
    bool key(ControlId id, int keyCode, int shift = 0);

    ControlId focus() const { return focus_; }
    bool unloaded() const { return unloaded_; }
    // The outer size, frame included, in twips; tests may change it.
    int outerWidthTwips = 6210 + 240;
    int outerHeightTwips = 5580 + 690;

    // ControlSet
    Window& window() override { return *this; }

    // Window
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& title() const override { return title_; }
    int outerWidth() const override { return outerWidthTwips; }
    int outerHeight() const override { return outerHeightTwips; }
    void unload() override { unloaded_ = true; }

  private:
    bool reachable(ControlId id) const;

    std::unique_ptr<Form1> form_;
    std::string title_;
    ControlId focus_ = ControlId::Text1;
    bool unloaded_ = false;
};

} // namespace maillor::plain
