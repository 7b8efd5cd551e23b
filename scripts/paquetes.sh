# shellcheck shell=bash disable=SC2034
# (SC2034: the package tables are read by the scripts that source this file.)
# The Debian packages the project needs, by group, and the package helpers sourced by the
# set-up scripts.

# Each group is named to the player by its word:
#   compilar     the game and its tools (libcurl for the level exchange), and the set-up's
#                download of GLFW and raylib: all that
#                ./run.sh needs to build and start the game
#   pruebas      the unit and scenario tests (GoogleTest), the end-to-end runs (virtual display,
#                sound, input, screenshots), the sanitizer and fuzz builds (clang with its
#                sanitizer and libFuzzer runtimes) and the memory check of the real game
#   empaquetado  the install and the Debian package, which the tests make and check
#   web          the browser build (./web.sh), its tests in Chromium and their npm packages
#   windows      the Windows build (./windows.sh): the mingw-w64 cross compilers, NSIS for the
#                installer, GoogleTest's sources for the tests' Windows programs, and Wine to
#                run all of them
#   recursos     scripts/generar_recursos.sh: the MP3 encoder and the fonts copied into assets/
#   servidor     plataformas-servidor (./servidor.sh): Boost 1.81's Beast, JSON and URL, SOCI with
#                its SQLite and PostgreSQL backends and their client libraries, libsodium and
#                OpenSSL's libcrypto, and curl for servidor/publicar.sh and its shell tests
#   servidor_pruebas  what the server's tests and benchmark add to that: a PostgreSQL 15 of their
#                own (initdb, pg_ctl, and pg_config to find them) and the load generator; a
#                server run with ./servidor.sh needs neither
GRUPOS=(compilar pruebas empaquetado web windows recursos servidor servidor_pruebas)
PAQUETES_compilar=(
  g++ cmake make pkg-config ca-certificates zlib1g-dev
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev
  libgl-dev libglx-dev libegl-dev libasound2-dev libpulse-dev libcurl4-openssl-dev
)
PAQUETES_pruebas=(
  libgtest-dev xvfb xauth xdotool imagemagick x11-utils libgl1-mesa-dri pulseaudio pulseaudio-utils sox bc
  clang libclang-rt-dev valgrind
)
PAQUETES_empaquetado=(dpkg-dev file desktop-file-utils appstream groff-base)
PAQUETES_web=(emscripten chromium python3 npm)
PAQUETES_windows=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix nsis googletest wine wine64)
PAQUETES_recursos=(lame fonts-klaudia-berenika fonts-kristi fonts-open-sans)
PAQUETES_servidor=(
  libboost1.81-dev libboost-json1.81-dev libboost-url1.81-dev libsoci-dev libsqlite3-dev
  libpq-dev libsodium-dev libssl-dev curl
)
PAQUETES_servidor_pruebas=(postgresql-15 wrk)

# What each command needs, checked in one step before it builds anything: a player who only
# plays is asked for the build packages alone, and each command asks root at most once.
GRUPOS_DE_RUN_SH=(compilar)
GRUPOS_DE_WEB_SH=(compilar web)
GRUPOS_DE_WINDOWS_SH=(compilar windows)
GRUPOS_DE_TEST_SH=(compilar pruebas empaquetado web windows servidor servidor_pruebas)
GRUPOS_DE_BENCH_SH=(compilar pruebas web windows servidor servidor_pruebas)

# Not missing while a command of the same name is on PATH: a Node installed from elsewhere
# brings its own npm, which Debian's would clash with.
PAQUETES_CON_ORDEN=(npm)

