# Sources of src/platform/audio, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/audio/Audio.cpp
  src/platform/audio/AudioClip.cpp
  src/platform/audio/AudioSource.cpp
  src/platform/audio/OggLength.cpp
  src/platform/audio/RecordingAudio.cpp
  src/platform/audio/SdlMixerAudio.cpp
)
