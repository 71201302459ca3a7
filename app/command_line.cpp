// SPDX-License-Identifier: MIT

#include "command_line.h"

#include "usage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace maillor {
namespace {

// Options with a value that QGuiApplication and QApplication read themselves;
// a session manager restarts the program with -session. (-style is left out:
// the window always takes Fusion.)
const QStringList kQtValueOptions{
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "stylesheet"};

// An option's name as the parser reports it: no leading dashes, no value.
QString optionName(const QString& argument) {
    QString name = argument;
    while (name.startsWith('-'))
        name.remove(0, 1);
    return name.section('=', 0, 0);
}

// The parser tells unknown options by name only; the message repeats the word
// the user typed, or says which rule a known option broke.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith('-') || argument == "-")
            continue;
        const QString name = optionName(argument);
        const QString typed = argument.section('=', 0, 0);
        const bool takesValue = kQtValueOptions.contains(name);
        const bool hasValue = argument.contains('=');
        if (!unknown.isEmpty()) {
            if (unknown.contains(name))
                return QStringLiteral("option inconnue « %1 »").arg(typed);
        } else if (!takesValue && hasValue) {
            return QStringLiteral("l'option « %1 » ne prend pas de valeur").arg(typed);
        } else if (takesValue && !hasValue && i + 1 == arguments.size()) {
            return QStringLiteral("l'option « %1 » attend une valeur").arg(typed);
        }
        if (takesValue && !hasValue)
            ++i; // its value, which may start with a dash
    }
    return parser.errorText();
}

// What was written must reach standard output: into a full disk, say so.
int written() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("maillor : l'écriture sur la sortie standard a échoué (disque plein ?)\n",
                   stderr);
        return 2;
    }
    return 0;
}

int refuse(const QString& message) {
    std::fprintf(stderr, "maillor : %s\n\n%s", message.toUtf8().constData(), kUsage);
    return 2;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single-dash words, as in -platform offscreen.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, {});
    const QCommandLineOption version({"v", "version"}, {});
    parser.addOptions({help, version});
    for (const QString& name : kQtValueOptions) {
        QCommandLineOption option(name, {}, "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    QCommandLineOption reverse("reverse");
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);

    if (!parser.parse(arguments))
        return refuse(parseError(parser, arguments));
    if (!parser.positionalArguments().isEmpty())
        return refuse(
            QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments().first()));
    if (parser.isSet(help)) {
        std::fputs(kUsage, stdout);
        return written();
    }
    if (parser.isSet(version)) {
        std::printf("maillor %s\n", QCoreApplication::applicationVersion().toUtf8().constData());
        return written();
    }
    return std::nullopt;
}

} // namespace maillor
