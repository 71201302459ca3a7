#pragma once
// Large text pasted by a user: page text with a map position at its very end,
// so a decoder must search the whole page to be sure no later occurrence
// follows.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace maillor::bench {

// Not in any pasted text: a search for it reads the whole text.
inline constexpr std::string_view kAbsent = "&ll=";

// Markers the decoders look for. None may appear in the page text around the
// position, or the decoders would stop early and the figures would flatter them.
inline constexpr std::array<std::string_view, 15> kMarkers = {"&ll=",
                                                              "&sp",
                                                              "!3d",
                                                              "!4d",
                                                              "q=",
                                                              "/@",
                                                              "/maps/place/",
                                                              "/maps/search/",
                                                              "?c=",
                                                              "&z=",
                                                              "?C=",
                                                              "addFavoriteMarker",
                                                              "interfaceViewer",
                                                              "geoportail.gouv.fr",
                                                              "cartes.gouv.fr"};

// Page text as copied from an archive catalogue: markup, French words,
// numbers with dots and commas, links to other sites. At least size bytes.
inline std::string pageText(std::size_t size) {
    static constexpr std::array<std::string_view, 4> kParagraphs = {
        "<p class=\"fiche\">Borne géodésique n° 1204, relevée le 12.05.1898 ; altitude "
        "152,4 m. Voir la feuille 48 au 1/80000 (<a href=\"https://example.org/fonds/ntf/"
        "index.html\">fonds NTF</a>).</p>\n",
        "<li>Station 17 — latitude 54,3120 gr, longitude 0,8815 gr ; repère scellé dans le mur "
        "nord de l'église, 2,35 m au-dessus du sol.</li>\n",
        "<div id=\"note-3\">Relevé de 1911, cahier 6, pages 14 à 19. Les distances sont "
        "données en toises, converties à 1,949 m près.</div>\n",
        "<td>48.85</td><td>2.35</td><td>Paris, Observatoire</td><td>méridien origine</td>\n",
    };
    std::string text;
    text.reserve(size + 256);
    for (std::size_t i = 0; text.size() < size; ++i)
        text += kParagraphs[i % kParagraphs.size()];
    return text;
}

// True when the page text holds no marker.
inline bool markerFree(std::string_view page) {
    for (std::string_view marker : kMarkers)
        if (page.find(marker) != std::string_view::npos)
            return false;
    return true;
}

struct AddressForm {
    const char* name;
    bool google; // read by the Google Maps decoder, else by the portal decoder
    std::string_view tail;
};

// Every form each decoder reads, as a user copies it.
inline constexpr std::array<AddressForm, 5> kForms = {{
    {"Geoportail/address", false,
     "https://www.geoportail.gouv.fr/carte?c=2.3522219,48.856614&z=15"
     "&l=GEOGRAPHICALGRIDSYSTEMS.PLANIGNV2$GEOPORTAIL:OGC:WMTS(1)&permalink=yes\n"},
    {"Geoportail/pageText", false,
     "<script>viewer.addFavoriteMarker(-1.5537,47.2184,\"Nantes\");interfaceViewer.show();"
     "</script>\n"},
    {"GoogleMap/place", true,
     "https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2944813,17z/"
     "data=!3m1!4b1!4m6!3m5!1s0x47e66e2964e34e2d:0x8ddca9ee380ef7e0!8m2!3d48.8583701"
     "!4d2.2944813!16zL20vMDJqODE\n"},
    // The address this program builds.
    {"GoogleMap/query", true, "https://www.google.com/maps?q=48.856614%2C2.3522219\n"},
    // The centre of the view alone, as the address bar shows it after panning.
    {"GoogleMap/view", true, "https://www.google.com/maps/@48.856614,2.3522219,15z\n"},
}};

// size bytes exactly: page text cut to leave room for the address.
inline std::string pasted(const std::string& page, const AddressForm& form, std::size_t size) {
    std::string text = page.substr(0, size - form.tail.size());
    text += form.tail;
    return text;
}

} // namespace maillor::bench
