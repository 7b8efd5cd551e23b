#!/usr/bin/env bash
# `nivel nombre`, `publicar` and `descargar` against the real exchange server: a name's token
# kept for the player alone, a pack published with the solver's routes and downloaded byte for
# byte, not fetched twice; and each way a download fails (no such pack, no server, a level whose
# bytes are not its hash's, a server that closes mid-transfer, an HTTPS server whose certificate
# does not hold) said in its words, with nothing left in the player's folder.
# Usage: prueba_nivel_intercambio.sh NIVEL SERVIDOR AVERIADO ASSETS
source "$(dirname "$0")/../e2e/comun.sh"
source "$(dirname "$0")/servidor.sh"
NIVEL=$1 SERVIDOR=$2 AVERIADO=$3
iniciar_e2e intercambio-nivel
ASSETS=$(realpath "$4")
DESCARGAS="$XDG_DATA_HOME/plataformas/intercambio"

abrir_servidor "$CARPETA/datos"
mkdir -p "$CARPETA/paquete"
cp "$ASSETS/archivonivel0.dat" "$ASSETS/archivonivel1.dat" "$CARPETA/paquete/"
echo "Dos del juego" >"$CARPETA/paquete/nombre.txt"

"$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO" --ruta-del-resolutor >"$CARPETA/sin_nombre.txt" 2>&1 && e=0 || e=$?
comprobar "publicar sin nombre en el servidor termina con 1" igual "$e" 1
comprobar "y dice cómo elegirlo" contiene "$(cat "$CARPETA/sin_nombre.txt")" "aún no tienes nombre en 127.0.0.1:$PUERTO"

salida=$("$NIVEL" nombre "127.0.0.1:$PUERTO" Ana) && e=0 || e=$?
comprobar "nombre registra el nombre" igual "$e" 0
TOKEN="$XDG_CONFIG_HOME/plataformas/intercambio/127.0.0.1_$PUERTO.txt"
comprobar "el token queda en la configuración del jugador" test -s "$TOKEN"
comprobar "legible solo por el jugador (0600)" igual "$(stat -c %a "$TOKEN")" 600
comprobar "en una carpeta solo suya (0700)" igual "$(stat -c %a "$(dirname "$TOKEN")")" 700
comprobar "con su nombre y un token de 64 cifras" \
  igual "$(sed -n 1p "$TOKEN"):$(sed -n 2p "$TOKEN" | grep -cE '^[0-9a-f]{64}$')" "Ana:1"
"$NIVEL" nombre "127.0.0.1:$PUERTO" ana >"$CARPETA/otra_vez.txt" 2>&1 && e=0 || e=$?
comprobar "un nombre ya tomado termina con 1 y lo dice el servidor" \
  igual "$e:$(grep -c 'el servidor dice: el nombre «ana» ya es de otro jugador' "$CARPETA/otra_vez.txt")" "1:1"

"$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO" >"$CARPETA/sin_rep.txt" 2>&1 && e=0 || e=$?
comprobar "publicar sin las repeticiones termina con 1 y nombra la que falta" \
  igual "$e:$(grep -c 'archivonivel0.rep' "$CARPETA/sin_rep.txt")" "1:1"

