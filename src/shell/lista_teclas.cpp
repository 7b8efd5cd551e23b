// The table of actions printed for `--teclas`, its columns counted in characters.
#include "shell/lista_teclas.h"

#include <filesystem>
#include <iostream>

#include "data/tiempos.h"
#include "nucleo/ajustes.h"
#include "nucleo/ruta.h"

namespace {
// Lays the controls out as aligned text. textoTeclas collects the rows, heading included, measures
// the two left columns and then pads them; mostrarTeclas gives it the controls from the settings
// file and prints the result. Neither needs a Juego, so the entry routine can call this after
// dropping its context.
constexpr std::size_t ENTRE_COLUMNAS = 2;

// UTF-8 characters, not bytes: the names have accents.
std::size_t caracteres(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped: "Acción" is 7 bytes but counts as
    // 6.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Empty slots are skipped before the comma is added, so none is left stray; an action with no key
// shows the name of SIN_TECLA.
std::string teclasDe(const Asignacion& a) {
    std::string texto;
    for (int t : a.teclas)
        if (t != SIN_TECLA) texto += (texto.empty() ? "" : ", ") + nombreTecla(t);
    return texto.empty() ? nombreTecla(SIN_TECLA) : texto;
}
} // namespace

std::string textoTeclas(const Controles& controles, const std::string& ruta, bool existe) {
    struct Fila {
        std::string accion, teclas, boton;
    };
    std::vector<Fila> filas = {{"Acci\u00f3n", "Teclas", "Mando"}};
    for (int i = 0; i < NUM_ACCIONES; ++i) {
        const Accion a = static_cast<Accion>(i);
        filas.push_back(
            {nombreAccion(a), teclasDe(controles.de(a)), nombreBoton(controles.de(a).boton)});
    }
    // The maximum covers every row printed below, so the unsigned subtractions there cannot wrap.
    // With a widest action of 10, "Acción" gets 10 - 6 + 2 = 6 spaces.
    std::size_t ancho[2] = {0, 0};
    for (const Fila& f : filas) {
        ancho[0] = std::max(ancho[0], caracteres(f.accion));
        ancho[1] = std::max(ancho[1], caracteres(f.teclas));
    }
    std::string texto;
    for (const Fila& f : filas)
        texto += f.accion + std::string(ancho[0] - caracteres(f.accion) + ENTRE_COLUMNAS, ' ') +
                 f.teclas + std::string(ancho[1] - caracteres(f.teclas) + ENTRE_COLUMNAS, ' ') +
                 f.boton + "\n";
    if (ruta.empty())
        return texto + "\nNo hay carpeta de configuraci\u00f3n: los cambios duran lo que dura "
                       "el juego.\n";
    texto += "\nSe guardan en \u00ab" + ruta + "\u00bb";
    return texto + (existe ? ".\n" : " (todav\u00eda no existe: son las de siempre).\n");
}

void mostrarTeclas() {
    const std::string ruta = archivoAjustesJuego();
    // These defaults stand when there is no path or when reading throws.
    Controles controles;
    if (!ruta.empty()) {
        try {
            controles = leerAjustes(ruta).controles;
        } catch (const ErrorAjustes& e) {
            std::cerr << e.what() << std::endl;
        }
    }
    // With an error_code, exists returns false on failure instead of throwing.
    std::error_code ignorado;
    const bool existe = !ruta.empty() && std::filesystem::exists(rutaDe(ruta), ignorado);
    std::cout << textoTeclas(controles, ruta, existe) << std::flush;
}
