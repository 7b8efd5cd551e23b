#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds raylib for the web once (from the
# same Debian source package as the desktop) and the game with Debian's emscripten, and writes
# the static site to build/web/ (index.html, the game, its manifest and service worker; see
# web/sitio.cmake) and the same files zipped for game portals, build/web/plataformas-web.zip.
#   ./web.sh           builds the site
#   ./web.sh servir    builds it and serves it on 127.0.0.1 (PUERTO, 8080 unless given)
#   ./web.sh banco     builds it and prints its figures (bench/medir_web.js; ./bench.sh runs it)
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$RAIZ"

# Debian 12's emscripten wants its own Python and Node module path.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs

source "$RAIZ/scripts/paquetes.sh"
# The compiler and, for the browser tests, Debian's Chromium and npm, checked with everything
# else ./test.sh needs: the web build is often a player's first command.
instalar_grupos "${GRUPOS_DE_WEB_SH[@]}"

# The raylib source the desktop set-up downloads (scripts/setup.sh).
RAYLIB_SRC="$RAIZ/build/deps/fuentes/raylib-src/src"
if [ ! -f "$RAYLIB_SRC/raylib.h" ]; then
  ./scripts/setup.sh "${GRUPOS_DE_WEB_SH[@]}"
fi
if [ ! -f "$RAYLIB_SRC/raylib.h" ]; then
  echo "no están las fuentes de raylib en build/deps/fuentes (scripts/setup.sh las descarga" \
    "cuando no hay una raylib instalada)" >&2
  exit 1
fi

# The browser tests' packages, exactly as the lock file pins them; no browser is downloaded.
if [ ! -d tests/web/node_modules/puppeteer-core ] ||
  [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# The shipped levels' pars, packed with the levels: the browser has no thread to work them out.
PARES=$(./scripts/pares_enviados.sh)

SITIO="$RAIZ/build/web"
if [ ! -f build/web-cmake/CMakeCache.txt ]; then
  emcmake cmake -S web -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
    -DRAYLIB_FUENTES="$RAYLIB_SRC" -DSITIO="$SITIO" -DPARES_ENVIADOS="$PARES"
fi
cmake --build build/web-cmake -j"$(nproc)"

# The site's size, as a player downloads it (CI prints it through test.sh): every file the
# portal's zip holds, which is every file the page and its service worker ask for.
echo "== build/web/: lo que descarga un jugador"
total=0 total_gz=0
for f in $(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
  "$SITIO/plataformas-web.zip"); do
  bytes=$(stat -c %s "$SITIO/$f")
  gz=$(gzip -9 -c "$SITIO/$f" | wc -c)
  total=$((total + bytes)) total_gz=$((total_gz + gz))
  printf '   %-22s %9d bytes %9d con gzip\n' "$f" "$bytes" "$gz"
done
printf '   %-22s %9d bytes %9d con gzip\n' total "$total" "$total_gz"
printf '   %-22s %9d bytes (para portales de juegos)\n' plataformas-web.zip \
  "$(stat -c %s "$SITIO/plataformas-web.zip")"

case "${1:-}" in
  "") ;;
  servir)
    puerto="${PUERTO:-8080}"
    echo "== el juego en http://127.0.0.1:$puerto/ (Ctrl+C para terminar)"
    exec python3 -m http.server "$puerto" --bind 127.0.0.1 --directory "$SITIO"
    ;;
  banco)
    exec node bench/medir_web.js "$SITIO" build/web-cmake/banco "${RONDAS_WEB:-5}"
    ;;
  *)
    echo "uso: web.sh [servir | banco]" >&2
    exit 2
    ;;
esac
