// A page gets no signals: closing its tab ends it outright.
#include "plataforma/senales.h"

bool tomarSenalDeCierre() {
    return false;
}

SenalesDeCierre::SenalesDeCierre() : mascaraAnterior() {}

SenalesDeCierre::~SenalesDeCierre() = default;

void alTerminarLaSesion(std::function<void()>) {}
