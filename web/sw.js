// The site's service worker: it keeps one build of the game, every file of it, in a cache named
// after that build, so that after one visit the game loads and plays with no network. The page
// comes from the network whenever there is one and names its own build's files, which come from
// that build's cache or else the network; a new build's worker fills its own cache whole before
// it takes over and then drops the old one, so a page never runs on files of two builds.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'plataformas-' + VERSION;
const ARCHIVOS = [@ARCHIVOS@];
const ESPERA_RED_MS = 4000; // a page that does not arrive by then comes from the cache

self.addEventListener('install', (evento) => {
  evento.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // A file named by its build may come from the browser's own cache (it is that build's); the
    // page is asked of the server.
    await cache.addAll(ARCHIVOS.map((a) => new Request(a, { cache: a.includes('?v=') ? 'default' : 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (evento) => {
  evento.waitUntil((async () => {
    for (const nombre of await caches.keys()) {
      if (nombre.startsWith('plataformas-') && nombre !== CACHE) await caches.delete(nombre);
    }
    await self.clients.claim();
  })());
});

async function desdeLaRed(peticion) {
  let plazo;
  const tarde = new Promise((_, mal) => { plazo = setTimeout(() => mal(new Error('tarde')), ESPERA_RED_MS); });
  try {
    const respuesta = await Promise.race([fetch(peticion), tarde]);
    return respuesta.ok ? respuesta : null;
  } catch (e) {
    return null;
  } finally {
    clearTimeout(plazo);
  }
}

async function pagina(peticion) {
  const red = await desdeLaRed(peticion);
  if (red) return red;
  const guardada = await caches.match('index.html', { cacheName: CACHE });
  return guardada || fetch(peticion);
}

async function archivo(peticion) {
  const guardado = await caches.match(peticion, { cacheName: CACHE });
  return guardado || fetch(peticion);
}

self.addEventListener('fetch', (evento) => {
  const peticion = evento.request;
  const url = new URL(peticion.url);
  // A level exchange serving the site answers its API on the same origin: never from a cache.
  if (peticion.method !== 'GET' || url.origin !== self.location.origin || url.pathname.startsWith('/api/')) return;
  evento.respondWith(peticion.mode === 'navigate' ? pagina(peticion) : archivo(peticion));
});
