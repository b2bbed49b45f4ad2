/*
 * Keeps a sound device's channels matching the scene's audio sources, one pass per Sync. The first
 * source on an object is compared with what was last started for that object's slot, then its
 * queued one-shots are played and emptied. Slots left without a source, or whose object awaits
 * destruction, are halted and dropped at the end.
 */
#include "platform/view/SourceMixer.h"

#include <set>

namespace m3 {

// Asked before a channel is halted or adjusted, because its number may by now carry another sound.
// Callers check channels_ for null first.
bool SourceMixer::Owns(const Playing& playing) const {
  return playing.channel >= 0 && channels_->Holds(playing.channel, playing.clip);
}

void SourceMixer::Sync(Runtime& runtime) {
  std::set<std::uint32_t> live;
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending()) continue;
    for (const auto& c : o->components()) {
      auto* source = dynamic_cast<AudioSource*>(c.get());
      if (source == nullptr) continue;
      const auto handle = o->handle();
      live.insert(handle.index);
      Playing& playing = sources_[handle.index];
      if (playing.generation != handle.generation) playing = Playing{-1, 0, {}, handle.generation};
      // Dropped here, or PlayOneShots below would sound them for a hidden object.
      if (!o->activeInHierarchy()) source->oneShots.clear();
      if (channels_ != nullptr) SyncSource(*source, playing);
      PlayOneShots(*source);
      break;  // one source per object
    }
  }
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (live.contains(it->first)) {
      ++it;
      continue;
    }
    if (channels_ != nullptr && Owns(it->second)) channels_->Halt(it->second.channel);
    it = sources_.erase(it);
  }
}

void SourceMixer::SyncSource(AudioSource& source, Playing& playing) {
  const bool shown = source.object().activeInHierarchy();
  const bool wanted = source.playing && shown && !source.clip.empty();
  if (!wanted) {
    if (Owns(playing)) channels_->Halt(playing.channel);
    playing.channel = -1;
    // Requests counted while the source is unwanted are marked as seen, so they alone do not start
    // it later.
    playing.requests = source.playRequests;
    return;
  }
  const bool restart = source.playRequests != playing.requests || source.clip != playing.clip;
  // A count of 3 against 2 seen restarts even the same clip. With the count still at zero, a
  // source without a channel is tried again on each call.
  if (restart || (playing.channel < 0 && playing.requests == 0)) {
    if (Owns(playing)) channels_->Halt(playing.channel);
    playing.clip = source.clip;
    playing.requests = source.playRequests;
    playing.channel = channels_->Play(source.clip, source.loop, source.volume);
  }
  if (Owns(playing)) channels_->SetVolume(playing.channel, source.volume);
}

void SourceMixer::PlayOneShots(AudioSource& source) {
  if (channels_ != nullptr) {
    for (const auto& shot : source.oneShots) {
      channels_->Play(shot.clip, false, source.volume * shot.volumeScale);
    }
  }
  source.oneShots.clear();
}

}  // namespace m3
