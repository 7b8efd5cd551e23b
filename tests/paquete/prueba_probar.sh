#!/usr/bin/env bash
# scripts/probar.sh, which runs a test preset for ./test.sh, on a scratch project with the real
# cmake and ctest: a failed test labelled e2e or web runs once more and that second run is said,
# every other failed test fails at once, and a test failing twice fails the run. Each test
# passes or fails as its plan says for each of its runs. An earlier run's list of failures is
# left in the tree before every case, as ctest itself leaves it after a run where all passed.
# Usage: prueba_probar.sh SOURCE_TREE
RAIZ_PROYECTO=$1
source "$(dirname "$0")/comun.sh"
iniciar_paquete
cd "$CARPETA" || exit 1

cat >CMakeLists.txt <<'FIN'
cmake_minimum_required(VERSION 3.25)
project(reintentos NONE)
enable_testing()
function(caso nombre) # [labels]
  add_test(NAME ${nombre} COMMAND sh ${CMAKE_SOURCE_DIR}/caso.sh ${nombre}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  if(ARGN)
    set_tests_properties(${nombre} PROPERTIES LABELS "${ARGN}")
  endif()
endfunction()
caso(e2e_ventana e2e)
caso(e2e_web_pagina web e2e)
caso(web_solo web)
caso(escenario scenario)
caso(sin_etiqueta)
# A name that, read as a pattern, would be another test's.
caso(e2e_x+y e2e)
caso(e2e_xy e2e)
FIN
cat >CMakePresets.json <<'FIN'
{
  "version": 6,
  "configurePresets": [{ "name": "p", "binaryDir": "${sourceDir}/arbol" }],
  "testPresets": [{ "name": "completo", "configurePreset": "p",
    "output": { "outputOnFailure": true }, "execution": { "noTestsAction": "error" } }]
}
FIN
# Counts its runs in veces/NAME; fails where line n of plan/NAME says "falla".
cat >caso.sh <<'FIN'
n=$(($(cat "veces/$1" 2>/dev/null || echo 0) + 1))
echo "$n" >"veces/$1"
[ "$(sed -n "${n}p" "plan/$1" 2>/dev/null)" != falla ]
FIN
cmake --preset p >/dev/null
PRUEBAS="e2e_ventana e2e_web_pagina web_solo escenario sin_etiqueta e2e_x+y e2e_xy"

# Summary lines: r+ passed on its second run, r- failed again, f failed without a second run.
linea() {
  local nombre=${1#*:}
  case "$1" in
    r+:*) echo "== reintento: $nombre (falló la primera vez; pasó la segunda)" ;;
    r-:*) echo "== reintento: $nombre (falló la primera vez; falló de nuevo)" ;;
    f:*) echo "== falló: $nombre (sin segunda ejecución: no lleva la etiqueta e2e ni web)" ;;
    n:*) echo "== ctest (completo) terminó con estado $nombre sin ninguna prueba fallida" ;;
  esac
}

