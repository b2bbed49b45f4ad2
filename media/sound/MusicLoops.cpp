/*
 * Composes three pieces of looping music from short descriptions and lists them by name with their
 * lengths. For each bar, a Composer lays pad, bass and tune, and where the song asks for them
 * arpeggio and drums, into one shared Mix, which is finished after the last bar. Notes are written
 * as scale degrees and become pitches only in Pitch, so one set of patterns serves every key and
 * scale. The tune is drawn from a seeded generator, and each call starts a new Composer, so a song
 * comes out with the same notes every time.
 */
#include <array>
#include <cstdint>
#include <vector>

#include "media/sound/SoundRecipes.h"
#include "media/sound/Synth.h"

namespace m3::synth {
namespace {

constexpr int kMusicPeak = 22000;
// Semitones above the tonic for degrees 0 to 6; Pitch adds the octaves.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

struct Hit {
  int eighth;   // position in the bar
  int eighths;  // length
};

struct Song {
  // It must also be even, because Eighth halves it: 21000 gives 10500 frames.
  int beatFrames;  // 44100 × 60 / tempo, a whole number for every tempo used
  int key;         // the tonic, MIDI number around middle C
  const std::array<int, 7>* scale;
  // Counted from 0, so 4 is the chord on the fifth note of the scale. The number of entries is the
  // number of bars.
  std::vector<int> chords;  // the scale degree each bar's chord stands on
  std::vector<Hit> rhythm;  // the tune's rhythm, the same every bar
  std::uint32_t seed;       // the tune's notes
  bool drums;
  bool arpeggio;
};

class Composer {
 public:
  // Keeps a reference, so the song must outlive the composer; the songs here are statics. Members
  // are set up in the order they are declared, and mix_ needs barFrames_ before it.
  explicit Composer(const Song& song)
      : song_(song),
        barFrames_(std::int64_t{song.beatFrames} * 4),
        mix_(barFrames_ * static_cast<std::int64_t>(song.chords.size()), true),
        state_(song.seed) {}

  PcmClip Compose() {
    for (std::size_t bar = 0; bar < song_.chords.size(); ++bar) {
      std::int64_t start = barFrames_ * static_cast<std::int64_t>(bar);
      int chord = song_.chords[bar];
      Pad(start, chord);
      Bass(start, chord);
      Tune(start, chord);
      if (song_.arpeggio) Arpeggio(start, chord);
      if (song_.drums) Drums(start);
    }
    return mix_.Finish(kMusicPeak);
  }

 private:
  std::int64_t Eighth() const { return song_.beatFrames / 2; }

  int Pitch(int degree) const {
    // Rounds down for negative degrees too, so the index stays in 0 ... 6. Degree -1 gives octave
    // -1 and index 6, the note just below the tonic; plain division would give index -1.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int inScale = degree - octave * 7;
    return song_.key + 12 * octave + (*song_.scale)[static_cast<std::size_t>(inScale)];
  }

  // Returns 0 ... below - 1 for a positive `below`. Only Tune draws, so changes to the other
  // voices leave the melody as it is.
  int Draw(int below) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(below));
  }

  void Pad(std::int64_t start, int chord) {
    int pan = 80;
    for (int voice = 0; voice < 3; ++voice) {
      // Every other scale degree, 0, 2 and 4 above the chord's own, makes a triad, here an octave
      // down.
      std::uint32_t step = NoteStep(Pitch(chord + 2 * voice) - 12);
      // Each voice sounds twice, the second about a fourteen-hundredth sharper, so the pair beats
      // slowly. The six tones are spread over pans 80 to 175, evenly around the middle.
      for (std::uint32_t detune : {step, step + step / 1400}) {
        Tone tone;
        tone.start = start;
        // Runs 250 ms into the next bar, so one chord fades while the next swells in over its 180
        // ms attack.
        tone.length = barFrames_ + Ms(250);
        tone.step = detune;
        tone.harmonics = {32767, 5000, 0, 0};
        tone.gain = 4200;
        tone.pan = pan;
        tone.attack = Ms(180);
        tone.release = Ms(400);
        mix_.Add(tone);
        pan += 19;
      }
    }
  }

  void Bass(std::int64_t start, int chord) {
    for (int beat : {0, 2, 3}) {
      Tone tone;
      tone.start = start + std::int64_t{song_.beatFrames} * beat;
      // The last note is cut to half a beat, which leaves a gap before the next bar; beat 1 is
      // silent as well.
      tone.length = beat == 3 ? Eighth() : song_.beatFrames;
      tone.step = NoteStep(Pitch(chord) - 24);
      tone.harmonics = {32767, 10000, 4000, 0};
      tone.gain = 13000;
      tone.attack = Ms(6);
      tone.decay = Ms(220);
      tone.release = Ms(60);
      mix_.Add(tone);
    }
  }

