// Level text and binary forms, their checks and the `nivel` command line.
// Both readers report every fault they can find, so an author fixes a file in one pass.
#include "nivel_core.h"

#include "nucleo/carpeta_paquete.h"
#include "nucleo/constantes.h"
#include "nucleo/motivo_sistema.h"
#include "plataforma/nombre_programa.h"
#include "nucleo/ruta.h"
#include "nucleo/tabla_ayuda.h"

#include <algorithm>
#include <cerrno>
#include <array>
#include <climits>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>
#include <iterator>
#include <optional>
#include <ostream>

#ifndef VERSION_NIVEL
#error "VERSION_NIVEL comes from the build: the project's version"
#endif

namespace {
// Turns level text or level bytes into a LecturaNivel, the level plus its errors and warnings, and
// runs the command line on top. ejecutarNivel finds an option or command by name and hands it the
// remaining arguments. compilar goes from leerTexto to codificar and a file, while volcar and
// comprobar go through leerNivelBinario and decodificar. A reading is usable only while its error
// list is empty. The file helpers clear errno before opening, so callers must take its value
// straight after a failure, before other calls can change it.
constexpr std::string_view PALABRA_PLATAFORMA = "plataforma";
constexpr std::string_view PALABRA_BANDERA = "bandera";
constexpr char COMENTARIO = '#';
// Carriage return counts as space, so a line ending in CR LF, cut at the LF, leaves no stray
// character in its last token.
constexpr std::string_view ESPACIOS = " \t\r\v\f";

constexpr Punto SALIDA_JUGADOR = {SALIDA_JUGADOR_X, SALIDA_JUGADOR_Y};

constexpr const char* NOMBRE_POR_OMISION = "nivel";
constexpr std::string_view USOS[] = {
    "compilar ENTRADA.txt SALIDA.dat",
    "volcar ARCHIVO.dat",
    "comprobar ARCHIVO.dat|CARPETA",
};
constexpr std::string_view PRESENTACION =
    "La herramienta de niveles de Plataformas. Un nivel es un ARCHIVO.dat; un paquete es una\n"
    "CARPETA con archivonivel0.dat y los siguientes, hasta cuatro, y un nombre.txt si se quiere.\n";
constexpr std::string_view AYUDA =
    "\n"
    "compilar   convierte el texto de un nivel en el archivo que lee el juego\n"
    "volcar     escribe como texto un archivo de nivel\n"
    "comprobar  comprueba que un archivo de nivel está listo para el juego, o cada nivel de un\n"
    "           paquete (una CARPETA con archivonivel0.dat y los siguientes, hasta cuatro)\n";

// Without a format or precision, to_chars writes the shortest digits that read back as the same
// float, so 0.1f gives 0.1. It also spells out infinities and NaN, which the messages about
// non-finite coordinates print.
std::string formatear(float v) {
    std::array<char, 32> buf{};
    const auto [fin, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), ec == std::errc{} ? fin : buf.data());
}

std::string enLinea(int linea, const std::string& mensaje) {
    return "línea " + std::to_string(linea) + ": " + mensaje;
}

std::string enByte(std::size_t byte, const std::string& mensaje) {
    return "byte " + std::to_string(byte) + ": " + mensaje;
}

std::string citado(std::string_view texto) {
    return "«" + std::string(texto) + "»";
}

// Splits on runs of blanks, so leading, trailing and doubled ones give no empty tokens. The last
// token has no blank after it, and the min turns that npos into the line's end. The pieces are
// views into the line and last no longer than the text behind it.
std::vector<std::string_view> trocear(std::string_view linea) {
    std::vector<std::string_view> trozos;
    std::size_t i = 0;
    while ((i = linea.find_first_not_of(ESPACIOS, i)) != std::string_view::npos) {
        const std::size_t fin = std::min(linea.find_first_of(ESPACIOS, i), linea.size());
        trozos.push_back(linea.substr(i, fin - i));
        i = fin;
    }
    return trozos;
}

