// The web build's figures, printed and never judged: the bytes a player downloads (raw and
// gzipped), the time from navigation to the first title frame beside the bare raylib program
// built the same way (the target is within 1.15 times it), and the game's own milliseconds per
// frame in the page (its code and raylib's drawing calls, without the browser's turn). Headless
// Chromium draws with SwiftShader, so frame rates here measure the software renderer.
//   node bench/medir_web.js SITIO BANCO [RONDAS]
// SITIO is build/web, BANCO the folder with vacio.js and vacio.wasm.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const n = require('../tests/web/navegador.js');

const SITIO = path.resolve(process.argv[2]);
const BANCO = path.resolve(process.argv[3]);
const RONDAS = Number(process.argv[4] || 5);

const mediana = (v) => {
  const o = [...v].sort((a, b) => a - b);
  return o.length % 2 ? o[(o.length - 1) / 2] : (o[o.length / 2 - 1] + o[o.length / 2]) / 2;
};
const kb = (b) => (b / 1024).toFixed(1);

// Every file a player downloads: the site's, as its portal zip lists them.
function archivosDelSitio() {
  return fs.readdirSync(SITIO).filter((f) => !/^(.*\.zip|version\.txt)$/.test(f)).sort();
}

// The bare program's site: the same page, loading vacio.js instead of the game.
function sitioVacio() {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'vacio-'));
  const pagina = fs.readFileSync(path.join(SITIO, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(carpeta, 'index.html'), pagina.replace('juego.js', 'vacio.js'));
  for (const f of ['vacio.js', 'vacio.wasm']) fs.copyFileSync(path.join(BANCO, f), path.join(carpeta, f));
  for (const f of archivosDelSitio()) {
    if (!/^(index\.html|juego\..*|sw\.js)$/.test(f)) fs.copyFileSync(path.join(SITIO, f), path.join(carpeta, f));
  }
  return carpeta;
}

// Milliseconds from navigation to the first presented frame, one fresh browser per round.
async function primerFotograma(url) {
  const { navegador, cerrar } = await n.lanzar({});
  try {
    const pagina = await n.abrirPagina(navegador, url);
    await n.esperar(() => pagina.evaluate(() => window.Module && Module.primerFotograma), 60,
      'el primer fotograma');
    return await pagina.evaluate(() => ({
      total: Module.primerFotograma,
      preparado: Module.tPreparado,
      arranque: Module.primerFotograma - Module.tPreparado,
    }));
  } finally {
    await cerrar();
  }
}

// The game's own milliseconds per frame over a few seconds from now.
async function msPorFotograma(pagina, segundos) {
  const leer = () => pagina.evaluate(() => [Module.tiempoFotogramas || 0, Module.fotogramasMedidos || 0]);
  const [t0, f0] = await leer();
  await new Promise((listo) => setTimeout(listo, segundos * 1000));
  const [t1, f1] = await leer();
  return { ms: (t1 - t0) / Math.max(1, f1 - f0), fps: (f1 - f0) / segundos };
}

(async () => {
  console.log('== la versión web (Chromium sin pantalla, WebGL por SwiftShader)');
  let total = 0;
  let totalGz = 0;
  for (const f of archivosDelSitio()) {
    const datos = fs.readFileSync(path.join(SITIO, f));
    const gz = zlib.gzipSync(datos, { level: 9 }).length;
    total += datos.length;
    totalGz += gz;
    console.log(`${f.padEnd(40)} ${kb(datos.length).padStart(10)} KB ${kb(gz).padStart(10)} KB gzip`);
  }
  console.log(`${'descarga total'.padEnd(40)} ${kb(total).padStart(10)} KB ${kb(totalGz).padStart(10)} KB gzip`);

  const juego = await n.servir(SITIO);
  const carpetaVacio = sitioVacio();
  const vacio = await n.servir(carpetaVacio);
  try {
    const tJuego = [];
    const tVacio = [];
    for (let r = 0; r < RONDAS; r += 1) { // interleaved, so a busy moment weighs on both
      tVacio.push(await primerFotograma(vacio.url));
      tJuego.push(await primerFotograma(juego.url));
    }
    const fila = (que, clave, objetivo) => {
      const mj = mediana(tJuego.map((t) => t[clave]));
      const mv = mediana(tVacio.map((t) => t[clave]));
      console.log(`${que.padEnd(40)} ${mj.toFixed(0).padStart(10)} ${mv.toFixed(0).padStart(10)}  ` +
        `${(mj / mv).toFixed(2)}${objetivo ? ' (objetivo <= 1.15)' : ''}`);
    };
    console.log(`${`ms, mediana de ${RONDAS}`.padEnd(40)} ${'juego'.padStart(10)} ${'vacío'.padStart(10)}  ${'juego/vacío'}`);
    fila('navegación al primer fotograma', 'total', true);
    fila('  descargado y compilado', 'preparado', false);
    fila('  de ahí al primer fotograma', 'arranque', false);
    // Each round's game beside the bare program launched just before or after it: the median
    // of those ratios is steadier than the ratio of the medians when the machine's pace drifts.
    const cocientes = tJuego.map((t, i) => t.total / tVacio[i].total);
    console.log(`${'  mediana de los cocientes por ronda'.padEnd(40)} ${''.padStart(10)} ${''.padStart(10)}  ` +
      `${mediana(cocientes).toFixed(2)}`);
    // Every round, for the spread behind the medians.
    for (const [que, t] of [['juego', tJuego], ['vacío', tVacio]]) {
      console.log(`  rondas, ${que}: ${t.map((x) => x.total.toFixed(0)).join(' ')}`);
    }

    const { navegador, cerrar } = await n.lanzar({});
    try {
      const pagina = await n.abrirPagina(navegador, juego.url);
      await n.esperar(() => n.fotogramas(pagina), 60, 'el título');
      const titulo = await msPorFotograma(pagina, 3);
      await n.clic(pagina, 1000, 545);
      await n.clic(pagina, 475, 555);
      await pagina.keyboard.down('KeyD');
      const nivel = await msPorFotograma(pagina, 3);
      await pagina.keyboard.up('KeyD');
      console.log(`${'ms por fotograma del propio juego'.padEnd(40)} ${'ms'.padStart(10)} ${'fps'.padStart(10)}`);
      console.log(`${'título'.padEnd(40)} ${titulo.ms.toFixed(2).padStart(10)} ${titulo.fps.toFixed(1).padStart(10)}`);
      console.log(`${'nivel 1, andando'.padEnd(40)} ${nivel.ms.toFixed(2).padStart(10)} ${nivel.fps.toFixed(1).padStart(10)}`);
    } finally {
      await cerrar();
    }
  } finally {
    juego.cerrar();
    vacio.cerrar();
    fs.rmSync(carpetaVacio, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(`la medida web no terminó: ${e.message}`);
  process.exit(1);
});
