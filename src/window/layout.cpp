// The window as designed. Captions are the design's own, blanks included.

#include "window/layout.h"

#include <array>

namespace maillor {
namespace {

using enum ControlId;
using K = Kind;

constexpr std::string_view kTimes = "Times New Roman";
constexpr Font kDefault{};
constexpr Font times(double points, bool bold = false) {
    return {kTimes, points, bold, true};
}

constexpr Colour kPaleGreen = Colour::fromRgb(192, 255, 192);
constexpr Colour kLightCyan = Colour::fromRgb(128, 255, 255);
constexpr Colour kLightOrange = Colour::fromRgb(255, 192, 128);
constexpr Colour kLightGreen = Colour::fromRgb(128, 255, 128);
constexpr Colour kWhite = Colour::fromRgb(255, 255, 255);
constexpr Colour kRed = Colour::fromRgb(255, 0, 0);
// Text on the light fixed backgrounds, whatever the desktop's theme.
constexpr Colour kBlack = Colour::fromRgb(0, 0, 0);
constexpr Colour kMenu = Colour::of(SystemColour::MenuBackground);
constexpr auto kNone = std::nullopt;

// Degree headings are spaced with blanks to sit over their columns; the rule
// is 127 hyphens.
constexpr std::string_view kDegreeHeading = "Degrés         Min          Sec";
constexpr std::string_view kRule =
    "-------------------------------------------------------------------"
    "------------------------------------------------------------";

// clang-format off
constexpr std::array<ControlDesign, 39> kControls{{
    // id, name, index, kind, container, tab, caption, left, top, width, height,
    // back, fore, graphical, font, enabled, visible, checked, centred,
    // then what a screen reader is told: name, description, role, the control a
    // label names, whether its text can be selected
    {Text1, "Text1", -1, K::TextBox, Window, 0, "", 960, 960, 1695, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Latitude en grades", "Latitude en grades, positive au nord. Entrée calcule ; flèche haut ou bas : longitude en grades"}},
    {Text2, "Text2", -1, K::TextBox, Window, 1, "", 960, 480, 1695, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Longitude en grades", "Longitude en grades, négative à l'ouest. Entrée calcule ; flèche haut ou bas : latitude en grades"}},
    {Label1, "Label1", -1, K::Label, Window, 2, "", 1200, 1800, 1215, 375, kPaleGreen, kBlack, false, times(12, true), true, true, false, false,
     {"", "Code de maille MEN de la position, donné par Calculer"}},
    {Command1, "Command1", -1, K::Button, Window, 3, "Calculer", 3240, 1800, 2775, 375, kLightCyan, kBlack, true, kDefault, true, true, false, false,
     {"", "Remplir le format vide à partir de l'autre et donner la maille MEN"}},
    {label2, "label2", -1, K::Label, Window, 4, "Latitude", 120, 960, 615, 255, kNone, kNone, false, kDefault, true, true, false, false,
     {"", "", Role::OfKind, Text1}},
    {Label3, "Label3", -1, K::Label, Window, 5, "Longitude", 120, 480, 735, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"", "", Role::OfKind, Text2}},
    {Label4, "Label4", -1, K::Label, Window, 6, "MEN", 360, 1800, 735, 255, kNone, kNone, false, times(12, true), true, true, false, false,
     {"", "", Role::OfKind, Label1}},
    {Command2, "Command2", -1, K::Button, Window, 7, "Quitter", 4200, 2280, 1815, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"", "Fermer la fenêtre"}},
    {Label5, "Label5", -1, K::Label, Window, 8, "Label5", 120, 2400, 2775, 255, kNone, kNone, false, kDefault},
    {Text4_0, "Text4", 0, K::TextBox, Window, 9, "", 3480, 480, 1095, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Longitude, degrés", "Degrés de longitude, ou degrés décimaux si minutes et secondes restent vides"}},
    {Label7, "Label7", -1, K::Label, Window, 10, kDegreeHeading, 3960, 120, 2055, 255, kNone, kNone, false, kDefault, true, true, false, false,
     {"Degrés, minutes, secondes", ""}},
    {Text3_1, "Text3", 1, K::TextBox, Window, 11, "", 4800, 960, 495, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Latitude, minutes", ""}},
    {Text3_2, "Text3", 2, K::TextBox, Window, 12, "", 5520, 960, 495, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Latitude, secondes", ""}},
    {Text4_1, "Text4", 1, K::TextBox, Window, 13, "", 4800, 480, 495, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Longitude, minutes", ""}},
    {Text4_2, "Text4", 2, K::TextBox, Window, 14, "", 5520, 480, 495, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Longitude, secondes", ""}},
    {Check1, "Check1", -1, K::CheckBox, Window, 15, "/ Paris", 3480, 1440, 855, 255, kNone, kNone, false, kDefault, true, true, false, false,
     {"Degrés comptés depuis Paris", "Coché : les longitudes en degrés partent du méridien de Paris, sinon de Greenwich"}},
    {Check2, "Check2", -1, K::CheckBox, Window, 16, "/ Paris", 960, 1440, 1095, 255, kNone, kNone, false, kDefault, true, true, true, false,
     {"Grades comptés depuis Paris", "Coché : les longitudes en grades partent du méridien de Paris, sinon de Greenwich"}},
    {Label8, "Label8", -1, K::Label, Window, 17, "Grades", 480, 120, 615, 255, kNone, kNone, false, kDefault},
    {Label6, "Label6", -1, K::Label, Window, 18, "Label6", 120, 3000, 3855, 255, kNone, kNone, false, kDefault},
    {Command3, "Command3", -1, K::Button, Window, 19, "Raz", 3240, 2280, 735, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"", "Effacer les coordonnées"}},
    {Label9, "Label9", -1, K::Label, Window, 20, kRule, 240, 3800, 5895, 165, kNone, kNone, false, times(6), true, true, false, false,
     {"", "", Role::Separator}},
    {Command4_0, "Command4", 0, K::Button, Window, 21, "Geoportail => coord", 720, 3360, 1800, 375, kLightOrange, kBlack, true, times(8.25), true, true, false, false,
     {"Geoportail vers coordonnées", "Lire la position d'une adresse Géoportail copiée"}},
    {Command4_1, "Command4", 1, K::Button, Window, 22, "GoogleMap => coord", 3480, 3360, 1800, 375, kLightGreen, kBlack, true, times(8.25), true, true, false, false,
     {"GoogleMap vers coordonnées", "Lire la position d'une adresse ou d'un point Google Maps copié"}},
    {Command5_0, "Command5", 0, K::Button, Window, 23, " Geoportail", 3120, 4200, 1080, 495, kLightOrange, kBlack, true, times(8.25), true, true, false, false,
     {"Geoportail", "Ouvrir la position, ou la maille choisie, sur Géoportail"}},
    {Command5_1, "Command5", 1, K::Button, Window, 24, " GoogleMap", 4680, 4200, 1080, 495, kLightGreen, kBlack, true, times(8.25), true, true, false, false,
     {"GoogleMap", "Ouvrir la position, ou la maille choisie, sur Google Maps"}},
    {Text5, "Text5", -1, K::TextBox, Window, 25, "2031B", 2160, 4680, 615, 285, kMenu, kNone, false, kDefault, false, true, false, false,
     {"Code de maille MEN à afficher", "Cinq caractères, comme 2031B : la maille sur laquelle les cartes s'ouvrent"}},
    {Label10, "Label10", -1, K::Label, Window, 26, "Choix MEN", 1080, 4720, 855, 255, kNone, kNone, false, kDefault, false, true, false, false,
     {"", "", Role::OfKind, Text5}},
    {cmdCoordPresse, "cmdCoordPresse", -1, K::Button, Window, 27, "Coord => presse papier", 3240, 2700, 1935, 255, kNone, kNone, false, times(8.25), true, true, false, false,
     {"Coord vers presse-papiers", "Copier la position dans le presse-papiers, sur une ligne"}},
    {Text3_0, "Text3", 0, K::TextBox, Window, 28, "", 3480, 960, 1095, 375, kNone, kNone, false, kDefault, true, true, false, false,
     {"Latitude, degrés", "Degrés de latitude, ou degrés décimaux si minutes et secondes restent vides"}},
    {Frame1, "Frame1", -1, K::Frame, Window, 29, "", 480, 4400, 2415, 200, kNone, kNone, false, kDefault, true, true, false, false,
     {"Cartes centrées sur", "", Role::Group}},
    {Option1_0, "Option1", 0, K::OptionButton, Frame1, 30, "/ coordonnées", 120, 0, 1455, 195, kNone, kNone, false, kDefault, true, true, true, false,
     {"coordonnées", "Les boutons de carte s'ouvrent sur la position"}},
    {Option1_1, "Option1", 1, K::OptionButton, Frame1, 31, "/ MEN", 1680, 0, 855, 195, kNone, kNone, false, kDefault, true, true, false, false,
     {"MEN", "Les boutons de carte s'ouvrent sur la maille choisie"}},
    {Label11, "Label11", -1, K::Label, Window, 32, "COORDONNEES", 1800, 120, 1455, 255, kNone, kNone, false, times(9, true)},
    {Check3, "Check3", -1, K::CheckBox, Window, 35, "avec report dans les coordonnées", 3120, 4750, 2055, 195, kNone, kNone, false, times(6), false, true, true, false,
     {"", "Coché : la position de la maille choisie est aussi écrite dans les coordonnées"}},
    {Label12, "Label12", -1, K::Label, Window, 36, "Label12", 240, 5160, 5775, 200, kNone, kNone, false, times(8.25), true, true, false, false,
     {"", "Page de référence ; le texte peut être sélectionné et copié", Role::OfKind, std::nullopt, true}},
    {Label13, "Label13", -1, K::Label, Window, 37, "Appel carte Web", 480, 4000, 1455, 255, kNone, kNone, false, times(8.25, true)},
    {Check4, "Check4", -1, K::CheckBox, Window, 38, "Dms > Decimal", 4560, 1440, 1575, 255, kNone, kNone, false, kDefault, true, true, false, false,
     {"Degrés minutes secondes en décimal", "Coché : Calculer réécrit en degrés décimaux les degrés, minutes et secondes saisis"}},
    {FraFlash, "FraFlash", -1, K::Frame, Window, 39, "FraFlash", 5160, 2880, 2175, 495, kMenu, kNone, false, times(8.25), true, false, false, false,
     {"", "", Role::Alert}},
    {LblflashX, "LblflashX", -1, K::Label, FraFlash, 40, "LblflashX", 120, 360, 2775, 255, kWhite, kRed, false, times(9.75), true, true, false, true},
}};
// clang-format on

constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (static_cast<std::size_t>(kControls[i].id) != i)
            return false;
    return true;
}
static_assert(inIdOrder(), "designOf() looks controls up by id");
static_assert(kRule.size() == 127);

} // namespace

// The design's boxes were drawn for a narrow default face: in Arial's widths
// "/ MEN" and "Longitude" lose their last letter. Liberation Sans Narrow
// (Arial Narrow's widths, in fonts-liberation) shows every caption whole with
// a few pixels to spare, and 8 points keeps the option buttons' 13 pixels.
const WindowDesign kWindow{6210, 5580, {"Liberation Sans Narrow", 8, false}};

std::span<const ControlDesign> layoutTable() {
    return kControls;
}

const ControlDesign& designOf(ControlId id) {
    return kControls[static_cast<std::size_t>(id)];
}

} // namespace maillor
