#!/usr/bin/env bash
# Configures (once) and builds the game, the tools and the tests under build/cmake.
#   ./scripts/compilar.sh             the game, the tools and the tests (build/cmake)
#   ./scripts/compilar.sh sanitizado  the same sources with clang under AddressSanitizer and
#                                     UndefinedBehaviorSanitizer, with the fuzz targets and the
#                                     soak (build/asan)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
case "${1:-}" in
  "")
    if [ ! -f build/cmake/CMakeCache.txt ]; then
      cmake -S . -B build/cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build build/cmake -j"$(nproc)"
    ;;
  sanitizado)
    if [ ! -f build/asan/CMakeCache.txt ]; then
      CC=clang CXX=clang++ cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSANITIZADORES=ON
    fi
    cmake --build build/asan -j"$(nproc)"
    ;;
  *)
    echo "uso: compilar.sh [sanitizado]" >&2
    exit 2
    ;;
esac
