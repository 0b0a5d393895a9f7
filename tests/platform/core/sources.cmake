# Tests in tests/platform/core.
list(APPEND TEST_SOURCES
  tests/platform/core/ClockAndRandomTest.cpp
  tests/platform/core/CompatTest.cpp
  tests/platform/core/ComponentLookupTest.cpp
  tests/platform/core/FrameListsTest.cpp
  tests/platform/core/LifecycleTest.cpp
  tests/platform/core/LogTest.cpp
  tests/platform/core/MathUtilTest.cpp
  tests/platform/core/NodeTransformTest.cpp
  tests/platform/core/ProcessLocalTest.cpp
  tests/platform/core/SceneManagerTest.cpp
  tests/platform/core/SequenceTest.cpp
)
