# Sources of the game executable: main() alone, and the app's classes in a library.
list(APPEND APP_SOURCES
  src/app/main.cpp
)
list(APPEND APP_LIBRARY_SOURCES
  src/app/App.cpp
  src/app/AppLoop.cpp
  src/app/CommandLine.cpp
  src/app/FramePacer.cpp
  src/app/ControlChannel.cpp
  src/app/ControlCommand.cpp
  src/app/SoundsDump.cpp
  src/app/StateDump.cpp
)
# The browser build's frame loop and the page's end of the automation channel.
list(APPEND APP_WEB_SOURCES
  src/app/AppWeb.cpp
)
