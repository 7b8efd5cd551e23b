// The site as an installable, offline game: its manifest is valid and the page installable, the
// page is controlled by its service worker, which keeps exactly this build's files; with the
// server stopped and the browser's own cache off the reloaded page still plays; and a new build
// on the server replaces the kept one on the next visit, never mixed with it.
// SITIO comes from prueba_web.sh; what is served is its portal zip unpacked, where a new build
// can then be made.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const WEB = path.join(__dirname, '..', '..', 'web');
const ICONOS = path.join(__dirname, '..', '..', 'escritorio', 'iconos');
const ORO = [255, 203, 0];

// The build the page runs, the files it fetched (with the build each named) and what the
// service worker keeps.
async function estado(pagina) {
  return pagina.evaluate(async () => {
    // The site's own files: the page also asks /api/ whether a level exchange serves it, which
    // is no file of the build.
    const cargados = performance.getEntriesByType('resource').map((e) => new URL(e.name))
      .filter((u) => u.origin === location.origin && !u.pathname.startsWith('/api/'))
      .map((u) => u.pathname.slice(1) + u.search);
    // Only the page's own build's cache is opened: opening another by its name, which the
    // new worker may have dropped since keys() answered, would make it again, empty.
    const caches_ = {};
    for (const nombre of await caches.keys()) {
      caches_[nombre] = nombre !== `plataformas-${VERSION}` ? null
        : (await (await caches.open(nombre)).keys())
          .map((r) => new URL(r.url).pathname.slice(1) + new URL(r.url).search).sort();
    }
    return {
      version: VERSION, cargados, caches: caches_,
      controlada: navigator.serviceWorker.controller !== null,
      trabajador: navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL,
    };
  });
}

// Level 1 from the title, and a few steps to the right: the read-out of the position moves.
async function jugarUnPoco(pagina) {
  await n.clic(pagina, 1000, 545);
  await n.esperar(async () => n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
    'la selección').catch(() => {});
  await n.clic(pagina, 475, 555);
  await n.esperar(async () => !n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
    'el nivel 1').catch(() => {});
  const antes = n.lectura(await n.captura(pagina));
  await n.tecla(pagina, 'KeyD', 30);
  const despues = n.lectura(await n.captura(pagina));
  return n.cuantosDistintos(antes, despues);
}

// What the site's own script makes of a web folder: a new build, as the web build would write it.
function construir(web, sitio) {
  execFileSync('cmake', [`-DFUENTE=${web}`, `-DICONOS=${ICONOS}`, `-DSITIO=${sitio}`, '-P',
    path.join(WEB, 'sitio.cmake')], { stdio: 'inherit' });
  return fs.readFileSync(path.join(sitio, 'version.txt'), 'utf8').trim();
}

