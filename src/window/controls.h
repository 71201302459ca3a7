#pragma once
// What the window's behaviour needs of its controls, whatever toolkit draws
// them. Texts are UTF-8; positions and sizes are in twips, as in the design.

#include <cstdint>
#include <string>

namespace maillor {

// The system colours the design names by role; a back end maps them to the
// desktop's palette, so they follow the user's theme.
enum class SystemColour : std::uint8_t {
    None,
    MenuBackground,   // the mesh entry field while it is off, the notice frame
    Light3D,          // minutes and seconds fields while they are off
    WindowBackground, // an editable field
};

// A colour as the design writes it: red + 256 green + 65536 blue, or a
// system colour by role.
struct Colour {
    long rgb = 0;
    SystemColour system = SystemColour::None;

    static constexpr Colour fromRgb(int red, int green, int blue) {
        return {red + 256L * green + 65536L * blue, SystemColour::None};
    }
    static constexpr Colour fromNumber(long value) {
        return {value & 0xFFFFFF, SystemColour::None};
    }
    static constexpr Colour of(SystemColour role) { return {0, role}; }
    constexpr int red() const { return static_cast<int>(rgb & 0xFF); }
    constexpr int green() const { return static_cast<int>((rgb >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>((rgb >> 16) & 0xFF); }
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

class Control {
  public:
    virtual ~Control() = default;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
    virtual void setVisible(bool on) = 0;
    virtual bool visible() const = 0;
    virtual void setBackColor(Colour colour) = 0;
    virtual void setForeColor(Colour colour) = 0;
};

// A text box raises its change event inside setText, before the writer's
// next step, and only when the text really changes.
class TextBox : public Control {
  public:
    virtual const std::string& text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setFocus() = 0;
};

class Label : public Control {
  public:
    virtual const std::string& caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setWidth(int twips) = 0;
};

class Button : public Control {
  public:
    virtual const std::string& caption() const = 0;
};

class CheckBox : public Control {
  public:
    virtual bool checked() const = 0;
    virtual void setChecked(bool on) = 0;
};

// Selecting a button of a group deselects the others; selecting the one
// already selected raises no click.
class OptionButton : public Control {
  public:
    virtual bool selected() const = 0;
    virtual void setSelected(bool on) = 0;
};

// A frame holds controls; when shown it is drawn above every other control.
class Frame : public Control {
  public:
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setGeometry(int left, int top, int width, int height) = 0;
    virtual void bringToFront() = 0;
};

class Window {
  public:
    virtual void setTitle(const std::string& title) = 0;
    virtual const std::string& title() const = 0;
    // The window's outer size, frame included, in twips.
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    // Unloads the window, which ends the program.
    virtual void unload() = 0;

  protected:
    ~Window() = default;
};

} // namespace maillor
