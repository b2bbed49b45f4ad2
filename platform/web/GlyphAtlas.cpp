#include "platform/web/GlyphAtlas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace m3 {
namespace {

// clang-format off
EM_JS(float, m3_glyph_advance, (const char* utf8, int size), {
  const canvas = Module.glyphCanvas || (Module.glyphCanvas = document.createElement("canvas"));
  const g = canvas.getContext("2d");
  g.font = size + "px DejaVu Sans, Roboto, Noto Sans, Helvetica Neue, Arial, sans-serif";
  return g.measureText(UTF8ToString(utf8)).width;
});

// Sets the character white on a transparent canvas of the glyph's size and copies it into the
// atlas (bound to TEXTURE_2D) at x, y.
EM_JS(void, m3_glyph_draw, (const char* utf8, int size, int margin, int width, int height, int x, int y), {
  const canvas = Module.glyphCanvas;
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext("2d");
  g.font = size + "px DejaVu Sans, Roboto, Noto Sans, Helvetica Neue, Arial, sans-serif";
  g.fillStyle = "#fff";
  g.textBaseline = "middle";
  g.fillText(UTF8ToString(utf8), margin, height / 2);
  GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, x, y, GLctx.RGBA, GLctx.UNSIGNED_BYTE, canvas);
});
// clang-format on

int LineHeight(int pixelSize) {
  return static_cast<int>(std::ceil(static_cast<float>(pixelSize) * 1.17f));
}

// The text cut into characters (UTF-8 sequences).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  x_ = 0;
  y_ = 0;
  rowHeight_ = 0;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(const std::string& character, int pixelSize) {
  const std::string key = std::to_string(pixelSize) + "/" + character;
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return &found->second;
  if (texture_ == 0) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  Glyph glyph;
  glyph.advance = m3_glyph_advance(character.c_str(), pixelSize);
  glyph.margin = static_cast<int>(std::ceil(static_cast<float>(pixelSize) * 0.25f));
  glyph.width = static_cast<int>(std::ceil(glyph.advance)) + 2 * glyph.margin;
  glyph.height = LineHeight(pixelSize);
  if (glyph.width > kSide || glyph.height > kSide) return nullptr;
  // Shelves: left to right, then a new row under the tallest of the last.
  if (x_ + glyph.width > kSide) {
    x_ = 0;
    y_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (y_ + glyph.height > kSide) return nullptr;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Cleared first: the place may have held a glyph before the atlas was last emptied.
  const std::vector<unsigned char> clear(
      static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height) * 4, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x_, y_, glyph.width, glyph.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  clear.data());
  m3_glyph_draw(character.c_str(), pixelSize, glyph.margin, glyph.width, glyph.height, x_, y_);
  const auto side = static_cast<float>(kSide);
  glyph.u0 = static_cast<float>(x_) / side;
  glyph.v0 = static_cast<float>(y_) / side;
  glyph.u1 = static_cast<float>(x_ + glyph.width) / side;
  glyph.v1 = static_cast<float>(y_ + glyph.height) / side;
  x_ += glyph.width + 1;
  rowHeight_ = std::max(rowHeight_, glyph.height);
  return &glyphs_.emplace(key, glyph).first->second;
}

bool GlyphAtlas::LayOut(const std::string& text, int pixelSize, int wrapWidth, Layout& out) {
  struct Line {
    std::vector<std::pair<const Glyph*, float>> glyphs;  // with their pen positions
    float width = 0.0f;
  };
  std::vector<Line> lines(1);
  const Glyph* space = Get(" ", pixelSize);
  if (space == nullptr) {
    Reset();
    return false;
  }
  std::vector<std::string> word;
  const auto placeWord = [&]() -> bool {
    std::vector<const Glyph*> glyphs;
    float width = 0.0f;
    for (const std::string& c : word) {
      const Glyph* g = Get(c, pixelSize);
      if (g == nullptr) return false;
      glyphs.push_back(g);
      width += g->advance;
    }
    Line* line = &lines.back();
    const float gap = line->glyphs.empty() ? 0.0f : space->advance;
    if (!line->glyphs.empty() && line->width + gap + width > static_cast<float>(wrapWidth)) {
      lines.emplace_back();
      line = &lines.back();
    }
    float pen = line->width + (line->glyphs.empty() ? 0.0f : space->advance);
    for (const Glyph* g : glyphs) {
      line->glyphs.emplace_back(g, pen);
      pen += g->advance;
    }
    line->width = pen;
    word.clear();
    return true;
  };
  for (const std::string& c : Characters(text)) {
    if (c == " " || c == "\n") {
      if (!placeWord()) {
        Reset();
        return false;
      }
      if (c == "\n") lines.emplace_back();
      continue;
    }
    word.push_back(c);
  }
  if (!placeWord()) {
    Reset();
    return false;
  }
  const int lineHeight = LineHeight(pixelSize);
  float widest = 1.0f;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  out.width = static_cast<int>(std::ceil(widest));
  out.height = lineHeight * static_cast<int>(lines.size());
  out.quads.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float left = (static_cast<float>(out.width) - lines[i].width) * 0.5f;
    const float top = static_cast<float>(lineHeight) * static_cast<float>(i);
    for (const auto& [g, pen] : lines[i].glyphs) {
      out.quads.push_back({left + pen - static_cast<float>(g->margin), top,
                           static_cast<float>(g->width), static_cast<float>(g->height), g->u0,
                           g->v0, g->u1, g->v1});
    }
  }
  return true;
}

}  // namespace m3
