#!/usr/bin/env bash
# The set-up's package helpers: missing Debian packages installed directly by root, through
# sudo by a normal user, or named in the exact line to run when that is not possible; and the
# choice of the source-package version to build.
# Usage: prueba_setup.sh SOURCE_TREE
RAIZ_PROYECTO=$1
source "$(dirname "$0")/comun.sh"
iniciar_paquete
# A copy a normal user can read wherever the clone is.
PAQUETES_SH="$CARPETA/paquetes.sh"
cp "$RAIZ_PROYECTO/scripts/paquetes.sh" "$PAQUETES_SH"
chmod 644 "$PAQUETES_SH"

# Stand-ins that record how they were called, in folders a normal user can use.
falso() { # $1 = folder, $2 = name, $3 = exit status
  mkdir -p "$1"
  printf '#!/bin/sh\necho "%s $*" >>"%s/llamadas.txt"\nexit %s\n' "$2" "$CARPETA" "$3" >"$1/$2"
  chmod 755 "$1" "$1/$2"
}
# Only what instalar_paquetes needs, so no real sudo or apt-get of this machine is reached.
base="$CARPETA/base"
mkdir -p "$base"
for herramienta in dpkg-query grep id; do ln -s "$(command -v "$herramienta")" "$base/$herramienta"; done
chmod 755 "$base"
touch "$CARPETA/llamadas.txt" && chmod 666 "$CARPETA/llamadas.txt"

instalar() { # $1 = extra PATH folder ("" for none), $2 = run as root or "jugador", then packages
  local extra=$1 quien=$2
  shift 2
  : >"$CARPETA/llamadas.txt"
  local orden=(env -i PATH="${extra:+$extra:}$base" "$BASH" -c \
    'source "$0"; instalar_paquetes "$@"; echo "VOLVIÓ"' "$PAQUETES_SH" "$@")
  estado=0
  if [ "$quien" = jugador ] && [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "${orden[@]}" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  else
    "${orden[@]}" >"$CARPETA/salida.txt" 2>"$CARPETA/errores.txt" || estado=$?
  fi
  salida=$(cat "$CARPETA/salida.txt")
  errores=$(cat "$CARPETA/errores.txt")
  llamadas=$(cat "$CARPETA/llamadas.txt")
}
LINEA="apt-get update && apt-get install -y --no-install-recommends paquete-que-no-hay otro-que-no-hay"

instalar "" jugador dpkg
comprobar "todo instalado: nada que hacer" igual "$estado:$salida:$errores" "0:VOLVIÓ:"

falso "$CARPETA/sin-sudo" apt-get 0
instalar "$CARPETA/sin-sudo" jugador dpkg paquete-que-no-hay otro-que-no-hay
comprobar "sin sudo: estado 1" igual "$estado" 1
comprobar "sin sudo: dice qué paquetes faltan" contiene "$salida" "paquete-que-no-hay otro-que-no-hay"
comprobar "sin sudo: da la orden exacta" contiene "$errores" "$LINEA"
comprobar "sin sudo: no llama a apt-get" igual "$llamadas" ""

falso "$CARPETA/sudo-no" sudo 1
instalar "$CARPETA/sudo-no" jugador paquete-que-no-hay otro-que-no-hay
comprobar "sudo falla: estado 1" igual "$estado" 1
comprobar "sudo falla: lo dice" contiene "$errores" "sudo no pudo instalarlos."
comprobar "sudo falla: da la orden exacta" contiene "$errores" "$LINEA"

falso "$CARPETA/sudo-si" sudo 0
instalar "$CARPETA/sudo-si" jugador dpkg paquete-que-no-hay otro-que-no-hay
comprobar "con sudo: sigue adelante" igual "$estado" 0
comprobar "con sudo: solo apt-get va por sudo" igual "$llamadas" "sudo apt-get update
sudo apt-get install -y --no-install-recommends paquete-que-no-hay otro-que-no-hay"
comprobar "con sudo: dice qué paquetes y por qué" contiene "$salida" "faltan paquetes de Debian con que se compila"

if [ "$(id -u)" -eq 0 ]; then
  instalar "$CARPETA/sin-sudo" root paquete-que-no-hay
  comprobar "root: apt-get directamente" igual "$llamadas" "apt-get update
apt-get install -y --no-install-recommends paquete-que-no-hay"
  comprobar "root: sigue adelante" igual "$estado" 0
else
  echo "# sin root: el caso de root (apt-get directo) no se prueba aquí"
fi

# The version to build: the pinned one while the archive has it, else the newest of its major.
cat >"$CARPETA/apt-cache" <<'FIN'
#!/bin/sh
# apt-cache showsrc, answering with the versions in VERSIONES
for v in $VERSIONES; do printf 'Package: %s\nVersion: %s\n\n' "$2" "$v"; done
FIN
chmod 755 "$CARPETA/apt-cache"
while IFS='|' read -r versiones fijada esperada aviso; do
  estado=0
  elegida=$(VERSIONES="$versiones" bash -c \
    'source "$0"; APT_CACHE=("$1"); elegir_version paquete "$2"' \
    "$PAQUETES_SH" "$CARPETA/apt-cache" "$fijada" 2>"$CARPETA/errores.txt") || estado=$?
  caso="'$versiones' con $fijada fijada"
  if [ "$esperada" = ninguna ]; then
    comprobar "$caso: falla" igual "$estado" 1
  else
    comprobar "$caso: elige $esperada" igual "$estado:$elegida" "0:$esperada"
  fi
  if [ -z "$aviso" ]; then
    comprobar "$caso: no avisa de nada" igual "$(cat "$CARPETA/errores.txt")" ""
  else
    comprobar "$caso: avisa" contiene "$(cat "$CARPETA/errores.txt")" "$aviso"
  fi
done <<'CASOS'
3.4-3 3.5.1-1|3.4-3|3.4-3|
3.4-2 3.4-4 3.5.1-1 4.0-1|3.4-3|3.5.1-1|paquete 3.4-3 ya no está en el archivo de Debian: se compila 3.5.1-1, la más nueva de la 3.x
6.0+ds-1 6.1+ds-1 7.0-1|6.0+ds-2|6.1+ds-1|se compila 6.1+ds-1
3.5-1 1:3.6-1|3.4-3|1:3.6-1|se compila 1:3.6-1
4.0-1 10.0-1|1.0-1|ninguna|el archivo de Debian no tiene paquete 1.0-1 ni otra versión 1.x
|6.0+ds-2|ninguna|ni otra versión 6.x
CASOS

terminar
