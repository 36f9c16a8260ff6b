# The browser build's libraries, as the same imported targets the desktop
# build gets from find_package and pkg-config, so the engine's and the game's
# CMakeLists stay the same for both:
#   - SDL2, SDL2_image, SDL2_mixer, SDL2_ttf (with FreeType), Bullet and
#     Recast/Detour from TP_WEB_PREFIX, which scripts/build-web-deps builds;
#   - glm, fmt (header-only), nlohmann/json and CLI11 from the machine's own
#     headers, through a folder that holds only them (never all of /usr/include,
#     whose C library headers are not the browser's).

if(NOT TP_WEB_PREFIX OR NOT EXISTS "${TP_WEB_PREFIX}/versions.txt")
  message(FATAL_ERROR "TP_WEB_PREFIX must name the libraries scripts/build-web-deps built "
                      "(got '${TP_WEB_PREFIX}'); `make web` does it all")
endif()

function(tp_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS L_LIBS)
    set(file "${TP_WEB_PREFIX}/lib/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing from the web prefix; rebuild it with scripts/build-web-deps")
    endif()
    list(APPEND libs "${file}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_LINK_OPTIONS "${L_OPTIONS}"
    INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

set(_inc "${TP_WEB_PREFIX}/include")
tp_web_library(PkgConfig::SDL2 INCLUDES "${_inc}" "${_inc}/SDL2" LIBS SDL2)
tp_web_library(PkgConfig::SDL2_IMAGE INCLUDES "${_inc}" LIBS SDL2_image)
# SDL's audio needs two helpers of Emscripten's JS library; their names (with
# a `$`) are read from a file, out of reach of the shell and ninja's quoting.
tp_web_library(PkgConfig::SDL2_MIXER INCLUDES "${_inc}" LIBS SDL2_mixer
  OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/audio-library-funcs.json")
tp_web_library(PkgConfig::SDL2_TTF INCLUDES "${_inc}" LIBS SDL2_ttf freetype)
tp_web_library(PkgConfig::BULLET INCLUDES "${_inc}/bullet" LIBS BulletDynamics BulletCollision LinearMath)
# The GL entry points: WebGL 2 through Emscripten's GLES3 headers (no libepoxy).
tp_web_library(PkgConfig::EPOXY OPTIONS "SHELL:-sMIN_WEBGL_VERSION=2" "SHELL:-sMAX_WEBGL_VERSION=2")
# Fonts come with the page; there is no font finder to link.
tp_web_library(PkgConfig::FONTCONFIG)
# engine/nav finds Recast by these names.
set(RECAST_INCLUDE_DIR "${_inc}" CACHE PATH "" FORCE)
set(RECAST_LIBRARY "${TP_WEB_PREFIX}/lib/libRecast.a" CACHE FILEPATH "" FORCE)
set(DETOUR_LIBRARY "${TP_WEB_PREFIX}/lib/libDetour.a" CACHE FILEPATH "" FORCE)
set(DETOUR_CROWD_LIBRARY "${TP_WEB_PREFIX}/lib/libDetourCrowd.a" CACHE FILEPATH "" FORCE)

# Header-only libraries from the machine, one link each.
set(_host "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host}")
foreach(dir glm nlohmann CLI fmt)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_host}/${dir}" SYMBOLIC)
endforeach()
tp_web_library(glm::glm INCLUDES "${_host}")
tp_web_library(nlohmann_json::nlohmann_json INCLUDES "${_host}")
tp_web_library(CLI11::CLI11 INCLUDES "${_host}")
tp_web_library(fmt::fmt INCLUDES "${_host}" DEFINES FMT_HEADER_ONLY=1)
tp_web_library(Threads::Threads)

# Exceptions are part of the game's error handling (a callback that throws is
# logged and the frame goes on); Emscripten leaves them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
