#include "table/convert_command.h"

#include "table/platform.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace maillor {

namespace {

struct Command {
    TableOptions table;
    std::optional<std::string_view> file;
    std::optional<std::string_view> output; // --sortie
    bool help = false;
    bool sourceSet = false;
    bool verbose = false;
    std::string error;
};

std::string quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

// "--name value" or "--name=value"; false when the value is missing.
bool valueOf(std::span<const std::string_view> args, std::size_t& i, std::string_view name,
             std::string_view& value) {
    const std::string_view arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) {
        return false;
    }
    value = args[++i];
    return true;
}

std::string_view optionName(std::string_view arg) {
    return arg.substr(0, arg.find('='));
}

std::optional<char> separatorOf(std::string_view value) {
    if (value == "tab" || value == "tabulation" || value == "\\t" || value == "\t") {
        return '\t';
    }
    if (value.size() == 1 && value[0] != '"' && value[0] != '\r' && value[0] != '\n') {
        return value[0];
    }
    return std::nullopt;
}

constexpr std::string_view kSystems = "wgs84, rgf93, lambert93, lambert2e ou EPSG:NNNN";

// "wgs84,lambert93": the systems of --vers, each once.
std::string systemsOf(std::string_view value, std::vector<ReferenceSystem>& systems) {
    while (true) {
        const std::size_t comma = value.find(',');
        const std::string_view name = value.substr(0, comma);
        const std::optional<ReferenceSystem> system = referenceSystemNamed(name);
        if (!system) {
            return "système inconnu : " + quoted(name) + " (" + std::string(kSystems) + ")";
        }
        for (const ReferenceSystem& known : systems) {
            if (known.code == system->code) {
                return "--vers nomme deux fois " + known.name;
            }
        }
        systems.push_back(*system);
        if (comma == std::string_view::npos) {
            return {};
        }
        value.remove_prefix(comma + 1);
    }
}

// What --depuis and --xy ask of the other options.
std::string referenceMismatch(const TableOptions& table) {
    if (table.source == Source::Projected && !table.from) {
        return "--xy attend --depuis SYSTEME, le système des coordonnées (lambert93, lambert2e "
               "ou EPSG:NNNN)";
    }
    if (table.from && table.source != Source::Degrees && table.source != Source::Projected) {
        return "--depuis vaut pour --degres LAT,LON ou --xy X,Y";
    }
    if (table.from && table.degreesFromParis) {
        return "--depuis et --degres-paris ne vont pas ensemble : les degrés des autres systèmes "
               "sont comptés depuis Greenwich";
    }
    return {};
}

