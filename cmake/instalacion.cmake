# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it:
#   bin/plataformas                      the launcher, run by the player
#   bin/plataformas-editor               the level editor's launcher
#   bin/plataformas-nivel                the level tool's launcher
#   libexec/plataformas/plataformas      the game itself (built as juego), run only by the launcher
#   libexec/plataformas/plataformas-editor  the level editor, run only by its launcher
#   libexec/plataformas/plataformas-nivel   the level tool (built as nivel), run only by its launcher
# Each program goes by its launcher's name, the name its help, version and messages give (they
# name the program as it was started): the launchers pass all of them through as they are.
#   share/games/plataformas/assets/      the read-only data, with the shipped progress file
# The data stays out of share/plataformas/, which under a ~/.local prefix is the player's own
# folder.
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man6
# All of that is the component `juego`, the package plataformas. The level exchange's server is
# the component `servidor`, the package plataformas-servidor, which a plain `cmake --install`
# leaves out (`cmake --install DIR --component servidor` installs it alone):
#   bin/plataformas-servidor
#   lib/systemd/system/plataformas-servidor.service   its unit, pointing at the program there
#   share/doc/plataformas-servidor/                   its page and the reverse proxy's site
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME juego)

set(ID_APLICACION org.example.plataformas)
set(CARPETA_JUEGO ${CMAKE_INSTALL_LIBEXECDIR}/plataformas)
set(CARPETA_DATOS ${CMAKE_INSTALL_DATADIR}/games/plataformas)
set(ESCRITORIO ${CMAKE_SOURCE_DIR}/escritorio)
set(ESCRITORIO_HECHO ${CMAKE_BINARY_DIR}/escritorio)

