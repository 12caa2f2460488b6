// The clipboard on Windows: a message-only window is told each change by
// WM_CLIPBOARDUPDATE (a clipboard format listener) and then reads
// CF_UNICODETEXT, passed on as UTF-8. No polling: the thread sleeps in
// GetMessage until a change or stop(). An owner that is not answering is
// passed over before the clipboard is opened, never waited on with it open.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <mutex>

#include "clipboard_watcher.hpp"

namespace eyeline {
namespace {

constexpr const wchar_t* windowClass = L"eyeline-watch clipboard listener";
// Posted by stop() to end the message loop.
constexpr UINT stopMessage = WM_APP + 1;
// Another program may hold the clipboard open for a moment (the one that
// copied, still writing): tried again this many times, this far apart.
constexpr int openAttempts = 20;
constexpr DWORD openPause = 5;  // milliseconds

// A program may offer its text to be rendered on request: reading it then
// waits on that program with the clipboard open, and every other program's
// copy waits too. An owner that does not answer within this time, in
// milliseconds, is taken as hung and its text passed over.
constexpr UINT ownerAnswerTime = 100;

// Whether the clipboard's owner, if it has a window still, answers a
// message in time. Asked before the clipboard is opened, so that no other
// program waits on the answer.
bool ownerAnswers() {
    HWND owner = GetClipboardOwner();
    if (owner == nullptr) {
        return true;
    }
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, ownerAnswerTime,
                               &ignored) != 0;
}

// Closes the clipboard however the reading ends.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND window) {
        for (int attempt = 0; attempt < openAttempts; ++attempt) {
            if (OpenClipboard(window) != 0) {
                opened_ = true;
                return;
            }
            Sleep(openPause);
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    OpenedClipboard(OpenedClipboard&&) = delete;
    OpenedClipboard& operator=(OpenedClipboard&&) = delete;
    ~OpenedClipboard() {
        if (opened_) {
            CloseClipboard();
        }
    }
    bool opened() const { return opened_; }

  private:
    bool opened_ = false;
};

// Unlocks a global memory block however the reading ends.
class LockedMemory {
  public:
    explicit LockedMemory(HANDLE memory) : memory_(memory), data_(GlobalLock(memory)) {}
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;
    LockedMemory(LockedMemory&&) = delete;
    LockedMemory& operator=(LockedMemory&&) = delete;
    ~LockedMemory() {
        if (data_ != nullptr) {
            GlobalUnlock(memory_);
        }
    }
    const void* data() const { return data_; }

  private:
    HANDLE memory_;
    void* data_;
};

class Win32ClipboardWatcher final : public ClipboardWatcher {
  public:
    Win32ClipboardWatcher() = default;
    Win32ClipboardWatcher(const Win32ClipboardWatcher&) = delete;
    Win32ClipboardWatcher& operator=(const Win32ClipboardWatcher&) = delete;
    Win32ClipboardWatcher(Win32ClipboardWatcher&&) = delete;
    Win32ClipboardWatcher& operator=(Win32ClipboardWatcher&&) = delete;
    ~Win32ClipboardWatcher() override = default;

