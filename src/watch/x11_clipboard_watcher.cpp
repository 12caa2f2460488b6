// The clipboard on X11: XFixes tells each new owner of CLIPBOARD, and the
// text is then asked of it as UTF-8, in one piece or, when large,
// incrementally (INCR). No polling: the thread sleeps in poll() on the X
// connection and a pipe that stop() writes to. Owner changes that come
// together are taken as one, the newest, and an answer to an older request
// than the newest is dropped, so that a flood of changes costs no memory
// and a slow owner cannot put its text after a newer copy.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "clipboard_watcher.hpp"

namespace eyeline {
namespace {

// A protocol error (a window gone before it answered) spoils one transfer,
// not the program.
int passOverError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

int reportLostDisplay(Display* /*display*/) {
    static_cast<void>(
        std::fputs("eyeline-watch: the connection to the X display was lost\n", stderr));
    std::_Exit(1);
}

// One property's contents, as asked of it.
struct PropertyValue {
    Atom type = None;
    std::string bytes;
    bool tooLong = false;
};

class X11ClipboardWatcher final : public ClipboardWatcher {
  public:
    X11ClipboardWatcher(Display* display, int fixesEventBase, std::array<int, 2> wake)
        : display_(display), fixesEventBase_(fixesEventBase), wake_(wake) {
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        incremental_ = XInternAtom(display_, "INCR", False);
        property_ = XInternAtom(display_, "EYELINE_CLIPBOARD", False);
        XSelectInput(display_, window_, PropertyChangeMask);
        XFixesSelectSelectionInput(display_, window_, clipboard_,
                                   XFixesSetSelectionOwnerNotifyMask);
        XFlush(display_);
    }
    X11ClipboardWatcher(const X11ClipboardWatcher&) = delete;
    X11ClipboardWatcher& operator=(const X11ClipboardWatcher&) = delete;
    X11ClipboardWatcher(X11ClipboardWatcher&&) = delete;
    X11ClipboardWatcher& operator=(X11ClipboardWatcher&&) = delete;
    ~X11ClipboardWatcher() override {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
        close(wake_[0]);
        close(wake_[1]);
    }

    std::string run(const std::function<void(std::string)>& onText, std::size_t longest) override {
        onText_ = &onText;
        longest_ = longest;
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                handle(event);
            }
            if (newestOwner_) {
                askForText(*newestOwner_);
                newestOwner_.reset();
                // Asking may have read events into Xlib's queue, where
                // poll() would not see them: the queue is looked at first.
                continue;
            }
            std::array<pollfd, 2> waiting{pollfd{ConnectionNumber(display_), POLLIN, 0},
                                          pollfd{wake_[0], POLLIN, 0}};
            if (poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR) {
                return "could not wait for X events";
            }
            if ((waiting[1].revents & POLLIN) != 0) {
                return {};
            }
        }
    }

    void stop() override {
        const char byte = 0;
        static_cast<void>(write(wake_[1], &byte, 1));
    }

  private:
    void handle(XEvent& event) {
        if (event.type == fixesEventBase_ + XFixesSelectionNotify) {
            // Asked for once the queue is drained: only the newest counts.
            newestOwner_ = reinterpret_cast<XFixesSelectionNotifyEvent&>(event);
        } else if (event.type == SelectionNotify) {
            takeAnswer(event.xselection);
        } else if (event.type == PropertyNotify) {
            takeIncrement(event.xproperty);
        }
    }

    void askForText(const XFixesSelectionNotifyEvent& notice) {
        transfer_.reset();
        asked_.reset();
        if (notice.owner == None) {
            return;
        }
        asked_ = notice.selection_timestamp;
        XConvertSelection(display_, clipboard_, utf8_, property_, window_,
                          notice.selection_timestamp);
        XFlush(display_);
    }

    void takeAnswer(const XSelectionEvent& answer) {
        // An owner answers with the time it was asked for; another time is
        // an older request's, overtaken by a newer copy.
        if (!asked_ || answer.time != *asked_) {
            if (answer.property != None) {
                XDeleteProperty(display_, window_, answer.property);
                XFlush(display_);
            }
            return;
        }
        asked_.reset();
        if (answer.property == None) {
            return;  // no text on the clipboard
        }
        PropertyValue value = readAndDelete();
        if (value.type == incremental_) {
            // Deleting the property asked for the first piece.
            transfer_ = PropertyValue{};
            return;
        }
        deliver(value);
    }

    void takeIncrement(const XPropertyEvent& change) {
        if (!transfer_ || change.atom != property_ || change.state != PropertyNewValue) {
            return;
        }
        const PropertyValue piece = readAndDelete();
        if (piece.bytes.empty() && !piece.tooLong) {  // the last, empty piece
            const PropertyValue whole = *transfer_;
            transfer_.reset();
            deliver(whole);
            return;
        }
        transfer_->type = piece.type;
        // Only the length of an overlong text is followed, never its bytes.
        transfer_->tooLong = transfer_->tooLong || piece.tooLong ||
                             transfer_->bytes.size() + piece.bytes.size() > longest_;
        if (transfer_->tooLong) {
            transfer_->bytes.clear();
        } else {
            transfer_->bytes += piece.bytes;
        }
    }

    // The property's value, at most longest_ bytes of it, and the property
    // deleted, which an incremental owner takes as asking for more.
    PropertyValue readAndDelete() {
        PropertyValue value;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const long words = static_cast<long>(longest_ / 4 + 1);
        if (XGetWindowProperty(display_, window_, property_, 0, words, False, AnyPropertyType,
                               &value.type, &format, &count, &after, &data) != Success) {
            value.type = None;
            return value;
        }
        if (data != nullptr && format == 8) {
            value.bytes.assign(reinterpret_cast<const char*>(data), count);
        }
        value.tooLong = after > 0 || value.bytes.size() > longest_;
        if (value.tooLong) {
            value.bytes.clear();
        }
        if (data != nullptr) {
            XFree(data);
        }
        XDeleteProperty(display_, window_, property_);
        XFlush(display_);
        return value;
    }

    void deliver(const PropertyValue& value) const {
        if (value.tooLong || (value.type != utf8_ && value.type != XA_STRING)) {
            return;
        }
        (*onText_)(value.bytes);
    }

    Display* display_;
    int fixesEventBase_;
    std::array<int, 2> wake_;
    Window window_ = None;
    Atom clipboard_ = None;
    Atom utf8_ = None;
    Atom incremental_ = None;
    Atom property_ = None;
    const std::function<void(std::string)>* onText_ = nullptr;
    std::size_t longest_ = 0;
    // An incremental transfer under way: what has come so far.
    std::optional<PropertyValue> transfer_;
    // The newest owner change not yet asked about, and the time of the
    // request whose answer is awaited.
    std::optional<XFixesSelectionNotifyEvent> newestOwner_;
    std::optional<Time> asked_;
};

}  // namespace

std::unique_ptr<ClipboardWatcher> openClipboardWatcher(std::string& error) {
    XSetErrorHandler(passOverError);
    XSetIOErrorHandler(reportLostDisplay);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        error = "cannot open the X display (is DISPLAY set?)";
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(display, &eventBase, &errorBase) == 0) {
        XCloseDisplay(display);
        error = "the X display has no XFixes extension, which tells clipboard changes";
        return nullptr;
    }
    std::array<int, 2> wake{};
    if (pipe(wake.data()) != 0) {
        XCloseDisplay(display);
        error = "could not make a pipe";
        return nullptr;
    }
    return std::make_unique<X11ClipboardWatcher>(display, eventBase, wake);
}

}  // namespace eyeline
