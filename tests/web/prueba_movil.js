// The game on a phone: Chromium as a 844 x 390 touch screen plays level 1 by the touch controls
// (holding right walks, jump leaves the ground, two fingers walk and jump together, pause opens
// the menu and closes it), taps on the menus act where the buttons are drawn, a hidden page
// pauses play, and upright the page asks to turn the phone. What the controls fed the game is
// read back from its own replay of the level. Then a desktop page shows no controls, and a
// browser that wants a gesture before sound gets "tocar o pulsar para jugar" first.
// SITIO and GRABACION come from prueba_web.sh.
'use strict';
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const GRABACION = process.env.GRABACION;
const ORO = [255, 203, 0];
const TELEFONO = { ancho: 844, alto: 390 };
const REPETICION = '/partida_tactil.rep';
const DERECHA = 2;
const SALTO = 4;

async function esperarImagen(pagina, condicion, que, segundos = 30) {
  return n.esperar(async () => condicion(await n.captura(pagina)), segundos, que).catch(() => false);
}
const enPausa = (c) => n.oscuro(c.color(520, 230));


// Fingers on the screen, through the browser's own touch input: `puntos` are the fingers down
// from now on (an empty list lifts them all).
async function dedos(cdp, puntos) {
  const touchPoints = puntos.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 }));
  await cdp.send('Input.dispatchTouchEvent', {
    type: puntos.length ? (dedos.antes ? 'touchMove' : 'touchStart') : 'touchEnd', touchPoints,
  });
  dedos.antes = puntos.length > 0;
}

async function centroDe(pagina, control) {
  return pagina.evaluate((c) => {
    const r = document.querySelector(`[data-control="${c}"]`).getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  }, control);
}

// A tap on the canvas at a point of the game's frame.
async function tocarJuego(pagina, cdp, x, y) {
  const p = await n.aPagina(pagina, x, y);
  await dedos(cdp, [[p.x, p.y]]);
  await n.esperarFotogramas(pagina, 3);
  await dedos(cdp, []);
  await n.esperarFotogramas(pagina, 3);
}

// Fingers held on controls for some frames, then lifted.
async function mantener(pagina, cdp, controles, fotogramas) {
  const puntos = [];
  for (const c of controles) puntos.push(await centroDe(pagina, c));
  await dedos(cdp, puntos);
  await n.esperarFotogramas(pagina, fotogramas);
  await dedos(cdp, []);
  await n.esperarFotogramas(pagina, 3);
}

