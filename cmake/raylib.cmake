# Finds raylib and checks that its version is one the game is written for: 5.5 or newer, older
# than 7. A package without a version file is read from its raylib.h instead.
set(RAYLIB_MINIMA 5.5)
set(RAYLIB_TOPE 7)

# Reads the version that a raylib.h declares ("" when it declares none).
function(version_de_cabecera_raylib cabecera resultado)
  file(STRINGS "${cabecera}" linea REGEX "^#define[ \t]+RAYLIB_VERSION[ \t]+\"[^\"]*\"" LIMIT_COUNT 1)
  string(REGEX REPLACE "^#define[ \t]+RAYLIB_VERSION[ \t]+\"([^\"]*)\".*" "\\1" version "${linea}")
  set(${resultado} "${version}" PARENT_SCOPE)
endfunction()

macro(buscar_raylib)
  find_package(raylib REQUIRED)
  set(_version_raylib "${raylib_VERSION}")
  set(_origen_raylib "${raylib_DIR}")
  if(NOT _version_raylib)
    set(_carpetas_raylib "")
    if(TARGET raylib)
      get_target_property(_carpetas_raylib raylib INTERFACE_INCLUDE_DIRECTORIES)
    endif()
    find_path(CABECERA_RAYLIB raylib.h HINTS ${_carpetas_raylib} ${raylib_INCLUDE_DIRS})
    if(CABECERA_RAYLIB)
      version_de_cabecera_raylib("${CABECERA_RAYLIB}/raylib.h" _version_raylib)
      set(_origen_raylib "${CABECERA_RAYLIB}/raylib.h")
    endif()
  endif()
  if(NOT _version_raylib)
    message(FATAL_ERROR
      "No se sabe qué versión de raylib es la de ${_origen_raylib}: ni el paquete ni raylib.h "
      "la dicen. El juego necesita raylib ${RAYLIB_MINIMA} o más nueva, anterior a la "
      "${RAYLIB_TOPE}; ./scripts/setup.sh compila una en build/deps/prefix.")
  endif()
  if(_version_raylib VERSION_LESS RAYLIB_MINIMA OR NOT _version_raylib VERSION_LESS RAYLIB_TOPE)
    message(FATAL_ERROR
      "raylib ${_version_raylib} (${_origen_raylib}) no sirve: el juego necesita raylib "
      "${RAYLIB_MINIMA} o más nueva, anterior a la ${RAYLIB_TOPE}. Desinstálala o quítala de "
      "CMAKE_PREFIX_PATH; ./scripts/setup.sh compila una que sirve en build/deps/prefix.")
  endif()
  message(STATUS "raylib ${_version_raylib}: ${_origen_raylib}")
endmacro()
