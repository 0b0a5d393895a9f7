# Every test folder lists its own sources.
foreach(dir support platform/core platform/io platform/render platform/ui platform/input platform/audio platform/sdk
            catalogue pieceimage board handling menus shell services sync scenes access app)
  include(tests/${dir}/sources.cmake)
endforeach()
