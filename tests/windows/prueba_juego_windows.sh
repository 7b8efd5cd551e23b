#!/usr/bin/env bash
# The Windows game, as a player unpacks its zip (in a folder named with accents), under Wine on a virtual display with a PulseAudio
# null sink: its title is the Linux game's title on the same screen, its music reaches the sink,
# JUGAR and level 1 act where they are drawn, the frame time its play runs with matches the
# clock, the solver's route for level 1 reaches the flag and the progress in the profile's
# %APPDATA% opens level 2 (the game's own folder never written), P on the level select and a
# window close end with status 0, a pack in a folder named with accents plays with its own
# progress in the profile, the session's end saves the progress, and a read-only progress file
# is refused with its message.
# Usage: prueba_juego_windows.sh ZIP JUEGO_LINUX ASSETS
source "$(dirname "$0")/comun_windows.sh"
LINUX=$(realpath "$2")
ASSETS_LINUX=$(realpath "$3")
iniciar_windows windows "$1"
MEDIR="$(dirname "$(realpath "$0")")/medir_repeticion.sh"
# The game's own frame rate, as its core states it; raylib's timer may let a frame end a little
# early, hence the margin.
FPS_JUEGO=$(sed -n 's/.*constexpr int FPS_JUEGO = \([0-9]*\);.*/\1/p' \
  "$(dirname "$(realpath "$0")")/../../src/nucleo/constantes.h")
[ -n "$FPS_JUEGO" ] || abortar "no se lee FPS_JUEGO en src/nucleo/constantes.h"
MARGEN_RELOJ=1.05

# The pointer over nothing and the title's JUGAR box back to black, so that two captures of the
# title differ by the game alone (the pointer starts over JUGAR, at the screen's centre).
sin_resaltar() {
  xdotool mousemove 1260 390 # off the words and the reset button
  esperar_color 760 480 "$NEGRO" || abortar "JUGAR sigue resaltado sin el puntero encima"
}

abrir_pantalla 1920x1080
abrir_sonido
abrir_wine
progreso_windows ninguno
huella_programa=$(cd "$PROGRAMA_WINDOWS" && find . -type f -exec md5sum {} + | sort)

# --- The title, the music, and the window's close ---------------------------------------------
arrancar_windows
esperar_ventana
sin_resaltar
captura titulo_windows.png
comprobar "la primera vez copia el progreso de serie a %APPDATA%\\Plataformas" \
  igual "$(od -An -tx1 "$DATOS_WINDOWS/assets/infoNiveles.dat" | tr -d ' \n')" \
  "$(od -An -tx1 "$ASSETS/infoNiveles.dat" | tr -d ' \n')"
esperar_sonido sobre 0.005 20 >/dev/null || abortar "la música del título no llega al sumidero"
musica=$(escuchar 2)
medida "título en Windows: rms pico $musica"
comprobar "la música del título suena" cumple "$(rms "$musica") > 0.015"
"$CERRAR" "$(xdotool search --name '^Titulo$' | head -n 1)"
comprobar "cerrar la ventana termina con estado 0" igual "$(esperar_fin 30)" 0

# The Linux game on the same screen, from its own scratch folder.
JUEGO_WINDOWS=$JUEGO ASSETS_WINDOWS=$ASSETS
JUEGO=$LINUX ASSETS=$ASSETS_LINUX
preparar "$SOLO_NIVEL_1"
arrancar
esperar_ventana
sin_resaltar
captura titulo_linux.png
# ESC on the title does nothing: the window's close ends it, so that no Linux game is left
# drawing beside the Windows one for the rest of the run.
"$CERRAR" "$(xdotool search --name '^Titulo$' | head -n 1)"
comprobar "el juego de Linux se cierra con estado 0" igual "$(esperar_fin 30)" 0
JUEGO=$JUEGO_WINDOWS ASSETS=$ASSETS_WINDOWS
distintos=$(compare -metric AE -fuzz 8% "$CARPETA/titulo_windows.png" "$CARPETA/titulo_linux.png" \
  null: 2>&1 || true)
medida "título: $distintos píxeles distintos de 2073600 entre Windows y Linux"
comprobar "el título de Windows es el de Linux" cumple "${distintos%%[^0-9]*} < 2000"

# --- Play: JUGAR and level 1 where they are drawn, and the frame time ------------------------
# Right held for three seconds by the clock, in a recorded run: the frames with right held, and
# their frame times summed, are the rate and the game time the hold had. The Linux game on the
# same screen gives the rate to compare with (the display is drawn by the same software
# renderer for both).
andar_tres_segundos() { # $1 = the recording
  arrancar --grabar "$1"
  esperar_ventana
  jugar_nivel 1
  xdotool keydown Right
  sleep 3
  xdotool keyup Right
  sleep 0.5
  pausar
  clic 960 840 # SALIR from the pause
}
andar_tres_segundos "$CARPETA/andar.rep"
comprobar "SALIR de la pausa termina con estado 0" igual "$(esperar_fin 30)" 0
read -r fotogramas segundos < <("$MEDIR" "$CARPETA/andar.rep" 2)
ritmo=$(echo "$fotogramas / $segundos" | bc -l | cut -c1-5)
JUEGO=$LINUX ASSETS=$ASSETS_LINUX
preparar "$SOLO_NIVEL_1"
andar_tres_segundos "$CARPETA/andar_linux.rep"
comprobar "en Linux también" igual "$(esperar_fin 30)" 0
JUEGO=$JUEGO_WINDOWS ASSETS=$ASSETS_WINDOWS
read -r fotogramas_linux segundos_linux < <("$MEDIR" "$CARPETA/andar_linux.rep" 2)
ritmo_linux=$(echo "$fotogramas_linux / $segundos_linux" | bc -l | cut -c1-5)
medida "derecha pulsada 3 s: Windows $fotogramas fotogramas en $segundos s de juego ($ritmo por segundo);" \
  "Linux $fotogramas_linux en $segundos_linux s ($ritmo_linux por segundo)"
