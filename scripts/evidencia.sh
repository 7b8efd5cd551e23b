#!/usr/bin/env bash
# Records what a build of the game does, so that a later build can be shown to behave the same,
# and compares two such records.
#
#   scripts/evidencia.sh BUILD_TREE OUT_DIR       # record (BUILD_TREE as build/cmake)
#   scripts/evidencia.sh comparar DIR_A DIR_B     # compare two records; status 1 on a difference
#
# A record is made on the real game under a private 1920 x 1080 Xvfb with a private PulseAudio
# null sink (the machinery of tests/e2e/comun.sh, taken from this checkout whichever build tree
# is recorded), and holds:
#   nivelN/     each shipped level finished by the solver's replay (`nivel resolver --repeticion`,
#               then `juego --repetir`) from a scratch copy of the game folder whose progress
#               opens levels 1 to N; P on the level select ends the game. The route, the replay,
#               the game's standard output and error, its exit status and the progress file's
#               bytes afterwards.
#   barrido/    the page wipe timed by the pixel probe on four crossings of a level without
#               platforms, and the screenshots of a fifth crossing with the triangles each shows.
#   imagenes/   the title, the level select, a play frame and the pause menu as PNGs, with the
#               md5 of each one's RGB pixels.
#   sonido/     3 s of the title music from the sink's monitor, with sox's stat of it.
#   resumen.txt the figures of all of the above, for a reader.
#
# The recorder changes only two things in what it saves: the scratch folder's random name in the
# game's "Working Directory" line and the solver's "… en N ms" search time are replaced by
# placeholders (see normalizar_salida and normalizar_ruta). Everything the comparison allows to
# differ between two runs of the same binary is explained where it is checked, in comparar.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

uso() {
  echo "uso: $0 ARBOL_DE_COMPILACION CARPETA_SALIDA" >&2
  echo "     $0 comparar CARPETA_A CARPETA_B" >&2
  exit 2
}

# --- Tolerances of the comparison ------------------------------------------------------------

# The wipe is eight frames with a 30 ms sleep after each of the first seven and 400 ms after the
# last; each phase is compared by its median over the recorded crossings. The probe reads the
# screen every 2 ms or so, but the frames themselves take as long as the machine gives them
# (llvmpipe on two shared cores), so two runs of the same binary differ by tens of ms.
TOLERANCIA_BARRIDO_MS=60 # first triangle -> last, last -> new page, and the whole wipe
TOLERANCIA_RMS=0.10      # title music: relative difference of the RMS

# --- Recording -------------------------------------------------------------------------------

# The progress file with levels 1 to n open and the rest locked, as printf escapes.
progreso_hasta() { # $1 = n
  local k bytes=""
  for k in 1 2 3 4; do
    if [ "$k" -le "$1" ]; then bytes+='\x01\x00\x00\x00'; else bytes+='\xff\xff\xff\xff'; fi
  done
  echo "$bytes"
}

progreso_hex() { od -An -tx1 -v "$CARPETA/juego/assets/infoNiveles.dat" | tr -d ' \n'; }

# The game's output as saved: raylib prints the working directory, which is the run's scratch
# folder (a random name); it becomes <carpeta>. Nothing else is touched.
normalizar_salida() { # $1 = file
  perl -pe 'BEGIN { $c = shift } s/\Q$c\E/<carpeta>/g' "$CARPETA" "$1"
}

# The solver's route as saved: its search time ("… estados vistos en 113 ms") becomes <ms>.
normalizar_ruta() { sed -E 's/ estados vistos en [0-9]+ ms$/ estados vistos en <ms> ms/'; }

