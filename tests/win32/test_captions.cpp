// Every caption of the window shown whole at 96, 144 and 192 dpi, in the
// faces the window asks for, measured by GDI under wine: the text's extent in
// the control's own font against the room its box leaves, clipped by its
// containers. The faces must be the ones asked for (or their metric-compatible
// stand-ins in the test prefix), never a fallback. The widths are printed.

#include "fake_services.h"
#include "win32/text.h"
#include "win32/win32_window.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace maillor;
using maillor::win32::Win32Window;

namespace {

int scaled(int pixels96, unsigned dpi) {
    return MulDiv(pixels96, static_cast<int>(dpi), 96);
}

// What the box leaves the text, by the control's kind, in pixels at dpi: a
// push button's raised edge and focus frame, a check or option box and its
// gap, a group box's indent each side of its title.
int margin(Kind kind, unsigned dpi) {
    switch (kind) {
    case Kind::Button:
        return 2 * scaled(3, dpi);
    case Kind::CheckBox:
    case Kind::OptionButton:
        return scaled(13 + 4, dpi);
    case Kind::Frame:
        return 2 * scaled(8, dpi);
    default:
        return 0;
    }
}

// The width of the control that its containers leave visible.
int visibleWidth(HWND control) {
    RECT visible{};
    GetClientRect(control, &visible);
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&visible), 2);
    for (HWND parent = GetParent(control); parent; parent = GetParent(parent)) {
        RECT client{};
        GetClientRect(parent, &client);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        IntersectRect(&visible, &visible, &client);
    }
    return visible.right - visible.left;
}

std::string nameOf(const ControlDesign& design) {
    std::string name(design.name);
    return design.index < 0 ? name : name + "(" + std::to_string(design.index) + ")";
}

std::string utf8(const std::wstring& text) {
    char out[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// The faces a stock Windows 10 or 11 has that the window asks for, and what
// stands in for them here with the same metrics.
const std::map<std::wstring, std::set<std::wstring>> kFaces = {
    {L"Arial", {L"Arial", L"Liberation Sans"}},
    {L"Times New Roman", {L"Times New Roman", L"Liberation Serif"}},
};

class Captions : public testing::TestWithParam<unsigned> {};

TEST_P(Captions, ShownWholeInTheirBoxes) {
    const unsigned dpi = GetParam();
    FakeServices services;
    Win32Window window(services, false);
    if (window.dpi() != static_cast<int>(dpi)) {
        RECT now{};
        GetWindowRect(window.hwnd(), &now);
        SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&now));
    }
    ASSERT_EQ(window.dpi(), static_cast<int>(dpi));
    std::printf("dpi %u: caption, face, needed / room (pixels)\n", dpi);
    int tightest = 1 << 20;
    for (const ControlDesign& design : layoutTable()) {
        if (design.kind == Kind::TextBox)
            continue;
        HWND control = window.control(design.id);
        const std::wstring text = win32::windowText(control);
        if (text.empty())
            continue;
        SCOPED_TRACE(nameOf(design) + " «" + utf8(text) + "» at " + std::to_string(dpi) + " dpi");
        HDC dc = GetDC(control);
        auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        LOGFONTW asked{};
        GetObjectW(font, sizeof asked, &asked);
        SIZE needed{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &needed);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(control, dc);

        const auto stand = kFaces.find(asked.lfFaceName);
        ASSERT_NE(stand, kFaces.end())
            << "a face Windows does not ship: " << utf8(asked.lfFaceName);
        EXPECT_TRUE(stand->second.count(face))
            << "asked " << utf8(asked.lfFaceName) << ", got " << utf8(face);
        RECT client{};
        GetClientRect(control, &client);
        const int room =
            std::min<int>(client.right, visibleWidth(control)) - margin(design.kind, dpi);
        EXPECT_LE(needed.cx, room);
        // The glyphs stand in the em square; the leading above it may be cut.
        if (design.kind != Kind::Frame) {
            EXPECT_LE(metrics.tmHeight - metrics.tmInternalLeading, client.bottom);
        }
        tightest = std::min(tightest, room - static_cast<int>(needed.cx));
        std::printf("  %-16s %-18s %4ld / %4d\n", nameOf(design).c_str(), utf8(face).c_str(),
                    needed.cx, room);
    }
    std::printf("dpi %u: the tightest caption has %d pixels to spare\n", dpi, tightest);
}

INSTANTIATE_TEST_SUITE_P(Dpi, Captions, testing::Values(96u, 144u, 192u),
                         [](const auto& row) { return std::to_string(row.param); });

} // namespace
