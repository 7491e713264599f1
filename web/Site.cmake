# The page of the browser build, in <build>/site: the page's own files from web/page, and the
# game as turnery.js (the loader), turnery.wasm and turnery.data (the authored assets and the
# interface's fonts, preloaded into the file system before the game starts). After the link,
# web/tools/finish-site.mjs draws the icons, writes the build's file list (build.js, read by
# the page and the service worker) and the gzip and brotli copies the server sends.
set(web_site ${CMAKE_BINARY_DIR}/site)
set_target_properties(turnery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_site})
foreach(page_file index.html turnery-page.js manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/page/${page_file} ${web_site}/${page_file} COPYONLY)
endforeach()

# The fonts go into turnery.data cut down to the characters the interface shows
# (web/tools/glyphs.txt), at the paths the game opens them by. Hinting is left out (the game
# rasterises without it); the legacy kerning table stays, which is what the game kerns with.
find_program(TURNERY_PYFTSUBSET pyftsubset)
if(NOT TURNERY_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is missing: install fonttools (scripts/install-deps.sh --web)")
endif()
set(web_glyphs ${CMAKE_SOURCE_DIR}/web/tools/glyphs.txt)
set(web_fonts)
foreach(font ${TURNERY_FONT_REGULAR} ${TURNERY_FONT_BOLD})
  get_filename_component(font_name ${font} NAME)
  set(subset ${CMAKE_BINARY_DIR}/fonts/${font_name})
  add_custom_command(OUTPUT ${subset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${TURNERY_PYFTSUBSET} ${font} --unicodes-file=${web_glyphs} --output-file=${subset}
            --no-hinting --legacy-kern --layout-features= --drop-tables+=GSUB,GPOS,GDEF,MATH,FFTM
            2> ${CMAKE_BINARY_DIR}/fonts/${font_name}.log
    DEPENDS ${font} ${web_glyphs}
    COMMENT "Subsetting ${font_name}")
  list(APPEND web_fonts ${subset})
endforeach()
add_custom_target(turnery_web_fonts DEPENDS ${web_fonts})
add_dependencies(turnery turnery_web_fonts)
list(GET web_fonts 0 web_font_regular)
list(GET web_fonts 1 web_font_bold)

set(web_storage_js ${CMAKE_SOURCE_DIR}/web/page/storage.js)
set(web_picker_js ${CMAKE_SOURCE_DIR}/web/page/picker.js)
set(web_sound_js ${CMAKE_SOURCE_DIR}/web/page/sound.js)
target_link_options(turnery PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lidbfs.js
  "SHELL:--pre-js ${web_storage_js}"
  "SHELL:--pre-js ${web_picker_js}"
  "SHELL:--pre-js ${web_sound_js}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.py"
  "SHELL:--preload-file ${web_font_regular}@${TURNERY_FONT_REGULAR}"
  "SHELL:--preload-file ${web_font_bold}@${TURNERY_FONT_BOLD}")
# Relink when a script compiled in or an asset changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET turnery APPEND PROPERTY LINK_DEPENDS ${web_storage_js} ${web_picker_js}
  ${web_sound_js} ${web_assets} ${web_fonts})

# The site: the game and the page, finished (web/build.sh builds this target).
find_program(TURNERY_NODE NAMES node nodejs REQUIRED)
add_custom_target(turnery_site ALL
  COMMAND ${TURNERY_NODE} ${CMAKE_SOURCE_DIR}/web/tools/finish-site.mjs ${web_site}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/finish-site.mjs ${CMAKE_SOURCE_DIR}/web/tools/icons.mjs
          ${CMAKE_SOURCE_DIR}/web/page/service-worker.js
  COMMENT "Icons, file list and compressed copies of the page's files")
add_dependencies(turnery_site turnery)
