// An exchange that goes wrong on purpose, for what the real server never does: `cambiado` serves
// a level unlike its hash, `cortado` sends half a level, waits for the file AVISO, then closes.
// Prints "escuchando PUERTO HASH" once it listens on a free port of 127.0.0.1.
// Usage: servidor_averiado cambiado|cortado NIVEL.dat AVISO
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "nucleo/sha256.h"

namespace {
void enviar(int c, const std::string& texto) {
    std::size_t hecho = 0;
    while (hecho < texto.size()) {
        const ssize_t n = ::send(c, texto.data() + hecho, texto.size() - hecho, MSG_NOSIGNAL);
        if (n <= 0) return;
        hecho += static_cast<std::size_t>(n);
    }
}

std::string cabeceras(int estado, std::size_t largo, const char* tipo) {
    return "HTTP/1.1 " + std::to_string(estado) + (estado == 200 ? " OK" : " Not Found") +
           "\r\nContent-Type: " + tipo + "\r\nContent-Length: " + std::to_string(largo) +
           "\r\nConnection: close\r\n\r\n";
}

// The request line's path, once the headers have come.
std::string caminoPedido(int c) {
    std::string leido;
    char trozo[1024];
    while (leido.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, trozo, sizeof trozo, 0);
        if (n <= 0) return "";
        leido.append(trozo, static_cast<std::size_t>(n));
    }
    const std::size_t a = leido.find(' ');
    const std::size_t b = leido.find(' ', a + 1);
    return a == std::string::npos || b == std::string::npos ? "" : leido.substr(a + 1, b - a - 1);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: servidor_averiado cambiado|cortado NIVEL.dat AVISO\n");
        return 2;
    }
    const std::string modo = argv[1];
    std::ifstream f(argv[2], std::ios::binary);
    const std::string nivel((std::istreambuf_iterator<char>(f)), {});
    const std::string hashNivel = sha256Hex(nivel);
    const std::string nombre = "Averiado";
    const std::string hashPaquete = sha256Hex("paquete\nana\n" + nombre + "\n" + hashNivel + "\n");
    const std::string resumen = "{\"hash\":\"" + hashPaquete + "\",\"nombre\":\"" + nombre +
                                "\",\"autor\":\"Ana\",\"niveles\":[{\"hash\":\"" + hashNivel +
                                "\"}]}";

    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    if (::bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 || ::listen(s, 8) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo) != 0) {
        std::perror("servidor_averiado");
        return 1;
    }
    std::printf("escuchando %d %s\n", ntohs(dir.sin_port), hashPaquete.c_str());
    std::fflush(stdout);
    for (;;) {
        const int c = ::accept(s, nullptr, nullptr);
        if (c < 0) continue;
        const std::string camino = caminoPedido(c);
        if (camino == "/api/v1/paquetes/" + hashPaquete) {
            enviar(c, cabeceras(200, resumen.size(), "application/json") + resumen);
        } else if (camino == "/api/v1/niveles/" + hashNivel && modo == "cambiado") {
            std::string otro = nivel;
            otro.back() ^= 0x01; // the flag a little elsewhere: still a level, not that one
            enviar(c, cabeceras(200, otro.size(), "application/octet-stream") + otro);
        } else if (camino == "/api/v1/niveles/" + hashNivel) {
            // Twice the bytes announced, half of them sent, then the connection closed.
            enviar(c, cabeceras(200, nivel.size() * 2, "application/octet-stream") +
                          nivel.substr(0, nivel.size()));
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!std::filesystem::exists(argv[3]) && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } else {
            const std::string error = "{\"error\":\"no existe\"}";
            enviar(c, cabeceras(404, error.size(), "application/json") + error);
        }
        ::close(c);
    }
}
