#pragma once
// The window in Qt 6 Widgets: the toolkit of the host, which builds it from
// the layout table with the form on it. Qt's signals become its events.

#include "window/host.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace maillor::qt {

class QtWindow final : public QWidget, public Toolkit {
    Q_OBJECT

  public:
    // Builds the window through the host, which runs Form_Load.
    explicit QtWindow(Services& services, QWidget* parent = nullptr);
    ~QtWindow() override;

    Form1& form() { return host_->form(); }
    Host& host() { return *host_; }
    // The widget of a control, for the toolkit's own tests.
    QWidget* widget(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }

    // Toolkit
    std::unique_ptr<Primitive> make(const ControlDesign& design, ToolkitEvents& events,
                                    bool reportsKeys) override;
    void made() override;
    void setTitle(const std::string& title) override;
    void announce(const std::string& words) override;
    bool screenReaderListens() const override;
    int outerWidthPixels() const override { return frameGeometry().width(); }
    int outerHeightPixels() const override { return frameGeometry().height(); }
    int dpi() const override;
    void closeWindow() override { QWidget::close(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QWidget*> widgets_;
    ToolkitEvents* events_ = nullptr;
    QWidget* announcer_ = nullptr; // a child of the window
    std::unique_ptr<Host> host_;
};

} // namespace maillor::qt
