#include "platform/web/GlyphAtlas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/web/TextureUpload.h"

namespace m3 {
namespace {

// The labels' font: the first of these families the browser has, found once. A font string
// naming families the browser lacks costs a search for each of them at every new size, so the
// string names the one found alone. Whether a family is there shows in the width of a test
// text, which differs from both fallbacks' only then.
// Characters are measured on a canvas of their own and set on one the processor keeps (read
// back often): a canvas of the graphics processor's would have to be waited for before every
// copy into the atlas, and one resized for every character would be made anew each time.
// clang-format off
EM_JS(float, m3_glyph_advance, (const char* utf8, int size), {
  if (!Module.glyphs) {
    const measure = document.createElement("canvas").getContext("2d");
    const draw = document.createElement("canvas").getContext("2d", {willReadFrequently: true});
    const width = font => {
      measure.font = font;
      return measure.measureText("mmmmmmmmmmlli0WQ").width;
    };
    const fallbacks = ["monospace", "serif"].map(f => [f, width("32px " + f)]);
    const found = ["DejaVu Sans", "Roboto", "Noto Sans", "Helvetica Neue", "Arial"].find(
        family => fallbacks.every(([f, w]) => width('32px "' + family + '", ' + f) !== w));
    Module.glyphs = {measure: measure, draw: draw, family: found ? '"' + found + '"' : "sans-serif"};
  }
  const glyphs = Module.glyphs;
  glyphs.measure.font = size + "px " + glyphs.family;
  return glyphs.measure.measureText(UTF8ToString(utf8)).width;
});

// Sets the character white on transparent and copies its width x height pixels into the atlas
// (bound to TEXTURE_2D) at x, y.
EM_JS(void, m3_glyph_draw, (const char* utf8, int size, int margin, int width, int height, int x, int y), {
  const glyphs = Module.glyphs;
  const canvas = glyphs.draw.canvas;
  if (canvas.width < width || canvas.height < height) {
    canvas.width = Math.max(canvas.width, width);
    canvas.height = Math.max(canvas.height, height);
  }
  const g = glyphs.draw;
  g.clearRect(0, 0, width, height);
  g.font = size + "px " + glyphs.family;
  g.fillStyle = "#fff";
  g.textBaseline = "middle";
  g.fillText(UTF8ToString(utf8), margin, height / 2);
  const pixels = g.getImageData(0, 0, width, height).data;
  GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, x, y, width, height, GLctx.RGBA, GLctx.UNSIGNED_BYTE,
                      new Uint8Array(pixels.buffer, pixels.byteOffset, pixels.length));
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
  // Made anew, all transparent: a character's neighbourhood, which filtering reaches into, must
  // not hold pieces of the characters there before.
  if (texture_ != 0) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glyphs_.clear();
  foreseenSizes_.clear();
  ahead_.clear();
  x_ = 0;
  y_ = 0;
  rowHeight_ = 0;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(const std::string& character, int pixelSize) {
  const std::string key = std::to_string(pixelSize) + "/" + character;
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return &found->second;
  if (texture_ == 0) texture_ = UploadTexture(kSide, kSide, nullptr);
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

int GlyphAtlas::SetSize(int pixelSize) {
  const std::vector<int>& rungs = SetSizes();
  const auto rung = std::lower_bound(rungs.begin(), rungs.end(), pixelSize);
  return rung == rungs.end() || pixelSize <= kExactUpTo ? pixelSize : *rung;
}

const std::vector<int>& GlyphAtlas::SetSizes() {
  static const std::vector<int> rungs = [] {
    std::vector<int> out;
    for (int step = 0;; ++step) {
      const auto size = static_cast<int>(
          std::lround(kExactUpTo * std::pow(2.0, static_cast<double>(step) / kRungsPerOctave)));
      if (size > kLargestRung) break;
      if (out.empty() || size > out.back()) out.push_back(size);
    }
    return out;
  }();
  return rungs;
}

void GlyphAtlas::Warm(int pixelSize) { m3_glyph_advance(" ", pixelSize); }

void GlyphAtlas::Foresee(const std::string& text, int setSize) {
  if (setSize <= kExactUpTo || text.find_first_of(kDigits) == std::string::npos) return;
  const std::vector<int>& rungs = SetSizes();
  auto rung = std::lower_bound(rungs.begin(), rungs.end(), setSize);
  for (int k = 0; k <= kForeseenRungs && rung != rungs.end(); ++k, ++rung) {
    if (!foreseenSizes_.insert(*rung).second) continue;
    ahead_.emplace_back(*rung, " ");  // every text sets it first
    for (const char* c = kDigits; *c != '\0'; ++c) ahead_.emplace_back(*rung, std::string(1, *c));
  }
}

bool GlyphAtlas::SetAhead() {
  // Half the atlas stays for the texts that are shown.
  if (y_ + rowHeight_ > kSide / 2) ahead_.clear();
  while (!ahead_.empty()) {
    const auto [size, character] = ahead_.front();
    ahead_.pop_front();
    if (glyphs_.contains(std::to_string(size) + "/" + character)) continue;
    if (Get(character, size) == nullptr) ahead_.clear();
    return true;
  }
  return false;
}

bool GlyphAtlas::LayOut(const std::string& text, int pixelSize, int wrapWidth, Layout& out) {
  const int setSize = SetSize(pixelSize);
  const float shrink = static_cast<float>(pixelSize) / static_cast<float>(setSize);
  if (!LayOutSet(text, setSize, static_cast<float>(wrapWidth) / shrink, out)) return false;
  Foresee(text, setSize);
  if (setSize == pixelSize) return true;
  for (Quad& q : out.quads) {
    q.x *= shrink;
    q.y *= shrink;
    q.width *= shrink;
    q.height *= shrink;
  }
  out.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(out.width) * shrink)));
  out.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(out.height) * shrink)));
  return true;
}

bool GlyphAtlas::LayOutSet(const std::string& text, int pixelSize, float wrapWidth, Layout& out) {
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
    if (!line->glyphs.empty() && line->width + gap + width > wrapWidth) {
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
