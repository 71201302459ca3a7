// The least Windows program with a window: the converter's outer size and
// style, the same manifest, no controls. Its start-up under wine is the floor
// maillor.exe is measured against.
//
//   maillor_empty.exe [COUNT]   with COUNT bare controls (edit, label, button
//                               in turn), to tell the cost of the controls
//                               themselves from that of the program

#include <cwchar>
#include <windows.h>

namespace {

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"MaillorEmpty";
    RegisterClassExW(&wc);

    // 6210 x 5580 twips of client area, as the converter window.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT outer{0, 0, MulDiv(6210, dpi, 1440), MulDiv(5580, dpi, 1440)};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Maillor", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                                  nullptr, nullptr, instance, nullptr);
    const long count = std::wcstol(commandLine, nullptr, 10);
    const wchar_t* kinds[] = {L"EDIT", L"STATIC", L"BUTTON"};
    for (long i = 0; i < count; ++i)
        CreateWindowExW(0, kinds[i % 3], L"Maillor", WS_CHILD | WS_VISIBLE,
                        static_cast<int>(i % 6) * 68, static_cast<int>(i / 6) * 40, 60, 24, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)), instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
