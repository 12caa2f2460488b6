/*
 * Serves the hunt's pages and state over HTTP on the loopback address, using Boost.Beast on the
 * caller's io_context. The Listener accepts sockets and wraps each in a Connection, which reads
 * requests one after another, checks Host and Origin, routes by path and method, and answers. A
 * request for /events hands the socket to an EventStream, which the Listener holds weakly and
 * feeds with published record lines and a periodic heartbeat. Connections and streams share the
 * Listener's connection count, its list of streams and its queue of waiting connections.
 * LocalServer's constructor starts accepting and the heartbeat; its destructor stops both.
 */
#include "local_server.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <deque>
#include <optional>
#include <set>
#include <vector>

namespace eyeline {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

namespace {

// Bounds on what one client can make the server hold or wait for. Only
// the page's address has a body, under 4 KiB; a browser's headers are a
// few hundred bytes.
constexpr std::size_t headerLimit = 8 * 1024;
constexpr std::size_t bodyLimit = std::size_t{4} * 1024;
// Set afresh before each request is read, so it bounds the whole read of header and body, not each
// byte.
constexpr auto requestTime = std::chrono::seconds(10);
// At either limit the oldest gives way to the newest, so that connections
// held open cannot lock the player's own page out.
constexpr std::size_t mostConnections = 64;
// When this many streams are open, a new /events request closes the oldest one before it is added.
constexpr std::size_t mostEventStreams = 16;
// A stream this many events behind is a reader that has stopped reading.
constexpr std::size_t mostQueuedEvents = 32;
// Each stream hears a heartbeat this often, so that a page can tell a
// lost stream from a quiet one; a write that has not gone within
// writeTime is a reader that has gone without a word.
constexpr auto heartbeatTime = std::chrono::seconds(10);
constexpr auto writeTime = std::chrono::seconds(30);
// The named event type keeps heartbeats apart from records, which carry no event field and so
// reach a browser's EventSource as plain messages.
const std::string heartbeatEvent = "event: heartbeat\ndata: 10\n\n";

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// wrongMethod is for a known path asked with another method, so that it gets 405 rather than 404.
enum class Route { page, overlay, state, events, reset, undo, address, notFound, wrongMethod };

// HEAD is answered as GET is, without the body.
Route routeOf(http::verb asked, beast::string_view target) {
    // Mapping HEAD to GET lets it share GET's routes; respond() drops the body later because
    // headOnly_ is set.
    const http::verb method = asked == http::verb::head ? http::verb::get : asked;
    // The query is ignored: "/state?x=1" routes as "/state", and a target with no '?' is taken
    // whole.
    const std::string_view path(target.data(), target.substr(0, target.find('?')).size());
    struct Known {
        std::string_view path;
        http::verb method;
        Route route;
    };
    static constexpr Known known[] = {
        {"/", http::verb::get, Route::page},
        {"/overlay", http::verb::get, Route::overlay},
        {"/state", http::verb::get, Route::state},
        {"/events", http::verb::get, Route::events},
        {"/reset", http::verb::post, Route::reset},
        {"/undo", http::verb::post, Route::undo},
        {"/address", http::verb::post, Route::address},
    };
    // A path matches at most one entry; POST to "/state" or GET to "/reset" finds the path but not
    // the method, giving wrongMethod.
    for (const Known& k : known) {
        if (k.path == path) {
            return k.method == method ? k.route : Route::wrongMethod;
        }
    }
    return Route::notFound;
}

// Headers every response carries: nothing cached, nothing sniffed, nothing
// fetched from elsewhere, and no framing by other sites.
template <class Message>
void addCommonHeaders(Message& message) {
    message.set(http::field::server, "eyeline-watch");
    message.set(http::field::cache_control, "no-store");
    message.set("X-Content-Type-Options", "nosniff");
    // Only inline scripts and styles run, fetches go only to this server, and no other page may
    // frame this one.
    message.set("Content-Security-Policy",
                "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                "connect-src 'self'; frame-ancestors 'none'");
}

Response textResponse(http::status status, std::string_view type, std::string body,
                      bool keepAlive) {
    // 11 is HTTP/1.1 in Beast's version numbering.
    Response response{status, 11};
    addCommonHeaders(response);
    response.set(http::field::content_type, beast::string_view(type.data(), type.size()));
    response.body() = std::move(body);
    response.keep_alive(keepAlive);
    // Sets Content-Length from the body, which lets a kept-alive connection frame the next
    // response.
    response.prepare_payload();
    return response;
}

// The full page as served here, marked so that its script follows this
// server's hunt, which it does nowhere else.
std::string markedAsWatched(std::string_view page) {
    constexpr std::string_view mark = R"(<meta name="eyeline-watch" content="follows">)";
    constexpr std::string_view head = "<head>";
    // The mark goes right after the first "<head>"; "<html><head><title>" becomes
    // "<html><head><meta ...><title>". With no "<head>" found, it goes at the very start.
    const std::size_t at = page.find(head);
    const std::size_t after = at == std::string_view::npos ? 0 : at + head.size();
    std::string marked(page.substr(0, after));
    marked += mark;
    marked += page.substr(after);
    return marked;
}

// The full page works out its answer in WebAssembly, in a worker made from
// its own script, and draws its map from data: addresses.
Response fullPageResponse(std::string_view page, bool keepAlive) {
    Response response =
        textResponse(http::status::ok, "text/html; charset=utf-8", std::string(page), keepAlive);
    // Replaces the common policy set by textResponse with a wider one: set() overwrites the field
    // rather than adding a second.
    response.set("Content-Security-Policy",
                 "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; "
                 "worker-src blob:; style-src 'unsafe-inline'; img-src data:; "
                 "connect-src 'self' data:; frame-ancestors 'none'");
    return response;
}

Response refusal(http::status status, std::string_view why) {
    // Every refusal closes the connection after it is written, since keep-alive is off.
    return textResponse(status, "text/plain; charset=utf-8", std::string(why) + "\n", false);
}

// The status for a request that could not be read.
http::status statusOfReadError(const ErrorCode& error) {
    // buffer_overflow comes from the connection's flat_buffer filling up at headerLimit plus
    // bodyLimit bytes, which also means the header ran too long.
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return http::status::request_header_fields_too_large;
    }
    if (error == http::error::body_limit) {
        return http::status::payload_too_large;
    }
    return http::status::bad_request;
}

}  // namespace

// Declared ahead because the Listener keeps weak pointers to streams.
class EventStream;

// A connection still waiting for its request, which may be closed to make
// room for a new one.
class WaitingConnection {
  public:
    WaitingConnection() = default;
    WaitingConnection(const WaitingConnection&) = delete;
    WaitingConnection& operator=(const WaitingConnection&) = delete;
    WaitingConnection(WaitingConnection&&) = delete;
    WaitingConnection& operator=(WaitingConnection&&) = delete;
    virtual ~WaitingConnection() = default;
    // Closes it if it is still waiting: true when it was.
    virtual bool giveWay() = 0;
};

// Shared so that every pending handler, Connection and EventStream keeps it alive; it outlives
// LocalServer until the last of them ends.
struct LocalServer::Listener : std::enable_shared_from_this<Listener> {
    Listener(asio::io_context& context, unsigned short port, ServedPages served,
             HuntControls huntControls)
        : io(context),
          acceptor(context, tcp::endpoint(asio::ip::address_v4::loopback(), port)),
          pages(served),
          fullPage(served.fullPage ? markedAsWatched(served.page) : std::string()),
          controls(std::move(huntControls)) {
        // Read back from the socket so the hosts match the port actually bound, which differs from
        // `port` when 0 asks the system to pick one.
        const unsigned short boundPort = acceptor.local_endpoint().port();
        const std::string bound = std::to_string(boundPort);
        hosts = {"127.0.0.1:" + bound, "localhost:" + bound};
        if (boundPort == 80) {
            // A browser leaves the default port out of Host and Origin.
            hosts.insert(hosts.end(), {"127.0.0.1", "localhost"});
        }
        for (const std::string& host : hosts) {
            origins.push_back("http://" + host);
        }
    }

