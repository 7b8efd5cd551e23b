#!/usr/bin/env bash
# The Debian package `cpack -G DEB` makes: its control fields (Depends computed from the
# binaries plus the libraries GLFW opens at run time), its contents, and the installed files
# it carries working from where they land.
# Usage: prueba_paquete.sh BUILD_TREE VERSION
COMPILACION=$1
VERSION=$2
source "$(dirname "$0")/comun.sh"
iniciar_paquete

ID=org.example.plataformas
ARQUITECTURA=$(dpkg --print-architecture)
(cd "$CARPETA" && cpack -G DEB --config "$COMPILACION/CPackConfig.cmake" -B "$CARPETA/cpack" >cpack.log 2>&1) ||
  { cat "$CARPETA/cpack.log"; exit 1; }
DEB="$CARPETA/cpack/plataformas_${VERSION}_$ARQUITECTURA.deb"
comprobar "cpack deja plataformas_${VERSION}_$ARQUITECTURA.deb" test -f "$DEB"
[ -f "$DEB" ] || terminar

campo() { dpkg-deb -f "$DEB" "$1"; }
comprobar "Package" igual "$(campo Package)" plataformas
comprobar "Version" igual "$(campo Version)" "$VERSION"
comprobar "Architecture" igual "$(campo Architecture)" "$ARQUITECTURA"
comprobar "Section" igual "$(campo Section)" games
comprobar "Maintainer" contiene "$(campo Maintainer)" "<maintainers@"
descripcion=$(campo Description)
comprobar "Description: un resumen y una descripción larga" igual \
  "$(head -n 2 <<<"$descripcion")" "juego de plataformas en 2D
 Un pequeño juego de plataformas para una persona: el jugador anda, salta sobre"
depende=$(campo Depends)
echo "# Depends: $depende"
# What the linker sees comes from dpkg-shlibdeps, with the versions the build needs (libX11 is
# linked, not only opened, so it comes from there too).
for paquete in "libc6 (>= " "libstdc++6 (>= " "libgcc-s1 (>= " "libx11-6"; do
  comprobar "Depends, calculado: $paquete" contiene "$depende" "$paquete"
done
for paquete in libgl1 libxrandr2 libxcursor1 libxi6 libxinerama1; do
  comprobar "Depends, abierto por GLFW: $paquete" contiene "$depende" "$paquete"
done
comprobar "Depends no nombra paquetes de desarrollo" no_contiene "$depende" "-dev"
comprobar "Recommends: un servidor de sonido" igual "$(campo Recommends)" "libpulse0 | libasound2"
comprobar "el paquete lleva md5sums" contiene "$(dpkg-deb -I "$DEB")" " md5sums"

# Contents: the same files as `cmake --install` stages, owned by root, under /usr.
contenido=$(dpkg-deb -c "$DEB")
instalar_en "$CARPETA/destino" /usr
esperado=$(cd "$CARPETA/destino" && find . -type f | sort)
comprobar "el paquete lleva lo mismo que la instalación" \
  igual "$(awk '$1 !~ /^d/ {print $6}' <<<"$contenido" | sort)" "$esperado"
comprobar "todo es de root" igual "$(awk '$2 != "root/root"' <<<"$contenido")" ""
comprobar "todo va bajo /usr" igual "$(awk '$6 !~ /^\.\/(usr\/.*)?$/' <<<"$contenido")" ""
comprobar "el lanzador es ejecutable" contiene "$(grep -F ' ./usr/bin/plataformas' <<<"$contenido")" "-rwxr-xr-x root/root"
comprobar "el juego es ejecutable" contiene "$(grep -F ' ./usr/libexec/plataformas/plataformas' <<<"$contenido")" "-rwxr-xr-x root/root"
comprobar "el progreso de partida va con los datos" contiene "$contenido" " ./usr/share/games/plataformas/assets/infoNiveles.dat"
comprobar "ningún camino de la compilación" no_contiene "$contenido" "$COMPILACION"

# The unpacked files: a stripped game, valid desktop files, and a launcher that answers.
dpkg-deb -x "$DEB" "$CARPETA/raiz"
R="$CARPETA/raiz/usr"
for programa in plataformas plataformas-editor plataformas-nivel; do
  comprobar "$programa va sin símbolos de depuración" contiene "$(file "$R/libexec/plataformas/$programa")" ", stripped"
done
comprobar "la entrada de escritorio es válida" desktop-file-validate "$R/share/applications/$ID.desktop"
comprobar "el archivo AppStream es válido" appstreamcli validate --no-net "$R/share/metainfo/$ID.metainfo.xml"
comprobar "--version desde el paquete" igual "$("$R/bin/plataformas" --version)" "plataformas $VERSION"
e=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$CARPETA/casa" "$R/bin/plataformas" >/dev/null 2>"$CARPETA/errores.txt" || e=$?
comprobar "sin pantalla, el juego del paquete termina con estado 1" igual "$e" 1
comprobar "sin pantalla, lo dice" grep -qF "no se pudo abrir la ventana" "$CARPETA/errores.txt"

terminar
