// Compute: fills in whichever coordinate format is empty from the other, then
// shows the mesh code. Also the decimal readers of the fields.

#include "convert/angles.h"
#include "convert/decimal.h"
#include "window/form1.h"

#include <algorithm>
#include <cmath>

namespace maillor {

namespace {

// Characters a number is written with; a locale's decimal mark other than "."
// and "," is none of them.
bool numberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == 'E' ||
           c == 'e' || c == ' ';
}

} // namespace

// The fields hold results written with the locale's mark, which must read back
// as the point; the locale is asked only when the text could hold another one.
double Form1::CvDec(const std::string& text) const {
    if (std::all_of(text.begin(), text.end(), numberCharacter))
        return maillor::CvDec(text);
    return maillor::CvDec(text, services_.decimalSeparator());
}

std::string Form1::CvDecUS(const std::string& text) const {
    return maillor::CvDecUS(text);
}

std::string Form1::plainText(double value) const {
    return maillor::plainText(value, services_.decimalSeparator());
}

std::string Form1::resultFormat(double value) const {
    return maillor::resultFormat(value, services_.decimalSeparator());
}

namespace {

// A triple read for the links and the clipboard: degrees of exactly 0 mean no
// position, whatever the minutes and seconds hold.
double tripleDec(const Form1& form, const std::array<TextBox*, 3>& triple) {
    const double degrees = form.CvDec(triple[0]->text());
    if (degrees == 0.0)
        return 0.0;
    return dmsToDegrees(degrees, form.CvDec(triple[1]->text()), form.CvDec(triple[2]->text()));
}

} // namespace

double Form1::Latitude_Dec() const {
    return tripleDec(*this, Text3);
}
double Form1::Longitude_Dec() const {
    return tripleDec(*this, Text4);
}

void Form1::CheckOn() {
    Command1->setEnabled(true);
    Check1->setEnabled(true);
    Check2->setEnabled(true);
}

void Form1::CheckOff() {
    Command1->setEnabled(false);
    Check1->setEnabled(false);
    Check2->setEnabled(false);
}

void Form1::Command1_Click() {
    // Our own writes must not clear the format that was entered.
    ClearOnEdit = false;
    const double offset = parisOffset(Check1->checked(), Check2->checked());

    // A value beyond a double is never written as text: that coordinate is
    // left unconverted and the user hears it.
    const auto write = [this](TextBox* field, double value) {
        if (std::isfinite(value))
            field->setText(resultFormat(value));
        else
            services_.beep();
    };
    const auto gradsToField = [&](TextBox* grads, TextBox* degrees, double off) {
        if (degrees->text().empty())
            write(degrees, gradsToDegrees(CvDec(grads->text()), off));
    };
    const auto tripleToGrads = [&](const std::array<TextBox*, 3>& triple, TextBox* grads,
                                   double off) {
        if (!grads->text().empty())
            return;
        const double value = dmsToDegrees(CvDec(triple[0]->text()), CvDec(triple[1]->text()),
                                          CvDec(triple[2]->text()));
        if (!std::isfinite(value)) {
            services_.beep();
            return;
        }
        if (Check4->checked()) {
            triple[0]->setText(plainText(value));
            triple[1]->setText({});
            triple[2]->setText({});
        }
        write(grads, degreesToGrads(value, off));
    };

    gradsToField(Text1, Text3[0], 0.0);
    gradsToField(Text2, Text4[0], offset);
    tripleToGrads(Text3, Text1, 0.0);
    tripleToGrads(Text4, Text2, offset);

    ClearOnEdit = true;
    CheckOff();
    Coord2MEN();
}

} // namespace maillor
