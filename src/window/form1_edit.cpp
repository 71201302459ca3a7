// Field editing: an edit of one format empties the other and forgets the mesh
// code; Enter computes and the arrows move between the grads fields.

#include "window/form1.h"
#include "window/keys.h"

namespace maillor {

using keys::kDown;
using keys::kEnter;
using keys::kUp;

void Form1::emptyDegreeFields() {
    for (int i = 0; i < 3; ++i) {
        Text3[i]->setText({});
        Text4[i]->setText({});
    }
}

// The clearing steps of a change handler run only at rest, and with the
// guard down, so that the writes they make clear nothing in turn.
// Editing a latitude also gives the empty longitude of its format a "0".
void Form1::clearOtherFormat(Format cleared, TextBox* longitudePartner) {
    if (!ClearOnEdit)
        return;
    ClearOnEdit = false;
    if (cleared == Format::Degrees) {
        emptyDegreeFields();
    } else {
        Text1->setText({});
        Text2->setText({});
    }
    if (longitudePartner && longitudePartner->text().empty())
        longitudePartner->setText("0");
    ClearOnEdit = true;
}

void Form1::Text1_Change() {
    CheckOn();
    Label1->setCaption({});
    clearOtherFormat(Format::Degrees, Text2);
}

void Form1::Text2_Change() {
    Label1->setCaption({});
    CheckOn();
    clearOtherFormat(Format::Degrees, nullptr);
}

void Form1::Text3_Change(int /*Index*/) {
    CheckOn();
    Min3On();
    Label1->setCaption({});
    clearOtherFormat(Format::Grads, Text4[0]);
}

void Form1::Text4_Change(int /*Index*/) {
    Min4On();
    CheckOn();
    Label1->setCaption({});
    clearOtherFormat(Format::Grads, nullptr);
}

// Modifier keys are not examined: Shift+Down moves like Down.
void Form1::Text1_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode == kEnter)
        Command1_Click();
    if (KeyCode == kUp || KeyCode == kDown)
        Text2->setFocus();
}

void Form1::Text2_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode == kEnter)
        Command1_Click();
    if (KeyCode == kUp || KeyCode == kDown)
        Text1->setFocus();
}

} // namespace maillor
