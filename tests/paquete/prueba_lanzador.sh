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

# Options: answered without a window and without touching the player's folder.
como_jugador "$CASA" "$L" --help >"$CARPETA/salida.txt" 2>&1 && estado=0 || estado=$?
comprobar "--help termina con estado 0" igual "$estado" 0
comprobar "--help explica el uso" contiene "$(cat "$CARPETA/salida.txt")" "Uso: plataformas [--help | --version]"
comprobar "--help explica los paquetes" contiene "$(cat "$CARPETA/salida.txt")" "archivonivel0.dat"
comprobar "-h es lo mismo que --help" igual "$(como_jugador "$CASA" "$L" -h)" "$(cat "$CARPETA/salida.txt")"
comprobar "--version dice la versión" igual "$(como_jugador "$CASA" "$L" --version)" "plataformas $VERSION"

while IFS='|' read -r argumentos mensaje; do
  estado=0
  # shellcheck disable=SC2086 # the arguments of each case are split on purpose
  como_jugador "$CASA" "$L" $argumentos >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  comprobar "'$argumentos' termina con estado 2" igual "$estado" 2
  comprobar "'$argumentos' dice por qué" contiene "$(cat "$CARPETA/errores.txt")" "$mensaje"
  comprobar "'$argumentos' no escribe nada en la salida normal" igual "$(cat "$CARPETA/salida.txt")" ""
done <<'CASOS'
--nivel|plataformas: argumento no reconocido: --nivel
-v|plataformas: argumento no reconocido: -v
--help --version|plataformas: demasiados argumentos
--version extra|plataformas: demasiados argumentos
--repetir|plataformas: --repetir necesita un ARCHIVO
--grabar|plataformas: --grabar necesita un ARCHIVO
--repetir a.rep --grabar b.rep|plataformas: --grabar y --repetir no van juntas
--repetir a.rep uno dos|plataformas: demasiados argumentos
--help a.rep|plataformas: demasiados argumentos
CASOS
comprobar "las opciones no crean la carpeta del jugador" test ! -e "$PROPIA"

# The three launchers answer --help and --version alike: status 0, the usage on standard output
# opening with "Uso: NAME", the version as "NAME VERSION"; an unknown option is status 2.
for otro in plataformas-editor plataformas-nivel; do
  estado=0
  como_jugador "$CASA" "$U/bin/$otro" --help >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  comprobar "$otro --help termina con estado 0" igual "$estado" 0
  comprobar "$otro --help empieza por su uso" igual "$(head -n 1 "$CARPETA/salida.txt")" \
    "$(head -n 1 "$CARPETA/salida.txt" | grep "^Uso: $otro \[--help | --version\]")"
  comprobar "$otro --help no se queja" igual "$(cat "$CARPETA/errores.txt")" ""
  comprobar "$otro --version dice la versión" igual "$(como_jugador "$CASA" "$U/bin/$otro" --version)" "$otro $VERSION"
  estado=0
  como_jugador "$CASA" "$U/bin/$otro" --volar >/dev/null 2>"$CARPETA/errores.txt" || estado=$?
  comprobar "$otro --volar termina con estado 2" igual "$estado" 2
  comprobar "$otro --volar dice por qué" contiene "$(cat "$CARPETA/errores.txt")" "$otro: argumento no reconocido: --volar"
done
comprobar "la ayuda de plataformas-nivel lleva su nombre instalado" contiene \
  "$(como_jugador "$CASA" "$U/bin/plataformas-nivel" --help)" "plataformas-nivel comprobar ARCHIVO.dat|CARPETA"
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

# A replay named from where the player stands reaches the game with its whole path (the game
# plays from the player's folder); a missing one is refused before any window.
estado=0
(cd "$CASA" && como_jugador "$CASA" "$L" --repetir nada.rep) >"$CARPETA/salida.txt" \
  2>"$CARPETA/errores.txt" || estado=$?
comprobar "--repetir sin archivo: estado 1" igual "$estado" 1
comprobar "--repetir sin archivo: lo dice con su camino entero" contiene \
  "$(cat "$CARPETA/errores.txt")" "No se pudo abrir la repetición «$CASA/nada.rep»"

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
