// The game in headless Chromium: its title against the desktop game's, then, in a 1280 x 720
// and a 1920 x 1080 browser window, JUGAR, a level, walking, the pause and its volume slider,
// the music in the sound server and the end page after SALIR, each where the page scaled it.
// SITIO (the built site), GRABACION (the null sink's recording) and TITULO_ESCRITORIO (the
// desktop game's title at 1920 x 1080) come from prueba_web.sh.
'use strict';
const fs = require('fs');
const { PNG } = require('pngjs');
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const GRABACION = process.env.GRABACION;
const TITULO_ESCRITORIO = process.env.TITULO_ESCRITORIO;

const ORO = [255, 203, 0];
const VERDE = [0, 228, 48];
const GRIS_PANEL = [80, 80, 80];

// Waits until the page shows the given condition on a fresh screenshot.
async function esperarImagen(pagina, condicion, que, segundos = 30) {
  return n.esperar(async () => condicion(await n.captura(pagina)), segundos, que);
}

// The read-out's pixels, point by point in the game's frame.


// The title drawn in the browser beside the desktop game's at the same size: the page is one
// line taller than the frame, so the canvas shows it pixel for pixel.
async function compararTitulo(url) {
  const { navegador, cerrar } = await n.lanzar({ ancho: 1920, alto: 1106 });
  try {
    const pagina = await n.abrirPagina(navegador, url, { ancho: 1920, alto: 1106 });
    await n.esperarTitulo(pagina);
    const p = await n.aPagina(pagina, 10, 10); // the pointer off every button, as on the desktop
    await pagina.mouse.move(p.x, p.y);
    await n.esperarFotogramas(pagina, 5);
    const c = await n.captura(pagina);
    n.comprobar('el lienzo se ve a su tamaño de 1920 x 1080',
      Math.round(c.rect.ancho) === 1920 && Math.round(c.rect.alto) === 1080,
      `${c.rect.ancho} x ${c.rect.alto}`);
    const escritorio = PNG.sync.read(fs.readFileSync(TITULO_ESCRITORIO));
    let suma = 0;
    let muyDistintos = 0;
    for (let y = 0; y < 1080; y += 1) {
      for (let x = 0; x < 1920; x += 1) {
        const w = c.enPagina(c.rect.x + x, c.rect.y + y);
        const i = (y * escritorio.width + x) * 4;
        const d = Math.max(...[0, 1, 2].map((k) => Math.abs(w[k] - escritorio.data[i + k])));
        suma += d;
        if (d > 64) muyDistintos += 1;
      }
    }
    const media = suma / (1920 * 1080);
    const parte = muyDistintos / (1920 * 1080);
    console.log(`# medida: título web contra escritorio: diferencia media ${media.toFixed(2)}, ` +
      `píxeles muy distintos ${(100 * parte).toFixed(3)} %`);
    n.comprobar('el título en el navegador es el del escritorio', media < 4 && parte < 0.01,
      `media ${media.toFixed(2)}, muy distintos ${(100 * parte).toFixed(3)} %`);
  } finally {
    await cerrar();
  }
}

// The game has ended: the page says so in Spanish, offers to play again, and nothing is drawn.
async function comprobarFin(pagina, que) {
  const fin = await n.esperar(() => pagina.evaluate(() => {
    const f = document.getElementById('fin');
    return !f.hidden && f.innerText;
  }), 20, 'la página de fin').catch(() => '');
  n.comprobar(`${que} deja la página de fin en español`,
    /Has salido del juego/.test(fin) && /Jugar otra vez/.test(fin), fin.replace(/\s+/g, ' '));
  const quieto = await n.fotogramas(pagina);
  await new Promise((listo) => setTimeout(listo, 500));
  n.comprobar(`${que}: después el juego ya no dibuja`, (await n.fotogramas(pagina)) === quieto);
}

