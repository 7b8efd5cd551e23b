#!/usr/bin/env bash
# Installs what is missing, builds, and starts plataformas-servidor, the level exchange, on
# 127.0.0.1:8090 with its SQLite database in servidor-datos/; any option is passed on to it
# (./servidor.sh --help lists them). The server is built on its own in build/servidor: no
# raylib, no window.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/paquetes.sh
instalar_grupos compilar servidor
if [ ! -f build/servidor/CMakeCache.txt ]; then
  cmake -S servidor -B build/servidor -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build/servidor --target plataformas-servidor -j"$(nproc)"
exec build/servidor/plataformas-servidor "$@"
