// Processes by pid, the PostgreSQL cluster's commands, and a Beast client.
#include "proceso_prueba.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs the server and a PostgreSQL cluster as child processes and talks HTTP to the server over
// loopback. lanzar sends a child's output to a file and esperar collects its exit status;
// ServidorEnMarcha polls that file to learn which port the server took. pedir and pedirEnBruto
// open a connection for each request, while ConexionCruda holds one open across several calls.
extern char** environ;

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {
// Only a guard against a hang: a server that starts at all listens long before this.
constexpr auto ESPERA_MAXIMA = std::chrono::seconds(120);
constexpr const char* USUARIO_SIN_PRIVILEGIOS = "nobody";

// Starts args[0], looked up in PATH, without waiting for it. The pointers in argv lead into
// `args`, which outlives the spawn, and the list has to end in a null.
pid_t lanzar(const std::vector<std::string>& args, const std::filesystem::path& salida) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // Emptied on opening, so that the port line of an earlier server is not read from the same
    // file.
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // After the open, so that errors go to the same file; sharing one descriptor's offset, the two
    // outputs do not overwrite each other.
    posix_spawn_file_actions_adddup2(&acciones, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int e = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (e != 0) throw std::runtime_error("no se pudo arrancar " + args[0]);
    return pid;
}

// Waits again when a signal interrupts the wait. A child killed by a signal gives 128 plus its
// number, as shells do: SIGKILL, 9, gives 137.
int esperar(pid_t pid) {
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

std::string leer(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The command's standard output without its final newlines and spaces, so that it can serve as the
// start of a path. It is empty when the command cannot be started, which ClusterPostgres's
// constructor checks for.
std::string salidaDe(const std::string& orden) {
    std::string s;
    if (FILE* f = popen(orden.c_str(), "r")) {
        char b[512];
        while (fgets(b, sizeof b, f))
            s += b;
        pclose(f);
    }
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

Contestacion contestacion(http::response<http::string_body>&& r) {
    Contestacion c;
    c.estado = r.result_int();
    c.tipo = std::string(r[http::field::content_type]);
    c.permitidos = std::string(r[http::field::allow]);
    c.cuerpo = std::move(r.body());
    return c;
}

Contestacion leerContestacion(tcp::socket& s) {
    beast::flat_buffer b;
    http::response_parser<http::string_body> parser;
    // Raised above the parser's default, past which a longer body would end in an error.
    parser.body_limit(64 * 1024 * 1024);
    http::read(s, b, parser);
    return contestacion(parser.release());
}

tcp::socket conectar(net::io_context& ioc, unsigned short puerto) {
    tcp::socket s(ioc);
    s.connect({net::ip::make_address("127.0.0.1"), puerto});
    return s;
}
} // namespace

CarpetaTemporal::CarpetaTemporal() {
    // mkdtemp writes the final name over the X's, so it needs a string it can change.
    std::string plantilla = "/tmp/pruebas-servidor-XXXXXX";
    if (mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp");
    ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code e;
    std::filesystem::remove_all(ruta_, e);
}

int ejecutar(const std::vector<std::string>& args, const std::filesystem::path& registro) {
    return esperar(lanzar(args, registro));
}

// PostgreSQL refuses to run as root, so under root the folder is given to an unprivileged user and
// the commands run as that user. The ownership has to change before initdb, which creates the data
// folder inside.
ClusterPostgres::ClusterPostgres(const std::filesystem::path& carpeta)
    : carpeta_(carpeta), binarios_(salidaDe("pg_config --bindir")), comoNadie_(geteuid() == 0) {
    if (binarios_.empty()) throw std::runtime_error("pg_config --bindir no dice nada");
    std::filesystem::create_directories(carpeta_);
    if (comoNadie_) {
        const passwd* p = getpwnam(USUARIO_SIN_PRIVILEGIOS);
        if (p == nullptr) throw std::runtime_error("no hay usuario nobody");
        // The user reaches its folder through the test's own, and owns only the cluster's.
        std::filesystem::permissions(carpeta_.parent_path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        if (chown(carpeta_.c_str(), p->pw_uid, p->pw_gid) != 0)
            throw std::runtime_error("chown de la carpeta del cluster");
    }
    const std::string datos = (carpeta_ / "datos").string();
    const std::filesystem::path registro = carpeta_.parent_path() / "postgres-orden.log";
    if (ejecutar(comoUsuario({binarios_ + "/initdb", "-D", datos, "-A", "trust", "-U", "servidor",
                              "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"}),
                 registro) != 0)
        throw std::runtime_error("initdb falló: " + leer(registro));
    arrancar();
}

void ClusterPostgres::arrancar() {
    const std::filesystem::path registro = carpeta_.parent_path() / "postgres-orden.log";
    // -w waits until the cluster takes connections, so direccion() can be used at once. It listens
    // only on a Unix socket in its own folder, so clusters do not compete for a TCP port, and -F
    // leaves out fsync, fit only for data that may be lost.
    if (ejecutar(comoUsuario({binarios_ + "/pg_ctl", "-D", (carpeta_ / "datos").string(), "-w",
                              "-t", "120", "-l", (carpeta_ / "postgres.log").string(), "-o",
                              "-k " + carpeta_.string() + " -c listen_addresses='' -F", "start"}),
                 registro) != 0)
        throw std::runtime_error("pg_ctl start falló: " + leer(registro) +
                                 leer(carpeta_ / "postgres.log"));
}

void ClusterPostgres::detener() {
    // An immediate stop skips the clean shutdown, so a later arrancar() goes through crash
    // recovery. The result is not looked at, since the destructor comes this way too.
    ejecutar(comoUsuario({binarios_ + "/pg_ctl", "-D", (carpeta_ / "datos").string(), "-m",
                          "immediate", "-w", "stop"}),
             carpeta_.parent_path() / "postgres-parada.log");
}

ClusterPostgres::~ClusterPostgres() {
    detener();
}

std::vector<std::string> ClusterPostgres::comoUsuario(std::vector<std::string> args) const {
    if (!comoNadie_) return args;
    // The "--" ends runuser's own options, so that those of the command, such as -D, reach the
    // command.
    std::vector<std::string> v = {"runuser", "-u", USUARIO_SIN_PRIVILEGIOS, "--"};
    v.insert(v.end(), args.begin(), args.end());
    return v;
}

std::string ClusterPostgres::direccion() const {
    // The host is left empty before the path and given as a parameter: the folder that arrancar()
    // passes with -k for the socket.
    return "postgresql:///postgres?host=" + carpeta_.string() + "&user=servidor";
}

ServidorEnMarcha::ServidorEnMarcha(const std::vector<std::string>& args,
                                   const std::filesystem::path& salida,
                                   const std::string& programa) {
    // Port 0 lets the system choose, so servers can run side by side. `args` must not bring
    // another --puerto, which leerOpciones refuses as repeated.
    std::vector<std::string> todo = {programa, "--puerto", "0"};
    todo.insert(todo.end(), args.begin(), args.end());
    pid_ = lanzar(todo, salida);
    const auto limite = std::chrono::steady_clock::now() + ESPERA_MAXIMA;
    const std::string marca = "escuchando en http://";
    for (;;) {
        const std::string s = leer(salida);
        const auto k = s.find(marca);
        // The end of the line is awaited as well, since the file may be read half written: a port
        // 40123 could otherwise be taken as 401.
        const auto fin = k == std::string::npos ? k : s.find("/\n", k + marca.size());
        if (fin != std::string::npos) {
            // The last colon before the end is the port's, so those inside an IPv6 address do no
            // harm; std::stoi stops at the slash.
            const auto dosPuntos = s.rfind(':', fin);
            puerto_ = static_cast<unsigned short>(std::stoi(s.substr(dosPuntos + 1)));
            return;
        }
        int estado = 0;
        if (waitpid(pid_, &estado, WNOHANG) == pid_) {
            // waitpid has already collected the child, so its pid may be given to another process.
            pid_ = -1;
            throw std::runtime_error("el servidor terminó sin escuchar: " + s);
        }
        if (std::chrono::steady_clock::now() > limite)
            throw std::runtime_error("el servidor no escucha: " + s);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServidorEnMarcha::~ServidorEnMarcha() {
    // pid_ is -1 once the process has been collected, and kill with -1 would signal every process
    // this user may signal.
    if (pid_ > 0) matar();
}

// Returns the server's own exit status if it handles SIGTERM, or 143 (128 + 15) if the signal
// kills it.
int ServidorEnMarcha::terminar() {
    kill(pid_, SIGTERM);
    const int e = esperar(pid_);
    pid_ = -1;
    return e;
}

int ServidorEnMarcha::esperarFin() {
    const int e = esperar(pid_);
    pid_ = -1;
    return e;
}

void ServidorEnMarcha::matar() {
    kill(pid_, SIGKILL);
    esperar(pid_);
    pid_ = -1;
}

boost::json::value Contestacion::json() const {
    return boost::json::parse(cuerpo);
}

// Empty when the body is not JSON, not an object or has no "error"; an "error" that is not a text
// throws.
std::string Contestacion::error() const {
    std::error_code e;
    const auto v = boost::json::parse(cuerpo, e);
    if (e || !v.is_object() || !v.as_object().contains("error")) return "";
    return std::string(v.as_object().at("error").as_string());
}

Contestacion pedir(unsigned short puerto, const Pedido& p) {
    net::io_context ioc;
    tcp::socket s = conectar(ioc, puerto);
    http::request<http::string_body> r{http::string_to_verb(p.metodo), p.destino, 11};
    // A method Beast does not know is sent as written, so the server's answer to it can be tested.
    if (r.method() == http::verb::unknown) r.method_string(p.metodo);
    r.set(http::field::host, "127.0.0.1:" + std::to_string(puerto));
    if (!p.tipo.empty()) r.set(http::field::content_type, p.tipo);
    if (!p.token.empty()) r.set(http::field::authorization, "Bearer " + p.token);
    r.body() = p.cuerpo;
    // Sets the length header from the body, so it has to come after the body is filled in.
    r.prepare_payload();
    r.keep_alive(false);
    http::write(s, r);
    return leerContestacion(s);
}

Contestacion pedirEnBruto(unsigned short puerto, const std::string& bytes, bool cerrarEscritura) {
    net::io_context ioc;
    tcp::socket s = conectar(ioc, puerto);
    net::write(s, net::buffer(bytes));
    // Closes only the sending side: the server sees the end of the input and its answer can still
    // be read.
    if (cerrarEscritura) s.shutdown(tcp::socket::shutdown_send);
    return leerContestacion(s);
}

struct ConexionCruda::Estado {
    net::io_context ioc;
    // Declared after ioc, so it is destroyed before the context it works on.
    tcp::socket s{ioc};
};

ConexionCruda::ConexionCruda(unsigned short puerto) : e_(std::make_unique<Estado>()) {
    e_->s.connect({net::ip::make_address("127.0.0.1"), puerto});
}

// Defined here, where Estado is complete, as unique_ptr needs in order to delete it.
ConexionCruda::~ConexionCruda() = default;

void ConexionCruda::escribir(const std::string& bytes) {
    net::write(e_->s, net::buffer(bytes));
}

// Reads byte by byte so that nothing after `fin` is taken from the socket; what follows is left
// for the next read. A connection closed before `fin` throws.
std::string ConexionCruda::leerHasta(const std::string& fin) {
    std::string s;
    char c;
    while (s.size() < fin.size() || s.compare(s.size() - fin.size(), fin.size(), fin) != 0) {
        net::read(e_->s, net::buffer(&c, 1));
        s += c;
    }
    return s;
}

Contestacion ConexionCruda::leer() {
    return leerContestacion(e_->s);
}
