#include "qt/qt_controls.h"

#include "qt/system_colours.h"
#include "window/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace maillor::qt {

QColor toQColor(Colour colour) {
    if (colour.system != SystemColour::None)
        return systemColour(colour.system);
    return {colour.red(), colour.green(), colour.blue()};
}

namespace {

// x to the power 2.4 for x in (0, 1]: x squared times the fifth root of x
// squared, the root by Newton's method from above, which only decreases
// until it stops. The maths library's pow would bring its code and tables
// into memory at every start-up for this one use.
double power24(double x) {
    const double square = x * x;
    double root = 1.0;
    for (;;) {
        const double fourth = (root * root) * (root * root);
        const double next = (4.0 * root + square / fourth) / 5.0;
        if (!(next < root))
            break;
        root = next;
    }
    return square * root;
}

} // namespace

QColor contrastingText(const QColor& background) {
    // Relative luminance of the sRGB background, as the contrast ratio uses it.
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : power24((c + 0.055) / 1.055);
    };
    const double luminance = 0.2126 * linear(background.redF()) +
                             0.7152 * linear(background.greenF()) +
                             0.0722 * linear(background.blueF());
    // Black wins where (L + 0.05) / 0.05 > 1.05 / (L + 0.05).
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QtControl::QtControl(QWidget* widget, Kind kind)
    : widget_(widget), kind_(kind), backRole_(kind == Kind::TextBox  ? QPalette::Base
                                              : kind == Kind::Button ? QPalette::Button
                                                                     : QPalette::Window),
      foreRole_(kind == Kind::TextBox  ? QPalette::Text
                : kind == Kind::Button ? QPalette::ButtonText
                                       : QPalette::WindowText) {}

// A text box raises its change signal inside setText, which is what the
// change handling relies on.
void QtControl::setText(const std::string& text) {
    switch (kind_) {
    case Kind::TextBox:
        static_cast<QLineEdit*>(widget_)->setText(qs(text));
        break;
    case Kind::Label:
        static_cast<QLabel*>(widget_)->setText(qs(text));
        break;
    case Kind::Frame:
        static_cast<QGroupBox*>(widget_)->setTitle(qs(text));
        break;
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::OptionButton:
        static_cast<QAbstractButton*>(widget_)->setText(qs(text));
        break;
    }
}

std::string QtControl::text() const {
    if (kind_ == Kind::TextBox)
        return static_cast<QLineEdit*>(widget_)->text().toStdString();
    return {};
}

void QtControl::setEnabled(bool on) {
    widget_->setEnabled(on);
}

void QtControl::setVisible(bool on) {
    widget_->setVisible(on);
}

// A palette change costs microseconds even when nothing changes, and the
// change handling switches the minutes and seconds fields on and off, with
// their colours, on every edit. So the palette keeps one background for the
// enabled state and one for the disabled state: switching is then only a
// change of the enabled state. The form always sets the colour that goes with
// the state it has just set, and the first colour set holds for both, so what
// is shown is the colour last set.
void QtControl::setBackColour(Colour colour) {
    const bool on = widget_->isEnabled();
    std::optional<Colour>& shown = on ? backOn_ : backOff_;
    const std::optional<Colour> before = back_;
    back_ = colour;
    // Only a fixed background, or leaving one, changes the text colour.
    const auto fixed = [](const std::optional<Colour>& c) {
        return c && c->system == SystemColour::None;
    };
    const bool textFollows = !before || (before != colour && (fixed(before) || fixed(colour)));
    if (shown == colour) {
        if (textFollows)
            applyFore();
        return;
    }
    // Labels, buttons and frames draw no background of their own.
    if (backRole_ != QPalette::Base)
        widget_->setAutoFillBackground(true);
    const QColor qcolour = toQColor(colour);
    if (!backOn_ && !backOff_) {
        setColour(widget_, backRole_, qcolour);
        backOn_ = backOff_ = colour;
    } else {
        QPalette palette = widget_->palette();
        if (on) {
            palette.setColor(QPalette::Active, backRole_, qcolour);
            palette.setColor(QPalette::Inactive, backRole_, qcolour);
        } else {
            palette.setColor(QPalette::Disabled, backRole_, qcolour);
        }
        widget_->setPalette(palette);
        shown = colour;
    }
    if (textFollows)
        applyFore();
}
void QtControl::setForeColour(Colour colour) {
    if (fore_ == colour)
        return;
    fore_ = colour;
    applyFore();
}
void QtControl::applyFore() {
    QPalette palette = widget_->palette();
    const bool fixedBack = back_ && back_->system == SystemColour::None;
    if (!fore_ && !fixedBack) {
        // The theme's own text colours for this kind of widget.
        const QPalette theme = QApplication::palette(widget_);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, foreRole_, theme.color(group, foreRole_));
        widget_->setPalette(palette);
        return;
    }
    // The background of the state the widget is in: the text must read on it.
    const QColor back =
        palette.color(widget_->isEnabled() ? QPalette::Active : QPalette::Disabled, backRole_);
    const QColor text = fore_ ? toQColor(*fore_) : contrastingText(back);
    palette.setColor(QPalette::Active, foreRole_, text);
    palette.setColor(QPalette::Inactive, foreRole_, text);
    // Halfway to the background: still legible, plainly off.
    const QColor off =
        QColor::fromRgbF((text.redF() + back.redF()) / 2, (text.greenF() + back.greenF()) / 2,
                         (text.blueF() + back.blueF()) / 2);
    palette.setColor(QPalette::Disabled, foreRole_, off);
    widget_->setPalette(palette);
}

void QtControl::place(const Rect& twips) {
    widget_->setGeometry(twipsToPixels(twips.left), twipsToPixels(twips.top),
                         twipsToPixels(twips.width), twipsToPixels(twips.height));
}

void QtControl::raise() {
    widget_->raise();
}

void QtControl::focus() {
    widget_->setFocus();
}

// The window's focus widget is kept while the window is hidden or inactive.
bool QtControl::hasFocus() const {
    return widget_->window()->focusWidget() == widget_;
}

void QtControl::selectAll() {
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->selectAll();
}

void QtControl::setChecked(bool on) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        button->setChecked(on);
}

bool QtControl::checked() const {
    const auto* button = qobject_cast<const QAbstractButton*>(widget_);
    return button && button->isChecked();
}

} // namespace maillor::qt
