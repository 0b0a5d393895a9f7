# libFuzzer targets: every fuzz/*.cpp is one target, built with clang against the game's own
# libraries (instrumented for the fuzzer, AddressSanitizer and UBSan). Only with PELLAMO_FUZZ=ON,
# in a build folder of its own (`make fuzz`), so the ordinary build never needs clang.
file(GLOB PELLAMO_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
add_library(pellamo_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/fuzz/support/FuzzSupport.cpp)
target_include_directories(pellamo_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/fuzz)
target_include_directories(pellamo_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/tests) # support/BoardSceneSetup.h
target_link_libraries(pellamo_fuzz_support PUBLIC pellamo_app)
target_compile_definitions(pellamo_fuzz_support PUBLIC PELLAMO_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
pellamo_target_options(pellamo_fuzz_support)
foreach(source ${PELLAMO_FUZZ_TARGETS})
  get_filename_component(name ${source} NAME_WE)
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE pellamo_fuzz_support)
  pellamo_target_options(fuzz_${name})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()
