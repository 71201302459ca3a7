#include "win32/messages.h"

namespace maillor::win32 {
namespace {

// Posted by the system as it takes a real F1 press from the queue; a
// control's default handling turns it into WM_HELP.
constexpr UINT kKeyF1 = 0x004D;

} // namespace

void dispatch(MSG& message) {
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // F1 asks the window for help wherever the focus is, on every system
    // (wine's controls do not all raise WM_HELP themselves). The system's own
    // notice of the press goes first: left queued, the help's message box
    // would take it and show itself a second time.
    if (root && message.message == WM_KEYDOWN && message.wParam == VK_F1) {
        MSG notice;
        while (PeekMessageW(&notice, message.hwnd, kKeyF1, kKeyF1, PM_REMOVE)) {
        }
        SendMessageW(root, WM_HELP, 0, 0);
        return;
    }
    if (root && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int runMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    return static_cast<int>(message.wParam);
}

} // namespace maillor::win32
