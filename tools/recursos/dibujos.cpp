// The game's pixel art. Each picture is painted on a coarse grid and enlarged, so the
// sizes below are in grid cells; the factor brings them to the size the game draws.
#include "dibujos.h"

#include <algorithm>
#include <string_view>

#include "azar.h"

namespace {
// Palette shared by the character drawings.
constexpr Color CONTORNO = {34, 28, 44, 255};
constexpr Color GORRA = {206, 48, 56, 255};
constexpr Color GORRA_SOMBRA = {140, 28, 44, 255};
constexpr Color PIEL = {246, 204, 160, 255};
constexpr Color PIEL_SOMBRA = {214, 160, 118, 255};
constexpr Color PELO = {96, 58, 32, 255};
constexpr Color OJO = {24, 24, 36, 255};
constexpr Color BLANCO = {250, 250, 250, 255};
constexpr Color CAMISA = {58, 116, 214, 255};
constexpr Color CAMISA_SOMBRA = {38, 78, 160, 255};
constexpr Color PANTALON = {112, 74, 44, 255};
constexpr Color ZAPATO = {62, 42, 32, 255};

constexpr EntradaPaleta PALETA_JUGADOR[] = {
    {'K', CONTORNO},    {'R', GORRA},         {'r', GORRA_SOMBRA}, {'S', PIEL},
    {'s', PIEL_SOMBRA}, {'H', PELO},          {'E', OJO},          {'W', BLANCO},
    {'B', CAMISA},      {'b', CAMISA_SOMBRA}, {'P', PANTALON},     {'Z', ZAPATO},
};

constexpr int CELDAS_JUGADOR = 20;
constexpr int AMPLIACION_JUGADOR = 5; // 20 cells -> the 100 x 100 player box

// The character faces right; the feet touch the bottom row, which is the bottom of the box.
// clang-format off
constexpr std::string_view CABEZA[] = {
    "....................",
    "......KKKKKK........",
    ".....KRRRRRRK.......",
    "....KRRRRRRRRK......",
    "....KRRRRRRRRRKKK...",
    "....KrrrrrrrrrrrrK..",
    "....KHHSSSSSKKKKK...",
    "....KHSSSSSWEK......",
    "....KHSSSSSWEK......",
    "....KSSsSSSSSSK.....",
    ".....KKSSSSSKK......",
};
constexpr std::string_view CUERPO_QUIETO[] = {
    "......KKBBBBK.......",
    ".....KBBBbBBBK......",
    ".....KBBBbBBBK......",
    ".....KBBBSSBBK......",
    ".....KKPPPPPKK......",
};
constexpr std::string_view CUERPO_BRAZO_DELANTE[] = {
    "......KKBBBBK.......",
    ".....KBBBBbbBK......",
    ".....KBBBBBbbK......",
    ".....KBBBBBBKSK.....",
    ".....KKPPPPPKK......",
};
constexpr std::string_view CUERPO_BRAZO_ATRAS[] = {
    "......KKBBBBK.......",
    ".....KbbBBBBBK......",
    "....KbbBBBBBBK......",
    "....KSKBBBBBBK......",
    ".....KKPPPPPKK......",
};
constexpr std::string_view CUERPO_SALTO[] = {
    "......KKBBBBKKSK....",
    ".....KBBBBBbbbK.....",
    ".....KBBBBBBBBK.....",
    ".....KBBBBBBBBK.....",
    ".....KKPPPPPKK......",
};
constexpr std::string_view PIERNAS_QUIETO[] = {
    ".....KPPPKPPPK......",
    ".....KPPK.KPPK......",
    ".....KZZK.KZZZK.....",
    ".....KKKK.KKKKK.....",
};
constexpr std::string_view PIERNAS_ABIERTAS[] = {
    "....KPPPK.KPPPK.....",
    "...KPPK....KPPK.....",
    "..KZZK......KZZZK...",
    "..KKKK......KKKKK...",
};
constexpr std::string_view PIERNAS_JUNTAS[] = {
    "......KPPPPPK.......",
    "......KPPKPPK.......",
    "......KZZZZZZK......",
    "......KKKKKKKK......",
};
constexpr std::string_view PIERNAS_SALTO[] = {
    "....KPPPKKPPPK......",
    "...KPPK...KPPPK.....",
    "...KZZZK...KZZZK....",
    "...KKKKK...KKKKK....",
};
// clang-format on

struct Pose {
    std::span<const std::string_view> cuerpo;
    std::span<const std::string_view> piernas;
};

// The pose on its 20 x 20 grid, before enlarging.
Imagen celdasJugador(Pose pose) {
    Imagen celdas(CELDAS_JUGADOR, CELDAS_JUGADOR);
    const int filasCabeza = static_cast<int>(std::size(CABEZA));
    const int filasCuerpo = static_cast<int>(pose.cuerpo.size());
    celdas.dibujoTexto(0, 0, CABEZA, PALETA_JUGADOR);
    celdas.dibujoTexto(0, filasCabeza, pose.cuerpo, PALETA_JUGADOR);
    celdas.dibujoTexto(0, filasCabeza + filasCuerpo, pose.piernas, PALETA_JUGADOR);
    return celdas;
}

Imagen jugador(Pose pose) {
    return celdasJugador(pose).ampliada(AMPLIACION_JUGADOR);
}

// The first walking step: player2.png, also the window icon and the desktop icon.
constexpr Pose PASO_1 = {CUERPO_BRAZO_DELANTE, PIERNAS_ABIERTAS};

Imagen jugadorQuieto() {
    return jugador({CUERPO_QUIETO, PIERNAS_QUIETO});
}
Imagen jugadorPaso1() {
    return jugador(PASO_1);
}
Imagen jugadorPaso2() {
    return jugador({CUERPO_BRAZO_ATRAS, PIERNAS_JUNTAS});
}
Imagen jugadorPaso1Izquierda() {
    return jugadorPaso1().espejo();
}
Imagen jugadorPaso2Izquierda() {
    return jugadorPaso2().espejo();
}
Imagen jugadorSalto() {
    return jugador({CUERPO_SALTO, PIERNAS_SALTO});
}

// A smooth bump for hill outlines: 1 at the centre, 0 at `ancho` cells away.
float loma(float x, float centro, float ancho) {
    const float d = (x - centro) / ancho;
    return std::max(0.0f, 1.0f - d * d);
}

struct Loma {
    float centro, ancho, altura;
};

// Height in cells of a ridge above its base at column x: the tallest of its bumps, rounded
// so a peak is never a lone spike.
int cresta(std::span<const Loma> lomas, float x) {
    float h = 0.0f;
    for (const Loma& l : lomas)
        h = std::max(h, l.altura * loma(x, l.centro, l.ancho));
    return static_cast<int>(h + 0.5f);
}

// Sky bands from top to bottom, with two rows of checker where neighbouring bands meet.
void cielo(Imagen& img, std::span<const Color> bandas, int altoCielo) {
    const int alto = altoCielo / static_cast<int>(bandas.size());
    for (int y = 0; y < altoCielo; ++y) {
        const int banda = std::min(y / alto, static_cast<int>(bandas.size()) - 1);
        const bool bordeInferior =
            y % alto >= alto - 2 && banda + 1 < static_cast<int>(bandas.size());
        for (int x = 0; x < img.ancho(); ++x) {
            const bool damero = (x + y) % 2 == 0;
            img.pintar(x, y, bordeInferior && damero ? bandas[banda + 1] : bandas[banda]);
        }
    }
}

void nube(Imagen& img, int x, int y, int tamano, Color luz, Color sombra) {
    // Shaded puffs one cell lower peek out under the lit ones: a rim of shade at the bottom.
    for (int desplazamiento : {1, -1}) {
        for (int dx = -tamano; dx <= tamano; dx += std::max(1, tamano / 2)) {
            const int r = tamano - std::abs(dx) / 2;
            img.circulo(x + dx, y + desplazamiento - r / 4, r / 2 + 1,
                        desplazamiento > 0 ? sombra : luz);
        }
    }
}

// A hill band: everything below base - ridge height, with a lighter rim on its top edge.
void colinas(Imagen& img, std::span<const Loma> lomas, int base, Color relleno, Color borde,
             Color motas, Azar& azar) {
    for (int x = 0; x < img.ancho(); ++x) {
        const int cima = base - cresta(lomas, static_cast<float>(x));
        for (int y = cima; y < img.alto(); ++y) {
            Color c = y - cima < 1 ? borde : relleno;
            if (y - cima > 2 && azar.entero(0, 40) == 0) c = motas;
            img.pintar(x, y, c);
        }
    }
}

void arbol(Imagen& img, int x, int suelo, int alto, Color copa, Color copaSombra, Color tronco) {
    img.rectangulo(x - 1, suelo - alto / 2, 2, alto / 2 + 1, tronco);
    const int r = alto / 3 + 1;
    img.circulo(x, suelo - alto / 2 - r / 2, r, copaSombra);
    img.circulo(x - 1, suelo - alto / 2 - r / 2 - 1, r - 1, copa);
}

constexpr int AMPLIACION_FONDO = 4; // 240 x 135 cells -> 960 x 540, drawn twice as big again

Imagen fondo() {
    constexpr int ANCHO = 240, ALTO = 135;
    constexpr Color CIELO[] = {{104, 178, 246, 255},
                               {124, 192, 248, 255},
                               {146, 206, 250, 255},
                               {170, 220, 252, 255},
                               {194, 232, 252, 255}};
    Imagen img(ANCHO, ALTO);
    Azar azar(20240611);
    cielo(img, CIELO, 100);
    img.rectangulo(0, 100, ANCHO, ALTO - 100, CIELO[4]);

    img.circulo(200, 24, 13, {255, 244, 190, 255});
    img.circulo(200, 24, 10, {255, 226, 120, 255});

    constexpr Color NUBE = {252, 252, 255, 255}, NUBE_SOMBRA = {212, 226, 240, 255};
    constexpr int NUBES[][3] = {{30, 22, 9}, {92, 14, 6}, {140, 34, 8}, {226, 50, 5}, {60, 52, 5}};
    for (const auto& n : NUBES)
        nube(img, n[0], n[1], n[2], NUBE, NUBE_SOMBRA);

    constexpr Loma LEJANAS[] = {{20, 50, 38}, {90, 60, 52}, {170, 45, 34}, {230, 55, 46}};
    colinas(img, LEJANAS, 104, {126, 166, 176, 255}, {150, 188, 196, 255}, {118, 156, 168, 255},
            azar);
    constexpr Loma CERCANAS[] = {{-10, 70, 26}, {70, 55, 34}, {150, 60, 22}, {215, 50, 30}};
    colinas(img, CERCANAS, 120, {84, 164, 76, 255}, {132, 204, 96, 255}, {70, 146, 64, 255}, azar);

    constexpr int ARBOLES[][2] = {{24, 12},  {34, 9},   {66, 14}, {78, 10},
                                  {128, 11}, {196, 13}, {206, 9}, {228, 11}};
    for (const auto& a : ARBOLES) {
        const int suelo = 120 - cresta(CERCANAS, static_cast<float>(a[0])) + 2;
        arbol(img, a[0], suelo, a[1], {58, 138, 62, 255}, {40, 106, 50, 255}, {104, 70, 42, 255});
    }
    return img.ampliada(AMPLIACION_FONDO);
}

constexpr int AMPLIACION_INICIO = 4; // 200 x 120 cells -> 800 x 480, drawn 2.5 times as big

Imagen fondoInicio() {
    constexpr int ANCHO = 200, ALTO = 120;
    constexpr Color CIELO[] = {{30, 26, 74, 255},    {46, 38, 98, 255},   {70, 50, 118, 255},
                               {104, 62, 132, 255},  {148, 78, 130, 255}, {198, 102, 116, 255},
                               {236, 142, 104, 255}, {250, 188, 118, 255}};
    Imagen img(ANCHO, ALTO);
    Azar azar(7151);
    cielo(img, CIELO, ALTO);

    // Stars only in the top bands, well above where the menu words go.
    for (int i = 0; i < 70; ++i) {
        const int x = azar.entero(0, ANCHO - 1), y = azar.entero(0, 38);
        const bool grande = azar.entero(0, 6) == 0;
        const Color c = azar.entero(0, 2) == 0 ? Color{255, 236, 170, 255} : BLANCO;
        img.pintar(x, y, c);
        if (grande) {
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                img.pintar(x + dx, y + dy, {200, 200, 240, 255});
        }
    }
    // The crescent: the moon's disc less a second disc a little up and to the right.
    constexpr int LUNA_X = 168, LUNA_Y = 20, LUNA_R = 9;
    for (int dy = -LUNA_R; dy <= LUNA_R; ++dy) {
        for (int dx = -LUNA_R; dx <= LUNA_R; ++dx) {
            const int bx = dx - 4, by = dy + 3;
            if (dx * dx + dy * dy <= LUNA_R * LUNA_R + LUNA_R && bx * bx + by * by > 72)
                img.pintar(LUNA_X + dx, LUNA_Y + dy, {250, 246, 220, 255});
        }
    }

    constexpr Loma MONTES[] = {
        {0, 50, 54}, {40, 34, 40}, {170, 40, 58}, {205, 30, 64}, {100, 70, 12}};
    colinas(img, MONTES, 118, {54, 40, 84, 255}, {92, 64, 120, 255}, {48, 36, 76, 255}, azar);
    constexpr Loma COLINAS[] = {{10, 40, 28}, {190, 46, 30}, {100, 90, 6}};
    colinas(img, COLINAS, 122, {30, 24, 50, 255}, {56, 44, 84, 255}, {26, 20, 44, 255}, azar);

    // A small castle on the left hill with lit windows.
    constexpr Color PIEDRA = {24, 18, 40, 255}, VENTANA = {255, 210, 110, 255};
    const int baseCastillo = 122 - cresta(COLINAS, 22.0f);
    img.rectangulo(12, baseCastillo - 16, 22, 17, PIEDRA);
    img.rectangulo(9, baseCastillo - 24, 7, 25, PIEDRA);
    img.rectangulo(30, baseCastillo - 22, 7, 23, PIEDRA);
    // Battlements: every other cell along the two towers, every third along the wall.
    for (int x = 9; x < 16; x += 2)
        img.pintar(x, baseCastillo - 25, PIEDRA);
    for (int x = 30; x < 37; x += 2)
        img.pintar(x, baseCastillo - 23, PIEDRA);
    for (int x = 12; x < 34; x += 3)
        img.pintar(x, baseCastillo - 17, PIEDRA);
    img.rectangulo(11, baseCastillo - 20, 2, 2, VENTANA);
    img.rectangulo(32, baseCastillo - 18, 2, 2, VENTANA);
    img.rectangulo(20, baseCastillo - 10, 2, 3, VENTANA);
    img.rectangulo(25, baseCastillo - 10, 2, 3, VENTANA);
    img.rectangulo(21, baseCastillo - 4, 4, 5, {16, 12, 28, 255});

    // The hero looking at it from the right hill, one cell per cell of the player's grid.
    const int suelo = 122 - cresta(COLINAS, 180.0f);
    img.copiar(celdasJugador({CUERPO_QUIETO, PIERNAS_QUIETO}).espejo(), 170,
               suelo - CELDAS_JUGADOR + 1);
    return img.ampliada(AMPLIACION_INICIO);
}

constexpr Color HIERBA = {96, 190, 70, 255};
constexpr Color HIERBA_CLARA = {150, 222, 98, 255};
constexpr Color HIERBA_OSCURA = {62, 142, 52, 255};

Imagen plataforma() {
    constexpr int ANCHO = 50, ALTO = 8, AMPLIACION = 5; // -> 250 x 40
    constexpr Color JUNTA = {70, 56, 52, 255};
    constexpr Color LADRILLOS[] = {{150, 122, 104, 255}, {138, 112, 96, 255}, {160, 132, 110, 255}};
    Imagen img(ANCHO, ALTO);
    Azar azar(250);
    img.rectangulo(0, 0, ANCHO, ALTO, JUNTA);
    // Two rows of bricks under the grass, the lower one offset by half a brick; each brick
    // lit along its top and shaded along its bottom.
    for (int fila = 0; fila < 2; ++fila) {
        const int y = 2 + fila * 3;
        for (int x = fila * 3 - 3; x < ANCHO; x += 6) {
            const Color c = LADRILLOS[azar.entero(0, 2)];
            img.rectangulo(x + 1, y, 5, 2, c);
            img.rectangulo(x + 1, y, 5, 1, mezcla(c, BLANCO, 0.15f));
            img.rectangulo(x + 1, y + 1, 5, 1, mezcla(c, CONTORNO, 0.2f));
        }
    }
    img.rectangulo(0, ALTO - 1, ANCHO, 1, CONTORNO);
    img.rectangulo(0, 0, ANCHO, 2, HIERBA);
    img.rectangulo(0, 0, ANCHO, 1, HIERBA_CLARA);
    for (int x = 0; x < ANCHO; ++x) {
        if (azar.entero(0, 2) == 0) img.pintar(x, 2, HIERBA_OSCURA); // grass hanging over
        if (azar.entero(0, 5) == 0) img.pintar(x, 1, HIERBA_CLARA);
    }
    img.rectangulo(0, 0, 1, ALTO, CONTORNO);
    img.rectangulo(ANCHO - 1, 0, 1, ALTO, CONTORNO);
    return img.ampliada(AMPLIACION);
}

Imagen suelo() {
    constexpr int ANCHO = 480, ALTO = 35, AMPLIACION = 4; // -> 1920 x 140
    constexpr Color TIERRA[] = {
        {140, 96, 58, 255}, {122, 82, 50, 255}, {104, 70, 44, 255}, {86, 58, 38, 255}};
    constexpr Color PIEDRA = {168, 150, 132, 255}, PIEDRA_SOMBRA = {120, 104, 92, 255};
    Imagen img(ANCHO, ALTO);
    Azar azar(1920);
    for (int y = 0; y < ALTO; ++y) {
        const int estrato = std::min(3, y * 4 / ALTO);
        for (int x = 0; x < ANCHO; ++x) {
            // Ragged borders between the layers of earth.
            const bool salto = estrato < 3 && (y + 1) * 4 / ALTO > estrato && azar.entero(0, 1);
            img.pintar(x, y, TIERRA[salto ? estrato + 1 : estrato]);
        }
    }
    for (int i = 0; i < 110; ++i) {
        const int x = azar.entero(0, ANCHO - 3), y = azar.entero(7, ALTO - 3);
        img.rectangulo(x, y, 2, 1, PIEDRA);
        img.rectangulo(x, y + 1, 2, 1, PIEDRA_SOMBRA);
    }
    img.rectangulo(0, 0, ANCHO, 4, HIERBA);
    img.rectangulo(0, 0, ANCHO, 1, HIERBA_CLARA);
    for (int x = 0; x < ANCHO; ++x) {
        const int cuelga = azar.entero(0, 2);
        img.rectangulo(x, 4, 1, cuelga, HIERBA_OSCURA);
        if (azar.entero(0, 7) == 0) img.pintar(x, 2, HIERBA_CLARA);
    }
    return img.ampliada(AMPLIACION);
}

Imagen bandera() {
    constexpr int AMPLIACION = 4; // 15 x 25 cells -> 60 x 100
    // The pole stands at the left so the picture's corner is the top of the pole.
    // clang-format off
    constexpr std::string_view DIBUJO[] = {
        ".OO............",
        "OYYO...........",
        "OYYO...........",
        ".KGKKKKKKK.....",
        ".KGKRRRRRRKKK..",
        ".KGKRRRRRRRRRK.",
        ".KGKRRRYYRRRRK.",
        ".KGKRRYYYYRRRRK",
        ".KGKRRRYYRRRRRK",
        ".KGKRRRRRRRRrK.",
        ".KGKRRRRrrrrK..",
        ".KGKrrrrK.KK...",
        ".KGKKKKK.......",
        ".KGK...........",
        ".KGK...........",
        ".KGK...........",
        ".KGK...........",
        ".KGK...........",
        ".KGK...........",
        ".KGK...........",
        ".KGK...........",
        ".KGK...........",
        "KKGKK..........",
        "KggggK.........",
        "KKKKKK.........",
    };
    // clang-format on
    constexpr EntradaPaleta PALETA[] = {
        {'K', CONTORNO},
        {'G', {214, 214, 224, 255}},
        {'g', {140, 140, 156, 255}},
        {'O', {150, 110, 20, 255}},
        {'Y', {255, 214, 64, 255}},
        {'R', {226, 52, 60, 255}},
        {'r', {160, 30, 44, 255}},
    };
    Imagen img(15, 25);
    img.dibujoTexto(0, 0, DIBUJO, PALETA);
    return img.ampliada(AMPLIACION);
}

Imagen botonReinicio() {
    constexpr int CELDAS = 25, AMPLIACION = 4; // -> 100 x 100
    constexpr int CENTRO = 13;
    constexpr int RADIO_FUERA = 8, RADIO_DENTRO = 5;
    constexpr Color FLECHA = {244, 244, 244, 255};
    // A ring open between twelve and half past one, with its arrowhead at twelve pointing
    // clockwise: the usual "start again" sign.
    auto enAnillo = [](int dx, int dy) {
        const int d2 = dx * dx + dy * dy;
        const bool hueco = dy < 0 && dx >= 0 && dx < -dy + 2;
        return d2 <= RADIO_FUERA * RADIO_FUERA + RADIO_FUERA &&
               d2 > RADIO_DENTRO * RADIO_DENTRO + RADIO_DENTRO && !hueco;
    };
    auto enPunta = [](int dx, int dy) {
        // Triangle: base on the vertical through the centre, tip 4 cells to the right.
        const int medio = -(RADIO_FUERA + RADIO_DENTRO + 1) / 2;
        return dx >= 0 && dx <= 4 && std::abs(dy - medio) <= 4 - dx;
    };
    auto forma = [&](int x, int y) {
        return enAnillo(x - CENTRO, y - CENTRO) || enPunta(x - CENTRO, y - CENTRO);
    };
    Imagen img(CELDAS, CELDAS);
    for (int y = 0; y < CELDAS; ++y) {
        for (int x = 0; x < CELDAS; ++x) {
            if (forma(x, y)) {
                img.pintar(x, y, FLECHA);
                continue;
            }
            // A dark rim keeps the sign readable over a grey or black box.
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (forma(x + dx, y + dy)) {
                    img.pintar(x, y, CONTORNO);
                    break;
                }
            }
        }
    }
    return img.ampliada(AMPLIACION);
}

