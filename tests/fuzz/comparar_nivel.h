// The game's level loader beside the level tool's rule for shipping: what the fuzz target checks
// on every input. The game loads exactly what the bytes say whenever they hold the count's
// platforms and the flag; the tool ships a file only when the game loads it, nothing follows
// the flag and every value is finite.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "base/juego.h"
#include "nivel_core.h"

namespace fuzz {

// `cargado` is the game's level after a load, or nullptr when the game refused the file.
// Empty when both agree with the bytes; otherwise what went wrong.
inline std::string desacuerdoNivel(std::span<const std::uint8_t> datos, const Nivel* cargado) {
    const bool envia = decodificar(datos).valida();
    if (cargado == nullptr) return envia ? "the game refused a level the tool ships" : "";

    std::int32_t cuenta = -1;
    if (datos.size() >= BYTES_CUENTA) std::memcpy(&cuenta, datos.data(), BYTES_CUENTA);
    if (cuenta < 0 || static_cast<std::int64_t>(cargado->plataformas.size()) != cuenta)
        return "the game loaded another count";
    const std::uint64_t fin = bytePlataforma(static_cast<std::uint64_t>(cuenta) + 1);
    if (datos.size() < fin) return "the game loaded a cut file";
    if (cuenta > 0 && std::memcmp(cargado->plataformas.data(), datos.data() + bytePlataforma(0),
                                  BYTES_PUNTO * static_cast<std::size_t>(cuenta)) != 0)
        return "the platforms differ from the file";
    if (std::memcmp(&cargado->bandera, datos.data() + bytePlataforma(cuenta), BYTES_PUNTO) != 0)
        return "the flag differs from the file";

    bool finitos = std::isfinite(cargado->bandera.x) && std::isfinite(cargado->bandera.y);
    for (std::int32_t i = 0; i < cuenta; ++i)
        finitos = finitos && std::isfinite(cargado->plataformas[static_cast<std::size_t>(i)].x) &&
                  std::isfinite(cargado->plataformas[static_cast<std::size_t>(i)].y);
    const bool debeEnviar = datos.size() == fin && finitos;
    if (envia && !debeEnviar) return "the tool ships trailing bytes or a value that is not finite";
    if (!envia && debeEnviar) return "the tool refuses a whole file of finite values";
    return "";
}

} // namespace fuzz
