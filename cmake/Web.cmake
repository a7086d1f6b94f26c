# The browser build (the `web` preset, made by scripts/build-web): WebAssembly through Debian's
# emscripten, with SDL2, SDL2_mixer, Bullet and SQLite compiled from Debian's sources into a
# sysroot of their own, found here through pkg-config and CMake package files.
if(NOT EMSCRIPTEN)
  return()
endif()

# scripts/build-web names it; a plain `cmake --preset web` finds the cache's newest.
set(web_sysroot "$ENV{ROADSQUAD_WEB_SYSROOT}")
if(NOT web_sysroot)
  if(DEFINED ENV{ROADSQUAD_WEB_CACHE})
    set(web_cache "$ENV{ROADSQUAD_WEB_CACHE}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(web_cache "$ENV{XDG_CACHE_HOME}/roadsquad-web")
  else()
    set(web_cache "$ENV{HOME}/.cache/roadsquad-web")
  endif()
  file(GLOB web_sysroots LIST_DIRECTORIES true "${web_cache}/sysroot-emcc-*")
  list(SORT web_sysroots COMPARE NATURAL)
  if(web_sysroots)
    list(GET web_sysroots -1 web_sysroot)
  endif()
endif()
set(ROADSQUAD_WEB_SYSROOT "${web_sysroot}" CACHE PATH
    "Where scripts/build-web put the libraries compiled for the web")
if(NOT ROADSQUAD_WEB_SYSROOT OR NOT EXISTS "${ROADSQUAD_WEB_SYSROOT}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "The web build needs the libraries compiled for it: run scripts/build-web "
                      "(ROADSQUAD_WEB_SYSROOT='${ROADSQUAD_WEB_SYSROOT}' has none)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${ROADSQUAD_WEB_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${ROADSQUAD_WEB_SYSROOT}")
list(APPEND CMAKE_PREFIX_PATH "${ROADSQUAD_WEB_SYSROOT}")

# The packed content is mounted at /content in the page's file system.
set(ROADSQUAD_CONTENT_DIR "/content")

# JSON errors are exceptions the engine catches; the browser's libc++ 13 gets the C++20 pieces
# it lacks from std_compat.h, in every file.
target_compile_options(roadsquad_options INTERFACE -fexceptions -Wno-unknown-warning-option
  "SHELL:-include ${PROJECT_SOURCE_DIR}/engine/core/std_compat.h")
target_link_options(roadsquad_options INTERFACE -fexceptions)
# The code is compiled for size (MinSizeRel); linking with -Oz has binaryen's wasm-opt squeeze
# the whole program harder, which took about 300 KB off the .wasm.
target_link_options(roadsquad_options INTERFACE -Oz)