    void accept();
    void publish(const std::string& recordLine);
    void addStream(const std::shared_ptr<EventStream>& stream);
    std::size_t openStreams();
    void beat();
    bool makeRoom();
    void noteWaiting(std::weak_ptr<WaitingConnection> connection);

    asio::io_context& io;
    tcp::acceptor acceptor;
    ServedPages pages;
    // The full page, marked as served here; empty for none.
    std::string fullPage;
    HuntControls controls;
    std::vector<std::string> hosts;
    std::vector<std::string> origins;
    // Raised and lowered by ConnectionCount in each Connection and EventStream, and checked
    // against mostConnections on accept.
    std::size_t connections = 0;
    // Oldest first.
    std::vector<std::weak_ptr<EventStream>> streams;
    // May hold expired entries and the same connection more than once; noteWaiting compacts it and
    // makeRoom skips what cannot give way.
    std::deque<std::weak_ptr<WaitingConnection>> waiting;
    asio::steady_timer heartbeat{io};
};

namespace {

// Counts a connection while it lives, so that their number stays bounded.
class ConnectionCount {
  public:
    // Holds a reference into the Listener; each owner also holds a shared_ptr to that Listener, so
    // the count outlives every ConnectionCount.
    explicit ConnectionCount(std::size_t& count) : count_(count) { ++count_; }
    ConnectionCount(const ConnectionCount&) = delete;
    ConnectionCount& operator=(const ConnectionCount&) = delete;
    ConnectionCount(ConnectionCount&&) = delete;
    ConnectionCount& operator=(ConnectionCount&&) = delete;
    ~ConnectionCount() { --count_; }

