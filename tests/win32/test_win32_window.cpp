// The Win32 back end: the real controls it builds from the layout table, the
// notifications that reach the form, and the system services.

#include "fake_services.h"
#include "win32/text.h"
#include "win32/win32_services.h"
#include "win32/win32_window.h"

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

struct Place {
    ControlId id;
    const wchar_t* className;
    LONG_PTR type; // BS_TYPEMASK or SS_TYPEMASK bits; 0 for an edit
    bool tabStop;
    int left, top, width, height; // pixels at 96 dpi, in the container
};

// clang-format off
const Place kPlaces[] = {
    {Text1, L"Edit", 0, true, 64, 64, 113, 25},
    {Text2, L"Edit", 0, true, 64, 32, 113, 25},
    {Label1, L"Static", SS_LEFTNOWORDWRAP, false, 80, 120, 81, 25},
    {Command1, L"Button", BS_OWNERDRAW, true, 216, 120, 185, 25},
    {label2, L"Static", SS_LEFTNOWORDWRAP, false, 8, 64, 41, 17},
    {Label3, L"Static", SS_LEFTNOWORDWRAP, false, 8, 32, 49, 25},
    {Label4, L"Static", SS_LEFTNOWORDWRAP, false, 24, 120, 49, 17},
    {Command2, L"Button", BS_PUSHBUTTON, true, 280, 152, 121, 25},
    {Label5, L"Static", SS_LEFTNOWORDWRAP, false, 8, 160, 185, 17},
    {Text4_0, L"Edit", 0, true, 232, 32, 73, 25},
    {Label7, L"Static", SS_LEFTNOWORDWRAP, false, 264, 8, 137, 17},
    {Text3_1, L"Edit", 0, true, 320, 64, 33, 25},
    {Text3_2, L"Edit", 0, true, 368, 64, 33, 25},
    {Text4_1, L"Edit", 0, true, 320, 32, 33, 25},
    {Text4_2, L"Edit", 0, true, 368, 32, 33, 25},
    {Check1, L"Button", BS_AUTOCHECKBOX, true, 232, 96, 57, 17},
    {Check2, L"Button", BS_AUTOCHECKBOX, true, 64, 96, 73, 17},
    {Label8, L"Static", SS_LEFTNOWORDWRAP, false, 32, 8, 41, 17},
    {Label6, L"Static", SS_LEFTNOWORDWRAP, false, 8, 200, 257, 17},
    {Command3, L"Button", BS_PUSHBUTTON, true, 216, 152, 49, 25},
    {Label9, L"Static", SS_LEFTNOWORDWRAP, false, 16, 253, 393, 11},
    {Command4_0, L"Button", BS_OWNERDRAW, true, 48, 224, 120, 25},
    {Command4_1, L"Button", BS_OWNERDRAW, true, 232, 224, 120, 25},
    {Command5_0, L"Button", BS_OWNERDRAW, true, 208, 280, 72, 33},
    {Command5_1, L"Button", BS_OWNERDRAW, true, 312, 280, 72, 33},
    {Text5, L"Edit", 0, true, 144, 312, 41, 19},
    {Label10, L"Static", SS_LEFTNOWORDWRAP, false, 72, 315, 57, 17},
    {cmdCoordPresse, L"Button", BS_PUSHBUTTON, true, 216, 180, 129, 17},
    {Text3_0, L"Edit", 0, true, 232, 64, 73, 25},
    {Frame1, L"Button", BS_GROUPBOX, false, 32, 293, 161, 13},
    {Option1_0, L"Button", BS_AUTORADIOBUTTON, true, 8, 0, 97, 13},
    {Option1_1, L"Button", BS_AUTORADIOBUTTON, false, 112, 0, 57, 13},
    {Label11, L"Static", SS_LEFTNOWORDWRAP, false, 120, 8, 97, 17},
    {Check3, L"Button", BS_AUTOCHECKBOX, true, 208, 317, 137, 13},
    {Label12, L"Static", SS_LEFTNOWORDWRAP, false, 16, 344, 385, 13},
    {Label13, L"Static", SS_LEFTNOWORDWRAP, false, 32, 267, 97, 17},
    {Check4, L"Button", BS_AUTOCHECKBOX, true, 304, 96, 105, 17},
    {FraFlash, L"Button", BS_GROUPBOX, false, 344, 192, 145, 33},
    {LblflashX, L"Static", SS_CENTER, false, 8, 24, 185, 17},
};
// clang-format on

