// The table of actions in the core: how a key or a button is given to an action (taken from
// another, swapped within one, refused), the names a player reads, and the settings lines that
// read back as the same table.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "nucleo/ajustes.h"
#include "nucleo/controles.h"
#include "raylib.h"

namespace {
// Takes the table as const, so this only reads; the non-const de() gives access for writing, as
// the last test uses it.
Asignacion de(const Controles& c, Accion a) {
    return c.de(a);
}
} // namespace

// Izquierda starts with the left arrow and A. When Salto takes the arrow, A moves up to the first
// place and the second becomes 0. Giving Izquierda its own A in place 0 swaps the two instead, so
// neither is lost. Three requests are refused and change nothing: ESC for another action, another
// key in the first place of Pausa, and a key missing from the game's list.
TEST(Controles, UnaTeclaSeDaAUnaAccionYSeQuitaDeOtraOSeCambiaDeSitio) {
    struct Caso {
        const char* caso;
        Accion accion;
        // Place 0 is the first key and 1 the second.
        int casilla, tecla;
        bool hecho;
        // The other action that lost the key. It is empty for a free key, for a swap within one
        // action and for a refusal, so hecho is needed to tell the last apart.
        std::optional<Accion> quitadaA;
        // The whole assignment, both keys and the button, so a change that touches more than the
        // requested place is noticed. A 0 is an empty place.
        Asignacion accionDespues;
        // Filled in only where a key is taken from another action.
        std::optional<std::pair<Accion, Asignacion>> otraDespues;
    } casos[] = {
        {"una tecla libre",
         Accion::Salto,
         0,
         KEY_W,
         true,
         std::nullopt,
         {{KEY_W, 0}, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
         std::nullopt},
        {"la segunda tecla",
         Accion::Salto,
         1,
         KEY_W,
         true,
         std::nullopt,
         {{KEY_SPACE, KEY_W}, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
         std::nullopt},
        {"la flecha de andar a la izquierda",
         Accion::Salto,
         0,
         KEY_LEFT,
         true,
         Accion::Izquierda,
         {{KEY_LEFT, 0}, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
         std::pair{Accion::Izquierda, Asignacion{{KEY_A, 0}, GAMEPAD_BUTTON_LEFT_FACE_LEFT}}},
        {"la otra tecla de la misma accion cambia de sitio",
         Accion::Izquierda,
         0,
         KEY_A,
         true,
         std::nullopt,
         {{KEY_A, KEY_LEFT}, GAMEPAD_BUTTON_LEFT_FACE_LEFT},
         std::nullopt},
        {"la segunda de la pausa",
         Accion::Pausa,
         1,
         KEY_P,
         true,
         std::nullopt,
         {{KEY_ESCAPE, KEY_P}, GAMEPAD_BUTTON_MIDDLE_RIGHT},
         std::nullopt},
        {"ESC no se da",
         Accion::Salto,
         0,
         KEY_ESCAPE,
         false,
         std::nullopt,
         {{KEY_SPACE, 0}, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
         std::nullopt},
        {"la primera de la pausa es ESC",
         Accion::Pausa,
         0,
         KEY_P,
         false,
         std::nullopt,
         {{KEY_ESCAPE, 0}, GAMEPAD_BUTTON_MIDDLE_RIGHT},
         std::nullopt},
        {"una tecla que el juego no conoce",
         Accion::Salto,
         0,
         KEY_MENU,
         false,
         std::nullopt,
         {{KEY_SPACE, 0}, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
         std::nullopt},
    };
    for (const Caso& c : casos) {
        // The cases share one test, so this puts the case's text into any failure message.
        SCOPED_TRACE(c.caso);
        // A new default table each time, so no case depends on the ones before it.
        Controles t;
        const Cambio cambio = asignarTecla(t, c.accion, c.casilla, c.tecla);
        EXPECT_EQ(cambio.hecho, c.hecho);
        EXPECT_EQ(cambio.quitadaA, c.quitadaA);
        EXPECT_EQ(de(t, c.accion), c.accionDespues);
        if (c.otraDespues) {
            EXPECT_EQ(de(t, c.otraDespues->first), c.otraDespues->second);
        }
        // Checked after refusals too; an empty text means the table has no defect.
        EXPECT_EQ(defectoControles(t), "") << "no key is left to two actions";
    }
}

// An action has a single button, so the one that loses it is left with 0; there is no second to
// move up, as there is with keys.
TEST(Controles, UnBotonSeQuitaDeLaAccionQueLoTenia) {
    Controles t;
    const Cambio c = asignarBoton(t, Accion::Reloj, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_TRUE(c.hecho);
    EXPECT_EQ(c.quitadaA, Accion::Salto);
    EXPECT_EQ(t.de(Accion::Reloj).boton, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(t.de(Accion::Salto).boton, 0);
    EXPECT_EQ(t.de(Accion::Salto).teclas[0], KEY_SPACE) << "its keys stay";
    // 99 is beyond raylib's last gamepad button, so it is refused like an unknown key.
    EXPECT_FALSE(asignarBoton(t, Accion::Salto, 99).hecho);
}

TEST(Controles, LosNombresSonLosQueLeeUnJugador) {
    EXPECT_EQ(nombreTecla(KEY_A), "A");
    EXPECT_EQ(nombreTecla(KEY_LEFT), "Flecha izquierda");
    EXPECT_EQ(nombreTecla(KEY_SPACE), "Espacio");
    EXPECT_EQ(nombreTecla(KEY_KP_3), "3 del teclado num\u00e9rico");
    // Code 0 has a name as well, because an empty place is shown to the player; it agrees in
    // gender with tecla here and with botón below.
    EXPECT_EQ(nombreTecla(0), "ninguna");
    EXPECT_EQ(nombreBoton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN), "Bot\u00f3n A del mando");
    EXPECT_EQ(nombreBoton(GAMEPAD_BUTTON_LEFT_FACE_LEFT), "Cruceta izquierda del mando");
    EXPECT_EQ(nombreBoton(0), "ninguno");
    EXPECT_STREQ(nombreAccion(Accion::Izquierda), "Andar a la izquierda");
    // Each key and button is told apart by its name and by its token in the file.
    std::set<std::string> nombres, claves;
    // insert() returns false in second for a value already present, so a repeated one fails on its
    // own entry and is printed.
    std::set<int> codigos;
    for (const TeclaConocida& t : teclasConocidas()) {
        EXPECT_TRUE(nombres.insert(t.nombre).second) << t.nombre;
        EXPECT_TRUE(claves.insert(t.clave).second) << t.clave;
        EXPECT_TRUE(codigos.insert(t.codigo).second) << t.codigo;
        // A settings line separates its keys with a space, as in "teclas.pausa escape p", so a
        // token holding one would read back as two.
        EXPECT_EQ(t.clave.find(' '), std::string::npos) << t.clave;
    }
    std::set<std::string> botones;
    for (const BotonConocido& b : botonesConocidos())
        EXPECT_TRUE(botones.insert(b.clave).second) << b.clave;
    // raylib numbers its buttons from 1, with 0 for unknown, up to GAMEPAD_BUTTON_RIGHT_THUMB.
    // That last value is therefore also how many there are, and a button left out of the list
    // makes the count fall short.
    EXPECT_EQ(botones.size(), static_cast<std::size_t>(GAMEPAD_BUTTON_RIGHT_THUMB));
}

TEST(Controles, LosAjustesGuardanSoloLoQueNoEsComoSiempreYSeLeenIgual) {
    // The clock line is written even at its default; lines for actions appear only when they
    // differ.
    EXPECT_EQ(codificarAjustes({}), "reloj 0\n");
    Ajustes a;
    a.reloj = true;
    // One call changes two lines, because the arrow is taken from Izquierda, which is left with A.
    asignarTecla(a.controles, Accion::Salto, 0, KEY_LEFT);
    asignarTecla(a.controles, Accion::Pausa, 1, KEY_P);
    // This takes Salto's button, hence the "mando.salto ninguno" line: without it, reading would
    // give Salto its default button back.
    asignarBoton(a.controles, Accion::Disparo, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    asignarTecla(a.controles, Accion::Reloj, 0, KEY_KP_7);
    const std::string texto = codificarAjustes(a);
    // The order is that of the actions, not of the calls above: Disparo comes before Pausa
    // although it was assigned later. Within an action, keys come before the button. "reloj" is
    // the setting and "teclas.reloj" the key of the action, two separate things.
    EXPECT_EQ(texto, "reloj 1\n"
                     "teclas.izquierda a\n"
                     "teclas.salto flecha_izquierda\n"
                     "mando.salto ninguno\n"
                     "mando.disparo a\n"
                     "teclas.pausa escape p\n"
                     "teclas.reloj numerico_7\n");
    const Ajustes leidos = decodificarAjustes(texto, "a.txt");
    EXPECT_TRUE(leidos.reloj);
    EXPECT_EQ(leidos.controles, a.controles);
    // Lines of actions this game does not have are left out, as other unknown keys are.
    EXPECT_EQ(decodificarAjustes("teclas.volar w\nmando.volar a\n", "a.txt").controles,
              Controles{});
    // An action with no key at all.
    Controles sinSalto;
    // Space is Salto's only default key, so clearing it leaves none. The file has to say so with a
    // word, since a missing line means the default.
    sinSalto.de(Accion::Salto).teclas[0] = 0;
    EXPECT_EQ(decodificarAjustes("teclas.salto ninguna\n", "a.txt").controles, sinSalto);
}
