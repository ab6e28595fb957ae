/*
 * Switches between scenes and steps components, systems and routines through the frame. Reconcile
 * enrols a component in the update lists when it is enabled and withdraws it when disabled; a
 * withdrawal leaves a null that the loops skip until CompactUpdateList runs. Load calls do not
 * switch at once: LoadScene stores an index, LoadSceneAsync a held scene, and EndFrame acts on
 * them after the frame's destroys. The persistent scene stands beside the active one, and SwitchTo
 * replaces only the latter.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace mageborn::engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine), routines_(engine.time()) {
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  active_ = std::make_unique<Scene>(*this, "Empty", -1);
}

SceneManager::~SceneManager() { Shutdown(); }

void SceneManager::Shutdown() {
  pendingLoad_.reset();
  if (active_) active_->DestroyAll();
  if (persistent_) persistent_->DestroyAll();
}

void SceneManager::Register(int buildIndex, SceneDefinition definition) {
  std::erase_if(definitions_, [&](const auto& d) { return d.first == buildIndex; });
  definitions_.emplace_back(buildIndex, std::move(definition));
}

bool SceneManager::HasScene(int buildIndex) const {
  return std::any_of(definitions_.begin(), definitions_.end(), [&](const auto& d) { return d.first == buildIndex; });
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (const auto& [index, def] : definitions_) {
    if (def.name == name) return index;
  }
  return -1;
}

void SceneManager::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Log::Error("no scene with build index {}", buildIndex);
    return;
  }
  // Only the last index requested before EndFrame counts; deferring keeps the calling component's
  // scene alive until the callbacks are over.
  syncLoadRequest_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(buildIndex)) {
    Log::Error("no scene with build index {}", buildIndex);
    return op;
  }
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->buildIndex = buildIndex;
  pendingLoad_->operation = op;
  pendingLoad_->scene = Build(buildIndex, /*held=*/true);
  return op;
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex, bool held) {
  auto it =
      std::find_if(definitions_.begin(), definitions_.end(), [&](const auto& d) { return d.first == buildIndex; });
  auto scene = std::make_unique<Scene>(*this, it->second.name, buildIndex);
  // Makes Reconcile queue the objects the stages create, so nothing wakes before SwitchTo calls
  // Activate. A held scene starts empty and gets its stages from EndFrame.
  scene->activated_ = false;
  if (!held) {
    for (auto& stage : it->second.stages) stage(*scene);
  }
  return scene;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  Transform* rootT = &object.transform();
  while (rootT->parent() != nullptr) rootT = rootT->parent();
  GameObject& root = rootT->gameObject();
  Scene& from = root.scene();
  if (&from == persistent_.get()) return;
  from.RemoveRoot(root);
  // The whole subtree moves; each object is owned by the scene's flat list.
  std::vector<GameObject*> subtree{&root};
  // Breadth first by index, since the vector grows while it is walked and iterators would be
  // invalidated.
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
  }
  for (GameObject* o : subtree) {
    o->dontDestroyOnLoad_ = true;
    persistent_->AdoptObject(from.TakeObject(*o));
  }
  persistent_->AddRoot(root);
  // Objects built inside a held scene wake with the persistent scene, which is always active.
  persistent_->Reconcile(root);
}

void SceneManager::Enroll(Component& component) {
  if (component.updateSlot_ != static_cast<size_t>(-1)) return;
  // The slot is the component's position in the list, so Withdraw finds it without a search.
  component.updateSlot_ = updateList_.size();
  updateList_.push_back(&component);
  if (component.wantsFixedUpdate_) {
    component.fixedSlot_ = fixedList_.size();
    fixedList_.push_back(&component);
  }
}

void SceneManager::WithdrawFixed(Component& component) {
  if (component.fixedSlot_ == static_cast<size_t>(-1)) return;
  // Nulled rather than erased: erasing would shift the other slots and make a running loop skip a
  // component.
  fixedList_[component.fixedSlot_] = nullptr;
  component.fixedSlot_ = static_cast<size_t>(-1);
  ++fixedHoles_;
}

void SceneManager::Withdraw(Component& component) {
  if (component.updateSlot_ == static_cast<size_t>(-1)) return;
  updateList_[component.updateSlot_] = nullptr;
  component.updateSlot_ = static_cast<size_t>(-1);
  ++updateHoles_;
  WithdrawFixed(component);
}

