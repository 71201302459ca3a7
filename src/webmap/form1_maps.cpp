// The web map buttons: connection tests, Compute, then the link of the chosen
// service, centred on the position or on the typed mesh.

#include "convert/decimal.h"
#include "webmap/links.h"
#include "window/form1.h"

#include <cmath>
#include <optional>

namespace maillor {
namespace {

constexpr const char* kNotice = "   Internet non connecté  !     ";
constexpr const char* kOfflineMessage = "Internet non connecté";
constexpr double kNoticeColour = 255; // red
constexpr double kNoticeSeconds = 0.5;

} // namespace

void Form1::Command5_Click(int Index) {
    WebConnected = true;
    if (!IsWebConnected()) {
        flash(kNoticeColour, kNotice, kNoticeSeconds);
        WebConnected = false;
    }
    Command1_Click();
    if (IsInetOnline()) {
        if (Index == 0)
            OpenGeoportail();
        else if (Index == 1)
            OpenGoogleMap();
    } else {
        services_.messageBox(kOfflineMessage);
    }
}

bool Form1::IsWebConnected() {
    return services_.internetConnected();
}

bool Form1::IsInetOnline() {
    return !services_.offline();
}

void Form1::OpenGeoportail() {
    if (!Option1[0]->selected())
        MEN2coord();
    // A comma ends the number here, so "0,5" counts as no latitude.
    if (readNumberDot(Text3[0]->text()) == 0.0) {
        Text3[0]->setText(plainText(kFallbackLatDeg));
        Text4[0]->setText(plainText(kFallbackLonDeg));
    }
    std::optional<double> lon;
    if (!Text4[0]->text().empty())
        lon = Longitude_Dec();
    const double lat = Latitude_Dec();
    // No address can hold a position beyond a double: give up quietly.
    if (!std::isfinite(lat) || (lon && !std::isfinite(*lon)))
        return;
    const std::string link = geoportailLink(lon, lat, services_.decimalSeparator());
    if (WebConnected)
        StartProcess(link, {});
}

void Form1::OpenGoogleMap() {
    if (!Option1[0]->selected())
        MEN2coord();
    std::optional<double> lat;
    std::optional<double> lon;
    if (!Text3[0]->text().empty()) {
        lat = Latitude_Dec();
        if (!Text4[0]->text().empty())
            lon = Longitude_Dec();
    }
    if ((lat && !std::isfinite(*lat)) || (lon && !std::isfinite(*lon)))
        return;
    const std::string link = googleMapLink(lat, lon, services_.decimalSeparator());
    if (WebConnected)
        StartProcess(link, {});
}

// The address goes to the desktop's handler as one argument, never through a
// shell; no link of ours has parameters, so sParameters is unused.
void Form1::StartProcess(const std::string& sFile, const std::string& /*sParameters*/) {
    services_.openUrl(sFile);
}

} // namespace maillor
