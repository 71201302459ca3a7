// The short red notice across the middle of the window.

#include "window/form1.h"
#include "window/system_colours.h"
#include "window/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <cmath>

namespace maillor {
namespace {

constexpr double kDay = 86400.0;

} // namespace

void Form1::flash(double couleur, const QString& chn, double delai) {
    setColour(FraFlash, QPalette::Window, colourFromNumber(std::lround(couleur)));
    setColour(LblflashX, QPalette::Window, colourFromNumber(16777215));
    setColour(LblflashX, QPalette::WindowText, colourFromNumber(0));
    FraFlash->setTitle(QString());
    const double heightTw = 800;
    const double widthTw = 100.0 * static_cast<double>(chn.size()) + 200;
    const int width = px(widthTw);
    const int height = px(heightTw);
    FraFlash->setGeometry(frameGeometry().width() / 2 - width / 2, frameGeometry().height() / 2,
                          width, height);
    FraFlash->raise();
    FraFlash->setVisible(true);
    LblflashX->resize(px(widthTw - 200), LblflashX->height());
    LblflashX->setText(chn);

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
    FraFlash->hide();
}

} // namespace maillor
