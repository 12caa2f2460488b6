// Puts its standard input on the Windows clipboard as CF_UNICODETEXT, for
// eyeline-watch's tests, and waits until a program has read it: the text is
// rendered only when asked for (delayed rendering), so the test knows the
// watcher has seen this copy before making the next.
//
// Usage: set_clipboard text|units|promise|hang < BYTES
//   text:    the bytes are UTF-8, converted to UTF-16;
//   units:   the bytes are UTF-16LE units as they are, well-formed or not;
//   promise: the text is promised and the program ends at once, never
//            giving it, as a program that copies and then quits may;
//   hang:    the text is promised, "promised" is written on standard
//            output, and the program then answers no message for a minute,
//            as a program that copies and then hangs does, and ends.
// Ends with status 0 once the text has been read (or promised), 1 on a
// failure, 2 on a wrong argument.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<wchar_t> units;  // with the ending NUL
bool rendered = false;
// How long a hung owner answers nothing, in milliseconds: longer than any
// test waits on it, which ends it first.
constexpr DWORD hangTime = 60 * 1000;

bool fail(const char* what) {
    static_cast<void>(std::fprintf(stderr, "set_clipboard: %s (error %lu)\n", what,
                                   static_cast<unsigned long>(GetLastError())));
    return false;
}

// Hands the text to the clipboard, which owns the memory from then on.
bool render() {
    const std::size_t size = units.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return fail("could not allocate the text");
    }
    void* data = GlobalLock(memory);
    if (data == nullptr) {
        GlobalFree(memory);
        return fail("could not lock the text");
    }
    std::memcpy(data, units.data(), size);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
        return fail("could not set the clipboard's text");
    }
    return true;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RENDERFORMAT && wParam == CF_UNICODETEXT) {
        rendered = render();
        PostQuitMessage(rendered ? 0 : 1);
        return 0;
    }
    if (message == WM_RENDERALLFORMATS) {
        return 0;  // ending unread: nothing is left behind
    }
    if (message == WM_DESTROYCLIPBOARD && !rendered) {
        // Another copy replaced this one before anything read it.
        static_cast<void>(std::fputs("set_clipboard: replaced before it was read\n", stderr));
        PostQuitMessage(1);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool unitsOf(const std::string& mode, const std::string& bytes) {
    if (mode == "units") {
        units.resize(bytes.size() / 2);
        std::memcpy(units.data(), bytes.data(), units.size() * sizeof(wchar_t));
    } else if (!bytes.empty()) {
        const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                               static_cast<int>(bytes.size()), nullptr, 0);
        if (length <= 0) {
            return fail("the text is not UTF-8");
        }
        units.resize(static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                            static_cast<int>(bytes.size()), units.data(), length);
    }
    units.push_back(L'\0');
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "text" && mode != "units" && mode != "promise" && mode != "hang") {
        static_cast<void>(
            std::fputs("Usage: set_clipboard text|units|promise|hang < BYTES\n", stderr));
        return 2;
    }
    static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
    std::string bytes;
    std::vector<char> piece(1 << 16);
    std::size_t got = 0;
    while ((got = std::fread(piece.data(), 1, piece.size(), stdin)) > 0) {
        bytes.append(piece.data(), got);
    }
    if (!unitsOf(mode, bytes)) {
        return 1;
    }

    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = windowProcedure;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = L"set_clipboard";
    if (RegisterClassExW(&kind) == 0) {
        fail("could not register the window class");
        return 1;
    }
    // A clipboard owner needs a window: a message-only one, which needs no
    // display.
    HWND window = CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  kind.hInstance, nullptr);
    if (window == nullptr) {
        fail("could not make a window");
        return 1;
    }
    bool opened = false;
    for (int attempt = 0; attempt < 100 && !opened; ++attempt) {
        opened = OpenClipboard(window) != 0;
        if (!opened) {
            Sleep(10);
        }
    }
    if (!opened) {
        fail("could not open the clipboard");
        return 1;
    }
    // Only the promise of the text now; the text itself when asked.
    bool promised = EmptyClipboard() != 0;
    if (promised) {
        // Null data returns null however it went: the error tells.
        SetLastError(ERROR_SUCCESS);
        SetClipboardData(CF_UNICODETEXT, nullptr);
        promised = GetLastError() == ERROR_SUCCESS;
    }
    CloseClipboard();
    if (!promised) {
        fail("could not set the clipboard");
        return 1;
    }
    if (mode == "promise") {
        DestroyWindow(window);
        return 0;
    }
    if (mode == "hang") {
        // The window stays the owner, and its messages are never read.
        static_cast<void>(std::fputs("promised\n", stdout));
        static_cast<void>(std::fflush(stdout));
        Sleep(hangTime);
        return 0;
    }
    MSG message;
    BOOL received = 0;
    while ((received = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    const int status = received == 0 ? static_cast<int>(message.wParam) : 1;
    DestroyWindow(window);
    return status;
}
