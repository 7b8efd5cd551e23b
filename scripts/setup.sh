#!/usr/bin/env bash
# Installs what the README's commands need on a Debian 12 machine and builds raylib once.
# Safe to run again: installed packages and the built raylib are kept.
# The package groups to check come as arguments (scripts/paquetes.sh names them; the calling
# command passes all it needs, so root is asked once); without any, the game's own build.
# Runs as a normal user: only the package installation asks for root (see paquetes.sh); the
# rest writes only under build/deps.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$RAIZ/build/deps"
PREFIJO="$DEPS/prefix"

# The source packages built here, at these exact versions. When one has left the archive, the
# newest of the same major version is built instead, and the set-up says so.
GLFW_VERSION=3.4-3
RAYLIB_VERSION=6.0+ds-2

source "$RAIZ/scripts/paquetes.sh"
if [ $# -gt 0 ]; then
  instalar_grupos "$@"
else
  instalar_grupos "${GRUPOS_DE_RUN_SH[@]}"
fi

# An installed raylib 5.5 or newer, older than 7, is used as it is.
if pkg-config --atleast-version=5.5 raylib 2>/dev/null && ! pkg-config --atleast-version=7 raylib; then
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
APT_CACHE=(apt-cache "${APT[@]:1}")
echo "== descargando las fuentes de glfw3 y raylib"
"${APT[@]}" update

desempaquetar() { # $1 = source package, $2 = its version; unpacks its upstream tarball, prints the folder
  local upstream orig dir
  upstream=${2#*:}
  upstream=${upstream%-*}
  orig=$(ls "$DEPS/fuentes/$1_$upstream".orig.tar.* | head -n 1)
  dir="$DEPS/fuentes/$1-src"
  rm -rf "$dir" && mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
  echo "$dir"
}

version_glfw=$(elegir_version glfw3 "$GLFW_VERSION")
version_raylib=$(elegir_version raylib "$RAYLIB_VERSION")
echo "== glfw3 $version_glfw y raylib $version_raylib"
(cd "$DEPS/fuentes" && "${APT[@]}" source --download-only "glfw3=$version_glfw" "raylib=$version_raylib")

glfw=$(desempaquetar glfw3 "$version_glfw")
raylib=$(desempaquetar raylib "$version_raylib")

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
printf 'glfw3 %s\nraylib %s\n' "$version_glfw" "$version_raylib" >"$PREFIJO/.hecho"
echo "== raylib $version_raylib listo en $PREFIJO"
