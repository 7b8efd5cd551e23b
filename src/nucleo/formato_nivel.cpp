// The level file's one decoder and encoder.
#include "nucleo/formato_nivel.h"

#include <cstring>

#include "nucleo/bits_float.h"

namespace {
// Turns a level's bytes into points and back. The decoder sets forma to the answer that holds if
// the next size or sign check fails, returns there when it does, and reads points only once the
// whole size is known to fit. The encoder writes the same order: count, platforms, flag. leer32
// and leerPunto check no bounds, so their caller must first make sure the bytes are there.
std::uint32_t leer32(std::span<const std::uint8_t> datos, std::size_t desde) {
    return static_cast<std::uint32_t>(datos[desde]) |
           static_cast<std::uint32_t>(datos[desde + 1]) << 8 |
           static_cast<std::uint32_t>(datos[desde + 2]) << 16 |
           static_cast<std::uint32_t>(datos[desde + 3]) << 24;
}

void escribir32(std::vector<std::uint8_t>& datos, std::uint32_t v) {
    for (int desplazamiento = 0; desplazamiento < 32; desplazamiento += 8)
        datos.push_back(static_cast<std::uint8_t>(v >> desplazamiento));
}

Punto leerPunto(std::span<const std::uint8_t> datos, std::size_t desde) {
    return {comoFloat(leer32(datos, desde)), comoFloat(leer32(datos, desde + 4))};
}
} // namespace

NivelDecodificado decodificarNivel(std::span<const std::uint8_t> datos) {
    NivelDecodificado d;
    d.tamano = datos.size();
    if (d.tamano == 0) return d;
    d.forma = FormaNivel::SinCuenta;
    if (d.tamano < BYTES_CUENTA) return d;
    d.cuenta = static_cast<std::int32_t>(leer32(datos, 0));
    d.forma = FormaNivel::CuentaNegativa;
    if (d.cuenta < 0) return d;
    // In 64 bits, so the largest count is a cut file rather than an overflow.
    d.esperado = bytePlataforma(static_cast<std::uint64_t>(d.cuenta) + 1);
    d.forma = FormaNivel::Cortado;
    if (d.tamano < d.esperado) return d;
    // With a count of 2, esperado is 4 + 8 x 3 = 28: 27 bytes were Cortado above, 28 are Completo,
    // and 30 are ConCola with 2 to spare.
    d.forma = d.tamano == d.esperado ? FormaNivel::Completo : FormaNivel::ConCola;
    d.nivel.plataformas.reserve(static_cast<std::size_t>(d.cuenta));
    for (std::int32_t i = 0; i < d.cuenta; ++i)
        d.nivel.plataformas.push_back(leerPunto(datos, bytePlataforma(i)));
    d.nivel.bandera = leerPunto(datos, bytePlataforma(d.cuenta));
    return d;
}

std::vector<std::uint8_t> codificar(const Nivel& nivel) {
    std::vector<std::uint8_t> datos;
    // The extra point is the flag, so a level without platforms still takes 12 bytes.
    datos.reserve(bytePlataforma(nivel.plataformas.size() + 1));
    escribir32(datos, static_cast<std::uint32_t>(nivel.plataformas.size()));
    auto punto = [&datos](Punto p) {
        escribir32(datos, comoBits(p.x));
        escribir32(datos, comoBits(p.y));
    };
    for (const Punto& p : nivel.plataformas)
        punto(p);
    punto(nivel.bandera);
    return datos;
}
