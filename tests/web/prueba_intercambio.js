// The web game served by a real level exchange (plataformas-servidor on a free port, its SQLite
// store in a temporary folder, the site given by --sitio): the packs' panel lists the exchange's
// catalogue, paged, searched and ordered as its API is; a player's name is registered there; a
// level whose bytes do not match its hash and a server that is not there each say so and keep
// nothing; a pack chosen is kept and played, and its bests reach the level's record table, one
// made while the server is down once it is back, none twice; the pack's page on the server plays
// it in the browser. SITIO comes from prueba_web.sh; SERVIDOR (the server) and NIVEL (the level
// tool, which makes the authors' runs with the solver) from CTest.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const SERVIDOR = process.env.SERVIDOR;
const NIVEL = process.env.NIVEL;
const ASSETS = path.join(__dirname, '..', '..', 'assets');
const ORO = [255, 203, 0];
const RAIZ = '/progreso/paquetes';
const RELLENOS = 21; // with the two packs of the test, two pages of the catalogue (20 a page)

const sha256 = (datos) => crypto.createHash('sha256').update(datos).digest('hex');

// --- The exchange, as its own program ---------------------------------------------------------

// Started on `puerto` (0: a free one, which it prints) with its data in `datos`; resolves once
// it says it listens.
function arrancarServidor(datos, puerto = 0) {
  const proceso = spawn(SERVIDOR, ['--puerto', String(puerto), '--datos', datos, '--sitio', SITIO],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  proceso.stderr.on('data', (d) => process.stdout.write('# servidor: ' + d));
  return new Promise((listo, mal) => {
    let salida = '';
    const antesDeEscuchar = (estado) => mal(new Error(`el servidor terminó con ${estado}: ${salida}`));
    proceso.on('exit', antesDeEscuchar);
    proceso.stdout.on('data', (d) => {
      salida += d;
      const m = /escuchando en (http:\/\/[^/\s]+\/)/.exec(salida);
      if (m) {
        proceso.off('exit', antesDeEscuchar);
        listo({ proceso, url: m[1], puerto: Number(new URL(m[1]).port) });
      }
    });
  });
}

// Ended by its own process id, and waited for.
function pararServidor(servidor) {
  return new Promise((hecho) => {
    if (servidor.proceso.exitCode !== null || servidor.proceso.signalCode !== null) {
      hecho();
      return;
    }
    servidor.proceso.on('exit', () => hecho());
    servidor.proceso.kill('SIGTERM');
  });
}

async function api(url, ruta, opciones = {}) {
  const r = await fetch(new URL('api/v1/' + ruta, url), opciones);
  const cuerpo = await r.json();
  if (!r.ok) throw new Error(`${ruta}: ${r.status} ${JSON.stringify(cuerpo)}`);
  return cuerpo;
}

const registrar = (url, nombre) => api(url, 'jugadores', {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ nombre }),
});

// A pack of [level file, its author's replay] pairs, in play order.
const publicar = (url, token, nombre, niveles) => api(url, 'paquetes', {
  method: 'POST',
  headers: { 'Content-Type': 'application/json', Authorization: 'Bearer ' + token },
  body: JSON.stringify({
    nombre,
    niveles: niveles.map(([nivel, marca]) => ({
      nivel: fs.readFileSync(nivel).toString('base64'), marca: fs.readFileSync(marca).toString('base64'),
    })),
  }),
});

