#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Seconds.h"
#include "platform/SystemRequests.h"

namespace m3 {

// Builds a scene's objects. It runs when the scene is loaded; every object it creates has its
// creation steps run at once and its scene-start steps when the builder is done.
using SceneBuilder = std::function<void(Runtime&)>;

struct ScreenSize {
  int width = 1080;
  int height = 1920;
};

// The runtime the game stands on: scenes, objects, the frame loop, routines, the clock, input and
// the device services. The frame order is the contract written down in platform/README.md.
class Runtime {
 public:
  struct Services {
    std::unique_ptr<Random> random;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<SystemRequests> system;
    std::filesystem::path dataDirectory;
    // A scratch folder of this run (it holds the data directory), removed with the runtime.
    std::filesystem::path scratch;
    // Without `preferences`: keep them in "preferences.json" in the data directory (true) or
    // in memory (false).
    bool preferencesInDataDirectory = false;
  };

  explicit Runtime(Services services);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // --- services
  [[nodiscard]] Random& random() { return *random_; }
  void SetRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
  [[nodiscard]] Preferences& preferences() { return *preferences_; }
  [[nodiscard]] SystemRequests& system() { return *system_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] const DataDirectory& dataDirectory() const { return dataDirectory_; }
  [[nodiscard]] ScreenSize screen() const { return screen_; }
  // A new size wakes every sleeping step: what a step does may depend on the screen.
  void SetScreen(ScreenSize size);

  // --- clock
  void SetFrameTime(FrameTime frameTime) { frameTime_ = frameTime; }
  [[nodiscard]] FrameTime frameTime() const { return frameTime_; }
  // The frame's elapsed seconds, in single precision.
  [[nodiscard]] float deltaTime() const { return frameTime_.asFloat(); }
  // Frames run since the first scene started (that scene's start is frame 0).
  [[nodiscard]] std::int64_t frame() const { return frame_; }
  // frame() x the frame time.
  [[nodiscard]] double time() const { return static_cast<double>(frame_) * frameTime_.asDouble(); }

  // --- scenes
  void RegisterScene(const std::string& name, SceneBuilder builder);
  [[nodiscard]] bool HasScene(const std::string& name) const { return scenes_.contains(name); }
  // Starts the first scene now: this is frame 0.
  void StartFirstScene(const std::string& name);
  // Takes effect at the start of the next frame.
  void LoadScene(const std::string& name);
  [[nodiscard]] const std::string& activeScene() const { return activeScene_; }
  // Called with each scene's name when it has been built and started.
  void OnSceneLoaded(std::function<void(const std::string&)> listener) {
    sceneListeners_.push_back(std::move(listener));
  }

  // --- objects
  Object& Create(const Template& from, Vec2 position, Object* parent = nullptr);
  Object& CreateEmpty(const std::string& name, Vec2 position = {}, Object* parent = nullptr,
                      Tag tag = {});
  // Destroyed at the end of this frame (with its children); with a delay, at the end of the first
  // frame whose time has reached now + delay.
  void Destroy(Object& object);
  void Destroy(Object& object, Seconds delay);
  void Destroy(Object& object, float delaySeconds) {
    Destroy(object, Seconds::FromFloat(delaySeconds));
  }
  void KeepAcrossLoads(Object& object);

  // Searches skip objects whose destroy is pending; they find hidden objects too.
  template <class T>
  [[nodiscard]] T* Find() const {
    if (KnownAbsent(typeid(T))) return nullptr;
    for (const auto& o : objects_) {
      if (o->destroyPending_) continue;
      if (T* found = o->Get<T>()) return found;
    }
    NoteAbsent(typeid(T));
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindAll() const {
    std::vector<T*> all;
    for (const auto& o : objects_) {
      if (o->destroyPending_) continue;
      for (const auto& c : o->components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) all.push_back(found);
      }
    }
    return all;
  }
  [[nodiscard]] Object* FindWithTag(Tag tag) const;
  [[nodiscard]] std::vector<Object*> FindAllWithTag(Tag tag) const;
  [[nodiscard]] Object* FindByName(const std::string& name) const;
  // Every object in creation order (backends draw from this).
  [[nodiscard]] const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

  // --- routines
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  [[nodiscard]] std::size_t RoutineCount() const;

  // --- input: queued now, delivered in the input phase of the next frame
  void QueuePress(Vec2 world);
  void QueueRelease(Vec2 world);
  void QueueKey(const std::string& key);
  // Anything else that arrives as input (a tap on a button, a service's event).
  void QueueAction(std::function<void()> action);
  // True during the frame whose input phase delivered this key.
  [[nodiscard]] bool KeyPressed(const std::string& key) const;
  // The object a press landed on, for tests.
  [[nodiscard]] Object* PointerTargetAt(Vec2 world) const;

