# The game's layers, stated once for the desktop, the web and the Windows builds: one library per
# layer, each linking only the layers below it. The core at the bottom (nucleo_comun, from
# nucleo/CMakeLists.txt: no raylib; formats, the safe replace and its disk, the pure step, the
# solver), then the platform (window, signals, heap, folders, the desktop's frame loop: one set
# of files per system), base (the game context and its small helpers), data, gameplay, menus,
# and the shell on top. The programs add the system's own calls (the disk, the command line, the
# sleep) and raylib; the tests link the shell with their stand-ins instead.
include(${CMAKE_CURRENT_LIST_DIR}/nucleo/CMakeLists.txt)

set(_CAPAS ${CMAKE_CURRENT_LIST_DIR})
set(PLATAFORMA_LINUX bucle_escritorio.cpp monticulo.cpp senales_posix.cpp ventana_escritorio.cpp
  carpetas_posix.cpp lanzar_posix.cpp prioridad.cpp)
set(PLATAFORMA_WINDOWS bucle_escritorio.cpp monticulo.cpp senales_windows.cpp
  ventana_escritorio.cpp carpetas_windows.cpp texto_windows.cpp lanzar_windows.cpp prioridad.cpp)
set(PLATAFORMA_WEB monticulo.cpp senales_web.cpp ventana_web.cpp carpetas_posix.cpp prioridad.cpp)
list(TRANSFORM PLATAFORMA_LINUX PREPEND ${_CAPAS}/plataforma/)
list(TRANSFORM PLATAFORMA_WINDOWS PREPEND ${_CAPAS}/plataforma/)
list(TRANSFORM PLATAFORMA_WEB PREPEND ${_CAPAS}/plataforma/)

# capas_juego(SISTEMA LINUX|WINDOWS|WEB RAYLIB <raylib's target> VERSION <the game's version>)
# makes plataforma, the exchange's client (red_sistema, intercambio), capa_base, capa_datos,
# capa_gameplay, capa_menus and capa_shell.
function(capas_juego)
  cmake_parse_arguments(C "" "SISTEMA;RAYLIB;VERSION" "" ${ARGN})
  set(S ${_CAPAS})
  # The exchange's client, on the system's own network.
  set(SISTEMA_INTERCAMBIO ${C_SISTEMA})
  include(${S}/intercambio/CMakeLists.txt)
  # Threads where the system has them: the solver's thread for a pack's pars, and the shell's
  # asset decoding.
  set(hilos)
  if(TARGET Threads::Threads)
    set(hilos Threads::Threads)
  endif()

  add_library(plataforma STATIC ${PLATAFORMA_${C_SISTEMA}})
  target_include_directories(plataforma PUBLIC
    $<TARGET_PROPERTY:${C_RAYLIB},INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(plataforma PUBLIC nucleo_comun)

  add_library(capa_base STATIC ${S}/base/acciones.cpp ${S}/base/cierre.cpp ${S}/base/cortinilla.cpp
    ${S}/base/pantalla.cpp)
  target_link_libraries(capa_base PUBLIC plataforma)

  add_library(capa_datos STATIC ${S}/data/calculo_pares.cpp ${S}/data/catalogo.cpp
    ${S}/data/nivel.cpp ${S}/data/paquete.cpp ${S}/data/progreso.cpp ${S}/data/tiempos.cpp)
  target_link_libraries(capa_datos PUBLIC capa_base ${hilos})

  add_library(capa_gameplay STATIC
    ${S}/gameplay/camara.cpp
    ${S}/gameplay/carrera.cpp
    ${S}/gameplay/disparo.cpp
    ${S}/gameplay/fantasma.cpp
    ${S}/gameplay/jugador.cpp
    ${S}/gameplay/meta.cpp
    ${S}/gameplay/mundo.cpp
    ${S}/gameplay/partida.cpp
    ${S}/gameplay/registro_entrada.cpp
  )
  target_link_libraries(capa_gameplay PUBLIC capa_datos)

  add_library(capa_menus STATIC
    ${S}/menus/cambio_teclas.cpp
    ${S}/menus/paneles.cpp
    ${S}/menus/pausa.cpp
    ${S}/menus/puntero.cpp
    ${S}/menus/seleccion_nivel.cpp
    ${S}/menus/titulo.cpp
  )
  target_link_libraries(capa_menus PUBLIC capa_gameplay)

  add_library(capa_shell STATIC
    ${S}/shell/argumentos.cpp
    ${S}/shell/escenas.cpp
    ${S}/shell/inicio_cierre.cpp
    ${S}/shell/intercambio_partida.cpp
    ${S}/shell/lista_teclas.cpp
    ${S}/shell/recursos.cpp
    ${S}/shell/principal.cpp
    ${S}/shell/repeticion_partida.cpp
  )
  target_link_libraries(capa_shell PUBLIC capa_menus intercambio ${hilos})
  # --version says the project's version.
  target_compile_definitions(capa_shell PRIVATE VERSION_JUEGO="${C_VERSION}")
endfunction()