(async () => {
  // The site served is the portal's zip unpacked: within the portals' limits, every file at its
  // root, and the whole game.
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'sitio-'));
  const sitio = path.join(tmp, 'sitio');
  const nombres = JSON.parse(execFileSync('python3', ['-c', `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    z.extractall(sys.argv[2])
    print(json.dumps(z.namelist()))`, path.join(SITIO, 'plataformas-web.zip'), sitio], { encoding: 'utf8' }));
  const delSitio = fs.readdirSync(SITIO).filter((f) => !/^(.*\.zip|version\.txt)$/.test(f)).sort();
  n.comprobar('el zip para portales lleva todo el sitio, con index.html en su raíz',
    JSON.stringify([...nombres].sort()) === JSON.stringify(delSitio), nombres.join(' '));
  n.comprobar('y cumple sus límites: a lo sumo 1000 archivos, rutas de menos de 240 caracteres',
    nombres.length <= 1000 && nombres.every((f) => f.length < 240 && !f.startsWith('/') && !f.includes('..')));
  const v1 = fs.readFileSync(path.join(SITIO, 'version.txt'), 'utf8').trim();
  let servidor = await n.servir(sitio);
  const { puerto, url } = servidor;
  const { navegador, cerrar } = await n.lanzar({ ancho: 1280, alto: 720 });
  try {
    const pagina = await n.abrirPagina(navegador, url, { ancho: 1280, alto: 720 });
    await n.esperarTitulo(pagina);
    const cdp = await pagina.createCDPSession();

    // The manifest as the browser reads it, and whether it would install the page.
    const { errors, data } = await cdp.send('Page.getAppManifest');
    const manifiesto = JSON.parse(data || '{}');
    n.comprobar('el manifiesto se lee sin errores', errors.length === 0, JSON.stringify(errors));
    n.comprobar('con nombre, pantalla completa y apaisado',
      manifiesto.name === 'Plataformas' && manifiesto.short_name === 'Plataformas' &&
      ['fullscreen', 'standalone'].includes(manifiesto.display) &&
      manifiesto.orientation === 'landscape', JSON.stringify(manifiesto));
    const lados = (manifiesto.icons || []).map((i) => i.sizes).sort();
    n.comprobar('con iconos de 192 y 512 px', JSON.stringify(lados) === '["192x192","512x512"]',
      JSON.stringify(lados));
    for (const icono of manifiesto.icons || []) {
      const medida = await pagina.evaluate(async (src) => {
        const b = await createImageBitmap(await (await fetch(src)).blob());
        return `${b.width}x${b.height}`;
      }, icono.src);
      n.comprobar(`el icono ${icono.sizes} mide eso`, medida === icono.sizes, medida);
    }

    // The service worker takes the page over and keeps this build, whole.
    await n.esperar(() => pagina.evaluate(() => navigator.serviceWorker.controller !== null), 30,
      'el service worker').catch(() => {});
    let e = await estado(pagina);
    n.comprobar('la página la controla su service worker', e.controlada && /\/sw\.js$/.test(e.trabajador),
      String(e.trabajador));
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    n.comprobar('el navegador la puede instalar', installabilityErrors.length === 0,
      JSON.stringify(installabilityErrors));
    n.comprobar('la página dice la versión del sitio', e.version === v1, `${e.version} / ${v1}`);
    // Every file of the site but the worker itself, the zip and the build's name.
    const esperados = fs.readdirSync(sitio).filter((f) => !/^(sw\.js|.*\.zip|version\.txt)$/.test(f))
      .map((f) => (f === 'index.html' ? f : `${f}?v=${v1}`)).sort();
    n.comprobar('guarda una sola compilación, con todos sus archivos',
      JSON.stringify(e.caches) === JSON.stringify({ [`plataformas-${v1}`]: esperados }),
      JSON.stringify(e.caches));
    const propios = e.cargados.filter((c) => !c.startsWith('sw.js'));
    n.comprobar('la página pidió cada archivo con el nombre de su compilación',
      propios.length >= 5 && propios.every((c) => c.endsWith(`?v=${v1}`)), propios.join(' '));

    // No network: the server gone and the browser's own cache off; the page comes back whole.
    await servidor.cerrar();
    await pagina.setCacheEnabled(false);
    await pagina.reload({ waitUntil: 'load' });
    await n.esperarTitulo(pagina);
    e = await estado(pagina);
    n.comprobar('sin red la página vuelve, de la misma compilación', e.version === v1, e.version);
    const cambios = await jugarUnPoco(pagina);
    n.comprobar('y se juega: mantener D mueve al jugador', cambios > 20, `${cambios} puntos`);

    // A new build on the server: the next visit runs it, every file of it, and then only it is
    // kept; with the network gone again, it is the new build that comes back.
    const web2 = path.join(tmp, 'web');
    fs.cpSync(WEB, web2, { recursive: true });
    fs.appendFileSync(path.join(web2, 'tactil.js'), '// otra compilación\n');
    const v2 = construir(web2, sitio);
    n.comprobar('la nueva compilación tiene otro nombre', v2 !== v1, `${v1} -> ${v2}`);
    servidor = await n.servir(sitio, { puerto });
    await pagina.setCacheEnabled(true);
    await pagina.goto(url, { waitUntil: 'load' });
    await n.esperarTitulo(pagina);
    e = await estado(pagina);
    n.comprobar('la visita siguiente ya es la nueva compilación', e.version === v2, e.version);
    const mezcla = e.cargados.filter((c) => !c.startsWith('sw.js') && !c.endsWith(`?v=${v2}`));
    n.comprobar('sin ningún archivo de la anterior', mezcla.length === 0, mezcla.join(' '));
    await n.esperar(async () => {
      const c = (await estado(pagina)).caches;
      return Object.keys(c).length === 1 && c[`plataformas-${v2}`] ? c : null;
    }, 30, 'solo la caché nueva').catch(() => {});
    e = await estado(pagina);
    n.comprobar('y la caché guarda solo la nueva', Object.keys(e.caches).join() === `plataformas-${v2}`,
      Object.keys(e.caches).join());
    await servidor.cerrar();
    await pagina.setCacheEnabled(false);
    await pagina.reload({ waitUntil: 'load' });
    await n.esperarTitulo(pagina);
    e = await estado(pagina);
    n.comprobar('sin red vuelve la nueva', e.version === v2, e.version);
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
