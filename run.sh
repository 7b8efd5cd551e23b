#!/usr/bin/env bash
# Installs what building and starting the game needs (the build packages alone), builds the game
# and its tools without the tests into build/juego, and starts the game from its own folder there.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/paquetes.sh
./scripts/setup.sh "${GRUPOS_DE_RUN_SH[@]}"
# The tests need more; ./test.sh asks for it itself, so playing never waits on it.
mas=()
while read -r grupo _; do mas+=("$grupo"); done < <(paquetes_que_faltan "${GRUPOS_DE_TEST_SH[@]}")
if [ ${#mas[@]} -gt 0 ]; then
  printf -v lista '%s, ' "${mas[@]}"
  echo "== para jugar no hace falta nada más; ./test.sh pedirá además los grupos ${lista%, }"
fi
./scripts/compilar.sh juego
cd build/juego/juego
exec ./juego
