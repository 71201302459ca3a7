#include "qt/qt_controls.h"

#include "qt/system_colours.h"
#include "window/layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace maillor::qt {

QColor toQColor(Colour colour) {
    if (colour.system != SystemColour::None)
        return systemColour(colour.system);
    return {colour.red(), colour.green(), colour.blue()};
}

QColor contrastingText(const QColor& background) {
    // Relative luminance of the sRGB background, as the contrast ratio uses it.
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(background.redF()) +
                             0.7152 * linear(background.greenF()) +
                             0.0722 * linear(background.blueF());
    // Black wins where (L + 0.05) / 0.05 > 1.05 / (L + 0.05).
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

template <class I> void Widget<I>::setEnabled(bool on) {
    if (widget_->isEnabled() != on)
        widget_->setEnabled(on);
}
template <class I> bool Widget<I>::enabled() const {
    return widget_->isEnabled();
}
template <class I> void Widget<I>::setVisible(bool on) {
    widget_->setVisible(on);
}
template <class I> bool Widget<I>::visible() const {
    return !widget_->isHidden();
}
// A palette change costs microseconds even when nothing changes, and the
// change handling switches the minutes and seconds fields on and off, with
// their colours, on every edit. So the palette keeps one background for the
// enabled state and one for the disabled state: switching is then only a
// change of the enabled state. The form always sets the colour that goes with
// the state it has just set, and the first colour set holds for both, so what
// is shown is the colour last set.
template <class I> void Widget<I>::setBackColor(Colour colour) {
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
template <class I> void Widget<I>::setForeColor(Colour colour) {
    if (fore_ == colour)
        return;
    fore_ = colour;
    applyFore();
}
template <class I> void Widget<I>::applyFore() {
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

template class Widget<TextBox>;
template class Widget<Label>;
template class Widget<Button>;
template class Widget<CheckBox>;
template class Widget<OptionButton>;
template class Widget<Frame>;

QtTextBox::QtTextBox(QLineEdit* edit)
    : Widget(edit, QPalette::Base, QPalette::Text), edit_(edit), text_(edit->text().toStdString()) {
}

// The widget raises its change signal inside setText, which is what the
// change handling relies on; an unchanged text raises nothing.
void QtTextBox::setText(const std::string& text) {
    if (text == text_)
        return;
    edit_->setText(QString::fromStdString(text));
}

void QtTextBox::setFocus() {
    edit_->setFocus();
}

void QtTextBox::changed() {
    text_ = edit_->text().toStdString();
}

QtLabel::QtLabel(QLabel* label)
    : Widget(label, QPalette::Window, QPalette::WindowText), label_(label),
      caption_(label->text().toStdString()) {}

void QtLabel::setCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    label_->setText(QString::fromStdString(caption));
}

void QtLabel::setWidth(int twips) {
    label_->resize(twipsToPixels(twips), label_->height());
}

QtButton::QtButton(QPushButton* button)
    : Widget(button, QPalette::Button, QPalette::ButtonText),
      caption_(button->text().toStdString()) {}

QtCheckBox::QtCheckBox(QCheckBox* box)
    : Widget(box, QPalette::Window, QPalette::WindowText), box_(box) {}
bool QtCheckBox::checked() const {
    return box_->isChecked();
}
void QtCheckBox::setChecked(bool on) {
    box_->setChecked(on);
}

QtOptionButton::QtOptionButton(QRadioButton* button)
    : Widget(button, QPalette::Window, QPalette::WindowText), button_(button) {}
bool QtOptionButton::selected() const {
    return button_->isChecked();
}
void QtOptionButton::setSelected(bool on) {
    button_->setChecked(on);
}

QtFrame::QtFrame(QGroupBox* frame)
    : Widget(frame, QPalette::Window, QPalette::WindowText), frame_(frame) {}
void QtFrame::setCaption(const std::string& caption) {
    frame_->setTitle(QString::fromStdString(caption));
}
void QtFrame::setGeometry(int left, int top, int width, int height) {
    frame_->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}
void QtFrame::bringToFront() {
    frame_->raise();
}

} // namespace maillor::qt
