#pragma once
// The control interfaces of window/controls.h, written once over the
// primitives of any toolkit. Each adapter keeps what it last set, so that the
// change handling, which sets the same states again on every edit, costs the
// toolkit nothing when nothing changes.

#include "window/controls.h"
#include "window/layout.h"
#include "window/primitives.h"

#include <string>
#include <vector>

namespace maillor {

// Where the adapters raise the form's events.
class FormEvents {
  public:
    virtual void change(ControlId id) = 0;
    virtual void click(ControlId id) = 0;
    // The user typed into a text box (a change not made by setText).
    virtual void typed(ControlId id) = 0;
    // The control is about to be disabled while it holds the focus.
    virtual void disablingFocused(ControlId id) = 0;

  protected:
    ~FormEvents() = default;
};

// Enabled, visible, the colours, the caption and the place; colours go to the
// toolkit every time, as it may keep one per enabled state. A control
// disabled while it holds the focus first lets the host move the focus, or
// the toolkit would lose it (Win32) or pass it on (Qt).
template <class Interface> class Adapter : public Interface {
  public:
    Adapter(const ControlDesign& design, Primitive& primitive, FormEvents& events)
        : design_(design), primitive_(primitive), events_(events), caption_(design.caption),
          place_(rectOf(design)), enabled_(design.enabled), visible_(design.visible) {}
    void setEnabled(bool on) override;
    bool enabled() const override { return enabled_; }
    void setVisible(bool on) override;
    bool visible() const override { return visible_; }
    void setBackColor(Colour colour) override { primitive_.setBackColour(colour); }
    void setForeColor(Colour colour) override { primitive_.setForeColour(colour); }

  protected:
    void showCaption(const std::string& caption);
    void moveTo(const Rect& place);

    const ControlDesign& design_;
    Primitive& primitive_;
    FormEvents& events_;
    std::string caption_;
    Rect place_;

  private:
    bool enabled_;
    bool visible_;
};

// A change is raised inside setText, before the writer's next step, and only
// when the text really changed, whether the toolkit reported it from inside
// the write or not at all.
class TextBoxAdapter final : public Adapter<TextBox> {
  public:
    TextBoxAdapter(const ControlDesign& design, Primitive& primitive, FormEvents& events)
        : Adapter(design, primitive, events), text_(design.caption) {}
    const std::string& text() const override { return text_; }
    void setText(const std::string& text) override;
    void setFocus() override { primitive_.focus(); }
    // The toolkit reported a change: raises it if the text is new.
    void changed();

  private:
    std::string text_;
    bool reported_ = false;
    bool writing_ = false;
};

class LabelAdapter final : public Adapter<Label> {
  public:
    using Adapter::Adapter;
    const std::string& caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { showCaption(caption); }
    void setWidth(int twips) override { moveTo({place_.left, place_.top, twips, place_.height}); }
};

class ButtonAdapter final : public Adapter<Button> {
  public:
    using Adapter::Adapter;
    const std::string& caption() const override { return caption_; }
};

class CheckBoxAdapter final : public Adapter<CheckBox> {
  public:
    using Adapter::Adapter;
    // The user ticks the box in the toolkit: it is asked every time.
    bool checked() const override { return primitive_.checked(); }
    void setChecked(bool on) override { primitive_.setChecked(on); }
};

// Selecting a button clears the others of its group and raises its click;
// selecting the one already selected raises none.
class OptionAdapter final : public Adapter<OptionButton> {
  public:
    OptionAdapter(const ControlDesign& design, Primitive& primitive, FormEvents& events)
        : Adapter(design, primitive, events), selected_(design.checked) {}
    bool selected() const override { return selected_; }
    void setSelected(bool on) override;
    // The user clicked it: a click only when the selection moved to it.
    void clicked();

    std::vector<OptionAdapter*> group; // the others of its container

  private:
    void select();

    bool selected_;
};

class FrameAdapter final : public Adapter<Frame> {
  public:
    using Adapter::Adapter;
    void setCaption(const std::string& caption) override { showCaption(caption); }
    void setGeometry(int left, int top, int width, int height) override {
        moveTo({left, top, width, height});
    }
    void bringToFront() override { primitive_.raise(); }
};

} // namespace maillor
