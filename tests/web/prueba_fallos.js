// The page around the game (its title, icon, controls line and loading bar), and what goes
// wrong in a browser: a site without its data file shows a readable message instead of
// a blank page, and a browser that refuses storage (as a private window may) still plays, with a
// line saying that progress will not be kept; a level file gone missing ends the game with its
// own message on the page; and a browser that starts sound only after a gesture waits behind
// "tocar o pulsar para jugar" and starts with its music on the player's first key.
'use strict';
const n = require('./navegador.js');

const SITIO = process.env.SITIO;
const GRABACION = process.env.GRABACION;
const ORO = [255, 203, 0];

const visible = (pagina, id) => pagina.evaluate((i) => {
  const e = document.getElementById(i);
  return e && !e.hidden && e.getBoundingClientRect().height > 0 ? e.innerText : '';
}, id);

// Each case gets its own server for the site (with the given faults) and its own browser at
// 1280 x 720, both closed whatever happens.
async function enNavegador(opcionesServidor, caso) {
  const servidor = await n.servir(SITIO, opcionesServidor);
  const { navegador, cerrar } = await n.lanzar({ ancho: 1280, alto: 720 });
  try {
    await caso(navegador, servidor);
  } finally {
    await cerrar();
    servidor.cerrar();
  }
}

function pagina() {
  return enNavegador({ lentos: ['juego.data'] }, async (navegador, servidor) => {
    const p = await navegador.newPage();
    await p.setViewport({ width: 1280, height: 720 });
    await p.goto(servidor.url, { waitUntil: 'domcontentloaded' });
    // While the data arrives piece by piece the bar fills part of the way.
    const carga = await n.esperar(() => p.evaluate(() => {
      const ancho = parseFloat(document.getElementById('relleno').style.width || '0');
      const texto = document.getElementById('textoCarga').textContent;
      return ancho > 0 && ancho < 100 && !document.getElementById('carga').hidden &&
        { ancho, texto };
    }), 30, 'la barra de carga a medias').catch(() => null);
    n.comprobar('mientras se descargan los datos, la barra de carga avanza',
      carga !== null && /Descargando los datos del juego/.test(carga.texto),
      carga ? `${carga.ancho.toFixed(0)} %: ${carga.texto}` : 'no se vio');
    await n.esperar(() => n.fotogramas(p), 90, 'el primer fotograma');
    n.comprobar('con el juego en marcha la barra se va',
      await p.evaluate(() => document.getElementById('carga').hidden));
    n.comprobar('la página se titula Plataformas', (await p.title()) === 'Plataformas');
    const icono = await p.evaluate(async () => {
      const enlace = document.querySelector('link[rel="icon"]');
      const r = await fetch(enlace.href);
      const bytes = new Uint8Array(await r.arrayBuffer());
      return r.ok && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47; // PNG
    });
    n.comprobar('con el icono del juego', icono);
    const controles = await p.evaluate(() => document.getElementById('controles').innerText);
    n.comprobar('y una línea con los controles', /ESPACIO saltar/.test(controles) &&
      /ESC pausa/.test(controles), controles);
  });
}

function sinDatos() {
  return enNavegador({ faltan: ['juego.data'] }, async (navegador, servidor) => {
    const pagina = await n.abrirPagina(navegador, servidor.url, { ancho: 1280, alto: 720 });
    const texto = await n.esperar(() => visible(pagina, 'error'), 30, 'el aviso de error')
      .catch(() => '');
    n.comprobar('sin juego.data la página lo dice', /El juego no pudo empezar/.test(texto) &&
      /juego\.data/.test(texto) &&
      /No se pudieron descargar los datos del juego/.test(texto), texto.replace(/\s+/g, ' '));
    n.comprobar('y ofrece volver a intentarlo', /Volver a intentarlo/.test(texto));
    n.comprobar('la barra de carga ya no está', (await visible(pagina, 'carga')) === '');
    n.comprobar('el juego no llegó a dibujar', (await n.fotogramas(pagina)) === 0);
  });
}