void SceneManager::CompactUpdateList() {
  // A pass in progress indexes into these lists, so the holes stay until no pass is running.
  if (iterating_ > 0) return;
  if (updateHoles_ > 0) {
    std::erase(updateList_, nullptr);
    for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = i;
    updateHoles_ = 0;
  }
  if (fixedHoles_ > 0) {
    std::erase(fixedList_, nullptr);
    for (size_t i = 0; i < fixedList_.size(); ++i) fixedList_[i]->fixedSlot_ = i;
    fixedHoles_ = 0;
  }
}

void SceneManager::RunPendingStarts() {
  ++iterating_;
  // Start may enable more components; they start in the same pass.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c != nullptr && !c->started_ && c->enabledCalled_) {
      c->started_ = true;
      c->Start();
    }
  }
  --iterating_;
}

void SceneManager::RunFixedUpdate() {
  ++iterating_;
  // Components enrolled during the pass sit beyond this count and wait for the next one.
  const size_t count = fixedList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = fixedList_[i];
    if (c == nullptr || !c->started_) continue;
    c->FixedUpdate();
    // The flag may be cleared inside FixedUpdate; the component leaves this list but keeps its
    // Update slot.
    if (!c->wantsFixedUpdate_) WithdrawFixed(*c);
  }
  --iterating_;
  const float dt = engine_.time().fixedDeltaTime();
  ForEachScene([&](Scene& s) {
    for (size_t i = 0; i < s.systems_.size(); ++i) s.systems_[i]->OnFixedStep(dt);
  });
  routines_.ResumeFixedStep();
}

void SceneManager::RunUpdate() {
  // Runs before the count below is taken, so components started now also get Update in the same
  // frame.
  RunPendingStarts();
  ++iterating_;
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (c != nullptr && c->started_) c->Update();
  }
  --iterating_;
  routines_.ResumeFrame();
}

void SceneManager::RunLateUpdate() {
  ++iterating_;
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (c != nullptr && c->started_) c->LateUpdate();
  }
  --iterating_;
  ForEachScene([&](Scene& s) {
    for (size_t i = 0; i < s.systems_.size(); ++i) s.systems_[i]->OnLateUpdate();
  });
}

void SceneManager::RunEndOfFrame() {
  routines_.ResumeEndOfFrame();
  ForEachScene([&](Scene& s) {
    for (size_t i = 0; i < s.systems_.size(); ++i) s.systems_[i]->OnEndOfFrame();
  });
}

void SceneManager::EndFrame() {
  const float dt = engine_.time().deltaTime();
  ForEachScene([&](Scene& s) {
    s.ProcessDelayedDestroys(dt);
    s.DestroyPendingNow();
  });
  CompactUpdateList();

  if (syncLoadRequest_ >= 0) {
    // Cleared before the switch, so a LoadScene call from the new scene's Awake survives to the
    // next EndFrame. Build runs before SwitchTo, so the old and new scenes exist side by side for
    // a moment.
    int index = std::exchange(syncLoadRequest_, -1);
    pendingLoad_.reset();
    SwitchTo(Build(index, /*held=*/false));
    return;
  }
  if (pendingLoad_) {
    auto& def = std::find_if(definitions_.begin(), definitions_.end(), [&](const auto& d) {
                  return d.first == pendingLoad_->buildIndex;
                })->second;
    auto& op = *pendingLoad_->operation;
    if (pendingLoad_->nextStage < def.stages.size()) {
      def.stages[pendingLoad_->nextStage++](*pendingLoad_->scene);
      // With three stages the progress goes 0.3, 0.6, 0.9; the last tenth stands for activation.
      op.progress_ = 0.9f * static_cast<float>(pendingLoad_->nextStage) / static_cast<float>(def.stages.size());
    } else {
      op.progress_ = 0.9f;
    }
    if (pendingLoad_->nextStage >= def.stages.size() && op.allowSceneActivation) {
      // Taken out of the member first, so a LoadSceneAsync made by a callback during the switch
      // fills an empty slot and does not free the load in use here.
      auto load = std::move(pendingLoad_);
      SwitchTo(std::move(load->scene));
      load->operation->progress_ = 1.0f;
      load->operation->done_ = true;
      load->operation->completed.Emit();
    }
  }
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next) {
  if (active_) active_->DestroyAll();
  CompactUpdateList();
  active_ = std::move(next);
  // active_ is set by now, so Awake and OnEnable run with the new scene already in place.
  // sceneLoaded follows them, while Start waits for RunPendingStarts.
  active_->Activate();
  sceneLoaded.Emit(*active_);
}

}  // namespace mageborn::engine
