#pragma once
// The services double: records what the window asks of the system, and lets a
// test set the clipboard, the locale, the clock and the connection.

#include "window/services.h"

#include <functional>
#include <string>
#include <vector>

namespace maillor {

class FakeServices final : public Services {
  public:
    std::string clipboard;
    bool clipboardCleared = false;
    int beeps = 0;
    std::vector<std::string> messages;
    std::vector<std::string> opened;
    std::string separator = ".";
    bool connected = true;
    bool isOffline = false;
    double clock = 43200.0; // noon
    double tick = 0.1;      // what one turn of event processing lasts
    int eventTurns = 0;
    std::function<void()> onEvents; // runs inside each turn, as pending events would

    void clearClipboard() override {
        clipboardCleared = true;
        clipboard.clear();
    }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboardText() override { return clipboard; }
    void beep() override { ++beeps; }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    void processEvents() override {
        ++eventTurns;
        clock += tick;
        if (clock >= 86400.0)
            clock -= 86400.0;
        if (onEvents) {
            auto run = std::move(onEvents);
            onEvents = nullptr;
            run();
        }
    }
    double timeOfDay() override { return clock; }
    std::string decimalSeparator() override { return separator; }
    bool openUrl(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    bool internetConnected() override { return connected; }
    bool offline() override { return isOffline; }
};

} // namespace maillor