# Prints the given groups' packages that are not installed, one group a line: its word, then
# its missing packages. A group with none missing prints nothing; a package named by two groups
# is counted in the first.
paquetes_que_faltan() { # group names
  local grupo p paquetes todos=() nombre estado instalados=" " vistos=" " faltan
  for grupo in "$@"; do
    if ! declare -p "PAQUETES_$grupo" >/dev/null 2>&1; then
      echo "no hay un grupo de paquetes llamado '$grupo'" >&2
      return 2
    fi
    paquetes="PAQUETES_${grupo}[@]"
    todos+=("${!paquetes}")
  done
  [ ${#todos[@]} -gt 0 ] || return 0
  # One question to dpkg for all of them: it answers for those it knows, a line each. Installed
  # is the status's last word, whatever is wanted (a package on hold is installed too).
  while read -r nombre estado; do
    if [[ $estado == *" ok installed" ]]; then instalados+="$nombre "; fi
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${todos[@]}" 2>/dev/null || true)

  for grupo in "$@"; do
    paquetes="PAQUETES_${grupo}[@]"
    faltan=()
    for p in "${!paquetes}"; do
      [[ $vistos == *" $p "* ]] && continue
      vistos+="$p "
      [[ $instalados == *" $p "* ]] && continue
      # Not missing while a command of the same name is on PATH (PAQUETES_CON_ORDEN).
      [[ " ${PAQUETES_CON_ORDEN[*]} " == *" $p "* ]] && command -v "$p" >/dev/null 2>&1 && continue
      faltan+=("$p")
    done
    [ ${#faltan[@]} -eq 0 ] || echo "$grupo ${faltan[*]}"
  done
}

# Prints paquetes_que_faltan's lines as the player reads them: "   compilar:    g++ cmake".
decir_por_grupos() {
  local campos
  while read -r -a campos; do printf '   %-12s %s\n' "${campos[0]}:" "${campos[*]:1}"; done
}

# Installs, from Debian's archive and in one go, the given groups' packages that are not
# installed yet. Only this step needs root: a normal user goes through sudo, or is told the one
# line to run as root.
instalar_grupos() { # group names
  local lineas campos faltan=()
  lineas=$(paquetes_que_faltan "$@") || exit 2
  [ -n "$lineas" ] || return 0
  while read -r -a campos; do faltan+=("${campos[@]:1}"); done <<<"$lineas"

  local orden=(apt-get install -y --no-install-recommends "${faltan[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    echo "== instalando paquetes de Debian, por grupos:"
    decir_por_grupos <<<"$lineas"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    "${orden[@]}"
    return 0
  fi

  echo "== faltan paquetes de Debian, por grupos:"
  decir_por_grupos <<<"$lineas"
  echo "   Instalarlos es el único paso que necesita root; lo demás se hace como $(id -un)."
  if command -v sudo >/dev/null 2>&1; then
    echo "== instalándolos con sudo (puede pedir tu contraseña)"
    if sudo apt-get update && sudo "${orden[@]}"; then
      return 0
    fi
    echo "sudo no pudo instalarlos." >&2
  else
    echo "No hay sudo en esta máquina." >&2
  fi
  echo "Instálalos como root con esta orden y vuelve a empezar:" >&2
  echo "  apt-get update && ${orden[*]}" >&2
  exit 1
}

# Prints the version of a source package to build: the given one when the archive has it,
# otherwise the newest with the same major version (and says so on standard error). Asks
# the archive through the apt-cache command line in the array APT_CACHE.
elegir_version() { # $1 = source package, $2 = pinned version
  local versiones v mayor mejor=""
  mayor=$(sed -E 's/^([0-9]+:)?([0-9]+).*/\2/' <<<"$2")
  versiones=$("${APT_CACHE[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  if grep -qxF -- "$2" <<<"$versiones"; then
    echo "$2"
    return 0
  fi
  for v in $versiones; do
    [ "$(sed -E 's/^([0-9]+:)?([0-9]+).*/\2/' <<<"$v")" = "$mayor" ] || continue
    if [ -z "$mejor" ] || dpkg --compare-versions "$v" gt "$mejor"; then mejor=$v; fi
  done
  if [ -z "$mejor" ]; then
    echo "el archivo de Debian no tiene $1 $2 ni otra versión $mayor.x" >&2
    return 1
  fi
  echo "== $1 $2 ya no está en el archivo de Debian: se compila $mejor, la más nueva de la $mayor.x" >&2
  echo "$mejor"
}
