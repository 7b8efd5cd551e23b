#!/usr/bin/env bash
# The Windows build against the real exchange server on 127.0.0.1, under Wine: the level tool
# chooses a name (its token in %APPDATA%\Plataformas) and downloads a pack by WinHTTP, byte for
# byte, and says when there is no server; the game opens the pack's link, plays it with the clock
# on, and its best reaches the level's record table.
# Usage: prueba_intercambio_windows.sh PROGRAMA_WINDOWS NIVEL SERVIDOR
source "$(dirname "$0")/comun_windows.sh"
source "$(dirname "$0")/../intercambio/servidor.sh"
NIVEL=$2 SERVIDOR=$3
iniciar_windows intercambio "$1"
abrir_pantalla 1920x1080
abrir_wine
NIVEL_EXE="$PROGRAMA_WINDOWS/plataformas-nivel.exe"

mkdir -p "$CARPETA/paquete"
printf '# the flag on the floor 300 units from the start\nbandera 300 900\n' >"$CARPETA/nivel.txt"
"$NIVEL" compilar "$CARPETA/nivel.txt" "$CARPETA/paquete/archivonivel0.dat" >/dev/null
echo "Carrera corta" >"$CARPETA/paquete/nombre.txt"
HASH_NIVEL=$(sha256sum "$CARPETA/paquete/archivonivel0.dat" | cut -c1-64)
abrir_servidor "$CARPETA/datos"
ENLACE=$("$NIVEL" nombre "127.0.0.1:$PUERTO" Autora >/dev/null &&
  "$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO" --ruta-del-resolutor | sed -n 's/^enlace: //p')
[ -n "$ENLACE" ] || abortar "nivel publicar no da el enlace"

salida=$(wine "$NIVEL_EXE" nombre "127.0.0.1:$PUERTO" Ana 2>&1 | tr -d '\r') && e=0 || e=$?
comprobar "plataformas-nivel.exe nombre registra el nombre" igual "$e" 0
comprobar "y guarda el token en %APPDATA%\\Plataformas" test -s "$DATOS_WINDOWS/intercambio/127.0.0.1_$PUERTO.txt"
salida=$(wine "$NIVEL_EXE" descargar "$ENLACE" 2>&1 | tr -d '\r') && e=0 || e=$?
comprobar "plataformas-nivel.exe descargar termina con 0" igual "$e" 0
BAJADO="$DATOS_WINDOWS/intercambio/127.0.0.1_$PUERTO/${ENLACE##*/}"
comprobar "el nivel llega byte a byte" cmp "$CARPETA/paquete/archivonivel0.dat" "$BAJADO/archivonivel0.dat"
medida "descargado en: $salida"

mkdir -p "$DATOS_WINDOWS"
echo "reloj 1" >"$DATOS_WINDOWS/ajustes.txt"
arrancar_windows "$ENLACE"
esperar_ventana
# Under Wine a frame now and then stalls past the 1/20 s a frame may last, and the server rightly
# refuses that run: each try stands a second less before walking, so each is a new best.
en_tabla() { [ "$(tabla_de "$HASH_NIVEL" | grep -c "^Ana ")" = 1 ]; }
rechazadas() { grep -c "marca no aceptada" "$CARPETA/errores.txt" || true; }
intentos=0
for espera in 2 1 0; do
  intentos=$((intentos + 1))
  antes=$(rechazadas)
  jugar_nivel 1
  sleep "$espera"
  xdotool keydown d
  esperar_color 100 100 "$ORO" 30 || abortar "la carrera no llega a la bandera"
  xdotool keyup d
  esperar_que 30 eval 'en_tabla || [ "$(rechazadas)" != "$antes" ]' || true
  en_tabla && break
done
medida "carreras hasta que el servidor tomó una: $intentos; rechazadas por un fotograma largo: $(rechazadas)"
comprobar "la marca del juego de Windows llega a la tabla de récords" en_tabla
comprobar "y nada queda en la cola" igual "$(find "$DATOS_WINDOWS/envios" -name '*.envio' 2>/dev/null | wc -l)" 0
comprobar "P termina con estado 0" igual "$(tecla_hasta_fin p 30)" 0

cerrar_servidor
FALTA=$(printf 'f%.0s' $(seq 64))
salida=$(wine "$NIVEL_EXE" descargar "plataformas://127.0.0.1:$PUERTO/paquete/$FALTA" 2>&1 | tr -d '\r') && e=0 || e=$?
comprobar "sin servidor, plataformas-nivel.exe termina con 1" igual "$e" 1
comprobar "y lo dice" contiene "$salida" "no se pudo conectar con el servidor (127.0.0.1:$PUERTO)"
comprobar "sin dejar nada" test ! -e "$DATOS_WINDOWS/intercambio/127.0.0.1_$PUERTO/$FALTA"
terminar
