// The replay file: its bytes as the README lays them out, every way a file is refused (foreign,
// another version, cut, damaged records), the CRC-32, and the safe write.
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>

#include "nucleo/constantes.h"
#include "nucleo/repeticion.h"
#include "escenario.h"

using namespace falso;

namespace {
class ArchivoRepeticion : public Escenario {};

// The checksum has four different bytes, so a wrong byte order shows. The durations include both
// accepted ends, 0 and 3600 seconds.
Repeticion ejemplo() {
    Repeticion r;
    r.nivel = 3;
    r.sumaNivel = 0xA1B2C3D4u;
    r.fotogramas = {{ENTRADA_DERECHA, 1.0f / 60.0f},
                    {ENTRADA_DERECHA | ENTRADA_SALTO, 0.25f},
                    {0, 0.0f},
                    {ENTRADA_IZQUIERDA | ENTRADA_DISPARO, 3600.0f}};
    return r;
}

// Overwrites four bytes in place, lowest first: 0xA1B2C3D4 becomes D4 C3 B2 A1. The vector must
// already reach en + 4, as nothing is grown or checked.
void poner32(std::vector<std::uint8_t>& v, std::size_t en, std::uint32_t x) {
    for (int k = 0; k < 4; ++k)
        v[en + k] = static_cast<std::uint8_t>(x >> (8 * k));
}

// An empty result means the bytes were accepted. Any exception other than ErrorRepeticion escapes
// and fails the test.
std::string mensajeAlLeer(const std::vector<std::uint8_t>& bytes) {
    try {
        decodificarRepeticion(bytes, "r.rep");
    } catch (const ErrorRepeticion& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST_F(ArchivoRepeticion, LosBytesSonLosDelFormatoYVuelvenIguales) {
    const Repeticion r = ejemplo();
    const std::vector<std::uint8_t> b = codificarRepeticion(r);
    // A 16-byte header, then five bytes a frame: one of keys and four of duration.
    ASSERT_EQ(b.size(), 16u + 4 * 5);
    // After the signature, byte 4 is the version, 6 the level and 7 reserved; the checksum starts
    // at 8 and the frame count at 12.
    const std::vector<std::uint8_t> cabecera = {'P',  'R',  'E',  'P',  1, 0, 3, 0,
                                                0xD4, 0xC3, 0xB2, 0xA1, 4, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 16), cabecera);
    // Second record: the bits, then the float32 little-endian.
    EXPECT_EQ(b[21], ENTRADA_DERECHA | ENTRADA_SALTO);
    const std::uint32_t cuarto = std::bit_cast<std::uint32_t>(0.25f);
    // The last byte is widened before its shift because, as a plain int, a value of 0x80 or more
    // would reach the sign bit. 0.25f is 0x3E800000, stored as 00 00 80 3E.
    EXPECT_EQ(b[22] | b[23] << 8 | b[24] << 16 | std::uint32_t{b[25]} << 24, cuarto);

    const Repeticion leida = decodificarRepeticion(b, "r.rep");
    EXPECT_EQ(leida.nivel, 3);
    EXPECT_EQ(leida.sumaNivel, r.sumaNivel);
    // Stops the test on a wrong count, so the loop can't index past the end of the frames read.
    ASSERT_EQ(leida.fotogramas.size(), r.fotogramas.size());
    for (std::size_t k = 0; k < r.fotogramas.size(); ++k) {
        EXPECT_EQ(leida.fotogramas[k].entrada, r.fotogramas[k].entrada) << k;
        // Durations are compared bit by bit: they must come back exactly, with no tolerance, and
        // even 0 and -0 would count as different.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(leida.fotogramas[k].dt),
                  std::bit_cast<std::uint32_t>(r.fotogramas[k].dt))
            << k;
    }
}

TEST_F(ArchivoRepeticion, SinFotogramasEsUnaRepeticionValida) {
    Repeticion r = ejemplo();
    r.fotogramas.clear();
    const auto leida = decodificarRepeticion(codificarRepeticion(r), "r.rep");
    EXPECT_EQ(leida.nivel, 3);
    EXPECT_TRUE(leida.fotogramas.empty());
}

TEST_F(ArchivoRepeticion, CadaDefectoSeRechazaConSuMensaje) {
    // Each case but the empty one alters a copy of this 36-byte file, so its refusal can be put
    // down to that one change.
    const std::vector<std::uint8_t> buena = codificarRepeticion(ejemplo());
    const auto cambiar = [&](std::size_t en, std::uint8_t valor) {
        auto b = buena;
        b[en] = valor;
        return b;
    };
    const auto cortar = [&](std::size_t n) {
        return std::vector<std::uint8_t>(buena.begin(), buena.begin() + n);
    };
    const auto conDt = [&](float dt) {
        auto b = buena;
        // Skips the header, the first record and the second's key byte, landing on offset 22: the
        // duration of the frame that messages, counting from 1, call "fotograma 2".
        poner32(b, 16 + 5 + 1, std::bit_cast<std::uint32_t>(dt));
        return b;
    };
    auto muchos = buena;
    // The file still holds four records, so its size is wrong as well; the expected message
    // requires the limit to be checked before the size.
    poner32(muchos, 12, MAX_FOTOGRAMAS_REPETICION + 1);
    auto masLarga = buena;
    masLarga.push_back(0);

    // mensaje is a part of the text to be found, not the whole. NaN needs its own case because it
    // compares false with both limits, and nextafter gives the first float above the accepted
    // 3600.
    struct Caso {
        const char* caso;
        std::vector<std::uint8_t> bytes;
        const char* mensaje;
    } casos[] = {
        {"vacio", {}, "\u00abr.rep\u00bb no es una repetici\u00f3n de Plataformas"},
        {"otra firma", cambiar(0, 'X'),
         "\u00abr.rep\u00bb no es una repetici\u00f3n de Plataformas"},
        {"solo la firma", cortar(4), "da\u00f1ada: la cabecera est\u00e1 cortada"},
        {"otra version", cambiar(4, 2), "es de la versi\u00f3n 2 del formato; este juego lee la 1"},
        {"nivel 0", cambiar(6, 0), "da\u00f1ada: nivel 0 inexistente"},
        {"nivel 5", cambiar(6, NUM_NIVELES + 1), "da\u00f1ada: nivel 5 inexistente"},
        {"reservado", cambiar(7, 1), "byte 7 reservado"},
        {"cortada a mitad de registro", cortar(buena.size() - 2),
         "anuncia 4 fotogramas (36 bytes) y tiene 34 bytes"},
        {"un byte de mas", masLarga, "anuncia 4 fotogramas (36 bytes) y tiene 37 bytes"},
        {"demasiados fotogramas", muchos, "4194305 fotogramas, m\u00e1s de los 4194304"},
        {"teclas desconocidas", cambiar(16 + 5, 32), "fotograma 2: teclas desconocidas"},
        {"duracion negativa", conDt(-0.01f), "fotograma 2: duraci\u00f3n imposible"},
        {"duracion NaN", conDt(std::numeric_limits<float>::quiet_NaN()),
         "fotograma 2: duraci\u00f3n imposible"},
        {"duracion infinita", conDt(std::numeric_limits<float>::infinity()),
         "fotograma 2: duraci\u00f3n imposible"},
        {"mas de una hora", conDt(std::nextafter(3600.0f, 1e9f)),
         "fotograma 2: duraci\u00f3n imposible"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string m = mensajeAlLeer(c.bytes);
        EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
    }
    // The unaltered file must pass, or the refusals above would prove nothing.
    EXPECT_EQ(mensajeAlLeer(buena), "");
}

TEST_F(ArchivoRepeticion, Crc32EsElDeZlib) {
    const std::string prueba = "123456789"; // the check value every CRC-32 table publishes
    // The size is passed explicitly, so the string's closing zero stays out of the sum.
    EXPECT_EQ(sumaCrc32({reinterpret_cast<const std::uint8_t*>(prueba.data()), prueba.size()}),
              0xCBF43926u);
    EXPECT_EQ(sumaCrc32({}), 0u);
    escribir("assets/archivonivel0.dat", {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    EXPECT_EQ(sumaArchivo("assets/archivonivel0.dat"), 0xCBF43926u);
}

TEST_F(ArchivoRepeticion, SeEscribeEnteraSinTemporalesYSeLeeIgual) {
    // Different, shorter contents beforehand, so the comparison below shows that the old bytes
    // were replaced and not kept or added to.
    escribir("vieja.rep", {1, 2, 3});
    escribirRepeticion("vieja.rep", ejemplo());
    EXPECT_EQ(leer("vieja.rep"), codificarRepeticion(ejemplo()));
    EXPECT_EQ(leerRepeticion("vieja.rep").fotogramas.size(), 4u);
    int archivos = 0;
    // rfind from position 0 tests for a prefix, so a leftover such as vieja.rep.tmp would raise
    // the count to 2.
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        archivos += e.path().filename().string().rfind("vieja.rep", 0) == 0;
    EXPECT_EQ(archivos, 1) << "no temporary file left beside it";
    struct stat s {};
    ASSERT_EQ(stat("vieja.rep", &s), 0);
    EXPECT_EQ(s.st_mode & 0044, 0044u) << "readable by others, like any file the player makes";
}

TEST_F(ArchivoRepeticion, LosFallosDeArchivoDicenCualYPorQue) {
    // Gives back "" when nothing is thrown, which then fails the comparison with the expected
    // text.
    const auto mensaje = [](auto&& hacer) -> std::string {
        try {
            hacer();
        } catch (const ErrorRepeticion& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(mensaje([] { leerRepeticion("no_esta.rep"); }),
              "No se pudo abrir la repetici\u00f3n \u00abno_esta.rep\u00bb: no existe");
    EXPECT_EQ(mensaje([] { escribirRepeticion("no/hay/carpeta.rep", ejemplo()); }),
              "No se pudo guardar la repetici\u00f3n \u00abno/hay/carpeta.rep\u00bb: no existe");
    // The failed save must not have created the missing folders on its way.
    EXPECT_FALSE(existe("no"));
}
