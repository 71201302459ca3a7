#pragma once
// The window's design as data: every control with its name, kind, container,
// caption, place and size in twips, colours, font, tab position and initial
// state. Every toolkit back end builds its window from this one table.

#include "window/controls.h"

#include <optional>
#include <span>
#include <string_view>

namespace maillor {

enum class ControlId : std::uint8_t {
    Text1,
    Text2,
    Label1,
    Command1,
    label2,
    Label3,
    Label4,
    Command2,
    Label5,
    Text4_0,
    Label7,
    Text3_1,
    Text3_2,
    Text4_1,
    Text4_2,
    Check1,
    Check2,
    Label8,
    Label6,
    Command3,
    Label9,
    Command4_0,
    Command4_1,
    Command5_0,
    Command5_1,
    Text5,
    Label10,
    cmdCoordPresse,
    Text3_0,
    Frame1,
    Option1_0,
    Option1_1,
    Label11,
    Check3,
    Label12,
    Label13,
    Check4,
    FraFlash,
    LblflashX,
    Window, // the window itself, as a container
};

enum class Kind : std::uint8_t { TextBox, Label, Button, CheckBox, OptionButton, Frame };

// An empty face is the window's default font. A serif face is asked of the
// system as serif, so that a desktop without it gives the nearest one.
struct Font {
    std::string_view face;
    double points = 0;
    bool bold = false;
    bool serif = false;
};

// What a screen reader is told of a control and the window does not draw.
enum class Role : std::uint8_t {
    OfKind,    // the role of its kind: field, label, button, check box...
    Separator, // a rule between two groups, not text
    Group,     // a frame that names the buttons it holds
    Alert,     // a notice: out of reach while hidden, announced with its text when shown
};

struct Accessible {
    std::string_view name;        // empty: the caption names the control
    std::string_view description; // what it does or holds, read after the name
    Role role = Role::OfKind;
    // A label that only names one control is tied to it, and read as its name.
    std::optional<ControlId> labelFor = std::nullopt;
    // A label whose text can be selected and copied, though it never takes
    // the focus.
    bool selectable = false;
};

struct ControlDesign {
    ControlId id;
    std::string_view name; // the design name, without the index
    int index;             // element of a control array, or -1
    Kind kind;
    ControlId container;
    int tab; // tab index of the design; only boxes and buttons take the focus
    std::string_view caption;
    int left, top, width, height;
    std::optional<Colour> back; // none: the toolkit's default
    std::optional<Colour> fore;
    bool graphical; // a button drawn in its own background colour
    Font font;
    bool enabled = true;
    bool visible = true;
    bool checked = false; // ticked check box, selected option button
    bool centred = false;
    Accessible access = {};
};

struct WindowDesign {
    int clientWidth;
    int clientHeight;
    Font font; // default font of the controls
};

extern const WindowDesign kWindow;

// The controls in tab order.
std::span<const ControlDesign> layoutTable();

const ControlDesign& designOf(ControlId id);

// Labels and frames never take the focus.
constexpr bool takesFocus(Kind kind) {
    return kind != Kind::Label && kind != Kind::Frame;
}

} // namespace maillor