// One coordinate of a text line; on failure says why, naming the token.
std::optional<float> leerCoordenada(std::string_view token, char eje, std::string& error) {
    float valor = 0.0f;
    // from_chars ignores the locale and stops at the first character it cannot use: for 12,5 it
    // reads 12 and leaves fin at the comma. Comparing fin with the token's end is what rejects
    // such a half-read number.
    const auto [fin, ec] = std::from_chars(token.data(), token.data() + token.size(), valor);
    if (ec == std::errc::result_out_of_range) {
        error = std::string("la coordenada ") + eje + " " + citado(token) + " no cabe en un float";
    } else if (ec != std::errc{} || fin != token.data() + token.size()) {
        error = citado(token) + " no es un número";
    } else if (!std::isfinite(valor)) {
        // from_chars accepts words such as inf and nan as valid floats, so they have to be turned
        // away separately.
        error = std::string("la coordenada ") + eje + " no es finita (" + citado(token) + ")";
    } else {
        return valor;
    }
    return std::nullopt;
}

// Both axes must be closer than DISTANCIA_META, so a flag straight above the start but far away
// gives no warning. It goes to avisos, leaving the level valid.
void avisarSiMetaEnSalida(LecturaNivel& lectura) {
    const Punto b = lectura.nivel.bandera;
    if (std::fabs(b.x - SALIDA_JUGADOR.x) < DISTANCIA_META &&
        std::fabs(b.y - SALIDA_JUGADOR.y) < DISTANCIA_META)
        lectura.avisos.push_back("la bandera está junto a la salida del jugador (0, 900): "
                                 "el nivel se acaba nada más empezar");
}

std::optional<std::vector<std::uint8_t>> leerArchivo(const std::string& ruta) {
    // Cleared so that a value left by some earlier call is not reported as the reason for this
    // failure; zero afterwards means no reason is known.
    errno = 0;
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) return std::nullopt;
    std::vector<std::uint8_t> datos((std::istreambuf_iterator<char>(archivo)),
                                    std::istreambuf_iterator<char>());
    // Reaching the end of the file is the normal way out of the copy, so only bad(), a real read
    // error, discards the data.
    if (archivo.bad()) return std::nullopt;
    return datos;
}

bool escribirArchivo(const std::string& ruta, const std::vector<std::uint8_t>& datos) {
    errno = 0;
    std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
    archivo.write(reinterpret_cast<const char*>(datos.data()),
                  static_cast<std::streamsize>(datos.size()));
    // Closing flushes what is still buffered, so the state is tested afterwards; tested earlier, a
    // failure in that last write would pass as success. Opening has already truncated the file, so
    // a failed write does not bring the old contents back.
    archivo.close();
    return static_cast<bool>(archivo);
}

// Prints a reading's messages prefixed by the file; true when the level can be used.
bool informar(const LecturaNivel& lectura, const std::string& ruta, std::ostream& errores) {
    for (const auto& e : lectura.errores)
        errores << ruta << ": " << e << '\n';
    for (const auto& a : lectura.avisos)
        errores << ruta << ": aviso: " << a << '\n';
    return lectura.valida();
}

// Right after the failed read, while errno still says why.
int noSePuedeLeer(const std::string& ruta, std::ostream& errores) {
    // Copied first because writing to the stream or asking for the program's name may change
    // errno.
    const int error = errno;
    errores << nombrePrograma(NOMBRE_POR_OMISION) << ": no se puede leer " << citado(ruta);
    if (error != 0) errores << ": " << motivoSistema(error);
    errores << '\n';
    return 1;
}

// The output file is opened only once the text has been read without errors, so a faulty source
// leaves an existing SALIDA.dat as it was. Indexing args is sound because ejecutarNivel checks the
// count in ORDENES before calling.
int compilar(std::span<const std::string> args, std::ostream&, std::ostream& errores) {
    const auto texto = leerArchivo(args[0]);
    if (!texto) return noSePuedeLeer(args[0], errores);
    const LecturaNivel lectura =
        leerTexto(std::string_view(reinterpret_cast<const char*>(texto->data()), texto->size()));
    if (!informar(lectura, args[0], errores)) return 1;
    if (!escribirArchivo(args[1], codificar(lectura.nivel))) {
        const int error = errno;
        errores << nombrePrograma(NOMBRE_POR_OMISION) << ": no se puede escribir "
                << citado(args[1]);
        if (error != 0) errores << ": " << motivoSistema(error);
        errores << '\n';
        return 1;
    }
    return 0;
}

