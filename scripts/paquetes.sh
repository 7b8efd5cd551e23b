# shellcheck shell=bash
# Package helpers sourced by the set-up scripts.

# Installs, from Debian's archive, whichever of the given packages are not installed yet.
# Only this step needs root: a normal user goes through sudo, or is told the line to run.
instalar_paquetes() {
  local faltan=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      faltan+=("$p")
    fi
  done
  [ ${#faltan[@]} -gt 0 ] || return 0

  local orden=(apt-get install -y --no-install-recommends "${faltan[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    echo "== instalando: ${faltan[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    "${orden[@]}"
    return 0
  fi

  echo "== faltan paquetes de Debian con que se compila, se prueba o se empaqueta el juego:"
  echo "   ${faltan[*]}"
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