Command parse(std::span<const std::string_view> args) {
    Command command;
    auto fail = [&](std::string message) {
        if (command.error.empty()) {
            command.error = std::move(message);
        }
    };
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const std::string_view name = optionName(arg);
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            if (command.file) {
                fail("un seul tableau à la fois : " + quoted(*command.file) + " puis " +
                     quoted(arg));
            }
            command.file = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            command.help = true;
        } else if (name == "--grades" || name == "--degres" || name == "--maille" ||
                   name == "--xy") {
            std::string_view value;
            if (!valueOf(args, i, name, value) || value.empty()) {
                fail(std::string(name) +
                     (name == "--maille" ? " attend la colonne du code de maille"
                      : name == "--xy"   ? " attend les colonnes des coordonnées x et y : X,Y"
                                         : " attend les colonnes de la latitude et de la "
                                           "longitude : LAT,LON"));
                continue;
            }
            if (command.sourceSet) {
                fail("une seule conversion à la fois : --grades, --degres, --xy ou --maille");
            }
            command.sourceSet = true;
            command.table.source = name == "--grades"   ? Source::Grads
                                   : name == "--degres" ? Source::Degrees
                                   : name == "--xy"     ? Source::Projected
                                                        : Source::Mesh;
            command.table.columns = value;
        } else if (name == "--vers") {
            std::string_view value;
            if (!valueOf(args, i, name, value) || value.empty()) {
                fail("--vers attend un ou plusieurs systèmes : " + std::string(kSystems));
                continue;
            }
            const std::string why = systemsOf(value, command.table.to);
            if (!why.empty()) {
                fail(why);
            }
        } else if (name == "--depuis") {
            std::string_view value;
            if (!valueOf(args, i, name, value) || value.empty()) {
                fail("--depuis attend un système : " + std::string(kSystems));
                continue;
            }
            command.table.from = referenceSystemNamed(value);
            if (!command.table.from) {
                fail("système inconnu : " + quoted(value) + " (" + std::string(kSystems) + ")");
            }
        } else if (arg == "--verbeux") {
            command.verbose = true;
        } else if (name == "--separateur") {
            std::string_view value;
            const bool given = valueOf(args, i, name, value);
            const std::optional<char> separator = separatorOf(value);
            if (!given || !separator) {
                fail("--separateur attend \";\", \",\" ou \"tab\"");
                continue;
            }
            command.table.separator = *separator;
        } else if (name == "--decimale") {
            std::string_view value;
            if (!valueOf(args, i, name, value) || (value != "," && value != ".")) {
                fail("--decimale attend \",\" ou \".\"");
                continue;
            }
            command.table.mark = value[0];
        } else if (name == "--sortie" || arg == "-o") {
            std::string_view value;
            if (!valueOf(args, i, name, value) || value.empty()) {
                fail(std::string(name) + " attend le nom du fichier à écrire");
                continue;
            }
            if (command.output) {
                fail("un seul fichier de sortie à la fois");
            }
            command.output = value;
        } else if (arg == "--sans-entete") {
            command.table.header = false;
        } else if (arg == "--grades-greenwich") {
            command.table.gradsFromGreenwich = true;
        } else if (arg == "--degres-paris") {
            command.table.degreesFromParis = true;
        } else {
            fail("option inconnue : " + std::string(arg));
        }
    }
    if (!command.sourceSet) {
        fail("indiquez ce qu'il faut convertir : --grades LAT,LON, --degres LAT,LON, --xy X,Y "
             "ou --maille CODE");
    }
    if (const std::string why = referenceMismatch(command.table); !why.empty()) {
        fail(why);
    }
    if (command.file && *command.file == "-") {
        command.file.reset();
    }
    // As for the table read, "-" is the standard stream, not a file of that name.
    if (command.output && *command.output == "-") {
        command.output.reset();
    }
    return command;
}

// Why a file named on the command line cannot be read, or an empty text.
std::string unreadable(std::string_view name, std::ifstream& file) {
    std::error_code ec;
    // Arguments are UTF-8 on every system; a path made from a plain string
    // would read them in the Windows ANSI code page.
    const std::filesystem::path path{std::u8string(name.begin(), name.end())};
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        return quoted(name) + " : fichier introuvable";
    }
    if (std::filesystem::is_directory(status)) {
        return quoted(name) + " est un dossier, pas un tableau";
    }
    file.open(path, std::ios::binary);
    if (!file) {
        return quoted(name) + " : lecture impossible (droits d'accès ?)";
    }
    return {};
}

std::string failuresLine(const TableReport& report) {
    const std::string failed = std::to_string(report.failed);
    const std::string rows = std::to_string(report.rows);
    const std::string first = std::to_string(report.firstFailed);
    if (report.failed == 1) {
        return "1 ligne sur " + rows + " n'a pas été convertie : la ligne " + first + " (" +
               report.firstReason + ")";
    }
    return failed + " lignes sur " + rows +
           " n'ont pas été converties ; la première est la ligne " + first + " (" +
           report.firstReason + ")";
}

constexpr std::string_view kName = "maillor convert : ";

// Why the output would write over the table being read, or an empty text. The
// standard streams are looked at only when they are the process's own.
std::string overwritesInput(const Command& command, const std::istream& in,
                            const std::ostream& out) {
    std::optional<FileFacts> input;
    std::string inputName = "l'entrée standard";
    if (command.file) {
        input = factsOfPath(pathOf(*command.file));
        inputName = quoted(*command.file);
    } else if (&in == &std::cin) {
        input = factsOfStandard(0);
    }
    if (!input || !input->regular) {
        return {};
    }
    if (command.output) {
        const std::optional<FileFacts> output = factsOfPath(pathOf(*command.output));
        if (output && input->sameFile(*output)) {
            return "--sortie " + quoted(*command.output) + " est le tableau lu (" + inputName +
                   ") : il serait écrasé ; choisissez un autre fichier de sortie";
        }
        return {};
    }
    if (out.rdbuf() != std::cout.rdbuf()) {
        return {};
    }
    const std::optional<FileFacts> output = factsOfStandard(1);
    if (!output || !input->sameFile(*output)) {
        return {};
    }
    if (input->size == 0) {
        return "la sortie standard est redirigée vers le tableau lu (" + inputName +
               ") : le shell l'a vidé avant même le lancement (> sur le fichier lu), il n'y a "
               "plus rien à convertir ; écrivez dans un autre fichier (--sortie AUTRE)";
    }
    return "la sortie standard s'ajoute au tableau lu (" + inputName +
           ") : il se relirait sans fin ; écrivez dans un autre fichier (--sortie AUTRE)";
}