  // --- the frame
  // Counts the times the runtime has handed control to the game: every frame, creation and
  // scene-start step, per-frame step, routine resume, input event, destroy step and end-of-frame
  // task. Code that reads this and finds it one more than when it last ran knows that nothing
  // else has run in between.
  [[nodiscard]] std::uint64_t handoffs() const { return handoffs_; }
  void Step();
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }

  // --- application events, delivered at once to every live component
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // --- end of the frame
  // Runs `task` once at the end of the current frame, after its destroys (frame 0 included), so
  // work asked for many times in a frame can be done once; between frames it runs at once.
  void AtEndOfFrame(std::function<void()> task);

 private:
  struct PointerEvent {
    bool press;
    Vec2 world;
  };
  struct KeyEvent {
    std::string key;
  };
  using InputEvent = std::variant<PointerEvent, KeyEvent, std::function<void()>>;

  struct RoutineEntry {
    Routine::Handle handle;
    ObjectTable::Handle owner;
    Component* component = nullptr;
    std::int64_t resumeFrame = 0;
    bool running = false;
    bool stopped = false;
  };

  struct DelayedDestroy {
    ObjectRef object;
    std::int64_t frame;
  };

  void LoadPendingScene();
  void BuildScene(const std::string& name);
  void StartObjects(const std::vector<ObjectRef>& objects);
  void DeliverInput();
  void StartNewObjects();
  void UpdateObjects();
  void ResumeDueRoutines();
  void DestroyPending();
  void MarkForDestroy(Object& object);
  void FreeObject(Object& object);
  void Resume(RoutineEntry& entry);
  void DropFinishedRoutines();
  void ForEachLiveComponent(const std::function<void(Component&)>& visit);
  // The objects with a per-frame step awake, kept in creation order.
  friend class Object;
  void AddAwake(Object& object);
  void RemoveAwake(Object& object);
  void RunEndOfFrameTasks();
  // A search that found nothing finds nothing again until a component is attached: components
  // stay on their objects, and an object marked for destroying stays marked. The kinds searched
  // for in vain are kept with the count of attachments then.
  struct Absent {
    const std::type_info* kind;
    std::uint64_t attached;
  };
  [[nodiscard]] bool KnownAbsent(const std::type_info& kind) const;
  void NoteAbsent(const std::type_info& kind) const;
  mutable std::vector<Absent> absent_;
  std::uint64_t attached_ = 0;  // components attached to objects of this runtime so far

  std::unique_ptr<Random> random_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<SystemRequests> system_;
  DataDirectory dataDirectory_;
  std::filesystem::path scratch_;
  Log log_;
  ScreenSize screen_;

  FrameTime frameTime_;
  std::int64_t frame_ = 0;
  std::uint64_t nextCreationIndex_ = 1;
  std::uint64_t handoffs_ = 0;

  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::optional<std::string> pendingScene_;
  std::vector<std::function<void(const std::string&)>> sceneListeners_;
  bool buildingScene_ = false;
  std::vector<ObjectRef> builtObjects_;

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<ObjectRef> unstarted_;      // created and not yet started, in creation order
  std::vector<ObjectRef> startingDue_;    // kept for StartNewObjects' storage
  std::vector<ObjectRef> startingLater_;  // the same
  std::vector<Object*> leaving_;          // kept for DestroyPending's storage
  // The objects with a step awake, in creation order. An object that falls asleep leaves a gap
  // (kept in order by its creation index) that is closed before the next steps run; objects
  // woken between the steps wait in wokenLate_ and are merged in then.
  struct AwakeEntry {
    std::uint64_t creationIndex;
    Object* object;  // nullptr: a gap
  };
  std::vector<AwakeEntry> awake_;
  std::vector<AwakeEntry> wokenLate_;
  std::size_t awakeGaps_ = 0;
  std::ptrdiff_t visiting_ = -1;  // while the steps run: the place in awake_ being visited
  void MergeAwake();
  std::vector<DelayedDestroy> delayedDestroys_;
  bool destroysRequested_ = false;

  std::deque<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t stoppedSinceDrop_ = 0;             // routines marked stopped since the last drop
  std::vector<RoutineEntry*> waiting_;             // in the order their waits began
  std::vector<RoutineEntry*> resumeCurrent_;       // kept for ResumeDueRoutines' storage
  std::vector<RoutineEntry*> resumeStillWaiting_;  // the same

  bool inFrame_ = false;
  std::vector<std::function<void()>> endOfFrameTasks_;

  std::vector<InputEvent> input_;
  std::vector<std::string> keysThisFrame_;
  ObjectRef pressTarget_;
};

}  // namespace m3
