// The bests made on the exchange's packs, sent to its record tables. The game keeps each level's
// best run as a replay beside the pack's progress (/progreso/CLAVE.mejorN.rep, CLAVE from the
// pack's folder name); the page looks for new ones every few seconds, and once the player has a
// name on this exchange (web/intercambio.js) puts each in a queue kept with the progress and
// sends it. A run that cannot be sent now stays queued for later (the next visit, the network
// back, a few seconds on); one the exchange answered is written down and never sent again.
(function () {
  'use strict';
  const PROGRESO = '/progreso';
  const CARPETA = PROGRESO + '/intercambio';
  const COLA = CARPETA + '/cola';            // NIVEL.MARCA.rep: a run waiting to be sent
  const ENVIADAS = CARPETA + '/enviadas.txt'; // the hashes of the runs the exchange answered
  const CADA_MS = 3000;
  const MEJOR = /^(.+)-[0-9a-f]{16}\.mejor([1-4])\.rep$/;
  const EN_COLA = /^([0-9a-f]{64})\.([0-9a-f]{64})\.rep$/;
  // How the game names a pack's own files (its folder's name, letters, digits, - and _ kept,
  // cut to 60): an exchange pack's folder is its hash, which it keeps as it is.
  const LARGO_CLAVE = 60;

  const existe = (ruta) => FS.analyzePath(ruta).exists;
  const nombres = (carpeta) => (existe(carpeta) ? FS.readdir(carpeta) : [])
    .filter((n) => n !== '.' && n !== '..');

  // Said at the top of the page for a while; a failure tried again every few seconds is said
  // once, not again at each try.
  let dicho = '';
  function avisar(texto) {
    if (texto === dicho) return;
    dicho = texto;
    const aviso = document.getElementById('avisoIntercambio');
    aviso.textContent = texto;
    aviso.hidden = false;
    clearTimeout(avisar.plazo);
    avisar.plazo = setTimeout(() => { aviso.hidden = true; }, 10000);
  }

  function enviadas() {
    try {
      return new Set(FS.readFile(ENVIADAS, { encoding: 'utf8' }).split('\n').filter(Boolean));
    } catch (x) {
      return new Set();
    }
  }

  const volcar = () => new Promise((hecho) => FS.syncfs(false, (error) => {
    if (error && Module.guardadoFallido) Module.guardadoFallido(String(error));
    hecho();
  }));

  // Each kept pack of this exchange's best runs: the file and the hash of its level.
  function mejoresGuardadas() {
    const halladas = [];
    const propios = nombres(PROGRESO);
    for (const carpeta of nombres(window.Paquetes.RAIZ)) {
      const origen = window.Intercambio.origenDe(carpeta);
      if (!origen || !window.Intercambio.HASH.test(carpeta)) continue;
      for (const nombre of propios) {
        const m = MEJOR.exec(nombre);
        if (!m || m[1] !== carpeta.slice(0, LARGO_CLAVE)) continue;
        const nivel = origen.niveles[Number(m[2]) - 1];
        if (window.Intercambio.HASH.test(nivel)) halladas.push({ ruta: `${PROGRESO}/${nombre}`, nivel });
      }
    }
    return halladas;
  }

  // The runs already looked at, by file, as they were then (time and size): a run is hashed
  // again only when the game has written another.
  const vistas = new Map();

  // Every new best into the queue.
  async function encolar() {
    const hechas = enviadas();
    let nuevas = false;
    for (const { ruta, nivel } of mejoresGuardadas()) {
      const estado = FS.stat(ruta);
      const sello = `${estado.mtime.getTime()}:${estado.size}`;
      if (vistas.get(ruta) === sello) continue;
      const bytes = FS.readFile(ruta);
      const marca = await window.Intercambio.sha256(bytes);
      vistas.set(ruta, sello);
      const enCola = `${COLA}/${nivel}.${marca}.rep`;
      if (hechas.has(marca) || existe(enCola)) continue;
      FS.mkdirTree(COLA);
      FS.writeFile(enCola, bytes);
      nuevas = true;
    }
    if (nuevas) await volcar();
  }

  function apuntarEnviada(marca, enCola) {
    let antes = '';
    try { antes = FS.readFile(ENVIADAS, { encoding: 'utf8' }); } catch (x) { /* the first */ }
    FS.writeFile(ENVIADAS, antes + marca + '\n');
    FS.unlink(enCola);
  }

  // Sends the queue in order; stops at the first run that cannot go now, which stays queued.
  async function enviarCola(jugador) {
    for (const nombre of nombres(COLA).sort()) {
      const m = EN_COLA.exec(nombre);
      if (!m) continue;
      const [, nivel, marca] = m;
      const enCola = `${COLA}/${nombre}`;
      let respuesta;
      try {
        respuesta = await fetch(`${window.Intercambio.API}niveles/${nivel}/marcas`, {
          method: 'POST', cache: 'no-store', body: FS.readFile(enCola),
          headers: { Authorization: 'Bearer ' + jugador.token, 'Content-Type': 'application/octet-stream' },
        });
      } catch (x) {
        avisar('No se pudo llegar al intercambio: tu tiempo se enviará más tarde.');
        return;
      }
      let cuerpo = {};
      try { cuerpo = await respuesta.json(); } catch (x) { /* no JSON */ }
      if (respuesta.status === 401 || respuesta.status === 403) {
        // Not tried again while this page lasts: the token will not change by itself.
        sinPermiso = true;
        avisar(`El intercambio no reconoce tu nombre «${jugador.nombre}»: tu tiempo queda guardado.`);
        return;
      }
      if (respuesta.status === 429 || respuesta.status >= 500) {
        avisar('El intercambio no puede tomar tu tiempo ahora: se enviará más tarde.');
        return;
      }
      dicho = '';
      if (respuesta.ok) {
        avisar(cuerpo.mejor ? `Tu tiempo ${cuerpo.tiempo} está en la tabla de récords del intercambio.`
          : `Tu tiempo ${cuerpo.tiempo} llegó al intercambio, que ya tiene uno tuyo mejor.`);
      } else {
        avisar('El intercambio no aceptó tu tiempo: ' + (cuerpo.error || `estado ${respuesta.status}`));
      }
      // Answered either way: never sent again.
      apuntarEnviada(marca, enCola);
      await volcar();
    }
  }

  let revisando = false;
  let sinPermiso = false;
  async function revisar() {
    if (revisando || !Module.almacenProgreso) return;
    const jugador = window.Intercambio.jugador();
    if (!jugador) return; // no name yet: a best waits for one
    revisando = true;
    try {
      await encolar();
      if (!sinPermiso) await enviarCola(jugador);
    } catch (x) {
      console.warn('envío de marcas', x);
    } finally {
      revisando = false;
      window.EnvioMarcas.revisiones += 1;
    }
  }

  // How many looks at the bests have ended (with a name to send them under) since the page
  // opened.
  window.EnvioMarcas = { revisiones: 0 };

  window.Paquetes.alTenerArchivos = () => {
    revisar();
    setInterval(revisar, CADA_MS);
    window.addEventListener('online', revisar);
  };
  window.Intercambio.alRegistrarse = () => {
    sinPermiso = false;
    revisar();
  };
})();
