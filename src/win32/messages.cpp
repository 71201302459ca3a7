#include "win32/messages.h"

namespace maillor::win32 {

void dispatch(MSG& message) {
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // F1 asks the window for help wherever the focus is, on every system
    // (wine's controls do not all raise WM_HELP themselves).
    if (root && message.message == WM_KEYDOWN && message.wParam == VK_F1) {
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
