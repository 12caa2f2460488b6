#ifndef EYELINE_LOCAL_SERVER_HPP
#define EYELINE_LOCAL_SERVER_HPP

// The hunt served to the player's own browser: the page, the overlay, the
// record, a stream of records and two controls, on the loopback address
// only. Everything runs on one io_context's thread.

#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eyeline {

struct ServedPages {
    std::string_view page;
    std::string_view overlay;
    // Whether `page` is the full page, eyeline.html, which works out its
    // answer in WebAssembly and follows the hunt through /events and
    // /address; otherwise the compact one built into the program.
    bool fullPage = false;
};

// What the server asks of the hunt, on its thread.
struct HuntControls {
    // The current record line.
    std::function<std::string()> state;
    // Each says whether it changed anything; the caller publishes changes.
    std::function<void()> reset;
    std::function<void()> undo;
    // Takes a page address as the hunt: false when it is no address.
    std::function<bool(std::string_view)> takeAddress;
};

class LocalServer {
  public:
    // Listens on 127.0.0.1:port (0 for a free port); throws
    // boost::system::system_error where it cannot.
    LocalServer(boost::asio::io_context& io, unsigned short port, ServedPages pages,
                HuntControls controls);
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    LocalServer(LocalServer&&) = delete;
    LocalServer& operator=(LocalServer&&) = delete;
    ~LocalServer();

    unsigned short port() const;
    // Sends the record line to every open event stream.
    void publish(const std::string& recordLine);

    // The acceptor and what its connections share (local_server.cpp).
    struct Listener;

  private:
    std::shared_ptr<Listener> listener_;
};

}  // namespace eyeline

#endif
