// The system libraries loaded when first needed (the connection tests' and
// COM's) come from the system folder only: a url.dll or wininet.dll beside
// the program, as in a downloads folder, is never loaded. This test's folder
// holds both (tests/win32/planted_library.cpp).

#include "win32/win32_services.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::filesystem::path besideThisProgram(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path() / name;
}

TEST(SystemLibraries, NeverTheOnesBesideTheProgram) {
    ASSERT_TRUE(std::filesystem::exists(besideThisProgram(L"url.dll")));
    ASSERT_TRUE(std::filesystem::exists(besideThisProgram(L"wininet.dll")));

    maillor::win32::Win32Services services;
    services.internetConnected();
    services.offline();
    EXPECT_NE(maillor::win32::systemLibrary(L"ole32.dll"), nullptr);
    wchar_t mark[4] = {};
    EXPECT_EQ(GetEnvironmentVariableW(L"MAILLOR_PLANTED_LOADED", mark, 4), 0u)
        << "a library beside the program was loaded";
    EXPECT_NE(maillor::win32::systemLibrary(L"url.dll"), nullptr);
}

} // namespace
