#pragma once

#include <GLES2/gl2.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace m3 {

// Every character the labels use, set once per pixel size by the browser's text engine and
// kept in one texture, so a label whose text changes (a score) costs a layout and no text
// setting or upload, and every label draws from the same texture.
class GlyphAtlas {
 public:
  static constexpr int kSide = 2048;

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // its place in the atlas, 0 to 1
    int width = 0;                         // pixels, the margins included
    int height = 0;
    int margin = 0;        // left of the pen position, for strokes that reach back
    float advance = 0.0f;  // where the next character starts
  };
  // A placed character of a laid-out text, in the text's own pixels.
  struct Quad {
    float x, y, width, height;
    float u0, v0, u1, v1;
  };
  struct Layout {
    int width = 1;
    int height = 1;
    std::vector<Quad> quads;
  };

  GlyphAtlas() = default;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  [[nodiscard]] GLuint texture() const { return texture_; }
  // Wrapped at `wrapWidth` pixels, each line centred, as the window's labels are. False when the
  // atlas is full: it is emptied, and whatever was laid out from it must be laid out again.
  bool LayOut(const std::string& text, int pixelSize, int wrapWidth, Layout& out);

  // Characters are set at a few sizes only, each a twelfth of an octave above the last, and a
  // text between two is set at the larger and drawn shrunk (by at most 6 %): the first
  // character at a new size costs the browser milliseconds, and a label that pulses or grows
  // passes through a new size every frame. Small sizes, where shrinking would blur, are exact.
  static constexpr int kExactUpTo = 24;
  static constexpr int kRungsPerOctave = 12;
  static constexpr int kLargestRung = 512;
  [[nodiscard]] static int SetSize(int pixelSize);
  [[nodiscard]] static const std::vector<int>& SetSizes();
  // Makes the browser ready to set characters at this size, so that the first of them costs
  // what any other does.
  static void Warm(int pixelSize);
  // Sets one character that a laid-out text will likely want soon: a text with digits (a
  // score, a count) changes them, and a pulse grows it through the next rungs. False when none
  // waits, or once half the atlas is taken (the rest stays for the texts shown).
  bool SetAhead();

 private:
  static constexpr const char* kDigits = "0123456789";
  static constexpr int kForeseenRungs = 3;  // above the text's own: a pulse grows it by 15 %

  bool LayOutSet(const std::string& text, int pixelSize, float wrapWidth, Layout& out);
  void Foresee(const std::string& text, int setSize);
  const Glyph* Get(const std::string& character, int pixelSize);
  void Reset();

  GLuint texture_ = 0;
  std::map<std::string, Glyph> glyphs_;  // by size and character
  int x_ = 0;
  int y_ = 0;
  int rowHeight_ = 0;
  std::set<int> foreseenSizes_;
  std::deque<std::pair<int, std::string>> ahead_;  // size and character
};

}  // namespace m3
