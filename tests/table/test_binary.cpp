// The program itself: maillor convert runs without any display (the test runs
// with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset), reads a file,
// writes standard output and standard error, and exits 0, 1 or 2. Cross-built,
// the same cases run maillor.com under wine, through cmd.exe.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>
#endif

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Names are UTF-8 in the tests; Windows would read a plain string as ANSI.
fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string textOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Runs a shell command line given in UTF-8; returns the command's exit status.
int shell(const std::string& command) {
#ifdef _WIN32
    // cmd.exe /c takes off the first and the last quote of the line.
    const std::string line = "\"" + command + "\"";
    const int size = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, wide.data(), size);
    return _wsystem(wide.c_str());
#else
    const int status = std::system(command.c_str());
    return (status >> 8) & 0xff;
#endif
}

std::string slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class Program : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("maillor-binary-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / pathOf(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    Outcome run(const std::string& arguments) {
        const fs::path out = dir_ / "out.txt";
        const fs::path err = dir_ / "err.txt";
        const std::string command = "\"" MAILLOR_PROGRAM "\" convert " + arguments + " >\"" +
                                    textOf(out) + "\" 2>\"" + textOf(err) + "\"";
        Outcome outcome;
        outcome.code = shell(command);
        outcome.out = slurp(out);
        outcome.err = slurp(err);
        return outcome;
    }

    fs::path dir_;
};

TEST_F(Program, ConvertsAFile) {
    const fs::path table = write("in.csv", "nom;lat;lon\r\nA;50,95;-1,1\r\n");
    const Outcome r = run("--grades lat,lon \"" + textOf(table) + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "nom;lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur\r\n"
                     "A;50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\r\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Program, ReadsStandardInput) {
    const fs::path table = write("in.csv", "m\n2031B\n");
    const Outcome r = run("--maille m - <\"" + textOf(table) + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "m;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur\n"
                     "2031B;50,95;-1,1;45,855;1,34722917;2031B;\n");
}

TEST_F(Program, ExitStatuses) {
    const fs::path table = write("in.csv", "lat;lon\n50;0\n;0\n");
    const Outcome some = run("--grades lat,lon \"" + textOf(table) + "\"");
    EXPECT_EQ(some.code, 1);
    EXPECT_EQ(some.err, "maillor convert : 1 ligne sur 2 n'a pas été convertie : la ligne 3 "
                        "(latitude : cellule vide). La colonne erreur en donne la raison.\n");
    const Outcome usage = run("--grades lat,lon --vite \"" + textOf(table) + "\"");
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, "maillor convert : option inconnue : --vite\n"
                         "L'aide : maillor convert --help\n");
    const Outcome help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Utilisation : maillor convert", 0), 0u) << help.out;
}

// A name outside every ANSI code page reaches the program whole, and comes
// back whole in its messages.
TEST_F(Program, FileNamesBeyondTheCodePage) {
    const std::string name = "relevés Œ 東京.csv";
    const fs::path table = write(name, "lat;lon\n50,95;-1,1\n");
    const Outcome read = run("--grades lat,lon \"" + textOf(table) + "\"");
    EXPECT_EQ(read.code, 0) << read.err;
    EXPECT_EQ(read.out, "lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur\n"
                        "50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n");
    const fs::path missing = dir_ / pathOf("manquant été.csv");
    const Outcome absent = run("--grades lat,lon \"" + textOf(missing) + "\"");
    EXPECT_EQ(absent.code, 2);
    EXPECT_EQ(absent.err, "maillor convert : « " + textOf(missing) + " » : fichier introuvable\n");
}

