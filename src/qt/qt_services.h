#pragma once
#include "window/services.h"

namespace maillor::qt {

// The services of the running program, on Qt and the desktop.
class QtServices final : public Services {
  public:
    void clearClipboard() override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void beep() override;
    void messageBox(const std::string& text) override;
    void processEvents() override;
    double timeOfDay() override;
    std::string decimalSeparator() override;
    bool openUrl(const std::string& address) override;
    bool internetConnected() override;
    bool offline() override;
};

} // namespace maillor::qt
