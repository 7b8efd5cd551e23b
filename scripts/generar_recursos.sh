#!/usr/bin/env bash
# Regenerates everything under assets/ from the project's own sources: the pictures and
# sounds drawn and synthesised by tools/recursos, the four levels compiled from
# tools/niveles/, the starting progress file, and the fonts copied from Debian packages;
# and the desktop icons under escritorio/iconos/, drawn by tools/recursos too.
# Running it again on the same Debian release rewrites the very same bytes.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ASSETS="$RAIZ/assets"
ICONOS="$RAIZ/escritorio/iconos"
CONSTRUCCION="$RAIZ/build/herramientas"
INTERMEDIOS="$CONSTRUCCION/intermedios"

# Font in the package -> name the game loads.
FUENTES=(
  "/usr/share/fonts/truetype/klaudia-berenika/Klaudia.ttf:ancient.ttf"
  "/usr/share/fonts/truetype/kristi/Kristi.ttf:firma2.ttf"
  "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf:emojis.ttf"
)
# Licence texts kept beside the fonts, as the packages ship them.
LICENCIAS=(
  "/usr/share/doc/fonts-klaudia-berenika/copyright:fonts-klaudia-berenika.copyright"
  "/usr/share/doc/fonts-kristi/copyright:fonts-kristi.copyright"
  "/usr/share/doc/fonts-open-sans/copyright:fonts-open-sans.copyright"
  "/usr/share/common-licenses/Apache-2.0:Apache-2.0.txt"
)

# Fixed, so the MP3s come out identical on every run (lame 3.100 from Debian 12). Stereo at
# 44.1 kHz, what the sound device plays (raylib mixes in stereo at the device's rate, and
# 44.1 kHz is PulseAudio's default), so loading a sound copies it with no conversion.
OPCIONES_LAME=(--quiet --noreplaygain -m j -b 64 --resample 44.1)

# The encoder and the fonts (group recursos), with what ./test.sh needs, which checks the result.
source "$RAIZ/scripts/paquetes.sh"
instalar_grupos "${GRUPOS_DE_TEST_SH[@]}" recursos

echo "== compilando las herramientas"
cmake -S "$RAIZ/tools" -B "$CONSTRUCCION" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$CONSTRUCCION" -j2 --target nivel generar_recursos >/dev/null

echo "== dibujando y sintetizando"
mkdir -p "$ASSETS"
rm -rf "$INTERMEDIOS"
"$CONSTRUCCION/generar_recursos" "$ASSETS" "$INTERMEDIOS" "$ICONOS" >/dev/null
# Each MP3 keeps its source's CRC32 in an ID3 comment, which the tests compare with what
# the generator makes now.
while read -r wav huella; do
  lame "${OPCIONES_LAME[@]}" --id3v2-only --tc "crc32 $huella" \
    "$INTERMEDIOS/$wav" "$ASSETS/${wav%.wav}.mp3"
done <"$INTERMEDIOS/huellas.txt"

echo "== compilando los niveles"
for n in 1 2 3 4; do
  "$CONSTRUCCION/nivel" compilar "$RAIZ/tools/niveles/nivel$n.txt" \
    "$ASSETS/archivonivel$((n - 1)).dat"
done

# Level 1 open (1), the other three locked (-1), as four little-endian int32.
printf '\001\000\000\000\377\377\377\377\377\377\377\377\377\377\377\377' >"$ASSETS/infoNiveles.dat"

echo "== copiando las fuentes"
for f in "${FUENTES[@]}"; do
  install -m 644 "${f%%:*}" "$ASSETS/${f##*:}"
done
mkdir -p "$ASSETS/licencias"
for l in "${LICENCIAS[@]}"; do
  install -m 644 "${l%%:*}" "$ASSETS/licencias/${l##*:}"
done

echo "== assets/"
(cd "$ASSETS" && find . -type f ! -name LICENCIAS.md -printf '%10s  %P\n' | sort -k2)
echo "total: $(find "$ASSETS" -type f -printf '%s\n' | awk '{s += $1} END {print s}') bytes"
echo "== escritorio/iconos/"
(cd "$ICONOS" && find . -type f -printf '%10s  %P\n' | sort -k2 -V)
