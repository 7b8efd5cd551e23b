#!/usr/bin/env bash
# The Windows installer under Wine, as a player without administrator rights runs it: silently
# into a folder of their own, with the Start-menu entries and the uninstaller; the installed game
# starts and saves its progress in %APPDATA%\Plataformas; the uninstaller removes the program
# folder and the entries, and leaves the player's data as it was.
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
  assets/archivonivel0.dat assets/infoNiveles.dat licencias/raylib.txt desinstalar.exe; do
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

# The installed game: --version from its folder, and its progress kept in the profile.
comprobar "el juego instalado arranca" \
  igual "$(wine "$DESTINO/plataformas.exe" --version 2>&1 | tr -d '\r' | tail -n 1)" \
  "plataformas $(sed -n 's/^project(juego_plataformas VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")"
JUEGO="$CARPETA/instalado.sh"
printf '#!/bin/sh\nexec wine "%s/plataformas.exe" "$@"\n' "$DESTINO" >"$JUEGO"
chmod +x "$JUEGO"
arrancar_windows
esperar_ventana
clic 666 363 # JUGAR on this 1280 x 720 screen
tecla p 0.15
comprobar "P termina el juego instalado con estado 0" igual "$(esperar_fin 30)" 0
comprobar "su progreso está en %APPDATA%\\Plataformas" test -f "$DATOS_WINDOWS/assets/infoNiveles.dat"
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
comprobar "deja los datos del jugador tal cual" \
  igual "$(cd "$DATOS_WINDOWS" && find . -type f -exec md5sum {} + | sort)" "$datos_antes"

terminar
