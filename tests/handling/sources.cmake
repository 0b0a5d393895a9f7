# Tests in tests/handling.
list(APPEND TEST_SOURCES
  tests/handling/PuzzlePartDragHandlerTest.cpp
)
