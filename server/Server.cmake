# The game server (built when libpq and hiredis are present; the game never needs them).
# Each feature folder lists its sources in a sources.cmake beside them.
set(SERVER_SOURCES)
foreach(dir core rooms sync daily)
  include(server/src/${dir}/sources.cmake)
endforeach()
list(APPEND SERVER_SOURCES server/src/Features.cpp)

add_library(pellamo_server_lib STATIC ${SERVER_SOURCES})
target_include_directories(pellamo_server_lib PUBLIC server/src)
target_link_libraries(pellamo_server_lib PUBLIC pellamo_rules PkgConfig::HTTPLIB PkgConfig::LIBPQ
  PkgConfig::HIREDIS nlohmann_json::nlohmann_json OpenSSL::Crypto Threads::Threads)
pellamo_target_options(pellamo_server_lib)

add_executable(pellamo-server server/src/main.cpp)
target_link_libraries(pellamo-server PRIVATE pellamo_server_lib)
pellamo_target_options(pellamo-server)

if(PELLAMO_TESTS)
  set(SERVER_TEST_SOURCES)
  include(server/tests/sources.cmake)
  add_executable(pellamo_server_tests ${SERVER_TEST_SOURCES} tests/support/OnlineEngines.cpp)
  target_include_directories(pellamo_server_tests PRIVATE tests server/tests)
  target_link_libraries(pellamo_server_tests PRIVATE pellamo_server_lib GTest::gtest GTest::gtest_main)
  target_compile_definitions(pellamo_server_tests PRIVATE PELLAMO_SERVER_EXE="$<TARGET_FILE:pellamo-server>")
  add_dependencies(pellamo_server_tests pellamo-server)
  pellamo_target_options(pellamo_server_tests)
  gtest_discover_tests(pellamo_server_tests DISCOVERY_MODE PRE_TEST)
  # The game's own tests drive real servers too (co-op, sync).
  target_compile_definitions(pellamo_tests PRIVATE PELLAMO_SERVER_EXE="$<TARGET_FILE:pellamo-server>")
  add_dependencies(pellamo_tests pellamo-server)
endif()

if(PELLAMO_BENCH)
  add_executable(pellamo_server_bench server/bench/OnlineBench.cpp tests/support/OnlineEngines.cpp)
  target_include_directories(pellamo_server_bench PRIVATE tests server/tests)
  target_link_libraries(pellamo_server_bench PRIVATE PkgConfig::HTTPLIB nlohmann_json::nlohmann_json Threads::Threads)
  target_compile_definitions(pellamo_server_bench PRIVATE PELLAMO_SERVER_EXE="$<TARGET_FILE:pellamo-server>")
  add_dependencies(pellamo_server_bench pellamo-server)
  pellamo_target_options(pellamo_server_bench)
endif()
