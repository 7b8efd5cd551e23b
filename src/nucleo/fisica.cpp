// The player's movement as pure state steps, single-precision and in the order written; the
// playing frame and the level solver both run exactly these.
#include "nucleo/fisica.h"

namespace {
constexpr float PASOS_POR_SEGUNDO = 40.0f;
constexpr float UNIDADES_POR_PASO = 13.0f; // 40 x 13 = 520 units per second
// Landing asks this much of the box over the platform: the width / 2.2.
constexpr float PROPORCION_MARGEN = 2.2f;
} // namespace

float pasoAndando(float dt) {
    return (dt * PASOS_POR_SEGUNDO) * UNIDADES_POR_PASO;
}

bool cruzaBordeIzquierdo(float x, int nPantalla, float anchoPantalla) {
    return x < (static_cast<float>(nPantalla) * anchoPantalla - anchoPantalla) - 1 &&
           nPantalla != 1;
}

bool cruzaBordeDerecho(float x, int nPantalla, float anchoPantalla) {
    return x > static_cast<float>(nPantalla) * anchoPantalla;
}

float dentroDelNivel(float x) {
    return x < 0 ? 0.0f : x;
}

Punto entradaPagina(int nPantalla, float anchoPantalla) {
    return {static_cast<float>(nPantalla) * anchoPantalla - anchoPantalla, LIMITE_SUELO};
}

bool despegar(Cuerpo& c, const Medidas& m) {
    if (c.enAire) return false;
    c.enAire = true;
    c.enSuelo = false;
    c.velocidadY = -m.fuerzaSalto;
    return true;
}

void caer(Cuerpo& c, const Medidas& m, float dt, const Punto* plataformas, int numPlataformas) {
    if (c.enAire) {
        c.posicion.y = c.posicion.y + c.velocidadY * dt;
        c.velocidadY = c.velocidadY + m.gravedad * dt;
    }

    const bool estabaEnSuelo = c.enSuelo;
    c.enSuelo = false;

    if (numPlataformas > 0) {
        const float margen = m.ancho / PROPORCION_MARGEN;
        for (int i = 0; i < numPlataformas; ++i) {
            const Punto p = plataformas[i];
            // Feet at or below the top now, at or above it one frame's motion ago, not rising.
            if (c.posicion.x + margen >= p.x && (p.x + ANCHO_PLATAFORMA) - margen >= c.posicion.x &&
                m.alto + c.posicion.y >= p.y &&
                p.y >= (m.alto + c.posicion.y) - c.velocidadY * dt && c.velocidadY >= 0) {
                c.posicion.y = p.y - m.alto;
                c.velocidadY = 0;
                c.enAire = false;
                c.enSuelo = true;
                break;
            }
        }
    }

    // Walked off an edge: the fall starts from rest.
    if (!c.enSuelo && estabaEnSuelo) c.enAire = true;

    if (c.posicion.y >= LIMITE_SUELO) {
        c.posicion.y = LIMITE_SUELO;
        c.velocidadY = 0;
        c.enAire = false;
        c.enSuelo = true;
    }
}

bool tocaMeta(Punto posicion, Punto bandera) {
    return posicion.x > bandera.x - DISTANCIA_META && posicion.x < bandera.x + DISTANCIA_META &&
           posicion.y > bandera.y - DISTANCIA_META && posicion.y < bandera.y + DISTANCIA_META;
}

namespace {
// A shot leaves from the box's front at mid-height (the height offset comes from the width: the
// box is square); facing left it never starts left of the level's wall.
void disparar(EstadoPartida& e, const Medidas& m, Sucesos& s) {
    if (e.balaActiva) return;
    if (e.numBalas <= 0) {
        s.disparo = Disparo::Vacio;
        return;
    }
    s.disparo = Disparo::Bala;
    e.numBalas = e.numBalas - 1;
    e.balaActiva = true;
    const Punto p = e.cuerpo.posicion;
    if (e.direccion == 1) {
        e.posBala = {m.ancho / 1.1f + p.x, m.ancho * 0.5f + p.y};
    } else if (e.direccion == -1) {
        e.posBala.x = p.x - m.ancho / 4.8f;
        if (e.posBala.x < 0) e.posBala.x = 0.0f;
        e.posBala.y = m.ancho * 0.5f + p.y;
    }
    e.direccionBala = e.direccion;
}
} // namespace

Sucesos avanzarFotograma(EstadoPartida& e, std::uint8_t entrada, const Punto* plataformas,
                         int numPlataformas, float anchoPantalla, float dt) {
    const Medidas m;
    Sucesos s;
    Punto& pos = e.cuerpo.posicion;
    const float paso = pasoAndando(dt);
    if (entrada & ENTRADA_IZQUIERDA) {
        pos.x = pos.x - paso;
        const float x = pos.x;
        if (cruzaBordeIzquierdo(x, e.nPantalla, anchoPantalla)) {
            e.nPantalla = e.nPantalla - 1;
            s.cruceIzquierda = true;
        }
        pos.x = dentroDelNivel(x);
        e.direccion = -1;
    }
    if (entrada & ENTRADA_DERECHA) {
        pos.x = pos.x + paso;
        const int n = e.nPantalla;
        if (cruzaBordeDerecho(pos.x, n, anchoPantalla)) {
            e.nPantalla = n + 1;
            pos = entradaPagina(n + 1, anchoPantalla);
            s.cruceDerecha = true;
        }
        e.direccion = 1;
    }
    if (entrada & ENTRADA_SALTO) s.salto = despegar(e.cuerpo, m);
    if (entrada & ENTRADA_DISPARO) disparar(e, m, s);
    caer(e.cuerpo, m, dt, plataformas, numPlataformas);
    return s;
}
