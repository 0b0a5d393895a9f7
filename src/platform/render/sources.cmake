# Sources of src/platform/render, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/render/Font.cpp
  src/platform/render/FrameChangeDetector.cpp
  src/platform/render/FontLibrary.cpp
  src/platform/render/Image.cpp
  src/platform/render/ImageIO.cpp
  src/platform/render/PhotoDecoder.cpp
  src/platform/render/PhotoDecoderJpeg.cpp
  src/platform/render/PhotoDecoderPng.cpp
  src/platform/render/PlaceholderTexture.cpp
  src/platform/render/QuadBatch.cpp
  src/platform/render/RecordingRenderer.cpp
  src/platform/render/RenderTypes.cpp
  src/platform/render/RichText.cpp
  src/platform/render/SdlRenderer.cpp
  src/platform/render/SquareReducer.cpp
  src/platform/render/TextLayout.cpp
  src/platform/render/Texture.cpp
  src/platform/render/Window.cpp
)
