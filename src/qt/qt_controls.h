#pragma once
// Qt widgets behind the control interfaces. Each adapter keeps what it last
// set, so that the change handling, which re-applies the same states on every
// edit, costs the widgets nothing when nothing changes.

#include "window/controls.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <optional>
#include <string>

class QLineEdit;
class QLabel;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;

namespace maillor::qt {

QColor toQColor(Colour colour);

// Black or white, whichever reads better on the background.
QColor contrastingText(const QColor& background);

// Enabled, visible and the two colours, for a widget whose background and
// text take the given palette roles. A fixed background without a fixed text
// colour gets black or white text, so that it reads under any theme; a
// system background gives the text back to the theme.
template <class Interface> class Widget : public Interface {
  public:
    Widget(QWidget* widget, QPalette::ColorRole backRole, QPalette::ColorRole foreRole)
        : widget_(widget), backRole_(backRole), foreRole_(foreRole) {}
    void setEnabled(bool on) override;
    bool enabled() const override;
    void setVisible(bool on) override;
    bool visible() const override;
    void setBackColor(Colour colour) override;
    void setForeColor(Colour colour) override;

  protected:
    QWidget* widget_;

  private:
    void applyFore();

    QPalette::ColorRole backRole_;
    QPalette::ColorRole foreRole_;
    std::optional<Colour> back_;   // the colour last set
    std::optional<Colour> backOn_; // background while enabled, and while disabled
    std::optional<Colour> backOff_;
    std::optional<Colour> fore_;
};

class QtTextBox final : public Widget<TextBox> {
  public:
    explicit QtTextBox(QLineEdit* edit);
    const std::string& text() const override { return text_; }
    void setText(const std::string& text) override;
    void setFocus() override;
    // Called by the widget's change signal, before the form hears of it.
    void changed();

  private:
    QLineEdit* edit_;
    std::string text_;
};

class QtLabel final : public Widget<Label> {
  public:
    explicit QtLabel(QLabel* label);
    const std::string& caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    void setWidth(int twips) override;

  private:
    QLabel* label_;
    std::string caption_;
};

class QtButton final : public Widget<Button> {
  public:
    explicit QtButton(QPushButton* button);
    const std::string& caption() const override { return caption_; }

  private:
    std::string caption_;
};

class QtCheckBox final : public Widget<CheckBox> {
  public:
    explicit QtCheckBox(QCheckBox* box);
    bool checked() const override;
    void setChecked(bool on) override;

  private:
    QCheckBox* box_;
};

class QtOptionButton final : public Widget<OptionButton> {
  public:
    explicit QtOptionButton(QRadioButton* button);
    bool selected() const override;
    void setSelected(bool on) override;

  private:
    QRadioButton* button_;
};

class QtFrame final : public Widget<Frame> {
  public:
    explicit QtFrame(QGroupBox* frame);
    void setCaption(const std::string& caption) override;
    void setGeometry(int left, int top, int width, int height) override;
    void bringToFront() override;

  private:
    QGroupBox* frame_;
};

} // namespace maillor::qt
