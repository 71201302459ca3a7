#pragma once
// What the window needs of the system around it. The program uses QtServices;
// the tests use a double that records beeps, messages and opened addresses.

#include <QString>
#include <string>

namespace maillor {

class Services {
  public:
    virtual ~Services() = default;

    // Clipboard, plain text only. clipboardText() is empty when it holds no text.
    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;

    virtual void beep() = 0;
    // Modal box with one OK button, titled with the application's title.
    virtual void messageBox(const QString& text) = 0;
    // Handles pending window events, waiting briefly for some rather than spinning.
    virtual void processEvents() = 0;
    // Seconds since midnight, with fractions.
    virtual double timeOfDay() = 0;
    // The user's locale decimal separator, as UTF-8 text.
    virtual std::string decimalSeparator() = 0;

    // Hands a web address to the desktop's default handler; false if refused.
    virtual bool openUrl(const QString& address) = 0;
    // Does the system know of an Internet connection?
    virtual bool internetConnected() = 0;
    // Is the system set to work offline?
    virtual bool offline() = 0;
};

} // namespace maillor