TEST_F(Win32Form, EveryControlHasItsClassStyleAndRectangle) {
    ASSERT_EQ(std::size(kPlaces), layoutTable().size());
    const int dpi = static_cast<int>(window->dpi());
    for (const Place& row : kPlaces) {
        const ControlDesign& design = designOf(row.id);
        SCOPED_TRACE(std::string(design.name) + " " + std::to_string(design.index));
        HWND control = h(row.id);
        wchar_t className[32] = {};
        GetClassNameW(control, className, 32);
        EXPECT_EQ(lstrcmpiW(className, row.className), 0);
        const LONG_PTR bits = style(row.id);
        EXPECT_TRUE(bits & WS_CHILD);
        const LONG_PTR mask = lstrcmpiW(row.className, L"Static") == 0 ? SS_TYPEMASK : BS_TYPEMASK;
        if (row.type != 0) {
            EXPECT_EQ(bits & mask, row.type);
        }
        EXPECT_EQ((bits & WS_TABSTOP) != 0, row.tabStop);
        if (lstrcmpiW(row.className, L"Edit") == 0) {
            EXPECT_TRUE(bits & ES_AUTOHSCROLL);
            EXPECT_TRUE(GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        }

        RECT box{};
        GetWindowRect(control, &box);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
        EXPECT_NEAR(box.left, MulDiv(row.left, dpi, 96), 1);
        EXPECT_NEAR(box.top, MulDiv(row.top, dpi, 96), 1);
        EXPECT_NEAR(box.right - box.left, MulDiv(row.width, dpi, 96), 1);
        EXPECT_NEAR(box.bottom - box.top, MulDiv(row.height, dpi, 96), 1);
    }
    // The option buttons live in their frame, the notice's text in the notice.
    EXPECT_EQ(GetParent(h(Option1_0)), h(Frame1));
    EXPECT_EQ(GetParent(h(LblflashX)), h(FraFlash));
    EXPECT_EQ(GetParent(h(Text1)), window->hwnd());

    RECT client{};
    GetClientRect(window->hwnd(), &client);
    EXPECT_NEAR(client.right, MulDiv(414, dpi, 96), 1);
    EXPECT_NEAR(client.bottom, MulDiv(372, dpi, 96), 1);
}

TEST_F(Win32Form, TextsAfterStartUp) {
    struct Row {
        ControlId id;
        const wchar_t* text;
    };
    const Row rows[] = {
        {Text1, L"50.95"},
        {Text2, L"-1.1"},
        {Text3_0, L""},
        {Text4_2, L""},
        {Text5, L"2031B"},
        {Label1, L""},
        {Label5, L" Options Kelo : lat/long /NTF  "},
        {Label6, L" Longitude Ouest = négatif      ex : - 5.3 = O 5.3 "},
        {Label7, L"Degrés         Min          Sec"},
        {Label12,
         L" Référence : https://fr.wikipedia.org/wiki/Nouvelle_triangulation_de_la_France"},
        {Command1, L"Calculer"},
        {Command5_0, L" Geoportail"},
        {Command5_1, L" GoogleMap"},
        {cmdCoordPresse, L"Coord => presse papier"},
        {Check3, L"avec report dans les coordonnées"},
        {Option1_0, L"/ coordonnées"},
        {Frame1, L""},
        {FraFlash, L"FraFlash"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(designOf(row.id).name);
        EXPECT_EQ(text(row.id), row.text);
    }
    EXPECT_EQ(text(Label9), std::wstring(127, L'-'));
    EXPECT_EQ(win32::windowText(window->hwnd()),
              L" Conversion degrés grades MEN               QV v2.1");
}

TEST_F(Win32Form, FontsFaceSizeAndWeight) {
    struct Row {
        ControlId id;
        const wchar_t* face;
        int height; // pixels at 96 dpi, negative: the em height
        bool bold;
    };
    const Row rows[] = {
        // The default face: fonts-liberation gives wine the narrow one.
        {Text1, L"Liberation Sans Narrow", -11, false},
        {Label1, L"Times New Roman", -16, true},
        {Label4, L"Times New Roman", -16, true},
        {Label9, L"Times New Roman", -8, false},
        {Command4_0, L"Times New Roman", -11, false},
        {Command5_1, L"Times New Roman", -11, false},
        {cmdCoordPresse, L"Times New Roman", -11, false},
        {Label11, L"Times New Roman", -12, true},
        {Check3, L"Times New Roman", -8, false},
        {Label12, L"Times New Roman", -11, false},
        {Label13, L"Times New Roman", -11, true},
        {FraFlash, L"Times New Roman", -11, false},
        {LblflashX, L"Times New Roman", -13, false},
        {Option1_1, L"Liberation Sans Narrow", -11, false},
        {Command1, L"Liberation Sans Narrow", -11, false},
    };
    const int dpi = static_cast<int>(window->dpi());
    for (const Row& row : rows) {
        SCOPED_TRACE(designOf(row.id).name);
        auto font = reinterpret_cast<HFONT>(SendMessageW(h(row.id), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW described{};
        ASSERT_EQ(GetObjectW(font, sizeof described, &described), int{sizeof described});
        EXPECT_STREQ(described.lfFaceName, row.face);
        EXPECT_NEAR(described.lfHeight, MulDiv(row.height, dpi, 96), 1);
        EXPECT_EQ(described.lfWeight, row.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_FALSE(described.lfItalic || described.lfUnderline || described.lfStrikeOut);
    }
}

TEST_F(Win32Form, TabOrderOfTheDesign) {
    // Every control enabled, so that the walk meets them all; labels, frames
    // and the second option button never take the focus.
    for (const ControlDesign& design : layoutTable())
        EnableWindow(h(design.id), TRUE);
    const ControlId order[] = {Text1,      Text2,    Command1,       Command2,   Text4_0,
                               Text3_1,    Text3_2,  Text4_1,        Text4_2,    Check1,
                               Check2,     Command3, Command4_0,     Command4_1, Command5_0,
                               Command5_1, Text5,    cmdCoordPresse, Text3_0,    Option1_0,
                               Check3,     Check4,   Text1};
    HWND at = h(Text1);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        at = GetNextDlgTabItem(window->hwnd(), at, FALSE);
        EXPECT_EQ(at, h(order[i])) << "step " << i << ", expected " << designOf(order[i]).name;
    }
    EXPECT_EQ(GetNextDlgTabItem(window->hwnd(), h(Text1), TRUE), h(Check4));
}

TEST_F(Win32Form, StateAfterStartUp) {
    const ControlId disabled[] = {Text3_1, Text3_2, Text4_1, Text4_2, Text5, Label10, Check3};
    for (const ControlDesign& design : layoutTable()) {
        SCOPED_TRACE(std::string(design.name) + " " + std::to_string(design.index));
        const bool off =
            std::find(std::begin(disabled), std::end(disabled), design.id) != std::end(disabled);
        EXPECT_EQ(IsWindowEnabled(h(design.id)) == FALSE, off);
        EXPECT_EQ((style(design.id) & WS_VISIBLE) == 0, design.id == FraFlash);
    }
    EXPECT_TRUE(checked(Check2));
    EXPECT_TRUE(checked(Check3));
    EXPECT_TRUE(checked(Option1_0));
    EXPECT_FALSE(checked(Check1));
    EXPECT_FALSE(checked(Check4));
    EXPECT_FALSE(checked(Option1_1));
    EXPECT_EQ(GetFocus(), h(Text1));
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
