# Benchmark programs, listed explicitly.
list(APPEND BENCH_SOURCES
  bench/RenderBench.cpp
)