async function telefono(url) {
  const { navegador, cerrar } = await n.lanzar(TELEFONO);
  try {
    const pagina = await n.abrirPagina(navegador, url,
      { ...TELEFONO, tactil: true, antes: n.grabarEn(REPETICION) });
    const cdp = await pagina.createCDPSession();
    await n.esperar(() => n.fotogramas(pagina), 90, 'el primer fotograma del juego');
    await n.esperarFotogramas(pagina, 5);

    // The controls: all six, sized for thumbs, where thumbs reach them.
    const controles = await pagina.evaluate(() => [...document.querySelectorAll('[data-control]')]
      .map((b) => { const r = b.getBoundingClientRect();
        return { c: b.dataset.control, x: r.x, y: r.y, w: r.width, h: r.height,
          visible: getComputedStyle(b).visibility !== 'hidden' && r.width > 0 }; }));
    const de = Object.fromEntries(controles.map((k) => [k.c, k]));
    n.comprobar('el teléfono muestra los seis controles',
      ['izquierda', 'derecha', 'salto', 'disparo', 'pausa', 'reloj'].every((c) => de[c] && de[c].visible),
      JSON.stringify(controles.map((k) => k.c)));
    const abajo = (k) => k.y + k.h > TELEFONO.alto * 0.6;
    n.comprobar('izquierda y derecha abajo a la izquierda, salto y disparo abajo a la derecha',
      ['izquierda', 'derecha'].every((c) => abajo(de[c]) && de[c].x + de[c].w < TELEFONO.ancho / 2) &&
      ['salto', 'disparo'].every((c) => abajo(de[c]) && de[c].x > TELEFONO.ancho / 2),
      JSON.stringify(de));
    n.comprobar('la pausa y el reloj arriba',
      de.pausa.y < TELEFONO.alto * 0.25 && de.reloj.y < TELEFONO.alto * 0.25, JSON.stringify(de));

    // The clock's control is T: on the title it turns the clock on, kept in the player's
    // settings, and off again.
    const ajustes = () => pagina.evaluate(() => {
      try { return FS.readFile('/progreso/ajustes/plataformas/ajustes.txt', { encoding: 'utf8' }); }
      catch (e) { return null; }
    });
    await mantener(pagina, cdp, ['reloj'], 4);
    let leido = await ajustes();
    n.comprobar('el control del reloj lo enciende y se guarda', /reloj 1/.test(leido || ''), leido);
    await mantener(pagina, cdp, ['reloj'], 4);
    leido = await ajustes();
    n.comprobar('y otra vez lo apaga', /reloj 0/.test(leido || ''), leido);
    n.comprobar('los botones de caminar, saltar y disparar son del tamaño de un pulgar',
      ['izquierda', 'derecha', 'salto', 'disparo'].every((c) => de[c].w >= 44 && de[c].h >= 44));
    const r = await n.rectCanvas(pagina);
    n.comprobar('los controles de caminar caen sobre la franja negra de la izquierda',
      de.izquierda.x < r.x, `franja de ${r.x.toFixed(0)} px`);

    // Taps on the menus: JUGAR, then level 1's square.
    await tocarJuego(pagina, cdp, 1000, 545);
    let ok = await esperarImagen(pagina, (c) => n.parecido(c.color(100, 100), ORO), 'la selección');
    n.comprobar('tocar JUGAR abre la selección de nivel', ok);
    await tocarJuego(pagina, cdp, 475, 555);
    ok = await esperarImagen(pagina, (c) => !n.parecido(c.color(100, 100), ORO), 'el nivel 1');
    n.comprobar('tocar el nivel 1 lo empieza', ok);
    await n.esperarFotogramas(pagina, 10);

    // Holding right walks.
    let antes = n.lectura(await n.captura(pagina));
    await mantener(pagina, cdp, ['derecha'], 30);
    let cambios = n.cuantosDistintos(antes, n.lectura(await n.captura(pagina)));
    n.comprobar('mantener el control derecho mueve al jugador', cambios > 5, `${cambios} puntos`);
    // Jump alone: with nothing walking, the read-out moves while the player is in the air (the
    // captures start as soon as the finger is down: at a software renderer's frame rate the
    // whole jump may take only a few frames).
    await n.esperarFotogramas(pagina, 20);
    antes = n.lectura(await n.captura(pagina));
    await dedos(cdp, [await centroDe(pagina, 'salto')]);
    cambios = 0;
    for (let k = 0; k < 15 && cambios <= 5; k += 1) {
      cambios = n.cuantosDistintos(antes, n.lectura(await n.captura(pagina)));
    }
    await n.esperarFotogramas(pagina, 4); // held for a few frames whatever the capture saw
    await dedos(cdp, []);
    n.comprobar('el control de salto levanta al jugador del suelo', cambios > 5, `${cambios} puntos`);
    await n.esperarFotogramas(pagina, 40);
    // Two fingers at once.
    await mantener(pagina, cdp, ['derecha', 'salto'], 12);
    await n.esperarFotogramas(pagina, 40);

    // The pause control pauses, and again resumes.
    await mantener(pagina, cdp, ['pausa'], 4);
    ok = await esperarImagen(pagina, enPausa, 'la pausa');
    n.comprobar('el control de pausa abre el menú de pausa', ok);
    await mantener(pagina, cdp, ['pausa'], 4);
    ok = await esperarImagen(pagina, (c) => !enPausa(c), 'la partida');
    n.comprobar('y otra vez lo cierra', ok);

    // The page hidden behind another for a while: play is paused when it comes back, and no
    // frame of play spans the time it was away.
    const otra = await navegador.newPage();
    await otra.bringToFront();
    const oculta = await n.esperar(() => pagina.evaluate(() => document.hidden), 10, 'la página oculta')
      .catch(() => false);
    n.comprobar('la página queda oculta tras otra', oculta);
    await new Promise((listo) => setTimeout(listo, 3000));
    await pagina.bringToFront();
    await otra.close();
    await n.esperar(() => pagina.evaluate(() => !document.hidden), 10, 'la página visible');
    await n.esperarFotogramas(pagina, 5);
    ok = await esperarImagen(pagina, enPausa, 'la pausa', 10);
    n.comprobar('al volver, la partida está en pausa', ok);
    await tocarJuego(pagina, cdp, 960, 292); // CONTINUAR
    ok = await esperarImagen(pagina, (c) => !enPausa(c), 'la partida');
    n.comprobar('tocar CONTINUAR la reanuda', ok);
    await mantener(pagina, cdp, ['derecha'], 10);

    // Upright, the page asks to turn the phone.
    await pagina.setViewport({ width: TELEFONO.alto, height: TELEFONO.ancho, hasTouch: true,
      isMobile: true, isLandscape: false });
    const girar = await n.esperar(() => pagina.evaluate(() =>
      getComputedStyle(document.getElementById('girar')).display !== 'none' &&
      document.getElementById('girar').innerText), 10, 'el aviso de girar').catch(() => '');
    n.comprobar('en vertical pide girar el teléfono', /Gira el teléfono/.test(girar), girar);
    await pagina.setViewport({ width: TELEFONO.ancho, height: TELEFONO.alto, hasTouch: true,
      isMobile: true, isLandscape: true });
    const sinGirar = await n.esperar(() => pagina.evaluate(() =>
      getComputedStyle(document.getElementById('girar')).display === 'none'), 10, 'sin aviso')
      .catch(() => false);
    n.comprobar('en horizontal no lo pide', sinGirar);

    // SALIR from the pause ends the game, which writes the replay of the level.
    await mantener(pagina, cdp, ['pausa'], 4);
    await esperarImagen(pagina, enPausa, 'la pausa');
    const p = await n.aPagina(pagina, 960, 790);
    await dedos(cdp, [[p.x, p.y]]);
    await new Promise((listo) => setTimeout(listo, 500));
    await dedos(cdp, []);
    await n.esperar(() => pagina.evaluate(() => !document.getElementById('fin').hidden), 20,
      'la página de fin').catch(() => {});
    const controlesAlFinal = await pagina.evaluate(() => document.getElementById('tactil').hidden);
    n.comprobar('al acabar el juego los controles se van', controlesAlFinal);

    const rep = await n.leerRepeticion(pagina, REPETICION);
    n.comprobar('el juego grabó el nivel jugado', rep !== null && rep.nivel === 1);
    if (rep !== null) {
      const con = (bits) => rep.fotogramas.filter((f) => (f.entrada & bits) === bits).length;
      const soloSalto = rep.fotogramas.filter((f) => f.entrada === SALTO).length;
      console.log(`# medida: ${rep.fotogramas.length} fotogramas grabados; derecha en ${con(DERECHA)}, ` +
        `salto solo en ${soloSalto}, derecha y salto juntos en ${con(DERECHA | SALTO)}`);
      n.comprobar('el control derecho llega al registro de entrada como la tecla', con(DERECHA) >= 30);
      n.comprobar('el de salto también', soloSalto >= 3);
      n.comprobar('dos dedos a la vez: derecha y salto en los mismos fotogramas',
        con(DERECHA | SALTO) >= 6, `${con(DERECHA | SALTO)} fotogramas`);
      const mayor = Math.max(...rep.fotogramas.map((f) => f.dt));
      n.comprobar('ningún fotograma de juego abarca el tiempo de la página oculta', mayor < 0.5,
        `el más largo, ${mayor.toFixed(3)} s`);
    }
    n.comprobar('la página no tuvo errores', pagina.errores.length === 0, pagina.errores.join(' | '));
  } finally {
    await cerrar();
  }
}