# The launcher reaches the game and the data by paths relative to its own folder.
file(RELATIVE_PATH LANZADOR_A_JUEGO /prefijo/${CMAKE_INSTALL_BINDIR} /prefijo/${CARPETA_JUEGO})
file(RELATIVE_PATH LANZADOR_A_DATOS /prefijo/${CMAKE_INSTALL_BINDIR} /prefijo/${CARPETA_DATOS})
configure_file(${ESCRITORIO}/plataformas.in ${ESCRITORIO_HECHO}/plataformas @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
configure_file(${ESCRITORIO}/plataformas-editor.in ${ESCRITORIO_HECHO}/plataformas-editor @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
configure_file(${ESCRITORIO}/plataformas-nivel.in ${ESCRITORIO_HECHO}/plataformas-nivel @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
configure_file(${ESCRITORIO}/${ID_APLICACION}.metainfo.xml.in
  ${ESCRITORIO_HECHO}/${ID_APLICACION}.metainfo.xml @ONLY)

# Manual pages go in compressed, without a time stamp, so the package is reproducible.
set(MANUALES)
foreach(pagina plataformas plataformas-editor plataformas-nivel)
  add_custom_command(OUTPUT ${ESCRITORIO_HECHO}/${pagina}.6.gz
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${ESCRITORIO}/${pagina}.6
            ${ESCRITORIO_HECHO}/${pagina}.6.gz
    DEPENDS ${ESCRITORIO}/${pagina}.6 VERBATIM)
  list(APPEND MANUALES ${ESCRITORIO_HECHO}/${pagina}.6.gz)
endforeach()
add_custom_target(manual ALL DEPENDS ${MANUALES})

install(TARGETS juego plataformas-editor nivel RUNTIME DESTINATION ${CARPETA_JUEGO})
# Renamed once installed (and stripped, when asked): install(TARGETS) keeps the built names.
foreach(par "juego:plataformas" "nivel:plataformas-nivel")
  string(REPLACE ":" ";" par "${par}")
  list(GET par 0 construido)
  list(GET par 1 instalado)
  install(CODE "
    set(_carpeta \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CARPETA_JUEGO}\")
    file(RENAME \"\${_carpeta}/${construido}\" \"\${_carpeta}/${instalado}\")")
endforeach()
install(PROGRAMS ${ESCRITORIO_HECHO}/plataformas ${ESCRITORIO_HECHO}/plataformas-editor
  ${ESCRITORIO_HECHO}/plataformas-nivel
  DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CARPETA_DATOS}/assets PATTERN "*.tmp" EXCLUDE)
# The shipped levels' pars, which the build works out with the solver (src/CMakeLists.txt).
install(FILES ${CMAKE_BINARY_DIR}/juego/assets/pares.txt DESTINATION ${CARPETA_DATOS}/assets)
install(FILES ${ESCRITORIO}/${ID_APLICACION}.desktop ${ESCRITORIO}/${ID_APLICACION}.editor.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ESCRITORIO_HECHO}/${ID_APLICACION}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons made from the player's picture, each size that exists (a new one is seen at once:
# the folder is watched by the configuration).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ESCRITORIO}/iconos)
file(GLOB ICONOS_HECHOS ${ESCRITORIO}/iconos/plataformas-*.png)
foreach(icono IN LISTS ICONOS_HECHOS)
  string(REGEX MATCH "plataformas-([0-9]+)\\.png$" _ "${icono}")
  set(n ${CMAKE_MATCH_1})
  install(FILES ${icono}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps RENAME plataformas.png)
endforeach()
install(FILES ${MANUALES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The server, when built: its own component, never part of the player's install.
if(TARGET plataformas-servidor)
  set(DOC_SERVIDOR ${CMAKE_INSTALL_DATADIR}/doc/plataformas-servidor)
  install(TARGETS plataformas-servidor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT servidor EXCLUDE_FROM_ALL)
  # The unit names the program where this install puts it (the package: /usr/bin).
  install(CODE "
    file(READ \"${CMAKE_SOURCE_DIR}/servidor/despliegue/plataformas-servidor.service\" _unidad)
    string(REPLACE \"/usr/bin/plataformas-servidor\"
      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/plataformas-servidor\" _unidad \"\${_unidad}\")
    file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/plataformas-servidor.service\"
      \"\${_unidad}\")" COMPONENT servidor EXCLUDE_FROM_ALL)
  install(FILES docs/servidor.md servidor/despliegue/nginx-plataformas.conf
    DESTINATION ${DOC_SERVIDOR} COMPONENT servidor EXCLUDE_FROM_ALL)
endif()

# The packages, one per component. The game's Depends come from the libraries it links
# (dpkg-shlibdeps) plus the OpenGL and X11 libraries that GLFW opens only at run time, which no
# linker sees; the sound libraries, opened the same way, are only recommended: without them the
# game runs silent. The server's come from what it links alone: it needs nothing of the game's.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL juego)
set(CPACK_PACKAGE_NAME plataformas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "Los autores de Plataformas <maintainers@users.noreply.c-seed-6ccec960.example>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://plataformas.example.org/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_JUEGO_PACKAGE_NAME plataformas)
set(CPACK_COMPONENT_JUEGO_DESCRIPTION "juego de plataformas en 2D
Un pequeño juego de plataformas para una persona: el jugador anda, salta sobre
plataformas flotantes y dispara, y cruza cada nivel de página en página hasta
tocar la bandera de meta. Cuatro niveles que se abren uno tras otro; el
progreso se guarda en la carpeta de cada jugador.")
set(CPACK_DEBIAN_JUEGO_PACKAGE_SECTION games)
set(CPACK_DEBIAN_JUEGO_PACKAGE_DEPENDS
  "libgl1, libxrandr2, libxcursor1, libxi6, libxinerama1, libcurl4, ca-certificates")
set(CPACK_DEBIAN_JUEGO_PACKAGE_RECOMMENDS "libpulse0 | libasound2")
if(TARGET plataformas-servidor)
  list(APPEND CPACK_COMPONENTS_ALL servidor)
  set(CPACK_DEBIAN_SERVIDOR_PACKAGE_NAME plataformas-servidor)
  set(CPACK_COMPONENT_SERVIDOR_DESCRIPTION "servidor de intercambio de niveles de Plataformas
Publica paquetes de niveles de Plataformas y guarda la tabla de récords de
cada nivel, por HTTP. Solo publica un paquete cuando la partida de su autor
llega a la bandera de cada nivel, y solo pone un tiempo en la tabla después
de jugar otra vez la partida, fotograma a fotograma. Guarda sus datos en
SQLite o en PostgreSQL; trae su unidad de systemd y un sitio de nginx.")
  set(CPACK_DEBIAN_SERVIDOR_PACKAGE_SECTION net)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
