#!/usr/bin/env bash
# The play scene on a real sound server: level 1's music plays; ESC pauses it and the pause
# music plays instead, ESC again brings the level music back (told apart by their timbre);
# with the music group silenced from the volume panel, SPACE and E sound over the silence.
# Usage: prueba_sonido_partida.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

jugar_con_sonido 1920x1080 "$SOLO_NIVEL_1"

jugar_nivel 1
esperar_sonido sobre 0.06 20 >/dev/null || abortar "la música del nivel no suena"
nivel=$(timbre 1)
medida "música del nivel: rms brillo $nivel"
comprobar "la música del nivel suena a volumen pleno" cumple "${nivel% *} > 0.05"
comprobar "con su timbre brillante" cumple "${nivel#* } > 0.06"

pausar
esperar_timbre bajo 0.04 10 || true
pausa=$(timbre 1)
medida "música de pausa: rms brillo $pausa"
comprobar "ESC cambia a la música de pausa, más apagada" cumple "${pausa% *} > 0.05 && ${pausa#* } < 0.04"

reanudar
esperar_timbre sobre 0.06 10 || true
vuelta=$(timbre 1)
medida "de vuelta al nivel: rms brillo $vuelta"
comprobar "ESC otra vez vuelve a la música del nivel" cumple "${vuelta% *} > 0.05 && ${vuelta#* } > 0.06"

pausar
abrir_volumen
musica_a_cero
esperar_sonido bajo 0.0001 10 >/dev/null || true
cerrar_panel
reanudar
sin_musica=$(escuchar 1)
medida "nivel con Ambiente a cero: rms pico $sin_musica"
comprobar "con el grupo de la música a cero el nivel calla" cumple "$(rms "$sin_musica") == 0"

salto=$(oir_durante tecla space 0.15)
medida "salto sobre el silencio: rms pico $salto"
comprobar "ESPACIO suena el salto" cumple "$(rms "$salto") > 0.01"
esperar_sonido bajo 0.0001 10 >/dev/null || true
disparo=$(oir_durante tecla e 0.15)
medida "disparo sobre el silencio: rms pico $disparo"
comprobar "E suena el disparo" cumple "$(rms "$disparo") > 0.01"

pausar
clic 960 787 # SALIR
comprobar "SALIR termina con estado 0" igual "$(esperar_fin)" 0

terminar
