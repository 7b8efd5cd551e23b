// The solver's worker: the verdict follows the newest level, a newer level cancels the search
// still running, and closing the editor does not wait for a long search.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "verificador.h"

namespace {
using namespace std::chrono_literals;

Nivel conBandera(float y) {
    Nivel p = nivelNuevo();
    p.bandera = {3000, y};
    return p;
}

Alcance esperarVeredicto(const Verificador& v) {
    const auto limite = std::chrono::steady_clock::now() + 5s;
    while (v.estado() == Alcance::Calculando && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(1ms);
    return v.estado();
}

TEST(Verificador, ElVeredictoEsDelUltimoNivelPedido) {
    Verificador v([](const Nivel& p, const std::atomic<bool>&) {
        return p.bandera.y < 500 ? Alcance::Inalcanzable : Alcance::Alcanzable;
    });
    v.pedir(conBandera(900));
    EXPECT_EQ(esperarVeredicto(v), Alcance::Alcanzable);
    v.pedir(conBandera(100));
    EXPECT_EQ(esperarVeredicto(v), Alcance::Inalcanzable);
}

// A search that runs until it is cancelled, for the level whose flag is at y 1 (the slow one);
// any other level answers at once.
struct BusquedaLenta {
    std::mutex m;
    std::condition_variable cv;
    bool empezada = false;
    bool cancelada = false;

    Alcance operator()(const Nivel& p, const std::atomic<bool>& cancelar) {
        if (p.bandera.y != 1) return Alcance::Alcanzable;
        {
            std::lock_guard<std::mutex> l(m);
            empezada = true;
        }
        cv.notify_all();
        const auto limite = std::chrono::steady_clock::now() + 5s;
        while (!cancelar && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(1ms);
        std::lock_guard<std::mutex> l(m);
        cancelada = cancelar;
        return Alcance::Inalcanzable; // what a cut-short search might claim: never kept
    }
    void esperarEmpezada() {
        std::unique_lock<std::mutex> l(m);
        cv.wait_for(l, 5s, [this] { return empezada; });
    }
};

// The route belongs to the level it was found on: a change drops it until the new answer.
TEST(Verificador, LaRutaEsDelNivelQueContesto) {
    BusquedaLenta lenta;
    Verificador v([&lenta](const Nivel& p, const std::atomic<bool>& c) -> Hallazgo {
        if (p.bandera.y == 1) return lenta(p, c);
        return {Alcance::Alcanzable, {{0, 900}, {p.bandera.x, 900}}};
    });
    EXPECT_TRUE(v.ruta().empty());
    v.pedir(conBandera(900));
    ASSERT_EQ(esperarVeredicto(v), Alcance::Alcanzable);
    ASSERT_EQ(v.ruta().size(), 2u);
    EXPECT_EQ(v.ruta()[1].x, 3000.0f);
    v.pedir(conBandera(1)); // a slow search: still calculating
    lenta.esperarEmpezada();
    EXPECT_EQ(v.estado(), Alcance::Calculando);
    EXPECT_TRUE(v.ruta().empty());
    Nivel otro = conBandera(900);
    otro.bandera.x = 500;
    v.pedir(otro);
    ASSERT_EQ(esperarVeredicto(v), Alcance::Alcanzable);
    ASSERT_EQ(v.ruta().size(), 2u);
    EXPECT_EQ(v.ruta()[1].x, 500.0f);
}

TEST(Verificador, UnCambioCancelaLaBusquedaEnCursoYEmpiezaOtra) {
    BusquedaLenta lenta;
    Verificador v([&lenta](const Nivel& p, const std::atomic<bool>& c) { return lenta(p, c); });
    v.pedir(conBandera(1));
    lenta.esperarEmpezada();
    EXPECT_EQ(v.estado(), Alcance::Calculando);
    v.pedir(conBandera(900));
    EXPECT_EQ(esperarVeredicto(v), Alcance::Alcanzable);
    std::lock_guard<std::mutex> l(lenta.m);
    EXPECT_TRUE(lenta.cancelada);
}

TEST(Verificador, CerrarNoEsperaAUnaBusquedaLarga) {
    BusquedaLenta lenta;
    const auto inicio = std::chrono::steady_clock::now();
    {
        Verificador v([&lenta](const Nivel& p, const std::atomic<bool>& c) { return lenta(p, c); });
        v.pedir(conBandera(1));
        lenta.esperarEmpezada();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 4s);
    std::lock_guard<std::mutex> l(lenta.m);
    EXPECT_TRUE(lenta.cancelada);
}

} // namespace
