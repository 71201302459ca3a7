// The Win32 back end: the real controls it builds from the layout table, the
// notifications that reach the form, and the system services.

#include "fake_services.h"
#include "win32/messages.h"
#include "win32/text.h"
#include "win32/win32_services.h"
#include "win32/win32_window.h"

#include <algorithm>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace maillor;
using enum ControlId;
using maillor::win32::Win32Services;
using maillor::win32::Win32Window;

namespace {

class Win32Form : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Win32Window>(services, false);
        window->show(SW_SHOW);
    }

    HWND h(ControlId id) const { return window->control(id); }
    std::wstring text(ControlId id) const { return win32::windowText(h(id)); }
    Form1& form() { return window->form(); }
    void click(ControlId id) { SendMessageW(h(id), BM_CLICK, 0, 0); }
    bool checked(ControlId id) const {
        return SendMessageW(h(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    LONG_PTR style(ControlId id) const { return GetWindowLongPtrW(h(id), GWL_STYLE); }

    FakeServices services;
    std::unique_ptr<Win32Window> window;
};

// ---------------------------------------------------------------- layout
// Each row of the layout table as Windows makes it; the design itself is
// pinned once, in tests/window/test_form1_start.cpp.

// The window class and type bits of a row's kind (BS_TYPEMASK or
// SS_TYPEMASK; 0 for an edit).
struct Made {
    const wchar_t* className;
    LONG_PTR type;
};

Made madeAs(const ControlDesign& design) {
    switch (design.kind) {
    case Kind::TextBox:
        return {L"Edit", 0};
    case Kind::Label:
        if (design.access.selectable)
            return {L"Edit", 0};
        return {L"Static", design.centred ? SS_CENTER : SS_LEFTNOWORDWRAP};
    case Kind::Button:
        return {L"Button", design.graphical ? BS_OWNERDRAW : BS_PUSHBUTTON};
    case Kind::CheckBox:
        return {L"Button", BS_AUTOCHECKBOX};
    case Kind::OptionButton:
        return {L"Button", BS_AUTORADIOBUTTON};
    case Kind::Frame:
        return {L"Button", BS_GROUPBOX};
    }
    return {L"", 0};
}

std::string nameOf(const ControlDesign& design) {
    std::string name(design.name);
    return design.index < 0 ? name : name + "(" + std::to_string(design.index) + ")";
}

// The rows the tab key stops at: what takes the focus, but only the first
// option button of its frame (the arrows move within the group).
std::vector<ControlId> tabStops() {
    std::vector<ControlId> stops;
    std::vector<ControlId> framesWithOption;
    for (const ControlDesign& design : layoutTable()) {
        if (!takesFocus(design.kind))
            continue;
        if (design.kind == Kind::OptionButton) {
            if (std::find(framesWithOption.begin(), framesWithOption.end(), design.container) !=
                framesWithOption.end())
                continue;
            framesWithOption.push_back(design.container);
        }
        stops.push_back(design.id);
    }
    return stops;
}

std::string heldText(Host& host, const ControlDesign& design) {
    switch (design.kind) {
    case Kind::TextBox:
        return host.textBox(design.id).text();
    case Kind::Label:
        return host.label(design.id).caption();
    case Kind::Button:
        return host.button(design.id).caption();
    default:
        return std::string(design.caption);
    }
}

bool heldTick(Host& host, const ControlDesign& design) {
    // A check box is asked its tick every time: only the design says what it
    // must be, since start-up ticks none.
    if (design.kind == Kind::CheckBox)
        return design.checked;
    if (design.kind == Kind::OptionButton)
        return host.optionButton(design.id).selected();
    return false;
}

TEST_F(Win32Form, EveryRowHasItsClassStyleAndRectangle) {
    const int dpi = window->dpi();
    const std::vector<ControlId> stops = tabStops();
    for (const ControlDesign& design : layoutTable()) {
        SCOPED_TRACE(nameOf(design));
        const Made made = madeAs(design);
        HWND control = h(design.id);
        wchar_t className[32] = {};
        GetClassNameW(control, className, 32);
        EXPECT_EQ(lstrcmpiW(className, made.className), 0);
        const LONG_PTR bits = style(design.id);
        EXPECT_TRUE(bits & WS_CHILD);
        const LONG_PTR mask = design.kind == Kind::Label ? SS_TYPEMASK : BS_TYPEMASK;
        if (design.access.selectable) {
            EXPECT_TRUE(bits & ES_READONLY);
            EXPECT_FALSE(GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        }
        if (made.type != 0) {
            EXPECT_EQ(bits & mask, made.type);
        }
        const bool stop = std::find(stops.begin(), stops.end(), design.id) != stops.end();
        EXPECT_EQ((bits & WS_TABSTOP) != 0, stop);
        if (design.kind == Kind::TextBox) {
            EXPECT_TRUE(bits & ES_AUTOHSCROLL);
            EXPECT_TRUE(GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        }
        const HWND parent =
            design.container == ControlId::Window ? window->hwnd() : h(design.container);
        EXPECT_EQ(GetParent(control), parent);

        RECT box{};
        GetWindowRect(control, &box);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&box), 2);
        EXPECT_NEAR(box.left, MulDiv(design.left, dpi, 1440), 1);
        EXPECT_NEAR(box.top, MulDiv(design.top, dpi, 1440), 1);
        EXPECT_NEAR(box.right - box.left, MulDiv(design.width, dpi, 1440), 1);
        EXPECT_NEAR(box.bottom - box.top, MulDiv(design.height, dpi, 1440), 1);
    }
    RECT client{};
    GetClientRect(window->hwnd(), &client);
    EXPECT_NEAR(client.right, MulDiv(414, dpi, 96), 1);
    EXPECT_NEAR(client.bottom, MulDiv(372, dpi, 96), 1);
}

// Every control shows the text the host holds after start-up, and the window
// the form's title.
TEST_F(Win32Form, TextsAfterStartUp) {
    Host& host = window->host();
    for (const ControlDesign& design : layoutTable()) {
        SCOPED_TRACE(nameOf(design));
        EXPECT_EQ(text(design.id), win32::wide(heldText(host, design)));
    }
    EXPECT_EQ(win32::windowText(window->hwnd()), win32::wide(form().Me.title()));
}

TEST_F(Win32Form, FontsFaceSizeAndWeight) {
    const int dpi = window->dpi();
    for (const ControlDesign& design : layoutTable()) {
        SCOPED_TRACE(nameOf(design));
        const Font& font = design.font.face.empty() ? kWindow.font : design.font;
        auto handle = reinterpret_cast<HFONT>(SendMessageW(h(design.id), WM_GETFONT, 0, 0));
        ASSERT_NE(handle, nullptr);
        LOGFONTW described{};
        ASSERT_EQ(GetObjectW(handle, sizeof described, &described), int{sizeof described});
        // The default face on Windows is Arial, which every Windows has.
        EXPECT_EQ(std::wstring(described.lfFaceName),
                  design.font.face.empty() ? L"Arial" : win32::wide(font.face));
        EXPECT_NEAR(described.lfHeight, -font.points * dpi / 72.0, 1);
        EXPECT_EQ(described.lfWeight, font.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(described.lfPitchAndFamily & 0xF0, font.serif ? FF_ROMAN : FF_SWISS);
        EXPECT_FALSE(described.lfItalic || described.lfUnderline || described.lfStrikeOut);
    }
}

TEST_F(Win32Form, TabOrderOfTheDesign) {
    // Every control enabled, so that the walk meets them all.
    for (const ControlDesign& design : layoutTable())
        EnableWindow(h(design.id), TRUE);
    std::vector<ControlId> order = tabStops();
    order.push_back(order.front());
    HWND at = h(order.front());
    for (std::size_t i = 1; i < order.size(); ++i) {
        at = GetNextDlgTabItem(window->hwnd(), at, FALSE);
        EXPECT_EQ(at, h(order[i])) << "step " << i << ", expected " << designOf(order[i]).name;
    }
    EXPECT_EQ(GetNextDlgTabItem(window->hwnd(), h(order.front()), TRUE),
              h(order[order.size() - 2]));
}

TEST_F(Win32Form, StateAfterStartUp) {
    Host& host = window->host();
    for (const ControlDesign& design : layoutTable()) {
        SCOPED_TRACE(nameOf(design));
        const Control& held = host.control(design.id);
        EXPECT_EQ(IsWindowEnabled(h(design.id)) != FALSE, held.enabled());
        EXPECT_EQ((style(design.id) & WS_VISIBLE) != 0, held.visible());
        if (design.kind == Kind::CheckBox || design.kind == Kind::OptionButton) {
            EXPECT_EQ(checked(design.id), heldTick(host, design));
        }
    }
    EXPECT_EQ(GetFocus(), h(ControlId::Text1));
}

// ---------------------------------------------------------------- colours

// The background and text colours the window gives a control as it paints.
struct Painted {
    COLORREF back;
    COLORREF ink;
    bool brush;
};

Painted paint(HWND window, HWND control, UINT message) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Colours that nobody would choose, to see what the window sets.
    SetBkColor(dc, RGB(1, 2, 3));
    SetTextColor(dc, RGB(4, 5, 6));
    const LRESULT brush = SendMessageW(window, message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control));
    Painted got{GetBkColor(dc), GetTextColor(dc), brush != 0};
    DeleteDC(dc);
    return got;
}

TEST_F(Win32Form, ColoursOfTheDesignAndOfTheSystem) {
    struct Row {
        ControlId id;
        UINT message;
        COLORREF back;
        COLORREF ink;
    };
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const Row rows[] = {
        {Label1, WM_CTLCOLORSTATIC, RGB(192, 255, 192), text},
        {Text5, WM_CTLCOLORSTATIC, GetSysColor(COLOR_MENU), text},
        {Text3_1, WM_CTLCOLORSTATIC, GetSysColor(COLOR_3DLIGHT), text},
        {LblflashX, WM_CTLCOLORSTATIC, RGB(255, 255, 255), RGB(255, 0, 0)},
        {FraFlash, WM_CTLCOLORSTATIC, GetSysColor(COLOR_MENU), text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(designOf(row.id).name);
        const Painted got = paint(window->hwnd(), h(row.id), row.message);
        EXPECT_EQ(got.back, row.back);
        EXPECT_EQ(got.ink, row.ink);
        EXPECT_TRUE(got.brush);
    }
    // Min3On gives the minutes and seconds the window background of a field.
    form().Min3On();
    EXPECT_EQ(paint(window->hwnd(), h(Text3_1), WM_CTLCOLOREDIT).back, GetSysColor(COLOR_WINDOW));
    // A control without colours keeps the system's.
    const Painted plain = paint(window->hwnd(), h(Label5), WM_CTLCOLORSTATIC);
    EXPECT_EQ(plain.back, GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(plain.ink, text);
    // The notice sets its text black, then back to red is a change again.
    form().LblflashX->setForeColor(Colour::fromNumber(0));
    EXPECT_EQ(paint(window->hwnd(), h(LblflashX), WM_CTLCOLORSTATIC).ink, RGB(0, 0, 0));
}

// An owner-drawn button, drawn into a bitmap: its fill is its own colour.
COLORREF buttonFill(HWND window, HWND button) {
    RECT box{};
    GetClientRect(button, &box);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, box.right, box.bottom);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = box;
    SendMessageW(window, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    const COLORREF fill = GetPixel(dc, 4, 4);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return fill;
}

TEST_F(Win32Form, GraphicalButtonsShowTheirBackground) {
    EXPECT_EQ(buttonFill(window->hwnd(), h(Command1)), RGB(128, 255, 255));
    EXPECT_EQ(buttonFill(window->hwnd(), h(Command4_0)), RGB(255, 192, 128));
    EXPECT_EQ(buttonFill(window->hwnd(), h(Command5_0)), RGB(255, 192, 128));
    EXPECT_EQ(buttonFill(window->hwnd(), h(Command4_1)), RGB(128, 255, 128));
    EXPECT_EQ(buttonFill(window->hwnd(), h(Command5_1)), RGB(128, 255, 128));
}

// ---------------------------------------------------------------- events

TEST_F(Win32Form, ClickOnCalculerComputes) {
    click(Command1);
    EXPECT_EQ(text(Text3_0), L"45.855");
    EXPECT_EQ(text(Text4_0), L"1.34722917");
    EXPECT_FALSE(text(Label1).empty());
    EXPECT_FALSE(IsWindowEnabled(h(Command1)));
    EXPECT_EQ(form().Text3[0]->text(), "45.855");
}

TEST_F(Win32Form, TextSetInAFieldRunsTheChangeRuleAtOnce) {
    click(Command1);
    ASSERT_EQ(text(Text3_0), L"45.855");
    // The same text again is no change: nothing is cleared.
    SetWindowTextW(h(Text1), L"50.95");
    EXPECT_EQ(text(Text3_0), L"45.855");
    EXPECT_FALSE(IsWindowEnabled(h(Command1)));

    SetWindowTextW(h(Text1), L"12");
    EXPECT_EQ(form().Text1->text(), "12");
    EXPECT_EQ(text(Text3_0), L"");
    EXPECT_EQ(text(Text4_0), L"");
    EXPECT_EQ(text(Label1), L"");
    EXPECT_TRUE(IsWindowEnabled(h(Command1)));
}

TEST_F(Win32Form, ProgramWritesRaiseTheChangeInsideTheWrite) {
    form().Text3[0]->setText("45,5 é");
    // The degree field's change emptied the grads before setText returned.
    EXPECT_EQ(text(Text1), L"");
    EXPECT_EQ(text(Text2), L"");
    EXPECT_EQ(text(Text3_0), L"45,5 é");
    EXPECT_EQ(form().Text3[0]->text(), "45,5 é");
}

TEST_F(Win32Form, KeysOfTheGradsFields) {
    // Enter, as the message loop hands it over: through the dialog keys.
    MSG enter{h(Text1), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(window->hwnd(), &enter));
    EXPECT_EQ(text(Text3_0), L"45.855");

    SetWindowTextW(h(Text2), L"2");
    SendMessageW(h(Text2), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(text(Text4_0), L"4.13722917");

    struct Row {
        ControlId from;
        WPARAM key;
        ControlId to;
    };
    const Row moves[] = {{Text1, VK_UP, Text2},
                         {Text1, VK_DOWN, Text2},
                         {Text2, VK_UP, Text1},
                         {Text2, VK_DOWN, Text1}};
    for (const Row& row : moves) {
        SCOPED_TRACE(std::string(designOf(row.from).name) + " key " + std::to_string(row.key));
        SetFocus(h(row.from));
        MSG key{h(row.from), WM_KEYDOWN, row.key, 0, 0, {}};
        IsDialogMessageW(window->hwnd(), &key);
        EXPECT_EQ(GetFocus(), h(row.to));
    }
}

// ---------------------------------------------------------------- keyboard

// Keys as the message loop hands them over, to the control with the focus.
void press(WPARAM key, bool shift = false) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
    win32::dispatch(message);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

void typeKeys(const std::wstring& text) {
    for (const wchar_t c : text) {
        MSG message{GetFocus(), WM_CHAR, c, 0, 0, {}};
        win32::dispatch(message);
    }
}

std::pair<DWORD, DWORD> selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Typing replaces the start-up position; Tab selects the next field's text;
// after Calculer disabled itself the focus is back in the field last typed in,
// and Tab, Shift+Tab and Enter go on working.
TEST_F(Win32Form, KeyboardKeepsWorkingAfterCalculer) {
    ASSERT_EQ(GetFocus(), h(Text1));
    EXPECT_EQ(selection(h(Text1)), (std::pair<DWORD, DWORD>{0, 5}));
    typeKeys(L"52,5");
    EXPECT_EQ(text(Text1), L"52,5");

    press(VK_TAB);
    ASSERT_EQ(GetFocus(), h(Text2));
    EXPECT_EQ(selection(h(Text2)), (std::pair<DWORD, DWORD>{0, 4}));
    typeKeys(L"-1");
    EXPECT_EQ(text(Text2), L"-1");

    press(VK_TAB);
    ASSERT_EQ(GetFocus(), h(Command1));
    press(VK_RETURN);
    EXPECT_EQ(text(Text3_0), L"47.25");
    EXPECT_FALSE(IsWindowEnabled(h(Command1)));
    EXPECT_EQ(GetFocus(), h(Text2));
    EXPECT_EQ(selection(h(Text2)), (std::pair<DWORD, DWORD>{0, 2}));

    // Calculer is off: the next stop is Quitter, and back.
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), h(Command2));
    press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), h(Text2));
    typeKeys(L"2");
    EXPECT_TRUE(IsWindowEnabled(h(Command1)));
    press(VK_RETURN);
    EXPECT_EQ(text(Text4_0), L"4.13722917");
    EXPECT_TRUE(IsWindow(window->hwnd()));
}

