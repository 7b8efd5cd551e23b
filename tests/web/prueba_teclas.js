// The player's keys in the browser: the level select marks its squares as on the desktop (a
// number, a padlock, an arrow over their colours); jump moved to W from the key panel is kept
// with the progress at once, so that after the browser is closed with no SALIR the next visit
// still has it, and there W jumps and Space does not, as the game's own replay of the level says.
// SITIO comes from prueba_web.sh.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const ORO = [255, 203, 0];
const VERDE = [0, 228, 48];
const ROJO = [230, 41, 55];
const GRIS = [130, 130, 130];
const NEGRO = [0, 0, 0];
const GRIS_PANEL = [80, 80, 80];
const AJUSTES = '/progreso/ajustes/plataformas/ajustes.txt';
const REPETICION = '/partida_teclas.rep';
const DERECHA = 2;
const SALTO = 4;

const ajustes = (pagina) => pagina.evaluate((r) => {
  try { return FS.readFile(r, { encoding: 'utf8' }); } catch (e) { return null; }
}, AJUSTES);

async function verHasta(pagina, condicion, que, segundos = 20) {
  return n.esperar(async () => condicion(await n.captura(pagina)), segundos, que).catch(() => false);
}

// From the level select to play on level 1.
async function jugarNivel1(pagina) {
  await n.clic(pagina, 475, 555);
  return verHasta(pagina, (c) => !n.parecido(c.color(100, 100), ORO), 'el nivel 1');
}

(async () => {
  const servidor = await n.servir(SITIO);
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'perfil-'));
  try {
    let visita = await n.lanzar({ perfil });
    let pagina = await n.abrirPagina(visita.navegador, servidor.url);
    await n.esperarTitulo(pagina);
    n.comprobar('la primera visita no tiene ajustes', (await ajustes(pagina)) === null);
    await n.clic(pagina, 1000, 545);
    await verHasta(pagina, (c) => n.parecido(c.color(100, 100), ORO), 'la selección');
    const c = await n.captura(pagina);
    let negros = 0;
    for (let y = 492; y < 542; y += 2) for (let x = 450; x < 500; x += 2) {
      if (n.parecido(c.color(x, y), NEGRO, 40)) negros += 1;
    }
    n.comprobar('en la selección, el número del nivel 1 en negro', negros >= 5, `${negros} puntos`);
    const marcas = {
      'verde bajo el número': [c.color(475, 600), VERDE],
      'candado del nivel 2': [c.color(700, 540), NEGRO],
      'rojo en su centro': [c.color(715, 590), ROJO],
      'flecha del quinto': [c.color(1450, 517), NEGRO],
      'gris bajo la flecha': [c.color(1435, 590), GRIS],
    };
    for (const [que, [color, esperado]] of Object.entries(marcas)) {
      n.comprobar(`en la selección, ${que}`, n.parecido(color, esperado), JSON.stringify(color));
    }
    await jugarNivel1(pagina);

    await n.tecla(pagina, 'Escape', 5);
    await verHasta(pagina, (c2) => n.oscuro(c2.color(520, 230)), 'la pausa');
    await n.clic(pagina, 960, 600); // TECLAS
    let ok = await verHasta(pagina, (c2) => n.parecido(c2.color(770, 450), GRIS_PANEL, 4), 'el panel');
    n.comprobar('TECLAS abre el panel de teclas', ok);
    await n.clic(pagina, 800, 470); // the SALTAR line
    ok = await verHasta(pagina, (c2) => n.parecido(c2.color(550, 310), GRIS_PANEL, 4), 'la página');
    n.comprobar('la línea de SALTAR abre la página para cambiarla', ok);
    await n.tecla(pagina, 'KeyW', 4);
    const leido = await n.esperar(async () => {
      const a = await ajustes(pagina);
      return a && /^teclas\.salto w$/m.test(a) ? a : null;
    }, 10, 'los ajustes con W').catch(() => null);
    n.comprobar('W para saltar queda en los ajustes, junto al progreso', leido !== null, leido);
    // Closed at once: no SALIR, only what was written.
    await visita.cerrar();

    visita = await n.lanzar({ perfil });
    pagina = await n.abrirPagina(visita.navegador, servidor.url, { antes: n.grabarEn(REPETICION) });
    await n.esperarTitulo(pagina);
    const otra = await ajustes(pagina);
    n.comprobar('la visita siguiente tiene W para saltar', /^teclas\.salto w$/m.test(otra || ''), otra);
    await n.clic(pagina, 1000, 545);
    await verHasta(pagina, (c2) => n.parecido(c2.color(100, 100), ORO), 'la selección');
    await jugarNivel1(pagina);
    await n.esperarFotogramas(pagina, 10);
    // Space with D held around it, then W alone.
    await pagina.keyboard.down('KeyD');
    await pagina.keyboard.down('Space');
    await n.esperarFotogramas(pagina, 30);
    await pagina.keyboard.up('Space');
    await pagina.keyboard.up('KeyD');
    await n.esperarFotogramas(pagina, 10);
    await n.tecla(pagina, 'KeyW', 30);
    await n.tecla(pagina, 'Escape', 5);
    await verHasta(pagina, (c2) => n.oscuro(c2.color(520, 230)), 'la pausa');
    await n.clic(pagina, 960, 790, { terminaJuego: true });
    await n.esperar(() => pagina.evaluate(() => !document.getElementById('fin').hidden), 20,
      'la página de fin').catch(() => {});
    const rep = await n.leerRepeticion(pagina, REPETICION);
    n.comprobar('el juego grabó el nivel jugado', rep !== null && rep.nivel === 1);
    if (rep !== null) {
      const con = (bits) => rep.fotogramas.filter((f) => (f.entrada & bits) === bits).length;
      console.log(`# medida: ${rep.fotogramas.length} fotogramas; con D ${con(DERECHA)}, ` +
        `con D y salto ${con(DERECHA | SALTO)}, con salto ${con(SALTO)}`);
      n.comprobar('mientras Espacio y D, el juego leyó D', con(DERECHA) >= 10);
      n.comprobar('y ningún salto: Espacio ya no salta', con(DERECHA | SALTO) === 0);
      n.comprobar('W salta', con(SALTO) >= 10);
    }
    n.comprobar('la página no tuvo errores', pagina.errores.length === 0, pagina.errores.join(' | '));
    await visita.cerrar();
  } catch (e) {
    n.comprobar(`la prueba sigue hasta el final: ${e.message}`, false);
  } finally {
    servidor.cerrar();
    fs.rmSync(perfil, { recursive: true, force: true });
  }
  n.terminar();
})();
