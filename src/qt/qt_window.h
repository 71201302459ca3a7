#pragma once
// The window in Qt 6 Widgets: built from the layout table, with the form on
// it. Qt's signals become the form's events.

#include "qt/qt_controls.h"
#include "window/control_list.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace maillor {
class Results;
}

namespace maillor::qt {

class QtWindow final : public QWidget, public ControlList<Control>, public Window {
    Q_OBJECT

  public:
    // Builds the controls, binds the form, wires the events and runs Form_Load.
    explicit QtWindow(Services& services, QWidget* parent = nullptr);
    ~QtWindow() override;

    Form1& form() { return *form_; }
    // The widget of a control, for the toolkit's own tests.
    QWidget* widget(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }

    // ControlSet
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
    void announceResults(const Results& results);

    std::vector<QWidget*> widgets_;
    std::unique_ptr<Form1> form_;
    std::string title_;
};

} // namespace maillor::qt
