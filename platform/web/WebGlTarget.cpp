/*
 * Records a frame's rectangles, clips and clears as commands, with their vertices in one shared
 * array, and replays them through WebGL when Flush runs. Picture and Text hand out references to
 * cached textures, which Copy and CopySprite turn into quads; fills go the same way with a single
 * white texel as their texture. Flush also runs in mid-frame, before a new picture is uploaded or
 * a new text laid out, and EndFrame runs it last, then drops texts long unused. Resize must come
 * before the first drawing, since it sets the viewport, the shader's screen size and the offsets
 * that clips need.
 */
#include "platform/web/WebGlTarget.h"

#include <emscripten.h>

#include "platform/web/TextureUpload.h"

namespace m3 {
namespace {

// Texts not drawn for this many pictures are let go.
constexpr std::uint64_t kTextKeepFrames = 300;
// x, y, u, v, r, g, b, a.
constexpr int kFloatsPerVertex = 8;

// Turns frame pixels, counted from the top-left corner, into clip space, where y points up. On a
// screen 400 wide, x = 100 becomes 100 / 400 * 2 - 1 = -0.5, and y = 0 becomes 1, the top edge.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 screen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0, 1);
}
)";

// Fills need no shader of their own: the white texel times the vertex colour is the plain colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(picture, vUv) * vColor; }
)";

// Returns 0 when the source does not compile, which CreateProgram takes as failure.
GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

WebGlTarget::WebGlTarget(std::function<PictureView(const std::string&)> pictures)
    : pictures_(std::move(pictures)) {
  // Without a program, program_ stays 0: Resize then skips the uniform and Flush throws away what
  // was recorded.
  if (!CreateProgram()) return;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = UploadTexture(1, 1, white);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// Texts own no GL texture: their id is the atlas's, so only pictures and the white texel are
// deleted here. A picture that was not found has id 0, which GL ignores.
WebGlTarget::~WebGlTarget() {
  for (auto& [name, texture] : pictureTextures_) glDeleteTextures(1, &texture.id);
  if (white_ != 0) glDeleteTextures(1, &white_);
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  if (program_ != 0) glDeleteProgram(program_);
}

bool WebGlTarget::CreateProgram() {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vertex == 0 || fragment == 0) return false;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Locations count only if they are bound before linking; the attribute pointers below rely on 0,
  // 1 and 2.
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "uv");
  glBindAttribLocation(program, 2, "color");
  glLinkProgram(program);
  // GL keeps an attached shader until its program goes, so both can be marked for deletion now.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  // Uniforms are written to the program in use, so this comes before the sampler is set here and
  // before Resize sets the screen.
  glUseProgram(program_);
  screenUniform_ = glGetUniformLocation(program_, "screen");
  glUniform1i(glGetUniformLocation(program_, "picture"), 0);
  glGenBuffers(1, &buffer_);
  // The attribute pointers remember the buffer bound when they are set. It also stays bound
  // afterwards, so that Flush can fill it without binding it again.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  // Straight alpha, as the pictures are made: the colour blends, the target's alpha only adds.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

void WebGlTarget::Resize(int canvasHeight, const PixelBox& frame) {
  canvasHeight_ = std::max(1, canvasHeight);
  frameBox_ = frame;
  // GL counts rows from the bottom.
  glViewport(frameBox_.x, canvasHeight_ - frameBox_.y - frameBox_.height, frameBox_.width,
             frameBox_.height);
  if (program_ != 0) {
    glUniform2f(screenUniform_, static_cast<float>(frameBox_.width),
                static_cast<float>(frameBox_.height));
  }
}

void WebGlTarget::Clear() {
  Command command;
  command.kind = Command::kClear;
  commands_.push_back(command);
}

// A null box lifts the clip. With a canvas 1000 high, a frame at y = 100 and a box at y = 50 that
// is 200 high, the scissor's bottom row is 1000 - 100 - 50 - 200 = 650. Negative sizes become 0,
// because glScissor refuses them.
void WebGlTarget::Clip(const PixelBox* box) {
  Command command;
  command.kind = box == nullptr ? Command::kNoClip : Command::kClip;
  if (box != nullptr) {
    // GL counts rows from the bottom of the canvas; the box, from the top of the frame.
    command.box = {frameBox_.x + box->x, canvasHeight_ - frameBox_.y - box->y - box->height,
                   std::max(0, box->width), std::max(0, box->height)};
  }
  commands_.push_back(command);
}