int volcar(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    const auto nivel = leerNivelBinario(args[0], errores);
    if (!nivel) return 1;
    salida << escribirTexto(*nivel);
    return 0;
}

// Every level of a file or pack, each reported on its own line; 1 if any cannot be used.
int comprobar(std::span<const std::string> args, std::ostream& salida, std::ostream& errores) {
    // A faulty pack starts the status at 1, yet the loop still runs over the files found; a bad
    // level moves on to the next one rather than stopping.
    const NivelesDe niveles = nivelesDe(args[0], errores);
    int estado = niveles.bien ? 0 : 1;
    for (const std::string& archivo : niveles.archivos) {
        const auto nivel = leerNivelBinario(archivo, errores);
        if (!nivel) {
            estado = 1;
            continue;
        }
        salida << archivo << ": correcto: " << nivel->plataformas.size()
               << " plataformas, bandera en (" << formatear(nivel->bandera.x) << ", "
               << formatear(nivel->bandera.y) << ")\n";
    }
    return estado;
}

// The usage and help fields stay empty here because the built-in commands have theirs in USOS and
// AYUDA. A new built-in command needs its text there too, as these fields are printed only for
// added commands.
constexpr OrdenNivel ORDENES[] = {
    {"compilar", 2, compilar, "", ""},
    {"volcar", 1, volcar, "", ""},
    {"comprobar", 1, comprobar, "", ""},
};

void escribirUso(std::ostream& destino, std::span<const OrdenNivel> anadidas) {
    const std::string nombre = nombrePrograma(NOMBRE_POR_OMISION);
    // The first line carries the label and the later ones five spaces, the same width, so the
    // program names line up.
    const char* cabeza = "uso: ";
    for (std::string_view uso : USOS) {
        destino << cabeza << nombre << ' ' << uso << '\n';
        cabeza = "     ";
    }
    for (const OrdenNivel& orden : anadidas)
        destino << "     " << nombre << ' ' << orden.uso << '\n';
    destino << "     " << nombre << " --help | --version\n";
}

// Declared ahead because OPCIONES needs its address, while its body reads OPCIONES.
int ayuda(std::ostream& salida, std::span<const OrdenNivel> anadidas);
int version(std::ostream& salida, std::span<const OrdenNivel>) {
    salida << nombrePrograma(NOMBRE_POR_OMISION) << ' ' << VERSION_NIVEL << '\n';
    return 0;
}

// The options, besides the commands: each answers on standard output and ends with 0.
struct OpcionNivel {
    std::string_view nombre;
    std::string_view ayuda;
    int (*responder)(std::ostream& salida, std::span<const OrdenNivel> anadidas);
};
constexpr OpcionNivel OPCIONES[] = {
    {"--help", "muestra esta ayuda y termina", ayuda},
    {"--version", "muestra la versión y termina", version},
};

int ayuda(std::ostream& salida, std::span<const OrdenNivel> anadidas) {
    escribirUso(salida, anadidas);
    salida << '\n' << PRESENTACION << AYUDA;
    // These texts are printed back to back with no separator, so each has to bring its own line
    // breaks.
    for (const OrdenNivel& orden : anadidas)
        salida << orden.ayuda;
    salida << '\n';
    std::vector<FilaAyuda> filas;
    for (const OpcionNivel& opcion : OPCIONES)
        filas.push_back({std::string(opcion.nombre), opcion.ayuda});
    salida << tablaAyuda(filas, 0);
    return 0;
}
} // namespace

