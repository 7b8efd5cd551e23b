// One session per connection, its reads and writes on its own strand; handlers run on the
// session's thread (the store's calls block it, not the others).
#include "red.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "limites.h"
#include "rechazo.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {
// Runs an HTTP server from listening to a signalled stop. servir builds an Escucha, which accepts
// connections and makes a Sesion for each; a session then goes round a loop of header, body limit,
// body, atender, answer, and back to the next header while the connection is kept. Each step
// starts the next asynchronous one with a shared_ptr to the session, so a session lives while it
// has an operation pending and is destroyed once nothing is started after cerrar. Comun is what
// the threads share: its flag is atomic and its list is guarded by the mutex.
class Sesion;

// What the sessions share: the handlers' context, whether the server is ending, and the
// sessions themselves, so that the end can close the idle ones.
struct Comun {
    explicit Comun(Contexto& c) : ctx(c) {}
    Contexto& ctx;
    std::atomic<bool> cerrando{false};
    std::mutex m;
    // Weak pointers, so the list does not keep a finished session alive; expired ones are swept
    // out at each accept.
    std::vector<std::weak_ptr<Sesion>> sesiones;
};

std::string respuestaError(const std::string& mensaje) {
    // The message is ours alone (no request text): escaping its quotes is all it needs.
    std::string s = "{\"error\":\"";
    for (char c : mensaje)
        s += c == '"' ? std::string("\\\"") : std::string(1, c);
    return s + "\"}";
}

class Sesion : public std::enable_shared_from_this<Sesion> {
  public:
    Sesion(tcp::socket&& socket, Comun& comun) : flujo_(std::move(socket)), comun_(comun) {}

    // Kept apart from the constructor because shared_from_this needs the shared_ptr to exist
    // already. The dispatch puts the first read on the session's strand.
    void empezar() {
        net::dispatch(flujo_.get_executor(),
                      beast::bind_front_handler(&Sesion::leer, shared_from_this()));
    }

    // At the server's end: a connection waiting for its next request is closed now.
    void cerrarSiOciosa() {
        // Posted because the caller is on another thread: ociosa_ and the stream may only be
        // touched on the session's strand. The cancelled read comes back to alLeerCabecera as
        // operation_aborted.
        net::post(flujo_.get_executor(), [yo = shared_from_this()] {
            if (yo->ociosa_) yo->flujo_.cancel();
        });
    }

  private:
    void leer() {
        if (comun_.cerrando) return cerrar();
        // A parser takes a single message, so each request gets a new one. buffer_ stays, since it
        // may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(MAX_CABECERA);
        parser_->body_limit(MAX_CUERPO);
        // Bytes left from the previous read mean that another request has begun, so the connection
        // is not idle. Otherwise it counts as idle until the header is whole.
        ociosa_ = buffer_.size() == 0;
        // One deadline covers the wait, the header, any 100-continue and the body: it is not
        // renewed until the answer is written.
        flujo_.expires_after(TIEMPO_PETICION);
        http::async_read_header(
            flujo_, buffer_, *parser_,
            beast::bind_front_handler(&Sesion::alLeerCabecera, shared_from_this()));
    }

    void alLeerCabecera(beast::error_code ec, std::size_t) {
        const bool eraOciosa = ociosa_;
        ociosa_ = false;
        // The caller closed between requests, the server is ending, or an idle connection ran out
        // of time: there is no request to answer, so it closes without a word.
        if (ec == http::error::end_of_stream || ec == net::error::operation_aborted ||
            (eraOciosa && ec == beast::error::timeout))
            return cerrar();
        if (ec) return alFallarLectura(ec);
        const auto& cabecera = parser_->get();
        limite_ =
            limiteDeCuerpo(std::string(cabecera.method_string()), std::string(cabecera.target()));
        // A body sent where the limit is 0 still gets a small allowance, so that it can be read
        // and the request answered by atender.
        if (limite_ == 0 && !parser_->is_done()) limite_ = MAX_CUERPO_PEQUENO;
        // A declared length over the limit is refused before the body is read, and before a
        // 100-continue would invite it. A chunked body declares none, so the parser's own limit,
        // set next, stops it while it is read.
        if (parser_->content_length() && *parser_->content_length() > limite_) return demasiado();
        parser_->body_limit(limite_);
        // A caller that sends this header may hold its body back until told to go on; without the
        // interim answer both sides could wait.
        if (!parser_->is_done() && beast::iequals(cabecera[http::field::expect], "100-continue")) {
            continua_.emplace(http::status::continue_, cabecera.version());
            return http::async_write(
                flujo_, *continua_,
                beast::bind_front_handler(&Sesion::alContinuar, shared_from_this()));
        }
        leerCuerpo();
    }

    void alContinuar(beast::error_code ec, std::size_t) {
        if (ec) return cerrar();
        leerCuerpo();
    }

