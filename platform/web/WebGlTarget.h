#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/view/Assets.h"
#include "platform/view/DrawTarget.h"
#include "platform/web/GlyphAtlas.h"

namespace m3 {

// The scene walk onto the page's WebGL canvas: every picture a texture of its own, drawn as
// tinted quads batched until the texture or the blending changes, the frame's vertices uploaded
// at once. Labels are laid out
// from a glyph atlas that the browser's own text engine fills (GlyphAtlas).
class WebGlTarget : public DrawTarget {
 public:
  explicit WebGlTarget(std::function<PictureView(const std::string&)> pictures);
  WebGlTarget(const WebGlTarget&) = delete;
  WebGlTarget& operator=(const WebGlTarget&) = delete;
  ~WebGlTarget() override;

  // False when the canvas gives no WebGL context.
  [[nodiscard]] bool available() const { return program_ != 0; }
  // The canvas's backing height, and the part of it the game draws in (its screen).
  void Resize(int canvasHeight, const PixelBox& frame);
  // Sets one character ahead that a label will likely want soon; false when none waits.
  bool PrepareText() {
    boundTexture_ = 0;  // setting characters binds the atlas
    return atlas_.SetAhead();
  }

  void Clear() override;
  void Clip(const PixelBox* box) override;
  void FillOpaque(const PixelBox& box, Color color) override;
  void FillBlended(const PixelRect& rect, Color color) override;
  TextureRef Picture(const std::string& name) override;
  TextureRef Text(const std::string& text, int pixelSize, int wrapWidth) override;
  void Copy(const TextureRef& texture, const PixelBox* source, const PixelRect& dest,
            Color tint) override;
  void CopySprite(const TextureRef& texture, const PixelRect& dest, Color tint, bool flipX,
                  bool flipY) override;
  void EndFrame() override;

 private:
  struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    const std::vector<GlyphAtlas::Quad>* quads = nullptr;  // a text: its characters
  };
  struct CachedText {
    GlyphAtlas::Layout layout;
    Texture texture;
    std::uint64_t lastUsed = 0;
  };
  struct Uv {
    float u0, v0, u1, v1;
  };
  // What the frame asks for, in order, carried out at once by Flush.
  struct Command {
    enum Kind { kDraw, kClip, kNoClip, kClear } kind = kDraw;
    GLuint texture = 0;  // a draw: its texture, blending and vertices
    bool blend = true;
    GLint first = 0;
    GLsizei count = 0;
    std::array<GLint, 4> box{};  // a clip: the scissor box
  };
  bool CreateProgram();
  void Quad(const Texture* texture, const PixelRect& rect, Uv uv, Color color, bool blend);
  void Flush();

  std::function<PictureView(const std::string&)> pictures_;
  GLuint program_ = 0;
  GLuint buffer_ = 0;
  GLuint white_ = 0;
  GLint screenUniform_ = -1;
  int canvasHeight_ = 1;
  PixelBox frameBox_{0, 0, 1, 1};
  std::map<std::string, Texture> pictureTextures_;
  GlyphAtlas atlas_;
  std::map<std::string, CachedText> texts_;
  std::uint64_t frame_ = 0;
  std::vector<float> vertices_;
  std::vector<Command> commands_;
  GLuint boundTexture_ = 0;  // what GL has now: set by the draws, and by uploads
  bool blend_ = false;
};

}  // namespace m3