// Gives the files to read and reports on the pack as a whole, leaving the contents of each level
// to the caller. Faults found in a folder clear bien through the fallo helper, so the message and
// the flag cannot drift apart.
NivelesDe nivelesDe(const std::string& ruta, std::ostream& errores) {
    namespace fs = std::filesystem;
    NivelesDe niveles;
    std::error_code error;
    // A path that does not exist is not a directory either, so it is returned as a single file and
    // the failure shows when the caller tries to read it. The error_code overload keeps this test
    // from throwing.
    if (!fs::is_directory(rutaDe(ruta), error)) {
        niveles.archivos.push_back(ruta);
        return niveles;
    }
    niveles.esPaquete = true;
    auto fallo = [&](const std::string& mensaje) {
        errores << nombrePrograma(NOMBRE_POR_OMISION) << ": " << ruta << ": " << mensaje << '\n';
        niveles.bien = false;
    };
    const CarpetaPaquete leida = leerCarpetaPaquete(ruta);
    const NumerosCarpeta& leidos = leida.leidos;
    if (leidos.error) {
        fallo("no se puede leer la carpeta (" + motivoSistema(leidos.error.value()) + ")");
        return niveles;
    }
    // Adds the separator only when it is lacking, so a folder given with or without its final
    // slash yields the same file names.
    const std::string carpeta = ruta.ends_with('/') ? ruta : ruta + "/";
    for (const FaltaPaquete& falta : leida.regla.faltas) {
        const std::string archivo = nombreNivelPaquete(falta.nivel);
        switch (falta.tipo) {
        case TipoFaltaPaquete::SinPrimero:
            fallo("falta " + archivo + ", el primer nivel");
            break;
        case TipoFaltaPaquete::DeMas:
            fallo(archivo + ": el juego tiene cuatro niveles, de " + nombreNivelPaquete(0) + " a " +
                  nombreNivelPaquete(NUM_NIVELES - 1));
            break;
        case TipoFaltaPaquete::Hueco:
            // The fault carries the level that comes after the gap: with nivel 2, the message is
            // about level 2 and names level 1 as the one to add.
            fallo(archivo + ": falta " + nombreNivelPaquete(falta.nivel - 1) + " antes que él");
            break;
        }
    }
    for (const int k : leidos.numeros)
        niveles.archivos.push_back(carpeta + nombreNivelPaquete(k));
    return niveles;
}

std::optional<Nivel> leerNivelBinario(const std::string& ruta, std::ostream& errores) {
    const auto datos = leerArchivo(ruta);
    if (!datos) {
        noSePuedeLeer(ruta, errores);
        return std::nullopt;
    }
    const LecturaNivel lectura = decodificar(*datos);
    if (!informar(lectura, ruta, errores)) return std::nullopt;
    return lectura.nivel;
}