  private:
    std::size_t& count_;
};

}  // namespace

// A server-sent-events stream: the header, then one event a change, until
// the client goes or falls too far behind.
class EventStream : public std::enable_shared_from_this<EventStream> {
  public:
    // The socket's count moves here: this adds one, and the Connection it came from drops its own
    // once its last reference goes.
    EventStream(beast::tcp_stream stream, std::shared_ptr<LocalServer::Listener> listener)
        : stream_(std::move(stream)),
          listener_(std::move(listener)),
          count_(listener_->connections) {}

    // The request's read timeout is lifted so an idle stream stays open. firstRecord is queued
    // before the header is written; sendEvent holds it until watchForClose marks the header sent,
    // so no event precedes the header.
    void start(const std::string& firstRecord) {
        stream_.expires_never();
        header_.set(http::field::content_type, "text/event-stream");
        addCommonHeaders(header_);
        // With keep-alive off and no length, the body runs until the connection closes.
        header_.keep_alive(false);
        // Kept as a member because the serializer must outlive the asynchronous header write.
        serializer_.emplace(header_);
        http::async_write_header(stream_, *serializer_,
                                 [self = shared_from_this()](ErrorCode error, std::size_t) {
                                     if (!error) {
                                         self->watchForClose();
                                     }
                                 });
        send(firstRecord);
    }

    // Each record is one data line closed by a blank line; a newline inside recordLine would reach
    // the client as further fields.
    void send(const std::string& recordLine) { sendEvent("data: " + recordLine + "\n\n"); }
    void sendHeartbeat() { sendEvent(heartbeatEvent); }

    bool isOpen() const { return !closed_; }

