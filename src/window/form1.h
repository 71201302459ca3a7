#pragma once
// The converter window. It owns the controls and the state; its methods are
// grouped by concern in window/, convert/, mesh/ and webmap/, and call the core.

#include "window/services.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QLabel;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;

namespace maillor {

class Form1 : public QWidget {
    Q_OBJECT

  public:
    // Builds the controls and runs Form_Load.
    explicit Form1(Services& services, QWidget* parent = nullptr);

    // Controls, under their design names (element 0 degrees, 1 minutes, 2 seconds).
    QLineEdit* Text1 = nullptr;        // latitude, grads
    QLineEdit* Text2 = nullptr;        // longitude, grads
    std::array<QLineEdit*, 3> Text3{}; // latitude, degrees
    std::array<QLineEdit*, 3> Text4{}; // longitude, degrees
    QLineEdit* Text5 = nullptr;        // typed mesh code
    QLabel* Label1 = nullptr;          // mesh code shown
    QLabel* label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* Command1 = nullptr;        // Calculer
    QPushButton* Command2 = nullptr;        // Quitter
    QPushButton* Command3 = nullptr;        // Raz
    std::array<QPushButton*, 2> Command4{}; // decode a copied map address
    std::array<QPushButton*, 2> Command5{}; // open a web map
    QPushButton* cmdCoordPresse = nullptr;
    QCheckBox* Check1 = nullptr;            // degrees counted from Paris
    QCheckBox* Check2 = nullptr;            // grads counted from Paris
    QCheckBox* Check3 = nullptr;            // carry a typed mesh into the coordinates
    QCheckBox* Check4 = nullptr;            // rewrite DMS as decimal degrees
    std::array<QRadioButton*, 2> Option1{}; // map on the position / on the typed mesh
    QGroupBox* Frame1 = nullptr;
    QGroupBox* FraFlash = nullptr; // on-screen notice
    QLabel* LblflashX = nullptr;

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
    double CvDec(const QString& text) const;
    QString CvDecUS(const QString& text) const;
    double Latitude_Dec() const;
    double Longitude_Dec() const;
    // Number text in the user's locale.
    QString plainText(double value) const;
    QString resultFormat(double value) const;

    // Mesh code.
    void Coord2MEN();
    void MEN2coord();
    void Option1_Click(int Index);

    // Web maps.
    void OpenGeoportail();
    void OpenGoogleMap();
    void StartProcess(const QString& sFile, const QString& sParameters);
    void Command5_Click(int Index);
    bool IsWebConnected();
    bool IsInetOnline();
    void flash(double couleur, const QString& chn, double delai);
    void Command4_Click(int Index);
    void DecodeGeoportail();
    void DecodeGoogleMap();

    // Clipboard export.
    void cmdCoordPresse_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Raz();
    // Text3(i) then Text4(i), for i = 0, 1, 2.
    void emptyDegreeFields();
    enum class Format { Grads, Degrees };
    void clearOtherFormat(Format cleared, QLineEdit* longitudePartner);
    void buildControls();
    void wireHandlers();

    Services& services_;
};

} // namespace maillor
