#!/usr/bin/env bash
# The clock on the real game: T on the title turns it on (its box in the top-left corner) and
# writes the player's settings; a level finished then shows its best and par under its square
# and the run's line; the next start has the clock on at once, play shows it, `nivel tiempos`
# gives the same best, the 16-byte progress file is still the progress file, and the kept best
# plays back with --repetir.
# Usage: prueba_reloj.sh JUEGO ASSETS
source "$(dirname "$0")/comun.sh"
iniciar_e2e e2e "$1" "$2"

AJUSTES="$XDG_CONFIG_HOME/plataformas/ajustes.txt"

# How many pixels of a region are black, the colour of the clock's texts.
negros() { # $1 = image, $2 = WxH+X+Y
  convert "$CARPETA/$1" -crop "$2" +repage -fill white +opaque "rgb($NEGRO)" \
    -format "%[fx:int((1-mean)*w*h+0.5)]" info:
}
abrir_pantalla 1920x1080
abrir_sonido
preparar "$SOLO_NIVEL_1"
printf '# no platforms, the flag on the floor 300 units from the start\nbandera 300 900\n' \
  >"$CARPETA/nivel.txt"
"$NIVEL" compilar "$CARPETA/nivel.txt" "$CARPETA/juego/assets/archivonivel0.dat"
arrancar
esperar_ventana
comprobar "sin ajustes, el reloj empieza apagado" test "$(color_en 35 35)" != "$NEGRO"

comprobar "T en la portada enciende el reloj y lo dice arriba a la izquierda" \
  tecla_hasta t 10 eval '[ "$(color_en 35 35)" = "$NEGRO" ]'
comprobar "y lo guarda en los ajustes del jugador" igual "$(cat "$AJUSTES" 2>/dev/null)" "reloj 1"

jugar_nivel 1
xdotool keydown d
llegada=$(esperar_color 100 100 "$ORO" 20 && echo si || echo no)
xdotool keyup d
comprobar "llegar a la bandera vuelve a la selección de nivel" igual "$llegada" si
# The level's par, worked out by the game on its own thread, is the level tool's for the same
# file, kept in the player's par cache; then it is drawn under the square.
mkdir -p "$CARPETA/solo"
cp "$CARPETA/juego/assets/archivonivel0.dat" "$CARPETA/solo/"
"$NIVEL" pares "$CARPETA/solo" "$CARPETA/par_esperado.txt" >/dev/null
par_esperado=$(cat "$CARPETA/par_esperado.txt")
cache_pares() { find "$CARPETA" -path '*progreso/pares.txt' -newer "$CARPETA/nivel.txt" | head -n 1; }
comprobar "el juego guarda el par del nivel, el mismo que da la herramienta ($par_esperado)" \
  esperar_que 30 eval 'c=$(cache_pares) && [ -n "$c" ] && grep -qxF "$par_esperado" "$c"'
captura seleccion.png
mejor=$(negros seleccion.png 240x26+355+640)
par=$(negros seleccion.png 240x26+355+666)
medida "píxeles negros bajo el nivel 1: mejor $mejor, par $par;" \
  "en la línea de la carrera: $(negros seleccion.png 1000x50+460+755)"
comprobar "bajo el nivel 1, su mejor tiempo" al_menos "$mejor" 100
# "par 0:00.483" against "mejor 0:01.319" in the same letters: a pending "par ..." has half.
comprobar "y debajo, su par con su tiempo" cumple "$par >= $mejor * 0.6"
comprobar "bajo el nivel 3, cerrado, nada" \
  igual "$(negros seleccion.png 240x50+835+640)" 0
comprobar "y la línea del tiempo de la carrera" \
  al_menos "$(negros seleccion.png 1000x50+460+755)" 100
comprobar "P termina con estado 0" igual "$(tecla_hasta_fin p)" 0
comprobar "el progreso sigue siendo sus 16 bytes" \
  igual "$(od -An -tx1 "$CARPETA/juego/assets/infoNiveles.dat" | tr -d ' \n')" \
  "0100000001000000ffffffffffffffff"
comprobar "el mejor tiempo y su carrera se guardan junto al progreso" \
  test -s "$CARPETA/juego/assets/infoNiveles.mejores" -a -s "$CARPETA/juego/assets/infoNiveles.mejor1.rep"

tiempos=$(cd "$CARPETA/juego" && "$NIVEL" tiempos)
medida "nivel tiempos: $(tr '\n' '|' <<<"$tiempos")"
comprobar "nivel tiempos da el mejor del nivel 1 y su par (29 fotogramas)" \
  cumple "$(grep -cE '^1 0:0[0-9]\.[0-9]{3} 0:00\.483$' <<<"$tiempos") == 1"
comprobar "y nada para el nivel 2, aún sin jugar" \
  cumple "$(grep -cE '^2 — 0:[0-9]{2}\.[0-9]{3}$' <<<"$tiempos") == 1"

arrancar
esperar_ventana
comprobar "al arrancar de nuevo el reloj sigue encendido" esperar_color 35 35 "$NEGRO" 10
jugar_nivel 1
sleep 0.3
captura partida.png
comprobar "en partida el reloj corre arriba a la izquierda" \
  al_menos "$(negros partida.png 250x50+30+30)" 50
xdotool keydown d
esperar_color 100 100 "$ORO" 20 || abortar "la segunda carrera no llega a la bandera"
xdotool keyup d
comprobar "P termina con estado 0 también la segunda vez" igual "$(tecla_hasta_fin p)" 0

# The kept best is a replay like any other: played back, it reaches the flag and sets nothing.
cp "$CARPETA/juego/assets/infoNiveles.mejores" "$CARPETA/mejores.antes"
arrancar --repetir assets/infoNiveles.mejor1.rep
esperar_ventana
comprobar "--repetir del mejor tiempo guardado llega sola a la bandera" esperar_color 100 100 "$ORO" 20
comprobar "P termina con estado 0 tras la repetición" igual "$(tecla_hasta_fin p)" 0
comprobar "y la repetición no cambia los mejores tiempos" \
  cmp "$CARPETA/mejores.antes" "$CARPETA/juego/assets/infoNiveles.mejores"
terminar