function almacenRechazado() {
  return enNavegador({}, async (navegador, servidor) => {
    // The browser answers every request for storage with the refusal it gives when storage is
    // blocked.
    const antes = () => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('El almacenamiento está bloqueado', 'SecurityError');
      };
    };
    const pagina = await n.abrirPagina(navegador, servidor.url, { ancho: 1280, alto: 720, antes });
    await n.esperar(() => n.fotogramas(pagina), 90, 'el primer fotograma');
    const aviso = await visible(pagina, 'sinAlmacen');
    n.comprobar('con el almacén rechazado la página avisa de que no se guardará el progreso',
      /el progreso no se conservará/.test(aviso), aviso.replace(/\s+/g, ' '));
    await n.clic(pagina, 1000, 545);
    await n.esperar(async () => n.parecido((await n.captura(pagina)).color(100, 100), ORO), 20,
      'la selección').catch(() => {});
    const c = await n.captura(pagina);
    n.comprobar('y el juego se juega: JUGAR abre la selección de nivel',
      n.parecido(c.color(100, 100), ORO));
    n.comprobar('con el progreso de fábrica', n.parecido(c.color(475, 555), [0, 228, 48]) &&
      n.parecido(c.color(715, 555), [230, 41, 55]));
    // P on the level select ends the game; its save has nowhere to go but still ends cleanly.
    await pagina.keyboard.down('KeyP');
    await new Promise((listo) => setTimeout(listo, 500));
    await pagina.keyboard.up('KeyP');
    const fin = await n.esperar(() => visible(pagina, 'fin'), 20, 'la página de fin').catch(() => '');
    n.comprobar('P en la selección termina con la página de fin', /Has salido del juego/.test(fin),
      fin.replace(/\s+/g, ' '));
    n.comprobar('que no promete un progreso guardado', !/está guardado/.test(fin));
  });
}

function nivelPerdido() {
  return enNavegador({}, async (navegador, servidor) => {
    const pagina = await n.abrirPagina(navegador, servidor.url, { ancho: 1280, alto: 720 });
    await n.esperar(() => n.fotogramas(pagina), 90, 'el primer fotograma');
    await pagina.evaluate(() => Module.FS.unlink('/assets/archivonivel0.dat'));
    await n.clic(pagina, 1000, 545);
    await n.clic(pagina, 475, 555, { terminaJuego: true });
    const texto = await n.esperar(() => visible(pagina, 'error'), 20, 'el aviso de error')
      .catch(() => '');
    n.comprobar('un nivel que falta termina el juego con su propio mensaje en la página',
      /El juego se ha detenido/.test(texto) && /ERROR AL ABRIR ARCHIVO/.test(texto),
      texto.replace(/\s+/g, ' '));
    n.comprobar('y no con la página de fin', (await visible(pagina, 'fin')) === '');
  });
}

function sonidoTrasGesto() {
  return enNavegador({}, async (navegador, servidor) => {
    // As browsers do without a gesture (headless Chromium does not): every audio context starts
    // suspended and stays so, whatever asks, until the player's first key or click.
    const antes = () => {
      let gesto = false;
      for (const evento of ['keydown', 'mousedown']) {
        window.addEventListener(evento, (e) => { if (e.isTrusted) gesto = true; }, true);
      }
      const Original = window.AudioContext;
      const reanudar = Original.prototype.resume;
      Original.prototype.resume = function () {
        return gesto ? reanudar.call(this) : Promise.resolve();
      };
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
        get state() { return gesto ? super.state : 'suspended'; }
      };
    };
    const pagina = await n.abrirPagina(navegador, servidor.url, { ancho: 1280, alto: 720, antes });
    // Such a browser gets the line to start by a gesture, and the game waits for it.
    const linea = await n.esperar(() => visible(pagina, 'tocar'), 60, 'la línea para empezar')
      .catch(() => '');
    n.comprobar('el navegador pide un gesto: la página dice «tocar o pulsar para jugar»',
      linea === 'tocar o pulsar para jugar', linea);
    const callado = await n.escuchar(GRABACION, 1);
    n.comprobar('y el juego no empieza sin él', (await n.fotogramas(pagina)) === 0);
    await n.tecla(pagina, 'KeyX', 0); // a key the title does nothing with
    await n.esperar(() => n.fotogramas(pagina), 30, 'el primer fotograma');
    const musica = await n.esperarSonido(GRABACION, 'sobre', 0.005, 10);
    console.log(`# medida: título antes del primer gesto ${callado.toFixed(4)}, después ` +
      `${musica.toFixed(4)}`);
    n.comprobar('sin gesto el navegador no deja sonar nada', callado < 0.001);
    n.comprobar('la primera tecla despierta el sonido: suena la música del título', musica > 0.005);
  });
}

(async () => {
  try {
    await pagina();
    await sinDatos();
    await almacenRechazado();
    await nivelPerdido();
    await sonidoTrasGesto();
  } catch (e) {
    n.comprobar(`la prueba sigue hasta el final: ${e.message}`, false);
  }
  n.terminar();
})();
