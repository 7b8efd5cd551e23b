#!/usr/bin/env bash
# The three Windows programs as files: each imports only Windows' own DLLs (the C and C++
# run-times, GLFW and raylib are all linked in), the game and the editor are window programs
# and the level tool a console one, each carries its icon and version; and under Wine each
# still prints its --version and the game its --help where it was started from, and its
# --teclas the player's table with the settings file in %APPDATA%.
# Usage: prueba_programas_windows.sh PROGRAMA_WINDOWS
source "$(dirname "$0")/comun_windows.sh"
iniciar_windows programas "$1"

# Windows' own libraries, as every Windows 10 and 11 has them.
PROPIAS=" advapi32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll"
PROPIAS+=" opengl32.dll shell32.dll user32.dll winhttp.dll winmm.dll "
for programa in plataformas plataformas-editor plataformas-nivel; do
  exe="$PROGRAMA_WINDOWS/$programa.exe"
  cabecera=$(x86_64-w64-mingw32-objdump -p "$exe")
  dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$cabecera" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  medida "$programa.exe importa: $dlls"
  ajenas=""
  for dll in $dlls; do [[ $PROPIAS == *" $dll "* ]] || ajenas+="$dll "; done
  comprobar "$programa.exe solo importa DLL de Windows" igual "$ajenas" ""
  sistema=$(sed -n 's/^Subsystem[[:space:]]*//p' <<<"$cabecera")
  if [ "$programa" = plataformas-nivel ]; then esperado="00000003	(Windows CUI)"; else esperado="00000002	(Windows GUI)"; fi
  comprobar "$programa.exe es un programa de $( [ "$programa" = plataformas-nivel ] && echo consola || echo ventana)" \
    igual "$sistema" "$esperado"
  # The resources: the icon group and the version block, whose strings are UTF-16.
  comprobar "$programa.exe lleva su icono y su versión" \
    cumple "$(x86_64-w64-mingw32-objdump -h "$exe" | grep -c '\.rsrc') == 1"
  comprobar "$programa.exe dice su versión en sus propiedades" \
    contiene "$(strings -el "$exe")" "ProductVersion"
done

abrir_wine
version=$(sed -n 's/^project(juego_plataformas VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
for programa in plataformas plataformas-editor plataformas-nivel; do
  salida=$(wine "$PROGRAMA_WINDOWS/$programa.exe" --version 2>&1 | tr -d '\r')
  comprobar "$programa.exe --version lo escribe" igual "$salida" "$programa $version"
done
ayuda=$(wine "$PROGRAMA_WINDOWS/plataformas.exe" --help 2>&1 | tr -d '\r')
comprobar "plataformas.exe --help escribe su uso" contiene "$ayuda" "uso: plataformas [CARPETA"
teclas=$(wine "$PROGRAMA_WINDOWS/plataformas.exe" --teclas 2>&1 | tr -d '\r')
comprobar "plataformas.exe --teclas escribe la tabla de las acciones" \
  contiene "$teclas" "$(printf '%-22s%-21s%s' Saltar Espacio 'Botón A del mando')"
comprobar "y que se guardan en %APPDATA%" contiene "$teclas" 'AppData/Roaming/Plataformas/ajustes.txt'
estado=0
wine "$PROGRAMA_WINDOWS/plataformas.exe" --desconocida >"$CARPETA/mal.txt" 2>&1 || estado=$?
comprobar "una opción que no entiende: estado 2" igual "$estado" 2
comprobar "y lo dice" contiene "$(cat "$CARPETA/mal.txt")" "--desconocida"

terminar
