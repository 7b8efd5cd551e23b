#!/usr/bin/env bash
# What a replay file holds, as the frame-time checks need it: "FRAMES SECONDS", the number of
# frames and the sum of their frame times; with a mask, of the frames whose input has one of
# its bits (2: right held). The replay's header is 16 bytes, then 5 bytes a frame: the input
# byte and the frame time as a little-endian float.
# Usage: medir_repeticion.sh ARCHIVO.rep [MASCARA]
set -euo pipefail
od -An -v -tu1 -j16 "$1" | tr -s ' ' '\n' | sed '/^$/d' | awk -v mascara="${2:-0}" '
  function tiene(entrada, bits,    k) {
    for (k = 1; k < 256; k *= 2)
      if (int(entrada / k) % 2 == 1 && int(bits / k) % 2 == 1) return 1
    return 0
  }
  function flotante(b0, b1, b2, b3,    bits, signo, ex, man) {
    bits = b0 + b1 * 256 + b2 * 65536 + b3 * 16777216
    signo = bits >= 2147483648 ? -1 : 1
    ex = int(bits / 8388608) % 256
    man = bits % 8388608
    if (ex == 0) return signo * man * 2 ^ -149
    return signo * (1 + man / 8388608) * 2 ^ (ex - 127)
  }
  { b[n++] = $1 }
  END {
    for (i = 0; i < int(n / 5); i++) {
      if (mascara != 0 && !tiene(b[5*i], mascara)) continue
      frames++
      suma += flotante(b[5*i+1], b[5*i+2], b[5*i+3], b[5*i+4])
    }
    printf "%d %.4f\n", frames, suma
  }'
