#!/usr/bin/env bash
# `cmake --install` staged under DESTDIR: every file in its place with the right mode, the
# desktop entry, AppStream file and manual page valid, and the data exactly the project's.
# Usage: prueba_instalacion.sh BUILD_TREE VERSION
COMPILACION=$1
VERSION=$2
source "$(dirname "$0")/comun.sh"
iniciar_paquete

ID=org.example.plataformas
D="$CARPETA/destino"
instalar_en "$D" /usr
U="$D/usr"

modo() { stat -c %a "$1"; }
comprobar "el lanzador está en bin/ y se ejecuta" igual "$(modo "$U/bin/plataformas")" 755
comprobar "el lanzador es un guion sh" igual "$(head -n 1 "$U/bin/plataformas")" "#!/bin/sh"
comprobar "el lanzador pasa sh -n" sh -n "$U/bin/plataformas"
# The programs go by their launchers' names, the names their help and messages give.
for programa in plataformas plataformas-editor plataformas-nivel; do
  comprobar "$programa está en libexec/plataformas/ y se ejecuta" igual "$(modo "$U/libexec/plataformas/$programa")" 755
done
comprobar "solo los tres lanzadores están en bin/" igual "$(ls "$U/bin" | tr '\n' ' ')" \
  "plataformas plataformas-editor plataformas-nivel "
comprobar "el lanzador del editor pasa sh -n" sh -n "$U/bin/plataformas-editor"
comprobar "el lanzador de la herramienta de niveles pasa sh -n" sh -n "$U/bin/plataformas-nivel"
comprobar "los datos se instalan tal cual" diff -r -x pares.txt "$RAIZ/assets" "$U/share/games/plataformas/assets"
comprobar "con los pares de los niveles, hechos al compilar" \
  cmp "$COMPILACION/juego/assets/pares.txt" "$U/share/games/plataformas/assets/pares.txt"
comprobar "los datos son de solo lectura para los demás" igual \
  "$(find "$U/share/games/plataformas" \( -type f ! -perm 644 \) -o \( -type d ! -perm 755 \) | wc -l)" 0

escritorio="$U/share/applications/$ID.desktop"
comprobar "la entrada de escritorio es válida" desktop-file-validate "$escritorio"
editor="$U/share/applications/$ID.editor.desktop"
comprobar "la entrada del editor es válida" desktop-file-validate "$editor"
comprobar "la entrada del editor abre el archivo dado" grep -qxF "Exec=plataformas-editor %f" "$editor"
for linea in "Exec=plataformas %u" "MimeType=x-scheme-handler/plataformas;" "Icon=plataformas" "Categories=Game;ArcadeGame;" "Terminal=false" \
  "Name=Plataformas" "Comment=Anda, salta y dispara de página en página hasta la bandera"; do
  comprobar "la entrada de escritorio dice $linea" grep -qxF "$linea" "$escritorio"
done

meta="$U/share/metainfo/$ID.metainfo.xml"
comprobar "el archivo AppStream es válido" appstreamcli validate --no-net --pedantic "$meta"
comprobar "el archivo AppStream lanza la entrada de escritorio" \
  grep -qF "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$meta"
comprobar "el archivo AppStream anuncia esta versión" grep -qF "<release version=\"$VERSION\"" "$meta"
comprobar "el archivo AppStream enseña la captura del título" grep -qF "docs/capturas/titulo.png</image>" "$meta"

for pagina in plataformas plataformas-editor plataformas-nivel; do
  manual="$U/share/man/man6/$pagina.6.gz"
  comprobar "el manual de $pagina está en la sección 6, comprimido" gzip -t "$manual"
  avisos=$(zcat "$manual" | groff -man -Tutf8 -ww -z 2>&1)
  comprobar "el manual de $pagina se compone sin avisos" igual "$avisos" ""
done
manual="$U/share/man/man6/plataformas.6.gz"
comprobar "el manual explica las opciones" contiene "$(zcat "$manual" | groff -man -Tutf8 -P-cbou 2>/dev/null)" "--version"
comprobar "el manual explica los paquetes" contiene "$(zcat "$manual" | groff -man -Tutf8 -P-cbou 2>/dev/null)" "archivonivel0.dat"
manual="$U/share/man/man6/plataformas-editor.6.gz"
comprobar "el manual del editor dice dónde está el paquete propio" contiene \
  "$(zcat "$manual" | groff -man -Tutf8 -P-cbou 2>/dev/null | tr -s ' \n' ' ')" "/plataformas/niveles/"
# Every key and option the programs take is in its manual page.
texto_de() { zcat "$U/share/man/man6/$1.6.gz" | groff -man -Tutf8 -P-cbou 2>/dev/null | tr -s ' \n' ' '; }
while IFS='|' read -r pagina trozo; do
  comprobar "el manual de $pagina dice «$trozo»" contiene "$(texto_de "$pagina")" "$trozo"
done <<'CASOS'
plataformas|ENTER juega en el acto
plataformas|M y N (al soltarlas)
plataformas|botón de reinicio
plataformas|P o TAB
plataformas|--grabar ARCHIVO
plataformas|--repetir ARCHIVO
plataformas|--version
plataformas|plataformas://HOST[:PUERTO]/paquete/HASH
plataformas-nivel|publicar CARPETA SERVIDOR [--ruta-del-resolutor]
plataformas-nivel|descargar ENLACE
plataformas-nivel|resolver ARCHIVO.dat | CARPETA [--repeticion SALIDA]
plataformas-nivel|Con --repeticion SALIDA
plataformas-nivel|--version
plataformas-editor|F2 escribe el nombre del paquete
plataformas-editor|--recursos CARPETA
plataformas-editor|--juego PROGRAMA
plataformas-editor|--servidor HOST[:PUERTO]
plataformas-editor|F7 publica el paquete
plataformas-editor|Ctrl+Mayús+Z
plataformas-editor|/plataformas/copias/
plataformas-editor|--version
CASOS

