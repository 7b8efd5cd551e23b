// The level solver: its verdicts on small levels made by hand, every route it finds played
// through the whole game to the flag (the same states frame by frame), its limits, and the
// `nivel resolver` command's output and exit statuses.
#include <atomic>
#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "nucleo/fisica.h"
#include "nivel_core.h"
#include "orden_resolver.h"
#include "recorrido.h"
#include "nucleo/repeticion.h"
#include "nucleo/resolutor.h"

using namespace falso;

namespace {

struct Caso {
    const char* nombre;
    std::vector<Punto> plataformas;
    Punto bandera;
    bool alcanzable;
};

// The jump rises 240.67 units at 60 frames per second (38 frames up, from 750 units/s at
// 1200 units/s^2): a step 235 units high can be climbed and one 245 high cannot. The flag
// stands a step above the middle one, out of reach of any jump from the first.
const Caso CASOS[] = {
    {"paseo por el suelo", {}, {1000, 900}, true},
    {"escalera", {{600, 800}, {1000, 600}, {1400, 400}}, {1450, 300}, true},
    {"escalera con un peldaño de 235", {{600, 800}, {1000, 565}, {1400, 365}}, {1450, 265}, true},
    {"escalera con un peldaño de 245 demasiado alto",
     {{600, 800}, {1000, 555}, {1400, 355}},
     {1450, 255},
     false},
    {"bandera en el aire", {}, {500, 700}, true},
    {"bandera en la tercera página", {{4300, 820}, {4700, 640}}, {4750, 540}, true},
    // Walking left out of a page keeps the height: the way up is on page 2.
    {"vuelta en lo alto a la página anterior", {{1650, 580}, {1990, 780}}, {1700, 480}, true},
    {"bandera junto a la salida", {}, {30, 880}, true},
};

Solucion resolver(const Caso& c, LimitesBusqueda limites = {}) {
    return resolverNivel(c.plataformas, c.bandera, limites);
}

bool mismosBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

class Resolutor : public EscenarioRecorrido {
  protected:
    // The level as the game's first level file.
    void ponerNivel(const Caso& c) {
        escribir("assets/archivonivel0.dat", bytesNivel(Nivel{c.plataformas, c.bandera}));
    }
};

TEST_F(Resolutor, VeredictosDeNivelesHechosAMano) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.nombre);
        const Solucion s = resolver(c);
        EXPECT_EQ(s.veredicto == Veredicto::Alcanzable, c.alcanzable);
        // Small levels are searched to the end: "unreachable" is an answer, not a limit.
        EXPECT_FALSE(s.limiteAlcanzado);
        EXPECT_GT(s.estadosVistos, 0u);
        if (c.alcanzable) {
            EXPECT_EQ(s.fotogramas, static_cast<int>(s.entradas.size()));
        }
    }
}

// Each route, played through the whole game, goes through the very states the solver saw
// and reaches the flag exactly after its last frame.
TEST_F(Resolutor, CadaRutaLlevaALaMetaEnElJuego) {
    for (const Caso& c : CASOS) {
        if (!c.alcanzable) continue;
        SCOPED_TRACE(c.nombre);
        const Solucion s = resolver(c);
        ASSERT_EQ(s.veredicto, Veredicto::Alcanzable);
        if (s.entradas.empty()) continue; // the start touches the flag: nothing to play
        TearDown();
        SetUp();
        ponerNivel(c);
        const Recorrido r = recorrer(1, s.entradas);
        EXPECT_TRUE(r.terminoEnLaMeta);
        ASSERT_EQ(r.instantes.size(), s.entradas.size() + 1);

        EstadoPartida e;
        for (std::size_t k = 0; k < s.entradas.size(); ++k) {
            const Instante& i = r.instantes[k];
            ASSERT_TRUE(mismosBits(i.posicion.x, e.cuerpo.posicion.x) &&
                        mismosBits(i.posicion.y, e.cuerpo.posicion.y) &&
                        mismosBits(i.velocidadY, e.cuerpo.velocidadY) &&
                        i.enAire == e.cuerpo.enAire && i.enSuelo == e.cuerpo.enSuelo &&
                        i.nPantalla == e.nPantalla)
                << "frame " << k << ": game (" << i.posicion.x << ", " << i.posicion.y << ") page "
                << i.nPantalla << ", solver (" << e.cuerpo.posicion.x << ", " << e.cuerpo.posicion.y
                << ") page " << e.nPantalla;
            EXPECT_FALSE(tocaMeta(e.cuerpo.posicion, c.bandera)) << "frame " << k;
            avanzarFotograma(e, s.entradas[k], c.plataformas.data(),
                             static_cast<int>(c.plataformas.size()), ANCHO_PAGINA_RESOLUTOR,
                             DT_RESOLUTOR);
        }
        EXPECT_TRUE(tocaMeta(e.cuerpo.posicion, c.bandera));
    }
}

