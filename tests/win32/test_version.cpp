// The version resource of maillor.exe and maillor.com, as Explorer's
// properties and the installer read it: the project's version, the company
// and the copyright.

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

struct Resource {
    std::vector<char> data;

    explicit Resource(const wchar_t* file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
        data.resize(size);
        if (size == 0 || !GetFileVersionInfoW(file, 0, size, data.data()))
            data.clear();
    }

    std::wstring string(const wchar_t* name) {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040C04B0\\") + name;
        if (data.empty() || !VerQueryValueW(data.data(), path.c_str(), &value, &length))
            return L"(none)";
        return static_cast<const wchar_t*>(value);
    }

    VS_FIXEDFILEINFO fixed() {
        void* value = nullptr;
        UINT length = 0;
        if (data.empty() || !VerQueryValueW(data.data(), L"\\", &value, &length))
            return {};
        return *static_cast<const VS_FIXEDFILEINFO*>(value);
    }
};

struct Program {
    const char* name;
    const wchar_t* path;
    const wchar_t* file;
};

class VersionResource : public testing::TestWithParam<Program> {};

TEST_P(VersionResource, NamesTheVersionCompanyAndCopyright) {
    Resource resource(GetParam().path);
    ASSERT_FALSE(resource.data.empty());
    EXPECT_EQ(resource.string(L"CompanyName"), L"The Maillor developers");
    EXPECT_EQ(resource.string(L"LegalCopyright"),
              L"Copyright \u00a9 2026 The Maillor developers, licence MIT");
    EXPECT_EQ(resource.string(L"ProductName"), L"Maillor");
    EXPECT_EQ(resource.string(L"OriginalFilename"), GetParam().file);
    EXPECT_EQ(resource.string(L"FileVersion"), L"" MAILLOR_VERSION);
    EXPECT_EQ(resource.string(L"ProductVersion"), L"" MAILLOR_VERSION);
    const VS_FIXEDFILEINFO fixed = resource.fixed();
    const std::wstring numbers = std::to_wstring(HIWORD(fixed.dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(fixed.dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(fixed.dwFileVersionLS));
    EXPECT_EQ(numbers, L"" MAILLOR_VERSION);
    EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
    EXPECT_EQ(fixed.dwProductVersionLS, fixed.dwFileVersionLS);
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResource,
                         testing::Values(Program{"exe", L"" MAILLOR_EXE, L"maillor.exe"},
                                         Program{"com", L"" MAILLOR_COM, L"maillor.com"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
