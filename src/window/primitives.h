#pragma once
// What a toolkit does for the window: the few operations on one of its
// controls that the shared adapters (window/adapters.h) build the whole
// contract of window/controls.h on, and the events it reports back. Each
// toolkit implements these and nothing of the contract itself: a change is
// raised only on a real change, option groups, the caches of texts and
// states live once in the adapters. Texts are UTF-8; places are in twips.

#include "window/controls.h"
#include "window/layout.h"

#include <memory>
#include <string>

namespace maillor {

struct Rect {
    int left, top, width, height;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect rectOf(const ControlDesign& design) {
    return {design.left, design.top, design.width, design.height};
}

// One control of the toolkit. New operations (such as accessible names and
// roles) are added here as further primitives, each toolkit implementing them.
class Primitive {
  public:
    virtual ~Primitive() = default;
    // The text of a text box, the caption of any other control. A text box
    // may report its change from inside this call.
    virtual void setText(const std::string& text) = 0;
    // What a text box holds now, typed or set.
    virtual std::string text() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual void setVisible(bool on) = 0;
    virtual void setBackColour(Colour colour) = 0;
    virtual void setForeColour(Colour colour) = 0;
    // Inside its container.
    virtual void place(const Rect& twips) = 0;
    // Above every other control of its container.
    virtual void raise() = 0;
    virtual void focus() = 0;
    // Holds the keyboard focus, or will once the window shows.
    virtual bool hasFocus() const = 0;
    // A text box's whole text selected, so that typing replaces it.
    virtual void selectAll() = 0;
    // A check box's tick, an option button's dot.
    virtual void setChecked(bool on) = 0;
    virtual bool checked() const = 0;
};

// What the toolkit reports, from its own events, by the control's id. New
// events (such as a change of focus) are added here.
class ToolkitEvents {
  public:
    // A text box's text changed, typed or set; it may come inside setText.
    virtual void changed(ControlId id) = 0;
    // A button pressed; a check box or an option button clicked by the user.
    virtual void clicked(ControlId id) = 0;
    // A key went down in a control made to report keys (codes of window/keys.h).
    virtual void keyDown(ControlId id, int keyCode, int shift) = 0;
    // F1 anywhere in the window, or its About item.
    virtual void help() = 0;

  protected:
    ~ToolkitEvents() = default;
};

// The toolkit's side of the window: it makes each control of the layout
// table, and does what the window itself does.
class Toolkit {
  public:
    // Makes the control of one row inside its container, which is made
    // already: its kind, caption, place, font, and its enabled, visible and
    // ticked state at start. Its events go to events; keys only when asked.
    virtual std::unique_ptr<Primitive> make(const ControlDesign& design, ToolkitEvents& events,
                                            bool reportsKeys) = 0;
    // Every control is made: the toolkit's last touches (tab order...).
    virtual void made() {}
    virtual void setTitle(const std::string& title) = 0;
    // Words for a screen reader to speak now, though no control it is on
    // changed (the results of "Calculer").
    virtual void announce(const std::string& words) = 0;
    // Whether a screen reader listens now; when none does, the words are
    // neither gathered nor announced.
    virtual bool screenReaderListens() const { return true; }
    // The window's outer size, frame included, in pixels at dpi().
    virtual int outerWidthPixels() const = 0;
    virtual int outerHeightPixels() const = 0;
    virtual int dpi() const = 0;
    // Closes the window, which ends the program.
    virtual void closeWindow() = 0;

  protected:
    ~Toolkit() = default;
};

} // namespace maillor