# The md5 of a picture's pixels (RGB, 8 bits a channel), not of its PNG bytes.
md5_pixeles() { convert "$1" -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

# Screenshots until two in a row have the same pixels (the pause darkens the picture frame after
# frame until it settles); the last one is kept. Prints how many were taken.
captura_estable() { # $1 = name under the scratch folder, [$2 = tries, 12 unless given]
  local anterior="" actual n
  for ((n = 1; n <= ${2:-12}; n++)); do
    captura "$1"
    actual=$(md5_pixeles "$CARPETA/$1")
    if [ "$actual" = "$anterior" ]; then
      echo "$n"
      return 0
    fi
    anterior=$actual
    sleep 0.5
  done
  echo "${2:-12} (sin asentarse)"
}

# Ends the game the orderly way if it still runs: SIGTERM to its own process id (the game
# saves and exits with status 0, as on SALIR), then waits for its status.
terminar_juego() {
  local estado
  estado=$(esperar_fin 1)
  if [ "$estado" = sigue ]; then
    kill -TERM "$PID_JUEGO" 2>/dev/null || true
    estado=$(esperar_fin 20)
  fi
  if [ "$estado" = sigue ]; then
    parar "$PID_JUEGO"
    estado="sigue tras SIGTERM; terminado con KILL"
  fi
  echo "$estado"
}

guardar_juego() { # $1 = destination folder: the run's output, errors and exit status
  normalizar_salida "$CARPETA/salida.txt" >"$1/salida.txt"
  normalizar_salida "$CARPETA/errores.txt" >"$1/errores.txt"
}

# Each shipped level: the solver's route as a replay, played on the real game to the flag.
grabar_niveles() {
  local n d llegada estado inicio ms
  for n in 1 2 3 4; do
    d=$SALIDA/nivel$n
    mkdir -p "$d"
    # Run where the replay goes, so the solver's output names it without the record's folder.
    (cd "$d" && "$NIVEL" resolver "$ASSETS/archivonivel$((n - 1)).dat" --repeticion repeticion.rep) \
      >"$CARPETA/ruta.txt" 2>&1 || echo "estado del resolutor: $?" >>"$CARPETA/ruta.txt"
    normalizar_ruta <"$CARPETA/ruta.txt" >"$d/ruta.txt"
    preparar "$(progreso_hasta "$n")"
    inicio=$(date +%s%N)
    arrancar --repetir "$d/repeticion.rep"
    llegada="selección de nivel"
    esperar_que 180 eval '[ "$(color_en 100 100)" = "$ORO" ] || test -s "$CARPETA/estado"' ||
      llegada="sin llegar a la selección en 180 s"
    ms=$((($(date +%s%N) - inicio) / 1000000))
    if [ -s "$CARPETA/estado" ]; then llegada="el juego terminó antes"; fi
    if [ "$llegada" = "selección de nivel" ]; then
      tecla p 0.15 # the level select's own way out: saves and ends with status 0
      estado=$(esperar_fin 30)
      if [ "$estado" = sigue ]; then estado="$(terminar_juego) (P no lo terminó)"; fi
    else
      estado=$(terminar_juego)
    fi
    guardar_juego "$d"
    echo "$llegada" >"$d/llegada.txt"
    echo "$estado" >"$d/estado.txt"
    echo "$(progreso_hex)" >"$d/progreso.txt"
    echo "$ms" >"$d/duracion_ms.txt"
    medida "nivel $n: $llegada tras $ms ms; estado $estado; progreso $(cat "$d/progreso.txt")"
  done
}

# The title (with 3 s of its music), the level select, a play frame and the pause menu; SALIR
# in the pause ends the game.
grabar_imagenes_y_sonido() {
  local d=$SALIDA/imagenes s=$SALIDA/sonido nombre desde hasta intentos estado
  mkdir -p "$d" "$s"
  preparar "$SOLO_NIVEL_1"
  arrancar
  esperar_ventana
  # With no window manager the keys go to the window under the pointer; here no button is lit.
  xdotool mousemove 300 300

  # The music starts with the title's first frame; 3 s from the first tenth of a second heard.
  esperar_sonido sobre 0.005 20 >/dev/null || medida "la música del título no se oye en 20 s"
  desde=$(posicion_sonido)
  hasta=$((desde + 3 * BYTES_POR_SEGUNDO))
  esperar_que 30 eval "[ \$(posicion_sonido) -ge $hasta ]" || abortar "la grabación se detuvo"
  dd if="$CARPETA/sonido.raw" iflag=skip_bytes,count_bytes skip="$desde" count=$((hasta - desde)) \
    status=none | sox "${SOX_CRUDO[@]}" - "$s/titulo.wav"
  # As comun.sh measures it: both channels mixed to one, full scale 1.
  sox "$s/titulo.wav" -n remix - stat 2>"$s/titulo_stat.txt"
  awk '/^RMS +amplitude/ {print $3}' "$s/titulo_stat.txt" >"$s/rms.txt"

  intentos=$(captura_estable titulo.png)
  cp "$CARPETA/titulo.png" "$d/titulo.png"
  echo "titulo.png $intentos" >"$CARPETA/intentos.txt"

  clic 1000 545 # JUGAR, off the window centre (GLFW drops a motion onto it)
  xdotool mousemove 300 300
  esperar_color 100 100 "$ORO" || abortar "JUGAR no abre la selección de nivel"
  intentos=$(captura_estable seleccion.png)
  cp "$CARPETA/seleccion.png" "$d/seleccion.png"
  echo "seleccion.png $intentos" >>"$CARPETA/intentos.txt"

  clic 475 555 # level 1
  esperar_que 20 eval '[ "$(color_en 100 100)" != "$ORO" ]' || abortar "el nivel 1 no empieza"
  sleep 1 # the player stands still at the start
  intentos=$(captura_estable partida.png)
  cp "$CARPETA/partida.png" "$d/partida.png"
  echo "partida.png $intentos" >>"$CARPETA/intentos.txt"

  pausar
  sleep 1
  intentos=$(captura_estable pausa.png 20)
  cp "$CARPETA/pausa.png" "$d/pausa.png"
  echo "pausa.png $intentos" >>"$CARPETA/intentos.txt"

  clic 960 787 # SALIR, the pause's fourth entry
  estado=$(esperar_fin 20)
  if [ "$estado" = sigue ]; then estado="$(terminar_juego) (SALIR no lo terminó)"; fi
  guardar_juego "$d"
  echo "$estado" >"$d/estado.txt"
  for nombre in titulo seleccion partida pausa; do
    echo "$nombre.png $(md5_pixeles "$d/$nombre.png")"
  done >"$d/md5.txt"
  cp "$CARPETA/intentos.txt" "$d/capturas_hasta_asentarse.txt"
  medida "imágenes: $(tr '\n' ' ' <"$d/md5.txt"); música del título rms $(cat "$s/rms.txt")"
}

# One point inside each triangle of the wipe (its centroid on screen), in drawing order.
# shellcheck disable=SC2054 # x,y pairs, one element each
PUNTOS=(320,360 640,180 1280,180 1600,360 1600,720 1280,900 640,900 320,720)

# The wipe as the probe saw it: NEGRO[i], when triangle i's point first turned black, and FIN,
# when the picture came back after the last one (ms from the probe's start; -1 if never).
leer_sonda() { # $1 = the probe's log
  read -r -a NEGRO <<<"$(awk '$1 > 0 && $3 == "0,0,0" && !($2 in t) {t[$2] = $1}
    END {for (i = 0; i < 8; i++) printf "%s ", (i in t ? t[i] : -1)}' "$1")"
  FIN=$(awk -v t7="${NEGRO[7]}" 't7 >= 0 && $1 > t7 && $3 != "0,0,0" {print $1; exit}
    END {print -1}' "$1" | head -n 1)
}
barrido_terminado() { leer_sonda "$1" && [ "$FIN" -ge 0 ]; }

# The triangles black in a screenshot, as a string of 0 and 1 in drawing order.
negros() { # $1 = image
  local formato="" p
  for p in "${PUNTOS[@]}"; do formato+="%[fx:p{$p}.r+p{$p}.g+p{$p}.b == 0 ? 1 : 0]"; done
  convert "$1" -format "$formato" info:
}

# The share of the screen that is pure black, in thousandths.
negro_por_mil() { # $1 = image
  convert "$1" -fill white +opaque black -colorspace gray -format "%[fx:int(1000*(1-mean)+0.5)]" info:
}

# Holds D until the crossing into the given page and the end of its wipe, the probe watching.
cruzar() { # $1 = page entered, $2 = folder for the probe's log, [$3 = "fotos"]
  local sonda=$2/sonda_pagina$1.txt pid
  "$SONDA" 60 "${PUNTOS[@]}" >"$sonda" &
  pid=$!
  seguir "$pid"
  esperar_que 10 eval '[ $(wc -l <"$sonda") -ge ${#PUNTOS[@]} ]'
  xdotool keydown d
  esperar_linea "^nPantalla: $1," salida.txt 60 || {
    xdotool keyup d
    abortar "no se cruza a la página $1"
  }
  FOTOS=0
  if [ "${3:-}" = fotos ]; then
    until barrido_terminado "$sonda" || [ "$FOTOS" -ge 12 ]; do
      FOTOS=$((FOTOS + 1))
      captura "barrido_$FOTOS.png"
    done
  fi
  esperar_que 20 barrido_terminado "$sonda" || true
  xdotool keyup d
  parar "$pid"
  leer_sonda "$sonda"
}

# The page wipe on a level with no platforms and its flag far away (as the e2e test of the
# crossing does): four crossings timed by the probe alone (screenshots load the X server and
# stretch the wipe), then one photographed.
grabar_barrido() {
  local d=$SALIDA/barrido pagina i n estado
  mkdir -p "$d/capturas"
  preparar "$SOLO_NIVEL_1"
  printf '# no platforms, the flag far beyond page 6\nbandera 20000 900\n' >"$CARPETA/nivel.txt"
  "$NIVEL" compilar "$CARPETA/nivel.txt" "$CARPETA/juego/assets/archivonivel0.dat" >/dev/null
  arrancar
  esperar_ventana
  jugar_nivel 1
  {
    echo "# The page wipe, timed by the pixel probe (tests/e2e/sonda_pixeles) on one point of each"
    echo "# of its eight triangles; ms from the first triangle seen black. The game draws a"
    echo "# triangle a frame, sleeps 30 ms after each of the first seven and 400 ms after the last."
    echo "# triangulos = first -> last triangle (7 x (30 ms + a frame)); cubierta = last triangle"
    echo "# -> new page (400 ms + a frame); total = first triangle -> new page."
    echo "# Compared by the median over the crossings, within ${TOLERANCIA_BARRIDO_MS} ms each: two runs of"
    echo "# the same binary differ by the frame times the shared machine gives them and the probe's"
    echo "# reading interval (a few ms)."
    echo "# pagina t0 t1 t2 t3 t4 t5 t6 t7 | triangulos cubierta total"
  } >"$d/barrido.txt"
  for pagina in 2 3 4 5; do
    cruzar "$pagina" "$d"
    if [ "${NEGRO[0]}" -lt 0 ] || [ "$FIN" -lt 0 ] || [ "${NEGRO[7]}" -lt 0 ]; then
      echo "$pagina incompleto: triángulos ${NEGRO[*]} fin $FIN" >>"$d/barrido.txt"
      continue
    fi
    {
      printf '%s' "$pagina"
      for i in 0 1 2 3 4 5 6 7; do printf ' %s' "$((NEGRO[i] - NEGRO[0]))"; done
      printf ' | %s %s %s\n' "$((NEGRO[7] - NEGRO[0]))" "$((FIN - NEGRO[7]))" "$((FIN - NEGRO[0]))"
    } >>"$d/barrido.txt"
  done
  cruzar 6 "$d" fotos
  {
    echo "# Screenshots taken one after another during the wipe into page 6 (the wipe stretched"
    echo "# by them): the triangles black in each, in drawing order, and the share of the screen"
    echo "# that is black (thousandths). Their number and timing vary run to run; what must hold is"
    echo "# that each shows the first triangles and no others."
    for ((i = 1; i <= FOTOS; i++)); do
      cp "$CARPETA/barrido_$i.png" "$d/capturas/"
      echo "barrido_$i.png $(negros "$CARPETA/barrido_$i.png") $(negro_por_mil "$CARPETA/barrido_$i.png")"
    done
    captura pagina6.png
    cp "$CARPETA/pagina6.png" "$d/capturas/"
    echo "pagina6.png $(negros "$CARPETA/pagina6.png") $(negro_por_mil "$CARPETA/pagina6.png")"
  } >"$d/cobertura.txt"
  estado=$(terminar_juego)
  guardar_juego "$d"
  echo "$estado" >"$d/estado.txt"
  n=$(grep -vc '^#' "$d/barrido.txt" || true)
  medida "barrido: $n cruces medidos; $(grep -v '^#' "$d/barrido.txt" | tr '\n' ';')"
}

resumen() {
  local n
  {
    echo "Registro de $JUEGO"
    echo "md5 del juego:     $(md5sum <"$JUEGO" | cut -d' ' -f1)"
    echo "md5 de nivel:      $(md5sum <"$NIVEL" | cut -d' ' -f1)"
    echo "md5 de los assets: $(cd "$ASSETS" && find . -type f ! -name infoNiveles.dat | LC_ALL=C sort |
      xargs md5sum | md5sum | cut -d' ' -f1) (sin infoNiveles.dat)"
    echo
    for n in 1 2 3 4; do
      printf 'nivel %s: %s; %s líneas de salida; %s; estado %s; progreso %s; %s ms\n' "$n" \
        "$(grep -o 'en [0-9]* fotogramas' "$SALIDA/nivel$n/ruta.txt" || echo 'sin ruta')" \
        "$(wc -l <"$SALIDA/nivel$n/salida.txt")" "$(cat "$SALIDA/nivel$n/llegada.txt")" \
        "$(cat "$SALIDA/nivel$n/estado.txt")" "$(cat "$SALIDA/nivel$n/progreso.txt")" \
        "$(cat "$SALIDA/nivel$n/duracion_ms.txt")"
    done
    echo
    echo "barrido (ms):"
    grep -v '^#' "$SALIDA/barrido/barrido.txt" | sed 's/^/  página /'
    echo "capturas del barrido:"
    grep -v '^#' "$SALIDA/barrido/cobertura.txt" | sed 's/^/  /'
    echo
    echo "imágenes (md5 de los píxeles RGB):"
    sed 's/^/  /' "$SALIDA/imagenes/md5.txt"
    echo "música del título, 3 s: rms $(cat "$SALIDA/sonido/rms.txt")"
  } >"$SALIDA/resumen.txt"
}

grabar() { # $1 = build tree, $2 = output folder
  local arbol
  arbol=$(realpath "$1")
  JUEGO=$arbol/juego/juego
  ASSETS=$arbol/juego/assets
  SONDA=$arbol/tests/sonda_pixeles
  NIVEL=$(find "$arbol/tools" -type f -name nivel -perm -u+x 2>/dev/null | head -n 1)
  local falta
  for falta in "$JUEGO" "$SONDA" "${NIVEL:-$arbol/tools/nivel}"; do
    [ -x "$falta" ] || {
      echo "evidencia: falta $falta (¿está compilado el árbol?)" >&2
      exit 1
    }
  done
  [ -d "$ASSETS" ] || {
    echo "evidencia: falta $ASSETS" >&2
    exit 1
  }
  for falta in Xvfb pulseaudio pactl parec xdotool import convert sox perl; do
    command -v "$falta" >/dev/null || {
      echo "evidencia: falta $falta; ejecuta ./scripts/setup.sh" >&2
      exit 1
    }
  done
  if [ -e "$2" ] && [ -n "$(ls -A "$2")" ]; then
    echo "evidencia: $2 ya tiene archivos; elige una carpeta vacía" >&2
    exit 1
  fi
  mkdir -p "$2"
  SALIDA=$(realpath "$2")

  # shellcheck source=SCRIPTDIR/../tests/e2e/comun.sh
  source "$RAIZ/tests/e2e/comun.sh"
  iniciar_e2e evidencia
  abrir_pantalla 1920x1080
  abrir_sonido
  grabar_imagenes_y_sonido
  grabar_barrido
  grabar_niveles
  resumen
  cat "$SALIDA/resumen.txt"
}

# --- Comparing -------------------------------------------------------------------------------

# The game's output is compared byte for byte; when it differs, it is still the same if only
# the start-up's order differs the way two runs of one binary do. The two threads that decode
# the assets (src/shell/recursos.cpp) print raylib's FILEIO and IMAGE/WAVE lines while the main
# thread opens the window and prints its own, so those lines interleave differently on every
# start. Then the start-up (everything before the player's start position line) must hold the
# same lines, each as many times, the main thread's lines (the decoders' removed) in the same
# order, and everything from the start position on must be identical.
LINEA_DECODIFICADOR='^INFO: FILEIO: \[[^]]*\.(png|mp3|wav)\] File loaded successfully$|^INFO: (IMAGE|WAVE): Data loaded successfully'
arranque() { awk '/^-?[0-9.]+x - -?[0-9.]+y $/ {exit} {print}' "$1"; }
tras_arranque() { awk 'f || /^-?[0-9.]+x - -?[0-9.]+y $/ {f = 1; print}' "$1"; }

misma_salida() { # $1, $2 = the two outputs
  if [ ! -s "$1" ] || [ ! -s "$2" ]; then
    echo "    falta o está vacía: $([ -s "$1" ] && echo "$2" || echo "$1")"
    return 1
  fi
  if cmp -s "$1" "$2"; then
    echo "    idéntica byte a byte ($(wc -l <"$1") líneas)"
    return 0
  fi
  local distinta=0
  if ! diff <(tras_arranque "$1") <(tras_arranque "$2") >"$TMP_COMPARAR/diff"; then
    echo "    difiere después del arranque:"
    head -n 20 "$TMP_COMPARAR/diff" | sed 's/^/      /'
    distinta=1
  fi
  if ! diff <(arranque "$1" | LC_ALL=C sort) <(arranque "$2" | LC_ALL=C sort) >"$TMP_COMPARAR/diff"; then
    echo "    el arranque no tiene las mismas líneas:"
    head -n 20 "$TMP_COMPARAR/diff" | sed 's/^/      /'
    distinta=1
  fi
  if ! diff <(arranque "$1" | grep -Ev "$LINEA_DECODIFICADOR") \
    <(arranque "$2" | grep -Ev "$LINEA_DECODIFICADOR") >"$TMP_COMPARAR/diff"; then
    echo "    el hilo principal escribe otro arranque:"
    head -n 20 "$TMP_COMPARAR/diff" | sed 's/^/      /'
    distinta=1
  fi
  if [ "$distinta" -eq 0 ]; then
    echo "    igual salvo el orden en que los hilos de carga intercalan sus líneas en el arranque"
  fi
  return "$distinta"
}

mismo_archivo() { # $1, $2: byte for byte, with the first lines of a difference when there is one
  cmp -s "$1" "$2" && return 0
  if [ ! -e "$1" ] || [ ! -e "$2" ]; then
    echo "    falta $([ -e "$1" ] && echo "$2" || echo "$1")"
    return 1
  fi
  if grep -Iq . "$1" && grep -Iq . "$2"; then
    diff "$1" "$2" | head -n 10 | sed 's/^/      /'
  else
    echo "    md5 $(md5sum <"$1" | cut -d' ' -f1) frente a $(md5sum <"$2" | cut -d' ' -f1)"
  fi
  return 1
}

# The same pixels; when not, how many pixels differ.
misma_imagen() { # $1, $2 = PNGs
  local a b ae
  if [ ! -s "$1" ] || [ ! -s "$2" ]; then
    echo "    falta $([ -s "$1" ] && echo "$2" || echo "$1")"
    return 1
  fi
  a=$(md5_pixeles "$1")
  b=$(md5_pixeles "$2")
  if [ "$a" = "$b" ]; then
    echo "    píxeles idénticos (md5 $a)"
    return 0
  fi
  ae=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  echo "    md5 $a frente a $b; $ae píxeles distintos (compare -metric AE)"
  return 1
}

# Median of one column of the wipe's table.
mediana_barrido() { # $1 = barrido.txt, $2 = column after the "|": 1 triangulos, 2 cubierta, 3 total
  awk -F'|' -v c="$2" '!/^#/ && NF == 2 {split($2, v, " "); print v[c]}' "$1" | sort -n |
    awk '{x[NR] = $1} END {if (NR == 0) print -1; else if (NR % 2) print x[(NR + 1) / 2];
      else print (x[NR / 2] + x[NR / 2 + 1]) / 2}'
}

