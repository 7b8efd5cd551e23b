#!/usr/bin/env bash
# Installs what is missing, builds, and prints the start-up and frame-rate benchmark:
# the game beside bare raylib programs (see bench/medir.sh), then the Windows build under Wine
# beside a bare raylib Windows program (bench/medir_windows.sh), then the web build's figures
# (bench/medir_web.js). Takes --rondas N.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/paquetes.sh
./scripts/setup.sh "${GRUPOS_DE_BENCH_SH[@]}"
./scripts/compilar.sh
bash bench/medir.sh "$@" build/cmake assets
rondas=5
while [ $# -gt 0 ]; do
  case "$1" in
  --breve) rondas=1 && shift ;;
  --rondas) rondas=$2 && shift 2 ;;
  *) shift ;;
  esac
done
./windows.sh >/dev/null
SONDA=build/cmake/tests/sonda_pixeles bash bench/medir_windows.sh --rondas "$rondas" build/windows-cmake
RONDAS_WEB=$rondas ./web.sh banco