# description :: ctest arguments :: plans (NAME=first,second) :: bien/fallo :: runs of each test
# (0 where not said otherwise) :: summary, in order
casos=(
  "todo pasa :: :: :: bien :: e2e_ventana=1 e2e_web_pagina=1 web_solo=1 escenario=1 sin_etiqueta=1 e2e_x+y=1 e2e_xy=1 :: "
  "e2e falla y luego pasa :: :: e2e_ventana=falla,pasa :: bien :: e2e_ventana=2 e2e_web_pagina=1 web_solo=1 escenario=1 sin_etiqueta=1 e2e_x+y=1 e2e_xy=1 :: r+:e2e_ventana"
  "web y e2e falla dos veces :: :: e2e_web_pagina=falla,falla :: fallo :: e2e_ventana=1 e2e_web_pagina=2 web_solo=1 escenario=1 sin_etiqueta=1 e2e_x+y=1 e2e_xy=1 :: r-:e2e_web_pagina"
  "solo web, falla dos veces :: :: web_solo=falla,falla :: fallo :: e2e_ventana=1 e2e_web_pagina=1 web_solo=2 escenario=1 sin_etiqueta=1 e2e_x+y=1 e2e_xy=1 :: r-:web_solo"
  "escenario no se repite :: :: escenario=falla,pasa :: fallo :: e2e_ventana=1 e2e_web_pagina=1 web_solo=1 escenario=1 sin_etiqueta=1 e2e_x+y=1 e2e_xy=1 :: f:escenario"
  "sin etiqueta no se repite :: :: sin_etiqueta=falla,pasa :: fallo :: e2e_ventana=1 e2e_web_pagina=1 web_solo=1 escenario=1 sin_etiqueta=1 e2e_x+y=1 e2e_xy=1 :: f:sin_etiqueta"
  "mezcla :: :: e2e_ventana=falla,pasa e2e_web_pagina=falla,falla escenario=falla :: fallo :: e2e_ventana=2 e2e_web_pagina=2 web_solo=1 escenario=1 sin_etiqueta=1 e2e_x+y=1 e2e_xy=1 :: r+:e2e_ventana r-:e2e_web_pagina f:escenario"
  "nombre con signos de patrón :: :: e2e_x+y=falla,pasa :: bien :: e2e_ventana=1 e2e_web_pagina=1 web_solo=1 escenario=1 sin_etiqueta=1 e2e_x+y=2 e2e_xy=1 :: r+:e2e_x+y"
  "los argumentos llegan a ctest :: -LE e2e :: e2e_ventana=falla,falla :: bien :: web_solo=1 escenario=1 sin_etiqueta=1 :: "
  "solo los elegidos se repiten :: -L e2e :: e2e_ventana=falla,pasa escenario=falla :: bien :: e2e_ventana=2 e2e_web_pagina=1 e2e_x+y=1 e2e_xy=1 :: r+:e2e_ventana"
  "ninguna prueba elegida :: -R nada_de_esto :: :: fallo :: :: n:8"
)
for caso in "${casos[@]}"; do
  IFS=$'\x1f' read -r desc args planes esperado veces resumen <<<"${caso//::/$'\x1f'}"
  desc=$(xargs <<<"$desc") esperado=$(xargs <<<"$esperado")
  rm -rf plan veces && mkdir plan veces
  for plan in $planes; do tr , '\n' <<<"${plan#*=}" >"plan/${plan%%=*}"; done
  mkdir -p arbol/Testing/Temporary
  echo "4:escenario" >arbol/Testing/Temporary/LastTestsFailed.log
  export RESUMEN="$CARPETA/resumen.txt"
  : >"$RESUMEN"
  # shellcheck disable=SC2086
  salida=$(bash "$RAIZ_PROYECTO/scripts/probar.sh" completo arbol $args 2>&1) && estado=0 || estado=$?
  if [ "$esperado" = bien ]; then
    comprobar "$desc: estado 0" igual "$estado" 0
  else
    comprobar "$desc: falla" test "$estado" -ne 0
  fi
  obtenidas=""
  for prueba in $PRUEBAS; do obtenidas+="$prueba=$(cat "veces/$prueba" 2>/dev/null || echo 0) "; done
  esperadas=""
  for prueba in $PRUEBAS; do
    n=0
    for v in $veces; do [ "${v%%=*}" != "$prueba" ] || n=${v#*=}; done
    esperadas+="$prueba=$n "
  done
  comprobar "$desc: veces que corre cada prueba" igual "$obtenidas" "$esperadas"
  lineas=""
  for r in $resumen; do lineas+="$(linea "$r")"$'\n'; done
  comprobar "$desc: el resumen" igual "$(cat "$RESUMEN")" "${lineas%$'\n'}"
  # The summary is also the end of what it prints.
  n=$(grep -c . "$RESUMEN" || true)
  if [ "$n" -gt 0 ]; then
    comprobar "$desc: el resumen al final de la salida" igual "$(tail -n "$n" <<<"$salida")" "$(cat "$RESUMEN")"
  fi
done

# Without a summary file it still prints the lines.
rm -rf plan veces && mkdir plan veces
echo falla >plan/e2e_ventana
salida=$(env -u RESUMEN bash "$RAIZ_PROYECTO/scripts/probar.sh" completo arbol 2>&1) && estado=0 || estado=$?
comprobar "sin RESUMEN: estado 0" igual "$estado" 0
comprobar "sin RESUMEN: dice la segunda ejecución" contiene "$salida" "$(linea r+:e2e_ventana)"

terminar
