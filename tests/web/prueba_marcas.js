// A run played for real in the browser, played again by the Linux exchange server to the same
// end: a pack of one level (the flag on the floor of the second page, a platform within a jump
// on the way) opened from its folder, the clock turned on with T, the level played with right
// held and one jump, recorded by the game's --grabar; the server takes the recording with the
// frame the browser's game found the flag on and the very seconds its clock kept as the best.
// SITIO comes from prueba_web.sh; NIVEL (the level tool), SERVIDOR and COMPROBAR (the check of
// runs against the server, servidor/pruebas/comprobar_marcas.sh) from CTest.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const ORO = [255, 203, 0];
const REPETICION = '/partida_marcas.rep';

// The page's clock as a browser that keeps up shows it: headless Chromium draws in software,
// on a busy machine a few frames a second, and the exchange refuses frames longer than any the
// game makes where it plays well. The game reads the clock inside each frame's callback: the
// wait between two callbacks counts 1/240 s at least and 1/120 s at most (headless Chromium may
// run two back to back), and a callback's own time past 25 ms runs at a tenth (still running, so that nothing that waits on the clock waits for ever). A picture the
// game holds (the page wipe's) still lasts its time, over the callbacks it skips.
const RELOJ_AL_DIA = `(() => {
  const real = performance.now.bind(performance);
  const HUECO = 1000 / 120;
  const HUECO_MINIMO = 1000 / 240;
  const DENTRO = 25;
  let atraso = 0;
  let fin = null;
  let inicio = null;
  performance.now = () => {
    const r = real();
    if (inicio === null) return r - atraso;
    const pasado = r - inicio;
    return inicio - atraso + (pasado <= DENTRO ? pasado : DENTRO + (pasado - DENTRO) / 10);
  };
  const pedir = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => pedir((t) => {
    const ahora = real();
    if (fin !== null) atraso += ahora - fin - Math.min(Math.max(ahora - fin, HUECO_MINIMO), HUECO);
    inicio = ahora;
    try {
      cb(t - atraso);
    } finally {
      const r = real();
      if (r - inicio > DENTRO) atraso += ((r - inicio) - DENTRO) * 0.9;
      inicio = null;
      fin = r;
    }
  });
})();`;

const enSeleccion = async (pagina) => n.parecido((await n.captura(pagina)).color(100, 100), ORO);

// Every file under a folder of the game's own file system.
const archivosBajo = (pagina, carpeta) => pagina.evaluate((c) => {
  const todos = [];
  const recorrer = (d) => {
    for (const f of FS.readdir(d)) {
      if (f === '.' || f === '..') continue;
      const p = `${d}/${f}`;
      if (FS.isDir(FS.stat(p).mode)) recorrer(p);
      else todos.push(p);
    }
  };
  recorrer(c);
  return todos;
}, carpeta);

