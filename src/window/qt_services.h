#pragma once
#include "window/services.h"

namespace maillor {

// The services of the running program, on Qt and the desktop.
class QtServices final : public Services {
  public:
    void clearClipboard() override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void beep() override;
    void messageBox(const QString& text) override;
    void processEvents() override;
    double timeOfDay() override;
    std::string decimalSeparator() override;
    bool openUrl(const QString& address) override;
    bool internetConnected() override;
    bool offline() override;
};

} // namespace maillor
