#!/usr/bin/env bash
# Runs made on the Windows build, played again by the Linux exchange server to the same end:
# the Windows level tool's solver routes for the shipped levels are the Linux tool's byte for
# byte and the server takes them as their authors' runs; and a level played for real in the
# Windows game under Wine (right held across a page, one jump), recorded with --grabar, is
# taken by the server with the frame the Windows game found the flag on and the very seconds
# its clock kept as the best.
# Usage: prueba_marcas_windows.sh PROGRAMA_WINDOWS SERVIDOR COMPROBAR_MARCAS
source "$(dirname "$0")/comun_windows.sh"
SERVIDOR=$(realpath "$2")
COMPROBAR=$(realpath "$3")
iniciar_windows marcas_windows "$1"
abrir_pantalla 1920x1080
abrir_sonido
abrir_wine

# --- The solver's routes, worked out on Windows --------------------------------------------
pares=()
for k in 0 1 2 3; do
  n=$((k + 1))
  wine "$PROGRAMA_WINDOWS/plataformas-nivel.exe" resolver "$ASSETS/archivonivel$k.dat" \
    --repeticion "$CARPETA/windows$n.rep" >"$CARPETA/ruta_windows$n.txt" 2>&1 ||
    abortar "el resolutor de Windows no da ruta para el nivel $n: $(cat "$CARPETA/ruta_windows$n.txt")"
  "$NIVEL" resolver "$ASSETS/archivonivel$k.dat" --repeticion "$CARPETA/linux$n.rep" >/dev/null
  medida "nivel $n en Windows: $(head -n 1 "$CARPETA/ruta_windows$n.txt" | tr -d '\r')"
  comprobar "nivel $n: la ruta de Windows es la de Linux, byte a byte" \
    cmp "$CARPETA/windows$n.rep" "$CARPETA/linux$n.rep"
  pares+=("$ASSETS/archivonivel$k.dat:$CARPETA/windows$n.rep")
done
comprobar "el servidor toma las rutas de Windows como marcas de sus autores" \
  "$COMPROBAR" "$SERVIDOR" "Rutas de Windows" "${pares[@]}"

# --- A real play in the Windows game ---------------------------------------------------------
# The flag on the floor on the second page; a platform within a jump on the way.
PAQUETE="$CARPETA/Partida de Windows"
mkdir -p "$PAQUETE"
printf 'plataforma 500 900\nbandera 2600 900\n' >"$CARPETA/nivel.txt"
"$NIVEL" compilar "$CARPETA/nivel.txt" "$PAQUETE/archivonivel0.dat" >/dev/null
# The clock on, as T on the title leaves it: only then does a run become a best.
mkdir -p "$DATOS_WINDOWS"
printf 'reloj 1\n' >"$DATOS_WINDOWS/ajustes.txt"
arrancar_windows "$PAQUETE" --grabar "$CARPETA/partida.rep"
esperar_ventana
jugar_nivel 1
xdotool keydown Right
sleep 0.3
tecla space 0.2
llegada=$(esperar_color 100 100 "$ORO" 30 && echo si || echo no)
xdotool keyup Right
comprobar "la partida llega a la bandera y vuelve a la selección de nivel" igual "$llegada" si
comprobar "P termina con estado 0" igual "$(tecla_hasta_fin p 30)" 0
mejores=$(find "$DATOS_WINDOWS/progreso" -name '*.mejores' | head -n 1)
[ -n "$mejores" ] || abortar "el juego de Windows no guardó el mejor tiempo en %APPDATA%"
# The bests file: an 8-byte header, then per level a flag, the level's CRC-32 and the seconds
# as a little-endian double.
segundos=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(); print(repr(struct.unpack_from("<d", d, 16)[0]))' "$mejores")
largos=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(); print(", ".join("%.4f" % t for t in sorted((struct.unpack_from("<f", d, i + 1)[0] for i in range(16, len(d), 5)), reverse=True)[:3]))' "$CARPETA/partida.rep")
medida "partida en Windows: $("$(dirname "$0")/medir_repeticion.sh" "$CARPETA/partida.rep")" \
  "(fotogramas, s); mejor $segundos s; los fotogramas más largos $largos s"
comprobar "el mejor tiempo guardado es la partida grabada" \
  cmp "$CARPETA/partida.rep" "${mejores%.mejores}.mejor1.rep"
comprobar "el servidor de Linux toma la partida de Windows con el tiempo de su reloj" \
  "$COMPROBAR" "$SERVIDOR" "Partida de Windows" \
  "$PAQUETE/archivonivel0.dat:$CARPETA/partida.rep:$segundos"

terminar
