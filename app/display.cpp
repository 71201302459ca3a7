// SPDX-License-Identifier: MIT

#include "display.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace maillor {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Only the main thread builds the application, so plain statics do.
QtMessageHandler previous = nullptr;
std::vector<HeldMessage> held;
bool watching = false;
// What the user asked Qt to open, for the message: the platform or the X
// display (the package brings Qt's X11 plugin only).
std::string platform;
std::string display;

// The value of Qt's option NAME (-name value, -name=value, --name...), if given.
std::string optionValue(int argc, char* argv[], std::string_view name) {
    std::string value;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--")
            break;
        argument.remove_prefix(std::min(argument.find_first_not_of('-'), argument.size()));
        if (argument == name && i + 1 < argc)
            value = argv[++i];
        else if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
                 argument[name.size()] == '=')
            value = std::string(argument.substr(name.size() + 1));
    }
    return value;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

[[noreturn]] void giveUp() {
    std::string why;
    if (!platform.empty() && platform != "xcb")
        why = "la plateforme « " + platform + " » de Qt ne démarre pas";
    else if (display.empty())
        why = "aucun affichage (DISPLAY est vide)";
    else
        why = "l'affichage « " + display + " » ne répond pas";
    std::fprintf(stderr,
                 "maillor : la fenêtre ne peut pas s'ouvrir : %s\n"
                 "Pour convertir un tableau sans affichage : maillor convert --help\n",
                 why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        giveUp();
    held.push_back({type, context.category != nullptr ? context.category : "", text});
}

} // namespace

DisplayWatch::DisplayWatch(int argc, char* argv[]) {
    platform = optionValue(argc, argv, "platform");
    if (platform.empty())
        platform = environment("QT_QPA_PLATFORM");
    display = optionValue(argc, argv, "display");
    if (display.empty())
        display = environment("DISPLAY");
    previous = qInstallMessageHandler(hold);
    watching = true;
}

DisplayWatch::~DisplayWatch() {
    opened();
}

void DisplayWatch::opened() {
    if (!watching)
        return;
    watching = false;
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : held)
        qt_message_output(message.type,
                          QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
                          message.text);
    held.clear();
}

} // namespace maillor
