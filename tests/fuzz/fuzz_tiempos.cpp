// Fuzzing the clock's three readers with the same bytes: as a settings file, a bests file and a
// par file, each is either read into values that write back to what reads the same again, every
// value within its bounds, or refused with its own message naming the file; never a crash, a
// leak, another exception or an allocation the file's size does not justify.
#include <cmath>
#include <cstdint>
#include <string>

#include "entorno.h"
#include "nucleo/ajustes.h"
#include "nucleo/mejores.h"
#include "nucleo/pares.h"

namespace {
bool empiezaPor(const std::string& texto, const std::string& inicio) {
    return texto.rfind(inicio, 0) == 0;
}

template <class Error>
void soloSuMensaje(const Error& e, std::initializer_list<std::string> inicios) {
    const std::string m = e.what();
    for (const std::string& i : inicios)
        if (empiezaPor(m, i)) return;
    fuzz::fallo("unexpected message: " + m);
}

void comoAjustes(const char* archivo) {
    try {
        const Ajustes a = leerAjustes(archivo);
        const Ajustes otra = decodificarAjustes(codificarAjustes(a), archivo);
        if (otra.reloj != a.reloj || otra.controles != a.controles)
            fuzz::fallo("settings that do not read back the same");
    } catch (const ErrorAjustes& e) {
        soloSuMensaje(
            e, {"Los ajustes \u00ab" + std::string(archivo) + "\u00bb est\u00e1n da\u00f1ados",
                "Los ajustes \u00ab" + std::string(archivo) + "\u00bb son demasiado grandes"});
    }
}

void comoMejores(const char* archivo, const std::uint8_t* datos, std::size_t n) {
    try {
        const Mejores m = leerMejores(archivo);
        if (codificarMejores(m) != std::vector<std::uint8_t>(datos, datos + n))
            fuzz::fallo("an accepted bests file does not write back to the same bytes");
        for (const MarcaNivel& marca : m.niveles)
            if (marca.hay && (!std::isfinite(marca.segundos) || marca.segundos < 0 ||
                              marca.segundos > MAX_SEGUNDOS_MARCA))
                fuzz::fallo("a time out of bounds was accepted");
    } catch (const ErrorMejores& e) {
        soloSuMensaje(e, {"Los mejores tiempos \u00ab" + std::string(archivo) +
                          "\u00bb est\u00e1n da\u00f1ados: "});
    }
}

void comoPares(const char* archivo) {
    try {
        const Pares p = leerPares(archivo);
        if (decodificarPares(codificarPares(p), archivo) != p)
            fuzz::fallo("pars that do not read back the same");
        for (const auto& [suma, fotogramas] : p)
            if (fotogramas < SIN_PAR || fotogramas > MAX_FOTOGRAMAS_PAR)
                fuzz::fallo("a par out of bounds was accepted");
    } catch (const ErrorPares& e) {
        soloSuMensaje(e,
                      {"Los pares \u00ab" + std::string(archivo) + "\u00bb est\u00e1n",
                       "Los pares \u00ab" + std::string(archivo) + "\u00bb son demasiado grandes"});
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::escribir("ajustes.txt", datos, n);
    comoAjustes("ajustes.txt");
    fuzz::escribir("t.mejores", datos, n);
    comoMejores("t.mejores", datos, n);
    fuzz::escribir("pares.txt", datos, n);
    comoPares("pares.txt");
    return 0;
}
