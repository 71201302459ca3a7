#pragma once
// The temporary file of a table being written, removed if the program is
// interrupted (Ctrl+C, a closed terminal, a termination request; on Windows
// Ctrl+C, Ctrl+Break, a closed console window) before the table takes the
// target's place: the target stays as it was, with nothing left beside it.

#include <filesystem>

namespace maillor {

// From now on an interrupt removes path, then ends the program as the signal
// or the console's event would have. A signal the program was started with
// ignored stays ignored (on Windows, the system keeps an ignored Ctrl+C so).
void removeOnInterrupt(const std::filesystem::path& path);

// The file is the target's now, or already gone: an interrupt leaves it.
void keepOnInterrupt();

} // namespace maillor
