#!/usr/bin/env bash
# The level exchange's Debian package, plataformas-servidor, beside the player's: its control
# fields (Depends computed from what the server links, nothing of the game's, and the game's
# package nothing of the server's), its contents (the program, its systemd unit naming it where
# it lands, its page and the reverse proxy's site), the staged component install, and the
# unpacked server run as a normal user: it serves, takes a player, and ends with SIGTERM.
# Usage: prueba_paquete_servidor.sh BUILD_TREE VERSION
COMPILACION=$1
VERSION=$2
source "$(dirname "$0")/comun.sh"
iniciar_paquete
PID_SERVIDOR=""
trap '[ -z "$PID_SERVIDOR" ] || kill -KILL "$PID_SERVIDOR" 2>/dev/null || true; borrar_carpeta' EXIT

ARQUITECTURA=$(dpkg --print-architecture)
(cd "$CARPETA" && cpack -G DEB --config "$COMPILACION/CPackConfig.cmake" -B "$CARPETA/cpack" >cpack.log 2>&1) ||
  { cat "$CARPETA/cpack.log"; exit 1; }
DEB="$CARPETA/cpack/plataformas-servidor_${VERSION}_$ARQUITECTURA.deb"
JUEGO="$CARPETA/cpack/plataformas_${VERSION}_$ARQUITECTURA.deb"
comprobar "cpack deja plataformas-servidor_${VERSION}_$ARQUITECTURA.deb" test -f "$DEB"
comprobar "y el del juego a su lado" test -f "$JUEGO"
[ -f "$DEB" ] && [ -f "$JUEGO" ] || terminar

campo() { dpkg-deb -f "$DEB" "$1"; }
comprobar "Package" igual "$(campo Package)" plataformas-servidor
comprobar "Version" igual "$(campo Version)" "$VERSION"
comprobar "Architecture" igual "$(campo Architecture)" "$ARQUITECTURA"
comprobar "Section" igual "$(campo Section)" net
comprobar "Maintainer" contiene "$(campo Maintainer)" "<maintainers@"
comprobar "Description: un resumen y una descripción larga" igual \
  "$(campo Description | head -n 2)" "servidor de intercambio de niveles de Plataformas
 Publica paquetes de niveles de Plataformas y guarda la tabla de récords de"
depende=$(campo Depends)
echo "# Depends: $depende"
for paquete in "libc6 (>= " "libstdc++6 (>= " "libboost-json1.81.0" "libboost-url1.81.0" \
  "libsoci-core4.0" "libsoci-sqlite3-4.0" "libsoci-postgresql4.0" "libsodium23"; do
  comprobar "Depends, calculado: $paquete" contiene "$depende" "$paquete"
done
for paquete in libgl1 libx11-6 libxrandr2 "plataformas " "plataformas,"; do
  comprobar "Depends no pide nada del juego: $paquete" no_contiene "$depende, " "$paquete"
done
comprobar "Depends no nombra paquetes de desarrollo" no_contiene "$depende" "-dev"
depende_juego=$(dpkg-deb -f "$JUEGO" Depends)
for paquete in soci sodium boost libpq plataformas-servidor; do
  comprobar "el paquete del juego no depende de $paquete" no_contiene "$depende_juego" "$paquete"
done
comprobar "el paquete del juego no lleva el servidor" \
  no_contiene "$(dpkg-deb -c "$JUEGO")" "plataformas-servidor"

# Contents: exactly the server's component, as `cmake --install --component servidor` stages it.
contenido=$(dpkg-deb -c "$DEB")
DESTDIR="$CARPETA/destino" cmake --install "$COMPILACION" --prefix /usr --component servidor >/dev/null
comprobar "el paquete lleva lo mismo que la instalación del componente" \
  igual "$(awk '$1 !~ /^d/ {print $6}' <<<"$contenido" | sort)" \
  "$(cd "$CARPETA/destino" && find . -type f | sort)"
comprobar "el paquete lleva el programa, su unidad, su página y el sitio de nginx" \
  igual "$(awk '$1 !~ /^d/ {print $6}' <<<"$contenido" | sort | tr '\n' ' ')" \
  "./usr/bin/plataformas-servidor ./usr/lib/systemd/system/plataformas-servidor.service ./usr/share/doc/plataformas-servidor/nginx-plataformas.conf ./usr/share/doc/plataformas-servidor/servidor.md "
