// The design's event wiring: which handler each control's event runs.

#include "window/form1.h"

namespace maillor {

void Form1::change(ControlId id) {
    using enum ControlId;
    // Inside this function the using enum hides the members of the same names, so Text1 is the id
    // here and not the text box pointer.
    switch (id) {
    case Text1:
        Text1_Change();
        break;
    case Text2:
        Text2_Change();
        break;
    case Text3_0:
    case Text3_1:
    case Text3_2:
        Text3_Change(designOf(id).index);
        break;
    case Text4_0:
    case Text4_1:
    case Text4_2:
        Text4_Change(designOf(id).index);
        break;
    // Text5 ends here: typing a mesh code runs no handler.
    default:
        break;
    }
}

void Form1::click(ControlId id) {
    using enum ControlId;
    switch (id) {
    case Command1:
        Command1_Click();
        break;
    case Command2:
        Command2_Click();
        break;
    case Command3:
        Command3_Click();
        break;
    case cmdCoordPresse:
        cmdCoordPresse_Click();
        break;
    case Command4_0:
    case Command4_1:
        // The ids of an array share one handler; the layout table supplies the index.
        Command4_Click(designOf(id).index);
        break;
    case Command5_0:
    case Command5_1:
        Command5_Click(designOf(id).index);
        break;
    case Option1_0:
    case Option1_1:
        Option1_Click(designOf(id).index);
        break;
    // The check boxes end here: a tick runs nothing by itself.
    default:
        break;
    }
}

// Must name the same controls as keyDown, which ignores the rest.
bool Form1::hasKeyDown(ControlId id) {
    return id == ControlId::Text1 || id == ControlId::Text2;
}

void Form1::keyDown(ControlId id, int KeyCode, int Shift) {
    if (id == ControlId::Text1)
        Text1_KeyDown(KeyCode, Shift);
    else if (id == ControlId::Text2)
        Text2_KeyDown(KeyCode, Shift);
}

} // namespace maillor
