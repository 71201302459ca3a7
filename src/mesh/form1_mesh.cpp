// The mesh code in the window: shown after Compute, typed for the map buttons,
// and the choice between the position and a typed code.

#include "mesh/mesh.h"
#include "window/form1.h"
#include "window/system_colours.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace maillor {
namespace {

bool blank(const QString& text) {
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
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
    Label1->setText(QString::fromStdString(shownForm(*code)));
}

void Form1::MEN2coord() {
    const TypedMesh mesh = readTypedCode(Text5->text().toStdString());
    if (mesh.status == TypedMeshStatus::Rejected) {
        services_.messageBox(QString::fromUtf8(kMeshEntryError.data(),
                                               static_cast<qsizetype>(kMeshEntryError.size())));
        services_.beep();
        return;
    }
    if (mesh.status == TypedMeshStatus::OutOfRange) {
        services_.beep();
        return;
    }
    if (!Check3->isChecked())
        return;
    // Minutes and seconds typed earlier would add to the carried position.
    for (QLineEdit* field : {Text3[0], Text3[1], Text3[2], Text4[0], Text4[1], Text4[2]})
        field->clear();
    Text3[0]->setText(plainText(mesh.latDeg));
    Text4[0]->setText(plainText(mesh.lonDeg));
    Command1_Click();
}

void Form1::Option1_Click(int Index) {
    const bool mesh = Index == 1;
    if (Index != 0 && Index != 1)
        return;
    Option1[Index]->setChecked(true);
    Label10->setEnabled(mesh);
    Text5->setEnabled(mesh);
    if (!mesh)
        setColour(Text5, QPalette::Base, systemColour(SystemColour::MenuBackground));
    Check3->setEnabled(mesh);
    if (mesh)
        setColour(Text5, QPalette::Base, Qt::white);
}

} // namespace maillor