// One whole visit in a browser window of the given size.
async function jugar(url, ancho, alto) {
  const { navegador, cerrar } = await n.lanzar({ ancho, alto });
  const t = `${ancho}x${alto}`;
  try {
    const pagina = await n.abrirPagina(navegador, url, { ancho, alto });
    await n.esperarTitulo(pagina);
    const r = await n.rectCanvas(pagina);
    const escala = Math.min(r.ancho / 1920, r.alto / 1080);
    n.comprobar(`${t}: el lienzo cabe en la ventana con su forma`,
      r.x >= 0 && r.y >= 0 && r.x + r.ancho <= ancho + 0.5 && r.y + r.alto <= alto + 0.5 &&
      Math.abs(r.ancho / r.alto - 16 / 9) < 0.01 && escala < 1,
      JSON.stringify(r));

    const musica = await n.esperarSonido(GRABACION, 'sobre', 0.005, 20);
    console.log(`# medida: ${t}: música del título, rms ${musica.toFixed(4)}`);
    n.comprobar(`${t}: la música del título llega al servidor de sonido`, musica > 0.005);

    // P (released) on the title asks the browser for full screen, TAB leaves it.
    const completa = () => pagina.evaluate(() => document.fullscreenElement !== null);
    await n.tecla(pagina, 'KeyP', 3);
    const entra = await n.esperar(completa, 10, 'la pantalla completa').catch(() => false);
    await n.tecla(pagina, 'Tab', 3);
    const sale = await n.esperar(async () => !(await completa()), 10, 'la ventana').catch(() => false);
    n.comprobar(`${t}: P pone la página a pantalla completa y TAB la devuelve`, entra && sale);
    const otra = await n.rectCanvas(pagina);
    n.comprobar(`${t}: y el lienzo vuelve a su sitio`, Math.abs(otra.ancho - r.ancho) < 1 &&
      Math.abs(otra.x - r.x) < 1, JSON.stringify(otra));

    // JUGAR, off the frame's centre.
    await n.clic(pagina, 1000, 545);
    await esperarImagen(pagina, (c) => n.parecido(c.color(100, 100), ORO), 'la selección')
      .catch(() => {});
    let c = await n.captura(pagina);
    n.comprobar(`${t}: JUGAR abre la selección de nivel`, n.parecido(c.color(100, 100), ORO));
    n.comprobar(`${t}: el nivel 1 está abierto`, n.parecido(c.color(475, 555), VERDE));

    // A level square: its scaled place starts it.
    await n.clic(pagina, 475, 555);
    await esperarImagen(pagina, (x) => !n.parecido(x.color(100, 100), ORO), 'el nivel 1')
      .catch(() => {});
    c = await n.captura(pagina);
    n.comprobar(`${t}: el cuadrado del nivel 1 lo empieza`, !n.parecido(c.color(100, 100), ORO));

    // Holding D walks: the read-out of the position changes.
    const antes = n.lectura(c);
    await n.tecla(pagina, 'KeyD', 30);
    const despues = n.lectura(await n.captura(pagina));
    const cambios = n.cuantosDistintos(antes, despues);
    n.comprobar(`${t}: mantener D mueve al jugador`, cambios > 20, `${cambios} puntos cambian`);

    // ESC (released) pauses; VOLUMEN opens its panel.
    await n.tecla(pagina, 'Escape', 5);
    await esperarImagen(pagina, (x) => n.oscuro(x.color(520, 230)), 'la pausa').catch(() => {});
    c = await n.captura(pagina);
    n.comprobar(`${t}: ESC pausa`, n.oscuro(c.color(520, 230)));
    // The pause builds up over the last picture of play, as on the desktop: outside its layer
    // the play still shows, and inside it the entries' boxes are darker than the layer.
    const brillo = (x) => x[0] + x[1] + x[2];
    n.comprobar(`${t}: la pausa deja ver la partida alrededor de su capa`,
      !n.oscuro(c.color(100, 100)), JSON.stringify(c.color(100, 100)));
    n.comprobar(`${t}: las cajas de la pausa se ven sobre la capa`,
      brillo(c.color(300, 600)) > brillo(c.color(520, 230)) + 60,
      `${JSON.stringify(c.color(300, 600))} sobre ${JSON.stringify(c.color(520, 230))}`);
    // CONTINUAR resumes; ESC pauses again.
    await n.clic(pagina, 960, 292);
    await esperarImagen(pagina, (x) => !n.oscuro(x.color(520, 230)), 'la partida').catch(() => {});
    n.comprobar(`${t}: CONTINUAR reanuda`, !n.oscuro((await n.captura(pagina)).color(520, 230)));
    await n.tecla(pagina, 'Escape', 5);
    await esperarImagen(pagina, (x) => n.oscuro(x.color(520, 230)), 'la pausa').catch(() => {});
    await n.clic(pagina, 960, 510);
    await esperarImagen(pagina, (x) => n.parecido(x.color(700, 420), GRIS_PANEL, 4), 'el panel')
      .catch(() => {});
    c = await n.captura(pagina);
    n.comprobar(`${t}: VOLUMEN abre su panel`, n.parecido(c.color(700, 420), GRIS_PANEL, 4));

    // The "Ambiente" slider dragged to its left end silences the pause music.
    const pausa = await n.esperarSonido(GRABACION, 'sobre', 0.003, 10);
    const camino = [[1000, 480], [900, 480], [800, 480], [760, 480]];
    let p = await n.aPagina(pagina, ...camino[0]);
    await pagina.mouse.move(p.x, p.y);
    await n.esperarFotogramas(pagina, 2);
    await pagina.mouse.down();
    for (const [x, y] of camino.slice(1)) {
      p = await n.aPagina(pagina, x, y);
      await pagina.mouse.move(p.x, p.y, { steps: 4 });
      await n.esperarFotogramas(pagina, 2);
    }
    await pagina.mouse.up();
    await n.esperarSonido(GRABACION, 'bajo', pausa / 20, 10);
    const callada = await n.escuchar(GRABACION, 1);
    console.log(`# medida: ${t}: música de pausa ${pausa.toFixed(4)}, con Ambiente a cero ` +
      `${callada.toFixed(4)}`);
    n.comprobar(`${t}: la música de pausa suena`, pausa > 0.003);
    // The page's pixels are coarser than the frame's, so the track's very first point may fall
    // between two of them: what is left is the nearest volume to zero the pointer can reach.
    n.comprobar(`${t}: el deslizador de Ambiente la calla`, callada < pausa / 20);

    // ESC closes the panel; SALIR in the pause ends the game.
    await n.tecla(pagina, 'Escape', 5);
    await esperarImagen(pagina, (x) => !n.parecido(x.color(700, 420), GRIS_PANEL, 4), 'sin panel')
      .catch(() => {});
    await n.clic(pagina, 960, 790, { terminaJuego: true });
    await comprobarFin(pagina, `${t}: SALIR en la pausa`);

    // Playing again starts the game anew on its title, whose SALIR ends it too.
    await Promise.all([pagina.waitForNavigation({ waitUntil: 'load' }), pagina.click('#otraVez')]);
    await n.esperarTitulo(pagina);
    const oculto = await pagina.evaluate(() => document.getElementById('fin').hidden);
    n.comprobar(`${t}: «Jugar otra vez» vuelve al título`, oculto);
    await n.clic(pagina, 960, 840, { terminaJuego: true });
    await comprobarFin(pagina, `${t}: SALIR en el título`);
    n.comprobar(`${t}: la página no tuvo errores`, pagina.errores.length === 0,
      pagina.errores.join(' | '));
  } finally {
    await cerrar();
  }
}

(async () => {
  const servidor = await n.servir(SITIO);
  try {
    await compararTitulo(servidor.url);
    await jugar(servidor.url, 1280, 720);
    await jugar(servidor.url, 1920, 1080);
  } catch (e) {
    n.comprobar(`la prueba sigue hasta el final: ${e.message}`, false);
  } finally {
    servidor.cerrar();
  }
  n.terminar();
})();
