#!/usr/bin/env bash
# Packs the desktop's icon sizes (PNG files, 256 px at most) into one Windows .ico: a header, one
# directory entry per picture, then the PNG files as they are (Windows reads PNG inside an .ico).
# Usage: icono.sh SALIDA.ico PNG...
set -euo pipefail
salida=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
{
  le16 0; le16 1; le16 $#
  desplazamiento=$((6 + 16 * $#))
  for png in "$@"; do
    # Width and height from the PNG's IHDR; 256 is written as 0.
    ancho=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    alto=$(od -An -tu1 -j20 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    bytes=$(stat -c %s "$png")
    printf "\\x$(printf %02x $((ancho % 256)))\\x$(printf %02x $((alto % 256)))\\x00\\x00"
    le16 1; le16 32; le32 "$bytes"; le32 "$desplazamiento"
    desplazamiento=$((desplazamiento + bytes))
  done
  cat "$@"
} >"$salida.$$.tmp"
mv "$salida.$$.tmp" "$salida"