# The icons made for the desktop go to the hicolor theme under one name.
iconos=$(cd "$RAIZ/escritorio" && ls iconos/plataformas-*.png 2>/dev/null || true)
if [ -z "$iconos" ]; then
  echo "# escritorio/iconos no tiene iconos todavía: no hay nada que comprobar de ellos"
fi
for icono in $iconos; do
  n=${icono#iconos/plataformas-}
  n=${n%.png}
  comprobar "el icono de $n px está en hicolor/${n}x$n" \
    cmp "$RAIZ/escritorio/$icono" "$U/share/icons/hicolor/${n}x$n/apps/plataformas.png"
  comprobar "el icono de $n px mide ${n}x$n" \
    igual "$(identify -format %wx%h "$U/share/icons/hicolor/${n}x$n/apps/plataformas.png")" "${n}x$n"
done

# Nothing outside these places, and no file that only the build needs.
inesperados=$(cd "$U" && find . -type f | grep -v -E '^\./(bin/plataformas(-editor|-nivel)?|libexec/plataformas/plataformas(-editor|-nivel)?|share/games/plataformas/assets/.*|share/applications/'"$ID"'(\.editor)?\.desktop|share/metainfo/'"$ID"'\.metainfo\.xml|share/icons/hicolor/[0-9]+x[0-9]+/apps/plataformas\.png|share/man/man6/plataformas(-editor|-nivel)?\.6\.gz)$' || true)
comprobar "no se instala nada más" igual "$inesperados" ""
comprobar "todo va bajo el prefijo" igual "$(ls "$D")" usr
comprobar "ninguna carpeta vacía" igual "$(cd "$D" && find . -type d -empty)" ""

# The launcher finds the game and its data from its own place: the tree staged under another
# prefix and then moved somewhere else entirely still runs the game (which, with no display,
# stops with its own message), with the player's files linked to the moved data.
instalar_en "$CARPETA/otro" /opt/juegos
mv "$CARPETA/otro/opt/juegos" "$CARPETA/movido"
ln -s "$CARPETA/movido/bin/plataformas" "$CARPETA/enlace"
for lanzador in "$CARPETA/movido/bin/plataformas" "$CARPETA/enlace"; do
  rm -rf "$CARPETA/casa"
  e=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$CARPETA/casa" "$lanzador" \
    >/dev/null 2>"$CARPETA/errores.txt" || e=$?
  comprobar "$lanzador: el juego arranca y, sin pantalla, termina con estado 1" igual "$e" 1
  comprobar "$lanzador: el error es el del juego" grep -qF "no se pudo abrir la ventana" "$CARPETA/errores.txt"
  comprobar "$lanzador: los datos del jugador enlazan con la instalación movida" igual \
    "$(readlink "$CARPETA/casa/.local/share/plataformas/assets/fondo.png")" \
    "$CARPETA/movido/share/games/plataformas/assets/fondo.png"
done

# The editor's launcher, from the moved tree too: with no file it opens the player's own level in
# the player's folder, with the installed pictures (with no display it stops with its message).
rm -rf "$CARPETA/casa"
e=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$CARPETA/casa" \
  "$CARPETA/movido/bin/plataformas-editor" >/dev/null 2>"$CARPETA/errores.txt" || e=$?
comprobar "el editor arranca y, sin pantalla, termina con estado 1" igual "$e" 1
comprobar "el error es el del editor" grep -qF "no se pudo abrir la ventana" "$CARPETA/errores.txt"
comprobar "el editor tiene la carpeta de niveles del jugador" test -d "$CARPETA/casa/.local/share/plataformas/niveles"
comprobar "el paquete propio nace con un nivel vacío" test -f "$CARPETA/casa/.local/share/plataformas/niveles/archivonivel0.dat"
comprobar "el editor no escribe en la instalación" igual "$(cd "$CARPETA/movido" && find . -newer "$CARPETA/enlace" -type f)" ""

# Installed for one player under ~/.local: the player's folder (~/.local/share/plataformas) is
# beside the installed data, never on it, and the installation stays as it was.
CASA2="$CARPETA/casa2"
instalar_en "" "$CASA2/.local"
antes=$(huella "$CASA2/.local")
e=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$CASA2" "$CASA2/.local/bin/plataformas" \
  >/dev/null 2>"$CARPETA/errores.txt" || e=$?
comprobar "en ~/.local: el juego arranca (sin pantalla, estado 1)" igual "$e" 1
comprobar "en ~/.local: el error es el del juego" grep -qF "no se pudo abrir la ventana" "$CARPETA/errores.txt"
comprobar "en ~/.local: los datos del jugador enlazan con los instalados" igual \
  "$(readlink "$CASA2/.local/share/plataformas/assets/fondo.png")" \
  "$CASA2/.local/share/games/plataformas/assets/fondo.png"
comprobar "en ~/.local: la instalación no cambia" igual \
  "$(huella "$CASA2/.local" | grep -v -F './share/plataformas')" "$antes"

# Half an installation: a clear message and status 1, not a game started without its data.
rm "$CARPETA/movido/libexec/plataformas/plataformas"
e=0
HOME="$CARPETA/casa" "$CARPETA/movido/bin/plataformas" 2>"$CARPETA/errores.txt" || e=$?
comprobar "sin el juego instalado: estado 1" igual "$e" 1
comprobar "sin el juego instalado: lo dice" \
  grep -qF "plataformas: instalación incompleta: no se encuentra $CARPETA/movido/bin/../libexec/plataformas/plataformas" \
  "$CARPETA/errores.txt"

terminar
