// The short red notice across the middle of the window.

#include "window/form1.h"

#include <cmath>

namespace maillor {
namespace {

constexpr double kDay = 86400.0;

// Characters, not bytes: the notice is sized by what it shows.
int characters(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

void Form1::flash(double couleur, const std::string& chn, double delai) {
    FraFlash->setBackColor(Colour::fromNumber(std::lround(couleur)));
    LblflashX->setBackColor(Colour::fromNumber(16777215));
    LblflashX->setForeColor(Colour::fromNumber(0));
    FraFlash->setCaption({});
    const int height = 800;
    const int width = 100 * characters(chn) + 200;
    FraFlash->setGeometry(Me.outerWidth() / 2 - width / 2, Me.outerHeight() / 2, width, height);
    FraFlash->bringToFront();
    FraFlash->setVisible(true);
    LblflashX->setWidth(width - 200);
    LblflashX->setCaption(chn);

    // The start is rounded to a whole second, so the notice lasts between 0
    // and 1 second for half a second asked.
    double previous = services_.timeOfDay();
    const double start = std::round(previous);
    const float end = static_cast<float>(start + delai);
    // The time of day goes back when it passes midnight, and when the clock is
    // set back; an event inside the wait may also last past midnight. A step
    // back of more than half a day is midnight, any other only stops the wait's
    // clock, so the wait never outlasts its end by more than a turn.
    double shift = 0;
    for (;;) {
        const double reading = services_.timeOfDay();
        if (reading < previous)
            shift += previous - reading > kDay / 2 ? kDay : previous - reading;
        previous = reading;
        if (!(end > static_cast<float>(reading + shift)))
            break;
        FraFlash->setVisible(true);
        services_.processEvents();
    }
    FraFlash->setVisible(false);
}

} // namespace maillor
