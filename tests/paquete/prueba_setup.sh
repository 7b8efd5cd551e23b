#!/usr/bin/env bash
# The set-up's packages: the groups' missing packages installed directly by root, through sudo
# by a normal user, or named group by group with the one line to run as root when that is not
# possible; every command a player may start with asking, before it builds anything and in one
# step, for exactly what it needs (./run.sh the build packages alone, saying in one line that
# ./test.sh needs more); and the choice of the source-package version to build.
# Usage: prueba_setup.sh SOURCE_TREE
RAIZ_PROYECTO=$1
source "$(dirname "$0")/comun.sh"
iniciar_paquete
# A copy of the commands and the set-up a normal user can read wherever the clone is, with
# raylib marked as built and its source in place: past their packages the commands go straight
# on to the build.
CLON="$CARPETA/clon"
mkdir -p "$CLON/scripts" "$CLON/build/deps/prefix" "$CLON/build/deps/fuentes/raylib-src/src" \
  "$CLON/build/deps/fuentes/glfw3-src" "$CLON/tests/web"
touch "$CLON/build/deps/fuentes/raylib-src/src/raylib.h" "$CLON/build/deps/fuentes/glfw3-src/CMakeLists.txt"
for archivo in run.sh test.sh web.sh windows.sh bench.sh scripts/setup.sh scripts/paquetes.sh \
  scripts/compilar.sh scripts/generar_recursos.sh; do
  cp "$RAIZ_PROYECTO/$archivo" "$CLON/$archivo"
done
touch "$CLON/build/deps/prefix/.hecho"
chmod -R a+rX "$CLON"
PAQUETES_SH="$CLON/scripts/paquetes.sh"

# Stand-ins that record how they were called, in folders a normal user can use.
falso() { # $1 = folder, $2 = name, $3 = exit status
  mkdir -p "$1"
  printf '#!/bin/sh\necho "%s $*" >>"%s/llamadas.txt"\nexit %s\n' "$2" "$CARPETA" "$3" >"$1/$2"
  chmod 755 "$1" "$1/$2"
}
# Only what the scripts need up to their package check, so no real sudo, apt-get or build tool
# of this machine is reached.
base="$CARPETA/base"
mkdir -p "$base"
for herramienta in bash dirname dpkg-query grep id; do
  ln -s "$(command -v "$herramienta")" "$base/$herramienta"
done
chmod 755 "$base"
touch "$CARPETA/llamadas.txt" && chmod 666 "$CARPETA/llamadas.txt"

correr() { # $1 = extra PATH folders ("" for none), $2 = run as root or "jugador", then the command
  local extra=$1 quien=$2
  shift 2
  : >"$CARPETA/llamadas.txt"
  local orden=(env -i PATH="${extra:+$extra:}$base" "$@")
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
instalar() { # $1 = extra PATH folders, $2 = who, then the packages of a group of the test's own
  local extra=$1 quien=$2
  shift 2
  correr "$extra" "$quien" "$BASH" -c \
    'source "$0"; PAQUETES_prueba=("$@"); instalar_grupos prueba; echo "VOLVIÓ"' "$PAQUETES_SH" "$@"
}
# The lines that name the groups, with their spacing made single.
por_grupos() { grep -E '^ +[a-z]+: ' <<<"$1" | tr -s ' '; }
LINEA="apt-get update && apt-get install -y --no-install-recommends paquete-que-no-hay otro-que-no-hay"

instalar "" jugador dpkg
comprobar "todo instalado: nada que hacer" igual "$estado:$salida:$errores" "0:VOLVIÓ:"

falso "$CARPETA/sin-sudo" apt-get 0
instalar "$CARPETA/sin-sudo" jugador dpkg paquete-que-no-hay otro-que-no-hay
comprobar "sin sudo: estado 1" igual "$estado" 1
comprobar "sin sudo: dice qué paquetes faltan, con su grupo" igual "$(por_grupos "$salida")" \
  " prueba: paquete-que-no-hay otro-que-no-hay"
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
comprobar "con sudo: dice qué paquetes y de qué grupo" igual "$(por_grupos "$salida")" \
  " prueba: paquete-que-no-hay otro-que-no-hay"

if [ "$(id -u)" -eq 0 ]; then
  instalar "$CARPETA/sin-sudo" root paquete-que-no-hay
  comprobar "root: apt-get directamente" igual "$llamadas" "apt-get update
apt-get install -y --no-install-recommends paquete-que-no-hay"
  comprobar "root: sigue adelante" igual "$estado" 0
else
  echo "# sin root: el caso de root (apt-get directo) no se prueba aquí"
fi

# The project's own groups against a stand-in package list: dpkg-query answers from
# instalados.txt ("package status" a line) as the real one does, so that every package of
# every group is installed but the ones a case leaves out.
LISTA="$CARPETA/lista"
INSTALADOS="$LISTA/instalados.txt"
mkdir -p "$LISTA"
cat >"$LISTA/dpkg-query" <<FIN
#!/bin/sh
# dpkg-query -W -f='\${Package} \${Status}\\n' PACKAGE...
estado=0
for p; do
  case "\$p" in -*) continue ;; esac
  conocido=no
  while read -r nombre resto; do
    if [ "\$nombre" = "\$p" ]; then echo "\$nombre \$resto" && conocido=si; fi
  done <"$INSTALADOS"
  if [ \$conocido = no ]; then
    echo "dpkg-query: no packages found matching \$p" >&2
    estado=1
  fi
