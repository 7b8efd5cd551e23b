#!/usr/bin/env bash
# The installed launcher as a player meets it: its options, the player's own data folder (links
# to the installed data, the progress copied only when missing), and an installation it never
# writes into. Run as a normal user: as root the cases drop to nobody.
# Usage: prueba_lanzador.sh BUILD_TREE VERSION
COMPILACION=$1
VERSION=$2
source "$(dirname "$0")/comun.sh"
iniciar_paquete

instalar_en "$CARPETA/destino" /usr
U="$CARPETA/destino/usr"
L="$U/bin/plataformas"
DATOS="$U/share/games/plataformas/assets"
# Read-only, as an installation is to a player (root ignores the bits, hence the user switch).
chmod -R a-w "$CARPETA/destino"
antes=$(huella "$CARPETA/destino")

CASA="$CARPETA/casa"
casa_de_jugador "$CASA"
PROPIA="$CASA/.local/share/plataformas"

lanzar() { # the launcher as the player, with no display; leaves status, output and errors
  estado=0
  como_jugador "$CASA" "$@" "$L" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  errores=$(cat "$CARPETA/errores.txt")
}

# Each program with nothing of this environment, as whoever runs the tests (the build tree may
# be closed to other accounts).
sin_entorno() { env -i HOME="$CASA" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

# Every program, built and installed, answers --help and --version from its own table of
# options: status 0, on standard output, under the name it was started by (the installed
# programs go by their launchers' names), nothing on standard error, no window and nothing
# written; an option it does not know is status 2, said under that name. The launchers pass it
# all through as it is: the installed help is the installed program's, byte for byte.
while IFS='|' read -r programa nombre propio; do
  estado=0
  sin_entorno "$programa" --help >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  ayuda=$(cat "$CARPETA/salida.txt")
  comprobar "$programa --help termina con estado 0" igual "$estado" 0
  comprobar "$programa --help empieza por su uso, con su nombre" igual \
    "$(head -n 1 <<<"$ayuda" | cut -d ' ' -f 1-2)" "uso: $nombre"
  comprobar "$programa --help dice sus opciones" contiene "$ayuda" "$nombre --help | --version"
  comprobar "$programa --help no se queja" igual "$(cat "$CARPETA/errores.txt")" ""
  comprobar "$programa --version dice la versión" igual \
    "$(sin_entorno "$programa" --version 2>&1)" "$nombre $VERSION"
  estado=0
  sin_entorno "$programa" --volar >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  comprobar "$programa --volar termina con estado 2" igual "$estado" 2
  comprobar "$programa --volar lo dice con su nombre" igual \
    "$(head -n 1 "$CARPETA/errores.txt")" "$nombre: opción no reconocida: --volar"
  comprobar "$programa --volar no escribe en la salida normal" igual "$(cat "$CARPETA/salida.txt")" ""
  if [ -n "$propio" ]; then
    comprobar "$programa --help es la del programa instalado, tal cual" igual \
      "$ayuda" "$(sin_entorno "$propio" --help)"
  fi
done <<CASOS
$COMPILACION/juego/juego|juego|
$COMPILACION/juego/plataformas-editor|plataformas-editor|
$COMPILACION/tools/nivel|nivel|
$U/bin/plataformas|plataformas|$U/libexec/plataformas/plataformas
$U/bin/plataformas-editor|plataformas-editor|$U/libexec/plataformas/plataformas-editor
$U/bin/plataformas-nivel|plataformas-nivel|$U/libexec/plataformas/plataformas-nivel
CASOS
comprobar "la ayuda de plataformas-nivel lleva su nombre instalado" contiene \
  "$(como_jugador "$CASA" "$U/bin/plataformas-nivel" --help)" "plataformas-nivel comprobar ARCHIVO.dat|CARPETA"
comprobar "la ayuda de plataformas-nivel no cambia las palabras de sus órdenes" contiene \
  "$(como_jugador "$CASA" "$U/bin/plataformas-nivel" --help)" \
  "compilar   convierte el texto de un nivel en el archivo que lee el juego"
# Asked with anything else on the line, the help and the version still win.
comprobar "--help con un paquete es la ayuda" igual \
  "$(como_jugador "$CASA" "$L" paquete --help | head -n 1 | cut -d ' ' -f 1-2)" "uso: plataformas"
comprobar "--version con una repetición es la versión" igual \
  "$(como_jugador "$CASA" "$L" --repetir no.rep --version)" "plataformas $VERSION"

# A line the game refuses: its own message, status 2, before the player's folder is made.
while IFS='|' read -r argumentos mensaje; do
  estado=0
  # shellcheck disable=SC2086 # the arguments of each case are split on purpose
  como_jugador "$CASA" "$L" $argumentos >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  comprobar "'$argumentos' termina con estado 2" igual "$estado" 2
  comprobar "'$argumentos' dice por qué" igual "$(head -n 1 "$CARPETA/errores.txt")" "$mensaje"
  comprobar "'$argumentos' no escribe nada en la salida normal" igual "$(cat "$CARPETA/salida.txt")" ""
done <<'CASOS'
--nivel|plataformas: opción no reconocida: --nivel
-v|plataformas: opción no reconocida: -v
--repetir|plataformas: a --repetir le falta su ARCHIVO
--grabar|plataformas: a --grabar le falta su ARCHIVO
--repetir a.rep --grabar b.rep|plataformas: --grabar y --repetir no van juntas
--repetir a.rep uno dos|plataformas: demasiados argumentos
uno dos|plataformas: demasiados argumentos
CASOS
comprobar "las opciones no crean la carpeta del jugador" test ! -e "$PROPIA"
for otro in plataformas-editor plataformas-nivel; do
  como_jugador "$CASA" "$U/bin/$otro" --help >/dev/null
done
comprobar "las opciones de los otros lanzadores no crean la carpeta del jugador" test ! -e "$PROPIA"

# First start: the folder is made, the data linked, the progress copied; the game itself runs
# and, with no display, ends with its own message and status 1.
lanzar
comprobar "sin pantalla, el juego termina con estado 1" igual "$estado" 1
comprobar "sin pantalla, el error es el del juego" contiene "$errores" "no se pudo abrir la ventana"
comprobar "se crea la carpeta del jugador" test -d "$PROPIA/assets"
comprobar "la carpeta es del jugador" igual "$(stat -c %u "$PROPIA/assets")" "$JUGADOR_UID"
comprobar "el progreso es una copia del instalado" cmp "$DATOS/infoNiveles.dat" "$PROPIA/assets/infoNiveles.dat"
comprobar "el progreso es un archivo propio, no un enlace" test ! -L "$PROPIA/assets/infoNiveles.dat"
comprobar "el jugador puede escribir su progreso" igual "$(stat -c %u:%A "$PROPIA/assets/infoNiveles.dat")" \
  "$JUGADOR_UID:-rw-r--r--"
enlaces_mal=0
for origen in "$DATOS"/*; do
  nombre=${origen##*/}
  [ "$nombre" = infoNiveles.dat ] && continue
  [ "$(readlink "$PROPIA/assets/$nombre")" = "$origen" ] || enlaces_mal=$((enlaces_mal + 1))