    void leerCuerpo() {
        // A request with no body (a GET) is whole with its header: answered on this turn, not
        // on one more trip through the threads.
        if (parser_->is_done()) return alLeer({}, 0);
        http::async_read(flujo_, buffer_, *parser_,
                         beast::bind_front_handler(&Sesion::alLeer, shared_from_this()));
    }

    void alFallarLectura(beast::error_code ec) {
        // Nobody is waiting for an answer here, or the time for one is over, so the connection
        // just closes. The other errors get a reply that says what was wrong.
        if (ec == beast::error::timeout || ec == net::error::operation_aborted) return cerrar();
        if (ec == http::error::body_limit) return demasiado();
        if (ec == http::error::header_limit)
            return responderYCerrar(431, "la cabecera de la petición pasa de los " +
                                             std::to_string(MAX_CABECERA) + " bytes admitidos");
        if (ec == http::error::partial_message || ec == http::error::end_of_stream)
            return responderYCerrar(MAL_FORMADA, "la petición llegó cortada");
        responderYCerrar(MAL_FORMADA, "la petición no es HTTP válido");
    }

    void demasiado() {
        responderYCerrar(DEMASIADO, "el cuerpo pasa de los " + std::to_string(limite_) +
                                        " bytes que admite esa dirección");
    }

    void alLeer(beast::error_code ec, std::size_t) {
        if (ec) return alFallarLectura(ec);
        auto pedida = parser_->release();
        Peticion p;
        p.metodo = std::string(pedida.method_string());
        p.destino = std::string(pedida.target());
        p.tipo = std::string(pedida[http::field::content_type]);
        p.autorizacion = std::string(pedida[http::field::authorization]);
        p.anfitrion = std::string(pedida[http::field::host]);
        p.direccion = direccionDelCliente(pedida);
        p.cuerpo = std::move(pedida.body());
        // Runs to its end on this thread. Peticion holds its own strings, so nothing in it points
        // into the parser or the buffer.
        const Respuesta r = atender(comun_.ctx, p);
        auto res = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(r.estado), pedida.version());
        res->set(http::field::server, "plataformas-servidor");
        res->set(http::field::content_type, r.tipo);
        res->set("X-Content-Type-Options", "nosniff");
        if (!r.permitidos.empty()) res->set(http::field::allow, r.permitidos);
        // Once the server is ending, the answer itself tells the caller that the connection
        // closes, and escribir then takes the despedirse path.
        res->keep_alive(pedida.keep_alive() && !comun_.cerrando);
        // A HEAD answer carries the length that the body would have, but no body.
        if (pedida.method() == http::verb::head) {
            res->content_length(r.cuerpo.size());
        } else {
            res->body() = r.cuerpo;
            res->prepare_payload();
        }
        escribir(std::move(res));
    }

    // The peer's address; a proxy on this machine says whose request it passes in X-Real-IP.
    std::string direccionDelCliente(const http::request<http::string_body>& pedida) {
        beast::error_code ec;
        const auto extremo = flujo_.socket().remote_endpoint(ec);
        if (ec) return "";
        const auto real = pedida["X-Real-IP"];
        // The header counts only when the peer is on loopback; from elsewhere it is ignored and
        // the socket's address is used.
        if (extremo.address().is_loopback() && !real.empty()) return std::string(real);
        return extremo.address().to_string();
    }

    void responderYCerrar(unsigned estado, const std::string& mensaje) {
        // Answers as HTTP/1.1 (11) whatever was asked, since the request may have failed before
        // its version was read.
        auto res = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(estado), 11);
        res->set(http::field::server, "plataformas-servidor");
        res->set(http::field::content_type, "application/json");
        res->keep_alive(false);
        res->body() = respuestaError(mensaje);
        res->prepare_payload();
        escribir(std::move(res));
    }

    void escribir(std::shared_ptr<http::response<http::string_body>> res) {
        // The time spent in atender may have used up the reading deadline, so writing starts with
        // a fresh one.
        flujo_.expires_after(TIEMPO_PETICION);
        // async_write only refers to the message; the copy of res in the handler keeps it alive
        // until the write ends.
        http::async_write(flujo_, *res,
                          [yo = shared_from_this(), res](beast::error_code ec, std::size_t) {
                              if (ec) return yo->cerrar();
                              if (!res->keep_alive()) return yo->despedirse();
                              yo->leer();
                          });
    }

    // A connection closed with bytes of the request still unread would reach the caller as a
    // reset, which may cost it the answer: what it still sends is read and dropped first.
    void despedirse() {
        beast::error_code ignorado;
        flujo_.socket().shutdown(tcp::socket::shutdown_send, ignorado);
        // Set once for the whole farewell and not per read, so a caller that keeps trickling bytes
        // cannot prolong it.
        flujo_.expires_after(TIEMPO_DESPEDIDA);
        descartados_ = 0;
        descartar();
    }

    void descartar() {
        flujo_.async_read_some(net::buffer(sobras_),
                               [yo = shared_from_this()](beast::error_code ec, std::size_t n) {
                                   yo->descartados_ += n;
                                   // Ends at the caller's close, at the deadline, or past
                                   // MAX_CUERPO bytes, whichever comes first.
                                   if (ec || yo->descartados_ > MAX_CUERPO) return yo->cerrar();
                                   yo->descartar();
                               });
    }

    void cerrar() {
        beast::error_code ignorado;
        flujo_.socket().shutdown(tcp::socket::shutdown_send, ignorado);
        flujo_.close();
    }

    beast::tcp_stream flujo_;
    Comun& comun_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    // A member because the write of the interim answer outlasts the function that starts it.
    std::optional<http::response<http::empty_body>> continua_;
    std::size_t limite_ = 0;
    bool ociosa_ = false;
    std::array<char, 16 * 1024> sobras_;
    std::size_t descartados_ = 0;
};

