// What a screen reader reads of the Win32 window, read back as one reads it,
// through oleacc (AccessibleObjectFromWindow): the names, descriptions and
// roles of the layout table; the notice raised as an alert with its text;
// the results of "Calculer" announced from a live region.

#include "fake_services.h"
#include "win32/text.h"
#include "win32/win32_window.h"

#include <gtest/gtest.h>
#include <memory>
#include <oleacc.h>
#include <string>
#include <vector>

using namespace maillor;
using enum ControlId;
using maillor::win32::Annotations;
using maillor::win32::Win32Window;

namespace {

struct Read {
    std::wstring name, description;
    long role = 0;
};

// What a screen reader gets of a control's own object.
Read read(HWND control) {
    Read got;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&object))))
        return got;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text)) && text)
        got.name = text;
    SysFreeString(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text)) && text)
        got.description = text;
    SysFreeString(text);
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        got.role = role.lVal;
    object->Release();
    return got;
}

// The window's events, as a screen reader hooks them from another process.
std::vector<std::pair<DWORD, HWND>> events;
void CALLBACK hooked(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG, LONG, DWORD, DWORD) {
    events.emplace_back(event, hwnd);
}

void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool seen(DWORD event, HWND hwnd) {
    for (const auto& [e, h] : events)
        if (e == event && h == hwnd)
            return true;
    return false;
}

class Win32Accessible : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Win32Window>(services, false);
        window->show(SW_SHOW);
        hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &hooked, GetCurrentProcessId(), 0,
                               WINEVENT_OUTOFCONTEXT);
        events.clear();
    }
    void TearDown() override {
        if (hook)
            UnhookWinEvent(hook);
    }
    HWND h(ControlId id) const { return window->control(id); }

    FakeServices services;
    std::unique_ptr<Win32Window> window;
    HWINEVENTHOOK hook = nullptr;
};

} // namespace

// Every name, description and role of the table is handed to oleacc, and
// oleacc takes each one. Wine's oleacc makes the service but refuses every
// property: there only Windows can show them taken.
TEST_F(Win32Accessible, EveryAnnotationIsTaken) {
    // Nothing is loaded for screen readers until one asks.
    SendMessageW(h(Command1), BM_CLICK, 0, 0);
    EXPECT_EQ(window->annotations(), nullptr);
    // Asked of the window, as a screen reader does when it comes to the front.
    read(window->hwnd());
    ASSERT_NE(window->annotations(), nullptr);
    ASSERT_TRUE(window->annotations()->available()) << "no IAccPropServices";
    int expected = 0;
    for (const ControlDesign& design : layoutTable())
        expected += !design.access.name.empty() + !design.access.description.empty() +
                    (design.access.role == Role::Separator || design.access.role == Role::Alert);
    const Annotations& given = *window->annotations();
    // The announcement's live region, made by Calculer above.
    ++expected;
    EXPECT_EQ(given.taken() + given.refused(), expected);
    if (given.refused() == expected)
        GTEST_SKIP() << "this oleacc refuses annotations (wine), HRESULT 0x" << std::hex
                     << static_cast<unsigned long>(given.lastResult());
    EXPECT_EQ(given.refused(), 0);
}

// What a screen reader reads back. Wine's oleacc takes the annotations but
// its objects of the standard controls do not consult them: there this
// shows only on Windows.
TEST_F(Win32Accessible, NamesDescriptionsAndRolesReadBack) {
    if (read(h(Text1)).name != L"Latitude en grades")
        GTEST_SKIP() << "this oleacc does not read annotations back (wine)";
    for (const ControlDesign& design : layoutTable()) {
        SCOPED_TRACE(std::string(design.name) + " " + std::to_string(design.index));
        const Read got = read(h(design.id));
        if (!design.access.name.empty()) {
            EXPECT_EQ(got.name, win32::wide(design.access.name));
        }
        if (!design.access.description.empty()) {
            EXPECT_EQ(got.description, win32::wide(design.access.description));
        }
        if (design.access.role == Role::Separator) {
            EXPECT_EQ(got.role, ROLE_SYSTEM_SEPARATOR);
        }
        if (design.access.role == Role::Alert) {
            EXPECT_EQ(got.role, ROLE_SYSTEM_ALERT);
        }
    }
    // The group is named by what the map buttons centre on, though its box
    // has no caption.
    EXPECT_EQ(read(h(Frame1)).name, L"Cartes centrées sur");
    EXPECT_EQ(read(h(Frame1)).role, ROLE_SYSTEM_GROUPING);
}

TEST_F(Win32Accessible, NoticeIsAnAlertWithItsText) {
    services.connected = false;
    const bool readBack = read(h(Text1)).name == L"Latitude en grades";
    const Annotations& given = *window->annotations();
    const int handed = given.taken() + given.refused();
    bool shown = false;
    services.onEvents = [&] {
        shown = true;
        pump(); // the window's next turn of messages, as the notice's wait gives
        EXPECT_TRUE(seen(EVENT_SYSTEM_ALERT, h(FraFlash)));
        // Named by its text before the alert goes out.
        EXPECT_EQ(given.taken() + given.refused(), handed + 1);
        if (readBack) {
            EXPECT_EQ(read(h(FraFlash)).name, L"Internet non connecté !");
            EXPECT_EQ(read(h(FraFlash)).role, ROLE_SYSTEM_ALERT);
        }
    };
    window->form().Command5_Click(0);
    EXPECT_TRUE(shown);
    events.clear();
    pump();
    // Gone, it is not announced again.
    EXPECT_FALSE(seen(EVENT_SYSTEM_ALERT, h(FraFlash)));
}

TEST_F(Win32Accessible, CalculerIsAnnounced) {
    SendMessageW(h(Command1), BM_CLICK, 0, 0);
    pump();
    HWND announcer = window->announcer();
    ASSERT_NE(announcer, nullptr);
    const std::wstring words =
        L"Latitude, degrés 45.855 ; Longitude, degrés 1.34722917 ; maille MEN 20 31 B";
    EXPECT_EQ(win32::windowText(announcer), words);
    EXPECT_EQ(read(announcer).name, words);
    EXPECT_TRUE(seen(EVENT_OBJECT_LIVEREGIONCHANGED, announcer));
    // Of no size: the window looks as before.
    RECT box{};
    GetWindowRect(announcer, &box);
    EXPECT_EQ(box.right - box.left, 0);
    EXPECT_EQ(box.bottom - box.top, 0);
}

// The reference address is drawn as a label, yet selected and copied as text.
TEST_F(Win32Accessible, ReferenceCanBeSelectedAndCopied) {
    HWND reference = h(Label12);
    const std::wstring shown = win32::windowText(reference);
    EXPECT_NE(shown.find(L"Référence : https://"), std::wstring::npos);
    SendMessageW(reference, EM_SETSEL, 0, -1);
    DWORD from = 0, to = 0;
    SendMessageW(reference, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, shown.size());
    SendMessageW(reference, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(window->hwnd()));
    std::wstring copied;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        copied = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    EXPECT_EQ(copied, shown);
    // Typing does not change it.
    SendMessageW(reference, WM_CHAR, L'x', 0);
    EXPECT_EQ(win32::windowText(reference), shown);
}
