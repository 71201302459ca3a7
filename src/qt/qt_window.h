#pragma once
// The window in Qt 6 Widgets: built from the layout table, with the form on
// it. Qt's signals become the form's events.

#include "qt/qt_controls.h"
#include "window/form1.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace maillor::qt {

class QtWindow final : public QWidget, public ControlSet, public Window {
    Q_OBJECT

  public:
    // Builds the controls, binds the form, wires the events and runs Form_Load.
    explicit QtWindow(Services& services, QWidget* parent = nullptr);
    ~QtWindow() override;

    Form1& form() { return *form_; }
    // The widget of a control, for the toolkit's own tests.
    QWidget* widget(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }

    // ControlSet
    TextBox& textBox(ControlId id) override;
    Label& label(ControlId id) override;
    Button& button(ControlId id) override;
    CheckBox& checkBox(ControlId id) override;
    OptionButton& optionButton(ControlId id) override;
    Frame& frame(ControlId id) override;
    Window& window() override { return *this; }

    // Window
    void setTitle(const std::string& title) override;
    const std::string& title() const override { return title_; }
    int outerWidth() const override;
    int outerHeight() const override;
    void unload() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void wire();
    template <class T> T& adapter(ControlId id);

    std::vector<QWidget*> widgets_;
    std::vector<std::unique_ptr<Control>> adapters_;
    std::unique_ptr<Form1> form_;
    std::string title_;
};

} // namespace maillor::qt