done
exit \$estado
FIN
touch "$INSTALADOS"
chmod 755 "$LISTA" "$LISTA/dpkg-query"
chmod 666 "$INSTALADOS"
# The table itself, read here as the scripts read it.
source "$PAQUETES_SH"
TODOS=$(
  for grupo in "${GRUPOS[@]}"; do
    paquetes="PAQUETES_${grupo}[@]"
    printf '%s\n' "${!paquetes}"
  done
)
instalados_todos_menos() { # the packages left out
  local p
  : >"$INSTALADOS"
  for p in $TODOS; do
    [[ " $* " == *" $p "* ]] || echo "$p install ok installed" >>"$INSTALADOS"
  done
}
# What the commands go on to run once their packages are there, recorded.
for herramienta in cmake npm emcmake apt-get; do falso "$CARPETA/obras" "$herramienta" 1; done
# A sudo that installs: what it is asked for appears in the list.
mkdir -p "$CARPETA/sudo-instala"
cat >"$CARPETA/sudo-instala/sudo" <<FIN
#!/bin/sh
echo "sudo \$*" >>"$CARPETA/llamadas.txt"
if [ "\$1 \$2" = "apt-get install" ]; then
  shift 4
  for p; do echo "\$p install ok installed" >>"$INSTALADOS"; done
fi
FIN
chmod 755 "$CARPETA/sudo-instala" "$CARPETA/sudo-instala/sudo"

# One package missing from each group (and lame, whose group only the asset generator needs):
# whichever command a player starts with, without sudo, names by group in one line to run as
# root exactly the missing packages that command needs, and builds nothing.
while IFS='|' read -r orden esperados; do
  instalados_todos_menos cmake xvfb dpkg-dev chromium nsis lame
  correr "$LISTA:$CARPETA/obras" jugador "$CLON/$orden"
  paquetes="" grupos=""
  for e in $esperados; do
    paquetes+=" ${e#*:}"
    grupos+="${grupos:+$'\n'} ${e%:*}: ${e#*:}"
  done
  comprobar "$orden sin sudo: para con estado 1 sin compilar ni instalar nada" \
    igual "$estado:$llamadas" "1:"
  comprobar "$orden sin sudo: una sola orden para root, con lo que necesita" \
    igual "$(grep 'apt-get' <<<"$salida"$'\n'"$errores")" \
    "  apt-get update && apt-get install -y --no-install-recommends${paquetes}"
  comprobar "$orden sin sudo: cada grupo con su paquete" igual "$(por_grupos "$salida")" "$grupos"
done <<'CASOS'
run.sh|compilar:cmake
test.sh|compilar:cmake pruebas:xvfb empaquetado:dpkg-dev web:chromium windows:nsis
web.sh|compilar:cmake web:chromium
windows.sh|compilar:cmake windows:nsis
bench.sh|compilar:cmake pruebas:xvfb web:chromium windows:nsis
scripts/generar_recursos.sh|compilar:cmake pruebas:xvfb empaquetado:dpkg-dev web:chromium windows:nsis recursos:lame
CASOS

# A player who only plays: with sudo, run.sh installs the build packages alone, says in one line
# that ./test.sh needs more, and goes on to build the game without the tests.
instalados_todos_menos cmake xvfb dpkg-dev chromium nsis
correr "$LISTA:$CARPETA/sudo-instala:$CARPETA/obras" jugador "$CLON/run.sh"
comprobar "run.sh con sudo: instala solo lo de compilar" contiene "$llamadas" \
  "sudo apt-get install -y --no-install-recommends cmake
