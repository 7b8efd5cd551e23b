#!/usr/bin/env bash
# The configuration accepts raylib 5.5 up to, not including, 7, whether the package states its
# version or only its raylib.h does, and stops with a clear message otherwise.
# Usage: prueba_version_raylib.sh SOURCE_TREE
RAIZ_PROYECTO=$1
source "$(dirname "$0")/comun.sh"
iniciar_paquete

# A made-up raylib package: a CMake config with an imported target, an optional version file,
# and a raylib.h declaring the given version (or none).
raylib_falsa() { # $1 = folder, $2 = version file's version or "-", $3 = raylib.h's or "-"
  mkdir -p "$1/lib/cmake/raylib" "$1/include"
  cat >"$1/lib/cmake/raylib/raylib-config.cmake" <<'FIN'
add_library(raylib INTERFACE IMPORTED)
set_target_properties(raylib PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
FIN
  if [ "$2" != - ]; then
    printf 'set(PACKAGE_VERSION "%s")\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' "$2" \
      >"$1/lib/cmake/raylib/raylib-config-version.cmake"
  fi
  if [ "$3" != - ]; then
    printf '#define RAYLIB_VERSION_MAJOR 0\n#define RAYLIB_VERSION  "%s"\n' "$3" >"$1/include/raylib.h"
  else
    printf '// no version here\n' >"$1/include/raylib.h"
  fi
}

n=0
while IFS='|' read -r archivo cabecera resultado mensaje; do
  n=$((n + 1))
  prefijo="$CARPETA/raylib$n"
  raylib_falsa "$prefijo" "$archivo" "$cabecera"
  e=0
  cmake -S "$(dirname "$0")/raylib_falsa" -B "$CARPETA/compilacion$n" -DRAIZ_PROYECTO="$RAIZ_PROYECTO" \
    -Draylib_DIR="$prefijo/lib/cmake/raylib" >"$CARPETA/salida$n.txt" 2>&1 || e=$?
  salida=$(tr -s ' \n' ' ' <"$CARPETA/salida$n.txt")
  caso="versión del paquete '$archivo', de raylib.h '$cabecera'"
  if [ "$resultado" = sirve ]; then
    comprobar "$caso: se acepta" igual "$e" 0
  else
    comprobar "$caso: se rechaza" igual "$e" 1
  fi
  comprobar "$caso: lo dice" contiene "$salida" "$mensaje"
done <<CASOS
6.0.0|6.0|sirve|raylib 6.0.0: $CARPETA/raylib1/lib/cmake/raylib
-|5.5|sirve|raylib 5.5: $CARPETA/raylib2/include/raylib.h
-|6.1-dev|sirve|raylib 6.1-dev: $CARPETA/raylib3/include/raylib.h
7.0.0|7.0|no|raylib 7.0.0 ($CARPETA/raylib4/lib/cmake/raylib) no sirve: el juego necesita raylib 5.5 o más nueva, anterior a la 7.
-|7.0|no|raylib 7.0 ($CARPETA/raylib5/include/raylib.h) no sirve
5.0.0|5.0|no|raylib 5.0.0 ($CARPETA/raylib6/lib/cmake/raylib) no sirve
-|4.5|no|raylib 4.5 ($CARPETA/raylib7/include/raylib.h) no sirve
-|-|no|No se sabe qué versión de raylib es la de $CARPETA/raylib8/include/raylib.h: ni el paquete ni raylib.h la dicen
CASOS

terminar
