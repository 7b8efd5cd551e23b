// Players' packs in the browser: a pack opened from its folder is kept, plays its own levels with
// its own progress (the game's own progress untouched), and is listed on the next visit; a pack
// opened from files that the game cannot play shows the desktop game's own message.
// SITIO and JUEGO (the desktop game, for its message) come from prueba_web.sh.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const JUEGO = process.env.JUEGO;
const ASSETS = path.join(__dirname, '..', '..', 'assets');
const ORO = [255, 203, 0];
const REPETICION = '/partida_paquete.rep';

// CRC-32 (zlib's), as a replay names the level file it was played on.
function crc32(datos) {
  let c = ~0;
  for (const b of datos) {
    c ^= b;
    for (let k = 0; k < 8; k += 1) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}


async function abrirPanel(pagina) {
  await n.esperar(() => pagina.evaluate(() => Module.archivosListos === true), 60, 'los archivos');
  await pagina.click('#abrirPaquetes');
  await n.esperar(() => pagina.evaluate(() => !document.getElementById('paquetes').hidden), 10,
    'el panel de paquetes');
}

const listados = (pagina) => pagina.evaluate(() => [...document.querySelectorAll('#listaPaquetes li')]
  .map((li) => li.innerText.replace(/\s+/g, ' ').trim()));

(async () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'paquetes-'));
  // A good pack of two levels (the game's levels 3 and 1, in that order) with its name, and a
  // bad one: its second level without the first.
  const bueno = path.join(tmp, 'Saltos difíciles');
  fs.mkdirSync(bueno);
  fs.copyFileSync(path.join(ASSETS, 'archivonivel2.dat'), path.join(bueno, 'archivonivel0.dat'));
  fs.copyFileSync(path.join(ASSETS, 'archivonivel0.dat'), path.join(bueno, 'archivonivel1.dat'));
  fs.writeFileSync(path.join(bueno, 'nombre.txt'), 'Mis saltos difíciles\n');
  const malo = path.join(tmp, 'malo');
  fs.mkdirSync(malo);
  fs.copyFileSync(path.join(ASSETS, 'archivonivel1.dat'), path.join(malo, 'archivonivel1.dat'));
  const escritorio = spawnSync(JUEGO, [malo], { encoding: 'utf8', timeout: 30000 });
  const mensaje = (escritorio.stderr || '').trim().split('\n').pop();
  console.log(`# el juego de escritorio: estado ${escritorio.status}, «${mensaje}»`);

  const servidor = await n.servir(SITIO);
  const { navegador, cerrar } = await n.lanzar({ ancho: 1280, alto: 720 });
  try {
    let pagina = await n.abrirPagina(navegador, servidor.url,
      { ancho: 1280, alto: 720, antes: n.grabarEn(REPETICION) });
    await n.esperarTitulo(pagina);
    const progresoJuego = await pagina.evaluate(() => Array.from(FS.readFile('/progreso/infoNiveles.dat')));
    await abrirPanel(pagina);
    n.comprobar('sin paquetes, el panel lo dice', /Todavía no hay paquetes/.test((await listados(pagina)).join()));

    // The folder: the page is opened again on the pack.
    const entrada = await pagina.$('#carpetaPaquete');
    await Promise.all([pagina.waitForNavigation({ waitUntil: 'load' }), entrada.uploadFile(bueno)]);
    n.comprobar('abrir la carpeta abre la página en el paquete',
      new URL(pagina.url()).searchParams.get('paquete') === 'Saltos difíciles', pagina.url());
    await n.esperarTitulo(pagina);
    const args = await pagina.evaluate(() => Module.arguments);
    n.comprobar('el juego empieza en la carpeta del paquete',
      args.includes('/progreso/paquetes/Saltos difíciles'), JSON.stringify(args));

    // Its first level is the pack's: the game's level 3, as the replay's level checksum says.
    await n.clic(pagina, 1000, 545);
    await n.esperar(async () => n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
      'la selección').catch(() => {});
    const c = await n.captura(pagina);
    n.comprobar('su primer nivel está abierto', n.parecido(c.color(475, 555), [0, 228, 48]),
      JSON.stringify(c.color(475, 555)));
    await n.clic(pagina, 475, 555);
    await n.esperar(async () => !n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
      'el nivel 1').catch(() => {});
    await n.tecla(pagina, 'KeyD', 20);
    await n.tecla(pagina, 'Escape', 5);
    await n.clic(pagina, 960, 790, { terminaJuego: true });
    await n.esperar(() => pagina.evaluate(() => !document.getElementById('fin').hidden), 20, 'el fin');
    const rep = await pagina.evaluate((r) => Array.from(FS.readFile(r)), REPETICION).catch(() => null);
    const suma = rep ? Buffer.from(rep).readUInt32LE(8) : null;
    const esperada = crc32(fs.readFileSync(path.join(bueno, 'archivonivel0.dat')));
    n.comprobar('el nivel jugado es el primero del paquete', suma === esperada,
      `${suma && suma.toString(16)} / ${esperada.toString(16)}`);
    const archivos = await pagina.evaluate(() => FS.readdir('/progreso').filter((f) => f.endsWith('.dat')));
    n.comprobar('su progreso va en un archivo propio', archivos.length === 2 &&
      archivos.includes('infoNiveles.dat'), archivos.join(', '));
    const progresoDespues = await pagina.evaluate(() => Array.from(FS.readFile('/progreso/infoNiveles.dat')));
    n.comprobar('y el del juego no cambia', JSON.stringify(progresoDespues) === JSON.stringify(progresoJuego));

    // The next visit lists it, by its name, and plays the game's own levels again.
    await pagina.close();
    pagina = await n.abrirPagina(navegador, servidor.url, { ancho: 1280, alto: 720 });
    await n.esperarTitulo(pagina);
    n.comprobar('sin paquete, el juego empieza en sus propios niveles',
      (await pagina.evaluate(() => Module.arguments)).length === 0);
    await abrirPanel(pagina);
    const lista = await listados(pagina);
    n.comprobar('la visita siguiente lista el paquete guardado, con su nombre',
      lista.length === 1 && /^Mis saltos difíciles Jugar Borrar$/.test(lista[0]), JSON.stringify(lista));

    // A bad pack from files: the desktop's message, and a way back to the game's levels.
    const archivosEntrada = await pagina.$('#archivosPaquete');
    await Promise.all([pagina.waitForNavigation({ waitUntil: 'load' }),
      archivosEntrada.uploadFile(path.join(malo, 'archivonivel1.dat'))]);
    const error = await n.esperar(() => pagina.evaluate(() => {
      const e = document.getElementById('error');
      return !e.hidden && document.getElementById('textoError').innerText;
    }), 60, 'la página de error').catch(() => '');
    const comun = (t) => t.replace(/^No se puede jugar .*?: /, '');
    n.comprobar('un paquete que no se puede jugar da el mensaje del escritorio',
      escritorio.status !== 0 && mensaje.startsWith('No se puede jugar ') &&
      error.startsWith('No se puede jugar /progreso/paquetes/') && comun(error) === comun(mensaje),
      `«${error}» / «${mensaje}»`);
    const volver = await pagina.evaluate(() => !document.getElementById('volverOriginal').hidden);
    n.comprobar('con un botón para volver a los niveles del juego', volver);
    await Promise.all([pagina.waitForNavigation({ waitUntil: 'load' }), pagina.click('#volverOriginal')]);
    await n.esperarTitulo(pagina);
    n.comprobar('que vuelve a ellos', new URL(pagina.url()).searchParams.get('paquete') === null);

    // Deleting a kept pack.
    await abrirPanel(pagina);
    const antes = await listados(pagina);
    await pagina.evaluate(() => {
      const li = [...document.querySelectorAll('#listaPaquetes li')]
        .find((x) => x.dataset.paquete && x.dataset.paquete !== 'Saltos difíciles');
      [...li.querySelectorAll('button')].find((b) => b.innerText === 'Borrar').click();
    });
    await n.esperar(async () => (await listados(pagina)).length === antes.length - 1, 10, 'borrado')
      .catch(() => {});
    n.comprobar('«Borrar» quita el paquete de la lista', (await listados(pagina)).length === antes.length - 1,
      JSON.stringify(await listados(pagina)));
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
