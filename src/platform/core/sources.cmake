# Sources of src/platform/core, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/core/Component.cpp
  src/platform/core/ComponentTypeId.cpp
  src/platform/core/Engine.cpp
  src/platform/core/Geometry.cpp
  src/platform/core/Log.cpp
  src/platform/core/MainThread.cpp
  src/platform/core/MathUtil.cpp
  src/platform/core/MemoryUse.cpp
  src/platform/core/Node.cpp
  src/platform/core/Object.cpp
  src/platform/core/ProcessState.cpp
  src/platform/core/Random.cpp
  src/platform/core/Scene.cpp
  src/platform/core/SceneManager.cpp
  src/platform/core/Screen.cpp
  src/platform/core/Sequence.cpp
  src/platform/core/Time.cpp
)