// Consumes the text one line at a time and moves on after a faulty line, so one call gathers
// faults from the whole file, at most one per line. Platforms keep the order of their lines. The
// nivel of a reading with errors may be partly filled, so valida() has to be checked before using
// it.
LecturaNivel leerTexto(std::string_view texto) {
    LecturaNivel lectura;
    int numLinea = 0;
    int lineaBandera = 0;
    while (!texto.empty() || numLinea == 0) {
        const std::size_t salto = std::min(texto.find('\n'), texto.size());
        std::string_view linea = texto.substr(0, salto);
        // The last line may lack its newline. For a final «bandera 5 6», 11 characters long, salto
        // is 11 and the min removes 11 rather than 12, which would run past the end.
        texto.remove_prefix(std::min(salto + 1, texto.size()));
        ++numLinea;
        // The mark cuts the line wherever it appears, even inside a token, so 10#20 leaves just
        // 10.
        linea = linea.substr(0, std::min(linea.find(COMENTARIO), linea.size()));

        const auto trozos = trocear(linea);
        // Blank and comment lines are skipped after being counted, which keeps the numbers in the
        // messages equal to those of the author's file.
        if (trozos.empty()) continue;
        const std::string_view palabra = trozos[0];
        if (palabra != PALABRA_PLATAFORMA && palabra != PALABRA_BANDERA) {
            lectura.errores.push_back(enLinea(numLinea, "palabra desconocida " + citado(palabra) +
                                                            " (se espera plataforma o bandera)"));
            continue;
        }
        // A flag line counts as the flag even when its numbers are wrong: one fault, one message.
        if (palabra == PALABRA_BANDERA && lineaBandera == 0) lineaBandera = numLinea;
        if (trozos.size() < 3) {
            const char* falta =
                trozos.size() == 1 ? "faltan las coordenadas x e y" : "falta la coordenada y";
            lectura.errores.push_back(enLinea(numLinea, falta));
            continue;
        }
        if (trozos.size() > 3) {
            lectura.errores.push_back(enLinea(numLinea, "sobra " + citado(trozos[3])));
            continue;
        }

        std::string error;
        const auto x = leerCoordenada(trozos[1], 'x', error);
        // y is read only if x was good, so error still holds the message about x when both are
        // wrong.
        const auto y = x ? leerCoordenada(trozos[2], 'y', error) : std::nullopt;
        if (!x || !y) {
            lectura.errores.push_back(enLinea(numLinea, error));
            continue;
        }

        if (palabra == PALABRA_PLATAFORMA) {
            lectura.nivel.plataformas.push_back({*x, *y});
        } else if (lineaBandera != numLinea) {
            const std::string primera = std::to_string(lineaBandera);
            lectura.errores.push_back(
                enLinea(numLinea, "segunda bandera (la primera está en la línea " + primera + ")"));
        } else {
            lectura.nivel.bandera = {*x, *y};
        }
    }
    // Zero can mean «no flag yet» because lines are numbered from 1. The warning about the start
    // waits for a valid reading, since otherwise the flag may be unset or belong to a faulty file.
    if (lineaBandera == 0)
        lectura.errores.push_back("falta la bandera: el nivel necesita una línea «bandera X Y»");
    else if (lectura.valida())
        avisarSiMetaEnSalida(lectura);
    return lectura;
}

std::string escribirTexto(const Nivel& nivel) {
    std::string texto;
    for (const Punto& p : nivel.plataformas)
        texto +=
            std::string(PALABRA_PLATAFORMA) + " " + formatear(p.x) + " " + formatear(p.y) + "\n";
    // The flag goes last, as in the binary form, though leerTexto accepts it on any line.
    texto += std::string(PALABRA_BANDERA) + " " + formatear(nivel.bandera.x) + " " +
             formatear(nivel.bandera.y) + "\n";
    return texto;
}

std::vector<Falta> faltasParaEntregar(const Nivel& nivel) {
    std::vector<Falta> faltas;
    if (nivel.plataformas.size() > static_cast<std::size_t>(INT32_MAX))
        faltas.push_back({0, "demasiadas plataformas para el número de 32 bits"});
    // Inside this function the name hides the comprobar command above. x and y are tested apart,
    // so one point can give two faults, with y placed 4 bytes after x.
    auto comprobar = [&faltas](Punto p, std::uint64_t byte, const std::string& que) {
        if (!std::isfinite(p.x))
            faltas.push_back({byte, que + " tiene x no finita (" + formatear(p.x) + ")"});
        if (!std::isfinite(p.y))
            faltas.push_back({byte + 4, que + " tiene y no finita (" + formatear(p.y) + ")"});
    };
    // Offsets use the index from 0 while the message counts from 1: index 0 is reported as «la
    // plataforma 1».
    for (std::size_t i = 0; i < nivel.plataformas.size(); ++i)
        comprobar(nivel.plataformas[i], bytePlataforma(i),
                  "la plataforma " + std::to_string(i + 1));
    // The flag is stored right after the last platform, in the place where one more would begin,
    // so the platform count gives its offset.
    comprobar(nivel.bandera, bytePlataforma(nivel.plataformas.size()), "la bandera");
    return faltas;
}