int convert(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
            std::ostream& err, const PipelineSettings& settings) {
    Command command = parse(args);
    if (command.help) {
        out << kConvertHelp;
        out.flush();
        if (!out) {
            err << kName << "l'écriture de l'aide a échoué (disque plein ?)\n";
            return 2;
        }
        return 0;
    }
    if (!command.error.empty()) {
        err << kName << command.error << "\nL'aide : maillor convert --help\n";
        return 2;
    }

    std::ifstream file;
    if (command.file) {
        const std::string why = unreadable(*command.file, file);
        if (!why.empty()) {
            err << kName << why << '\n';
            return 2;
        }
    }
    std::istream& input = command.file ? static_cast<std::istream&>(file) : in;
    const std::string source = command.file ? quoted(*command.file) : "l'entrée standard";
    if (const std::string why = overwritesInput(command, in, out); !why.empty()) {
        err << kName << why << '\n';
        return 2;
    }
    WholeFile whole;
    if (command.output) {
        if (const std::string why = whole.open(pathOf(*command.output)); !why.empty()) {
            err << kName << why << '\n';
            return 2;
        }
    }
    std::ostream& output = command.output ? whole.stream() : out;
    // Files and pipes get the table's own bytes; a person at a terminal, text.
    command.table.utf16AsUtf8 =
        !command.output && out.rdbuf() == std::cout.rdbuf() && standardOutputIsTerminal();
    const std::string written =
        command.output ? quoted(*command.output) + " n'a pas été touché" : "elle est incomplète";

    const TableReport report = convertTable(input, output, command.table, settings);
    if (command.verbose) {
        for (const std::string& operation : report.operations) {
            err << kName << operation << '\n';
        }
    }
    switch (report.status) {
    case TableReport::Status::Unusable:
        err << kName << report.message << '\n';
        return 2;
    case TableReport::Status::ReadFailed:
        if (!report.message.empty()) {
            err << kName << report.message << " ; "
                << (command.output ? written : "la sortie est incomplète") << '\n';
            return 2;
        }
        err << kName << "la lecture de " << source << " a échoué"
            << (report.bytesRead != 0 ? " en cours de route" : "") << " ; "
            << (command.output ? written : "la sortie est incomplète") << '\n';
        return 2;
    case TableReport::Status::WriteFailed:
        err << kName << "l'écriture de la sortie a échoué ; " << written << '\n';
        return 2;
    case TableReport::Status::Stopped:
        err << kName << "la conversion s'est arrêtée : " << report.message << " ; " << written
            << '\n';
        return 2;
    case TableReport::Status::Done:
        break;
    }
    if (command.output) {
        if (const std::string why = whole.commit(); !why.empty()) {
            err << kName << why << " ; " << written << '\n';
            return 2;
        }
    }
    if (report.failed == 0) {
        return 0;
    }
    err << kName << failuresLine(report) << ". La colonne erreur en donne la raison.\n";
    if (report.openQuoteLine != 0) {
        const std::uint64_t lines = report.openQuoteLines;
        err << kName << "le guillemet ouvert ligne " << report.openQuoteLine
            << " du fichier n'est jamais fermé : "
            << (lines <= 1
                    ? std::string("sa ligne est recopiée")
                    : "ses " + std::to_string(lines) + " lignes, jusqu'à la fin, sont recopiées")
            << " telle" << (lines <= 1 ? "" : "s") << " quelle" << (lines <= 1 ? "" : "s")
            << ", sans conversion.\n";
    }
    return 1;
}

} // namespace

int runConvert(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
               std::ostream& err, const PipelineSettings& settings) {
    // A tied input flushes its output before each read: the reader thread
    // would then write the output's buffer while the writer thread fills it.
    in.tie(nullptr);
    try {
        return convert(args, in, out, err, settings);
    } catch (const std::exception& e) {
        err << "maillor convert : erreur interne (" << e.what() << ")\n";
        return 2;
    }
}

int runConvert(int argc, char** argv) {
    holdStandardDescriptors();
    // The standard streams are used by nothing else in this process.
    std::ios::sync_with_stdio(false);
    std::vector<std::string_view> args(argv, argv + argc);
    return runConvert(args, std::cin, std::cout, std::cerr);
}

} // namespace maillor