class Escucha : public std::enable_shared_from_this<Escucha> {
  public:
    Escucha(net::io_context& ioc, tcp::endpoint donde, Comun& comun)
        : ioc_(ioc), aceptor_(net::make_strand(ioc)), comun_(comun) {
        aceptor_.open(donde.protocol());
        // Must come before bind, so that a restarted server can take the port while old
        // connections are still winding down.
        aceptor_.set_option(net::socket_base::reuse_address(true));
        aceptor_.bind(donde);
        aceptor_.listen(net::socket_base::max_listen_connections);
    }
    unsigned short puerto() const { return aceptor_.local_endpoint().port(); }
    void aceptar() {
        // Each accepted socket gets a strand of its own, which its session's handlers then run on.
        aceptor_.async_accept(net::make_strand(ioc_),
                              beast::bind_front_handler(&Escucha::alAceptar, shared_from_this()));
    }
    void cerrar() {
        // Posted to the acceptor's strand, where aceptar's operation completes. Closing ends the
        // pending accept with operation_aborted, and alAceptar then stops asking for more.
        net::post(aceptor_.get_executor(), [yo = shared_from_this()] {
            beast::error_code ignorado;
            yo->aceptor_.close(ignorado);
        });
    }

  private:
    void alAceptar(beast::error_code ec, tcp::socket socket) {
        if (comun_.cerrando || ec == net::error::operation_aborted) return;
        if (!ec) {
            auto s = std::make_shared<Sesion>(std::move(socket), comun_);
            {
                std::lock_guard l(comun_.m);
                std::erase_if(comun_.sesiones, [](const auto& w) { return w.expired(); });
                // Listed before it starts: a session that reads cerrando as false is then already
                // where the signal handler will find it.
                comun_.sesiones.push_back(s);
            }
            s->empezar();
        }
        aceptar();
    }

    net::io_context& ioc_;
    tcp::acceptor aceptor_;
    Comun& comun_;
};
} // namespace

void servir(Contexto& ctx, const OpcionesRed& opciones,
            const std::function<void(unsigned short)>& escuchando) {
    net::io_context ioc(static_cast<int>(opciones.hilos));
    Comun comun(ctx);
    beast::error_code ec;
    const auto direccion = net::ip::make_address(opciones.direccion, ec);
    if (ec) throw std::runtime_error("«" + opciones.direccion + "» no es una dirección IP");
    std::shared_ptr<Escucha> escucha;
    try {
        escucha = std::make_shared<Escucha>(ioc, tcp::endpoint(direccion, opciones.puerto), comun);
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error("no se puede escuchar en " + opciones.direccion + ":" +
                                 std::to_string(opciones.puerto) + ": " + e.code().message());
    }
    escucha->aceptar();
    net::signal_set senales(ioc, SIGTERM, SIGINT);
    // Captures servir's locals by reference, which holds because servir returns only after every
    // thread has left run. It is not armed again, so it leaves no work behind.
    senales.async_wait([&](beast::error_code e, int) {
        if (e) return;
        // Set before the list is walked: a session that starts a read later sees the flag and
        // closes, and one already waiting is reached by the walk.
        comun.cerrando = true;
        escucha->cerrar();
        std::lock_guard l(comun.m);
        for (const auto& w : comun.sesiones)
            if (auto s = w.lock()) s->cerrarSiOciosa();
    });
    escuchando(escucha->puerto());
    std::vector<std::thread> hilos;
    // Starts at 1 because the calling thread runs the context too: 4 hilos means 3 threads here
    // and this one.
    for (std::size_t k = 1; k < opciones.hilos; ++k)
        hilos.emplace_back([&] { ioc.run(); });
    // Returns when no work is left: the signal handled, the acceptor closed and the last session
    // finished.
    ioc.run();
    for (auto& h : hilos)
        h.join();
}