void WebGlTarget::FillOpaque(const PixelBox& box, Color color) {
  color.a = 255;
  Quad(nullptr,
       {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
        static_cast<float>(box.height)},
       {0, 0, 1, 1}, color, false);
}

void WebGlTarget::FillBlended(const PixelRect& rect, Color color) {
  Quad(nullptr, rect, {0, 0, 1, 1}, color, true);
}

TextureRef WebGlTarget::Picture(const std::string& name) {
  auto found = pictureTextures_.find(name);
  if (found == pictureTextures_.end()) {
    Texture texture;
    const PictureView view = pictures_ ? pictures_(name) : PictureView{};
    if (view.rgba != nullptr && view.width > 0 && view.height > 0) {
      Flush();
      texture = {UploadTexture(view.width, view.height, view.rgba), view.width, view.height};
      boundTexture_ = 0;  // the upload bound the new one
    }
    // A missing picture is stored too, with id 0, so its source is asked only once; its reference
    // carries a null handle.
    found = pictureTextures_.emplace(name, texture).first;
  }
  const Texture& t = found->second;
  return {t.id == 0 ? nullptr : &t, t.width, t.height};
}

TextureRef WebGlTarget::Text(const std::string& text, int pixelSize, int wrapWidth) {
  if (pixelSize < 1) return {};
  // The numbers come first and hold no slash, so a text with slashes of its own cannot be mistaken
  // for another key.
  const std::string key = std::to_string(pixelSize) + "/" + std::to_string(wrapWidth) + "/" + text;
  auto found = texts_.find(key);
  if (found == texts_.end()) {
    // Quads already recorded point at places in the atlas, and LayOut may empty it, so they are
    // drawn first.
    Flush();
    CachedText cached;
    boundTexture_ = 0;  // setting characters binds the atlas
    if (!atlas_.LayOut(text, pixelSize, wrapWidth, cached.layout)) {
      // The atlas was full and is empty now: every text is laid out again from it.
      texts_.clear();
      if (!atlas_.LayOut(text, pixelSize, wrapWidth, cached.layout)) return {};
    }
    found = texts_.emplace(key, std::move(cached)).first;
    Texture& t = found->second.texture;
    t.id = atlas_.texture();
    t.width = found->second.layout.width;
    t.height = found->second.layout.height;
    // Taken only now that the layout has moved into the map: the pointer must lead to the stored
    // quads, not the local ones. The returned handle points into this entry too, so it is good
    // only until the entry is dropped.
    t.quads = &found->second.layout.quads;
  }
  found->second.lastUsed = frame_;
  const Texture& t = found->second.texture;
  return {&t, t.width, t.height};
}

// The handle must not be null here. For a text, `source` is ignored; for a picture it picks a part
// in pixels: x = 50 and width 100 of a picture 200 wide give u from 0.25 to 0.75.
void WebGlTarget::Copy(const TextureRef& texture, const PixelBox* source, const PixelRect& dest,
                       Color tint) {
  const auto* t = static_cast<const Texture*>(texture.handle);
  if (t->quads != nullptr) {
    // A text: its characters from the atlas, stretched as the whole text is.
    const float sx = dest.width / static_cast<float>(std::max(1, t->width));
    const float sy = dest.height / static_cast<float>(std::max(1, t->height));
    const Texture atlas{atlas_.texture(), GlyphAtlas::kSide, GlyphAtlas::kSide};
    for (const GlyphAtlas::Quad& q : *t->quads) {
      Quad(&atlas, {dest.x + q.x * sx, dest.y + q.y * sy, q.width * sx, q.height * sy},
           {q.u0, q.v0, q.u1, q.v1}, tint, true);
    }
    return;
  }
  Uv uv{0, 0, 1, 1};
  if (source != nullptr && t->width > 0 && t->height > 0) {
    const auto w = static_cast<float>(t->width);
    const auto h = static_cast<float>(t->height);
    uv = {static_cast<float>(source->x) / w, static_cast<float>(source->y) / h,
          static_cast<float>(source->x + source->width) / w,
          static_cast<float>(source->y + source->height) / h};
  }
  Quad(t, dest, uv, tint, true);
}