comprobar "todo es de root" igual "$(awk '$2 != "root/root"' <<<"$contenido")" ""
comprobar "el programa es ejecutable" contiene "$(grep -F ' ./usr/bin/plataformas-servidor' <<<"$contenido")" "-rwxr-xr-x root/root"
comprobar "ningún camino de la compilación" no_contiene "$contenido" "$COMPILACION"
comprobar "una instalación sin componente no lleva el servidor" \
  test ! -e "$(DESTDIR="$CARPETA/completa" cmake --install "$COMPILACION" --prefix /usr >/dev/null && echo "$CARPETA/completa/usr/bin/plataformas-servidor")"

# The unpacked files: a stripped program, and a unit that starts it from where it lands.
dpkg-deb -x "$DEB" "$CARPETA/raiz"
R="$CARPETA/raiz/usr"
comprobar "el servidor va sin símbolos de depuración" contiene "$(file "$R/bin/plataformas-servidor")" ", stripped"
unidad="$R/lib/systemd/system/plataformas-servidor.service"
comprobar "la unidad arranca el programa del paquete" \
  grep -qxF "ExecStart=/usr/bin/plataformas-servidor --datos /var/lib/plataformas-servidor --escuchar 127.0.0.1 --puerto 8090" "$unidad"
comprobar "con un usuario propio y su carpeta de estado" grep -qxF "DynamicUser=yes" "$unidad"
comprobar "y SIGTERM para pararlo" grep -qxF "KillSignal=SIGTERM" "$unidad"
# systemd's own check, where systemd is there, on a copy naming the unpacked program.
if command -v systemd-analyze >/dev/null; then
  mkdir -p "$CARPETA/unidad"
  sed "s|/usr/bin/plataformas-servidor|$R/bin/plataformas-servidor|" "$unidad" \
    >"$CARPETA/unidad/plataformas-servidor.service"
  comprobar "systemd da la unidad por buena" \
    systemd-analyze verify "$CARPETA/unidad/plataformas-servidor.service"
fi

# The unpacked server as a normal user, with its data in that user's home.
casa="$CARPETA/casa"
casa_de_jugador "$casa"
comprobar "--version desde el paquete" igual "$(como_jugador "$casa" "$R/bin/plataformas-servidor" --version)" \
  "plataformas-servidor $VERSION"
# The server says its own process id before it starts, so the signal goes to it alone.
como_jugador "$casa" sh -c 'echo $$ >"$1/pid" && exec "$2" --puerto 0 --datos "$1/datos"' sh \
  "$casa" "$R/bin/plataformas-servidor" >"$CARPETA/servidor.log" 2>&1 &
ESPERA=$!
for _ in $(seq 1 50); do
  [ -s "$casa/pid" ] && break
  sleep 0.1
done
PID_SERVIDOR=$(cat "$casa/pid")
for _ in $(seq 1 300); do
  grep -q 'escuchando en' "$CARPETA/servidor.log" && break
  kill -0 "$PID_SERVIDOR" 2>/dev/null || break
  sleep 0.1
done
url=$(sed -n 's/.*escuchando en \(http:[^ ]*\)\/$/\1/p' "$CARPETA/servidor.log")
comprobar "el servidor del paquete escucha" test -n "$url"
if [ -n "$url" ]; then
  registro=$(curl -sS -w ' %{http_code}' -H 'Content-Type: application/json' -d '{"nombre": "Ana"}' \
    "$url/api/v1/jugadores")
  comprobar "registra a un jugador" contiene "$registro" '"nombre":"Ana","token":"'
  comprobar "con 201" igual "${registro##* }" 201
  comprobar "y lista el catálogo, vacío" contiene "$(curl -sS "$url/api/v1/paquetes")" '"total":0'
fi
kill -TERM "$PID_SERVIDOR" 2>/dev/null || true
estado=0
wait "$ESPERA" || estado=$?
PID_SERVIDOR=""
comprobar "SIGTERM lo termina con estado 0" igual "$estado" 0
comprobar "sus datos son del jugador que lo arrancó" \
  igual "$(stat -c %u "$casa/datos/intercambio.sqlite3" 2>/dev/null)" "$JUGADOR_UID"

terminar
