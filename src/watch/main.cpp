// eyeline-watch: throws noted from the game's copy-position key. Watches
// the clipboard; each copied position line that tells the hunt something
// changes it, and the answer, eyeline-hunt's record for the throws' page
// address, goes to standard output as one line of JSON and to the browser
// pages served on 127.0.0.1.

#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "clipboard_watcher.hpp"
#include "copied_line.hpp"
#include "local_server.hpp"
#include "served_pages.hpp"
#include "watch_session.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace asio = boost::asio;

constexpr unsigned short defaultPort = 52801;

constexpr const char* usage =
    "Usage: eyeline-watch [--port N] [--page FILE]\n"
    "                     [--game-version before1.19|from1.19|notsure]\n"
    "                     [--aim 0.3|0.1|0.03|0.01|notsure] [--anywhere]\n"
    "                     [--help] [--version]\n"
    "Watches the clipboard for the game's copied position line and serves the hunt on\n"
    "http://127.0.0.1:N/ (default 52801; 0 picks a free port). One JSON line a change\n"
    "on standard output. The page served is FILE, the full page eyeline.html, or where\n"
    "none is named, the one installed with eyeline-watch. --game-version and --aim set\n"
    "the hunt's settings at start; --anywhere, for a world that places its strongholds\n"
    "otherwise than in the game's rings, weighs every spot within reach alike.\n";

// The settings named on the command line, and the page address's option
// for each; notsure is the address's default for both.
struct Named {
    std::string_view word;
    std::string_view option;
};
constexpr Named gameVersions[] = {
    {"before1.19", ":before1.19"}, {"from1.19", ":from1.19"}, {"notsure", ""}};
constexpr Named aims[] = {{"0.3", ":aim0.3"},
                          {"0.1", ":aim0.1"},
                          {"0.03", ":aim0.03"},
                          {"0.01", ":aim0.01"},
                          {"notsure", ""}};

// The option that `word` names among `known`, or nothing.
std::optional<std::string_view> optionNamed(const std::string& word, const Named* known,
                                            std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (known[i].word == word) {
            return known[i].option;
        }
    }
    return std::nullopt;
}

// Flushed: Windows' C library buffers standard error when it is not a
// console, and a script waits for the "serving" line.
void say(const std::string& message) {
    static_cast<void>(std::fputs(("eyeline-watch: " + message + "\n").c_str(), stderr));
    static_cast<void>(std::fflush(stderr));
}

// The port named by `text`: digits only, 0 to 65535.
std::optional<unsigned short> portOf(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const unsigned long value = std::stoul(text);
    if (value > 65535UL) {
        return std::nullopt;
    }
    return static_cast<unsigned short>(value);
}

struct Options {
    unsigned short port = defaultPort;
    bool help = false;
    // The full page named on the command line; empty for the installed one.
    std::string page;
    bool version = false;
    // The page address's options for the settings given.
    std::vector<std::string> settings;
};

// Takes a setting's value into `options`; false, with the reason said,
// for a value it does not name.
template <std::size_t count>
bool takeSetting(const std::string& name, const std::string& value, const Named (&known)[count],
                 Options& options) {
    const auto option = optionNamed(value, known, count);
    if (!option) {
        std::string names;
        for (const Named& k : known) {
            names += (names.empty() ? "" : ", ") + std::string(k.word);
        }
        say(name + " takes one of " + names + ", not '" + value + "'");
        return false;
    }
    if (!option->empty()) {
        options.settings.emplace_back(*option);
    }
    return true;
}

// The options, or nothing with the reason said.
std::optional<Options> optionsOf(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word == "--game-version" && i + 1 < argc) {
            if (!takeSetting(word, argv[++i], gameVersions, options)) {
                return std::nullopt;
            }
        } else if (word == "--anywhere") {
            options.settings.emplace_back(":anywhere");
        } else if (word == "--aim" && i + 1 < argc) {
            if (!takeSetting(word, argv[++i], aims, options)) {
                return std::nullopt;
            }
        } else if (word == "--port" && i + 1 < argc) {
            const auto port = portOf(argv[++i]);
            if (!port) {
                say("--port takes a number from 0 to 65535, not '" + std::string(argv[i]) + "'");
                return std::nullopt;
            }
            options.port = *port;
        } else if (word == "--page" && i + 1 < argc && argv[i + 1][0] != '\0') {
            options.page = argv[++i];
        } else {
            say("unknown argument '" + word + "'");
            return std::nullopt;
        }
    }
    return options;
}

// Where this program's file is; empty where that cannot be told.
std::filesystem::path programPath() {
#ifdef _WIN32
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
#else
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
#endif
}

