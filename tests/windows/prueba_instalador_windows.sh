#!/usr/bin/env bash
# The Windows installer under Wine, as a player without administrator rights runs it: silently
# into a folder of their own, with the Start-menu entries and the uninstaller; the installed game
# starts, its buttons act where they are drawn on a smaller screen, and it saves its progress in
# %APPDATA%\Plataformas; the installed editor saves a level in a folder named with accents; the
# uninstaller removes the program folder and the entries, and leaves the player's data as it was.
# Usage: prueba_instalador_windows.sh INSTALADOR.exe PROGRAMA_WINDOWS
source "$(dirname "$0")/comun_windows.sh"
INSTALADOR=$(realpath "$1")
iniciar_windows instalador "$2"
abrir_pantalla 1280x720
abrir_wine
usuario=$(id -un)
PERFIL="$WINEPREFIX/drive_c/users/$usuario"
DESTINO="$PERFIL/AppData/Local/Programs/Plataformas"
MENU="$PERFIL/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Plataformas"

estado=0
wine "$INSTALADOR" /S >"$CARPETA/instalar.txt" 2>&1 || estado=$?
comprobar "el instalador termina con estado 0" igual "$estado" 0
esperar_que 30 test -f "$DESTINO/desinstalar.exe" || true
for archivo in plataformas.exe plataformas-editor.exe plataformas-nivel.exe LEEME.txt \
  assets/archivonivel0.dat assets/infoNiveles.dat assets/pares.txt licencias/raylib.txt \
  desinstalar.exe; do
  comprobar "instala $archivo" test -f "$DESTINO/$archivo"
done
comprobar "los programas instalados son los del paquete" \
  cmp "$DESTINO/plataformas.exe" "$PROGRAMA_WINDOWS/plataformas.exe"
for entrada in "Plataformas" "Editor de niveles" "Desinstalar Plataformas"; do
  comprobar "el menú Inicio tiene «$entrada»" test -f "$MENU/$entrada.lnk"
done
comprobar "se anota para «Agregar o quitar programas»" \
  contiene "$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plataformas' 2>/dev/null | tr -d '\r')" \
  "desinstalar.exe"
comprobar "registra los enlaces plataformas:// para el usuario, abiertos por el juego" \
  contiene "$(wine reg query 'HKCU\Software\Classes\plataformas\shell\open\command' 2>/dev/null | tr -d '\r')" \
  'plataformas.exe" "%1"'

# The installed game: --version from its folder, and its progress kept in the profile.
comprobar "el juego instalado arranca" \
  igual "$(wine "$DESTINO/plataformas.exe" --version 2>&1 | tr -d '\r' | tail -n 1)" \
  "plataformas $(sed -n 's/^project(juego_plataformas VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")"
JUEGO="$CARPETA/instalado.sh"
printf '#!/bin/sh\nexec wine "%s/plataformas.exe" "$@"\n' "$DESTINO" >"$JUEGO"
chmod +x "$JUEGO"
# On this 1280 x 720 screen each button acts where the 1920 x 1080 picture is drawn scaled: JUGAR,
# then level 1, then SALIR in the pause.
arrancar_windows
esperar_ventana
clic 666 363
esperar_color 67 67 "$ORO" || abortar "JUGAR, en su sitio escalado, no abre la selección de nivel"
clic 317 370
esperar_que 20 eval '[ "$(color_en 67 67)" != "$ORO" ]' || abortar "el nivel 1, en su sitio escalado, no empieza"
tecla Escape 0.3
esperar_que 20 eval 'oscuro "$(color_en 347 153)"' || abortar "ESC no pausa"
clic 640 560
comprobar "SALIR de la pausa, en su sitio escalado, termina con estado 0" igual "$(esperar_fin 30)" 0
comprobar "su progreso está en %APPDATA%\\Plataformas" test -f "$DATOS_WINDOWS/assets/infoNiveles.dat"
# The installed editor: its window opens on a new level in a folder named with accents, Ctrl+S
# writes the level there, and closing the window ends it with status 0.
NIVELES="$CARPETA/Mis niveles ñ"
mkdir -p "$NIVELES"
(cd "$CARPETA" && exec wine "$DESTINO/plataformas-editor.exe" "$NIVELES/nivel.dat" \
  >"$CARPETA/editor.txt" 2>&1) &
PID_EDITOR=$!
seguir "$PID_EDITOR"
VENTANA=$(ventana_de '^Editor de niveles$')
comprobar "el editor instalado abre su ventana" test -n "$VENTANA"
sleep 2
# A click in the level (a platform there) gives the window the keys, as on Linux.
xdotool mousemove --window "$VENTANA" 300 300
sleep 0.3
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.5
teclas ctrl s
esperar_que 10 test -s "$NIVELES/nivel.dat" || true
comprobar "Ctrl+S escribe el nivel en la carpeta con tildes" test -s "$NIVELES/nivel.dat"
"$CERRAR" "$VENTANA"
esperar_fin_de "$PID_EDITOR" 30
comprobar "cerrar la ventana del editor termina con estado 0" igual "$FIN" 0

printf '\x01\x00\x00\x00\x01\x00\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff' >"$DATOS_WINDOWS/assets/infoNiveles.dat"
mkdir -p "$DATOS_WINDOWS/niveles"
echo "mi nivel" >"$DATOS_WINDOWS/niveles/archivonivel0.dat"
datos_antes=$(cd "$DATOS_WINDOWS" && find . -type f -exec md5sum {} + | sort)

# The uninstaller, waited for (_?= keeps it from copying itself elsewhere and returning at once).
estado=0
wine "$DESTINO/desinstalar.exe" /S "_?=$(winepath -w "$DESTINO")" >"$CARPETA/desinstalar.txt" 2>&1 || estado=$?
comprobar "el desinstalador termina con estado 0" igual "$estado" 0
comprobar "quita los programas" test ! -e "$DESTINO/plataformas.exe"
comprobar "quita assets y licencias" test ! -e "$DESTINO/assets" -a ! -e "$DESTINO/licencias"
comprobar "quita las entradas del menú Inicio" test ! -e "$MENU"
comprobar "quita el registro de los enlaces" eval "! wine reg query 'HKCU\Software\Classes\plataformas' >/dev/null 2>&1"
comprobar "deja los datos del jugador tal cual" \
  igual "$(cd "$DATOS_WINDOWS" && find . -type f -exec md5sum {} + | sort)" "$datos_antes"

terminar
