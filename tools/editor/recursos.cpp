// The editor's part of the game's asset catalogue (data/catalogo.h): the world's pictures for
// both the editor and the test play, the sounds a playing frame makes, and the font of its
// texts, loaded one by one.
#include "recursos.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "base/juego.h"
#include "data/catalogo.h"
#include "nucleo/ruta.h"

namespace {
// Without a list raylib loads ASCII alone, which drops every accent, ñ, ¿ and «»: the list is
// the printable ASCII and Latin-1 characters, all the Spanish the editor writes.
std::vector<int> caracteresEditor() {
    std::vector<int> puntos;
    for (int c = 0x20; c <= 0x7E; ++c)
        puntos.push_back(c);
    for (int c = 0xA0; c <= 0xFF; ++c)
        puntos.push_back(c);
    return puntos;
}
} // namespace

void cargarRecursos(RecursosJuego& recursos, const std::string& carpeta) {
    for (const TexturaCatalogo& t : TEXTURAS)
        if (t.enEditor) t.destino(recursos) = LoadTexture(rutaRecurso(carpeta, t.archivo).c_str());
    for (const SonidoCatalogo& s : SONIDOS)
        if (s.enEditor) recursos.*s.destino = LoadSound(rutaRecurso(carpeta, s.archivo).c_str());
    std::vector<int> puntos = caracteresEditor();
    for (const FuenteCatalogo& f : FUENTES) {
        if (!f.enEditor) continue;
        Font& fuente = recursos.*f.destino;
        fuente = LoadFontEx(rutaRecurso(carpeta, f.archivo).c_str(), TAMANO_FUENTE_EDITOR,
                            puntos.data(), static_cast<int>(puntos.size()));
        SetTextureFilter(fuente.texture, TEXTURE_FILTER_BILINEAR);
    }
}

bool dibujosEn(const std::string& carpeta, std::string* falta) {
    std::error_code error;
    if (!std::filesystem::is_directory(rutaDe(carpeta), error)) {
        if (falta != nullptr) *falta = "";
        return false;
    }
    for (const TexturaCatalogo& t : TEXTURAS) {
        if (!t.enEditor) continue;
        const std::string ruta = rutaRecurso(carpeta, t.archivo);
        if (!std::filesystem::is_regular_file(rutaDe(ruta), error)) {
            if (falta != nullptr) *falta = rutaDe(ruta).filename().string();
            return false;
        }
    }
    return true;
}

void descargarRecursos(RecursosJuego& recursos) {
    descargarCatalogo(recursos, Parte::Editor);
}
