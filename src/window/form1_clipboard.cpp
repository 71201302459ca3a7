// Copying the position to the clipboard as one line, longitude first.

#include "window/form1.h"

#include <cmath>

namespace maillor {

void Form1::cmdCoordPresse_Click() {
    services_.clearClipboard();
    const double lat = Latitude_Dec();
    const double lon = Longitude_Dec();
    if (!std::isfinite(lat) || !std::isfinite(lon)) {
        services_.beep();
        return;
    }
    // The letter names the hemisphere of the longitude it follows.
    const char* letter = lon > 0 ? " E " : " O ";
    services_.setClipboardText(plainText(lon) + letter + "/ " + plainText(lat));
}

} // namespace maillor