    // Safe to call more than once; later sends are then dropped, and socket errors are ignored.
    void close() {
        if (closed_) {
            return;
        }
        closed_ = true;
        ErrorCode ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

  private:
    // Writes go one at a time: a new write starts only when the queue was empty and the header is
    // out; otherwise the running write's handler picks the event up.
    void sendEvent(std::string event) {
        if (closed_) {
            return;
        }
        // A full queue closes the stream instead of growing: the 33rd pending event ends it.
        if (queue_.size() >= mostQueuedEvents) {
            close();
            return;
        }
        queue_.push_back(std::move(event));
        if (queue_.size() == 1 && headerSent_) {
            writeNext();
        }
    }

    // The client sends nothing more: a read ends only when it goes.
    void watchForClose() {
        // Reached once the header is written, then again after each read; bytes the client sends
        // are read into ignored_ and discarded.
        headerSent_ = true;
        if (!queue_.empty()) {
            writeNext();
        }
        stream_.async_read_some(asio::buffer(ignored_),
                                [self = shared_from_this()](ErrorCode error, std::size_t) {
                                    // The client leaving, or a writeTime expiry, fails the read
                                    // and closes the stream.
                                    if (error) {
                                        self->close();
                                    } else {
                                        self->watchForClose();
                                    }
                                });
    }

    // The event stays at the queue's front until written, so the buffer handed to async_write
    // stays valid.
    void writeNext() {
        // The time ends the pending read too, which closes the stream.
        stream_.expires_after(writeTime);
        asio::async_write(stream_, asio::buffer(queue_.front()),
                          [self = shared_from_this()](ErrorCode error, std::size_t) {
                              if (error) {
                                  self->close();
                                  return;
                              }
                              // Lifts the timer once the write is done, so a quiet stream with
                              // only its pending read never expires.
                              self->stream_.expires_never();
                              self->queue_.pop_front();
                              if (!self->queue_.empty()) {
                                  self->writeNext();
                              }
                          });
    }

    beast::tcp_stream stream_;
    std::shared_ptr<LocalServer::Listener> listener_;
    ConnectionCount count_;
    http::response<http::empty_body> header_{http::status::ok, 11};
    std::optional<http::response_serializer<http::empty_body>> serializer_;
    std::deque<std::string> queue_;
    std::array<char, 64> ignored_{};
    bool headerSent_ = false;
    bool closed_ = false;
};

namespace {

// One HTTP connection: requests read one after another, each answered,
// until the client closes, a request is refused, or one is too slow.
class Connection : public WaitingConnection, public std::enable_shared_from_this<Connection> {
  public:
    Connection(tcp::socket socket, std::shared_ptr<LocalServer::Listener> listener)
        : stream_(std::move(socket)), listener_(std::move(listener)) {}

    // Only a connection between requests gives way; one that is answering or writing is left alone
    // and false sends makeRoom on to the next.
    bool giveWay() override {
        if (!reading_) {
            return false;
        }
        closeQuietly();
        return true;
    }

    // Each request gets a fresh parser, since a Beast parser reads one message; the connection is
    // noted as waiting again every time.
    void readRequest() {
        reading_ = true;
        listener_->noteWaiting(weak_from_this());
        parser_.emplace();
        parser_->header_limit(headerLimit);
        parser_->body_limit(bodyLimit);
        stream_.expires_after(requestTime);
        // buffer_ lives on across requests, so bytes read past one request are kept for the next.
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](ErrorCode error, std::size_t) { self->onRead(error); });
    }

  private:
    void onRead(const ErrorCode& error) {
        reading_ = false;
        // A client that closed, a request that took too long, or a close from giveWay ends the
        // connection with no answer.
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == asio::error::operation_aborted) {
            closeQuietly();
            return;
        }
        if (error) {
            respond(refusal(statusOfReadError(error), "The request could not be read."));
            return;
        }
        // release() moves the parsed request out; readRequest makes a new parser before the next
        // read.
        answer(parser_->release());
    }

    bool isOwnHost(const Request& request) const {
        // A missing Host header reads as empty and matches none of the hosts, so it is refused.
        const auto host = request[http::field::host];
        for (const std::string& own : listener_->hosts) {
            if (host == own) {
                return true;
            }
        }
        return false;
    }

    // A browser says which site sent a request; only our own pages may.
    bool isFromElsewhere(const Request& request) const {
        const auto origin = request.find(http::field::origin);
        // A request with no Origin, such as one typed into the address bar or made outside a
        // browser, is not from elsewhere.
        if (origin == request.end()) {
            return false;
        }
        for (const std::string& own : listener_->origins) {
            if (origin->value() == own) {
                return false;
            }
        }
        return true;
    }

