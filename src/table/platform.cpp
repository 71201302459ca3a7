#include "table/platform.h"

#include "table/interrupted.h"

#include <random>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace maillor {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) {
    return "« " + textOf(path) + " »";
}

#ifdef _WIN32

std::optional<FileFacts> factsOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        return std::nullopt;
    }
    FileFacts facts;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return facts;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        return std::nullopt;
    }
    facts.device = info.dwVolumeSerialNumber;
    facts.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    facts.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    facts.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return facts;
}

// A new, empty file; false when the name is taken or cannot be made.
bool createNew(const fs::path& path) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}

// The new file, open for writing. Shared for deletion, unlike a file the C
// library opens: the console's handler must be able to remove it meanwhile,
// from its own thread, when Ctrl+C or a closed window ends the program.
std::unique_ptr<std::filebuf> openCreated(const fs::path& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    auto file = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor,
                                                                 std::ios::out | std::ios::binary);
    if (!file->is_open()) {
        _close(descriptor);
        return nullptr;
    }
    return file;
}

bool syncToDisk(const fs::path&) {
    return true; // the rename below is what makes the file whole for Windows readers
}

bool replace(const fs::path& from, const fs::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void keepOwner(const fs::path&, const fs::path&) {} // a new file is its creator's there too

bool readOnly(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The names Windows keeps for its devices in every folder: CON, PRN, AUX,
// NUL, COM1 to COM9 and LPT1 to LPT9 (also with ¹, ² or ³), and the console's
// CONIN$ and CONOUT$, in any case, also with an extension, spaces before it or
// dots and spaces after (con.csv, "Con .txt", "nul." are the devices). Only a
// \\?\ path is taken as written.
bool deviceName(const fs::path& path) {
    if (path.native().starts_with(LR"(\\?\)")) {
        return false;
    }
    std::wstring name = path.filename().native();
    name = name.substr(0, name.find_first_of(L".:"));
    name.erase(name.find_last_not_of(L' ') + 1);
    for (wchar_t& c : name) {
        c = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL" || name == L"CONIN$" ||
        name == L"CONOUT$") {
        return true;
    }
    const wchar_t last = name.empty() ? L'\0' : name.back();
    const bool port = name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT"));
    return port && ((last >= L'1' && last <= L'9') || last == L'\u00B9' || last == L'\u00B2' ||
                    last == L'\u00B3');
}

#else

FileFacts factsOf(const struct stat& info) {
    FileFacts facts;
    facts.device = static_cast<std::uint64_t>(info.st_dev);
    facts.index = static_cast<std::uint64_t>(info.st_ino);
    facts.regular = S_ISREG(info.st_mode);
    facts.size = static_cast<std::uint64_t>(info.st_size);
    return facts;
}

bool createNew(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::unique_ptr<std::filebuf> openCreated(const fs::path& path) {
    auto file = std::make_unique<std::filebuf>();
    if (!file->open(path, std::ios::out | std::ios::binary | std::ios::trunc)) {
        return nullptr;
    }
    return file;
}

// So that a crash just after the rename cannot leave an empty table.
bool syncToDisk(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool replace(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Only root may give a file away; anyone may keep their own owner and a
// group of theirs. A refusal leaves the new file its creator's, as before.
void keepOwner(const fs::path& from, const fs::path& to) {
    struct stat info {};
    if (::stat(from.c_str(), &info) == 0) {
        static_cast<void>(::lchown(to.c_str(), info.st_uid, info.st_gid));
    }
}

// Marked read-only for everyone (as the attribute of Windows), or not ours to
// write: the rename would get past either.
bool readOnly(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

#endif

} // namespace

std::optional<FileFacts> factsOfPath(const fs::path& path) {
#ifdef _WIN32
    // A device by its name alone, as every version of Windows has known it: never opened.
    if (deviceName(path)) {
        return FileFacts{};
    }
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<FileFacts> facts = factsOfHandle(handle);
    CloseHandle(handle);
    return facts;
#else
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return factsOf(info);
#endif
}

std::optional<FileFacts> factsOfStandard(int descriptor) {
#ifdef _WIN32
    return factsOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
#else
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return std::nullopt;
    }
    return factsOf(info);
#endif
}

fs::path pathOf(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string textOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

WholeFile::~WholeFile() {
    if (created_) {
        if (file_) {
            file_->close();
        }
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        keepOnInterrupt();
    }
}

std::string WholeFile::open(const fs::path& target) {
    std::error_code ec;
    // The rename would put a file where a device or a pipe was (/dev/null,
    // a reader's fifo, NUL, CON or COM1 on Windows): those are written through standard
    // output instead.
    const std::optional<FileFacts> named = factsOfPath(target);
    if (named && !named->regular && !fs::is_directory(fs::status(target, ec))) {
        return quoted(target) +
               " n'est pas un fichier (périphérique ou tube) : --sortie le remplacerait par "
               "un fichier ; écrivez-y par la sortie standard (> " +
               textOf(target) + ")";
    }
    target_ = target;
    // Through a link, the file it names receives the table, and the link stays.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target_ = fs::canonical(target, ec);
        if (ec) {
            return quoted(target) + " : lien vers un fichier introuvable";
        }
    }
    if (fs::is_directory(fs::status(target_, ec))) {
        return quoted(target) + " est un dossier : donnez le nom du fichier à écrire";
    }
    if (readOnly(target_)) {
        return quoted(target) +
               " est en lecture seule : --sortie ne le remplace pas ; choisissez un autre "
               "fichier de sortie";
    }
    const fs::path folder = target_.parent_path();
    // Named after the target, unless that would pass the 255 bytes a name
    // may have: a long but valid name must still be writable.
    constexpr std::size_t kLongestName = 255;
    const std::string name = textOf(target_.filename());
    const std::string stem = name.size() + 24 <= kLongestName ? name : std::string("maillor");
    std::random_device random;
    for (int attempt = 0; attempt < 16 && !created_; ++attempt) {
        const std::string suffix = std::to_string(random()) + ".tmp";
        temporary_ = folder / pathOf("." + stem + "." + suffix);
        created_ = createNew(temporary_);
    }
    if (!created_) {
        return "impossible de créer un fichier dans le dossier de " + quoted(target) +
               " (droits d'accès ?) ; " + quoted(target) + " n'a pas été touché";
    }
    removeOnInterrupt(temporary_);
    file_ = openCreated(temporary_);
    if (!file_) {
        return "impossible d'écrire dans le dossier de " + quoted(target);
    }
    stream_.rdbuf(file_.get());
    // The table keeps the owner and the rights of the file it replaces: run
    // through sudo, it would otherwise lock the user out of their own file.
    const fs::file_status old = fs::status(target_, ec);
    if (!ec && fs::exists(old)) {
        keepOwner(target_, temporary_);
        fs::permissions(temporary_, old.permissions(), ec);
    }
    return {};
}

std::string WholeFile::commit() {
    stream_.flush();
    const bool written = static_cast<bool>(stream_);
    const bool closed = file_->close() != nullptr;
    if (!written || !closed || !syncToDisk(temporary_)) {
        return "l'écriture de " + quoted(target_) + " a échoué (disque plein ?)";
    }
    if (!replace(temporary_, target_)) {
        return quoted(target_) + " n'a pas pu être remplacé";
    }
    keepOnInterrupt();
    created_ = false;
    return {};
}

void holdStandardDescriptors() {
#ifndef _WIN32
    // The lowest free number is taken: 0, 1 and 2 are looked at in order.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            const int flags = descriptor == 1 ? O_RDONLY : O_WRONLY;
            static_cast<void>(::open("/dev/null", flags));
        }
    }
#endif
}

bool standardOutputIsTerminal() {
#ifdef _WIN32
    return false;
#else
    return ::isatty(1) == 1;
#endif
}

unsigned usableProcessors() {
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        unsigned count = 0;
        for (; process != 0; process &= process - 1) {
            ++count;
        }
        return count;
    }
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

} // namespace maillor
