// The mesh code in the window: shown after Compute, typed for the map buttons,
// and the choice between the position and a typed code.

#include "mesh/mesh.h"
#include "window/form1.h"

#include <algorithm>

namespace maillor {
namespace {

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

} // namespace

void Form1::Coord2MEN() {
    if (blank(Text1->text()) || blank(Text2->text()))
        return;
    const auto code = meshFromGrads(CvDec(Text1->text()), CvDec(Text2->text()));
    if (!code) {
        services_.beep();
        return;
    }
    Label1->setCaption(shownForm(*code));
}

void Form1::MEN2coord() {
    const TypedMesh mesh = readTypedCode(Text5->text());
    if (mesh.status == TypedMeshStatus::Rejected) {
        services_.messageBox(std::string(kMeshEntryError));
        services_.beep();
        return;
    }
    if (mesh.status == TypedMeshStatus::OutOfRange) {
        services_.beep();
        return;
    }
    if (!Check3->checked())
        return;
    // Minutes and seconds typed earlier would add to the carried position.
    for (TextBox* field : {Text3[0], Text3[1], Text3[2], Text4[0], Text4[1], Text4[2]})
        field->setText({});
    Text3[0]->setText(plainText(mesh.latDeg));
    Text4[0]->setText(plainText(mesh.lonDeg));
    Command1_Click();
}

void Form1::Option1_Click(int Index) {
    if (Index != 0 && Index != 1)
        return;
    const bool mesh = Index == 1;
    Option1[Index]->setSelected(true);
    Label10->setEnabled(mesh);
    Text5->setEnabled(mesh);
    if (!mesh)
        Text5->setBackColor(Colour::of(SystemColour::MenuBackground));
    Check3->setEnabled(mesh);
    if (mesh)
        Text5->setBackColor(Colour::fromNumber(16777215));
}

} // namespace maillor
