# shellcheck shell=bash
# The Windows build's end-to-end runs: the shared e2e pieces (../e2e/comun.sh), with the game's
# .exe run by Wine in a Windows profile of the run's own (WINEPREFIX under the scratch folder),
# its own Wine server started and ended here by process id. The player's data folder is the
# profile's %APPDATA%\Plataformas, as on Windows.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/comun.sh"

# The run's scratch folder and a fresh Wine profile in it, with the program folder: a copy of
# the given folder, or the given zip unpacked under a folder whose name has accents, as a
# player's download folder may.
iniciar_windows() { # $1 = the scratch folder's name, $2 = the program folder or the zip
  iniciar_e2e "$1"
  if [[ $2 == *.zip ]]; then
    local zip
    zip=$(realpath "$2")
    mkdir -p "$CARPETA/Descargas/Juegos de ñandú"
    (cd "$CARPETA/Descargas/Juegos de ñandú" && cmake -E tar xf "$zip")
    PROGRAMA_WINDOWS="$CARPETA/Descargas/Juegos de ñandú/Plataformas"
  else
    PROGRAMA_WINDOWS="$CARPETA/Plataformas"
    cp -r "$2" "$PROGRAMA_WINDOWS"
  fi
  JUEGO="$CARPETA/lanzar.sh"
  printf '#!/bin/sh\nexec wine "%s/plataformas.exe" "$@"\n' "$PROGRAMA_WINDOWS" >"$JUEGO"
  chmod +x "$JUEGO"
  ASSETS="$PROGRAMA_WINDOWS/assets"
  export WINEPREFIX="$CARPETA/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine reads the Linux file names and arguments in the locale's character set: UTF-8 here,
  # as the names with accents are written.
  export LC_ALL=C.UTF-8
  mkdir -p "$WINEPREFIX"
}

# The profile's own Wine server, kept for the whole run, and the profile made. Needs the display
# (Wine's first start opens none, but its graphics driver reads DISPLAY). On the way out every
# Windows process of this profile (the game, and the services wineboot started) is ended through
# its own server before the server and the rest are stopped.
abrir_wine() {
  exigir_inicio
  wineserver -f -p >"$CARPETA/wineserver.log" 2>&1 &
  seguir $!
  PID_WINESERVER=$!
  trap 'terminar_wine; limpiar' EXIT
  local inicio=$(date +%s%N)
  wineboot -i >"$CARPETA/wineboot.log" 2>&1 || {
    echo "wineboot no preparó el perfil:" >&2
    tail -n 20 "$CARPETA/wineboot.log" >&2
    return 1
  }
  medida "perfil de Wine listo en $((($(date +%s%N) - inicio) / 1000000)) ms"
  DATOS_WINDOWS="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Plataformas"
}

terminar_wine() {
  if [ -n "${PID_WINESERVER:-}" ] && vive "$PID_WINESERVER"; then
    WINEPREFIX="$CARPETA/wine" wineserver -k >/dev/null 2>&1 || true
    esperar_que 10 eval "! vive $PID_WINESERVER" || true
  fi
}

# The player's progress in the profile, before the game starts (or none: the game then copies
# the shipped one in).
progreso_windows() { # $1 = progress bytes as printf escapes, or "ninguno"
  rm -rf "$DATOS_WINDOWS/assets"
  [ "$1" = ninguno ] && return 0
  mkdir -p "$DATOS_WINDOWS/assets"
  printf "$1" >"$DATOS_WINDOWS/assets/infoNiveles.dat"
}

# Starts the game under Wine from the scratch folder (never its own: the game finds it), as the
# e2e runs start the Linux one.
arrancar_windows() {
  mkdir -p "$CARPETA/juego"
  arrancar "$@"
}