constexpr Dibujo CATALOGO[] = {
    {"player1.png", jugadorQuieto},
    {"player2.png", jugadorPaso1},
    {"player3.png", jugadorPaso2},
    {"player4.png", jugadorPaso1Izquierda},
    {"player5.png", jugadorPaso2Izquierda},
    {"player6.png", jugadorSalto},
    {"fondo.png", fondo},
    {"fondoInicio.png", fondoInicio},
    {"plataforma.png", plataforma},
    {"suelo.png", suelo},
    {"texturaBandera.png", bandera},
    {"texturaBotonReinicio.png", botonReinicio},
};
} // namespace

std::span<const Dibujo> catalogoDibujos() {
    return CATALOGO;
}

// Where a cell can become a square of at least 2 x 2 pixels, every cell gets the same whole
// number of pixels; the smaller icons fit the figure to the canvas instead, some cells then
// getting one pixel more than others.
Imagen iconoJugador(int lado) {
    const Imagen figura = celdasJugador(PASO_1).recorteVisible();
    const int mayor = std::max(figura.ancho(), figura.alto());
    const int factor = lado / mayor;
    const int ancho = factor >= 2 ? figura.ancho() * factor : figura.ancho() * lado / mayor;
    const int alto = factor >= 2 ? figura.alto() * factor : figura.alto() * lado / mayor;
    Imagen icono(lado, lado);
    icono.copiar(figura.escalada(ancho, alto), (lado - ancho) / 2, (lado - alto) / 2);
    return icono;
}
