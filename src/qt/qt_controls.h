#pragma once
// A Qt widget behind the primitives of window/primitives.h: the text, states,
// colours and place of one control of any kind.

#include "window/primitives.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <optional>
#include <string>

namespace maillor::qt {

QColor toQColor(Colour colour);

// Black or white, whichever reads better on the background.
QColor contrastingText(const QColor& background);

// Colours take the palette roles of the widget's kind. A fixed background
// without a fixed text colour gets black or white text, so that it reads
// under any theme; a system background gives the text back to the theme.
class QtControl final : public Primitive {
  public:
    QtControl(QWidget* widget, Kind kind);

    void setText(const std::string& text) override;
    std::string text() const override;
    void setEnabled(bool on) override;
    void setVisible(bool on) override;
    void setBackColour(Colour colour) override;
    void setForeColour(Colour colour) override;
    void place(const Rect& twips) override;
    void raise() override;
    void focus() override;
    bool hasFocus() const override;
    void selectAll() override;
    void setChecked(bool on) override;
    bool checked() const override;

  private:
    void applyFore();

    QWidget* widget_;
    Kind kind_;
    QPalette::ColorRole backRole_;
    QPalette::ColorRole foreRole_;
    std::optional<Colour> back_;   // the colour last set
    std::optional<Colour> backOn_; // background while enabled, and while disabled
    std::optional<Colour> backOff_;
    std::optional<Colour> fore_;
};

} // namespace maillor::qt
