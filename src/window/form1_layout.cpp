// The controls of Form1: names, captions, places, colours, fonts and tab order
// as designed, and the wiring of their events to the handlers.

#include "window/form1.h"
#include "window/system_colours.h"
#include "window/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace maillor {
namespace {

// Takes twips measured from the parent's corner. A control inside Frame1 or FraFlash is therefore
// placed relative to that frame and moves with it.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

QFont times(double points, bool bold = false) {
    QFont font(QStringLiteral("Times New Roman"));
    // Where Times New Roman is not installed, the hint makes Qt look for another serif face.
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The field has no caption, so the accessible name is what a screen reader announces; it is read
// as UTF-8 because some names hold accents. The parent owns and deletes the box.
QLineEdit* textBox(QWidget* parent, const char* accessibleName, int left, int top, int width,
                   int height) {
    auto* box = new QLineEdit(parent);
    place(box, left, top, width, height);
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    return box;
}

QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* l = new QLabel(caption, parent);
    place(l, left, top, width, height);
    return l;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(caption, parent);
    place(b, left, top, width, height);
    return b;
}

// A button drawn in its own background colour.
void colourButton(QPushButton* b, const QColor& colour) {
    setColour(b, QPalette::Button, colour);
    b->setAutoFillBackground(true);
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height) {
    auto* c = new QCheckBox(caption, parent);
    place(c, left, top, width, height);
    return c;
}

} // namespace

