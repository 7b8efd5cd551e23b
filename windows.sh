#!/usr/bin/env bash
# The game for Windows, cross-built on this Debian machine: installs what is missing (mingw-w64,
# NSIS, Wine for the tests), builds GLFW and raylib for Windows once from the same Debian source
# packages as the desktop (build/deps/windows), then the game, the editor and the level tool as
# static .exe files, and writes to build/windows/:
#   Plataformas-VERSION-windows-x64.zip             the program folder, to unzip anywhere
#   Plataformas-VERSION-windows-x64-instalador.exe  the installer (Start menu, uninstaller)
# The tests' Windows programs are built too (build/windows-cmake).
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$RAIZ"

source "$RAIZ/scripts/paquetes.sh"
instalar_grupos "${GRUPOS_DE_WINDOWS_SH[@]}"

# The sources the desktop set-up downloads (scripts/setup.sh).
FUENTES="$RAIZ/build/deps/fuentes"
if [ ! -f "$FUENTES/raylib-src/src/raylib.h" ] || [ ! -f "$FUENTES/glfw3-src/CMakeLists.txt" ]; then
  ./scripts/setup.sh "${GRUPOS_DE_WINDOWS_SH[@]}"
fi
if [ ! -f "$FUENTES/raylib-src/src/raylib.h" ] || [ ! -f "$FUENTES/glfw3-src/CMakeLists.txt" ]; then
  echo "no están las fuentes de GLFW y raylib en build/deps/fuentes (scripts/setup.sh las" \
    "descarga cuando no hay una raylib instalada)" >&2
  exit 1
fi

DEPS="$RAIZ/build/deps/windows"
PREFIJO="$DEPS/prefix"
CADENA="$RAIZ/cmake/mingw-w64.cmake"
if [ ! -f "$PREFIJO/.hecho" ]; then
  echo "== compilando GLFW y raylib para Windows"
  rm -rf "$DEPS" && mkdir -p "$DEPS"
  cmake -S "$FUENTES/glfw3-src" -B "$DEPS/glfw-build" -DCMAKE_TOOLCHAIN_FILE="$CADENA" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIJO" -DBUILD_SHARED_LIBS=OFF \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF >/dev/null
  cmake --build "$DEPS/glfw-build" -j"$(nproc)" >/dev/null
  cmake --install "$DEPS/glfw-build" >/dev/null
  cmake -S "$FUENTES/raylib-src" -B "$DEPS/raylib-build" -DCMAKE_TOOLCHAIN_FILE="$CADENA" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIJO" \
    -Dglfw3_DIR="$PREFIJO/lib/cmake/glfw3" -DBUILD_SHARED_LIBS=OFF -DPLATFORM=Desktop \
    -DUSE_EXTERNAL_GLFW=ON -DBUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$DEPS/raylib-build" -j"$(nproc)" >/dev/null
  cmake --install "$DEPS/raylib-build" >/dev/null
  cat "$RAIZ/build/deps/prefix/.hecho" 2>/dev/null >"$PREFIJO/.hecho" || touch "$PREFIJO/.hecho"
fi

# The shipped levels' pars, installed beside the levels as on Linux.
PARES=$(./scripts/pares_enviados.sh)

if [ ! -f build/windows-cmake/CMakeCache.txt ]; then
  cmake -S windows -B build/windows-cmake -DCMAKE_TOOLCHAIN_FILE="$CADENA" \
    -DPREFIJO_WINDOWS="$PREFIJO" -DSALIDA="$RAIZ/build/windows" -DPARES_ENVIADOS="$PARES" \
    -DRAYLIB_LICENCIA="$FUENTES/raylib-src/LICENSE" -DGLFW_LICENCIA="$FUENTES/glfw3-src/LICENSE.md"
fi
cmake --build build/windows-cmake -j"$(nproc)"

echo "== build/windows/: lo que descarga un jugador de Windows"
for f in build/windows/*.zip build/windows/*.exe; do
  printf '   %-48s %9d bytes\n' "${f##*/}" "$(stat -c %s "$f")"
done