salida=$("$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO" --ruta-del-resolutor) && e=0 || e=$?
comprobar "publicar con la ruta del resolutor termina con 0" igual "$e" 0
ENLACE=$(sed -n 's/^enlace: //p' <<<"$salida")
HASH=${ENLACE##*/}
comprobar "y da el enlace del paquete" igual "$ENLACE" "plataformas://127.0.0.1:$PUERTO/paquete/$HASH"
comprobar "y su página, que lista sus dos niveles" \
  igual "$(curl -sf "$(sed -n 's/^página: //p' <<<"$salida")" | grep -o "/niveles/[0-9a-f]\{64\}" | sort -u | wc -l)" 2
comprobar "publicarlo otra vez dice que ya estaba" \
  contiene "$("$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO" --ruta-del-resolutor)" "ya estaba publicado: $HASH"
# The replays beside the levels, as an author who played them gives them.
for k in 0 1; do
  "$NIVEL" resolver "$CARPETA/paquete/archivonivel$k.dat" --repeticion "$CARPETA/paquete/archivonivel$k.rep" >/dev/null
done
echo "Dos con sus marcas" >"$CARPETA/paquete/nombre.txt"
comprobar "publicar con las repeticiones junto a los niveles" \
  contiene "$("$NIVEL" publicar "$CARPETA/paquete" "127.0.0.1:$PUERTO")" "paquete publicado: "

salida=$("$NIVEL" descargar "$ENLACE") && e=0 || e=$?
comprobar "descargar termina con 0" igual "$e" 0
comprobar "y dice la carpeta, en los datos del jugador" igual "$salida" "$DESCARGAS/127.0.0.1_$PUERTO/$HASH"
for k in 0 1; do
  comprobar "el nivel $k llega byte a byte" cmp "$ASSETS/archivonivel$k.dat" "$salida/archivonivel$k.dat"
done
comprobar "con el nombre del paquete" igual "$(cat "$salida/nombre.txt")" "Dos del juego"
comprobar "y el enlace de donde vino" igual "$(cat "$salida/origen.txt")" "$ENLACE"
comprobar "el juego puede comprobar la carpeta como paquete" "$NIVEL" comprobar "$salida"

FALTA=$(printf 'f%.0s' $(seq 64))
"$NIVEL" descargar "plataformas://127.0.0.1:$PUERTO/paquete/$FALTA" >/dev/null 2>"$CARPETA/falta.txt" && e=0 || e=$?
comprobar "un paquete que el servidor no tiene termina con 1" igual "$e" 1
comprobar "y lo dice" contiene "$(cat "$CARPETA/falta.txt")" "no se pudo descargar el paquete: el servidor 127.0.0.1:$PUERTO no tiene ese paquete"

cerrar_servidor
comprobar "ya descargado, no se pide otra vez (con el servidor parado)" \
  igual "$("$NIVEL" descargar "$ENLACE")" "$DESCARGAS/127.0.0.1_$PUERTO/$HASH"
rm -rf "$DESCARGAS"
"$NIVEL" descargar "$ENLACE" >/dev/null 2>"$CARPETA/sin_servidor.txt" && e=0 || e=$?
comprobar "sin servidor termina con 1" igual "$e" 1
comprobar "y lo dice" contiene "$(cat "$CARPETA/sin_servidor.txt")" "no se pudo descargar el paquete: no se pudo conectar con el servidor (127.0.0.1:$PUERTO)"
comprobar "y no deja nada" test ! -e "$DESCARGAS"

abrir_averiado cambiado "$ASSETS/archivonivel2.dat" "$CARPETA/nunca"
"$NIVEL" descargar "plataformas://127.0.0.1:$PUERTO_AVERIADO/paquete/$HASH_AVERIADO" >/dev/null 2>"$CARPETA/cambiado.txt" && e=0 || e=$?
comprobar "un nivel que no es el de su hash termina con 1" igual "$e" 1
comprobar "y lo dice" contiene "$(cat "$CARPETA/cambiado.txt")" "el nivel 1 que mandó el servidor no es el del paquete (su SHA-256 no cuadra)"
comprobar "y no deja nada" test ! -e "$DESCARGAS"

touch "$CARPETA/soltar"
abrir_averiado cortado "$ASSETS/archivonivel2.dat" "$CARPETA/soltar"
"$NIVEL" descargar "plataformas://127.0.0.1:$PUERTO_AVERIADO/paquete/$HASH_AVERIADO" >/dev/null 2>"$CARPETA/cortado.txt" && e=0 || e=$?
comprobar "un servidor que cierra a media descarga termina con 1" igual "$e" 1
comprobar "y lo dice" contiene "$(cat "$CARPETA/cortado.txt")" "no se pudo descargar el nivel 1 del paquete: el servidor cortó la conexión antes de acabar (127.0.0.1:$PUERTO_AVERIADO)"
comprobar "y no deja nada" test ! -e "$DESCARGAS"

# Off this machine the server is reached by HTTPS, and a certificate that does not hold is an
# error: a TLS server with a certificate of its own making, on this machine's other address.
DIRECCION=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9.]+$' | grep -v '^127\.' | head -n 1 || true)
if [ -n "$DIRECCION" ] && command -v openssl >/dev/null; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=intercambio.example" \
    -keyout "$CARPETA/clave.pem" -out "$CARPETA/certificado.pem" 2>/dev/null
  openssl s_server -accept 0 -cert "$CARPETA/certificado.pem" -key "$CARPETA/clave.pem" -www \
    >"$CARPETA/tls.log" 2>&1 &
  seguir $!
  esperar_que 20 grep -q '^ACCEPT ' "$CARPETA/tls.log" || abortar "el servidor TLS no arranca"
  PUERTO_TLS=$(sed -n 's/^ACCEPT .*:\([0-9]*\)$/\1/p' "$CARPETA/tls.log")
  "$NIVEL" descargar "plataformas://$DIRECCION:$PUERTO_TLS/paquete/$HASH" >/dev/null 2>"$CARPETA/tls.txt" && e=0 || e=$?
  comprobar "un certificado que no vale termina con 1" igual "$e" 1
  comprobar "y lo dice" contiene "$(cat "$CARPETA/tls.txt")" "la conexión segura con el servidor no es de fiar"
  comprobar "y no deja nada" test ! -e "$DESCARGAS"
else
  medida "sin otra dirección que 127.0.0.1 u openssl no se prueba el certificado"
fi

for malo in "http://127.0.0.1/paquete/$HASH" "plataformas://127.0.0.1:99999/paquete/$HASH" \
  "plataformas://127.0.0.1/paquete/123"; do
  "$NIVEL" descargar "$malo" >/dev/null 2>&1 && e=0 || e=$?
  comprobar "«$malo» no es un enlace: termina con 2" igual "$e" 2
done
terminar
