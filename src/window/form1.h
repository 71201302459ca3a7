#pragma once
// The converter window's behaviour, apart from any toolkit. It owns the state
// and reaches its controls through the interfaces of window/controls.h; its
// methods are grouped by concern in window/, convert/, mesh/ and webmap/, and
// call the core. The host (window/host.h) builds the controls from the layout
// table and turns the toolkit's events into change(), click() and keyDown().

#include "window/controls.h"
#include "window/layout.h"
#include "window/services.h"

#include <array>
#include <string>

namespace maillor {

// What a back end gives the form: its controls by id, and the window.
class ControlSet {
  public:
    virtual TextBox& textBox(ControlId id) = 0;
    virtual Label& label(ControlId id) = 0;
    virtual Button& button(ControlId id) = 0;
    virtual CheckBox& checkBox(ControlId id) = 0;
    virtual OptionButton& optionButton(ControlId id) = 0;
    virtual Frame& frame(ControlId id) = 0;
    virtual Window& window() = 0;

  protected:
    ~ControlSet() = default;
};

class Form1 {
  public:
    // Binds the controls; the back end then wires its events and calls Form_Load.
    Form1(ControlSet& controls, Services& services);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Events, as the back end delivers them; each runs the handler that the
    // design wires to that control, if any.
    void change(ControlId id);
    void click(ControlId id);
    void keyDown(ControlId id, int KeyCode, int Shift);
    // Whether the design wires a KeyDown handler to the control.
    static bool hasKeyDown(ControlId id);

    // Controls, under their design names (element 0 degrees, 1 minutes, 2 seconds).
    Window& Me;
    TextBox* Text1;                // latitude, grads
    TextBox* Text2;                // longitude, grads
    std::array<TextBox*, 3> Text3; // latitude, degrees
    std::array<TextBox*, 3> Text4; // longitude, degrees
    TextBox* Text5;                // typed mesh code
    Label* Label1;                 // mesh code shown
    Label* Label5;
    Label* Label6;
    Label* Label10;
    Label* Label12;
    Button* Command1;                     // Calculer
    CheckBox* Check1;                     // degrees counted from Paris
    CheckBox* Check2;                     // grads counted from Paris
    CheckBox* Check3;                     // carry a typed mesh into the coordinates
    CheckBox* Check4;                     // rewrite DMS as decimal degrees
    std::array<OptionButton*, 2> Option1; // map on the position / on the typed mesh
    Frame* FraFlash;                      // on-screen notice
    Label* LblflashX;

    // Guard of the change handling: True at rest.
    bool ClearOnEdit = true;
    // Result of the last connection test; links open only when True.
    bool WebConnected = true;

    // Start-up, reset and quit.
    void Form_Load();
    void Command2_Click();
    void Command3_Click();
    void Min3Off();
    void Min3On();
    void Min4Off();
    void Min4On();

    // Field editing.
    void Text1_Change();
    void Text2_Change();
    void Text3_Change(int Index);
    void Text4_Change(int Index);
    void Text1_KeyDown(int KeyCode, int Shift);
    void Text2_KeyDown(int KeyCode, int Shift);

    // Compute and decimal text.
    void Command1_Click();
    void CheckOn();
    void CheckOff();
    double CvDec(const std::string& text) const;
    std::string CvDecUS(const std::string& text) const;
    double Latitude_Dec() const;
    double Longitude_Dec() const;
    // Number text in the user's locale.
    std::string plainText(double value) const;
    std::string resultFormat(double value) const;

    // Mesh code.
    void Coord2MEN();
    void MEN2coord();
    void Option1_Click(int Index);

    // Web maps.
    void OpenGeoportail();
    void OpenGoogleMap();
    void StartProcess(const std::string& sFile, const std::string& sParameters);
    void Command5_Click(int Index);
    bool IsWebConnected();
    bool IsInetOnline();
    void flash(double couleur, const std::string& chn, double delai);
    void Command4_Click(int Index);
    void DecodeGeoportail();
    void DecodeGoogleMap();

    // Clipboard export.
    void cmdCoordPresse_Click();

  private:
    void Raz();
    // Text3(i) then Text4(i), for i = 0, 1, 2.
    void emptyDegreeFields();
    enum class Format { Grads, Degrees };
    void clearOtherFormat(Format cleared, TextBox* longitudePartner);

    Services& services_;
};

} // namespace maillor
