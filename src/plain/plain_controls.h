#pragma once
// Controls in plain C++ for the behaviour tests: they keep what is set on
// them, raise their events synchronously like a real toolkit, and need no
// display and no event loop.

#include "window/controls.h"
#include "window/layout.h"

#include <functional>
#include <optional>
#include <string>

namespace maillor::plain {

// What every plain control keeps.
template <class Interface> class Base : public Interface {
  public:
    explicit Base(const ControlDesign& design)
        : design_(design), enabled_(design.enabled), visible_(design.visible), back_(design.back),
          fore_(design.fore) {}
    void setEnabled(bool on) override { enabled_ = on; }
    bool enabled() const override { return enabled_; }
    void setVisible(bool on) override { visible_ = on; }
    bool visible() const override { return visible_; }
    void setBackColor(Colour colour) override { back_ = colour; }
    void setForeColor(Colour colour) override { fore_ = colour; }

    const ControlDesign& design() const { return design_; }
    // Unset: the toolkit's default colour of the kind.
    std::optional<Colour> backColor() const { return back_; }
    std::optional<Colour> foreColor() const { return fore_; }

  private:
    const ControlDesign& design_;
    bool enabled_;
    bool visible_;
    std::optional<Colour> back_;
    std::optional<Colour> fore_;
};

class PlainTextBox final : public Base<TextBox> {
  public:
    explicit PlainTextBox(const ControlDesign& design) : Base(design), text_(design.caption) {}
    const std::string& text() const override { return text_; }
    // Like the toolkits: an unchanged text raises no change.
    void setText(const std::string& text) override {
        ++writes;
        if (text == text_)
            return;
        text_ = text;
        if (onChange)
            onChange();
    }
    void setFocus() override {
        if (onFocus)
            onFocus();
    }

    int writes = 0;
    std::function<void()> onChange;
    std::function<void()> onFocus;

  private:
    std::string text_;
};

class PlainLabel final : public Base<Label> {
  public:
    explicit PlainLabel(const ControlDesign& design)
        : Base(design), caption_(design.caption), width_(design.width) {}
    const std::string& caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void setWidth(int twips) override { width_ = twips; }
    int width() const { return width_; }

  private:
    std::string caption_;
    int width_;
};

class PlainButton final : public Base<Button> {
  public:
    explicit PlainButton(const ControlDesign& design) : Base(design) {}
    const std::string& caption() const override { return caption_; }

  private:
    std::string caption_{design().caption};
};

class PlainCheckBox final : public Base<CheckBox> {
  public:
    explicit PlainCheckBox(const ControlDesign& design) : Base(design), checked_(design.checked) {}
    bool checked() const override { return checked_; }
    void setChecked(bool on) override { checked_ = on; }

  private:
    bool checked_;
};

class PlainOptionButton final : public Base<OptionButton> {
  public:
    explicit PlainOptionButton(const ControlDesign& design)
        : Base(design), selected_(design.checked) {}
    bool selected() const override { return selected_; }
    // Selecting a button that was not selected clears its group and clicks it.
    void setSelected(bool on) override {
        if (on == selected_)
            return;
        selected_ = on;
        if (on && onSelect)
            onSelect();
    }
    // Cleared by another button of the group: no click.
    void clear() { selected_ = false; }

    std::function<void()> onSelect;

  private:
    bool selected_;
};

struct Rect {
    int left, top, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class PlainFrame final : public Base<Frame> {
  public:
    explicit PlainFrame(const ControlDesign& design)
        : Base(design), caption_(design.caption), geometry_{design.left, design.top, design.width,
                                                            design.height} {}
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void setGeometry(int left, int top, int width, int height) override {
        geometry_ = {left, top, width, height};
    }
    void bringToFront() override { ++raised; }
    const std::string& caption() const { return caption_; }
    Rect geometry() const { return geometry_; }

    int raised = 0;

  private:
    std::string caption_;
    Rect geometry_;
};

} // namespace maillor::plain
