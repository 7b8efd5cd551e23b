// Draws, encodes and writes the pictures and sounds.
#include "generador.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "dibujos.h"
#include "png.h"
#include "sonidos.h"

namespace {
// Turns the picture and sound catalogues into files spread over three folders. generarRecursos
// builds the list in memory, each entry carrying its name, bytes and Destino, and
// ejecutarGenerador writes every entry to the folder its Destino picks. Along the way it gathers
// one CRC line per intermediate WAV. That list is written last, so a run that stops at an earlier
// write leaves the old list untouched.
constexpr std::string_view EXTENSION_MP3 = ".mp3";
constexpr std::string_view EXTENSION_WAV = ".wav";
// The sound device plays stereo (raylib mixes in stereo at the device's rate): the MP3s are
// stereo too, so loading them is a plain copy, with no channel conversion.
constexpr int CANALES_MP3 = 2;

bool escribir(const std::filesystem::path& ruta, const std::vector<std::uint8_t>& datos) {
    std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
    archivo.write(reinterpret_cast<const char*>(datos.data()),
                  static_cast<std::streamsize>(datos.size()));
    // Closing flushes the buffered bytes, so a full disk shows up in the stream state before it is
    // read. A failed open sets the same state, and one check covers both.
    archivo.close();
    return static_cast<bool>(archivo);
}
} // namespace

std::vector<ArchivoGenerado> generarRecursos() {
    std::vector<ArchivoGenerado> archivos;
    for (const Dibujo& d : catalogoDibujos())
        archivos.push_back({std::string(d.archivo), codificarPng(d.dibujar()), Destino::Assets});
    for (const PiezaSonido& s : catalogoSonidos()) {
        std::string nombre(s.archivo);
        const bool paraMp3 = nombre.ends_with(EXTENSION_MP3);
        // "salto.mp3" would become "salto.wav", stereo and bound for the intermediate folder;
        // other names stay as they are and go to assets in mono.
        if (paraMp3)
            nombre.replace(nombre.size() - EXTENSION_MP3.size(), EXTENSION_MP3.size(),
                           EXTENSION_WAV);
        archivos.push_back({nombre, codificarWav(s.sintetizar(), paraMp3 ? CANALES_MP3 : 1),
                            paraMp3 ? Destino::Intermedio : Destino::Assets});
    }
    for (int lado : LADOS_ICONO)
        archivos.push_back({"plataformas-" + std::to_string(lado) + ".png",
                            codificarPng(iconoJugador(lado)), Destino::Iconos});
    return archivos;
}

std::string huella(std::span<const std::uint8_t> datos) {
    constexpr char HEX[] = "0123456789abcdef";
    const std::uint32_t crc = crc32De(datos);
    std::string texto;
    // Takes the top four bits first and does all eight digits, so leading zeros stay: 0xBEEF gives
    // "0000beef".
    for (int desplazamiento = 28; desplazamiento >= 0; desplazamiento -= 4)
        texto += HEX[(crc >> desplazamiento) & 0xFu];
    return texto;
}

int ejecutarGenerador(std::span<const std::string> args, std::ostream& salida,
                      std::ostream& errores) {
    if (args.size() != 3) {
        errores << "uso: generar_recursos CARPETA_ASSETS CARPETA_INTERMEDIA CARPETA_ICONOS\n";
        return 2;
    }
    const std::filesystem::path recursos = args[0], intermedia = args[1], iconos = args[2];
    std::error_code error;
    for (const auto& carpeta : {recursos, intermedia, iconos}) {
        // A folder that already exists is no error here, and the error_code overload reports
        // failures without throwing.
        std::filesystem::create_directories(carpeta, error);
        if (error) {
            errores << "generar_recursos: no se puede crear «" << carpeta.string() << "»\n";
            return 1;
        }
    }
    std::string huellas;
    // The first failed write ends the run with status 1; files written before it stay on disk.
    for (const ArchivoGenerado& a : generarRecursos()) {
        const auto& carpeta = a.destino == Destino::Intermedio ? intermedia
                              : a.destino == Destino::Iconos   ? iconos
                                                               : recursos;
        const auto ruta = carpeta / a.nombre;
        if (!escribir(ruta, a.datos)) {
            errores << "generar_recursos: no se puede escribir «" << ruta.string() << "»\n";
            return 1;
        }
        salida << ruta.string() << " (" << a.datos.size() << " bytes)\n";
        if (a.destino == Destino::Intermedio) huellas += a.nombre + " " + huella(a.datos) + "\n";
    }
    const auto rutaHuellas = intermedia / ARCHIVO_HUELLAS;
    if (!escribir(rutaHuellas, std::vector<std::uint8_t>(huellas.begin(), huellas.end()))) {
        errores << "generar_recursos: no se puede escribir «" << rutaHuellas.string() << "»\n";
        return 1;
    }
    return 0;
}
