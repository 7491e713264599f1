# The browser build's stand-ins for the system packages, included by the top-level
# CMakeLists.txt instead of its pkg-config and find_package look-ups when the compiler is
# emscripten (emcmake). The game's libraries link the same target names as on the desktop:
#   PkgConfig::POLYCLIPPING  Clipper compiled from Debian's libpolyclipping source
#   PkgConfig::PNG, JPEG     libpng (with zlib) and libjpeg-turbo compiled from Debian's
#                            sources (web/fetch-sources.sh unpacks them into the build folder)
#   PkgConfig::STB           stb's implementations compiled from Debian's libstb-dev headers
#   glm::glm, nlohmann_json  Debian's header-only packages
#   PkgConfig::GLES          WebGL 2 through emscripten's GLES 3 headers
#   PkgConfig::OPENAL        emscripten's own OpenAL on WebAudio (-lopenal)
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

# Debian's sources of the libraries no wasm package brings, patched as Debian ships them.
set(web_sources ${CMAKE_BINARY_DIR}/sources)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/web/fetch-sources.sh ${web_sources}
  libpolyclipping zlib libpng1.6 libjpeg-turbo RESULT_VARIABLE fetch_result)
if(NOT fetch_result EQUAL 0)
  message(FATAL_ERROR "Could not fetch the libraries' sources (web/fetch-sources.sh)")
endif()
# Third-party code keeps its own warnings to itself.
set(web_quiet -w)

set(web_clipper ${web_sources}/libpolyclipping/cpp)
file(MAKE_DIRECTORY ${web_headers}/polyclipping)
file(CREATE_LINK ${web_clipper}/clipper.hpp ${web_headers}/polyclipping/clipper.hpp SYMBOLIC)
add_library(turnery_web_clipper STATIC ${web_clipper}/clipper.cpp)
target_compile_options(turnery_web_clipper PRIVATE ${web_quiet})
target_include_directories(turnery_web_clipper SYSTEM PUBLIC ${web_headers}
  ${web_headers}/polyclipping)
add_library(PkgConfig::POLYCLIPPING ALIAS turnery_web_clipper)

# zlib, for libpng.
set(web_zlib ${web_sources}/zlib)
add_library(turnery_web_zlib STATIC
  ${web_zlib}/adler32.c ${web_zlib}/compress.c ${web_zlib}/crc32.c ${web_zlib}/deflate.c
  ${web_zlib}/infback.c ${web_zlib}/inffast.c ${web_zlib}/inflate.c ${web_zlib}/inftrees.c
  ${web_zlib}/trees.c ${web_zlib}/uncompr.c ${web_zlib}/zutil.c)
target_compile_options(turnery_web_zlib PRIVATE ${web_quiet})
target_include_directories(turnery_web_zlib SYSTEM PUBLIC ${web_zlib})
add_library(PkgConfig::ZLIB ALIAS turnery_web_zlib)

# libpng with its prebuilt configuration (no hardware optimisations on wasm).
set(web_png ${web_sources}/libpng1.6)
configure_file(${web_png}/scripts/pnglibconf.h.prebuilt
  ${CMAKE_BINARY_DIR}/png-config/pnglibconf.h COPYONLY)
add_library(turnery_web_png STATIC
  ${web_png}/png.c ${web_png}/pngerror.c ${web_png}/pngget.c ${web_png}/pngmem.c
  ${web_png}/pngpread.c ${web_png}/pngread.c ${web_png}/pngrio.c ${web_png}/pngrtran.c
  ${web_png}/pngrutil.c ${web_png}/pngset.c ${web_png}/pngtrans.c ${web_png}/pngwio.c
  ${web_png}/pngwrite.c ${web_png}/pngwtran.c ${web_png}/pngwutil.c)
target_compile_options(turnery_web_png PRIVATE ${web_quiet})
target_compile_definitions(turnery_web_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
target_include_directories(turnery_web_png SYSTEM PUBLIC ${web_png}
  ${CMAKE_BINARY_DIR}/png-config)
target_link_libraries(turnery_web_png PUBLIC turnery_web_zlib)
add_library(PkgConfig::PNG ALIAS turnery_web_png)

# libjpeg-turbo's libjpeg (the 6.2 interface, as Debian's libjpeg62-turbo), 8-bit samples,
# arithmetic coding, memory sources, no SIMD.
set(web_jpeg ${web_sources}/libjpeg-turbo)
set(JPEG_LIB_VERSION 62)
set(VERSION 2.1.5)
set(LIBJPEG_TURBO_VERSION_NUMBER 2001005)
set(C_ARITH_CODING_SUPPORTED 1)
set(D_ARITH_CODING_SUPPORTED 1)
set(MEM_SRCDST_SUPPORTED 1)
set(BITS_IN_JSAMPLE 8)
set(BUILD "wasm")
set(INLINE "__inline__ __attribute__((always_inline))")
set(THREAD_LOCAL "__thread")
set(SIZE_T 4)
set(HAVE_BUILTIN_CTZL 1)
set(COPYRIGHT_YEAR 2023)
foreach(header jconfig.h jconfigint.h jversion.h)
  configure_file(${web_jpeg}/${header}.in ${CMAKE_BINARY_DIR}/jpeg-config/${header})
endforeach()
set(web_jpeg_sources jcapimin jcapistd jccoefct jccolor jcdctmgr jchuff jcicc jcinit jcmainct
  jcmarker jcmaster jcomapi jcparam jcphuff jcprepct jcsample jctrans jdapimin jdapistd
  jdatadst jdatasrc jdcoefct jdcolor jddctmgr jdhuff jdicc jdinput jdmainct jdmarker jdmaster
  jdmerge jdphuff jdpostct jdsample jdtrans jerror jfdctflt jfdctfst jfdctint jidctflt jidctfst
  jidctint jidctred jquant1 jquant2 jutils jmemmgr jmemnobs jaricom jcarith jdarith jsimd_none)
list(TRANSFORM web_jpeg_sources PREPEND ${web_jpeg}/)
list(TRANSFORM web_jpeg_sources APPEND .c)
add_library(turnery_web_jpeg STATIC ${web_jpeg_sources})
target_compile_options(turnery_web_jpeg PRIVATE ${web_quiet})
target_include_directories(turnery_web_jpeg SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/jpeg-config
  ${web_jpeg})
add_library(PkgConfig::JPEG ALIAS turnery_web_jpeg)

# The subsystems' own pkg-config look-ups find the stand-ins above.
function(pkg_check_modules prefix)
  if(NOT TARGET PkgConfig::${prefix})
    message(FATAL_ERROR "The browser build has no stand-in for the package ${prefix}: add one "
      "to web/Web.cmake")
  endif()
endfunction()

add_library(turnery_web_stb STATIC ${CMAKE_SOURCE_DIR}/web/support/stb.c)
target_include_directories(turnery_web_stb SYSTEM PUBLIC ${web_headers}/stb)
add_library(PkgConfig::STB ALIAS turnery_web_stb)

add_library(turnery_web_headers INTERFACE)
target_include_directories(turnery_web_headers SYSTEM INTERFACE ${web_headers})
add_library(glm::glm ALIAS turnery_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS turnery_web_headers)

# emscripten ships OpenAL 1.1 on WebAudio: its headers come with the compiler, the library is
# its JavaScript, linked with -lopenal.
add_library(turnery_web_openal INTERFACE)
target_link_options(turnery_web_openal INTERFACE -lopenal)
add_library(PkgConfig::OPENAL ALIAS turnery_web_openal)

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