    std::string run(const std::function<void(std::string)>& onText, std::size_t longest) override {
        onText_ = &onText;
        longest_ = longest;
        // The window belongs to the thread that makes it, and its messages
        // come to that thread's loop: so it is made here, not on opening.
        HWND window = CreateWindowExW(0, windowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        if (window == nullptr) {
            return "could not make a window to hear clipboard changes";
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                DestroyWindow(window);
                return {};
            }
            window_ = window;
        }
        listening = this;
        std::string error;
        // Changes before this one are not news; a notice that comes with
        // the same number as the last is one the system sent twice.
        lastSequence_ = GetClipboardSequenceNumber();
        if (AddClipboardFormatListener(window) == 0) {
            error = "could not listen for clipboard changes";
        } else {
            MSG message;
            for (;;) {
                const BOOL got = GetMessageW(&message, nullptr, 0, 0);
                if (got == -1) {
                    error = "could not wait for clipboard changes";
                    break;
                }
                if (got == 0 || message.message == stopMessage) {
                    break;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            RemoveClipboardFormatListener(window);
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            window_ = nullptr;
        }
        DestroyWindow(window);
        listening = nullptr;
        return error;
    }

    void stop() override {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        if (window_ != nullptr) {
            PostMessageW(window_, stopMessage, 0, 0);
        }
    }

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
        if (message == WM_CLIPBOARDUPDATE) {
            if (listening != nullptr) {
                listening->changed(window);
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

  private:
    void changed(HWND window) {
        // Reading waits on the program that copied, and meanwhile a notice
        // sent to this window is handled here again: it is kept for after
        // the read, not read inside it.
        if (reading_) {
            changedWhileReading_ = true;
            return;
        }
        do {
            changedWhileReading_ = false;
            // Zero means the number cannot be had (no access to the window
            // station): every notice is then read.
            const DWORD sequence = GetClipboardSequenceNumber();
            if (sequence != 0 && sequence == lastSequence_) {
                continue;
            }
            lastSequence_ = sequence;
            std::string text;
            reading_ = true;
            const bool read = readText(window, text);
            reading_ = false;
            if (read) {
                (*onText_)(std::move(text));
            }
        } while (changedWhileReading_);
    }

    // The clipboard's text as UTF-8, false when there is none, it is not
    // well-formed UTF-16, it is longer than longest_ bytes, or the
    // clipboard stays busy.
    bool readText(HWND window, std::string& text) const {
        if (IsClipboardFormatAvailable(CF_UNICODETEXT) == 0 || !ownerAnswers()) {
            return false;
        }
        const OpenedClipboard clipboard(window);
        if (!clipboard.opened()) {
            return false;
        }
        HANDLE memory = GetClipboardData(CF_UNICODETEXT);
        if (memory == nullptr) {
            return false;
        }
        const LockedMemory locked(memory);
        if (locked.data() == nullptr) {
            return false;
        }
        // The text ends at its first NUL or with its block, whichever comes
        // first; each UTF-16 unit is at least one byte of UTF-8, so a text of
        // more units than longest_ bytes is passed over unread.
        const auto* units = static_cast<const wchar_t*>(locked.data());
        const std::size_t room = GlobalSize(memory) / sizeof(wchar_t);
        std::size_t length = 0;
        while (length < room && units[length] != L'\0') {
            if (++length > longest_) {
                return false;
            }
        }
        if (length == 0) {
            text.clear();
            return true;
        }
        const int count = static_cast<int>(length);
        const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units, count, nullptr,
                                              0, nullptr, nullptr);
        if (bytes <= 0 || static_cast<std::size_t>(bytes) > longest_) {
            return false;
        }
        text.assign(static_cast<std::size_t>(bytes), '\0');
        return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units, count, text.data(), bytes,
                                   nullptr, nullptr) == bytes;
    }

    // The watcher whose window this thread runs: the window procedure's
    // way to it, with no pointer kept in the window as an integer.
    static thread_local Win32ClipboardWatcher* listening;

    std::mutex mutex_;
    HWND window_ = nullptr;
    bool stopping_ = false;
    const std::function<void(std::string)>* onText_ = nullptr;
    std::size_t longest_ = 0;
    DWORD lastSequence_ = 0;
    bool reading_ = false;
    bool changedWhileReading_ = false;
};

thread_local Win32ClipboardWatcher* Win32ClipboardWatcher::listening = nullptr;

}  // namespace

std::unique_ptr<ClipboardWatcher> openClipboardWatcher(std::string& error) {
    WNDCLASSEXW windowKind{};
    windowKind.cbSize = sizeof(windowKind);
    windowKind.lpfnWndProc = Win32ClipboardWatcher::windowProcedure;
    windowKind.hInstance = GetModuleHandleW(nullptr);
    windowKind.lpszClassName = windowClass;
    if (RegisterClassExW(&windowKind) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error = "could not register a window class to hear clipboard changes";
        return nullptr;
    }
    return std::make_unique<Win32ClipboardWatcher>();
}

}  // namespace eyeline