// The output is never the table read: refused before anything is written,
// with what happened, and the file as it was (or as the shell left it).
TEST_F(Program, NeverWritesOverTheTableRead) {
    const std::string table = "lat;lon\n50,95;-1,1\n";
    const fs::path in = write("in.csv", table);
    const std::string name = textOf(in);
    const std::string program = "\"" MAILLOR_PROGRAM "\" convert --grades lat,lon ";
    const fs::path err = dir_ / "err.txt";
    const std::string toErr = " 2>\"" + textOf(err) + "\"";

    EXPECT_EQ(shell(program + "\"" + name + "\" >>\"" + name + "\"" + toErr), 2);
    EXPECT_EQ(slurp(in), table);
    EXPECT_EQ(slurp(err), "maillor convert : la sortie standard s'ajoute au tableau lu (« " + name +
                              " ») : il se relirait sans fin ; écrivez dans un autre fichier "
                              "(--sortie AUTRE)\n");

#ifndef _WIN32 // cmd.exe itself refuses to open one file for < and >>
    EXPECT_EQ(shell(program + "- <\"" + name + "\" >>\"" + name + "\"" + toErr), 2);
    EXPECT_EQ(slurp(in), table);
#endif

    EXPECT_EQ(shell(program + "\"" + name + "\" >\"" + name + "\"" + toErr), 2);
    EXPECT_EQ(slurp(err), "maillor convert : la sortie standard est redirigée vers le tableau lu "
                          "(« " +
                              name +
                              " ») : le shell l'a vidé avant même le lancement (> sur "
                              "le fichier lu), il n'y a plus rien à convertir ; écrivez dans un "
                              "autre fichier (--sortie AUTRE)\n");

    // Written under its own name, the table goes where it is asked.
    write("in.csv", table);
    const Outcome r =
        run("--grades lat,lon --sortie \"" + textOf(dir_ / "out.csv") + "\" \"" + name + "\"");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(slurp(dir_ / "out.csv"),
              "lat;lon;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur\n"
              "50,95;-1,1;50,95;-1,1;45,855;1,34722917;2031B;\n");
}

// A first record over 1 MiB, read from a redirect (and a pipe, on Linux),
// gives the bytes the same file gives when named.
TEST_F(Program, StandardInputGivesWhatTheFileGives) {
    const std::string note(1500000, 'x');
    const fs::path in =
        write("in.csv", "\xEF\xBB\xBFlat;lon;note\n50,95;-1,1;" + note + "\n50,95;-1,1;court\n");
    const std::string name = textOf(in);
    const Outcome named = run("--grades lat,lon \"" + name + "\"");
    EXPECT_EQ(named.code, 1) << named.err; // the long record is passed through, unconverted
    const Outcome redirected = run("--grades lat,lon - <\"" + name + "\"");
    EXPECT_EQ(redirected.code, named.code);
    EXPECT_TRUE(redirected.out == named.out)
        << "redirected: " << redirected.out.size() << " bytes, named: " << named.out.size();
#ifndef _WIN32
    const fs::path out = dir_ / "piped.txt";
    EXPECT_EQ(shell("cat \"" + name + "\" | \"" MAILLOR_PROGRAM "\" convert --grades lat,lon >\"" +
                    textOf(out) + "\" 2>/dev/null"),
              named.code);
    EXPECT_TRUE(slurp(out) == named.out);
#endif
}

bool holdsTemporary(const fs::path& dir) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".tmp")
            return true;
    return false;
}

#ifdef _WIN32
BOOL WINAPI swallow(DWORD) {
    return TRUE;
}

// Ctrl+C while the table is being written: the file named by --sortie stays
// as it was, nothing is left beside it, and the program ends as an
// interrupted console program does. (Wine delivers Ctrl+C to the programs of
// a console, not Ctrl+Break nor the closing of its window; the program takes
// them the same way.)
TEST_F(Program, InterruptedLeavesTheTargetAndNoTemporary) {
    const fs::path target = write("out.csv", "kept\n");
    // A console of the test's own: the event reaches every program on it,
    // this test too, which lets it pass.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    ASSERT_TRUE(SetConsoleCtrlHandler(swallow, TRUE));
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE feed = nullptr;
    HANDLE table = nullptr;
    ASSERT_TRUE(CreatePipe(&table, &feed, &inherited, 0));
    SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
    const HANDLE quiet = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = table;
    startup.hStdOutput = quiet;
    startup.hStdError = quiet;
    std::wstring line = L"\"" + pathOf(MAILLOR_PROGRAM).native() +
                        L"\" convert --grades lat,lon -o \"" + target.native() + L"\" -";
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &child));
    CloseHandle(table);
    CloseHandle(quiet);
    // The table goes on coming: the program waits for more of it.
    const std::string head = "lat;lon\n50,95;-1,1\n";
    DWORD written = 0;
    WriteFile(feed, head.data(), static_cast<DWORD>(head.size()), &written, nullptr);
    for (int wait = 0; wait < 1000 && !holdsTemporary(dir_); ++wait)
        Sleep(10);
    EXPECT_TRUE(holdsTemporary(dir_));
    EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    const bool ended = WaitForSingleObject(child.hProcess, 20000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(child.hProcess, 99);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(feed);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_TRUE(ended);
    EXPECT_EQ(code, 0xC000013Au); // STATUS_CONTROL_C_EXIT
    EXPECT_EQ(slurp(target), "kept\n");
    EXPECT_FALSE(holdsTemporary(dir_));
}
#else