done
comprobar "cada archivo instalado está enlazado" igual "$enlaces_mal" 0
comprobar "la carpeta solo tiene los datos y el progreso" igual \
  "$(ls -A "$PROPIA/assets")" "$(ls -A "$DATOS")"
# The level tool's times read the player's folder, wherever it is started: the shipped levels'
# pars, which the build worked out and installed with the data, and no best yet.
comprobar "plataformas-nivel tiempos lee la carpeta del jugador" igual \
  "$(cd / && como_jugador "$CASA" "$U/bin/plataformas-nivel" tiempos | tr '\n' '|')" \
  "1 — 0:05.800|2 — 0:10.617|3 — 0:14.300|4 — 0:20.167|"

# A replay named from where the player stands reaches the game with its whole path (the game
# plays from the player's folder); a missing one is refused before any window.
estado=0
(cd "$CASA" && como_jugador "$CASA" "$L" --repetir nada.rep) >"$CARPETA/salida.txt" \
  2>"$CARPETA/errores.txt" || estado=$?
comprobar "--repetir sin archivo: estado 1" igual "$estado" 1
comprobar "--repetir sin archivo: lo dice en castellano con su camino entero" igual \
  "$(cat "$CARPETA/errores.txt")" "No se pudo abrir la repetición «$CASA/nada.rep»: no existe"