(async () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'marcas-web-'));
  const paquete = path.join(tmp, 'Partida del navegador');
  fs.mkdirSync(paquete);
  fs.writeFileSync(path.join(tmp, 'nivel.txt'), 'plataforma 500 900\nbandera 2600 900\n');
  const nivel = path.join(paquete, 'archivonivel0.dat');
  const compilado = spawnSync(process.env.NIVEL || 'nivel',
    ['compilar', path.join(tmp, 'nivel.txt'), nivel], { encoding: 'utf8' });
  if (compilado.status !== 0) {
    fs.rmSync(tmp, { recursive: true, force: true });
    n.comprobar(`nivel compilar hace el nivel (NIVEL=${process.env.NIVEL})`, false,
      compilado.stderr || String(compilado.error));
    n.terminar();
  }

  const servidor = await n.servir(SITIO);
  const { navegador, cerrar } = await n.lanzar({ ancho: 1280, alto: 720 });
  try {
    const pagina = await n.abrirPagina(navegador, servidor.url,
      { ancho: 1280, alto: 720, antes: RELOJ_AL_DIA + n.grabarEn(REPETICION) });
    await n.esperarTitulo(pagina);
    await n.esperar(() => pagina.evaluate(() => Module.archivosListos === true), 60, 'los archivos');
    await pagina.click('#abrirPaquetes');
    const entrada = await pagina.$('#carpetaPaquete');
    await Promise.all([pagina.waitForNavigation({ waitUntil: 'load' }), entrada.uploadFile(paquete)]);
    await n.esperarTitulo(pagina);

    // T on the title turns the clock on: only then does a run become a best.
    await n.tecla(pagina, 'KeyT', 3);
    const reloj = await n.esperar(async () => n.oscuro((await n.captura(pagina)).color(35, 35)), 10,
      'el reloj').catch(() => false);
    n.comprobar('T en la portada enciende el reloj', reloj);

    await n.clic(pagina, 1000, 545);
    await n.esperar(() => enSeleccion(pagina), 20, 'la selección de nivel');
    await n.clic(pagina, 475, 555);
    await n.esperar(async () => !(await enSeleccion(pagina)), 20, 'el nivel 1');
    await pagina.keyboard.down('KeyD');
    await n.esperarFotogramas(pagina, 10);
    await n.tecla(pagina, 'Space', 5);
    const llegada = await n.esperar(() => enSeleccion(pagina), 40, 'la bandera').catch(() => false);
    await pagina.keyboard.up('KeyD');
    n.comprobar('la partida llega a la bandera y vuelve a la selección de nivel', llegada);

    const leer = (ruta) => pagina.evaluate((r) => {
      try { return Array.from(FS.readFile(r)); } catch (e) { return null; }
    }, ruta);
    const grabada = await leer(REPETICION);
    const mejores = (await archivosBajo(pagina, '/progreso')).filter((f) => f.endsWith('.mejores'));
    n.comprobar('el juego graba la partida y guarda el mejor tiempo', grabada !== null &&
      mejores.length === 1, `${grabada && grabada.length} bytes, ${mejores.join(', ')}`);
    if (grabada === null || mejores.length !== 1) throw new Error('sin partida ni mejor tiempo');
    const guardada = await leer(mejores[0].replace(/\.mejores$/, '.mejor1.rep'));
    n.comprobar('el mejor tiempo guardado es la partida grabada',
      JSON.stringify(guardada) === JSON.stringify(grabada));
    // The bests file: an 8-byte header, then per level a flag, the level's CRC-32 and the
    // seconds as a little-endian double.
    const segundos = Buffer.from(await leer(mejores[0])).readDoubleLE(16);
    const rep = path.join(tmp, 'partida.rep');
    fs.writeFileSync(rep, Buffer.from(grabada));
    const r = await n.leerRepeticion(pagina, REPETICION);
    const dts = r.fotogramas.map((f) => f.dt).sort((a, b) => b - a);
    console.log(`# medida: partida en el navegador: ${r.fotogramas.length} fotogramas, ` +
      `mejor ${segundos} s; los más largos ${dts.slice(0, 3).map((d) => d.toFixed(4)).join(', ')} s, ` +
      `el más corto ${dts[dts.length - 1].toFixed(4)} s`);

    const comprobacion = spawnSync('bash', [process.env.COMPROBAR, process.env.SERVIDOR,
      'Partida del navegador', `${nivel}:${rep}:${segundos}`], { encoding: 'utf8' });
    process.stdout.write(comprobacion.stdout.replace(/^/gm, '  '));
    process.stdout.write(comprobacion.stderr);
    n.comprobar('el servidor de Linux toma la partida del navegador con el tiempo de su reloj',
      comprobacion.status === 0);
    n.comprobar('la página no tuvo errores', pagina.errores.length === 0, pagina.errores.join(' | '));
  } catch (x) {
    n.comprobar(`la prueba sigue hasta el final: ${x.message}`, false);
  } finally {
    await cerrar();
    await servidor.cerrar();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  n.terminar();
})();