// Mirrors by swapping texture coordinates, so the rectangle stays where it is. The handle is
// treated as a whole picture, without looking for a text's quads.
void WebGlTarget::CopySprite(const TextureRef& texture, const PixelRect& dest, Color tint,
                             bool flipX, bool flipY) {
  Uv uv{0, 0, 1, 1};
  if (flipX) std::swap(uv.u0, uv.u1);
  if (flipY) std::swap(uv.v0, uv.v1);
  Quad(static_cast<const Texture*>(texture.handle), dest, uv, tint, true);
}

void WebGlTarget::Quad(const Texture* texture, const PixelRect& r, Uv uv, Color color, bool blend) {
  const GLuint id = texture == nullptr ? white_ : texture->id;
  // A quad joins the last command if texture and blending match; a clip or clear in between starts
  // a new one, which keeps the order. Two white fills in a row make one draw of 12 vertices, and a
  // picture after them starts its own at first = 12.
  if (commands_.empty() || commands_.back().kind != Command::kDraw ||
      commands_.back().texture != id || commands_.back().blend != blend) {
    Command command;
    command.kind = Command::kDraw;
    command.texture = id;
    command.blend = blend;
    command.first = static_cast<GLint>(vertices_.size() / kFloatsPerVertex);
    commands_.push_back(command);
  }
  commands_.back().count += 6;
  const float c[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
  const float x0 = r.x;
  const float y0 = r.y;
  const float x1 = r.x + r.width;
  const float y1 = r.y + r.height;
  // Two triangles that share the diagonal from top right to bottom left.
  const float corners[6][4] = {{x0, y0, uv.u0, uv.v0}, {x1, y0, uv.u1, uv.v0},
                               {x0, y1, uv.u0, uv.v1}, {x1, y0, uv.u1, uv.v0},
                               {x1, y1, uv.u1, uv.v1}, {x0, y1, uv.u0, uv.v1}};
  for (const auto& corner : corners) {
    vertices_.insert(vertices_.end(), corner, corner + 4);
    vertices_.insert(vertices_.end(), c, c + 4);
  }
}

// One upload of every vertex recorded, then the draws, clips and clears in their order. Only the
// state that changes is set: each GL call is a call out of the wasm, and each upload a view of its
// memory that the page's garbage collector must later sweep.
void WebGlTarget::Flush() {
  if (program_ == 0 || commands_.empty()) {
    commands_.clear();
    vertices_.clear();
    return;
  }
  if (!vertices_.empty()) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
  }
  // Blending, texture and scissor stay set in GL between flushes, so a clip replayed in one flush
  // still holds for draws in the next.
  for (const Command& command : commands_) {
    switch (command.kind) {
      case Command::kDraw:
        if (command.blend != blend_) {
          blend_ = command.blend;
          if (blend_) {
            glEnable(GL_BLEND);
          } else {
            glDisable(GL_BLEND);
          }
        }
        if (command.texture != boundTexture_) {
          boundTexture_ = command.texture;
          glBindTexture(GL_TEXTURE_2D, boundTexture_);
        }
        glDrawArrays(GL_TRIANGLES, command.first, command.count);
        break;
      case Command::kClip:
        glEnable(GL_SCISSOR_TEST);
        glScissor(command.box[0], command.box[1], command.box[2], command.box[3]);
        break;
      case Command::kNoClip:
        glDisable(GL_SCISSOR_TEST);
        break;
      case Command::kClear:
        // glClear obeys the scissor, so the clip is lifted to reach the whole canvas, and it stays
        // lifted until the next Clip.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        break;
    }
  }
  commands_.clear();
  vertices_.clear();
}

void WebGlTarget::EndFrame() {
  Flush();
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last used at picture 10 goes when frame_ reaches 311, the first difference above 300.
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace m3
