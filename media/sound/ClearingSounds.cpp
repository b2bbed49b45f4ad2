/*
 * Synthesises five short effects and lists them by name for lookup. Each function describes its
 * tones, adds them to a Mix of fixed length and returns what Finish makes of it. The table holds
 * the functions themselves, so building it renders no sound; that happens when a recipe's function
 * is called.
 */
#include "media/sound/SoundRecipes.h"
#include "media/sound/Synth.h"

namespace m3::synth {
namespace {

// All five effects pass this to Finish, a higher figure than the 22000 of the music loops.
constexpr int kEffectPeak = 26000;

// A bright pop that slides up, like a bubble bursting.
PcmClip Pop() {
  Mix mix(Ms(140), false);
  Tone tone;
  tone.length = Ms(140);
  tone.step = HertzStep(520);
  tone.endStep = HertzStep(1240);
  tone.slide = Ms(60);
  tone.harmonics = {32767, 6000, 0, 0};
  tone.attack = Ms(4);
  tone.decay = Ms(40);
  tone.release = Ms(40);
  mix.Add(tone);
  return mix.Finish(kEffectPeak);
}

// Two bell partials struck together.
PcmClip Chime() {
  Mix mix(Ms(320), false);
  // Seven semitones apart, a fifth. The pans lie 28 to either side of 128, and the upper note has
  // the lower gain.
  for (int note : {88, 95}) {
    Tone tone;
    tone.length = Ms(320);
    tone.step = NoteStep(note);
    tone.harmonics = {32767, 0, 5000, 0};
    tone.attack = Ms(3);
    tone.decay = Ms(70);
    tone.release = Ms(90);
    tone.pan = note == 88 ? 100 : 156;
    tone.gain = note == 88 ? 32767 : 20000;
    mix.Add(tone);
  }
  return mix.Finish(kEffectPeak);
}

// A quick rising pair of hollow blips.
PcmClip Blip() {
  Mix mix(Ms(190), false);
  int at = 0;
  for (int note : {84, 91}) {
    Tone tone;
    tone.start = Ms(at);
    tone.length = Ms(100);
    tone.step = NoteStep(note);
    tone.harmonics = {32767, 0, 10000, 0};
    tone.attack = Ms(4);
    tone.decay = Ms(50);
    tone.release = Ms(30);
    mix.Add(tone);
    // In milliseconds, like the lengths. The second blip starts 15 ms before the first ends and is
    // over at 185, inside the 190 of the mix.
    at += 85;
  }
  return mix.Finish(kEffectPeak);
}

// A puff of hiss with a falling sparkle of high notes.
PcmClip Sparkle() {
  Mix mix(Ms(260), false);
  Tone hiss;
  hiss.length = Ms(180);
  hiss.noise = true;
  // A fixed seed, so the hiss does not depend on earlier sounds.
  hiss.noiseSeed = 7;
  hiss.gain = 9000;
  hiss.attack = Ms(6);
  hiss.decay = Ms(30);
  hiss.release = Ms(60);
  mix.Add(hiss);
  int at = 0;
  for (int note : {100, 96, 93, 88}) {
    Tone tone;
    tone.start = Ms(at);
    tone.length = Ms(110);
    tone.step = NoteStep(note);
    tone.attack = Ms(3);
    tone.decay = Ms(35);
    tone.release = Ms(40);
    tone.gain = 20000;
    // The notes move across as they fall: at = 0, 45, 90, 135 gives pans 64, 109, 154, 199. The
    // last note ends at 245 ms, within the mix.
    tone.pan = 64 + at;
    mix.Add(tone);
    at += 45;
  }
  return mix.Finish(kEffectPeak);
}

// A soft wooden knock that drops in pitch.
PcmClip Knock() {
  Mix mix(Ms(160), false);
  Tone tone;
  tone.length = Ms(160);
  tone.step = HertzStep(900);
  tone.endStep = HertzStep(380);
  tone.slide = Ms(70);
  tone.harmonics = {32767, 8000, 3000, 0};
  tone.attack = Ms(3);
  tone.decay = Ms(25);
  tone.release = Ms(60);
  mix.Add(tone);
  return mix.Finish(kEffectPeak);
}

}  // namespace

const std::map<std::string, SoundRecipe>& ClearingRecipes() {
  // Each length here repeats the one given to Mix in the function beside it; change the two
  // together.
  static const std::map<std::string, SoundRecipe> recipes = {{"clear1", {Ms(140), Pop}},
                                                             {"clear2", {Ms(320), Chime}},
                                                             {"clear3", {Ms(190), Blip}},
                                                             {"clear4", {Ms(260), Sparkle}},
                                                             {"clear5", {Ms(160), Knock}}};
  return recipes;
}

}  // namespace m3::synth