comprobar "el tiempo de juego de la tecla es el del reloj" cumple "$segundos > 2.8 && $segundos < 3.4"
comprobar "ni más fotogramas por segundo que los $FPS_JUEGO del juego" \
  cumple "$ritmo < $FPS_JUEGO * $MARGEN_RELOJ"
comprobar "ni muchos menos que el juego de Linux en la misma pantalla" \
  cumple "$ritmo > $ritmo_linux * 0.6"

# --- The solver's route for level 1, to the flag ----------------------------------------------
"$NIVEL" resolver "$ASSETS/archivonivel0.dat" --repeticion "$CARPETA/nivel1.rep" >/dev/null ||
  abortar "el resolutor no da ruta para el nivel 1"
progreso_windows "$SOLO_NIVEL_1"
arrancar_windows --repetir "$CARPETA/nivel1.rep"
esperar_que 120 eval '[ "$(color_en 100 100)" = "$ORO" ] || test -s "$CARPETA/estado"' ||
  abortar "la repetición del nivel 1 no llega a la selección de nivel"
comprobar "la repetición llega a la bandera: el nivel 2 está verde" \
  igual "$(color_en 715 555)" "$VERDE"
comprobar "P en la selección de nivel termina con estado 0" igual "$(tecla_hasta_fin p 30)" 0
comprobar "el progreso en %APPDATA% abre el nivel 2" \
  igual "$(od -An -tx1 "$DATOS_WINDOWS/assets/infoNiveles.dat" | tr -d ' \n')" \
  0100000001000000ffffffffffffffff

# --- A pack in a folder named with accents, with its own progress ---------------------------
PAQUETE="$CARPETA/Mis niveles/Castillo de Peñíscola"
mkdir -p "$PAQUETE"
cp "$ASSETS/archivonivel0.dat" "$ASSETS/archivonivel1.dat" "$PAQUETE/"
printf 'Peñíscola\n' >"$PAQUETE/nombre.txt"
arrancar_windows "$PAQUETE"
esperar_ventana
clic 1000 545
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel del paquete"
comprobar "el paquete de la carpeta con tildes abre su primer nivel" igual "$(color_en 475 555)" "$VERDE"
comprobar "y su segundo está cerrado" igual "$(color_en 715 555)" "$ROJO"
comprobar "con un candado negro, no solo el color" igual "$(color_en 700 540)" "$NEGRO"
comprobar "y la quinta casilla su flecha" igual "$(color_en 1450 517)" "$NEGRO"
comprobar "P termina el paquete con estado 0" igual "$(tecla_hasta_fin p 30)" 0
comprobar "el progreso del paquete está en %APPDATA%\\Plataformas\\progreso" \
  test "$(find "$DATOS_WINDOWS/progreso" -name '*.dat' | wc -l)" -eq 1

# --- The session's end (logoff, shutdown): the progress the game holds reaches the disk ------
# The file is changed behind the game's back; the game's own progress (level 2 open) must be
# what is on the disk after the session ends (Wine then ends the process itself).
arrancar_windows
esperar_ventana
printf "$SOLO_NIVEL_1" >"$DATOS_WINDOWS/assets/infoNiveles.dat"
wineboot --end-session >/dev/null 2>&1 || true
esperar_fin 30 >/dev/null
comprobar "el fin de la sesión guarda el progreso del juego" \
  igual "$(od -An -tx1 "$DATOS_WINDOWS/assets/infoNiveles.dat" | tr -d ' \n')" \
  0100000001000000ffffffffffffffff

# --- A read-only progress file: refused on the way out with its message ----------------------
attrib_solo_lectura() { wine cmd /c attrib +r 'C:\users\'"$(id -un)"'\AppData\Roaming\Plataformas\assets\infoNiveles.dat'; }
attrib_solo_lectura >/dev/null 2>&1 || abortar "attrib no marca el progreso de solo lectura"
arrancar_windows
esperar_ventana
clic 1000 545
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
comprobar "un progreso de solo lectura: estado 1" igual "$(tecla_hasta_fin p 30)" 1
comprobar "y su mensaje" contiene "$(cat "$CARPETA/errores.txt")" "No se puede guardar"
comprobar "que dice por qué" contiene "$(cat "$CARPETA/errores.txt")" "permiso denegado"
comprobar "y el archivo queda como estaba" \
  igual "$(od -An -tx1 "$DATOS_WINDOWS/assets/infoNiveles.dat" | tr -d ' \n')" \
  0100000001000000ffffffffffffffff

comprobar "la carpeta del juego no se escribe nunca" \
  igual "$(cd "$PROGRAMA_WINDOWS" && find . -type f -exec md5sum {} + | sort)" "$huella_programa"

terminar
