# The page of the browser build, in <build>/site: the page's own files from web/page, and the
# game as turnery.js (the loader), turnery.wasm and turnery.data (the authored assets and the
# interface's fonts, preloaded into the file system before the game starts).
set(web_site ${CMAKE_BINARY_DIR}/site)
set_target_properties(turnery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_site})
foreach(page_file index.html turnery-page.js manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/page/${page_file} ${web_site}/${page_file} COPYONLY)
endforeach()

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
  "SHELL:--preload-file ${TURNERY_FONT_REGULAR}@${TURNERY_FONT_REGULAR}"
  "SHELL:--preload-file ${TURNERY_FONT_BOLD}@${TURNERY_FONT_BOLD}")
# Relink when a script compiled in or an asset changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET turnery APPEND PROPERTY LINK_DEPENDS ${web_storage_js} ${web_picker_js}
  ${web_sound_js} ${web_assets})
