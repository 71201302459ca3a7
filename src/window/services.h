#pragma once
// What the window needs of the system around it. Each platform has its own
// implementation; the tests use a double that records beeps, messages and
// opened addresses. Texts are UTF-8.

#include <string>

namespace maillor {

class Services {
  public:
    virtual ~Services() = default;

    // Clipboard, plain text only. clipboardText() is empty when it holds no text.
    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    virtual void beep() = 0;
    // Modal box with one OK button, titled with the application's title.
    virtual void messageBox(const std::string& text) = 0;
    // Handles pending window events, waiting briefly for some rather than
    // spinning: the notice's wait turns on it.
    virtual void processEvents() = 0;
    // Seconds since midnight, with fractions.
    virtual double timeOfDay() = 0;
    // The user's locale decimal separator.
    virtual std::string decimalSeparator() = 0;

    // Hands a web address to the desktop's default handler, as one argument;
    // false if refused.
    virtual bool openUrl(const std::string& address) = 0;
    // Does the system know of an Internet connection?
    virtual bool internetConnected() = 0;
    // Is the system set to work offline?
    virtual bool offline() = 0;
};

} // namespace maillor