// Creates the controls, then sets the states that differ from the defaults. It has to run before
// wireHandlers, which uses the pointers assigned here; with nothing connected yet, the texts and
// ticks set here reach no handler.
void Form1::buildControls() {
    // The places below are absolute, with no layout manager to adapt them, so the size is fixed.
    // At 96 dpi a pixel is 15 twips, which makes 414 by 372 pixels.
    setFixedSize(px(6210), px(5580));
    // The design's sizes fit a small, narrow sans-serif face.
    QFont small(QStringLiteral("Arial"));
    small.setStyleHint(QFont::SansSerif);
    small.setPointSizeF(8);
    // Children inherit this font unless they get their own from times() below.
    setFont(small);

    // Degree headings are spaced with blanks to sit over their columns.
    const QString degreeHeading = QStringLiteral("Degrés") + QString(9, ' ') +
                                  QStringLiteral("Min") + QString(10, ' ') + QStringLiteral("Sec");

    Text1 = textBox(this, "Latitude en grades", 960, 960, 1695, 375);
    Text2 = textBox(this, "Longitude en grades", 960, 480, 1695, 375);
    Label1 = label(this, QString(), 1200, 1800, 1215, 375);
    Label1->setAccessibleDescription(QStringLiteral("Code de maille MEN"));
    Command1 = button(this, QStringLiteral("Calculer"), 3240, 1800, 2775, 375);
    label2 = label(this, QStringLiteral("Latitude"), 120, 960, 615, 255);
    Label3 = label(this, QStringLiteral("Longitude"), 120, 480, 735, 375);
    Label4 = label(this, QStringLiteral("MEN"), 360, 1800, 735, 255);
    Command2 = button(this, QStringLiteral("Quitter"), 4200, 2280, 1815, 375);
    Label5 = label(this, QStringLiteral("Label5"), 120, 2400, 2775, 255);
    Text4[0] = textBox(this, "Longitude, degrés", 3480, 480, 1095, 375);
    Label7 = label(this, degreeHeading, 3960, 120, 2055, 255);
    Text3[1] = textBox(this, "Latitude, minutes", 4800, 960, 495, 375);
    Text3[2] = textBox(this, "Latitude, secondes", 5520, 960, 495, 375);
    Text4[1] = textBox(this, "Longitude, minutes", 4800, 480, 495, 375);
    Text4[2] = textBox(this, "Longitude, secondes", 5520, 480, 495, 375);
    Check1 = checkBox(this, QStringLiteral("/ Paris"), 3480, 1440, 855, 255);
    Check1->setAccessibleName(QStringLiteral("Degrés comptés depuis Paris"));
    Check2 = checkBox(this, QStringLiteral("/ Paris"), 960, 1440, 1095, 255);
    Check2->setAccessibleName(QStringLiteral("Grades comptés depuis Paris"));
    Label8 = label(this, QStringLiteral("Grades"), 480, 120, 615, 255);
    Label6 = label(this, QStringLiteral("Label6"), 120, 3000, 3855, 255);
    Command3 = button(this, QStringLiteral("Raz"), 3240, 2280, 735, 375);
    Label9 = label(this, QString(127, '-'), 240, 3800, 5895, 165);
    Command4[0] = button(this, QStringLiteral("Geoportail => coord"), 720, 3360, 1800, 375);
    Command4[1] = button(this, QStringLiteral("GoogleMap => coord"), 3480, 3360, 1800, 375);
    Command5[0] = button(this, QStringLiteral(" Geoportail"), 3120, 4200, 1080, 495);
    Command5[1] = button(this, QStringLiteral(" GoogleMap"), 4680, 4200, 1080, 495);
    Text5 = textBox(this, "Code de maille MEN à afficher", 2160, 4680, 615, 285);
    Text5->setText(QStringLiteral("2031B"));
    Label10 = label(this, QStringLiteral("Choix MEN"), 1080, 4720, 855, 255);
    cmdCoordPresse = button(this, QStringLiteral("Coord => presse papier"), 3240, 2700, 1935, 255);
    Text3[0] = textBox(this, "Latitude, degrés", 3480, 960, 1095, 375);

    // Radio buttons with the same parent exclude one another, so Frame1 is what makes the Option1
    // pair a group. The flat style and the sheet remove border, margin and padding, leaving its
    // 200 twips of height to buttons 195 high.
    Frame1 = new QGroupBox(this);
    place(Frame1, 480, 4400, 2415, 200);
    Frame1->setFlat(true);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    Option1[0] = new QRadioButton(QStringLiteral("/ coordonnées"), Frame1);
    place(Option1[0], 120, 0, 1455, 195);
    Option1[1] = new QRadioButton(QStringLiteral("/ MEN"), Frame1);
    place(Option1[1], 1680, 0, 855, 195);

    Label11 = label(this, QStringLiteral("COORDONNEES"), 1800, 120, 1455, 255);
    Check3 =
        checkBox(this, QStringLiteral("avec report dans les coordonnées"), 3120, 4750, 2055, 195);
    Label12 = label(this, QStringLiteral("Label12"), 240, 5160, 5775, 200);
    Label13 = label(this, QStringLiteral("Appel carte Web"), 480, 4000, 1455, 255);
    Check4 = checkBox(this, QStringLiteral("Dms > Decimal"), 4560, 1440, 1575, 255);

    // Qt stacks a new child above its earlier siblings, so creating FraFlash after the window's
    // other controls lets the notice cover them.
    FraFlash = new QGroupBox(QStringLiteral("FraFlash"), this);
    place(FraFlash, 5160, 2880, 2175, 495);
    LblflashX = label(FraFlash, QStringLiteral("LblflashX"), 120, 360, 2775, 255);

    // Colours, fonts and states that differ from the defaults.
    Label1->setAutoFillBackground(true);
    setColour(Label1, QPalette::Window, QColor(192, 255, 192));
    Label1->setFont(times(12, true));
    colourButton(Command1, QColor(128, 255, 255));
    Label4->setFont(times(12, true));
    Label9->setFont(times(6));
    Check2->setChecked(true);
    // Element 0 is Geoportail and element 1 GoogleMap in both arrays, so the two buttons of one
    // service share a colour.
    for (QPushButton* b : {Command4[0], Command5[0]}) {
        colourButton(b, QColor(255, 192, 128));
        b->setFont(times(8.25));
    }
    for (QPushButton* b : {Command4[1], Command5[1]}) {
        colourButton(b, QColor(128, 255, 128));
        b->setFont(times(8.25));
    }
    for (QLineEdit* field : {Text3[1], Text3[2], Text4[1], Text4[2]}) {
        // A palette holds one colour per widget state. With Active and Inactive set to the
        // editable colour and Disabled to Light3D, Qt switches between them by itself when the
        // field is enabled or disabled.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Active, QPalette::Base,
                         systemColour(SystemColour::WindowBackground));
        palette.setColor(QPalette::Inactive, QPalette::Base,
                         systemColour(SystemColour::WindowBackground));
        palette.setColor(QPalette::Disabled, QPalette::Base, systemColour(SystemColour::Light3D));
        field->setPalette(palette);
    }
    setColour(Text5, QPalette::Base, systemColour(SystemColour::MenuBackground));
    // Text5, Label10 and Check3 serve the typed mesh, so they start disabled to match Option1[0],
    // the position, being the one selected.
    Text5->setEnabled(false);
    Label10->setEnabled(false);
    cmdCoordPresse->setFont(times(8.25));
    Option1[0]->setChecked(true);
    Label11->setFont(times(9, true));
    Check3->setFont(times(6));
    Check3->setChecked(true);
    Check3->setEnabled(false);
    Label12->setFont(times(8.25));
    Label13->setFont(times(8.25, true));
    FraFlash->setAutoFillBackground(true);
    setColour(FraFlash, QPalette::Window, systemColour(SystemColour::MenuBackground));
    FraFlash->setFont(times(8.25));
    // An explicitly hidden child stays hidden when its window is shown; without this the notice
    // would appear with it.
    FraFlash->hide();
    LblflashX->setAutoFillBackground(true);
    setColour(LblflashX, QPalette::Window, Qt::white);
    setColour(LblflashX, QPalette::WindowText, QColor(255, 0, 0));
    LblflashX->setAlignment(Qt::AlignCenter);
    LblflashX->setFont(times(9.75));

    // Tab order of the design; labels and frames never take the focus.
    const QWidget* order[] = {Text1,       Text2,    Command1,       Command2,    Text4[0],
                              Text3[1],    Text3[2], Text4[1],       Text4[2],    Check1,
                              Check2,      Command3, Command4[0],    Command4[1], Command5[0],
                              Command5[1], Text5,    cmdCoordPresse, Text3[0],    Option1[0],
                              Option1[1],  Check3,   Check4};
    // setTabOrder puts its second widget right after the first, so the pairs are linked from front
    // to back: Text1 to Text2, then Text2 to Command1. Starting at 1 keeps order[i - 1] inside the
    // array.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    // If the window is not active yet, Qt gives Text1 the focus once it is.
    Text1->setFocus();
}

