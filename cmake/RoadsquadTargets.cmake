# Shared compile settings and small helpers so that every module's CMakeLists stays a few lines.

add_library(roadsquad_options INTERFACE)
target_compile_options(roadsquad_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter>)
target_compile_definitions(roadsquad_options INTERFACE
  $<$<CONFIG:Debug>:ROADSQUAD_DEBUG_LOG=1>
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  # Vector arithmetic is always inlined, also in code compiled for size, where a call per "+"
  # made the frame a fifth slower.
  GLM_FORCE_INLINE)
if(ROADSQUAD_SANITIZE)
  target_compile_options(roadsquad_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(roadsquad_options INTERFACE -fsanitize=address,undefined)
  # The sanitizers' checks carry a pointer to their source place each; in a position-independent
  # program every one of those needs a load-time relocation, which made each test program a
  # third larger. The sanitizers work the same in a fixed-address program.
  if(NOT EMSCRIPTEN)
    target_link_options(roadsquad_options INTERFACE -no-pie)
  endif()
endif()
# Two dozen test programs each carry the whole game's debug information; compressed, a build
# folder fits on a small disk, and debuggers and sanitizer reports read it as before.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT EMSCRIPTEN)
  target_link_options(roadsquad_options INTERFACE
    $<$<CONFIG:Debug,RelWithDebInfo>:LINKER:--compress-debug-sections=zlib>)
endif()
# What ships is the optimised build: every function and datum in a section of its own, so the
# linker drops what nothing calls, and gold folds functions whose code is identical, but only
# those whose address nobody takes ("safe"): handlers are told apart by their addresses (Event's
# member keys), and safe folding never merges a function whose address is taken.
if(NOT EMSCRIPTEN AND NOT ROADSQUAD_SANITIZE AND NOT ROADSQUAD_FUZZ
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  target_compile_options(roadsquad_options INTERFACE
    "$<${optimised}:-ffunction-sections;-fdata-sections>")
  target_link_options(roadsquad_options INTERFACE
    "$<${optimised}:-fuse-ld=gold;LINKER:--gc-sections;LINKER:--icf=safe>")
endif()
# Code that runs at loading, in menus and saves, and the team tools is compiled for size; the
# modules that run every frame (physics, animation, rendering, UI layout and batching, cameras,
# tweens, audio, the core object model) stay compiled for speed. The game's own code is here
# too: it is the largest part of the executable and a small part of a frame.
set(ROADSQUAD_COMPILED_FOR_SIZE data sdk replay watch prefs platform)
function(roadsquad_compile_for_size target)
  if(NOT EMSCRIPTEN AND NOT ROADSQUAD_SANITIZE AND NOT ROADSQUAD_FUZZ)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:Release,RelWithDebInfo>:-Os>")
  endif()
endfunction()
if(ROADSQUAD_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  target_compile_options(roadsquad_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(roadsquad_options INTERFACE -fsanitize=address,undefined)
endif()

# roadsquad_engine_module(NAME deps... [DESKTOP_ONLY files...])
# One static library per engine module: engine_<name>, built from every .cpp in its folder.
# Files in a `web/` subfolder are the browser build's own; DESKTOP_ONLY files are left out of it.
function(roadsquad_engine_module name)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "" "DESKTOP_ONLY")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(EMSCRIPTEN)
    foreach(file ${module_DESKTOP_ONLY})
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*\\.cpp$")
  endif()
  if(NOT sources)
    message(STATUS "engine module ${name} has no sources yet; skipped")
    return()
  endif()
  add_library(engine_${name} STATIC ${sources})
  target_include_directories(engine_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(engine_${name} PUBLIC roadsquad_options ${module_UNPARSED_ARGUMENTS})
  if(name IN_LIST ROADSQUAD_COMPILED_FOR_SIZE)
    roadsquad_compile_for_size(engine_${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY ROADSQUAD_ENGINE_MODULES engine_${name})
endfunction()

# roadsquad_test_suite(NAME LIBS...)
# One GoogleTest executable per test folder, registered with CTest through discovery.
function(roadsquad_test_suite name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "test suite ${name} has no sources yet; skipped")
    return()
  endif()
  foreach(lib ${ARGN})
    if(NOT TARGET ${lib})
      message(STATUS "test suite ${name} needs ${lib}, which is not built; skipped")
      return()
    endif()
  endforeach()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    ROADSQUAD_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ROADSQUAD_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Adds every direct subfolder of the current folder that has its own CMakeLists.txt.
function(roadsquad_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
