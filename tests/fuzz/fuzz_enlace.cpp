// Fuzzing the same bytes as a link, a server's name and the exchange's JSON: what is taken
// writes back to itself (a 64-digit hash, a port in range, strings in UTF-8); never a crash, a
// leak or a deep recursion.
#include <cctype>
#include <cstdint>
#include <string>

#include "entorno.h"
#include "nucleo/enlace.h"
#include "nucleo/json.h"
#include "nucleo/sha256.h"

namespace {
void comprobarTextos(const ValorJson& v) {
    if (v.tipo == ValorJson::Tipo::Texto) {
        const auto otra = leerJson(textoJson(v.texto));
        if (!otra || otra->texto != v.texto) fuzz::fallo("a string does not write back");
    }
    for (const ValorJson& e : v.lista)
        comprobarTextos(e);
    for (const auto& [nombre, e] : v.objeto) {
        const auto n = leerJson(textoJson(nombre));
        if (!n || n->texto != nombre) fuzz::fallo("a member's name does not write back");
        comprobarTextos(e);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);

    const LecturaEnlace e = leerEnlace(texto);
    if (e.enlace) {
        if (!esHashHex(e.enlace->hash)) fuzz::fallo("a link's hash is not 64 hex digits");
        if (e.enlace->servidor.puerto < 0 || e.enlace->servidor.puerto > 65535)
            fuzz::fallo("a link's port is out of range");
        if (leerEnlace(textoEnlace(*e.enlace)).enlace != e.enlace)
            fuzz::fallo("a link does not write back");
        if (!e.motivo.empty()) fuzz::fallo("a link taken with a reason");
    } else if (e.motivo.empty()) {
        fuzz::fallo("a link refused without a reason");
    }

    const LecturaServidor s = leerServidor(texto);
    if (s.servidor) {
        if (leerServidor(textoServidor(*s.servidor)).servidor != s.servidor)
            fuzz::fallo("a server's name does not write back");
        for (char c : claveServidor(*s.servidor))
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
                fuzz::fallo("a server's file name has a character not every system takes");
    }

    if (const auto v = leerJson(texto)) comprobarTextos(*v);
    return 0;
}