    void answer(const Request& request) {
        // Set on every request, so a HEAD does not strip the body from a later GET on the same
        // connection.
        headOnly_ = request.method() == http::verb::head;
        if (!isOwnHost(request)) {
            respond(refusal(http::status::forbidden, "Only 127.0.0.1 and localhost are served."));
            return;
        }
        if (isFromElsewhere(request)) {
            respond(refusal(http::status::forbidden, "Requests from other sites are refused."));
            return;
        }
        const bool keepAlive = request.keep_alive();
        const auto html = [keepAlive](std::string_view page) {
            return textResponse(http::status::ok, "text/html; charset=utf-8", std::string(page),
                                keepAlive);
        };
        const auto state = [this, keepAlive] {
            return textResponse(http::status::ok, "application/json",
                                listener_->controls.state() + "\n", keepAlive);
        };
        switch (routeOf(request.method(), request.target())) {
            case Route::page:
                return respond(listener_->pages.fullPage
                                   ? fullPageResponse(listener_->fullPage, keepAlive)
                                   : html(listener_->pages.page));
            case Route::overlay:
                return respond(html(listener_->pages.overlay));
            case Route::state:
                return respond(state());
            case Route::events:
                // HEAD on /events gets an empty event-stream answer and the connection closes; no
                // stream is opened.
                if (request.method() == http::verb::head) {
                    return respond(textResponse(http::status::ok, "text/event-stream", "", false));
                }
                return streamEvents();
            case Route::reset:
                // Reset and undo answer with the hunt's state after the change.
                listener_->controls.reset();
                return respond(state());
            case Route::undo:
                listener_->controls.undo();
                return respond(state());
            case Route::address:
                return takeAddress(request.body(), state);
            case Route::wrongMethod:
                return respond(refusal(http::status::method_not_allowed, "Method not allowed."));
            case Route::notFound:
                break;
        }
        respond(refusal(http::status::not_found, "Not found."));
    }

    template <class State>
    void takeAddress(const std::string& body, const State& state) {
        if (!listener_->controls.takeAddress(body)) {
            respond(refusal(http::status::bad_request, "Not a page address."));
            return;
        }
        respond(state());
    }

    void streamEvents() {
        // openStreams first drops closed and expired streams, so the front is a live stream and
        // the oldest one open.
        if (listener_->openStreams() >= mostEventStreams) {
            listener_->streams.front().lock()->close();
        }
        // The socket moves to the stream; this Connection starts no further read and ends when its
        // last reference goes.
        auto stream = std::make_shared<EventStream>(std::move(stream_), listener_);
        listener_->addStream(stream);
        stream->start(listener_->controls.state());
    }

    void respond(Response response) {
        // Held as a member because async_write needs the message until its handler runs.
        response_ = std::move(response);
        if (headOnly_) {
            // The length the body would have, and no body.
            const std::size_t length = response_.body().size();
            // HEAD keeps the Content-Length the body would have: a 5-byte body gives
            // "Content-Length: 5" and no bytes after the header.
            response_.body().clear();
            response_.content_length(length);
        }
        http::async_write(stream_, response_,
                          [self = shared_from_this()](ErrorCode error, std::size_t) {
                              // A response without keep-alive, such as any refusal, closes after
                              // writing; otherwise the next request is read.
                              if (error || !self->response_.keep_alive()) {
                                  self->closeQuietly();
                                  return;
                              }
                              self->readRequest();
                          });
    }

    void closeQuietly() {
        ErrorCode ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    std::shared_ptr<LocalServer::Listener> listener_;
    // Initialised after listener_ because members are initialised in declaration order.
    ConnectionCount count_{listener_->connections};
    // Beast's flat_buffer takes this as its largest size; a request needing more fails with
    // buffer_overflow.
    beast::flat_buffer buffer_{headerLimit + bodyLimit};
    std::optional<http::request_parser<http::string_body>> parser_;
    Response response_;
    bool headOnly_ = false;
    bool reading_ = false;
};

}  // namespace