// Call it once, after buildControls: a second call would connect each signal again and run the
// handlers twice. The check boxes and Text5 are not connected.
void Form1::wireHandlers() {
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdCoordPresse, &QPushButton::clicked, this, [this] { cmdCoordPresse_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
        connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
        // Only a change of selection is a click: re-selecting the selected button is not.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Moving the selection emits toggled twice, false for the button left and true for the
            // one chosen; only the second goes on. A setChecked from code emits it too, which the
            // clicked signal would not.
            if (on)
                Option1_Click(i);
        });
    }
    // textChanged is emitted inside setText, before the writer's next step,
    // which is what the change handling relies on.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    for (int i = 0; i < 3; ++i) {
        // The signal also fires for a setText from code when the text differs, so a handler that
        // empties another field runs that field's handler before its own next line.
        connect(Text3[i], &QLineEdit::textChanged, this, [this, i] { Text3_Change(i); });
        connect(Text4[i], &QLineEdit::textChanged, this, [this, i] { Text4_Change(i); });
    }
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
}

// Sees the events of Text1 and Text2 before the fields do, and passes Enter, Up and Down to their
// key handlers. Other keys leave the code at 0 and call neither.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Text1 || watched == Text2)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Virtual-key codes, as the key handlers expect them.
        int code = 0;
        switch (key->key()) {
        // The main and keypad Enter keys have separate Qt codes; both become 13.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            code = 13;
            break;
        case Qt::Key_Up:
            code = 38;
            break;
        case Qt::Key_Down:
            code = 40;
            break;
        default:
            break;
        }
        if (code != 0) {
            // These are Qt's own modifier bits: Shift alone gives 0x02000000, not 1.
            const int shift = static_cast<int>(key->modifiers().toInt());
            if (watched == Text1)
                Text1_KeyDown(code, shift);
            else
                Text2_KeyDown(code, shift);
        }
    }
    // The key goes on to the field unchanged.
    return QWidget::eventFilter(watched, event);
}

} // namespace maillor