// Where the full page is installed: beside the program, as in the Windows
// package and a build tree that built the page too, or in the Linux
// package's share/eyeline beside its bin.
std::optional<std::filesystem::path> installedPage() {
    const std::filesystem::path program = programPath();
    if (program.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path folder = program.parent_path();
    for (const auto& page :
         {folder / "eyeline.html", folder.parent_path() / "share" / "eyeline" / "eyeline.html"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(page, error)) {
            return page;
        }
    }
    return std::nullopt;
}

// The whole of a file, or nothing where it is none or cannot be read.
std::optional<std::string> contentsOf(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad() || text.empty()) {
        return std::nullopt;
    }
    return text;
}

// The full page to serve: the one named, or else the one installed; empty
// for none, and the compact page built in is served. Nothing, said why,
// where the page found cannot be read.
std::optional<std::string> fullPageOf(const std::string& named) {
    const auto file = named.empty() ? installedPage() : std::optional<std::filesystem::path>(named);
    if (!file) {
        return std::string();
    }
    auto page = contentsOf(*file);
    if (!page) {
        say("cannot read the page " + file->u8string());
    }
    return page;
}

bool writeText(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

bool writeLine(const std::string& line) { return writeText(line + "\n"); }

// Runs until a signal, a lost clipboard or an unwritable standard output;
// the exit status.
int watch(unsigned short port, const std::string& fullPage,
          const std::vector<std::string>& settings) {
    std::string error;
    const auto watcher = eyeline::openClipboardWatcher(error);
    if (!watcher) {
        say(error);
        return 1;
    }
    asio::io_context io;
    eyeline::WatchSession session(settings);
    bool outputFailed = false;
    std::optional<eyeline::LocalServer> server;
    // Once standard output fails, the pages still get the line that could
    // not be written, and a moment to take it, before the program ends.
    asio::steady_timer stopping(io);
    const auto publish = [&] {
        server->publish(session.recordLine());
        if (outputFailed || writeLine(session.recordLine())) {
            return;
        }
        outputFailed = true;
        stopping.expires_after(std::chrono::milliseconds(500));
        stopping.async_wait([&](const boost::system::error_code&) { io.stop(); });
    };
    // The page's address, its corrections and settings, as the hunt.
    const auto takeAddress = [&](std::string_view address) {
        if (!eyeline::isHuntAddress(address)) {
            return false;
        }
        if (session.takeAddress(address)) {
            publish();
        }
        return true;
    };
    try {
        const eyeline::ServedPages pages =
            fullPage.empty() ? eyeline::ServedPages{eyeline::watchPage, eyeline::overlayPage, false}
                             : eyeline::ServedPages{fullPage, eyeline::overlayPage, true};
        server.emplace(io, port, pages,
                       eyeline::HuntControls{[&] { return session.recordLine(); },
                                             [&] {
                                                 if (session.reset()) {
                                                     publish();
                                                 }
                                             },
                                             [&] {
                                                 if (session.undo()) {
                                                     publish();
                                                 }
                                             },
                                             takeAddress});
    } catch (const std::exception& e) {
        say("cannot serve on 127.0.0.1:" + std::to_string(port) + ": " + e.what());
        return 1;
    }
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });

    say("serving http://127.0.0.1:" + std::to_string(server->port()) + "/");
    std::string watchError;
    std::thread watching([&] {
        watchError = watcher->run(
            [&](std::string text) {
                asio::post(io, [&, copied = std::move(text)] {
                    if (session.takeCopy(copied)) {
                        publish();
                    }
                });
            },
            eyeline::longestCopiedLine);
        if (!watchError.empty()) {
            io.stop();
        }
    });
    io.run();
    watcher->stop();
    watching.join();
    if (outputFailed) {
        say("could not write to standard output");
        return 1;
    }
    if (!watchError.empty()) {
        say(watchError);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A closed output pipe is then a failed write, said and ended with
    // status 1, not a silent end by the signal.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
#endif
    const auto options = optionsOf(argc, argv);
    if (!options) {
        static_cast<void>(std::fputs(usage, stderr));
        return 2;
    }
    if (options->help || options->version) {
        const std::string text =
            options->help ? usage : std::string("eyeline-watch ") + EYELINE_VERSION + "\n";
        if (!writeText(text)) {
            say("could not write to standard output");
            return 1;
        }
        return 0;
    }
    const auto fullPage = fullPageOf(options->page);
    if (!fullPage) {
        return 1;
    }
    try {
        return watch(options->port, *fullPage, options->settings);
    } catch (const std::exception& e) {
        say(std::string("stopped: ") + e.what());
        return 1;
    }
}
