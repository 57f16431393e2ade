# The browser build: the same engine and game, on the web platform of engine/platform/web,
# linked by Emscripten into gloamdeck.js and gloamdeck.wasm. scripts/web configures it with the
# libraries it built from Debian's sources in CMAKE_PREFIX_PATH.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_package(SDL2 REQUIRED CONFIG)
find_package(Freetype REQUIRED)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_library(WEB_SDL2_IMAGE SDL2_image REQUIRED)
find_library(WEB_SQLITE sqlite3 REQUIRED)
find_path(WEB_SDL2_IMAGE_INCLUDE SDL_image.h PATH_SUFFIXES SDL2 REQUIRED)
find_path(WEB_SQLITE_INCLUDE sqlite3.h REQUIRED)
find_path(WEB_RAPIDJSON_INCLUDE rapidjson/document.h REQUIRED)

# rapidjson's iterator comparisons, as clang reads them under C++20.
set(WEB_COMPILE -O2 -Wno-ambiguous-reversed-operator)
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/desktop/")
add_library(gloamdeck_engine STATIC ${ENGINE_SOURCES})
target_include_directories(gloamdeck_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(gloamdeck_engine SYSTEM PUBLIC
  ${WEB_SDL2_IMAGE_INCLUDE} ${WEB_SQLITE_INCLUDE} ${WEB_RAPIDJSON_INCLUDE})
target_compile_options(gloamdeck_engine PUBLIC ${WEB_COMPILE}
  -include ${WEB_DIR}/FloatCharconv.h)
target_compile_definitions(gloamdeck_engine PUBLIC
  GLOAMDECK_BUILD_ASSETS="/assets" GLOAMDECK_VERSION="${PROJECT_VERSION}")
target_link_libraries(gloamdeck_engine PUBLIC
  SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static ${WEB_SDL2_IMAGE} SDL2::SDL2-static
  Freetype::Freetype ${WEB_SQLITE} pugixml::pugixml)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/game/main.cpp)
add_library(gloamdeck_game STATIC ${GAME_SOURCES})
target_include_directories(gloamdeck_game PUBLIC ${CMAKE_SOURCE_DIR}/game)
target_link_libraries(gloamdeck_game PUBLIC gloamdeck_engine)

add_executable(gloamdeck ${CMAKE_SOURCE_DIR}/game/main.cpp)
target_link_libraries(gloamdeck PRIVATE gloamdeck_game)
set_target_properties(gloamdeck PROPERTIES SUFFIX ".js")
# The $ of Emscripten's library names does not survive CMake, so that list goes in a file.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json
  "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(gloamdeck PRIVATE -O2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_gloamdeck_browser_back,_gloamdeck_content_arrived,_gloamdeck_set_covered
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json"
  --pre-js ${WEB_DIR}/profile.js)
set_property(TARGET gloamdeck APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/profile.js)