# Each record on its own, as the e2e test of the crossing holds the game to: every crossing
# timed in full, the eight triangles black in drawing order and in at least six different frames,
# and at least 390 ms with the page covered.
barrido_completo() { # $1 = barrido.txt
  awk '!/^#/ {n++; if ($0 ~ /incompleto/) {malos++; next}
      split($0, p, "|"); split(p[1], t, " "); split(p[2], f, " "); d = 1; delete visto; visto[t[2]] = 1
      for (i = 3; i <= 9; i++) {if (t[i] < t[i - 1]) malos++; if (!(t[i] in visto)) {visto[t[i]] = 1; d++}}
      if (d < 6 || f[2] < 390) malos++}
    END {printf "    %d cruces, %d fuera de lo esperado\n", n, malos; exit !(n == 4 && malos == 0)}' "$1"
}

# Every screenshot of the wipe shows the first triangles black and no others, and the page
# after it none.
cobertura_valida() { # $1 = cobertura.txt
  awk '!/^#/ {n++; if ($1 ~ /^barrido_/) {if ($2 !~ /^1*0*$/) malas++; if ($2 ~ /1/) durante++}
    else if ($2 != "00000000") malas++}
    END {printf "    %d capturas, %d dentro del barrido, %d fuera de orden\n", n - 1, durante, malas;
      exit !(n >= 2 && malas == 0 && durante >= 1)}' "$1"
}