void LocalServer::Listener::accept() {
    acceptor.async_accept([self = shared_from_this()](ErrorCode error, tcp::socket socket) {
        // The destructor's closing of the acceptor ends the loop here.
        if (error == asio::error::operation_aborted) {
            return;  // the server is closing
        }
        // At the limit a new socket is served only if some waiting connection gives way; otherwise
        // it is dropped, and its socket is closed when it goes out of scope. A failed accept is
        // skipped and the loop goes on.
        if (!error && (self->connections < mostConnections || self->makeRoom())) {
            std::make_shared<Connection>(std::move(socket), self)->readRequest();
        }
        self->accept();
    });
}

void LocalServer::Listener::publish(const std::string& recordLine) {
    for (const auto& weak : streams) {
        // Streams already closed drop the record in sendEvent.
        if (const auto stream = weak.lock()) {
            stream->send(recordLine);
        }
    }
}

// Closes the oldest connection still waiting for its request: true when
// there was one.
bool LocalServer::Listener::makeRoom() {
    // Pops entries until one gives way; expired entries and connections busy answering are
    // discarded on the way.
    while (!waiting.empty()) {
        const auto oldest = waiting.front().lock();
        waiting.pop_front();
        if (oldest && oldest->giveWay()) {
            return true;
        }
    }
    return false;
}

void LocalServer::Listener::noteWaiting(std::weak_ptr<WaitingConnection> connection) {
    waiting.push_back(std::move(connection));
    // Compacts only past 128 entries, keeping each live connection once at its earliest place in
    // the queue.
    if (waiting.size() <= 2 * mostConnections) {
        return;
    }
    // Connections gone, and those noted again for a later request.
    std::set<const WaitingConnection*> seen;
    std::deque<std::weak_ptr<WaitingConnection>> kept;
    for (auto& noted : waiting) {
        const auto alive = noted.lock();
        if (alive && seen.insert(alive.get()).second) {
            kept.push_back(std::move(noted));
        }
    }
    waiting = std::move(kept);
}

void LocalServer::Listener::beat() {
    heartbeat.expires_after(heartbeatTime);
    // Holds the Listener weakly so the timer alone does not keep it alive; cancel() in the
    // destructor fails the wait and stops the beat.
    heartbeat.async_wait([weak = weak_from_this()](ErrorCode error) {
        const auto self = weak.lock();
        if (error || !self) {
            return;
        }
        for (const auto& stream : self->streams) {
            if (const auto open = stream.lock()) {
                open->sendHeartbeat();
            }
        }
        // Rearms after each beat, so heartbeats go out every heartbeatTime for as long as the
        // Listener lives.
        self->beat();
    });
}

std::size_t LocalServer::Listener::openStreams() {
    // Rebuilds the list with only live, open streams, keeping their order, oldest first.
    std::vector<std::weak_ptr<EventStream>> open;
    for (const auto& weak : streams) {
        const auto stream = weak.lock();
        if (stream && stream->isOpen()) {
            open.push_back(weak);
        }
    }
    streams = std::move(open);
    return streams.size();
}

void LocalServer::Listener::addStream(const std::shared_ptr<EventStream>& stream) {
    // Appends, so the newest stream is at the back and the oldest at the front, as streamEvents
    // expects.
    streams.push_back(stream);
}

LocalServer::LocalServer(asio::io_context& io, unsigned short port, ServedPages pages,
                         HuntControls controls)
    : listener_(std::make_shared<Listener>(io, port, pages, std::move(controls))) {
    // Accepting and the heartbeat both start here; nothing runs until the io_context runs.
    listener_->accept();
    listener_->beat();
}

LocalServer::~LocalServer() {
    ErrorCode ignored;
    // Closing the acceptor ends the accept loop; open connections and streams are not closed here
    // and keep the Listener alive until they end.
    listener_->acceptor.close(ignored);
    listener_->heartbeat.cancel();
}

unsigned short LocalServer::port() const { return listener_->acceptor.local_endpoint().port(); }

void LocalServer::publish(const std::string& recordLine) { listener_->publish(recordLine); }

}  // namespace eyeline
