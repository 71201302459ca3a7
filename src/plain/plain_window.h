#pragma once
// A toolkit in plain C++ that records what is done to its controls: the back
// end of the behaviour tests. It needs no display and no event loop, reports
// changes from inside the write as real toolkits do, and runs the window
// through the same host and adapters as Qt and Win32.

#include "window/host.h"
#include "window/primitives.h"
#include "window/twips.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace maillor::plain {

class PlainWindow;

// One control, as the toolkit holds it: what was last done to it.
class PlainControl final : public Primitive {
  public:
    PlainControl(const ControlDesign& design, ToolkitEvents& events, PlainWindow& window,
                 bool reportsKeys);

    // Primitive
    void setText(const std::string& text) override;
    std::string text() const override { return text_; }
    void setEnabled(bool on) override { enabled_ = on; }
    void setVisible(bool on) override { visible_ = on; }
    void setBackColour(Colour colour) override { back_ = colour; }
    void setForeColour(Colour colour) override { fore_ = colour; }
    void place(const Rect& twips) override { place_ = twips; }
    void raise() override { ++raised; }
    void focus() override;
    bool hasFocus() const override;
    void selectAll() override { selectedText = text_; }
    void setChecked(bool on) override { checked_ = on; }
    bool checked() const override { return checked_; }

    // What it holds.
    const ControlDesign& design() const { return design_; }
    const std::string& caption() const { return text_; }
    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }
    bool selected() const { return checked_; }
    // Unset: the toolkit's default colour of the kind.
    std::optional<Colour> backColor() const { return back_; }
    std::optional<Colour> foreColor() const { return fore_; }
    Rect geometry() const { return place_; }
    int width() const { return place_.width; }
    bool reportsKeys() const { return reportsKeys_; }

    int raised = 0;
    // The text that was selected whole, last.
    std::string selectedText;

  private:
    friend class PlainWindow;

    const ControlDesign& design_;
    ToolkitEvents& events_;
    PlainWindow& window_;
    bool reportsKeys_;
    std::string text_;
    bool enabled_;
    bool visible_;
    bool checked_;
    std::optional<Colour> back_;
    std::optional<Colour> fore_;
    Rect place_;
};

class PlainWindow final : public Toolkit {
  public:
    // Builds the window through the host, which runs Form_Load.
    explicit PlainWindow(Services& services);
    ~PlainWindow();

    Form1& form() { return host_->form(); }

    // Controls by id, of the kind named, with what they hold.
    PlainControl& text(ControlId id) const { return of(id, Kind::TextBox); }
    PlainControl& label(ControlId id) const { return of(id, Kind::Label); }
    PlainControl& button(ControlId id) const { return of(id, Kind::Button); }
    PlainControl& check(ControlId id) const { return of(id, Kind::CheckBox); }
    PlainControl& option(ControlId id) const { return of(id, Kind::OptionButton); }
    PlainControl& frame(ControlId id) const { return of(id, Kind::Frame); }

    // What a user can do: only to enabled, visible controls, as on screen.
    // Typing replaces the whole text; a click on a check box toggles it, on
    // an option button selects it and clears the others of its container.
    bool type(ControlId id, const std::string& text);
    bool click(ControlId id);
    bool key(ControlId id, int keyCode, int shift = 0);
    // F1, wherever the focus is.
    void help() { host_->help(); }

    ControlId focus() const { return focus_; }
    bool unloaded() const { return unloaded_; }
    const std::string& title() const { return title_; }
    // The outer size, frame included, in twips; tests may change it.
    int outerWidthTwips = 6210 + 240;
    int outerHeightTwips = 5580 + 690;
    // What was given to screen readers to speak, in order.
    std::vector<std::string> announced;

    // Toolkit
    std::unique_ptr<Primitive> make(const ControlDesign& design, ToolkitEvents& events,
                                    bool reportsKeys) override;
    void setTitle(const std::string& title) override { title_ = title; }
    void announce(const std::string& words) override { announced.push_back(words); }
    // One pixel per twip: the outer size is kept in twips.
    int outerWidthPixels() const override { return outerWidthTwips; }
    int outerHeightPixels() const override { return outerHeightTwips; }
    int dpi() const override { return kTwipsPerInch; }
    void closeWindow() override { unloaded_ = true; }

  private:
    friend class PlainControl;

    PlainControl& of(ControlId id, Kind kind) const;
    bool reachable(ControlId id) const;

    std::vector<PlainControl*> controls_;
    std::string title_;
    ControlId focus_ = ControlId::Window;
    bool unloaded_ = false;
    std::unique_ptr<Host> host_;
};

} // namespace maillor::plain