TEST_F(Win32Form, AboutOnF1AndInTheSystemMenu) {
    const std::string about = "Maillor 1.0.0\n"
                              "Conversion degrés grades MEN\n"
                              "\n"
                              "Licence MIT, Copyright (c) 2026 The Maillor developers\n"
                              "https://maillor.fr/";
    SetFocus(h(Text3_0));
    press(VK_F1);
    EXPECT_EQ(services.messages, std::vector<std::string>{about});

    // A real F1 also leaves the system's own notice of it, WM_KEYF1, in the
    // queue, which a control's default handling turns into WM_HELP: one press
    // still shows the box once.
    constexpr UINT kKeyF1 = 0x004D;
    services.messages.clear();
    SetFocus(h(Text1));
    PostMessageW(h(Text1), kKeyF1, 0, 0);
    press(VK_F1);
    MSG pending;
    while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE))
        win32::dispatch(pending);
    EXPECT_EQ(services.messages, std::vector<std::string>{about});

    // F1 in a message box reaches its owner as WM_HELP while the box holds it
    // disabled: no second box over the first.
    EnableWindow(window->hwnd(), FALSE);
    SendMessageW(window->hwnd(), WM_HELP, 0, 0);
    EnableWindow(window->hwnd(), TRUE);
    EXPECT_EQ(services.messages, std::vector<std::string>{about});

    HMENU menu = GetSystemMenu(window->hwnd(), FALSE);
    wchar_t item[64] = {};
    GetMenuStringW(menu, Win32Window::kAboutCommand, item, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(item), L"À propos de Maillor");
    SendMessageW(window->hwnd(), WM_SYSCOMMAND, Win32Window::kAboutCommand, 0);
    EXPECT_EQ(services.messages, (std::vector<std::string>{about, about}));
}

