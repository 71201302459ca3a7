// Reading a position back from a map address or page text on the clipboard.

#include "webmap/decode.h"
#include "window/form1.h"

namespace maillor {

void Form1::Command4_Click(int Index) {
    if (Index == 0)
        DecodeGeoportail();
    else if (Index == 1)
        DecodeGoogleMap();
}

// Decoded numbers are written with a dot on every locale.
void Form1::DecodeGeoportail() {
    emptyDegreeFields();
    const Decoded found = decodeGeoportail(services_.clipboardText());
    if (found.failed || !found.lat || !found.lon) {
        services_.beep();
        return;
    }
    Text4[0]->setText(CvDecUS(plainText(*found.lon)));
    Text3[0]->setText(CvDecUS(plainText(*found.lat)));
}

void Form1::DecodeGoogleMap() {
    emptyDegreeFields();
    const Decoded found = decodeGoogleMap(services_.clipboardText());
    if (found.lat)
        Text3[0]->setText(CvDecUS(plainText(*found.lat)));
    if (found.lon && !found.failed)
        Text4[0]->setText(CvDecUS(plainText(*found.lon)));
    if (found.failed || !found.lat || !found.lon)
        services_.beep();
}

} // namespace maillor
