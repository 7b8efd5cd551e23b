#!/usr/bin/env bash
# Installs what the game needs on a Debian 12 machine and builds raylib once.
# Safe to run again: installed packages and the built raylib are kept.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$RAIZ/build/deps"
PREFIJO="$DEPS/prefix"

PAQUETES=(
  g++ cmake make pkg-config ca-certificates
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev
  libgl-dev libglx-dev libegl-dev libasound2-dev libpulse-dev
  libgtest-dev xvfb xauth xdotool imagemagick x11-utils libgl1-mesa-dri zlib1g-dev
  # The sanitizer tree and the fuzz targets (clang with its sanitizer and libFuzzer runtimes),
  # and the memory check of the real game.
  clang libclang-rt-dev valgrind
)

source "$RAIZ/scripts/paquetes.sh"
instalar_paquetes "${PAQUETES[@]}"

# An installed raylib 5.5 or newer is used as it is.
if pkg-config --atleast-version=5.5 raylib 2>/dev/null; then
  exit 0
fi
if [ -f "$PREFIJO/.hecho" ]; then
  exit 0
fi

# Bookworm has no raylib; the source packages come from Debian's newer suites
# through a private apt configuration, leaving the machine's own sources alone.
mkdir -p "$DEPS/apt/lists/partial" "$DEPS/apt/cache/archives/partial" "$DEPS/fuentes"
espejo=$(grep -h -o -E 'https?://[^ ]+/debian/?( |$)' \
  /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
  grep -v -- '-security' | head -n 1 | tr -d ' ' || true)
if [ -z "$espejo" ]; then
  echo "no se encontró el archivo de Debian en las fuentes de apt" >&2
  exit 1
fi
cat >"$DEPS/apt/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${espejo%/} trixie main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${espejo%/} sid main
EOF
APT=(apt-get
  -o Dir::Etc::sourcelist="$DEPS/apt/sources.list"
  -o Dir::Etc::sourceparts=-
  -o Dir::State::Lists="$DEPS/apt/lists"
  -o Dir::Cache="$DEPS/apt/cache"
  -o APT::Get::List-Cleanup=0)
echo "== descargando las fuentes de glfw3 y raylib"
"${APT[@]}" update
(cd "$DEPS/fuentes" && "${APT[@]}" source --download-only glfw3/trixie raylib/sid)

desempaquetar() { # $1 = source package name; unpacks its upstream tarball, prints the folder
  local orig dir
  orig=$(ls "$DEPS/fuentes/$1"_*.orig.tar.* | head -n 1)
  dir="$DEPS/fuentes/$1-src"
  rm -rf "$dir" && mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
  echo "$dir"
}

glfw=$(desempaquetar glfw3)
raylib=$(desempaquetar raylib)

echo "== compilando GLFW"
cmake -S "$glfw" -B "$DEPS/glfw-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$PREFIJO" -DBUILD_SHARED_LIBS=OFF \
  -DGLFW_BUILD_WAYLAND=OFF -DGLFW_BUILD_X11=ON \
  -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF >/dev/null
cmake --build "$DEPS/glfw-build" -j"$(nproc)" >/dev/null
cmake --install "$DEPS/glfw-build" >/dev/null

echo "== compilando raylib"
cmake -S "$raylib" -B "$DEPS/raylib-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$PREFIJO" -DCMAKE_PREFIX_PATH="$PREFIJO" -DBUILD_SHARED_LIBS=OFF \
  -DPLATFORM=Desktop -DUSE_EXTERNAL_GLFW=ON -DBUILD_EXAMPLES=OFF >/dev/null
cmake --build "$DEPS/raylib-build" -j"$(nproc)" >/dev/null
cmake --install "$DEPS/raylib-build" >/dev/null
touch "$PREFIJO/.hecho"
echo "== raylib listo en $PREFIJO"