TEST_F(Win32Form, OptionButtonsClickOnlyOnAChangeOfSelection) {
    click(Option1_1);
    EXPECT_TRUE(checked(Option1_1));
    EXPECT_FALSE(checked(Option1_0));
    EXPECT_TRUE(IsWindowEnabled(h(Text5)));
    EXPECT_TRUE(IsWindowEnabled(h(Label10)));
    EXPECT_TRUE(IsWindowEnabled(h(Check3)));
    EXPECT_TRUE(form().Option1[1]->selected());
    EXPECT_FALSE(form().Option1[0]->selected());

    // Clicking the selected button again runs no handler: what it would have
    // enabled stays off.
    EnableWindow(h(Text5), FALSE);
    click(Option1_1);
    EXPECT_FALSE(IsWindowEnabled(h(Text5)));

    click(Option1_0);
    EXPECT_FALSE(IsWindowEnabled(h(Label10)));
    EXPECT_FALSE(IsWindowEnabled(h(Check3)));

    // Selected by the program, the button clears the other and clicks.
    form().Option1[1]->setSelected(true);
    EXPECT_TRUE(checked(Option1_1));
    EXPECT_FALSE(checked(Option1_0));
    EXPECT_TRUE(IsWindowEnabled(h(Label10)));
}

TEST_F(Win32Form, QuitterDestroysTheWindow) {
    HWND main = window->hwnd();
    click(Command2);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(window->hwnd(), nullptr);
}

