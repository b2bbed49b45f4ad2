# The game built with Emscripten for a browser (and its tests for node). Included by the top-level
# CMakeLists.txt when the Emscripten tool chain is in use.

# Optimised for size: a smaller wasm downloads and compiles sooner, and the first frame comes
# about a third earlier on a slow processor than at -O2 (scripts/web-figures), for the same
# frame times.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# The tool chain's C++ library lacks a few C++20 pieces: our stand-ins come first on its path.
target_include_directories(match3_options SYSTEM BEFORE INTERFACE
                           ${PROJECT_SOURCE_DIR}/platform/web/compat)
# Without exceptions any throw would stop the game (a damaged save could not be kept aside);
# WebAssembly's own exceptions cost far less than the JavaScript emulation.
target_compile_options(match3_options INTERFACE -fwasm-exceptions)
# The stand-in <coroutine> hands the compiler the experimental names, which it accepts with a
# warning that they are going away (they are, with this tool chain).
target_compile_options(match3_options INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(match3_options INTERFACE -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# The JSON library is headers only, but the tool chain's sysroot has none: the host's copy is used,
# through a folder that holds it alone (the host's whole include folder would shadow the
# tool chain's C headers).
find_path(MATCH3_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${MATCH3_HOST_JSON_DIR}/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_include})

# Google Test from the sources Debian ships with its development package.
if(MATCH3_TESTS)
  find_path(MATCH3_GTEST_SOURCE_DIR googletest/CMakeLists.txt PATHS /usr/src/googletest
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MATCH3_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock)
    target_compile_options(${lib} PRIVATE -fwasm-exceptions)
  endforeach()
endif()