# The player's progress is theirs: a later start leaves it as it is.
printf '\x01\x00\x00\x00\x01\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff' >"$CARPETA/progreso.dat"
como_jugador "$CASA" cp "$CARPETA/progreso.dat" "$PROPIA/assets/infoNiveles.dat"
lanzar
comprobar "un progreso que ya existe no se toca" cmp "$CARPETA/progreso.dat" "$PROPIA/assets/infoNiveles.dat"

# A progress file that went missing is copied again; links left by an older installation
# (to a file it no longer has, or to where it used to be) are renewed or removed.
rm "$PROPIA/assets/infoNiveles.dat"
como_jugador "$CASA" ln -sfn /ya/no/existe/fondo.png "$PROPIA/assets/fondo.png"
como_jugador "$CASA" ln -sfn /ya/no/existe/viejo.png "$PROPIA/assets/viejo.png"
como_jugador "$CASA" mkdir "$PROPIA/assets/mio"
lanzar
comprobar "el progreso que falta se copia otra vez" cmp "$DATOS/infoNiveles.dat" "$PROPIA/assets/infoNiveles.dat"
comprobar "un enlace a otro sitio se renueva" igual "$(readlink "$PROPIA/assets/fondo.png")" "$DATOS/fondo.png"
comprobar "un enlace roto de una versión vieja se quita" test ! -L "$PROPIA/assets/viejo.png"
comprobar "una carpeta del jugador se deja" test -d "$PROPIA/assets/mio"

# A file of the player's own where the launcher would put a link (a level saved over the linked
# one, say) is never replaced: it stays byte for byte, and the launcher says it is used.
como_jugador "$CASA" rm "$PROPIA/assets/archivonivel0.dat"
printf '\x00\x00\x00\x00\x00\x00\x48\x45\x00\x00\x61\x44' >"$CARPETA/mio.dat"
como_jugador "$CASA" cp "$CARPETA/mio.dat" "$PROPIA/assets/archivonivel0.dat"
lanzar
comprobar "un nivel propio sobrevive al lanzador" cmp "$CARPETA/mio.dat" "$PROPIA/assets/archivonivel0.dat"
comprobar "un nivel propio sigue siendo un archivo" test ! -L "$PROPIA/assets/archivonivel0.dat"
comprobar "el lanzador dice que usa el nivel propio" contiene "$errores" \
  "plataformas: se usa tu propio $PROPIA/assets/archivonivel0.dat en lugar del instalado"
como_jugador "$CASA" cp "$DATOS/archivonivel1.dat" "$PROPIA/assets/archivonivel1.dat.nuevo"
como_jugador "$CASA" mv -f "$PROPIA/assets/archivonivel1.dat.nuevo" "$PROPIA/assets/archivonivel1.dat"
lanzar
comprobar "una copia igual a la instalada también se deja" test ! -L "$PROPIA/assets/archivonivel1.dat"
comprobar "de una copia igual no se dice nada" igual "$(grep -c archivonivel1 "$CARPETA/errores.txt" || true)" 0
como_jugador "$CASA" rm "$PROPIA/assets/archivonivel0.dat" "$PROPIA/assets/archivonivel1.dat"

