# shellcheck shell=bash
# The checks every shell test shares: each prints "ok" or "FALLO" with what it looked at, the
# failures are counted in $fallos, and terminar turns the count into the exit status.

fallos=0

comprobar() { # $1 description, then a command that must succeed
  local que=$1
  shift
  if "$@"; then
    echo "ok - $que"
  else
    echo "FALLO - $que"
    fallos=$((fallos + 1))
  fi
}

igual() { [ "$1" = "$2" ] || {
  echo "    esperado '$2', obtenido '$1'"
  return 1
}; }
contiene() { grep -qF -- "$2" <<<"$1" || {
  echo "    falta '$2' en: $1"
  return 1
}; }
no_contiene() { ! grep -qF -- "$2" <<<"$1" || {
  echo "    sobra '$2' en: $1"
  return 1
}; }
al_menos() { [ "$1" -ge "$2" ] || {
  echo "    esperado al menos $2, obtenido $1"
  return 1
}; }
# A comparison of decimal numbers, for instance: cumple "0.03 > 0.01".
cumple() { awk "BEGIN {exit !($1)}" || {
  echo "    no se cumple: $1"
  return 1
}; }

terminar() {
  if [ "$fallos" -eq 0 ]; then
    echo "todo bien"
    exit 0
  fi
  echo "$fallos comprobaciones fallaron"
  exit 1
}
