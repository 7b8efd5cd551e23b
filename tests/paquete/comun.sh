# shellcheck shell=bash
# Shared pieces of the install and package tests: a scratch folder, the check helpers, a staged
# install of the build tree, and running a command as a normal user.
# Sourcing it only defines functions and constants (COMPILACION is the build tree, for those
# that install it). A test starts with iniciar_paquete; the ones that run the real game on a
# display start with tests/e2e/comun.sh's iniciar_e2e instead, then abrir_a_jugadores.

COMPILACION=$(realpath "${COMPILACION:-.}")
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

source "$RAIZ/tests/apoyo/comprobaciones.sh"

# A normal user must reach the staged install inside the scratch folder.
abrir_a_jugadores() { chmod 755 "$CARPETA"; }

# Strict options and a scratch folder of the test's own, removed on exit even where a staged
# install was left read-only.
iniciar_paquete() {
  set -euo pipefail
  CARPETA=$(mktemp -d /tmp/paquete-XXXXXX)
  abrir_a_jugadores
  trap borrar_carpeta EXIT
}
borrar_carpeta() {
  chmod -R u+w "$CARPETA" 2>/dev/null || true
  rm -rf "$CARPETA"
}

# Installs the build tree under DESTDIR with the given prefix, as a package build does.
instalar_en() { # $1 = DESTDIR, $2 = prefix
  DESTDIR="$1" cmake --install "$COMPILACION" --prefix "$2" >/dev/null
}

# Every file and link under a folder with its type, mode, size and content checksum: two
# listings taken before and after something ran differ if it wrote anything there.
huella() { # $1 = folder
  (cd "$1" && find . -printf '%p %y %m %s %l\n' | sort &&
    find . -type f -print0 | sort -z | xargs -0 -r md5sum)
}

# Runs a command as a normal user. As root that is nobody, with the given home; otherwise the
# user running the tests. The environment is only what is passed in.
JUGADOR_UID=$(id -u)
if [ "$JUGADOR_UID" -eq 0 ]; then JUGADOR_UID=65534; fi
como_jugador() { # $1 = home, then the command
  local casa=$1
  shift
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups \
      env -i HOME="$casa" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
  else
    env -i HOME="$casa" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
  fi
}
casa_de_jugador() { # $1 = folder to make as a normal user's home
  mkdir -p "$1"
  chown "$JUGADOR_UID" "$1"
}