// A level file named as the solver wants (archivonivelK.dat, K its place in a pack) and the
// solver's route on it as a replay.
function conRuta(carpeta, k, origen) {
  fs.mkdirSync(carpeta, { recursive: true });
  const nivel = path.join(carpeta, `archivonivel${k}.dat`);
  if (origen.endsWith('.txt')) {
    const r = spawnSync(NIVEL, ['compilar', origen, nivel], { encoding: 'utf8' });
    if (r.status !== 0) throw new Error('nivel compilar: ' + r.stderr);
  } else {
    fs.copyFileSync(origen, nivel);
  }
  const marca = path.join(carpeta, `ruta${k}.rep`);
  const r = spawnSync(NIVEL, ['resolver', nivel, '--repeticion', marca], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error('nivel resolver: ' + r.stdout + r.stderr);
  return [nivel, marca];
}

// --- The page -------------------------------------------------------------------------------

// The page's clock steps an even 1/60 s per animation frame, however long the frame really took:
// the exchange counts a run only when each frame's time is one a game can take (at most 1/20 s),
// and software rendering on a busy machine can take longer than that. Run before the page's own
// scripts.
const RELOJ_DE_60 = `(() => {
  let ahora = performance.now();
  const pedirFotograma = window.requestAnimationFrame.bind(window);
  performance.now = () => ahora;
  window.requestAnimationFrame = (alFotograma) => pedirFotograma(() => {
    ahora += 1000 / 60;
    alFotograma(ahora);
  });
})();`;

async function abrirPanel(pagina) {
  await n.esperar(() => pagina.evaluate(() => Module.archivosListos === true), 60, 'los archivos');
  await pagina.click('#abrirPaquetes');
  await n.esperar(() => pagina.evaluate(() => !document.getElementById('paquetes').hidden), 10,
    'el panel de paquetes');
}

const catalogo = (pagina) => pagina.evaluate(() => ({
  visible: !document.getElementById('intercambio').hidden,
  paquetes: [...document.querySelectorAll('#catalogo li')].map((li) => ({
    hash: li.dataset.hash || null, texto: li.innerText.replace(/\s+/g, ' ').trim(),
  })),
  pagina: document.getElementById('paginaCatalogo').innerText,
  mensaje: document.getElementById('mensajeIntercambio').hidden ? ''
    : document.getElementById('mensajeIntercambio').innerText,
}));

// Waits for the catalogue to show what `bien` accepts; gives what it shows then.
async function esperarCatalogo(pagina, bien, que) {
  let visto = null;
  await n.esperar(async () => bien(visto = await catalogo(pagina)), 20, que).catch(() => {});
  return visto;
}

const mensajeIntercambio = (pagina) => pagina.evaluate(() => {
  const m = document.getElementById('mensajeIntercambio');
  return m.hidden ? '' : m.innerText;
});

const guardados = (pagina) => pagina.evaluate((raiz) =>
  (FS.analyzePath(raiz).exists ? FS.readdir(raiz).filter((x) => x !== '.' && x !== '..') : []), RAIZ);

// The best run of level 1 of the pack in the folder `carpeta`, as the game keeps it.
const mejorDelNivel1 = (pagina, carpeta) => pagina.evaluate((c) => {
  const nombre = FS.readdir('/progreso').find((f) => f.startsWith(c.slice(0, 60) + '-') &&
    f.endsWith('.mejor1.rep'));
  return nombre ? { nombre, bytes: Array.from(FS.readFile('/progreso/' + nombre)) } : null;
}, carpeta);

const enCola = (pagina) => pagina.evaluate(() => (FS.analyzePath('/progreso/intercambio/cola').exists
  ? FS.readdir('/progreso/intercambio/cola').filter((x) => x.endsWith('.rep')) : []));

const enviadas = (pagina) => pagina.evaluate(() => {
  try {
    return FS.readFile('/progreso/intercambio/enviadas.txt', { encoding: 'utf8' }).split('\n').filter(Boolean);
  } catch (e) {
    return [];
  }
});

// From the title to level 1 of the pack being played.
async function jugarNivel1(pagina) {
  await n.clic(pagina, 1000, 545);
  await n.esperar(async () => n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
    'la selección de nivel');
  await n.clic(pagina, 475, 555);
  await n.esperar(async () => !n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
    'el nivel 1');
}

// Walks right until the game keeps a new best run of level 1 (the level is a short walk to
// its flag); gives its bytes.
async function correrHastaLaBandera(pagina, carpeta) {
  const antes = await mejorDelNivel1(pagina, carpeta);
  await pagina.keyboard.down('KeyD');
  const nueva = await n.esperar(async () => {
    const m = await mejorDelNivel1(pagina, carpeta);
    return m && (!antes || Buffer.compare(Buffer.from(m.bytes), Buffer.from(antes.bytes)) !== 0) && m;
  }, 30, 'una marca nueva del nivel 1').finally(() => pagina.keyboard.up('KeyD'));
  return Buffer.from(nueva.bytes);
}

// The frames' times of a replay, for the output: what the server checks them against.
function tiemposDe(rep) {
  let suma = 0;
  let mayor = 0;
  for (let i = 16; i + 5 <= rep.length; i += 5) {
    const dt = rep.readFloatLE(i + 1);
    suma += dt;
    mayor = Math.max(mayor, dt);
  }
  return `${(rep.length - 16) / 5} fotogramas, ${suma.toFixed(3)} s, el más largo ${(mayor * 1000).toFixed(1)} ms`;
}

(async () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'intercambio-web-'));
  const datos = path.join(tmp, 'datos');
  let servidor = null;
  const lanzados = [];
  try {
    // The packs: a short walk to a flag, the game's first two levels, and fillers (another
    // short walk, under names of their own) to make a second page of the catalogue.
    const corto = path.join(tmp, 'corto.txt');
    fs.writeFileSync(corto, 'plataforma 1400 820\nbandera 700 900\n');
    const paseo = [conRuta(path.join(tmp, 'paseo'), 0, corto)];
    const otro = path.join(tmp, 'otro.txt');
    fs.writeFileSync(otro, 'plataforma 1600 820\nbandera 900 900\n');
    const relleno = [conRuta(path.join(tmp, 'relleno'), 0, otro)];
    const delJuego = [conRuta(path.join(tmp, 'juego'), 0, path.join(ASSETS, 'archivonivel0.dat')),
      conRuta(path.join(tmp, 'juego'), 1, path.join(ASSETS, 'archivonivel1.dat'))];
    const hashPaseo = sha256(fs.readFileSync(paseo[0][0]));

    servidor = await arrancarServidor(datos);
    console.log(`# el intercambio en ${servidor.url}`);
    const autora = await registrar(servidor.url, 'Autora');
    for (let k = 1; k <= RELLENOS; k += 1) {
      await publicar(servidor.url, autora.token, `Relleno ${String(k).padStart(2, '0')}`, relleno);
    }
    const pJuego = (await publicar(servidor.url, autora.token, 'Los del juego', delJuego)).paquete;
    const pPaseo = (await publicar(servidor.url, autora.token, 'Paseo corto', paseo)).paquete;

    const { navegador, cerrar } = await n.lanzar({ ancho: 1280, alto: 720 });
    lanzados.push(cerrar);
    const contexto = await navegador.createBrowserContext();
    let pagina = await contexto.newPage();
    await pagina.setViewport({ width: 1280, height: 720 });
    await pagina.setBypassServiceWorker(true);
    await pagina.evaluateOnNewDocument(RELOJ_DE_60);
    pagina.errores = [];
    pagina.on('pageerror', (e) => {
      if ((e.message || String(e)) !== 'ExitStatus') pagina.errores.push(e.message || String(e));
    });
    // Every run the page sends that the exchange answers, over every visit of this player.
    const respondidas = [];
    const contarEnvios = (p) => p.on('response', (r) => {
      if (r.request().method() === 'POST' && /\/api\/v1\/niveles\/[0-9a-f]{64}\/marcas$/.test(r.url())) {
        respondidas.push(r.status());
      }
    });
    contarEnvios(pagina);
    await pagina.goto(servidor.url, { waitUntil: 'load' });
    await n.esperarTitulo(pagina);
    await abrirPanel(pagina);

    // The catalogue, newest first, a page at a time.
    let visto = await esperarCatalogo(pagina, (c) => c.visible && c.paquetes.length === 20,
      'la primera página del catálogo');
    const recientes = await api(servidor.url, 'paquetes?orden=recientes');
    const conPaseo = visto.paquetes.find((p) => p.hash === pPaseo);
    n.comprobar('servido por el intercambio, el panel lista su catálogo, lo más nuevo primero',
      visto.visible && visto.paquetes.map((p) => p.hash).join() ===
      recientes.paquetes.map((p) => p.hash).join() && recientes.total === RELLENOS + 2,
      JSON.stringify(visto.paquetes.slice(0, 2)));
    n.comprobar('cada uno con su autor, sus niveles y sus jugadores',
      conPaseo && /^Paseo corto de Autora · 1 nivel · 1 jugador Jugar$/.test(conPaseo.texto),
      conPaseo && conPaseo.texto);
    n.comprobar('en páginas como las da el intercambio', visto.pagina === 'Página 1 de 2', visto.pagina);
    await pagina.click('#paginaSiguiente');
    visto = await esperarCatalogo(pagina, (c) => c.pagina === 'Página 2 de 2' && c.paquetes.length === 3,
      'la segunda página');
    const pagina2 = await api(servidor.url, 'paquetes?orden=recientes&pagina=2');
    n.comprobar('la segunda página tiene el resto', visto.paquetes.length === 3 &&
      visto.paquetes.map((p) => p.hash).join() === pagina2.paquetes.map((p) => p.hash).join(),
      JSON.stringify(visto));
    n.comprobar('y no hay una tercera', await pagina.$eval('#paginaSiguiente', (b) => b.disabled));

    // Searched by name, ignoring case.
    await pagina.type('#buscarIntercambio', 'PASEO');
    await pagina.click('#formularioBusqueda button');
    visto = await esperarCatalogo(pagina, (c) => c.paquetes.length === 1 && c.pagina === 'Página 1 de 1',
      'la búsqueda');
    n.comprobar('buscar por el nombre da ese paquete solo',
      visto.paquetes.length === 1 && visto.paquetes[0].hash === pPaseo, JSON.stringify(visto));
    await pagina.$eval('#buscarIntercambio', (e) => { e.value = 'no hay tal'; });
    await pagina.click('#formularioBusqueda button');
    visto = await esperarCatalogo(pagina, (c) => c.paquetes.length === 1 && !c.paquetes[0].hash,
      'la búsqueda vacía');
    n.comprobar('una búsqueda sin paquetes lo dice',
      /Ningún paquete se llama así/.test(visto.paquetes.map((p) => p.texto).join()), JSON.stringify(visto));
    await pagina.$eval('#buscarIntercambio', (e) => { e.value = ''; });
    await pagina.click('#formularioBusqueda button');
    await esperarCatalogo(pagina, (c) => c.paquetes.length === 20, 'el catálogo entero');

    // A name: one taken is refused in Spanish, a free one is kept with its token.
    await pagina.type('#nombreIntercambio', 'autora');
    await pagina.click('#formularioNombre button');
    const tomado = await n.esperar(() => mensajeIntercambio(pagina), 10, 'la respuesta al nombre').catch(() => '');
    n.comprobar('un nombre que ya es de otro se rechaza, en castellano',
      /«autora» ya es de otro jugador/.test(tomado), tomado);
    await pagina.$eval('#nombreIntercambio', (e) => { e.value = ''; });
    await pagina.type('#nombreIntercambio', 'Jugadora');
    await pagina.click('#formularioNombre button');
    const jugadora = await n.esperar(() => pagina.evaluate(() =>
      JSON.parse(localStorage.getItem('plataformas.intercambio.jugador') || 'null')), 10, 'el nombre guardado')
      .catch(() => null);
    n.comprobar('un nombre libre queda registrado, su clave en el navegador',
      jugadora && jugadora.nombre === 'Jugadora' && /^[0-9a-f]{64}$/.test(jugadora.token), JSON.stringify(jugadora));
    const dice = await pagina.$eval('#jugadorIntercambio', (e) => e.innerText);
    n.comprobar('y el panel dice con qué nombre van los tiempos', /como «Jugadora»/.test(dice) &&
      await pagina.$eval('#formularioNombre', (f) => f.hidden), dice);

    // A level that arrives changed: refused, nothing kept.
    await pagina.setRequestInterception(true);
    const cambiar = (peticion) => {
      if (peticion.url().endsWith('/api/v1/niveles/' + hashPaseo)) {
        const bytes = Buffer.from(fs.readFileSync(paseo[0][0]));
        bytes[bytes.length - 1] ^= 1;
        peticion.respond({ status: 200, contentType: 'application/octet-stream', body: bytes });
      } else {
        peticion.continue();
      }
    };
    pagina.on('request', cambiar);
    const elegirPaseo = () => pagina.evaluate((h) =>
      document.querySelector(`#catalogo li[data-hash="${h}"] button`).click(), pPaseo);
    await elegirPaseo();
    const cambiado = await n.esperar(async () => {
      const m = await mensajeIntercambio(pagina);
      return /no llegó/.test(m) && m;
    }, 20, 'el aviso del nivel cambiado').catch(() => mensajeIntercambio(pagina));
    n.comprobar('un nivel que no coincide con su SHA-256 se rechaza, en castellano',
      cambiado === 'El nivel 1 de «Paseo corto» no llegó tal como se publicó (su SHA-256 no coincide): ' +
      'no se ha guardado nada.', cambiado);
    n.comprobar('y no se guarda nada', (await guardados(pagina)).length === 0, (await guardados(pagina)).join());
    pagina.off('request', cambiar);
    await pagina.setRequestInterception(false);

    // The server gone: said so, nothing kept.
    await pararServidor(servidor);
    await elegirPaseo();
    const sinServidor = await n.esperar(async () => {
      const m = await mensajeIntercambio(pagina);
      return /No se pudo llegar/.test(m) && m;
    }, 20, 'el aviso sin servidor').catch(() => mensajeIntercambio(pagina));
    n.comprobar('sin el servidor, la página lo dice',
      sinServidor === 'No se pudo llegar al intercambio de niveles: comprueba la conexión y vuelve a intentarlo.',
      sinServidor);
    n.comprobar('y tampoco guarda nada', (await guardados(pagina)).length === 0);
    servidor = await arrancarServidor(datos, servidor.puerto);

    // Chosen again with the server back: kept under its hash, as a pack opened from a folder,
    // and played.
    await Promise.all([pagina.waitForNavigation({ waitUntil: 'load' }), elegirPaseo()]);
    n.comprobar('elegir un paquete abre la página en él',
      new URL(pagina.url()).searchParams.get('paquete') === pPaseo, pagina.url());
    await n.esperarTitulo(pagina);
    const carpeta = await pagina.evaluate((ruta) => ({
      args: Module.arguments,
      archivos: FS.readdir(ruta).filter((x) => x !== '.' && x !== '..').sort(),
      nivel: Array.from(FS.readFile(ruta + '/archivonivel0.dat')),
      nombre: FS.readFile(ruta + '/nombre.txt', { encoding: 'utf8' }),
    }), `${RAIZ}/${pPaseo}`);
    n.comprobar('el juego empieza en el paquete guardado', carpeta.args.includes(`${RAIZ}/${pPaseo}`),
      JSON.stringify(carpeta.args));
    n.comprobar('con los niveles tal como se publicaron y su nombre',
      sha256(Buffer.from(carpeta.nivel)) === hashPaseo && carpeta.nombre === 'Paseo corto\n' &&
      carpeta.archivos.join() === 'archivonivel0.dat,intercambio.json,nombre.txt', carpeta.archivos.join());

    // A best, with the clock on: its run goes to the level's record table.
    await n.tecla(pagina, 'KeyT');
    await jugarNivel1(pagina);
    await n.esperarFotogramas(pagina, 90); // a slow start: the next run can beat it
    const primera = await correrHastaLaBandera(pagina, pPaseo);
    console.log('# la primera marca: ' + tiemposDe(primera));
    const tabla = () => api(servidor.url, `niveles/${hashPaseo}/marcas`);
    const deJugadora = async (marca) => {
      const t = await tabla();
      const linea = (t.marcas || []).find((m) => m.jugador === 'Jugadora');
      return linea && linea.marca === marca && linea;
    };
    const linea1 = await n.esperar(() => deJugadora(sha256(primera)), 30, 'la marca en la tabla')
      .catch(() => null);
    n.comprobar('un récord en un paquete del intercambio llega a la tabla del nivel', linea1 !== null,
      JSON.stringify(await tabla()));
    const avisado = await n.esperar(async () => {
      const t = await pagina.$eval('#avisoIntercambio', (e) => e.innerText);
      return /^Tu tiempo \d:\d\d\.\d{3} está en la tabla de récords del intercambio\.$/.test(t) && t;
    }, 10, 'el aviso del envío').catch(() => '');
    n.comprobar('la página dice que está en la tabla', avisado !== '', avisado);

    // A best made while the server is down waits in the queue and goes once it is back.
    await pararServidor(servidor);
    await n.esperar(async () => n.parecido((await n.captura(pagina)).color(100, 100), ORO), 30,
      'la selección otra vez');
    await n.clic(pagina, 475, 555);
    const segunda = await correrHastaLaBandera(pagina, pPaseo);
    console.log('# la segunda marca: ' + tiemposDe(segunda));
    const cola = await n.esperar(async () => {
      const c = await enCola(pagina);
      return c.length > 0 && c;
    }, 20, 'la marca en la cola').catch(() => []);
    n.comprobar('sin el servidor, la marca queda en la cola', cola.length === 1 &&
      cola[0] === `${hashPaseo}.${sha256(segunda)}.rep`, cola.join());
    servidor = await arrancarServidor(datos, servidor.puerto);
    const linea2 = await n.esperar(() => deJugadora(sha256(segunda)), 30, 'la segunda marca en la tabla')
      .catch(() => null);
    n.comprobar('con el servidor de vuelta, se envía sola y es el nuevo récord', linea2 !== null &&
      linea2.segundos < linea1.segundos, JSON.stringify(await tabla()));
    await n.esperar(async () => (await enCola(pagina)).length === 0, 10, 'la cola vacía').catch(() => {});
    n.comprobar('y sale de la cola', (await enCola(pagina)).length === 0);

    // A run the exchange refuses (here the best's file cut short) is said and written down, and
    // a token it does not know leaves the run queued for a later visit.
    const recortada = (frames) => segunda.subarray(0, segunda.length - 5 * frames);
    const nombreMejor = (await mejorDelNivel1(pagina, pPaseo)).nombre;
    const escribirMejor = (bytes) => pagina.evaluate((ruta, b) => FS.writeFile(ruta, new Uint8Array(b)),
      '/progreso/' + nombreMejor, Array.from(bytes));
    const aviso = (patron) => n.esperar(async () => {
      const t = await pagina.$eval('#avisoIntercambio', (e) => e.innerText);
      return patron.test(t) && t;
    }, 20, 'el aviso ' + patron).catch(() => '');
    await escribirMejor(recortada(10));
    const rechazo = await aviso(/^El intercambio no aceptó tu tiempo: ./);
    n.comprobar('una marca que el intercambio rechaza se dice', rechazo !== '', rechazo);
    await n.esperar(async () => (await enviadas(pagina)).length === 3, 10, 'apuntada').catch(() => {});
    n.comprobar('y se apunta como respondida, fuera de la cola',
      (await enviadas(pagina))[2] === sha256(recortada(10)) && (await enCola(pagina)).length === 0);
    await pagina.evaluate(() => localStorage.setItem('plataformas.intercambio.jugador',
      JSON.stringify({ nombre: 'Jugadora', token: 'f'.repeat(64) })));
    await escribirMejor(recortada(20));
    const noConocido = await aviso(/no reconoce tu nombre «Jugadora»/);
    n.comprobar('con una clave que el intercambio no conoce, se dice', noConocido !== '', noConocido);
    n.comprobar('y la marca sigue en la cola', (await enCola(pagina)).join() ===
      `${hashPaseo}.${sha256(recortada(20))}.rep`, (await enCola(pagina)).join());
    await pagina.evaluate((j) => localStorage.setItem('plataformas.intercambio.jugador', j),
      JSON.stringify(jugadora));

    // None sent twice, even on the next visit, where what was left queued goes.
    await pagina.reload({ waitUntil: 'load' });
    await n.esperarTitulo(pagina);
    await n.esperar(() => pagina.evaluate(() => window.EnvioMarcas.revisiones >= 2), 30, 'dos revisiones');
    const apuntadas = await enviadas(pagina);
    n.comprobar('cada marca se envió una vez, también tras volver',
      respondidas.join() === '201,201,422,401,422' && apuntadas.join() ===
      [primera, segunda, recortada(10), recortada(20)].map(sha256).join() &&
      (await enCola(pagina)).length === 0, `${respondidas.join()} / ${apuntadas.length}`);

    // Most played first: the pack with a player's run.
    await abrirPanel(pagina);
    await pagina.select('#ordenIntercambio', 'jugados');
    const jugados = await api(servidor.url, 'paquetes?orden=jugados');
    visto = await esperarCatalogo(pagina, (c) => c.paquetes.length === 20 && c.paquetes[0].hash === pPaseo,
      'los más jugados');
    n.comprobar('«los más jugados» ordena como el intercambio, este paquete primero',
      visto.paquetes[0].hash === pPaseo && jugados.paquetes[0].hash === pPaseo &&
      visto.paquetes.map((p) => p.hash).join() === jugados.paquetes.map((p) => p.hash).join() &&
      / · guardado aquí Jugar$/.test(visto.paquetes[0].texto), JSON.stringify(visto.paquetes.slice(0, 2)));
    n.comprobar('la página no tuvo errores', pagina.errores.length === 0, pagina.errores.join(' | '));
    await contexto.close();

    // The pack's page on the server, in a browser that keeps nothing yet: its link plays the
    // pack in the page, downloaded before the game starts.
    const html = await (await fetch(new URL('paquetes/' + pJuego, servidor.url))).text();
    const enlace = /<a href="([^"]+)">Jugar en el navegador<\/a>/.exec(html);
    n.comprobar('la página del paquete en el servidor enlaza el juego del navegador',
      enlace !== null && enlace[1] === '/?paquete=' + pJuego, enlace && enlace[1]);
    const nuevo = await navegador.createBrowserContext();
    pagina = await nuevo.newPage();
    await pagina.setViewport({ width: 1280, height: 720 });
    await pagina.goto(new URL(enlace ? enlace[1] : '/', servidor.url).toString(), { waitUntil: 'load' });
    await n.esperarTitulo(pagina);
    const enlazado = await pagina.evaluate((ruta) => ({
      args: Module.arguments,
      niveles: FS.analyzePath(ruta).exists ? FS.readdir(ruta).filter((x) => x.endsWith('.dat')).sort()
        .map((x) => Array.from(FS.readFile(ruta + '/' + x))) : [],
    }), `${RAIZ}/${pJuego}`);
    n.comprobar('el enlace juega el paquete en la página, con sus dos niveles tal como se publicaron',
      enlazado.args.includes(`${RAIZ}/${pJuego}`) && enlazado.niveles.length === 2 &&
      enlazado.niveles.map((b) => sha256(Buffer.from(b))).join() ===
      delJuego.map(([nivel]) => sha256(fs.readFileSync(nivel))).join(), JSON.stringify(enlazado.args));
    await jugarNivel1(pagina);
    const c = await n.captura(pagina);
    n.comprobar('y su primer nivel se juega', !n.parecido(c.color(100, 100), ORO));

    // A link to a pack the exchange does not have: the game's own levels, and the panel says why.
    const nada = '0'.repeat(64);
    await pagina.goto(new URL('/?paquete=' + nada, servidor.url).toString(), { waitUntil: 'load' });
    await n.esperarTitulo(pagina);
    const sinPaquete = await pagina.evaluate(() => ({
      args: Module.arguments, panel: !document.getElementById('paquetes').hidden,
      mensaje: document.getElementById('mensajePaquetes').innerText, url: location.search,
    }));
    n.comprobar('un enlace a un paquete que no hay juega los niveles del juego y dice por qué',
      sinPaquete.args.length === 0 && sinPaquete.panel && sinPaquete.url === '' &&
      sinPaquete.mensaje === `El intercambio responde: no hay ningún paquete ${nada}`, JSON.stringify(sinPaquete));
    n.comprobar('sin guardar nada', !(await guardados(pagina)).includes(nada));
    await nuevo.close();
  } catch (x) {
    n.comprobar(`la prueba sigue hasta el final: ${x.message}`, false);
  } finally {
    for (const cerrar of lanzados) await cerrar();
    if (servidor) await pararServidor(servidor);
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  n.terminar();
})();
