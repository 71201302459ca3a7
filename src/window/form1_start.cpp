// Start-up, reset and quit, and the switches of the minutes and seconds fields.

#include "webmap/settings.h"
#include "window/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace maillor {
namespace {

// The fields carry both backgrounds in their palette (window colour while on,
// 3-D light while off), so a switch is only a change of the enabled state:
// the change handlers run it on every edit, and a palette change costs.
void setMinutesSeconds(QLineEdit* minutes, QLineEdit* seconds, bool enabled) {
    minutes->setEnabled(enabled);
    seconds->setEnabled(enabled);
}

} // namespace

Form1::Form1(Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    buildControls();
    wireHandlers();
    Form_Load();
}

void Form1::Form_Load() {
    Option1[0]->setChecked(true);
    setWindowTitle(QStringLiteral(" Conversion degrés grades MEN") + QString(15, ' ') +
                   QStringLiteral("QV v2.1"));
    Label5->setText(QStringLiteral(" Options Kelo : lat/long /NTF  "));
    Label6->setText(QStringLiteral(" Longitude Ouest = négatif") + QString(6, ' ') +
                    QStringLiteral("ex : - 5.3 = O 5.3 "));
    ClearOnEdit = true;
    Command1->setEnabled(false);
    Min3Off();
    Min4Off();
    // The default position in grads, longitude first; the change handling of
    // these writes enables Compute again.
    Text2->setText(QStringLiteral("-1.1"));
    Text1->setText(QStringLiteral("50.95"));
    Label12->setText(
        QStringLiteral(" Référence : ") +
        QString::fromUtf8(kReferencePage.data(), static_cast<qsizetype>(kReferencePage.size())));
    WebConnected = true;
}

void Form1::Command3_Click() {
    Raz();
}

void Form1::Raz() {
    // Emptying a latitude field gives an empty longitude its "0" partner on the
    // way, so a second pass is needed for every field to end empty.
    for (int pass = 0; pass < 2; ++pass) {
        emptyDegreeFields();
        Text1->clear();
        Text2->clear();
    }
    ClearOnEdit = true;
    Command1->setEnabled(false);
    Min3Off();
    Min4Off();
}

void Form1::Command2_Click() {
    close();
}

void Form1::Min3Off() {
    setMinutesSeconds(Text3[1], Text3[2], false);
}
void Form1::Min3On() {
    setMinutesSeconds(Text3[1], Text3[2], true);
}
void Form1::Min4Off() {
    setMinutesSeconds(Text4[1], Text4[2], false);
}
void Form1::Min4On() {
    setMinutesSeconds(Text4[1], Text4[2], true);
}

} // namespace maillor
