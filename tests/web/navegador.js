// Shared pieces of the browser tests: the built site served on 127.0.0.1, Debian's Chromium
// driven by puppeteer-core, and the page's pixels read in the game's own 1920 x 1080 frame.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { PNG } = require('pngjs');
const puppeteer = require('puppeteer-core');

const NAVEGADOR = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
const ANCHO = 1920;
const ALTO = 1080;

const TIPOS = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};

// Serves the site's folder; the names in `faltan` answer 404 as if they had never been copied,
// and those in `lentos` arrive in 64 KB pieces a tenth of a second apart, as on a slow network.
// On `puerto` when given (the same site again after a stop); `cerrar` stops it and drops every
// connection, as a server gone from the network.
function servir(carpeta, { faltan = [], lentos = [], puerto = 0 } = {}) {
  const servidor = http.createServer((pet, res) => {
    const nombre = decodeURIComponent(new URL(pet.url, 'http://x').pathname).replace(/^\/+/, '');
    const ruta = path.join(carpeta, nombre || 'index.html');
    if (!ruta.startsWith(carpeta) || faltan.includes(path.basename(ruta)) || !fs.existsSync(ruta)) {
      res.writeHead(404).end('no existe');
      return;
    }
    const datos = fs.readFileSync(ruta);
    res.writeHead(200, {
      'Content-Type': TIPOS[path.extname(ruta)] || 'application/octet-stream',
      'Content-Length': datos.length,
    });
    if (!lentos.includes(path.basename(ruta))) {
      res.end(datos);
      return;
    }
    const PIEZA = 64 * 1024;
    let desde = 0;
    const enviar = () => {
      if (res.destroyed) return;
      res.write(datos.subarray(desde, desde + PIEZA));
      desde += PIEZA;
      if (desde < datos.length) setTimeout(enviar, 100);
      else res.end();
    };
    enviar();
  });
  return new Promise((listo) => servidor.listen(puerto, '127.0.0.1', () => {
    const { port } = servidor.address();
    listo({
      url: `http://127.0.0.1:${port}/`, puerto: port,
      cerrar: () => new Promise((hecho) => { servidor.close(hecho); servidor.closeAllConnections(); }),
    });
  }));
}

// Whether Chromium can keep its sandbox here: not as root (it refuses to), and only where this
// system lets a normal user make a user namespace (a chroot or some containers do not) or a
// setuid sandbox helper is installed. Said once, so a run's output tells which it was.
const AYUDANTE_SANDBOX = path.join(path.dirname(NAVEGADOR), 'chrome-sandbox');
let sandbox = null;
function conSandbox() {
  if (sandbox !== null) return sandbox;
  let motivo;
  if (process.getuid && process.getuid() === 0) {
    sandbox = false;
    motivo = 'como root Chromium no lo admite';
  } else if (spawnSync('unshare', ['--user', 'true']).status === 0) {
    sandbox = true;
    motivo = 'espacios de nombres de usuario';
  } else {
    let suid = false;
    try { suid = (fs.statSync(AYUDANTE_SANDBOX).mode & 0o4000) !== 0; } catch (e) { suid = false; }
    sandbox = suid;
    motivo = suid ? `su ayudante setuid ${AYUDANTE_SANDBOX}`
      : 'este sistema no deja crear espacios de nombres de usuario (una jaula o un contenedor)';
  }
  console.log(`# Chromium ${sandbox ? 'con' : 'sin'} su sandbox: ${motivo}`);
  return sandbox;
}

