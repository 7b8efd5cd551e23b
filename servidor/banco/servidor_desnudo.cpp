// The floor the benchmark compares the exchange with: Boost.Beast on the same threads answering
// every request with one fixed JSON body, no store, no work.
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {
// Accepts HTTP connections on the loopback address and answers each request with the same JSON
// body. aceptar hands every accepted socket to a Sesion and re-arms itself; the session then
// alternates leer and responder until an error or a response that ends the connection. Only the
// shared_ptr captured by the pending handler keeps a session alive, so it is destroyed once no
// operation is queued. main's threads all run one io_context until a signal stops it.
const std::string CUERPO = R"({"marcas":[]})";

class Sesion : public std::enable_shared_from_this<Sesion> {
  public:
    explicit Sesion(tcp::socket&& s) : flujo_(std::move(s)) {}
    void leer() {
        // A kept-alive connection parses every request into this same object, so the last one is
        // cleared first. buffer_ is left alone, since it may already hold bytes of the next
        // request.
        pedida_ = {};
        http::async_read(flujo_, buffer_, pedida_,
                         [yo = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return;
                             yo->responder();
                         });
    }

  private:
    void responder() {
        // async_write only refers to the message, so the handler's copy of this pointer must keep
        // it alive until the write ends.
        auto res = std::make_shared<http::response<http::string_body>>(http::status::ok,
                                                                       pedida_.version());
        res->set(http::field::content_type, "application/json");
        res->keep_alive(pedida_.keep_alive());
        res->body() = CUERPO;
        // Sets Content-Length from the body, so it has to come after the body is assigned.
        res->prepare_payload();
        http::async_write(flujo_, *res,
                          [yo = shared_from_this(), res](beast::error_code ec, std::size_t) {
                              if (!ec && res->keep_alive()) yo->leer();
                          });
    }
    beast::tcp_stream flujo_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> pedida_;
};

void aceptar(net::io_context& ioc, tcp::acceptor& a) {
    a.async_accept(net::make_strand(ioc), [&](beast::error_code ec, tcp::socket s) {
        if (!ec) std::make_shared<Sesion>(std::move(s))->leer();
        aceptar(ioc, a);
    });
}
} // namespace

int main() {
    const std::size_t hilos = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
    net::io_context ioc(static_cast<int>(hilos));
    // Port 0 lets the system pick a free one, which is why the port printed below is read back
    // from the acceptor.
    tcp::acceptor a(net::make_strand(ioc), {net::ip::make_address("127.0.0.1"), 0});
    aceptar(ioc, a);
    std::cout << "servidor_desnudo: escuchando en http://127.0.0.1:" << a.local_endpoint().port()
              << "/" << std::endl;
    net::signal_set senales(ioc, SIGTERM, SIGINT);
    senales.async_wait([&](beast::error_code, int) { ioc.stop(); });
    std::vector<std::thread> v;
    // Starts at 1 because the main thread runs the context too: with hilos at 4, three are created
    // here.
    for (std::size_t k = 1; k < hilos; ++k)
        v.emplace_back([&] { ioc.run(); });
    ioc.run();
    for (auto& t : v)
        t.join();
}
