/*
 * Polls the preference store for a save problem, retries the save at intervals and shows one
 * notice about it. Create puts the component on an object that outlives scenes, and Update does
 * the rest: retries go on for as long as the problem lasts, while the notice is held back until a
 * suitable scene is active.
 */
#include "presentation/save_problem_notice.hpp"

#include "data/constant.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "presentation/utilities.hpp"

namespace zen {

SaveProblemNotice* SaveProblemNotice::Create() {
    if (GameObject* existing = GameObject::Find(kObjectName))
        if (auto* n = existing->GetComponent<SaveProblemNotice>()) return n;
    GameObject* o = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(o);
    return o->AddComponent<SaveProblemNotice>();
}

std::string SaveProblemNotice::Text(const std::string& reason) {
    return "Progress cannot be saved: " + reason + ". It is kept and saved once possible.";
}

void SaveProblemNotice::Update() {
    PreferenceStore& store = PlayerPrefs::Store();
    // Once a second of frame time (unscaled: a paused game keeps retrying).
    if (!store.saveProblem().empty() && Time::unscaledTimeAsDouble() >= nextRetry_) {
        nextRetry_ = Time::unscaledTimeAsDouble() + kRetrySeconds;
        store.Retry();
    }
    // Checked again after the retry, so a problem that the retry has just cleared produces no
    // notice.
    if (told_ || store.saveProblem().empty()) return;
    // Wait for a scene that stays, with an overlay canvas.
    if (!notInScene.empty() && SceneManager::activeSceneName() == notInScene) return;
    if (!GameObject::FindWithTag(Constant::TagCanvasOverlay)) return;
    Utilities::ShowNotice(Text(store.saveProblem()), kSeconds);
    // Set after the notice is shown; the early returns above leave it false, so the next frame
    // tries again.
    told_ = true;
}

}  // namespace zen