# A pack on the command line: named by its full path for the game, which (with no display)
# refuses a pack that cannot be played before trying the window, and writes nothing in it.
mkdir -p "$CARPETA/pack"
cp "$DATOS/archivonivel0.dat" "$CARPETA/pack/archivonivel0.dat"
cp "$DATOS/archivonivel1.dat" "$CARPETA/pack/archivonivel2.dat"
chmod -R a+rX "$CARPETA/pack"
huella_pack=$(huella "$CARPETA/pack")
estado=0
(cd "$CARPETA" && como_jugador "$CASA" "$L" pack >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt") || estado=$?
comprobar "un paquete con hueco: estado 1" igual "$estado" 1
comprobar "un paquete con hueco: una línea que nombra el archivo" igual "$(grep -v '^plataformas: se usa' "$CARPETA/errores.txt")" \
  "No se puede jugar $CARPETA/pack/archivonivel2.dat: falta archivonivel1.dat antes que él (los niveles van seguidos desde 0)"
mv "$CARPETA/pack/archivonivel2.dat" "$CARPETA/pack/archivonivel1.dat"
huella_pack=$(huella "$CARPETA/pack")
estado=0
(cd "$CARPETA" && como_jugador "$CASA" "$L" pack >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt") || estado=$?
comprobar "un paquete bueno llega a abrir la ventana (sin pantalla, estado 1)" igual "$estado" 1
comprobar "un paquete bueno: el error es el de la ventana" contiene "$(cat "$CARPETA/errores.txt")" "no se pudo abrir la ventana"
comprobar "en el paquete no se escribe nada" igual "$(huella "$CARPETA/pack")" "$huella_pack"

# A link to an exchange's pack (a click through the desktop entry) reaches the game as it is,
# never taken for a file: one the game cannot read is refused naming it whole.
estado=0
(cd "$CARPETA" && como_jugador "$CASA" "$L" "plataformas://127.0.0.1:1/paquete/123" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt") || estado=$?
comprobar "un enlace mal formado llega al juego: estado 2" igual "$estado" 2
comprobar "y el juego lo nombra tal cual" contiene "$(cat "$CARPETA/errores.txt")" \
  "enlace no válido «plataformas://127.0.0.1:1/paquete/123»"

# XDG_DATA_HOME chooses the place when it is an absolute path; otherwise it is ignored.
lanzar XDG_DATA_HOME="$CASA/datos"
comprobar "XDG_DATA_HOME decide dónde va la carpeta" test -f "$CASA/datos/plataformas/assets/infoNiveles.dat"
rm -rf "$PROPIA"
lanzar XDG_DATA_HOME=relativa
comprobar "un XDG_DATA_HOME relativo se ignora" test -f "$PROPIA/assets/infoNiveles.dat"
comprobar "un XDG_DATA_HOME relativo no crea nada" test ! -e "$CASA/relativa"

# A player's folder that would land in the installation is refused before anything is made.
# (the last one through a link, its folder holding the installation)
mkdir -p "$CARPETA/xdg"
ln -s "$U/share" "$CARPETA/xdg/plataformas"
while IFS='|' read -r xdg; do
  lanzar XDG_DATA_HOME="$xdg"
  comprobar "XDG_DATA_HOME=$xdg: estado 1" igual "$estado" 1
  comprobar "XDG_DATA_HOME=$xdg: lo dice" contiene "$errores" "coincide con la instalación"
done <<CASOS
$U/share/games
$U/share/games/plataformas/assets
$U/share/games/plataformas/assets/..
$CARPETA/xdg
CASOS

# No home at all: a clear error instead of a folder in some odd place.
estado=0
if [ "$(id -u)" -eq 0 ]; then
  setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH=/usr/bin:/bin "$L" \
    2>"$CARPETA/errores.txt" || estado=$?
else
  env -i PATH=/usr/bin:/bin "$L" 2>"$CARPETA/errores.txt" || estado=$?
fi
comprobar "sin HOME, estado 1" igual "$estado" 1
comprobar "sin HOME, lo dice" contiene "$(cat "$CARPETA/errores.txt")" "HOME no está definido"

comprobar "la instalación sigue exactamente igual" igual "$(huella "$CARPETA/destino")" "$antes"

terminar