  // A walk over the scale that lands on a tone of the chord on the first note of each bar.
  void Tune(std::int64_t start, int chord) {
    bool first = true;
    for (const Hit& hit : song_.rhythm) {
      if (first) {
        // An octave above the chord, plus 0, 2 or 4: its root, third or fifth.
        degree_ = chord + 7 + 2 * Draw(3);
        first = false;
      } else {
        degree_ += Draw(5) - 2;
        // The limits push back by two steps and do not clamp: 5 - 2 = 3 goes back to 5. A bar may
        // open above 15, at 17 over chord 6, and the walk then climbs no higher, since 17 + 2 = 19
        // returns to 17.
        if (degree_ < 5) degree_ += 2;
        if (degree_ > 15) degree_ -= 2;
      }
      Tone tone;
      tone.start = start + Eighth() * hit.eighth;
      // The extra 60 ms lets a note overlap the one that follows it.
      tone.length = Eighth() * hit.eighths + Ms(60);
      tone.step = NoteStep(Pitch(degree_));
      tone.harmonics = {32767, 7000, 2500, 0};
      tone.gain = 11000;
      tone.pan = 150;
      tone.attack = Ms(8);
      tone.decay = Ms(200);
      tone.release = Ms(70);
      mix_.Add(tone);
    }
  }

  void Arpeggio(std::int64_t start, int chord) {
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Up the chord to its octave and back, one entry for each eighth of the bar; the last one
      // jumps to the fifth.
      const int shape[] = {0, 2, 4, 7, 4, 2, 0, 4};
      Tone tone;
      tone.start = start + Eighth() * eighth;
      tone.length = Eighth();
      tone.step = NoteStep(Pitch(chord + shape[eighth]));
      tone.harmonics = {32767, 0, 3000, 0};
      tone.gain = 5000;
      tone.pan = 96;
      tone.attack = Ms(5);
      tone.decay = Ms(90);
      tone.release = Ms(40);
      mix_.Add(tone);
    }
  }

  void Drums(std::int64_t start) {
    for (int beat : {0, 2}) {
      Tone kick;
      kick.start = start + std::int64_t{song_.beatFrames} * beat;
      kick.length = Ms(200);
      kick.step = HertzStep(150);
      kick.endStep = HertzStep(48);
      kick.slide = Ms(70);
      kick.gain = 20000;
      kick.attack = Ms(2);
      kick.decay = Ms(80);
      kick.release = Ms(60);
      mix_.Add(kick);
    }
    // Odd eighths fall between the beats, so the hats never coincide with a kick.
    for (int eighth = 1; eighth < 8; eighth += 2) {
      Tone hat;
      hat.start = start + Eighth() * eighth;
      hat.length = Ms(60);
      hat.noise = true;
      // Gives the four hats of a bar different noise, 980 for the first and 2934 for the second,
      // repeated in every bar.
      hat.noiseSeed = static_cast<std::uint32_t>(eighth) * 977u + 3u;
      hat.gain = 3500;
      hat.pan = 170;
      hat.attack = Ms(2);
      hat.decay = Ms(15);
      hat.release = Ms(30);
      mix_.Add(hat);
    }
  }

  const Song& song_;
  std::int64_t barFrames_;
  Mix mix_;
  std::uint32_t state_;
  int degree_ = 7;
};

// 126 beats a minute, eight bars: 15.2 s in C major, with drums.
const Song& Bright() {
  // The hits of a bar fill its eight eighths: 2 + 1 + 1 + 2 + 2. The final chord, on degree 4,
  // leads back to degree 0 when the loop restarts.
  static const Song song{
      21000, 60,   &kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
      11,    true, false};
  return song;
}

// 105 beats a minute, four bars: 9.1 s in A minor, calm, with a rolling arpeggio.
const Song& Calm() {
  static const Song song{25200, 57,    &kMinor, {0, 5, 2, 6}, {{0, 3}, {3, 1}, {4, 4}},
                         23,    false, true};
  return song;
}

// 140 beats a minute, eight bars: 13.7 s in F major, busy.
const Song& Busy() {
  static const Song song{18900,
                         65,
                         &kMajor,
                         {0, 5, 1, 4, 0, 5, 3, 4},
                         {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
                         37,
                         true,
                         true};
  return song;
}

// Whole bars of four beats.
std::int64_t Frames(const Song& song) {
  // The same product that sizes the Mix in Composer; the two must stay equal for the listed length
  // to be true.
  return std::int64_t{song.beatFrames} * 4 * static_cast<std::int64_t>(song.chords.size());
}

// The length is worked out at once, but the music is composed only when the lambda is called, and
// anew on each call. The lambda copies a plain function pointer, so nothing it holds can dangle.
SoundRecipe RecipeOf(const Song& (*song)()) {
  return {Frames(song()), [song] { return Composer(song()).Compose(); }};
}

}  // namespace

const std::map<std::string, SoundRecipe>& MusicRecipes() {
  static const std::map<std::string, SoundRecipe> recipes = {
      {"music1", RecipeOf(Bright)}, {"music2", RecipeOf(Calm)}, {"music3", RecipeOf(Busy)}};
  return recipes;
}

}  // namespace m3::synth
