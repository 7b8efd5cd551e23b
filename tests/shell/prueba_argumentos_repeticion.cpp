// The game's command line for replays: what is taken, and what is refused with which message.
#include "base/juego.h"
#include "shell/argumentos_repeticion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Caso {
    std::vector<const char*> argumentos; // after the program's name
    bool valen;
    // Expected Juego fields after the call, compared on refused rows too: "--grabar a.rep
    // --repetir b.rep" must leave both empty, although its first pair alone is accepted.
    const char* grabar;
    const char* repetir;
    // Compared whole, not as a prefix; an accepted row expects it empty.
    const char* error;
};

const Caso CASOS[] = {
    {{}, true, "", "", ""},
    {{"--grabar", "a.rep"}, true, "a.rep", "", ""},
    {{"--repetir", "/tmp/b.rep"}, true, "", "/tmp/b.rep", ""},
    {{"--repetir"}, false, "", "", "--repetir necesita un ARCHIVO"},
    {{"--grabar", ""}, false, "", "", "--grabar necesita un ARCHIVO"},
    {{"--grabar", "a.rep", "--repetir", "b.rep"}, false, "", "", "demasiados argumentos"},
    {{"--nivel", "2"}, false, "", "", "argumento no reconocido: --nivel"},
    {{"a.rep"}, false, "", "", "argumento no reconocido: a.rep"},
};
} // namespace

TEST(ArgumentosRepeticion, CadaFormaDeLlamarAlJuego) {
    for (const Caso& c : CASOS) {
        // The name takes slot 0, so the row with no arguments is passed as argc 1. No null pointer
        // closes the array: argc alone bounds it.
        std::vector<const char*> argv = {"juego"};
        argv.insert(argv.end(), c.argumentos.begin(), c.argumentos.end());
        // Names the failing row, since all rows share one loop.
        SCOPED_TRACE(testing::PrintToString(argv));
        // New for each row, so a file name or message from one cannot satisfy the next.
        Juego juego;
        std::string error;
        EXPECT_EQ(
            leerArgumentosRepeticion(static_cast<int>(argv.size()), argv.data(), juego, error),
            c.valen);
        EXPECT_EQ(juego.archivoGrabacion, c.grabar);
        EXPECT_EQ(juego.archivoRepeticion, c.repetir);
        EXPECT_EQ(error, c.error);
    }
}
