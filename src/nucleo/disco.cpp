// Which disk the game's files go through: the system's, or the one a test put in front of it.
#include "nucleo/disco.h"

namespace {
Disco* elegido = nullptr;
} // namespace

Disco& disco() {
    return elegido != nullptr ? *elegido : discoDelSistema();
}

void usarDisco(Disco* otro) {
    elegido = otro;
}
