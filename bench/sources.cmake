# Benchmark programs, listed explicitly.
list(APPEND BENCH_SOURCES
  bench/SettingsBench.cpp
  bench/CatalogueBench.cpp
  bench/OwnPhotoImportBench.cpp
  bench/CoreFrameBench.cpp
  bench/PieceBakeBench.cpp
  bench/PlayFrameBench.cpp
  bench/TurnTapBench.cpp
  bench/RenderBench.cpp
  bench/SoftShadowBench.cpp
  bench/HitTestBench.cpp
  bench/ZoomBench.cpp
  bench/TraySortBench.cpp
  bench/SaveBench.cpp
  bench/BoardBakeBench.cpp
  bench/ProgressRecordsBench.cpp
  bench/MenuBench.cpp
)
