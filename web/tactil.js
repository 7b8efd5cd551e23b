// The touch controls: on a touch screen, buttons over the stage that press the keys the game
// keeps for them, F13 to F18, one for each of its actions whatever keys the player chose
// (src/nucleo/controles.h), so they feed the same input record as the keyboard (replays and the
// solver see no difference).
// Each is held while a finger is on it, several at once; a finger sliding from one to another
// moves the press with it.
(function () {
  'use strict';
  // What each control presses: the touch key of walking, jumping, shooting, the pause and the
  // clock, in the order of the game's actions.
  const TECLAS = {};
  ['izquierda', 'derecha', 'salto', 'disparo', 'pausa', 'reloj'].forEach((control, i) => {
    const f = 'F' + (13 + i);
    TECLAS[control] = { key: f, code: f, keyCode: 124 + i };
  });
  const capa = document.getElementById('tactil');
  const dedos = new Map(); // pointerId -> the control under that finger, or null
  let pulsados = new Set();

  // A key event as the keyboard sends it to the focused canvas; the window's handlers read the
  // legacy key code too.
  const lienzo = document.getElementById('canvas');
  function tecla(tipo, t) {
    const e = new KeyboardEvent(tipo, { key: t.key, code: t.code, bubbles: true, cancelable: true });
    for (const campo of ['keyCode', 'which']) Object.defineProperty(e, campo, { get: () => t.keyCode });
    lienzo.dispatchEvent(e);
  }

  function actualizar() {
    const ahora = new Set([...dedos.values()].filter((c) => c !== null));
    for (const c of pulsados) if (!ahora.has(c)) tecla('keyup', TECLAS[c]);
    for (const c of ahora) if (!pulsados.has(c)) tecla('keydown', TECLAS[c]);
    pulsados = ahora;
    for (const b of capa.querySelectorAll('[data-control]')) {
      b.classList.toggle('pulsado', ahora.has(b.dataset.control));
    }
  }

  function controlEn(x, y) {
    const bajo = document.elementFromPoint(x, y);
    const boton = bajo && bajo.closest ? bajo.closest('[data-control]') : null;
    return boton && capa.contains(boton) && TECLAS[boton.dataset.control] ? boton.dataset.control : null;
  }

  capa.addEventListener('pointerdown', (e) => {
    const boton = e.target.closest ? e.target.closest('[data-control]') : null;
    const c = boton && TECLAS[boton.dataset.control] ? boton.dataset.control : null;
    if (c === null) return;
    e.preventDefault();
    dedos.set(e.pointerId, c);
    actualizar();
  });
  window.addEventListener('pointermove', (e) => {
    if (!dedos.has(e.pointerId)) return;
    const c = controlEn(e.clientX, e.clientY);
    if (c === dedos.get(e.pointerId)) return;
    dedos.set(e.pointerId, c);
    actualizar();
  });
  for (const fin of ['pointerup', 'pointercancel']) {
    window.addEventListener(fin, (e) => {
      if (dedos.delete(e.pointerId)) actualizar();
    });
  }
  // Nothing stays held when the page loses the fingers.
  function soltarTodo() {
    if (dedos.size === 0) return;
    dedos.clear();
    actualizar();
  }
  window.addEventListener('blur', soltarTodo);
  document.addEventListener('visibilitychange', () => { if (document.hidden) soltarTodo(); });
  // No scrolling, zooming, long-press menu or emulated mouse clicks from the controls.
  capa.addEventListener('touchstart', (e) => { if (e.target !== capa) e.preventDefault(); },
    { passive: false });
  capa.addEventListener('contextmenu', (e) => e.preventDefault());
})();
