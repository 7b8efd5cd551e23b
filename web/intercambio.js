// The level exchange from the page, when the site is served by one (its API answers on this
// origin): the packs' panel lists its catalogue beside the packs kept in this browser, searched
// by name, newest, most played or most finished, a page at a time as the API pages it. A pack
// chosen there, or named by the exchange's own page (?paquete=HASH), is downloaded, each level
// checked against its SHA-256, kept like a pack opened from a folder and played. The player's
// name for this exchange is registered here too; its token stays in the browser's storage, for
// the bests sent by web/envio_marcas.js.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const API = '/api/v1/';
  const HASH = /^[0-9a-f]{64}$/;
  const CLAVE_JUGADOR = 'plataformas.intercambio.jugador';
  // Written beside a downloaded pack's levels: where it came from and what it is.
  const ARCHIVO_ORIGEN = 'intercambio.json';
  const NO_LLEGA = 'No se pudo llegar al intercambio de niveles: comprueba la conexión y ' +
    'vuelve a intentarlo.';

  // A refusal of the exchange, with its own words in Spanish when it gave them.
  class ErrorIntercambio extends Error {
    constructor(mensaje, estado = 0) {
      super(mensaje);
      this.estado = estado;
    }
  }

  // A request to the API; any answer that is not a success becomes an ErrorIntercambio: the
  // server's {"error"} when it sent one, else the status.
  async function pedir(ruta, opciones = {}) {
    let respuesta;
    try {
      respuesta = await fetch(API + ruta, { cache: 'no-store', ...opciones });
    } catch (x) {
      throw new ErrorIntercambio(NO_LLEGA);
    }
    if (respuesta.ok) return respuesta;
    let motivo = '';
    try {
      const cuerpo = await respuesta.json();
      if (cuerpo && typeof cuerpo.error === 'string') motivo = cuerpo.error;
    } catch (x) { /* not the exchange's JSON */ }
    throw new ErrorIntercambio(motivo ? 'El intercambio responde: ' + motivo
      : `El intercambio de niveles respondió con el estado ${respuesta.status}.`, respuesta.status);
  }

  async function pedirJson(ruta, opciones) {
    const respuesta = await pedir(ruta, opciones);
    try {
      return await respuesta.json();
    } catch (x) {
      throw new ErrorIntercambio('El intercambio de niveles respondió algo que no se entiende.');
    }
  }

  const hex = (bytes) => [...new Uint8Array(bytes)].map((b) => b.toString(16).padStart(2, '0')).join('');

  // Needs a secure context: HTTPS, or this very machine (127.0.0.1, localhost).
  async function sha256(bytes) {
    if (!window.crypto || !crypto.subtle) {
      throw new ErrorIntercambio('Este navegador no puede comprobar los archivos del intercambio ' +
        '(hace falta una conexión segura, HTTPS).');
    }
    return hex(await crypto.subtle.digest('SHA-256', bytes));
  }

  // --- The player's name on this exchange -----------------------------------------------------

  function jugador() {
    try {
      const j = JSON.parse(localStorage.getItem(CLAVE_JUGADOR));
      if (j && typeof j.nombre === 'string' && typeof j.token === 'string' && HASH.test(j.token)) return j;
    } catch (x) { /* no storage, or nothing usable in it */ }
    return null;
  }

  async function registrar(nombre) {
    const cuerpo = await pedirJson('jugadores', {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ nombre }),
    }).catch((x) => {
      if (x.estado === 409) {
        throw new ErrorIntercambio(`El nombre «${nombre}» ya es de otro jugador en este ` +
          'intercambio: elige otro.', 409);
      }
      throw x;
    });
    if (typeof cuerpo.token !== 'string' || !HASH.test(cuerpo.token)) {
      throw new ErrorIntercambio('El intercambio de niveles no devolvió una clave para ese nombre.');
    }
    try {
      localStorage.setItem(CLAVE_JUGADOR, JSON.stringify({ nombre: cuerpo.nombre, token: cuerpo.token }));
    } catch (x) {
      throw new ErrorIntercambio('Este navegador no deja guardar datos: no puede recordar tu nombre.');
    }
  }

  // --- A pack from the exchange into the browser -----------------------------------------------

  // Downloads the pack, checks every level against its hash and keeps it in the folder named
  // by the pack's hash, or keeps nothing and throws with what went wrong. `progreso` hears of
  // each level as it arrives.
  async function traerPaquete(hash, progreso = () => {}) {
    const detalle = await pedirJson('paquetes/' + hash);
    const niveles = Array.isArray(detalle.niveles) ? detalle.niveles.map((n) => n && n.hash) : [];
    if (niveles.length < 1 || niveles.length > 4 || !niveles.every((h) => HASH.test(h))) {
      throw new ErrorIntercambio('El intercambio de niveles describe ese paquete de un modo que no se entiende.');
    }
    const nombre = typeof detalle.nombre === 'string' && detalle.nombre.trim() ? detalle.nombre : hash;
    const archivos = {};
    for (let k = 0; k < niveles.length; k += 1) {
      progreso(k, niveles.length, nombre);
      const bytes = new Uint8Array(await (await pedir('niveles/' + niveles[k])).arrayBuffer()
        .catch(() => { throw new ErrorIntercambio(NO_LLEGA); }));
      if (await sha256(bytes) !== niveles[k]) {
        throw new ErrorIntercambio(`El nivel ${k + 1} de «${nombre}» no llegó tal como se publicó ` +
          '(su SHA-256 no coincide): no se ha guardado nada.');
      }
      archivos[`archivonivel${k}.dat`] = bytes;
    }
    const texto = new TextEncoder();
    archivos['nombre.txt'] = texto.encode(nombre.replace(/[\r\n]+/g, ' ') + '\n');
    archivos[ARCHIVO_ORIGEN] = texto.encode(JSON.stringify({
      servidor: location.origin, paquete: hash, nombre,
      autor: typeof detalle.autor === 'string' ? detalle.autor : '', niveles,
    }) + '\n');
    await window.Paquetes.guardarPaquete(hash, archivos);
  }

  // A kept pack's record of where it came from, when it came from this exchange.
  function origenDe(carpeta) {
    try {
      const o = JSON.parse(FS.readFile(`${window.Paquetes.RAIZ}/${carpeta}/${ARCHIVO_ORIGEN}`,
        { encoding: 'utf8' }));
      if (o && o.servidor === location.origin && Array.isArray(o.niveles)) return o;
    } catch (x) { /* not from an exchange */ }
    return null;
  }

  // --- The panel --------------------------------------------------------------------------------

  const consulta = { orden: 'recientes', buscar: '', pagina: 1 };
  let descargando = false;

  function decir(texto) {
    $('mensajeIntercambio').textContent = texto;
    $('mensajeIntercambio').hidden = !texto;
  }

  function mostrarJugador() {
    const j = jugador();
    $('jugadorIntercambio').textContent = j
      ? `Tus mejores tiempos en sus paquetes van a sus tablas de récords como «${j.nombre}».`
      : 'Elige un nombre para que tus mejores tiempos en sus paquetes vayan a sus tablas de récords.';
    $('formularioNombre').hidden = j !== null;
  }

  function mostrarCatalogo(respuesta) {
    const lista = $('catalogo');
    lista.textContent = '';
    const paquetes = Array.isArray(respuesta.paquetes) ? respuesta.paquetes : [];
    if (paquetes.length === 0) {
      const li = document.createElement('li');
      li.textContent = consulta.buscar ? `Ningún paquete se llama así («${consulta.buscar}»).`
        : 'El intercambio no tiene paquetes todavía.';
      lista.append(li);
    }
    for (const p of paquetes) {
      if (!p || !HASH.test(p.hash)) continue;
      const li = document.createElement('li');
      li.dataset.hash = p.hash;
      const datos = document.createElement('span');
      datos.className = 'datos';
      datos.textContent = String(p.nombre);
      const detalle = document.createElement('small');
      const niveles = Number(p.niveles) === 1 ? '1 nivel' : `${Number(p.niveles)} niveles`;
      const jugadores = Number(p.jugadores) === 1 ? '1 jugador' : `${Number(p.jugadores)} jugadores`;
      detalle.textContent = `de ${p.autor} · ${niveles} · ${jugadores}` +
        (window.Paquetes.existe(`${window.Paquetes.RAIZ}/${p.hash}`) ? ' · guardado aquí' : '');
      datos.append(detalle);
      const jugarlo = document.createElement('button');
      jugarlo.type = 'button';
      jugarlo.textContent = 'Jugar';
      jugarlo.addEventListener('click', () => elegir(p.hash));
      li.append(datos, jugarlo);
      lista.append(li);
    }
    const total = Number(respuesta.total) || 0;
    const porPagina = Number(respuesta.por_pagina) || 20;
    const paginas = Math.max(1, Math.ceil(total / porPagina));
    $('paginaCatalogo').textContent = `Página ${consulta.pagina} de ${paginas}`;
    $('paginaAnterior').disabled = consulta.pagina <= 1;
    $('paginaSiguiente').disabled = consulta.pagina >= paginas;
  }

  let pedidoCatalogo = 0; // only the newest request's answer is shown
  async function cargarCatalogo() {
    const numero = ++pedidoCatalogo;
    const parametros = new URLSearchParams({ orden: consulta.orden, pagina: String(consulta.pagina) });
    if (consulta.buscar) parametros.set('buscar', consulta.buscar);
    try {
      const respuesta = await pedirJson('paquetes?' + parametros);
      if (numero !== pedidoCatalogo) return;
      mostrarCatalogo(respuesta);
    } catch (x) {
      if (numero === pedidoCatalogo) decir(x.message);
    }
  }

  // The pack chosen: played at once when already kept (a kept pack is never fetched again),
  // else downloaded and kept first.
  async function elegir(hash) {
    if (descargando) return;
    if (window.Paquetes.existe(`${window.Paquetes.RAIZ}/${hash}`)) {
      window.Paquetes.jugar(hash);
      return;
    }
    descargando = true;
    try {
      await traerPaquete(hash, (k, total, nombre) =>
        decir(`Descargando «${nombre}»: nivel ${k + 1} de ${total}…`));
      decir('');
      window.Paquetes.jugar(hash);
    } catch (x) {
      decir(x instanceof ErrorIntercambio ? x.message : 'No se pudo guardar el paquete: ' + x.message);
    } finally {
      descargando = false;
    }
  }

  $('formularioBusqueda').addEventListener('submit', (e) => {
    e.preventDefault();
    consulta.buscar = $('buscarIntercambio').value.trim();
    consulta.orden = $('ordenIntercambio').value;
    consulta.pagina = 1;
    decir('');
    cargarCatalogo();
  });
  $('ordenIntercambio').addEventListener('change', () => {
    consulta.orden = $('ordenIntercambio').value;
    consulta.pagina = 1;
    cargarCatalogo();
  });
  $('paginaAnterior').addEventListener('click', () => {
    consulta.pagina = Math.max(1, consulta.pagina - 1);
    cargarCatalogo();
  });
  $('paginaSiguiente').addEventListener('click', () => {
    consulta.pagina += 1;
    cargarCatalogo();
  });
  $('formularioNombre').addEventListener('submit', (e) => {
    e.preventDefault();
    const nombre = $('nombreIntercambio').value.trim();
    if (!nombre) {
      decir('Escribe el nombre con el que quieres salir en las tablas de récords.');
      return;
    }
    registrar(nombre).then(() => {
      decir('');
      mostrarJugador();
      if (window.Intercambio.alRegistrarse) window.Intercambio.alRegistrarse();
    }, (x) => decir(x.message));
  });

  // Whether this site is served by an exchange: its catalogue's first page answers here.
  const disponible = fetch(API + 'paquetes?pagina=1', { cache: 'no-store' })
    .then((r) => (r.ok ? r.json() : null))
    .then((cuerpo) => cuerpo !== null && Array.isArray(cuerpo.paquetes))
    .catch(() => false);

  window.Paquetes.alAbrirPanel = () => {
    disponible.then((si) => {
      $('intercambio').hidden = !si;
      if (!si) return;
      mostrarJugador();
      cargarCatalogo();
    });
  };

  // A page opened on a pack of the exchange that is not kept yet (the link on the exchange's
  // own page): the game waits while it downloads; when it cannot be had the game starts on its
  // own levels with the panel saying why.
  Module.alLeerProgreso = () => {
    const hash = window.Paquetes.elegido;
    if (hash === null || !HASH.test(hash) || window.Paquetes.existe(`${window.Paquetes.RAIZ}/${hash}`)) return;
    Module.addRunDependency('intercambio');
    $('textoCarga').textContent = 'Descargando el paquete del intercambio…';
    traerPaquete(hash, (k, total, nombre) => {
      $('textoCarga').textContent = `Descargando «${nombre}» del intercambio: nivel ${k + 1} de ${total}…`;
    }).catch((x) => {
      window.Paquetes.renunciar(x instanceof ErrorIntercambio ? x.message
        : 'No se pudo guardar el paquete: ' + x.message);
    }).finally(() => Module.removeRunDependency('intercambio'));
  };

  window.Intercambio = { API, HASH, disponible, jugador, origenDe, sha256, alRegistrarse: null };
})();
