# The web site: the game (game.js, game.wasm) and the hand-written page beside it, assembled in
# <build>/site. Included from app/CMakeLists.txt in an Emscripten build.
add_executable(match3_web ${PROJECT_SOURCE_DIR}/app/web/WebGame.cpp)
target_link_libraries(match3_web PRIVATE match3_app match3_webbackend)
set_target_properties(match3_web PROPERTIES OUTPUT_NAME game SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_options(match3_web PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -lGL -lidbfs.js
  -sFORCE_FILESYSTEM=1 -sINITIAL_MEMORY=33554432
  "-sEXPORTED_FUNCTIONS=_main,_m3_back,_m3_snapshot,_m3_locate"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency"
  "--embed-file=${PROJECT_SOURCE_DIR}/content/world.json@/content/world.json")
set_property(TARGET match3_web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/content/world.json)

file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/page/*)
set(site_files)
foreach(file IN LISTS page_files)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file}
                             ${CMAKE_BINARY_DIR}/site/${name}
                     DEPENDS ${file})
  list(APPEND site_files ${CMAKE_BINARY_DIR}/site/${name})
endforeach()
# The small world the browser test plays, picked with the page's "world=test" option.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/worlds/test/world.json
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different
                           ${PROJECT_SOURCE_DIR}/tests/web/test-world.json
                           ${CMAKE_BINARY_DIR}/site/worlds/test/world.json
                   DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/test-world.json)
list(APPEND site_files ${CMAKE_BINARY_DIR}/site/worlds/test/world.json)
# The home-screen icons, drawn by the game's own art code run under node.
add_executable(match3_icon ${PROJECT_SOURCE_DIR}/app/web/IconTool.cpp)
target_link_libraries(match3_icon PRIVATE match3_app)
target_link_options(match3_icon PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
foreach(size 192 512)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/icon-${size}.png
                     COMMAND node --no-experimental-fetch $<TARGET_FILE:match3_icon> ${CMAKE_BINARY_DIR}/site/icon-${size}.png
                             ${size}
                     COMMAND node ${PROJECT_SOURCE_DIR}/tools/web/png-pack.mjs
                             ${CMAKE_BINARY_DIR}/site/icon-${size}.png
                     DEPENDS match3_icon ${PROJECT_SOURCE_DIR}/tools/web/png-pack.mjs)
  list(APPEND site_files ${CMAKE_BINARY_DIR}/site/icon-${size}.png)
endforeach()
# The master limiter for the page's audio worklet: the desktop's MasterLimiter alone, in a
# module of a few kilobytes that needs nothing from the page.
add_executable(match3_limiter ${PROJECT_SOURCE_DIR}/platform/web/limiter/LimiterModule.cpp
                              ${PROJECT_SOURCE_DIR}/platform/view/MasterLimiter.cpp)
target_include_directories(match3_limiter PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(match3_limiter PRIVATE -fno-exceptions -Wall -Wextra -Werror)
set_target_properties(match3_limiter PROPERTIES OUTPUT_NAME limiter SUFFIX .wasm
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_options(match3_limiter PRIVATE
  -sSTANDALONE_WASM --no-entry -sMALLOC=emmalloc -sINITIAL_MEMORY=1048576 -sTOTAL_STACK=65536
  "-sEXPORTED_FUNCTIONS=_limiter_open,_limiter_output,_limiter_delay_frames,_limiter_process")
add_custom_target(match3_site ALL DEPENDS match3_web match3_limiter ${site_files})
