#!/usr/bin/env bash
# The Windows game, as a player unpacks it, under Wine on a virtual display with a PulseAudio
# null sink: its title is the Linux game's title on the same screen, its music reaches the sink,
# JUGAR and level 1 act where they are drawn, the frame time its play runs with matches the
# clock, the solver's route for level 1 reaches the flag and the progress in the profile's
# %APPDATA% opens level 2 (the game's own folder never written), P on the level select and a
# window close end with status 0, and a read-only progress file is refused with its message.
# Usage: prueba_juego_windows.sh PROGRAMA_WINDOWS JUEGO_LINUX ASSETS
source "$(dirname "$0")/comun_windows.sh"
LINUX=$(realpath "$2")
ASSETS_LINUX=$(realpath "$3")
iniciar_windows windows "$1"
MEDIR="$(dirname "$(realpath "$0")")/medir_repeticion.sh"

abrir_pantalla 1920x1080
abrir_sonido
abrir_wine
progreso_windows ninguno
huella_programa=$(cd "$PROGRAMA_WINDOWS" && find . -type f -exec md5sum {} + | sort)

# --- The title, the music, and the window's close ---------------------------------------------
arrancar_windows
esperar_ventana
xdotool mousemove 1260 390 # off the words and the reset button
sleep 1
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
xdotool mousemove 1260 390
sleep 1
captura titulo_linux.png
tecla Escape 0.2 # ESC on the title quits
esperar_fin >/dev/null
JUEGO=$JUEGO_WINDOWS ASSETS=$ASSETS_WINDOWS
distintos=$(compare -metric AE -fuzz 8% "$CARPETA/titulo_windows.png" "$CARPETA/titulo_linux.png" \
  null: 2>&1 || true)
medida "título: $distintos píxeles distintos de 2073600 entre Windows y Linux"
comprobar "el título de Windows es el de Linux" cumple "${distintos%%[^0-9]*} < 2000"

# --- Play: JUGAR and level 1 where they are drawn, and the frame time ------------------------
arrancar_windows --grabar "$CARPETA/andar.rep"
esperar_ventana
jugar_nivel 1
inicio=$(date +%s%N)
tecla Right 3
fin=$(date +%s%N)
pausar
clic 960 840 # SALIR from the pause
comprobar "SALIR de la pausa termina con estado 0" igual "$(esperar_fin 30)" 0
# The frames with right held: their frame times, summed, are the game time the hold lasted.
read -r fotogramas segundos < <("$MEDIR" "$CARPETA/andar.rep" 2)
reloj=$(echo "($fin - $inicio) / 1000000000" | bc -l)
medida "derecha pulsada $(printf %.3f "$reloj") s de reloj: $fotogramas fotogramas, $segundos s de juego," \
  "$(echo "$fotogramas / $segundos" | bc -l | cut -c1-5) fotogramas por segundo"
comprobar "el tiempo de juego de la tecla es el del reloj" \
  cumple "$segundos > $reloj - 0.3 && $segundos < $reloj + 0.3"
comprobar "a unos 60 fotogramas por segundo" \
  cumple "$fotogramas / $segundos > 50 && $fotogramas / $segundos < 70"

# --- The solver's route for level 1, to the flag ----------------------------------------------
"$NIVEL" resolver "$ASSETS/archivonivel0.dat" --repeticion "$CARPETA/nivel1.rep" >/dev/null ||
  abortar "el resolutor no da ruta para el nivel 1"
progreso_windows "$SOLO_NIVEL_1"
arrancar_windows --repetir "$CARPETA/nivel1.rep"
esperar_que 120 eval '[ "$(color_en 100 100)" = "$ORO" ] || test -s "$CARPETA/estado"' ||
  abortar "la repetición del nivel 1 no llega a la selección de nivel"
comprobar "la repetición llega a la bandera: el nivel 2 está verde" \
  igual "$(color_en 715 555)" "$VERDE"
tecla p 0.15
comprobar "P en la selección de nivel termina con estado 0" igual "$(esperar_fin 30)" 0
comprobar "el progreso en %APPDATA% abre el nivel 2" \
  igual "$(od -An -tx1 "$DATOS_WINDOWS/assets/infoNiveles.dat" | tr -d ' \n')" \
  0100000001000000ffffffffffffffff

# --- A read-only progress file: refused on the way out with its message ----------------------
attrib_solo_lectura() { wine cmd /c attrib +r 'C:\users\'"$(id -un)"'\AppData\Roaming\Plataformas\assets\infoNiveles.dat'; }
attrib_solo_lectura >/dev/null 2>&1 || abortar "attrib no marca el progreso de solo lectura"
arrancar_windows
esperar_ventana
clic 1000 545
esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
tecla p 0.15
comprobar "un progreso de solo lectura: estado 1" igual "$(esperar_fin 30)" 1
comprobar "y su mensaje" contiene "$(cat "$CARPETA/errores.txt")" "No se puede guardar"
comprobar "que dice por qué" contiene "$(cat "$CARPETA/errores.txt")" "permiso denegado"
comprobar "y el archivo queda como estaba" \
  igual "$(od -An -tx1 "$DATOS_WINDOWS/assets/infoNiveles.dat" | tr -d ' \n')" \
  0100000001000000ffffffffffffffff

comprobar "la carpeta del juego no se escribe nunca" \
  igual "$(cd "$PROGRAMA_WINDOWS" && find . -type f -exec md5sum {} + | sort)" "$huella_programa"

terminar
