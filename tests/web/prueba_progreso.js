// Progress kept by the browser: the shipped default on a first visit, the stored progress read
// back after a reload, and a reset on the title written at once, so that it survives the
// browser being closed right after, with no SALIR. The site also brings the shipped levels' pars,
// the desktop's own (the browser has no thread to work them out).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const VERDE = [0, 228, 48];
const ROJO = [230, 41, 55];
const ORO = [255, 203, 0];
const CUADRADOS = [475, 715, 955, 1195]; // the level squares' centres, y = 555
const TODOS_ABIERTOS = [1, 1, 1, 1];

// Opens the level select from the title and reads which squares are open.
async function abiertos(pagina) {
  await n.esperar(() => n.fotogramas(pagina), 90, 'el primer fotograma');
  await n.esperarFotogramas(pagina, 3);
  await n.clic(pagina, 1000, 545);
  await n.esperar(async () => n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
    'la selección de nivel').catch(() => {});
  const c = await n.captura(pagina);
  return CUADRADOS.map((x) => {
    const color = c.color(x, 555);
    if (n.parecido(color, VERDE)) return 1;
    if (n.parecido(color, ROJO)) return -1;
    return 0;
  });
}

// The progress as the game keeps it in the browser, written and flushed as a save would be.
const guardarEnNavegador = (pagina, valores) => pagina.evaluate((v) => new Promise((listo) => {
  Module.FS.writeFile('/progreso/infoNiveles.dat', new Uint8Array(new Int32Array(v).buffer));
  Module.FS.syncfs(false, (e) => listo(!e));
}), valores);

const leerDelNavegador = (pagina) => pagina.evaluate(() =>
  Array.from(new Int32Array(Module.FS.readFile('/progreso/infoNiveles.dat').slice().buffer)));

(async () => {
  const servidor = await n.servir(SITIO);
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'perfil-'));
  try {
    let visita = await n.lanzar({ perfil });
    let pagina = await n.abrirPagina(visita.navegador, servidor.url);
    let vistos = await abiertos(pagina);
    n.comprobar('la primera visita empieza con el progreso de fábrica', vistos.join() === '1,-1,-1,-1',
      vistos.join());
    const copia = await leerDelNavegador(pagina);
    n.comprobar('y lo copia al almacén del navegador', copia.join() === '1,-1,-1,-1', copia.join());
    const enlace = await pagina.evaluate(() => Module.FS.readlink('/assets/infoNiveles.dat'));
    n.comprobar('el juego lee y guarda su progreso en ese almacén',
      enlace === '/progreso/infoNiveles.dat', enlace);
    const pares = await pagina.evaluate(() =>
      Module.FS.readFile('/assets/pares.txt', { encoding: 'utf8' }));
    const paresEscritorio = fs.readFileSync(
      path.join(path.dirname(process.env.JUEGO), 'assets', 'pares.txt'), 'utf8');
    n.comprobar('el sitio trae los pares de los niveles, los mismos del escritorio',
      pares === paresEscritorio, pares);

    n.comprobar('el almacén acepta el progreso de prueba',
      await guardarEnNavegador(pagina, TODOS_ABIERTOS));
    await pagina.reload({ waitUntil: 'load' });
    vistos = await abiertos(pagina);
    n.comprobar('tras recargar, el progreso guardado abre los cuatro niveles',
      vistos.join() === '1,1,1,1', vistos.join());

    // Back to the title by the grey square, then the reset button (top right).
    await n.clic(pagina, 1435, 555);
    await n.esperar(async () => !n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
      'el título').catch(() => {});
    await n.clic(pagina, 1820, 100);
    // The browser is closed at once: no SALIR, no time for anything but what was written.
    await visita.cerrar();

    visita = await n.lanzar({ perfil });
    pagina = await n.abrirPagina(visita.navegador, servidor.url);
    vistos = await abiertos(pagina);
    n.comprobar('el reinicio se guardó al momento: tras cerrar el navegador solo el nivel 1 está abierto',
      vistos.join() === '1,-1,-1,-1', vistos.join());
    n.comprobar('sin aviso de almacén rechazado',
      await pagina.evaluate(() => document.getElementById('sinAlmacen').hidden));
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
