# The site as served, from the build's output: the page's own files copied beside it, the build's
# name (a hash of every file of the site, so any change makes a new one) written into the page,
# the manifest and the service worker wherever they name a file, and the portal's zip with
# index.html at its root. Run by the web build after the game links:
#   cmake -DFUENTE=web -DICONOS=escritorio/iconos -DSITIO=build/web -P web/sitio.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v FUENTE ICONOS SITIO)
  if(NOT IS_DIRECTORY "${${v}}")
    message(FATAL_ERROR "sitio.cmake: ${v} no es una carpeta: ${${v}}")
  endif()
endforeach()

# Copied as they are; the game's own files come from the link.
set(COPIADOS tactil.js paquetes.js intercambio.js envio_marcas.js)
set(ICONOS_SITIO "icono.png:64" "icono-192.png:192" "icono-512.png:512")
set(DEL_ENLACE juego.js juego.wasm juego.data)
# Written with the build's name in them.
set(PLANTILLAS index.html manifest.webmanifest sw.js)

foreach(f ${COPIADOS})
  file(COPY_FILE "${FUENTE}/${f}" "${SITIO}/${f}" ONLY_IF_DIFFERENT)
endforeach()
set(NOMBRES_ICONOS)
foreach(par ${ICONOS_SITIO})
  string(REPLACE ":" ";" par "${par}")
  list(GET par 0 nombre)
  list(GET par 1 lado)
  file(COPY_FILE "${ICONOS}/plataformas-${lado}.png" "${SITIO}/${nombre}" ONLY_IF_DIFFERENT)
  list(APPEND NOMBRES_ICONOS ${nombre})
endforeach()

# The build's name.
set(huellas "")
foreach(f ${DEL_ENLACE} ${COPIADOS} ${NOMBRES_ICONOS})
  if(NOT EXISTS "${SITIO}/${f}")
    message(FATAL_ERROR "sitio.cmake: falta ${SITIO}/${f}")
  endif()
  file(SHA256 "${SITIO}/${f}" h)
  string(APPEND huellas "${f}=${h}\n")
endforeach()
foreach(f ${PLANTILLAS})
  file(SHA256 "${FUENTE}/${f}" h)
  string(APPEND huellas "${f}=${h}\n")
endforeach()
string(SHA256 VERSION "${huellas}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)

# What the service worker keeps: the page, and every other file under this build's name.
set(ARCHIVOS "'index.html'")
foreach(f ${DEL_ENLACE} ${COPIADOS} ${NOMBRES_ICONOS} manifest.webmanifest)
  string(APPEND ARCHIVOS ", '${f}?v=${VERSION}'")
endforeach()

foreach(f ${PLANTILLAS})
  file(READ "${FUENTE}/${f}" texto)
  string(REPLACE "@VERSION@" "${VERSION}" texto "${texto}")
  string(REPLACE "@ARCHIVOS@" "${ARCHIVOS}" texto "${texto}")
  set(anterior "")
  if(EXISTS "${SITIO}/${f}")
    file(READ "${SITIO}/${f}" anterior)
  endif()
  if(NOT anterior STREQUAL texto)
    file(WRITE "${SITIO}/${f}" "${texto}")
  endif()
endforeach()
file(WRITE "${SITIO}/version.txt" "${VERSION}\n")

# For game portals: every file of the site at the zip's root.
set(ZIP plataformas-web.zip)
set(DEL_ZIP ${PLANTILLAS} ${DEL_ENLACE} ${COPIADOS} ${NOMBRES_ICONOS})
list(SORT DEL_ZIP)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}.tmp" --format=zip
                        "--mtime=2020-01-01 00:00:00 UTC" -- ${DEL_ZIP}
                WORKING_DIRECTORY "${SITIO}" RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "sitio.cmake: no se pudo escribir ${ZIP}")
endif()
file(RENAME "${SITIO}/${ZIP}.tmp" "${SITIO}/${ZIP}")
message(STATUS "sitio: versión ${VERSION}")
