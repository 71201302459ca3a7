// A stand-in for a system library, planted beside a test program as url.dll
// and wininet.dll: loaded, it marks the process's environment, which no copy
// of the system's does.

#include <windows.h>

extern "C" {

__declspec(dllexport) BOOL WINAPI InetIsOffline(DWORD) {
    return TRUE;
}

__declspec(dllexport) BOOL WINAPI InternetGetConnectedState(DWORD* flags, DWORD) {
    if (flags)
        *flags = 0;
    return FALSE;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableW(L"MAILLOR_PLANTED_LOADED", L"1");
    return TRUE;
}
}