TEST_F(Resolutor, LaRutaEsLaMasCorta) {
    // Walking right, x passes 950 (the flag's reach) after 110 steps of 520/60 units.
    const Solucion s = resolver(CASOS[0]);
    EXPECT_EQ(s.fotogramas, 110);
    EXPECT_EQ(s.entradas, std::vector<std::uint8_t>(110, ENTRADA_DERECHA));
}

TEST_F(Resolutor, LosLimitesCortanLaBusquedaSinDarLaPorInalcanzable) {
    const Caso& escalera = CASOS[1];
    const Solucion corta = resolver(escalera, {.maxFotogramas = 20, .maxEstados = 1'000'000});
    EXPECT_EQ(corta.veredicto, Veredicto::Inalcanzable);
    EXPECT_TRUE(corta.limiteAlcanzado);
    EXPECT_EQ(corta.fotogramas, 20);

    for (int sinFotogramas : {0, -5}) {
        const Solucion nada = resolver(escalera, {.maxFotogramas = sinFotogramas});
        EXPECT_TRUE(nada.limiteAlcanzado) << sinFotogramas;
        EXPECT_EQ(nada.estadosVistos, 1u) << sinFotogramas;
    }

    const Solucion pocos = resolver(escalera, {.maxFotogramas = 7200, .maxEstados = 500});
    EXPECT_EQ(pocos.veredicto, Veredicto::Inalcanzable);
    EXPECT_TRUE(pocos.limiteAlcanzado);
    EXPECT_LE(pocos.estadosVistos, 500u);
}

TEST_F(Resolutor, SeCancelaDesdeOtroHilo) {
    std::atomic<bool> cancelar = true;
    const Solucion s = resolverNivel(CASOS[1].plataformas, CASOS[1].bandera, {}, &cancelar);
    EXPECT_EQ(s.veredicto, Veredicto::Inalcanzable);
    EXPECT_TRUE(s.cancelado);
    EXPECT_TRUE(s.limiteAlcanzado);
}

TEST_F(Resolutor, LasEntradasSeEscribenYSeLeenIgual) {
    const std::vector<std::uint8_t> ruta = {2, 2, 6, 2, 0, 1, 5, 4, 2};
    const std::string texto = describirEntradas(ruta);
    EXPECT_EQ(texto, "2 D\n1 D+ESPACIO\n1 D\n1 -\n1 A\n1 A+ESPACIO\n1 ESPACIO\n1 D\n");
    std::vector<std::uint8_t> leida;
    ASSERT_TRUE(leerEntradas(texto, leida));
    EXPECT_EQ(leida, ruta);
    for (const char* malo : {"D\n", "0 D\n", "3 SALTA\n", "2 D D\n", "-1 A\n"}) {
        std::vector<std::uint8_t> v;
        EXPECT_FALSE(leerEntradas(malo, v)) << malo;
    }
}

