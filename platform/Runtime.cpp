/*
 * Runs the game's scenes, objects, routines and input one frame at a time. Step delivers queued
 * input, starts objects made in earlier frames, updates the awake ones, resumes due routines, then
 * frees what was marked for destruction and runs the end-of-frame tasks; a pending scene load
 * takes the place of the first three. Game code called on the way may create, destroy or stop
 * things, so destruction, scene loads and new starts are flagged or queued until their fixed
 * point. objects_ owns the objects; the awake list holds plain pointers, which FreeObject takes
 * out.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/AtomicFile.h"

namespace m3 {

Runtime::Runtime(Services services)
    : random_(services.random ? std::move(services.random) : std::make_unique<NoRandom>()),
      preferences_(std::move(services.preferences)),
      system_(services.system ? std::move(services.system) : std::make_unique<SystemRequests>()),
      dataDirectory_(services.dataDirectory.empty() ? DataDirectory::DefaultPath()
                                                    : services.dataDirectory),
      scratch_(std::move(services.scratch)) {
  if (preferences_) return;
  if (services.preferencesInDataDirectory) {
    // One warning for the directory, and no file in it tried after that.
    if (std::string why = dataDirectory_.Usable(); !why.empty()) {
      log_.Warning("Data directory '" + dataDirectory_.path().string() + "' cannot be used (" +
                   why + "): preferences are not kept");
      preferences_ = std::make_unique<MemoryPreferences>();
      return;
    }
    const std::filesystem::path file = dataDirectory_.File("preferences.json");
    // Leftovers are cleared before the store below is built, so this happens ahead of its first
    // read or write.
    for (const std::filesystem::path& stale : RemoveStaleTemporaries(file)) {
      log_.Info("Removed " + stale.filename().string() + ", left by a game that stopped saving");
    }
    preferences_ = std::make_unique<FilePreferences>(file, log_);
  } else {
    preferences_ = std::make_unique<MemoryPreferences>();
  }
}

Runtime::~Runtime() {
  // Coroutine frames go before the objects: their locals may refer to components, and destroying a
  // frame runs the destructors of those locals.
  for (auto& entry : routines_) {
    if (entry->handle) entry->handle.destroy();
  }
  routines_.clear();
  waiting_.clear();
  objects_.clear();
  if (!scratch_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
}

void Runtime::SetScreen(ScreenSize size) {
  const bool changed = size.width != screen_.width || size.height != screen_.height;
  screen_ = size;
  if (!changed) return;
  for (const auto& o : objects_) {
    for (Component* step : o->stepping_) step->Wake();
  }
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

void Runtime::StartFirstScene(const std::string& name) {
  // The first scene is built outside Step, as frame 0. inFrame_ is set so that tasks asked for
  // while building wait for RunEndOfFrameTasks below instead of running at once.
  ++handoffs_;
  frame_ = 0;
  inFrame_ = true;
  BuildScene(name);
  DestroyPending();
  RunEndOfFrameTasks();
}

void Runtime::LoadScene(const std::string& name) {
  if (!scenes_.contains(name)) {
    log_.Warning("Scene '" + name + "' couldn't be loaded: no scene of that name");
    return;
  }
  // Only the name is kept; the load itself opens the next Step, so the caller's objects live out
  // the current frame. A second request before then replaces the first.
  pendingScene_ = name;
}

void Runtime::LoadPendingScene() {
  // Copied and cleared before anything else runs, so that a LoadScene call made by the new scene's
  // own Start is kept as a request for the following frame.
  const std::string name = *pendingScene_;
  pendingScene_.reset();
  pressTarget_ = {};
  std::vector<Object*> leaving;
  for (const auto& o : objects_) {
    // The flag of the topmost ancestor decides, so the children of a kept object stay with it.
    const Object* root = o.get();
    while (root->parent() != nullptr) root = root->parent();
    if (!root->keepAcrossLoads_) leaving.push_back(o.get());
  }
  // All are marked before the first is freed: an OnDestroy that searches by tag or name then finds
  // none of the objects that are leaving.
  for (Object* o : leaving) o->destroyPending_ = true;
  for (Object* o : leaving) FreeObject(*o);
  std::erase_if(objects_, [](const auto& o) { return o->destroyPending_; });
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
  DropFinishedRoutines();
  BuildScene(name);
}

void Runtime::BuildScene(const std::string& name) {
  activeScene_ = name;
  auto found = scenes_.find(name);
  // While this is set, Create collects the new objects in builtObjects_. They start after the
  // builder has returned, so a Start can find any object the builder made, and the scene listeners
  // hear of the scene after those Starts.
  buildingScene_ = true;
  builtObjects_.clear();
  ++handoffs_;
  if (found != scenes_.end()) found->second(*this);
  buildingScene_ = false;
  // The list is taken over before any Start runs. Objects that a Start creates are not added to
  // it; they wait in unstarted_ for a later frame.
  const std::vector<ObjectRef> built = std::move(builtObjects_);
  builtObjects_.clear();
  StartObjects(built);
  for (const auto& listener : sceneListeners_) {
    ++handoffs_;
    listener(name);
  }
}

void Runtime::StartObjects(const std::vector<ObjectRef>& objects) {
  for (const ObjectRef& ref : objects) {
    Object* o = ref.get();
    // Checked for each object in turn, because an earlier Start in this same loop may have marked
    // this one for destruction.
    if (o == nullptr || o->started_ || o->destroyPending_) continue;
    o->started_ = true;
    // The count is taken once, so a component that a Start adds to this object is not started by
    // this loop.
    const std::size_t count = o->components_.size();
    for (std::size_t i = 0; i < count; ++i) {
      ++handoffs_;
      o->components_[i]->Start();
    }
  }
}

// ---------------------------------------------------------------- objects

Object& Runtime::Create(const Template& from, Vec2 position, Object* parent) {
  auto owned = std::make_unique<Object>(*this, from.name, from.tag);
  Object& object = *owned;
  object.createdFrame_ = frame_;
  object.creationIndex_ = nextCreationIndex_++;
  // The object joins the lists before its build step runs, so searches made from that step already
  // find it, and anything the step creates comes after it in creation order.
  objects_.push_back(std::move(owned));
  unstarted_.push_back(object.ref());
  object.SetPosition(position);
  if (parent != nullptr) object.SetParent(parent);
  if (from.build) from.build(object);
  // This follows the build step, so objects which that step creates are listed first: in a scene
  // build, they start before the object that made them. Objects made later start from unstarted_,
  // where the maker comes first.
  if (buildingScene_) builtObjects_.push_back(object.ref());
  object.RunCreationSteps();
  return object;
}

Object& Runtime::CreateEmpty(const std::string& name, Vec2 position, Object* parent, Tag tag) {
  return Create(Template{name, tag, {}}, position, parent);
}

void Runtime::Destroy(Object& object) { MarkForDestroy(object); }

void Runtime::Destroy(Object& object, Seconds delay) {
  if (delay.mantissa() <= 0) {
    MarkForDestroy(object);
    return;
  }
  // If FramesFor gives 30 for the delay and the current frame is 100, the object is marked and
  // freed at the end of frame 130. The weak reference lets it be destroyed earlier by other means.
  delayedDestroys_.push_back({object.ref(), frame_ + frameTime_.FramesFor(delay)});
}

void Runtime::MarkForDestroy(Object& object) {
  // Stops the walk at a branch already marked. The object stays in objects_ and can still be
  // reached by reference until the frame's end, but searches pass over it from now on.
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroysRequested_ = true;
  for (Object* child : object.children()) MarkForDestroy(*child);
}

void Runtime::KeepAcrossLoads(Object& object) {
  // LoadPendingScene asks the topmost ancestor, so the object must have no parent for its own flag
  // to count.
  if (object.parent() != nullptr) object.SetParent(nullptr);
  object.keepAcrossLoads_ = true;
}

bool Runtime::KnownAbsent(const std::type_info& kind) const {
  for (const Absent& a : absent_) {
    // A noted absence holds only while attached_ still has the value it had at the time of the
    // note. Once that value differs, the answer is false and the caller has to search again.
    if (*a.kind == kind) return a.attached == attached_;
  }
  return false;
}

void Runtime::NoteAbsent(const std::type_info& kind) const {
  // One entry is kept per type and brought up to date in place, so the list grows with the number
  // of types asked for and not with the number of searches.
  for (Absent& a : absent_) {
    if (*a.kind == kind) {
      a.attached = attached_;
      return;
    }
  }
  absent_.push_back({&kind, attached_});
}

Object* Runtime::FindWithTag(Tag tag) const {
  // objects_ is in creation order, so the oldest match wins when several objects share a tag.
  for (const auto& o : objects_) {
    if (!o->destroyPending_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<Object*> Runtime::FindAllWithTag(Tag tag) const {
  std::vector<Object*> all;
  for (const auto& o : objects_) {
    if (!o->destroyPending_ && o->tag_ == tag) all.push_back(o.get());
  }
  return all;
}

Object* Runtime::FindByName(const std::string& name) const {
  for (const auto& o : objects_) {
    if (!o->destroyPending_ && o->name_ == name) return o.get();
  }
  return nullptr;
}

void Runtime::FreeObject(Object& object) {
  // Routines end before OnDestroy is called, so none of them resumes on a component that has
  // already been told it is going. A routine that is running cannot have its frame destroyed under
  // it; it is only flagged, and Resume destroys it once control returns.
  for (auto& entry : routines_) {
    if (!entry->stopped && entry->owner.index == object.handle_.index &&
        entry->owner.generation == object.handle_.generation) {
      entry->stopped = true;
      ++stoppedSinceDrop_;
      if (!entry->running && entry->handle) {
        entry->handle.destroy();
        entry->handle = {};
      }
    }
  }
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    ++handoffs_;
    object.components_[i]->OnDestroy();
  }
  object.freed_ = true;  // from here on it wakes and sleeps without the runtime
  // Comes after the OnDestroy calls, which may themselves wake a step, and leaves no pointer to
  // the object in the awake lists when the caller deletes it.
  if (object.awakeSteps_ > 0) RemoveAwake(object);
  if (Object* parent = object.parent()) {
    // Matched by resolving each child reference, so this must run while the object's handle still
    // resolves. The object's memory is left to the caller, which erases it from objects_.
    std::erase_if(parent->children_, [&](const ObjectRef& c) { return c.get() == &object; });
    ++parent->childChanges_;
  }
}

void Runtime::DestroyPending() {
  for (const DelayedDestroy& d : delayedDestroys_) {
    if (d.frame <= frame_) {
      if (Object* o = d.object.get()) MarkForDestroy(*o);
    }
  }
  std::erase_if(delayedDestroys_,
                [this](const DelayedDestroy& d) { return d.frame <= frame_ || !d.object; });
  if (!destroysRequested_) return;
  // Cleared before any object is freed: an OnDestroy that marks another object sets it again, and
  // the next frame's end then does not return early.
  destroysRequested_ = false;
  std::vector<Object*>& leaving = leaving_;  // kept, as above
  leaving.clear();
  for (const auto& o : objects_) {
    if (o->destroyPending_) leaving.push_back(o.get());
  }
  for (Object* o : leaving) FreeObject(*o);
  // Exactly the ones freed: an object marked by a destroy step above goes at the next frame's end.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->freed_; });
  DropFinishedRoutines();
}

// ---------------------------------------------------------------- routines

void Runtime::StartRoutine(Component& owner, Routine routine) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->handle = routine.Release();
  if (!entry->handle) return;
  entry->owner = owner.object().handle();
  entry->component = &owner;
  // The entry is on the heap, so this reference survives routines_ growing when the routine starts
  // further routines during its first run.
  RoutineEntry& started = *entry;
  routines_.push_back(std::move(entry));
  Resume(started);
}

void Runtime::StopRoutines(Component& owner) {
  for (auto& entry : routines_) {
    // Matches the component and not its whole object, so routines of sibling components go on. A
    // routine may stop its own component's routines: it is then flagged here and ends when it next
    // gives back control.
    if (entry->component != &owner || entry->stopped) continue;
    entry->stopped = true;
    ++stoppedSinceDrop_;
    if (!entry->running && entry->handle) {
      entry->handle.destroy();
      entry->handle = {};
    }
  }
}

std::size_t Runtime::RoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

void Runtime::Resume(RoutineEntry& entry) {
  ++handoffs_;
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  auto& promise = entry.handle.promise();
  // A routine ends by throwing, by returning or by having been stopped during its run.
  // unhandled_exception has stored any error in the promise, so resume() itself returned normally
  // and running was cleared.
  if (promise.error || entry.handle.done() || entry.stopped) {
    // Copied out first, because destroying the coroutine frame destroys the promise that holds the
    // error.
    std::exception_ptr error = promise.error;
    entry.stopped = true;
    ++stoppedSinceDrop_;
    entry.handle.destroy();
    entry.handle = {};
    if (error) std::rethrow_exception(error);
    return;
  }
  const WaitRequest& request = promise.request;
  // In frame 10, NextFrame gives 11, and a duration that FramesFor turns into 30 gives 40.
  entry.resumeFrame =
      frame_ +
      (request.kind == WaitRequest::Kind::NextFrame ? 1 : frameTime_.FramesFor(request.duration));
  waiting_.push_back(&entry);
}

void Runtime::ResumeDueRoutines() {
  // The lists are kept, so a frame makes none.
  std::vector<RoutineEntry*>& current = resumeCurrent_;
  std::vector<RoutineEntry*>& stillWaiting = resumeStillWaiting_;
  current.clear();
  stillWaiting.clear();
  // Resume adds new waits to waiting_, which is empty from here on, so a routine runs at most once
  // in this phase even if its new wait is already due.
  current.swap(waiting_);
  for (RoutineEntry* entry : current) {
    // A routine resumed earlier in this loop may have stopped this one. Its handle is then empty,
    // but the entry itself lives until DropFinishedRoutines below.
    if (entry->stopped) continue;
    if (entry->resumeFrame <= frame_) {
      Resume(*entry);
    } else {
      stillWaiting.push_back(entry);
    }
  }
  // Waits that began during this phase come after every older one.
  stillWaiting.insert(stillWaiting.end(), waiting_.begin(), waiting_.end());
  waiting_.swap(stillWaiting);
  DropFinishedRoutines();
}

void Runtime::DropFinishedRoutines() {
  // Nothing to drop while no routine has stopped since the last time: most frames.
  if (stoppedSinceDrop_ == 0) return;
  stoppedSinceDrop_ = 0;
  // waiting_ holds plain pointers into the entries owned by routines_, so it has to be cleaned
  // before those entries are deleted.
  std::erase_if(waiting_, [](const RoutineEntry* e) { return e->stopped; });
  std::erase_if(routines_, [](const auto& e) {
    // One stopped while it runs is dropped after its run, which counts it again.
    return e->stopped && !e->running;
  });
}

// ---------------------------------------------------------------- input

void Runtime::QueuePress(Vec2 world) { input_.emplace_back(PointerEvent{true, world}); }
void Runtime::QueueRelease(Vec2 world) { input_.emplace_back(PointerEvent{false, world}); }
void Runtime::QueueKey(const std::string& key) { input_.emplace_back(KeyEvent{key}); }
// Shares one queue with presses, releases and keys, so an action runs at its place in the order of
// arrival.
void Runtime::QueueAction(std::function<void()> action) { input_.emplace_back(std::move(action)); }

// True only in the frame that delivered the key, and only after its event has been taken from the
// queue; Step empties the list at the start of the next frame.
bool Runtime::KeyPressed(const std::string& key) const {
  return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

Object* Runtime::PointerTargetAt(Vec2 world) const {
  Object* best = nullptr;
  float bestDistance = 0.0f;
  // Siblings follow each other (a board's pieces): their parent's place is read once for all.
  const Object* lastParent = nullptr;
  Object::WorldPlace outer;
  for (const auto& o : objects_) {
    // The cheap tests first; each object must pass them all.
    if (o->destroyPending_) continue;
    const Object* parent = o->parent();
    if (parent != nullptr && parent != lastParent) {
      outer = parent->worldPlace();
      lastParent = parent;
    }
    const Vec2 p = parent == nullptr ? o->local_ : o->PositionWithin(outer);
    const float dx = std::fabs(p.x - world.x);
    const float dy = std::fabs(p.y - world.y);
    // The target area is a square of side 1 centred on the object, edges included. A press 0.3
    // across and 0.4 up is inside, with a squared distance of 0.25.
    if (dx > 0.5f || dy > 0.5f || !o->activeInHierarchy()) continue;
    const bool receives = std::any_of(o->components_.begin(), o->components_.end(),
                                      [](const auto& c) { return c->ReceivesPointer(); });
    if (!receives) continue;
    const float distance = dx * dx + dy * dy;
    // Strictly nearer is required, so of two objects at the same distance the one created first is
    // chosen.
    if (best == nullptr || distance < bestDistance) {
      best = o.get();
      bestDistance = distance;
    }
  }
  return best;
}

void Runtime::DeliverInput() {
  std::vector<InputEvent> events;
  // Handlers may queue more input; it goes into the emptied input_ and is delivered in the next
  // frame instead of lengthening this loop.
  events.swap(input_);
  for (auto& event : events) {
    ++handoffs_;
    if (auto* pointer = std::get_if<PointerEvent>(&event)) {
      if (pointer->press) {
        Object* target = PointerTargetAt(pointer->world);
        // Held as a weak reference, so if the object is freed between press and release, the
        // release reaches nobody.
        pressTarget_ = target ? target->ref() : ObjectRef();
        if (target == nullptr) continue;
        for (const auto& c : target->components_) {
          if (c->ReceivesPointer()) c->OnPointerDown(pointer->world);
        }
      } else {
        // The release goes to the object that took the press, wherever the pointer is by now.
        Object* target = pressTarget_.get();
        pressTarget_ = {};
        if (target == nullptr) continue;
        for (const auto& c : target->components_) {
          if (c->ReceivesPointer()) c->OnPointerUp(pointer->world);
        }
      }
    } else if (auto* key = std::get_if<KeyEvent>(&event)) {
      keysThisFrame_.push_back(key->key);
    } else {
      std::get<std::function<void()>>(event)();
    }
  }
}

// ---------------------------------------------------------------- the frame

// Only the objects not started yet are looked at (in creation order, as the scene holds them).
void Runtime::StartNewObjects() {
  if (unstarted_.empty()) return;
  // The lists are kept, so a frame makes none.
  std::vector<ObjectRef>& due = startingDue_;
  std::vector<ObjectRef>& later = startingLater_;
  due.clear();
  later.clear();
  for (const ObjectRef& ref : unstarted_) {
    const Object* o = ref.get();
    if (o == nullptr || o->started_) continue;
    // An object made in frame 7 starts in frame 8. One already marked for destruction is put back,
    // and its reference drops out here once the object is gone.
    if (!o->destroyPending_ && o->createdFrame_ < frame_) {
      due.push_back(ref);
    } else {
      later.push_back(ref);
    }
  }
  // The new list is in place before any Start runs, because objects created by those Starts are
  // appended to unstarted_.
  unstarted_.swap(later);
  StartObjects(due);
}

// Only objects with a step awake are visited: components without a per-frame step, and sleeping
// ones, cost nothing. Objects made during this phase have not started, so they take no step.
void Runtime::UpdateObjects() {
  MergeAwake();
  // The position is a member because AddAwake may insert ahead of it and must shift it. The size
  // is read again on each pass, so an object woken further on is still reached.
  for (visiting_ = 0; visiting_ < static_cast<std::ptrdiff_t>(awake_.size()); ++visiting_) {
    Object* o = awake_[static_cast<std::size_t>(visiting_)].object;
    if (o == nullptr || !o->started_ || !o->activeInHierarchy()) continue;
    const std::size_t components = o->stepping_.size();
    for (std::size_t c = 0; c < components; ++c) {
      Component& step = *o->stepping_[c];
      if (!step.asleep_) {
        ++handoffs_;
        step.Update();
      }
    }
  }
  // A negative position tells AddAwake that no steps are running and that new entries can wait in
  // wokenLate_.
  visiting_ = -1;
}

namespace {

template <class Entries>
auto AwakePlace(Entries& awake, std::uint64_t creationIndex) {
  // Needs the entries sorted by creation index. A gap keeps its index when its object is cleared,
  // so the search works with gaps in the list.
  return std::lower_bound(
      awake.begin(), awake.end(), creationIndex,
      [](const auto& entry, std::uint64_t index) { return entry.creationIndex < index; });
}

}  // namespace

void Runtime::MergeAwake() {
  // Gaps go first: an object that fell asleep and woke again between visits has both a gap here
  // and an entry in wokenLate_, and the merge would otherwise leave two entries with one index.
  if (awakeGaps_ != 0) {
    std::erase_if(awake_, [](const AwakeEntry& e) { return e.object == nullptr; });
    awakeGaps_ = 0;
  }
  if (wokenLate_.empty()) return;
  auto byIndex = [](const AwakeEntry& a, const AwakeEntry& b) {
    return a.creationIndex < b.creationIndex;
  };
  std::sort(wokenLate_.begin(), wokenLate_.end(), byIndex);
  const auto middle = static_cast<std::ptrdiff_t>(awake_.size());
  awake_.insert(awake_.end(), wokenLate_.begin(), wokenLate_.end());
  wokenLate_.clear();
  // With 2, 5, 9 awake and 7, 3 woken late, the late ones are sorted to 3, 7 and the merge gives
  // 2, 3, 5, 7, 9, so steps run in creation order.
  std::inplace_merge(awake_.begin(), awake_.begin() + middle, awake_.end(), byIndex);
}

// While the steps run, an object woken ahead of the one being visited steps in this frame; one
// woken behind it (or the visited object itself, woken again: it fills its own gap) in the next.
void Runtime::AddAwake(Object& object) {
  if (visiting_ < 0) {
    wokenLate_.push_back({object.creationIndex(), &object});
    return;
  }
  const auto at = AwakePlace(awake_, object.creationIndex());
  if (at != awake_.end() && at->creationIndex == object.creationIndex()) {
    at->object = &object;  // fills its own gap
    --awakeGaps_;
    return;
  }
  const std::ptrdiff_t place = at - awake_.begin();
  awake_.insert(at, {object.creationIndex(), &object});
  // With position 4 being visited, an insert at 2 moves the visited object to 5. Without the
  // shift, the loop would go on to 5 and step that object a second time.
  if (place <= visiting_) ++visiting_;
}

void Runtime::RemoveAwake(Object& object) {
  // Most often the object being visited falls asleep in its own step: its place is known.
  if (visiting_ >= 0 && static_cast<std::size_t>(visiting_) < awake_.size()) {
    AwakeEntry& visited = awake_[static_cast<std::size_t>(visiting_)];
    if (visited.object == &object) {
      // The entry is emptied and not erased, since erasing would shift the list under the loop in
      // UpdateObjects; MergeAwake removes it before the next visit.
      visited.object = nullptr;
      ++awakeGaps_;
      return;
    }
  }
  const auto at = AwakePlace(awake_, object.creationIndex());
  if (at != awake_.end() && at->object == &object) {
    at->object = nullptr;
    ++awakeGaps_;
    return;
  }
  const auto late = std::find_if(wokenLate_.begin(), wokenLate_.end(),
                                 [&object](const AwakeEntry& e) { return e.object == &object; });
  if (late != wokenLate_.end()) {
    *late = wokenLate_.back();
    // The last entry has taken the freed place. Order does not matter in this list, as MergeAwake
    // sorts it before use.
    wokenLate_.pop_back();
  }
}

void Runtime::Step() {
  ++handoffs_;
  ++frame_;
  inFrame_ = true;
  // Cleared before DeliverInput fills it again, and on a scene's first frame too, so no key press
  // carries over.
  keysThisFrame_.clear();
  if (pendingScene_) {
    // The new scene's frame 0: input waits for the next frame.
    LoadPendingScene();
    ResumeDueRoutines();
    DestroyPending();
    RunEndOfFrameTasks();
    return;
  }
  DeliverInput();
  StartNewObjects();
  UpdateObjects();
  ResumeDueRoutines();
  // Freeing comes after updates and routines, so an object marked earlier in the frame can still
  // be used by the steps that follow.
  DestroyPending();
  RunEndOfFrameTasks();
}

void Runtime::AtEndOfFrame(std::function<void()> task) {
  // Between frames there is no end to wait for, so the task runs at once, before this call
  // returns.
  if (!inFrame_) {
    task();
    return;
  }
  endOfFrameTasks_.push_back(std::move(task));
}

void Runtime::RunEndOfFrameTasks() {
  // A task may ask for more; those run too, still in this frame.
  while (!endOfFrameTasks_.empty()) {
    std::vector<std::function<void()>> tasks;
    // Tasks are taken out in batches, because one that asks for another appends to
    // endOfFrameTasks_ and would upset a loop over that same list.
    tasks.swap(endOfFrameTasks_);
    for (auto& task : tasks) {
      ++handoffs_;
      task();
    }
  }
  inFrame_ = false;
}

// ---------------------------------------------------------------- application events

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& visit) {
  // Visited code may create objects, which can move the storage of objects_. Hence an index and
  // not an iterator, and a count fixed beforehand, so the new objects are not visited.
  const std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Object& o = *objects_[i];
    if (o.destroyPending_) continue;
    const std::size_t components = o.components_.size();
    for (std::size_t c = 0; c < components; ++c) {
      ++handoffs_;
      visit(*o.components_[c]);
    }
  }
}

void Runtime::SendApplicationPause(bool paused) {
  // Reaches components that are asleep, inactive or not yet started as well; only objects marked
  // for destruction are passed over.
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace m3
