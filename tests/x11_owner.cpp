// A clipboard owner for the watcher's tests on X11, doing what xclip
// cannot:
//
//     x11_owner late SECONDS   owns CLIPBOARD with the text on standard
//                              input; says "asked" on standard output at
//                              the first request, answers it SECONDS later
//                              and ends
//     x11_owner flood COUNT    takes CLIPBOARD COUNT times as fast as the
//                              X server allows, answering nothing, and ends
//
// Says "owning" once it first holds the clipboard.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

namespace {

void say(const char* word) {
    static_cast<void>(std::fputs(word, stdout));
    static_cast<void>(std::fputs("\n", stdout));
    static_cast<void>(std::fflush(stdout));
}

// Gives `text` as UTF8_STRING to `request`, or refuses it for another
// target.
void answer(Display* display, const XSelectionRequestEvent& request, const std::string& text) {
    XSelectionEvent notice{};
    notice.type = SelectionNotify;
    notice.display = display;
    notice.requestor = request.requestor;
    notice.selection = request.selection;
    notice.target = request.target;
    notice.time = request.time;
    notice.property = None;
    if (request.target == XInternAtom(display, "UTF8_STRING", False)) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
        notice.property = request.property;
    }
    XEvent event{};
    event.xselection = notice;
    XSendEvent(display, request.requestor, False, NoEventMask, &event);
    XFlush(display);
}

int late(Display* display, Window window, Atom clipboard, unsigned seconds) {
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    say("owning");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            say("asked");
            sleep(seconds);
            answer(display, event.xselectionrequest, text);
            XSync(display, False);
            return 0;
        }
    }
}

int flood(Display* display, Window window, Atom clipboard, unsigned long count) {
    for (unsigned long i = 0; i < count; ++i) {
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        if (i == 0) {
            XSync(display, False);
            say("owning");
        }
    }
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        static_cast<void>(std::fputs("Usage: x11_owner late SECONDS | flood COUNT\n", stderr));
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        static_cast<void>(std::fputs("x11_owner: cannot open the X display\n", stderr));
        return 1;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const std::string mode = argv[1];
    const unsigned long number = std::strtoul(argv[2], nullptr, 10);
    const int status = mode == "late"
                           ? late(display, window, clipboard, static_cast<unsigned>(number))
                       : mode == "flood" ? flood(display, window, clipboard, number)
                                         : 2;
    XCloseDisplay(display);
    return status;
}