cmake --preset juego"
comprobar "run.sh con sudo: nada de las pruebas" no_contiene "$llamadas" "xvfb"
comprobar "run.sh: una línea dice que ./test.sh pide más, y qué grupos" igual \
  "$(grep -c 'test.sh' <<<"$salida"):$(grep 'test.sh' <<<"$salida")" \
  "1:== para jugar no hace falta nada más; ./test.sh pedirá además los grupos pruebas, empaquetado, web, windows"
correr "$LISTA:$CARPETA/sudo-instala:$CARPETA/obras" jugador "$CLON/run.sh"
comprobar "run.sh después: ni sudo ni apt-get, y otra vez la línea" igual \
  "$(grep -c sudo <<<"$llamadas"):$(grep -c 'test.sh pedirá' <<<"$salida")" "0:1"

# With sudo, one installation of all of it, before the first build step.
instalados_todos_menos cmake xvfb dpkg-dev chromium nsis
correr "$LISTA:$CARPETA/sudo-instala:$CARPETA/obras" jugador "$CLON/test.sh"
comprobar "test.sh con sudo: instala todo una vez, antes de compilar" \
  igual "$(head -n 3 <<<"$llamadas" | cut -c 1-20)" "sudo apt-get update
sudo apt-get install
cmake --preset rapid"
comprobar "test.sh con sudo: instala lo de todos los grupos" contiene "$llamadas" \
  "sudo apt-get install -y --no-install-recommends cmake xvfb dpkg-dev chromium nsis"
comprobar "test.sh con sudo: sudo solo para apt-get" igual "$(grep -c '^sudo' <<<"$llamadas")" 2

# Once installed, each command goes on to build with nothing to say about packages, even with
# sudo at hand.
for orden in run.sh test.sh web.sh windows.sh bench.sh; do
  correr "$LISTA:$CARPETA/sudo-instala:$CARPETA/obras" jugador "$CLON/$orden"
  comprobar "$orden con todo instalado: ni root ni sudo" \
    no_contiene "$salida$errores$llamadas" "apt-get"
  comprobar "$orden con todo instalado: sigue adelante" test -n "$llamadas"
done
correr "$LISTA:$CARPETA/sudo-instala:$CARPETA/obras" jugador "$CLON/run.sh"
comprobar "run.sh con todo instalado: no habla de ./test.sh" no_contiene "$salida" "test.sh"


# The check itself, on the project's groups: what is missing, group by group.
comprobar_faltan() { # $1 = case, $2 = extra PATH folders, $3 = expected lines, then the groups
  local caso=$1 extra=$2 esperado=$3
  shift 3
  correr "$extra" jugador "$BASH" -c 'source "$0"; paquetes_que_faltan "$@"' "$PAQUETES_SH" "$@"
  comprobar "$caso" igual "$estado:$salida" "0:$esperado"
}
falso "$CARPETA/con-npm" npm 0

instalados_todos_menos
comprobar_faltan "nada falta: no dice nada" "$LISTA" "" "${GRUPOS[@]}"
instalados_todos_menos npm
comprobar_faltan "sin npm: lo pide la web" "$LISTA" "web npm" compilar web
comprobar_faltan "sin el paquete npm pero con la orden npm: nada falta" \
  "$LISTA:$CARPETA/con-npm" "" web
instalados_todos_menos chromium
echo "chromium deinstall ok config-files" >>"$INSTALADOS"
comprobar_faltan "un paquete quitado que deja su configuración falta" "$LISTA" "web chromium" web
instalados_todos_menos chromium
echo "chromium hold ok installed" >>"$INSTALADOS"
comprobar_faltan "un paquete retenido está instalado" "$LISTA" "" web

instalados_todos_menos
correr "$LISTA" jugador "$BASH" -c \
  'source "$0"; PAQUETES_a=(x y); PAQUETES_b=(y z); paquetes_que_faltan a b' "$PAQUETES_SH"
comprobar "un paquete de dos grupos se pide una vez, en el primero" igual "$salida" "a x y
b z"
correr "$LISTA" jugador "$BASH" -c \
  'source "$0"; instalar_grupos compilar probar; echo "VOLVIÓ"' "$PAQUETES_SH"
comprobar "un grupo que no existe: para con estado 2" igual "$estado:$salida" "2:"
comprobar "un grupo que no existe: lo nombra" \
  contiene "$errores" "no hay un grupo de paquetes llamado 'probar'"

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