// Debian's Chromium, headless with software WebGL, its sound to the default PulseAudio sink, a
// profile of its own (kept between launches when `perfil` is given, as a player's would be).
// Sound plays from the start unless `gesto`: then, as in a browser out of the box, only after
// the player's first gesture.
async function lanzar({ ancho = ANCHO, alto = ALTO, perfil, gesto = false } = {}) {
  const datos = perfil || fs.mkdtempSync(path.join(os.tmpdir(), 'chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-gl=angle',
    gesto ? '--autoplay-policy=document-user-activation-required'
      : '--autoplay-policy=no-user-gesture-required', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    `--user-data-dir=${datos}`, `--window-size=${ancho},${alto}`,
  ];
  if (!conSandbox()) args.push('--no-sandbox');
  const navegador = await puppeteer.launch({
    executablePath: NAVEGADOR, headless: true, args, defaultViewport: null,
    ignoreDefaultArgs: ['--mute-audio'], // the sound is what the null sink records
    userDataDir: datos, protocolTimeout: 120000,
  });
  const cerrar = async () => {
    await navegador.close();
    if (!perfil) fs.rmSync(datos, { recursive: true, force: true });
  };
  return { navegador, cerrar };
}

// A page of the site; `tactil` makes it a phone's (a touch screen, no mouse), and `antes` runs
// in the page before its own scripts.
async function abrirPagina(navegador, url, { ancho = ANCHO, alto = ALTO, antes, tactil = false } = {}) {
  const pagina = await navegador.newPage();
  await pagina.setViewport({ width: ancho, height: alto, hasTouch: tactil, isMobile: tactil,
    isLandscape: tactil && ancho > alto });
  if (antes) await pagina.evaluateOnNewDocument(antes);
  // Uncaught errors of the page, but for the game's own end (emscripten's ExitStatus).
  pagina.errores = [];
  pagina.on('pageerror', (e) => {
    const texto = e.message || String(e);
    console.log('# error de la página:', texto);
    if (texto !== 'ExitStatus') pagina.errores.push(texto);
  });
  if (process.env.CONSOLA) pagina.on('console', (m) => console.log('# consola:', m.text()));
  await pagina.goto(url, { waitUntil: 'load' });
  return pagina;
}

// Run through `antes` of abrirPagina: the game records the next level played into `ruta` (its
// --grabar), given as the page builds its Module.
function grabarEn(ruta) {
  return `(() => {
    let m;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => m,
      set: (v) => {
        if (v && v !== m && Array.isArray(v.arguments)) v.arguments.push('--grabar', ${JSON.stringify(ruta)});
        m = v;
      } });
  })();`;
}

// A replay file the game wrote in its own files, as its frames' input records (ENTRADA_* bits:
// 1 left, 2 right, 4 jump, 8 shot) and frame times; null when there is none.
async function leerRepeticion(pagina, ruta) {
  const bytes = await pagina.evaluate((r) => {
    try { return Array.from(FS.readFile(r)); } catch (e) { return null; }
  }, ruta);
  if (bytes === null) return null;
  const datos = Buffer.from(bytes);
  const fotogramas = [];
  for (let i = 16; i + 5 <= datos.length; i += 5) {
    fotogramas.push({ entrada: datos[i], dt: datos.readFloatLE(i + 1) });
  }
  return { nivel: datos[6], fotogramas };
}

async function esperar(condicion, segundos, que) {
  const limite = Date.now() + segundos * 1000;
  for (;;) {
    const valor = await condicion();
    if (valor) return valor;
    if (Date.now() > limite) throw new Error(`no llegó: ${que}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// How many frames the game has presented so far (counted by its yield to the browser).
const fotogramas = (pagina) => pagina.evaluate(() => (window.Module && Module.fotogramas) || 0);

// Waits for a few frames to be presented from now.
async function esperarFotogramas(pagina, n = 3, segundos = 30) {
  const desde = await fotogramas(pagina);
  await esperar(async () => (await fotogramas(pagina)) >= desde + n, segundos, `${n} fotogramas`);
}

// Where the canvas sits on the page, in CSS pixels.
const rectCanvas = (pagina) => pagina.evaluate(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.x, y: r.y, ancho: r.width, alto: r.height };
});

// A point of the game's frame as a point of the page.
async function aPagina(pagina, x, y) {
  const r = await rectCanvas(pagina);
  return { x: r.x + (x * r.ancho) / ANCHO, y: r.y + (y * r.alto) / ALTO };
}

// What the page shows now, as a PNG read back into pixels; `color(x, y)` reads a point given in
// the game's frame, averaging the few page pixels around it.
async function captura(pagina) {
  const png = PNG.sync.read(Buffer.from(await pagina.screenshot({ type: 'png' })));
  const r = await rectCanvas(pagina);
  const escala = png.width / (await pagina.evaluate(() => window.innerWidth));
  const enPagina = (px, py) => {
    const i = (Math.min(png.height - 1, Math.max(0, Math.round(py))) * png.width +
      Math.min(png.width - 1, Math.max(0, Math.round(px)))) * 4;
    return [png.data[i], png.data[i + 1], png.data[i + 2]];
  };
  return {
    png,
    rect: r,
    enPagina,
    color(x, y) {
      return enPagina((r.x + (x * r.ancho) / ANCHO) * escala, (r.y + (y * r.alto) / ALTO) * escala);
    },
  };
}

const parecido = (a, b, tolerancia = 12) => a.every((v, i) => Math.abs(v - b[i]) <= tolerancia);

// The position read-out at the top right of play, point by point in the game's frame, and how
// many of its points differ between two captures: it changes whenever the player moves.
const LECTURA = { x: 1766, y: 28, ancho: 154, alto: 30 };
function lectura(c) {
  const puntos = [];
  for (let y = LECTURA.y; y < LECTURA.y + LECTURA.alto; y += 2)
    for (let x = LECTURA.x; x < LECTURA.x + LECTURA.ancho; x += 2) puntos.push(c.color(x, y));
  return puntos;
}
const cuantosDistintos = (a, b) => a.filter((p, i) => !parecido(p, b[i], 30)).length;

// The title up: the game's first frame, and a few more.
async function esperarTitulo(pagina) {
  await esperar(() => fotogramas(pagina), 90, 'el primer fotograma del juego');
  await esperarFotogramas(pagina, 5);
}
const oscuro = (c) => c[0] < 60 && c[1] < 60 && c[2] < 60;

// A press of the left button at a point of the game's frame, held long enough for a frame.
// A press that ends the game is held for a fixed time instead, as no frame follows it.
async function clic(pagina, x, y, { terminaJuego = false } = {}) {
  const p = await aPagina(pagina, x, y);
  await pagina.mouse.move(p.x, p.y);
  await esperarFotogramas(pagina, 2);
  await pagina.mouse.down();
  if (terminaJuego) {
    await new Promise((listo) => setTimeout(listo, 500));
    await pagina.mouse.up();
    return;
  }
  await esperarFotogramas(pagina, 3);
  await pagina.mouse.up();
  await esperarFotogramas(pagina, 2);
}

async function tecla(pagina, nombre, fotogramasPulsada = 3) {
  await pagina.keyboard.down(nombre);
  await esperarFotogramas(pagina, fotogramasPulsada);
  await pagina.keyboard.up(nombre);
  await esperarFotogramas(pagina, 2);
}

// The checks: each prints its line and the run fails at the end if any failed.
let fallos = 0;
function comprobar(que, bien, detalle = '') {
  console.log(`${bien ? 'bien' : 'FALLO'} - ${que}${detalle ? ` (${detalle})` : ''}`);
  if (!bien) fallos += 1;
}
function terminar() {
  process.exit(fallos === 0 ? 0 : 1);
}

module.exports = {
  ANCHO, ALTO, servir, lanzar, abrirPagina, esperar, fotogramas, esperarFotogramas, rectCanvas,
  aPagina, captura, parecido, oscuro, clic, tecla, comprobar, terminar, grabarEn, leerRepeticion,
  lectura, cuantosDistintos, esperarTitulo,
};

// --- Sound: the PulseAudio null sink's recording (raw 16-bit stereo at 44.1 kHz) -------------
const BYTES_POR_SEGUNDO = 44100 * 4;

// The RMS (full scale 1) of the next stretch of the recording from now.
async function escuchar(grabacion, segundos) {
  const desde = Math.floor(fs.statSync(grabacion).size / 4) * 4;
  const hasta = desde + Math.floor(segundos * 44100) * 4;
  await esperar(() => fs.statSync(grabacion).size >= hasta, 30, 'la grabación sigue');
  const fd = fs.openSync(grabacion, 'r');
  const datos = Buffer.alloc(hasta - desde);
  fs.readSync(fd, datos, 0, datos.length, desde);
  fs.closeSync(fd);
  let suma = 0;
  for (let i = 0; i < datos.length; i += 2) suma += (datos.readInt16LE(i) / 32768) ** 2;
  return Math.sqrt(suma / (datos.length / 2));
}

// Waits until a tenth of a second of sound is above (or, with "bajo", below) the given RMS.
async function esperarSonido(grabacion, modo, umbral, segundos = 20) {
  const limite = Date.now() + segundos * 1000;
  let nivel = 0;
  while (Date.now() < limite) {
    nivel = await escuchar(grabacion, 0.1);
    if (modo === 'sobre' ? nivel > umbral : nivel < umbral) return nivel;
  }
  return nivel;
}

module.exports.escuchar = escuchar;
module.exports.esperarSonido = esperarSonido;
module.exports.BYTES_POR_SEGUNDO = BYTES_POR_SEGUNDO;
