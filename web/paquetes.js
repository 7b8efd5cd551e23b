// The players' packs in the browser. A pack's files (chosen together, or its folder) are kept
// under /progreso/paquetes/, which the browser keeps in IndexedDB with the progress; playing one
// starts the game anew on it (?paquete=FOLDER), as the desktop game is started on a pack folder:
// the same checks and messages, and its own progress file beside the game's. What the exchange's
// part of the panel needs of it is window.Paquetes (web/intercambio.js).
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const RAIZ = '/progreso/paquetes';
  const MAXIMO_ARCHIVOS = 64;
  const MAXIMO_BYTES = 4 * 1024 * 1024; // all of a pack's files together
  const NIVEL = /^archivonivel(0|[1-9][0-9]{0,2})\.dat$/;
  // The pack this page plays: a folder name of ours, never a path.
  const pedido = new URLSearchParams(location.search).get('paquete');
  let elegido = pedido === null ? null : pedido.replace(/[\/\\]/g, '_').replace(/^\.+$/, '_');

  const existe = (ruta) => FS.analyzePath(ruta).exists;
  const esCarpeta = (ruta) => existe(ruta) && FS.isDir(FS.stat(ruta).mode);
  const nombres = (carpeta) => FS.readdir(carpeta).filter((n) => n !== '.' && n !== '..');

  // What the game is started on: the folder, or its one level file when it holds a single level
  // under another name (the desktop plays a lone level file as a pack of one).
  function argumentoDe(carpeta) {
    const ruta = RAIZ + '/' + carpeta;
    if (!esCarpeta(ruta)) return ruta;
    const datos = nombres(ruta).filter((n) => n.endsWith('.dat'));
    if (!datos.some((n) => NIVEL.test(n)) && datos.length === 1) return ruta + '/' + datos[0];
    return ruta;
  }

  // The name shown: the first line of nombre.txt, else the folder's.
  function nombreDe(carpeta) {
    try {
      const linea = FS.readFile(RAIZ + '/' + carpeta + '/nombre.txt', { encoding: 'utf8' })
        .split('\n')[0].trim();
      if (linea) return linea.slice(0, 60);
    } catch (e) { /* no nombre.txt */ }
    return carpeta;
  }

  // A folder name of our own from what the player chose: no separators, no leading dot, not
  // too long, and not one already kept.
  function carpetaNueva(propuesta) {
    let base = String(propuesta || '').normalize('NFC').replace(/[\/\\\x00-\x1f\x7f?#%]/g, '_')
      .replace(/^\.+/, '').trim().slice(0, 60);
    if (!base) base = 'paquete';
    let nombre = base;
    for (let k = 2; existe(RAIZ + '/' + nombre); k += 1) nombre = `${base} (${k})`;
    return nombre;
  }

  function decir(texto) {
    $('mensajePaquetes').textContent = texto;
    $('mensajePaquetes').hidden = !texto;
  }

  // Written to IndexedDB; a pack the browser could not keep is taken out again, so that nothing
  // of it is left in memory either.
  function guardar(carpeta) {
    return new Promise((hecho, mal) => FS.syncfs(false, (error) => {
      if (!error) {
        hecho();
        return;
      }
      quitarCarpeta(carpeta);
      mal(new Error('El navegador no pudo guardar el paquete (' + error + ').'));
    }));
  }

  function guardarYJugar(carpeta) {
    guardar(carpeta).then(() => jugar(carpeta), (x) => decir(x.message));
  }

  function jugar(carpeta) {
    const url = new URL(location.href);
    if (carpeta === null) url.searchParams.delete('paquete');
    else url.searchParams.set('paquete', carpeta);
    location.assign(url.toString());
  }

  // The chosen files into a new folder: from a folder only the files at its top, and of those
  // only level files and text files; the game checks the rest as the desktop does.
  async function abrir(archivos, deCarpeta) {
    decir('');
    if (!Module.almacenProgreso) {
      decir('Este navegador no deja guardar datos: no puede guardar paquetes.');
      return;
    }
    let lista = [...archivos];
    let propuesta = '';
    if (deCarpeta) {
      const partes = (a) => (a.webkitRelativePath || a.name).split('/');
      propuesta = lista.length ? partes(lista[0])[0] : '';
      lista = lista.filter((a) => partes(a).length === 2);
    }
    lista = lista.filter((a) => /\.(dat|txt)$/i.test(a.name));
    if (lista.length === 0) {
      decir('No hay archivos de nivel (.dat) entre los elegidos.');
      return;
    }
    const bytes = lista.reduce((s, a) => s + a.size, 0);
    if (lista.length > MAXIMO_ARCHIVOS || bytes > MAXIMO_BYTES) {
      decir('Son demasiados datos para un paquete de niveles.');
      return;
    }
    if (!deCarpeta) {
      const nombre = lista.find((a) => a.name === 'nombre.txt');
      const datos = lista.filter((a) => a.name.endsWith('.dat'));
      propuesta = nombre ? (await nombre.text()).split('\n')[0].trim()
        : datos.length === 1 ? datos[0].name.replace(/\.dat$/, '') : 'paquete';
    }
    const carpeta = carpetaNueva(propuesta);
    const ruta = RAIZ + '/' + carpeta;
    FS.mkdirTree(ruta);
    for (const a of lista) {
      FS.writeFile(ruta + '/' + a.name.replace(/[\/\\]/g, '_'), new Uint8Array(await a.arrayBuffer()));
    }
    guardarYJugar(carpeta);
  }

  function quitarCarpeta(carpeta) {
    const ruta = RAIZ + '/' + carpeta;
    if (esCarpeta(ruta)) {
      for (const n of nombres(ruta)) FS.unlink(ruta + '/' + n);
      FS.rmdir(ruta);
    } else if (existe(ruta)) {
      FS.unlink(ruta);
    }
  }

  function borrar(carpeta) {
    quitarCarpeta(carpeta);
    FS.syncfs(false, () => mostrarLista());
  }

  // A pack of files given whole (the exchange's): written into its folder and kept, or nothing
  // kept at all. `archivos` maps each file's name to its bytes.
  async function guardarPaquete(carpeta, archivos) {
    if (!Module.almacenProgreso) throw new Error('Este navegador no deja guardar datos: no puede guardar paquetes.');
    const ruta = RAIZ + '/' + carpeta;
    quitarCarpeta(carpeta);
    try {
      FS.mkdirTree(ruta);
      for (const [nombre, bytes] of Object.entries(archivos)) FS.writeFile(ruta + '/' + nombre, bytes);
    } catch (x) {
      quitarCarpeta(carpeta);
      throw new Error('El navegador no pudo guardar el paquete (' + x + ').');
    }
    await guardar(carpeta);
  }

  function mostrarLista() {
    const lista = $('listaPaquetes');
    lista.textContent = '';
    const guardados = existe(RAIZ) ? nombres(RAIZ).sort((a, b) => a.localeCompare(b)) : [];
    if (guardados.length === 0) {
      const li = document.createElement('li');
      li.textContent = 'Todavía no hay paquetes guardados en este navegador.';
      lista.append(li);
    }
    for (const carpeta of guardados) {
      const li = document.createElement('li');
      li.dataset.paquete = carpeta;
      const nombre = document.createElement('span');
      nombre.textContent = nombreDe(carpeta) + (carpeta === elegido ? ' (jugando)' : '');
      const jugarlo = document.createElement('button');
      jugarlo.type = 'button';
      jugarlo.textContent = 'Jugar';
      jugarlo.addEventListener('click', () => jugar(carpeta));
      const quitar = document.createElement('button');
      quitar.type = 'button';
      quitar.textContent = 'Borrar';
      quitar.addEventListener('click', () => borrar(carpeta));
      li.append(nombre, jugarlo, quitar);
      lista.append(li);
    }
  }

  // `mensaje`, when given, is said in place of what the panel says on opening.
  function abrirPanel(mensaje) {
    if (typeof FS === 'undefined' || !Module.archivosListos) return; // not loaded yet
    decir(mensaje || (Module.almacenProgreso ? ''
      : 'Este navegador no deja guardar datos: no puede guardar paquetes.'));
    mostrarLista();
    $('paquetes').hidden = false;
    if (window.Paquetes.alAbrirPanel) window.Paquetes.alAbrirPanel();
  }
  $('abrirPaquetes').addEventListener('click', () => abrirPanel());
  $('cerrarPaquetes').addEventListener('click', () => {
    $('paquetes').hidden = true;
    document.getElementById('canvas').focus();
  });
  $('jugarOriginal').addEventListener('click', () => jugar(null));
  $('volverOriginal').addEventListener('click', () => jugar(null));
  $('jugarOriginal').hidden = elegido === null;
  $('volverOriginal').hidden = elegido === null;
  $('archivosPaquete').addEventListener('change', (e) => {
    abrir(e.target.files, false).catch((x) => decir('No se pudo abrir el paquete: ' + x));
    e.target.value = '';
  });
  $('carpetaPaquete').addEventListener('change', (e) => {
    abrir(e.target.files, true).catch((x) => decir('No se pudo abrir el paquete: ' + x));
    e.target.value = '';
  });

  // What the exchange's part of the panel uses (web/intercambio.js): `elegido` is the pack this
  // page plays (null for the game's own levels); `renunciar` starts the game on its own levels
  // instead, with the panel open saying why, when that pack could not be had.
  let aviso = '';
  window.Paquetes = {
    RAIZ, existe, guardarPaquete, jugar, decir,
    get elegido() { return elegido; },
    renunciar(mensaje) {
      elegido = null;
      aviso = mensaje;
      const url = new URL(location.href);
      url.searchParams.delete('paquete');
      history.replaceState(null, '', url.toString());
    },
    alAbrirPanel: null,
    alTenerArchivos: null,
  };

  // Once the kept files are in place (web/previo.js), the game is started on the chosen pack.
  Module.alTenerArchivos = () => {
    Module.archivosListos = true;
    $('jugarOriginal').hidden = elegido === null;
    $('volverOriginal').hidden = elegido === null;
    if (elegido !== null) Module.arguments.push(argumentoDe(elegido));
    if (aviso) abrirPanel(aviso);
    if (window.Paquetes.alTenerArchivos) window.Paquetes.alTenerArchivos();
  };
})();