TEST_F(Win32Form, MapButtonOpensTheLinkThroughTheServices) {
    click(Command5_1);
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.opened[0], "https://www.google.com/maps?q=45.855%2C1.34722917");
    EXPECT_TRUE(services.messages.empty());

    services.isOffline = true;
    click(Command5_0);
    EXPECT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.messages, std::vector<std::string>{"Internet non connecté"});
}

TEST_F(Win32Form, NoticeShowsAboveEverythingThenHides) {
    services.connected = false;
    bool seen = false;
    services.onEvents = [&] {
        seen = true;
        HWND notice = h(FraFlash);
        EXPECT_TRUE(style(FraFlash) & WS_VISIBLE);
        EXPECT_EQ(GetWindow(window->hwnd(), GW_CHILD), notice);
        EXPECT_EQ(text(LblflashX), L"   Internet non connecté  !     ");
        EXPECT_EQ(text(FraFlash), L"");
        RECT box{};
        GetWindowRect(notice, &box);
        MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&box), 2);
        const int dpi = static_cast<int>(window->dpi());
        EXPECT_NEAR(box.right - box.left, MulDiv(3400, dpi, 1440), 1);
        EXPECT_NEAR(box.bottom - box.top, MulDiv(800, dpi, 1440), 1);
        RECT outer{};
        GetWindowRect(window->hwnd(), &outer);
        // Centred across the outer width; its top at half the outer height.
        EXPECT_NEAR(box.left, (outer.right - outer.left) / 2 - MulDiv(1700, dpi, 1440), 2);
        EXPECT_NEAR(box.top, (outer.bottom - outer.top) / 2, 2);
        EXPECT_EQ(paint(window->hwnd(), notice, WM_CTLCOLORSTATIC).back, RGB(255, 0, 0));
    };
    click(Command5_1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(style(FraFlash) & WS_VISIBLE);
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(Win32Form, ClipboardExportThroughTheServices) {
    click(Command1);
    click(cmdCoordPresse);
    EXPECT_TRUE(services.clipboardCleared);
    EXPECT_EQ(services.clipboard, "1.34722917 E / 45.855");
}

// ---------------------------------------------------------------- services

TEST(Win32Services, ClipboardRoundTrip) {
    Win32Services services;
    services.setClipboardText("2,25 E / 45,5 — é");
    EXPECT_EQ(services.clipboardText(), "2,25 E / 45,5 — é");
    services.clearClipboard();
    EXPECT_EQ(services.clipboardText(), "");
}

TEST(Win32Services, WindowWithTheRealServices) {
    Win32Services services;
    Win32Window window(services, false);
    window.show(SW_SHOW);
    SendMessageW(window.control(Command1), BM_CLICK, 0, 0);
    SendMessageW(window.control(cmdCoordPresse), BM_CLICK, 0, 0);
    const std::string separator = services.decimalSeparator();
    EXPECT_EQ(services.clipboardText(),
              separator == "," ? "1,34722917 E / 45,855" : "1.34722917 E / 45.855");

    // A posted click waits in the queue until the events are processed.
    SetWindowTextW(window.control(Text1), L"12");
    PostMessageW(window.hwnd(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(window.control(Command1)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(window.control(Command1)));
    EXPECT_EQ(win32::windowText(window.control(Text3_0)), L"");
    services.processEvents();
    EXPECT_EQ(win32::windowText(window.control(Text3_0)), separator == "," ? L"10,8" : L"10.8");
}

TEST(Win32Services, LocaleAndClock) {
    Win32Services services;
    const std::string separator = services.decimalSeparator();
    EXPECT_FALSE(separator.empty());
    const double now = services.timeOfDay();
    EXPECT_GE(now, 0.0);
    EXPECT_LT(now, 86400.0);
}

} // namespace