class OrdenResolver : public ::testing::Test {
  protected:
    const falso::ComoPrograma nombre{"nivel"}; // messages name the built tool
    int ejecutar(const std::vector<std::string>& args) {
        salida.str("");
        errores.str("");
        const OrdenNivel anadidas[] = {ORDEN_RESOLVER};
        return ejecutarNivel(args, salida, errores, anadidas);
    }
    std::string escribir(const char* nombre, const std::vector<std::uint8_t>& bytes) {
        const std::string ruta = (std::filesystem::temp_directory_path() / nombre).string();
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        rutas.push_back(ruta);
        return ruta;
    }
    void TearDown() override {
        for (const auto& r : rutas)
            std::filesystem::remove(r);
    }
    std::ostringstream salida, errores;
    std::vector<std::string> rutas;
};

TEST_F(OrdenResolver, AlcanzableEscribeLaRutaYSaleConCero) {
    const Caso& c = CASOS[1];
    const std::string ruta =
        escribir("resolver-escalera.dat", bytesNivel(Nivel{c.plataformas, c.bandera}));
    ASSERT_EQ(ejecutar({"resolver", ruta}), 0) << errores.str();
    const std::string texto = salida.str();
    const Solucion s = resolver(c);
    EXPECT_EQ(texto.rfind("meta alcanzable en " + std::to_string(s.fotogramas) + " fotogramas", 0),
              0u)
        << texto;
    // The route printed reads back as the solver's.
    const std::string cabecera = "entradas (fotogramas y teclas):\n";
    const auto desde = texto.find(cabecera);
    ASSERT_NE(desde, std::string::npos);
    std::vector<std::uint8_t> leida;
    ASSERT_TRUE(leerEntradas(texto.substr(desde + cabecera.size()), leida));
    EXPECT_EQ(leida, s.entradas);
}

TEST_F(OrdenResolver, InalcanzableSaleConDos) {
    const Caso& c = CASOS[3];
    ASSERT_FALSE(c.alcanzable);
    const std::string ruta =
        escribir("resolver-alto.dat", bytesNivel(Nivel{c.plataformas, c.bandera}));
    EXPECT_EQ(ejecutar({"resolver", ruta}), SALIDA_INALCANZABLE);
    EXPECT_EQ(salida.str().rfind("meta inalcanzable\n", 0), 0u) << salida.str();
}

TEST_F(OrdenResolver, ArchivoMaloSaleConUno) {
    const std::string cortado = escribir("resolver-cortado.dat", bytesNivel(3, {{1, 2}}, {3, 4}));
    EXPECT_EQ(ejecutar({"resolver", cortado}), 1);
    EXPECT_NE(errores.str().find("archivo cortado"), std::string::npos) << errores.str();
    EXPECT_EQ(salida.str(), "");
    EXPECT_EQ(ejecutar({"resolver", "/no/existe.dat"}), 1);
    EXPECT_NE(errores.str().find("no se puede leer"), std::string::npos);
    EXPECT_EQ(ejecutar({"resolver"}), 2);
    EXPECT_NE(errores.str().find("nivel resolver ARCHIVO.dat"), std::string::npos);
}

