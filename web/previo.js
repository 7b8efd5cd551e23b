// Runs inside juego.js before the game: keeps the progress file, and beside it the bests, their
// runs and the settings, in the browser's IndexedDB.
// /progreso is mirrored into IndexedDB and read back before the game starts; the game's
// assets/infoNiveles.dat becomes a link to the file there, which the save follows (the save
// then mirrors the folder at once, src/data/disco.cpp). On a first visit the shipped file is
// copied there. When the browser refuses storage the game plays on the shipped file in memory
// and the page says that progress will not be kept (Module.sinAlmacen).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var CARPETA = '/progreso';
  function sinAlmacen(motivo) {
    Module.almacenProgreso = false;
    if (Module.sinAlmacen) Module.sinAlmacen(motivo);
  }
  try {
    if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('sin IndexedDB');
    FS.mkdir(CARPETA);
    FS.mount(IDBFS, {}, CARPETA);
  } catch (e) {
    sinAlmacen(String(e));
    return;
  }
  addRunDependency('progreso');
  FS.syncfs(true, function (error) {
    if (error) {
      try { FS.unmount(CARPETA); } catch (e) { /* left as an empty folder in memory */ }
      sinAlmacen(String(error));
    } else {
      Module.almacenProgreso = true;
      // The player's settings (the clock) are kept with the progress.
      ENV.XDG_CONFIG_HOME = CARPETA + '/ajustes';
      // The page may hold the start on files it still has to bring (web/intercambio.js).
      if (Module.alLeerProgreso) Module.alLeerProgreso();
    }
    removeRunDependency('progreso');
  });
});

// The assets are in place once every download has ended, just before the game starts.
// Then the page may read and write the kept files too (Module.alTenerArchivos, web/paquetes.js).
Module.onRuntimeInitialized = function () {
  if (Module.almacenProgreso) {
    var JUEGO = '/assets/infoNiveles.dat';
    var GUARDADO = '/progreso/infoNiveles.dat';
    if (!FS.analyzePath(GUARDADO).exists) {
      FS.writeFile(GUARDADO, FS.readFile(JUEGO));
    }
    FS.unlink(JUEGO);
    FS.symlink(GUARDADO, JUEGO);
  }
  if (Module.alTenerArchivos) Module.alTenerArchivos();
};

// The keys and the mouse wait here until the game has presented a frame (src/plataforma/
// ventana_web.cpp calls Module.entregarEntrada right after each EndDrawing), as a desktop window's
// events wait for EndDrawing's poll: raylib compares the input at one present with the input at
// the next, and a frame reads some of it after presenting. Caught first, on the window's capture
// phase, and dispatched again whole (the same event objects) when the frame lets them in.
(function () {
  var TIPOS = ['keydown', 'keypress', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'wheel'];
  var cola = [];
  var entregando = false;
  function retener(evento) {
    if (entregando) return;
    evento.stopImmediatePropagation();
    // What the window's own handler keeps from the browser: focus moving on TAB, and going
    // back on BACKSPACE.
    if (evento.type === 'keydown' && (evento.keyCode === 8 || evento.keyCode === 9)) {
      evento.preventDefault();
    }
    cola.push([evento.target, evento]);
  }
  TIPOS.forEach(function (tipo) { window.addEventListener(tipo, retener, true); });
  Module.entregarEntrada = function () {
    var lista = cola;
    cola = [];
    entregando = true;
    try {
      lista.forEach(function (par) { par[0].dispatchEvent(par[1]); });
    } finally {
      entregando = false;
    }
  };
})();
