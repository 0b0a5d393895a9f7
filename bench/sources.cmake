# Benchmark programs, listed explicitly.
list(APPEND BENCH_SOURCES
  bench/SettingsBench.cpp
  bench/CoreFrameBench.cpp
  bench/HitTestBench.cpp
)
