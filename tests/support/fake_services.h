#pragma once
// The services double: records what the window asks of the system, and lets a
// test set the clipboard, the locale, the clock and the connection.

#include "window/services.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

namespace maillor {

class FakeServices final : public Services {
  public:
    QString clipboard;
    bool clipboardCleared = false;
    int beeps = 0;
    QStringList messages;
    QStringList opened;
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
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }
    void beep() override { ++beeps; }
    void messageBox(const QString& text) override { messages << text; }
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
    bool openUrl(const QString& address) override {
        opened << address;
        return true;
    }
    bool internetConnected() override { return connected; }
    bool offline() override { return isOffline; }
};

} // namespace maillor