// Ctrl+C, a closed terminal or kill while the table is being written: the
// file named by --sortie stays as it was and nothing is left beside it.
TEST_F(Program, InterruptedLeavesTheTargetAndNoTemporary) {
    for (const int signal : {SIGINT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal);
        const fs::path target = write("out.csv", "kept\n");
        int feed[2];
        ASSERT_EQ(::pipe(feed), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As a terminal's shell starts it, whatever this test inherited.
            std::signal(signal, SIG_DFL);
            ::dup2(feed[0], 0);
            ::close(feed[0]);
            ::close(feed[1]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execl(MAILLOR_PROGRAM, MAILLOR_PROGRAM, "convert", "--grades", "lat,lon", "-o",
                    target.c_str(), "-", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(feed[0]);
        // The table goes on coming: the program waits for more of it.
        const std::string head = "lat;lon\n50,95;-1,1\n";
        ASSERT_EQ(::write(feed[1], head.data(), head.size()), static_cast<ssize_t>(head.size()));
        for (int wait = 0; wait < 1000 && !holdsTemporary(dir_); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(holdsTemporary(dir_));
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(feed[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(slurp(target), "kept\n");
        EXPECT_FALSE(holdsTemporary(dir_));
    }
}

// The bytes of UTF-16 LE text.
std::string littleEndian(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// What the program writes to a terminal (a pseudo-terminal that adds nothing
// to the bytes), its standard error aside.
std::string onATerminal(std::vector<const char*> args) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal, 0);
    termios raw{};
    ::tcgetattr(terminal, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(terminal, TCSANOW, &raw);
    args.insert(args.begin(), {MAILLOR_PROGRAM, "convert"});
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(terminal, 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 2);
        ::close(master);
        ::close(terminal);
        ::execv(MAILLOR_PROGRAM, const_cast<char* const*>(args.data()));
        ::_exit(127);
    }
    ::close(terminal);
    std::string shown;
    char buffer[4096];
    ssize_t got = 0;
    // Once the program has ended and all is read, the read fails (EIO).
    while ((got = ::read(master, buffer, sizeof buffer)) > 0)
        shown.append(buffer, static_cast<std::size_t>(got));
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return shown;
}

// A UTF-16 table (Excel's Texte Unicode) reads as text on a terminal; a file
// or a pipe still gets its UTF-16 bytes.
TEST_F(Program, Utf16ReadsAsTextOnATerminal) {
    const fs::path table = write("unicode.txt", littleEndian(u"\uFEFFnom\tlat\tlon\r\n"
                                                             u"Pr\u00E9\t50,95\t-1,1\r\n"));
    EXPECT_EQ(onATerminal({"--grades", "lat,lon", table.c_str()}),
              "nom\tlat\tlon\tlat_grades\tlon_grades\tlat_degres\tlon_degres\tmaille\terreur\r\n"
              "Pr\xC3\xA9\t50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\r\n");
    const std::string bytes = littleEndian(
        u"\uFEFFnom\tlat\tlon\tlat_grades\tlon_grades\tlat_degres\tlon_degres\tmaille\terreur\r\n"
        u"Pr\u00E9\t50,95\t-1,1\t50,95\t-1,1\t45,855\t1,34722917\t2031B\t\r\n");
    EXPECT_TRUE(run("--grades lat,lon \"" + textOf(table) + "\"").out == bytes);
    const fs::path piped = dir_ / "piped.txt";
    EXPECT_EQ(shell("\"" MAILLOR_PROGRAM "\" convert --grades lat,lon \"" + textOf(table) +
                    "\" | cat >\"" + textOf(piped) + "\""),
              0);
    EXPECT_TRUE(slurp(piped) == bytes);
    // Written to a file by --sortie, even from a terminal.
    const fs::path written = dir_ / "written.txt";
    EXPECT_EQ(onATerminal({"--grades", "lat,lon", "-o", written.c_str(), table.c_str()}), "");
    EXPECT_TRUE(slurp(written) == bytes);
}
#endif

} // namespace
