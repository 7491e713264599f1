# The browser build's stand-ins for the system packages, included by the top-level
# CMakeLists.txt instead of its pkg-config and find_package look-ups when the compiler is
# emscripten (emcmake). The game's libraries link the same target names as on the desktop:
#   PkgConfig::POLYCLIPPING  Clipper compiled from Debian's libpolyclipping source
#                            (web/fetch-clipper.sh fetches it into the build folder)
#   PkgConfig::STB           stb's implementations compiled from Debian's libstb-dev headers
#   glm::glm, nlohmann_json  Debian's header-only packages
#   PkgConfig::GLES          WebGL 2 through emscripten's GLES 3 headers
#   PkgConfig::EGL, SDL2     nothing: the browser backend replaces the desktop and headless ones
# Debian's headers are reached through a folder of links in the build folder, so that
# /usr/include itself (the host's C library) never comes before emscripten's own.

set(TURNERY_TESTS OFF CACHE BOOL "" FORCE)
set(TURNERY_BENCH OFF CACHE BOOL "" FORCE)
set(TURNERY_SANITIZE OFF CACHE BOOL "" FORCE)

set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install libglm-dev, nlohmann-json3-dev "
      "and libstb-dev (scripts/install-deps.sh)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

set(web_clipper ${CMAKE_BINARY_DIR}/clipper)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/web/fetch-clipper.sh ${web_clipper}
  RESULT_VARIABLE clipper_result)
if(NOT clipper_result EQUAL 0)
  message(FATAL_ERROR "Could not fetch Clipper's source (web/fetch-clipper.sh)")
endif()
file(MAKE_DIRECTORY ${web_headers}/polyclipping)
file(CREATE_LINK ${web_clipper}/clipper.hpp ${web_headers}/polyclipping/clipper.hpp SYMBOLIC)

add_library(turnery_web_clipper STATIC ${web_clipper}/clipper.cpp)
add_library(PkgConfig::POLYCLIPPING ALIAS turnery_web_clipper)
target_include_directories(turnery_web_clipper SYSTEM PUBLIC ${web_headers}
  ${web_headers}/polyclipping)

add_library(turnery_web_stb STATIC ${CMAKE_SOURCE_DIR}/web/support/stb.c)
target_include_directories(turnery_web_stb SYSTEM PUBLIC ${web_headers}/stb)
add_library(PkgConfig::STB ALIAS turnery_web_stb)

add_library(turnery_web_headers INTERFACE)
target_include_directories(turnery_web_headers SYSTEM INTERFACE ${web_headers})
add_library(glm::glm ALIAS turnery_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS turnery_web_headers)

add_library(turnery_web_none INTERFACE)
add_library(PkgConfig::GLES ALIAS turnery_web_none)
add_library(PkgConfig::EGL ALIAS turnery_web_none)
add_library(PkgConfig::SDL2 ALIAS turnery_web_none)
add_library(PkgConfig::SQLITE ALIAS turnery_web_none)

# <coroutine> for this emscripten (see web/support/coroutine), and the warning its
# experimental header raises in C++20.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/support)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# The page loads the authored data and the fonts from the preloaded file system, at these
# paths (see apps/turnery's browser main).
set(TURNERY_ASSET_DIR "/assets")
set(TURNERY_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "")
set(TURNERY_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "")

# The game throws and catches C++ exceptions (bad files, configuration errors): emscripten's
# JavaScript-based exception handling, whose libraries come prebuilt with Debian's package.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
