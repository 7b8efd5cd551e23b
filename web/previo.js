// Runs inside juego.js before the game: keeps the progress file in the browser's IndexedDB.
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
    }
    removeRunDependency('progreso');
  });
});

// The assets are in place once every download has ended, just before the game starts.
Module.onRuntimeInitialized = function () {
  if (!Module.almacenProgreso) return;
  var JUEGO = '/assets/infoNiveles.dat';
  var GUARDADO = '/progreso/infoNiveles.dat';
  if (!FS.analyzePath(GUARDADO).exists) {
    FS.writeFile(GUARDADO, FS.readFile(JUEGO));
  }
  FS.unlink(JUEGO);
  FS.symlink(GUARDADO, JUEGO);
};