// A desktop page (no touch screen), even when shaped upright: no controls, no line to turn.
async function escritorio(url) {
  const { navegador, cerrar } = await n.lanzar({ ancho: 1280, alto: 720 });
  try {
    const pagina = await n.abrirPagina(navegador, url, { ancho: 1280, alto: 720 });
    await n.esperar(() => n.fotogramas(pagina), 90, 'el primer fotograma del juego');
    const visibles = () => pagina.evaluate(() => [...document.querySelectorAll('[data-control], #girar')]
      .filter((e) => e.getBoundingClientRect().width > 0 && getComputedStyle(e).display !== 'none')
      .map((e) => e.dataset.control || e.id));
    let v = await visibles();
    n.comprobar('una página de escritorio no muestra controles táctiles', v.length === 0, v.join(', '));
    await pagina.setViewport({ width: 600, height: 900 });
    await n.esperarFotogramas(pagina, 3);
    v = await visibles();
    n.comprobar('ni en una ventana más alta que ancha', v.length === 0, v.join(', '));
  } finally {
    await cerrar();
  }
}

// A browser that starts sound only after a gesture: the game waits behind the line; a click
// starts it with its sound running and the keys on the canvas.
async function conGesto(url) {
  const { navegador, cerrar } = await n.lanzar({ ancho: 1280, alto: 720, gesto: true });
  try {
    const pagina = await n.abrirPagina(navegador, url, { ancho: 1280, alto: 720 });
    const boton = await n.esperar(() => pagina.evaluate(() => {
      const b = document.getElementById('tocar');
      return !b.hidden && b.getBoundingClientRect().width > 0 && b.innerText;
    }), 60, 'el botón para empezar').catch(() => '');
    n.comprobar('pide «tocar o pulsar para jugar»', boton === 'tocar o pulsar para jugar', boton);
    // Everything downloaded and compiled, the runtime held only by the gesture: then thirty of
    // the page's animation frames, each of which would run one of the game's, pass with none.
    const listo = await n.esperar(() => pagina.evaluate(() => window.Module && Module.tPreparado &&
      document.getElementById('textoCarga').textContent === 'Preparando el juego\u2026'), 60,
    'los datos descargados').then(() => true).catch(() => false);
    n.comprobar('los datos llegan y el juego queda a la espera', listo);
    await pagina.evaluate(() => new Promise((hecho) => {
      let k = 0;
      const otro = () => (++k >= 30 ? hecho() : requestAnimationFrame(otro));
      requestAnimationFrame(otro);
    }));
    n.comprobar('y el juego espera', (await n.fotogramas(pagina)) === 0);
    const b = await pagina.evaluate(() => {
      const r = document.getElementById('tocar').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await pagina.mouse.click(b.x, b.y);
    await n.esperar(() => n.fotogramas(pagina), 30, 'el primer fotograma').catch(() => {});
    n.comprobar('un clic lo empieza', (await n.fotogramas(pagina)) > 0);
    const estado = await pagina.evaluate(() => ({
      foco: document.activeElement && document.activeElement.id,
      oculto: document.getElementById('tocar').hidden,
    }));
    n.comprobar('el lienzo tiene el foco y el botón se fue', estado.foco === 'canvas' && estado.oculto,
      JSON.stringify(estado));
    const musica = await n.esperarSonido(GRABACION, 'sobre', 0.005, 20);
    n.comprobar('la música del título suena desde el principio', musica > 0.005, musica.toFixed(4));
    // A click anywhere else on the page gives the focus back to the canvas.
    await pagina.mouse.click(1200, 10);
    const foco = await pagina.evaluate(() => document.activeElement && document.activeElement.id);
    n.comprobar('tras un clic fuera del lienzo, el foco vuelve a él', foco === 'canvas', foco);
  } finally {
    await cerrar();
  }
}

(async () => {
  const servidor = await n.servir(SITIO);
  try {
    await telefono(servidor.url);
    await escritorio(servidor.url);
    await conGesto(servidor.url);
  } catch (e) {
    n.comprobar(`la prueba sigue hasta el final: ${e.message}`, false);
  } finally {
    servidor.cerrar();
  }
  n.terminar();
})();
