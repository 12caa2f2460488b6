#ifndef EYELINE_CLIPBOARD_WATCHER_HPP
#define EYELINE_CLIPBOARD_WATCHER_HPP

// Watching the system's clipboard for changes. One implementation a
// system: X11's selection owner events, Windows' clipboard format
// listener; a system with no change event would poll behind the same
// interface.

#include <functional>
#include <memory>
#include <string>

namespace eyeline {

class ClipboardWatcher {
  public:
    ClipboardWatcher() = default;
    ClipboardWatcher(const ClipboardWatcher&) = delete;
    ClipboardWatcher& operator=(const ClipboardWatcher&) = delete;
    ClipboardWatcher(ClipboardWatcher&&) = delete;
    ClipboardWatcher& operator=(ClipboardWatcher&&) = delete;
    virtual ~ClipboardWatcher() = default;

    // Calls `onText` with the clipboard's text after each change, on the
    // calling thread, until stop(). Text longer than `longest` bytes, and
    // contents that are no text, are passed over. Returns an error message,
    // empty when stopped.
    virtual std::string run(const std::function<void(std::string)>& onText,
                            std::size_t longest) = 0;
    // Ends run() from any thread.
    virtual void stop() = 0;
};

// The watcher for this system, or null with `error` set.
std::unique_ptr<ClipboardWatcher> openClipboardWatcher(std::string& error);

}  // namespace eyeline

#endif
