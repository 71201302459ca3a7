// Start-up, reset and quit, and the switches of the minutes and seconds fields.

#include "webmap/addresses.h"
#include "window/form1.h"

namespace maillor {
namespace {

void setMinutesSeconds(TextBox* minutes, TextBox* seconds, bool enabled) {
    const Colour back =
        Colour::of(enabled ? SystemColour::WindowBackground : SystemColour::Light3D);
    minutes->setEnabled(enabled);
    seconds->setEnabled(enabled);
    minutes->setBackColor(back);
    seconds->setBackColor(back);
}

} // namespace

Form1::Form1(ControlSet& controls, Services& services)
    : Me(controls.window()), Text1(&controls.textBox(ControlId::Text1)),
      Text2(&controls.textBox(ControlId::Text2)), Text3{&controls.textBox(ControlId::Text3_0),
                                                        &controls.textBox(ControlId::Text3_1),
                                                        &controls.textBox(ControlId::Text3_2)},
      Text4{&controls.textBox(ControlId::Text4_0), &controls.textBox(ControlId::Text4_1),
            &controls.textBox(ControlId::Text4_2)},
      Text5(&controls.textBox(ControlId::Text5)), Label1(&controls.label(ControlId::Label1)),
      Label5(&controls.label(ControlId::Label5)), Label6(&controls.label(ControlId::Label6)),
      Label10(&controls.label(ControlId::Label10)), Label12(&controls.label(ControlId::Label12)),
      Command1(&controls.button(ControlId::Command1)),
      Check1(&controls.checkBox(ControlId::Check1)), Check2(&controls.checkBox(ControlId::Check2)),
      Check3(&controls.checkBox(ControlId::Check3)), Check4(&controls.checkBox(ControlId::Check4)),
      Option1{&controls.optionButton(ControlId::Option1_0),
              &controls.optionButton(ControlId::Option1_1)},
      FraFlash(&controls.frame(ControlId::FraFlash)),
      LblflashX(&controls.label(ControlId::LblflashX)), services_(services) {}

void Form1::Form_Load() {
    Option1[0]->setSelected(true);
    Me.setTitle(" Conversion degrés grades MEN" + std::string(15, ' ') + "QV v2.1");
    Label5->setCaption(" Options Kelo : lat/long /NTF  ");
    Label6->setCaption(" Longitude Ouest = négatif" + std::string(6, ' ') + "ex : - 5.3 = O 5.3 ");
    ClearOnEdit = true;
    Command1->setEnabled(false);
    Min3Off();
    Min4Off();
    // The default position in grads, longitude first; the change handling of
    // these writes enables Compute again.
    Text2->setText("-1.1");
    Text1->setText("50.95");
    Label12->setCaption(" Référence : " + std::string(kReferencePage));
    WebConnected = true;
}

void Form1::Command3_Click() {
    Raz();
}

void Form1::Raz() {
    // Emptying a latitude field gives an empty longitude its "0" partner on the
    // way, so a second pass is needed for every field to end empty.
    for (int pass = 0; pass < 2; ++pass) {
        emptyDegreeFields();
        Text1->setText({});
        Text2->setText({});
    }
    ClearOnEdit = true;
    Command1->setEnabled(false);
    Min3Off();
    Min4Off();
}

void Form1::Command2_Click() {
    Me.unload();
}

void Form1::Min3Off() {
    setMinutesSeconds(Text3[1], Text3[2], false);
}
void Form1::Min3On() {
    setMinutesSeconds(Text3[1], Text3[2], true);
}
void Form1::Min4Off() {
    setMinutesSeconds(Text4[1], Text4[2], false);
}
void Form1::Min4On() {
    setMinutesSeconds(Text4[1], Text4[2], true);
}

} // namespace maillor
