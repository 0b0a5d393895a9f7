# The WebAssembly build (emcmake cmake -DPELLAMO_WEB=ON): the libraries come as static archives
# from scripts/build-web-deps.sh's cache folder, linked by path through imported targets, because
# emscripten's own "ports" (-sUSE_SDL=2, -lSDL2_mixer) would download at build time.

set(PELLAMO_WEB_DEPS_PREFIX "" CACHE PATH "The prefix folder scripts/build-web-deps.sh printed")
if(NOT EXISTS "${PELLAMO_WEB_DEPS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries at '${PELLAMO_WEB_DEPS_PREFIX}': run scripts/build-web-deps.sh "
                      "and pass its last line as -DPELLAMO_WEB_DEPS_PREFIX")
endif()
set(web_lib "${PELLAMO_WEB_DEPS_PREFIX}/lib")
# The libraries' headers come with -I, so they win over the old SDL headers in emscripten's sysroot.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
set(web_include "${PELLAMO_WEB_DEPS_PREFIX}/include")

# One imported archive per library, with what it needs after it on the link line.
function(pellamo_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/${archive}"
                        INTERFACE_INCLUDE_DIRECTORIES "${web_include};${web_include}/SDL2")
  if(ARGN)
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${ARGN})
  endif()
endfunction()

pellamo_web_library(web::z libz.a)
pellamo_web_library(web::png libpng16.a web::z)
pellamo_web_library(web::jpeg libjpeg.a)
pellamo_web_library(web::ogg libogg.a)
pellamo_web_library(web::vorbis libvorbis.a web::ogg)
pellamo_web_library(web::vorbisfile libvorbisfile.a web::vorbis)
pellamo_web_library(web::freetype libfreetype.a)
pellamo_web_library(SDL2::SDL2 libSDL2.a)
pellamo_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2 web::png web::jpeg)
pellamo_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 web::freetype)
pellamo_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2 web::vorbisfile)

# nlohmann/json is header-only: Debian's copy of its headers, alone, so no other host header leaks in.
file(COPY /usr/include/nlohmann DESTINATION "${CMAKE_BINARY_DIR}/host-headers")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                      "${CMAKE_BINARY_DIR}/host-headers")
# Single-threaded: no pthreads, so any static host serves the page (no cross-origin isolation).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions are caught as natively (the game catches parse errors); clang 14 names its coroutine
# types "experimental", which is fine here.
# -O2, not -O3: about as fast in the browser, and smaller to download.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(PELLAMO_WEB_DIST "${CMAKE_BINARY_DIR}/dist")

# The game's page: index.html (webtest's web/shell.html when it is there, else a minimal page),
# pellamo-jigsaw.js/.wasm, pellamo-jigsaw.data (preloaded assets) and pictures/ (fetched later).
function(pellamo_web_game target)
  set(staging "${CMAKE_BINARY_DIR}/preload")
  add_custom_target(web_assets
    COMMAND ${CMAKE_COMMAND} -DASSETS=${CMAKE_SOURCE_DIR}/assets -DPRELOAD=${staging}
            -DPICTURES=${PELLAMO_WEB_DIST}/pictures -P ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
    COMMENT "Sorting the assets into the preloaded package and the pictures fetched later")
  add_dependencies(${target} web_assets)

  if(EXISTS "${CMAKE_SOURCE_DIR}/web/shell.html")
    set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
  else()
    set(shell "${CMAKE_SOURCE_DIR}/web/minimal-shell.html")
  endif()
  # CMake mangles "$" in link options, so the library functions SDL's audio needs go in a file.
  set(rsp "${CMAKE_BINARY_DIR}/web-link.rsp")
  file(WRITE "${rsp}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${PELLAMO_WEB_DIST}"
                        LINK_DEPENDS "${shell};${CMAKE_SOURCE_DIR}/web/pellamo-pre.js")
  target_link_options(${target} PRIVATE
    "@${rsp}"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_pellamo_control,_pellamo_back,_pellamo_import_photo,_pellamo_photo_too_big,_pellamo_online_stream
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
    -sMINIFY_HTML=0
    --shell-file "${shell}"
    --pre-js "${CMAKE_SOURCE_DIR}/web/pellamo-pre.js"
    --preload-file "${staging}@/assets")
  # emcc names the page after the program; the page is index.html so a folder URL opens it.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rename "${PELLAMO_WEB_DIST}/${target}.html" "${PELLAMO_WEB_DIST}/index.html")
  # The page's own script, which the shell loads beside it.
  if(EXISTS "${CMAKE_SOURCE_DIR}/web/pellamo-page.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pellamo-page.js")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/pellamo-page.js" "${PELLAMO_WEB_DIST}/pellamo-page.js")
  endif()
endfunction()