// A pack: each level solved under its file's name; the status is the worst verdict.
TEST_F(OrdenResolver, UnPaqueteSeResuelveNivelANivelYSaleConElPeor) {
    const auto carpeta = std::filesystem::temp_directory_path() / "resolver-paquete";
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    const std::string base = carpeta.string() + "/";
    auto poner = [&](const char* nombre, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(base + nombre, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    const Caso& alcanzable = CASOS[1];
    const Caso& alto = CASOS[3];
    poner("archivonivel0.dat", bytesNivel(Nivel{alcanzable.plataformas, alcanzable.bandera}));
    poner("archivonivel1.dat", bytesNivel(Nivel{alto.plataformas, alto.bandera}));
    EXPECT_EQ(ejecutar({"resolver", carpeta.string()}), SALIDA_INALCANZABLE) << errores.str();
    const std::string texto = salida.str();
    const auto primero = texto.find("== " + base + "archivonivel0.dat\nmeta alcanzable en ");
    const auto segundo = texto.find("== " + base + "archivonivel1.dat\nmeta inalcanzable\n");
    EXPECT_NE(primero, std::string::npos) << texto;
    EXPECT_NE(segundo, std::string::npos) << texto;
    EXPECT_LT(primero, segundo);

    // A level the game could not load outweighs a flag out of reach.
    poner("archivonivel2.dat", bytesNivel(3, {{1, 2}}, {3, 4}));
    EXPECT_EQ(ejecutar({"resolver", carpeta.string()}), 1);
    EXPECT_NE(salida.str().find("== " + base + "archivonivel2.dat\n"), std::string::npos);
    EXPECT_NE(errores.str().find("archivo cortado"), std::string::npos) << errores.str();
}

TEST_F(OrdenResolver, LaRutaComoRepeticionDelJuego) {
    const Caso& c = CASOS[1];
    // The game's own file name says the level: archivonivel2.dat is level 3.
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("resolver-rep-" + std::to_string(getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string nivel = (carpeta / "archivonivel2.dat").string();
    const std::string rep = (carpeta / "ruta.rep").string();
    const std::vector<std::uint8_t> bytes = bytesNivel(Nivel{c.plataformas, c.bandera});
    std::ofstream(nivel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(ejecutar({"resolver", nivel, "--repeticion", rep}), 0) << errores.str();
    EXPECT_NE(salida.str().find("repetición del nivel 3 escrita en " + rep), std::string::npos);
    const Repeticion r = leerRepeticion(rep);
    EXPECT_EQ(r.nivel, 3);
    EXPECT_EQ(r.sumaNivel, sumaCrc32(bytes));
    const Solucion s = resolver(c);
    ASSERT_EQ(r.fotogramas.size(), s.entradas.size());
    for (std::size_t k = 0; k < s.entradas.size(); ++k) {
        EXPECT_EQ(r.fotogramas[k].entrada, s.entradas[k]) << k;
        EXPECT_EQ(r.fotogramas[k].dt, DT_RESOLUTOR) << k;
    }

    // Refused: a file that is not one of the game's levels, and an option it does not know.
    const std::string otro = (carpeta / "mio.dat").string();
    std::filesystem::copy_file(nivel, otro);
    EXPECT_EQ(ejecutar({"resolver", otro, "--repeticion", rep}), 2);
    EXPECT_NE(errores.str().find("no es un nivel del juego"), std::string::npos) << errores.str();
    EXPECT_EQ(ejecutar({"resolver", nivel, "--ruta", rep}), 2);
    EXPECT_NE(errores.str().find("opción desconocida «--ruta»"), std::string::npos);
    EXPECT_EQ(ejecutar({"resolver", nivel, "--repeticion"}), 2);
    // A replay that cannot be written: the route is still printed, status 1.
    EXPECT_EQ(ejecutar({"resolver", nivel, "--repeticion", (carpeta / "no/hay.rep").string()}), 1);
    EXPECT_NE(errores.str().find("No se pudo guardar la repetición"), std::string::npos);
    std::filesystem::remove_all(carpeta);
}

TEST_F(OrdenResolver, LaAyudaDiceElLimite) {
    EXPECT_EQ(ejecutar({"--help"}), 0);
    EXPECT_NE(salida.str().find("nivel resolver ARCHIVO.dat"), std::string::npos);
    EXPECT_NE(salida.str().find(std::to_string(MAX_FOTOGRAMAS_RESOLUTOR) + " fotogramas"),
              std::string::npos)
        << salida.str();
    EXPECT_NE(salida.str().find(std::to_string(MAX_ESTADOS_RESOLUTOR) + " estados"),
              std::string::npos);
}

} // namespace
