#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: scenario tests against the
# stand-in for raylib, tool tests, and end-to-end runs of the real game under Xvfb; then the
# same scenario and tool tests built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, with short fuzz runs of the two file readers and a short soak.
# The web build (./web.sh) is made too, and its tests run in headless Chromium (label web).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/setup.sh
./scripts/compilar.sh
./scripts/compilar.sh sanitizado
./web.sh
fallo=0
# A test that drives the real game through Xvfb, PulseAudio or Chromium gets a second run when
# its first fails (both are printed); one that fails twice fails the whole run.
(cd build/cmake && ctest --output-on-failure -j2 --repeat until-pass:2 "$@") || fallo=1
echo "== las mismas pruebas con los sanitizadores, fuzzing y aguante cortos"
(cd build/asan && ctest --output-on-failure -j2 "$@") || fallo=1
exit "$fallo"