// Works in two stages: first the shape of the file, where a fault returns at once with an empty
// level, then the coordinates of a complete one. Checking values in a file of the wrong length
// would report points read from the wrong place.
LecturaNivel decodificar(std::span<const std::uint8_t> datos) {
    const NivelDecodificado d = decodificarNivel(datos);
    LecturaNivel lectura;
    const std::string tamano = std::to_string(d.tamano);
    const std::string pide =
        std::to_string(d.cuenta) + " plataformas piden " + std::to_string(d.esperado) + " bytes";
    switch (d.forma) {
    case FormaNivel::Vacio:
        // The smallest level is the count and a flag with no platforms, which ends where a second
        // point would start; hence bytePlataforma(1).
        lectura.errores.push_back("archivo vacío: un nivel ocupa al menos " +
                                  std::to_string(bytePlataforma(1)) + " bytes");
        return lectura;
    case FormaNivel::SinCuenta:
        lectura.errores.push_back(enByte(d.tamano, "archivo cortado: no cabe el número de "
                                                   "plataformas (hay " +
                                                       tamano + " bytes)"));
        return lectura;
    case FormaNivel::CuentaNegativa:
        lectura.errores.push_back(
            enByte(0, "número de plataformas negativo (" + std::to_string(d.cuenta) + ")"));
        return lectura;
    case FormaNivel::Cortado:
        // A cut file is reported at its own length, the place where data stops, while one with a
        // tail is reported at the expected length, where the first extra byte lies.
        lectura.errores.push_back(
            enByte(d.tamano, "archivo cortado: " + pide + " y hay " + tamano));
        return lectura;
    case FormaNivel::ConCola:
        lectura.errores.push_back(enByte(d.esperado, "sobran " + std::to_string(d.sobrantes()) +
                                                         " bytes tras la bandera (" + pide + ")"));
        return lectura;
    case FormaNivel::Completo:
        break;
    }
    lectura.nivel = d.nivel;
    for (const Falta& f : faltasParaEntregar(lectura.nivel))
        lectura.errores.push_back(enByte(f.byte, f.texto));
    if (lectura.valida()) avisarSiMetaEnSalida(lectura);
    return lectura;
}

int ejecutarNivel(std::span<const std::string> args, std::ostream& salida, std::ostream& errores,
                  std::span<const OrdenNivel> anadidas) {
    // Options are recognised only as the sole argument; --help followed by anything else falls
    // through and is reported as an unknown option.
    if (args.size() == 1)
        for (const OpcionNivel& opcion : OPCIONES)
            if (args[0] == opcion.nombre) return opcion.responder(salida, anadidas);
    if (!args.empty()) {
        // Built-in commands are searched first, so an added one with the same name would not be
        // reached.
        for (auto tabla : {std::span<const OrdenNivel>(ORDENES), anadidas}) {
            for (const OrdenNivel& orden : tabla) {
                if (args[0] != orden.nombre) continue;
                const std::size_t dados = args.size() - 1;
                // Optional arguments come all together or not at all: with 1 required and 2
                // optional, 1 or 3 are accepted and 2 is refused.
                if (dados == orden.numArgumentos ||
                    (orden.argumentosOpcionales > 0 &&
                     dados == orden.numArgumentos + orden.argumentosOpcionales))
                    return orden.ejecutar(args.subspan(1), salida, errores);
                errores << nombrePrograma(NOMBRE_POR_OMISION) << ' ' << orden.nombre
                        << ": número de argumentos incorrecto\n";
                escribirUso(errores, anadidas);
                return 2;
            }
        }
        // A lone dash is too short to count as an option, so it is reported as an unknown command.
        if (args[0].size() > 1 && args[0][0] == '-')
            errores << nombrePrograma(NOMBRE_POR_OMISION) << ": opción no reconocida: " << args[0]
                    << '\n';
        else
            errores << nombrePrograma(NOMBRE_POR_OMISION) << ": orden desconocida "
                    << citado(args[0]) << '\n';
    }
    // Also reached with no arguments at all, when the usage is printed without a complaint before
    // it and the status is still 2.
    escribirUso(errores, anadidas);
    return 2;
}