comparar() { # $1, $2 = the two records
  local a=$1 b=$2 n f nombre ma mb
  for f in "$a" "$b"; do
    [ -f "$f/resumen.txt" ] || {
      echo "evidencia: $f no es un registro completo (falta resumen.txt)" >&2
      exit 2
    }
  done
  # shellcheck source=SCRIPTDIR/../tests/apoyo/comprobaciones.sh
  source "$RAIZ/tests/apoyo/comprobaciones.sh"
  TMP_COMPARAR=$(mktemp -d "${TMPDIR:-/tmp}/evidencia-comparar-XXXXXX")
  trap 'rm -rf "$TMP_COMPARAR"' EXIT

  echo "# $a"
  echo "#   $(sed -n 1,2p "$a/resumen.txt" | tr '\n' ' ')"
  echo "# $b"
  echo "#   $(sed -n 1,2p "$b/resumen.txt" | tr '\n' ' ')"

  for n in 1 2 3 4; do
    comprobar "nivel $n: la ruta del resolutor" mismo_archivo "$a/nivel$n/ruta.txt" "$b/nivel$n/ruta.txt"
    comprobar "nivel $n: la repetición, byte a byte" \
      mismo_archivo "$a/nivel$n/repeticion.rep" "$b/nivel$n/repeticion.rep"
    comprobar "nivel $n: llega a la selección de nivel" \
      mismo_archivo "$a/nivel$n/llegada.txt" "$b/nivel$n/llegada.txt"
    comprobar "nivel $n: la salida estándar del juego" \
      misma_salida "$a/nivel$n/salida.txt" "$b/nivel$n/salida.txt"
    comprobar "nivel $n: la salida de errores" mismo_archivo "$a/nivel$n/errores.txt" "$b/nivel$n/errores.txt"
    comprobar "nivel $n: el estado de salida ($(cat "$a/nivel$n/estado.txt"))" \
      mismo_archivo "$a/nivel$n/estado.txt" "$b/nivel$n/estado.txt"
    comprobar "nivel $n: el progreso guardado ($(cat "$a/nivel$n/progreso.txt"))" \
      mismo_archivo "$a/nivel$n/progreso.txt" "$b/nivel$n/progreso.txt"
  done

  for nombre in titulo seleccion partida pausa; do
    comprobar "imagen $nombre.png" misma_imagen "$a/imagenes/$nombre.png" "$b/imagenes/$nombre.png"
  done
  comprobar "imágenes: la salida estándar de su partida" \
    misma_salida "$a/imagenes/salida.txt" "$b/imagenes/salida.txt"
  comprobar "imágenes: SALIR en la pausa, su estado ($(cat "$a/imagenes/estado.txt"))" \
    mismo_archivo "$a/imagenes/estado.txt" "$b/imagenes/estado.txt"

  local columna que
  for columna in 1 2 3; do
    case $columna in
      1) que="del primer triángulo al último" ;;
      2) que="del último triángulo a la página nueva" ;;
      3) que="el barrido entero" ;;
    esac
    ma=$(mediana_barrido "$a/barrido/barrido.txt" "$columna")
    mb=$(mediana_barrido "$b/barrido/barrido.txt" "$columna")
    comprobar "barrido, $que: mediana $ma ms frente a $mb ms (tolerancia ${TOLERANCIA_BARRIDO_MS} ms)" \
      cumple "$ma >= 0 && $mb >= 0 && ($ma - $mb <= $TOLERANCIA_BARRIDO_MS) && ($mb - $ma <= $TOLERANCIA_BARRIDO_MS)"
  done
  for f in "$a" "$b"; do
    comprobar "barrido: en $f, cuatro cruces con los ocho triángulos en orden y la página cubierta 390 ms o más" \
      barrido_completo "$f/barrido/barrido.txt"
    comprobar "barrido: cada captura de $f muestra los primeros triángulos y ninguno más" \
      cobertura_valida "$f/barrido/cobertura.txt"
  done
  comprobar "barrido: la salida estándar de su partida" \
    misma_salida "$a/barrido/salida.txt" "$b/barrido/salida.txt"
  comprobar "barrido: SIGTERM lo termina con el mismo estado ($(cat "$a/barrido/estado.txt"))" \
    mismo_archivo "$a/barrido/estado.txt" "$b/barrido/estado.txt"

  ma=$(cat "$a/sonido/rms.txt")
  mb=$(cat "$b/sonido/rms.txt")
  comprobar "música del título: rms $ma frente a $mb (dentro del $(awk -v t="$TOLERANCIA_RMS" 'BEGIN {print t * 100}')%, y se oye)" \
    cumple "$ma > 0.005 && $mb > 0.005 && ($ma - $mb) / $ma <= $TOLERANCIA_RMS && ($mb - $ma) / $ma <= $TOLERANCIA_RMS"

  if [ "$fallos" -eq 0 ]; then
    echo "todo igual"
    exit 0
  fi
  echo "$fallos diferencias"
  exit 1
}

# --- Entry -----------------------------------------------------------------------------------

if [ "${1:-}" = comparar ]; then
  [ $# -eq 3 ] || uso
  comparar "$2" "$3"
fi
[ $# -eq 2 ] || uso
grabar "$1" "$2"
