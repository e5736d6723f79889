/*
 * Changes scenes behind a black cover that fades in, stays up during the load and fades out
 * afterwards. LoadScene runs the whole sequence; ShowLoading followed by LoadSceneAfterShowLoading
 * splits it, so the caller decides when the load begins. Both ways end in LoadSceneProgress, which
 * drives the load and lifts the cover. They share one overlay, loadingCG, built on first need.
 */
#include "services/scene_loading/scene_loader_async.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_builder.hpp"

namespace zen {

void SceneLoaderAsync::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void SceneLoaderAsync::EnsureOverlay() {
    if (loadingCG) return;
    // The cover lives under this object so it survives the change it hides.
    Canvas* canvas = UiBuilder::CreateCanvas("LoadingCanvas", 1000);
    canvas->gameObject().SetTag("Untagged");
    canvas->gameObject().transform().SetParent(&transform(), false);
    GameObject* panel = UiBuilder::CreatePanel("Loading", &canvas->gameObject());
    Image* img = panel->AddComponent<Image>();
    img->SetSprite(Sprites::White());
    img->SetColor(Color::Black());
    loadingCG = panel->AddComponent<FadeGroup>();
    loadingCG->SetAlpha(0);
    panel->SetActive(false);
}

bool SceneLoaderAsync::LoadScene(const std::string& nameScene, std::function<void()> callbackInLoadingBlack) {
    // Checked before the cover goes up, so a refused name leaves the screen as it was. A true
    // result means the change has started, not that it has finished.
    if (!SceneManager::Has(nameScene)) {
        LogError("Scene " + nameScene + " is not registered; staying in the current scene");
        return false;
    }
    if (!gameObject().activeInHierarchy()) return false;
    StartCoroutine(LoadScenesInOrder(nameScene, std::move(callbackInLoadingBlack)));
    return true;
}

void SceneLoaderAsync::ShowLoading() {
    EnsureOverlay();
    loadingCG->gameObject().SetActive(true);
    // A fade-out still running from an earlier change would pull the alpha against the new fade.
    Tweens::Kill(loadingCG);
    loadingCG->SetAlpha(0);
    loadingCG->DoFade(1, timeDelay).SetUpdateUnscaled();
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Routine SceneLoaderAsync::LoadScenesInOrder(std::string nameScene, std::function<void()> action) {
    loading_ = true;
    EnsureOverlay();
    loadingCG->gameObject().SetActive(true);
    Tweens::Kill(loadingCG);
    loadingCG->SetAlpha(0);
    loadingCG->DoFade(1, timeDelay).OnComplete([action] {
        if (action) action();
    });
    co_await WaitForSeconds(timeDelay);
    co_await LoadSceneProgress(std::move(nameScene));
}

Routine SceneLoaderAsync::LoadSceneProgress(std::string nameScene) {
    loading_ = true;
    auto op = SceneManager::LoadSceneAsync(nameScene);
    if (!op) {
        loading_ = false;
        co_return;
    }
    // Activation is held back until progress reaches 0.9; a later pass then finds the operation
    // done and lifts the cover.
    op->allowSceneActivation = false;
    while (true) {
        if (op->isDone()) {
            // The cover may not exist yet if LoadSceneAfterShowLoading was called without
            // ShowLoading.
            EnsureOverlay();
            FadeGroup* cg = loadingCG;
            cg->DoFade(0, timeDelay).OnComplete([this, cg] {
                cg->gameObject().SetActive(false);
                // Cleared only when the fade-out completes, so the flag still reads true while the
                // new scene is being uncovered.
                loading_ = false;
            });
            co_return;
        }
        if (op->progress() >= 0.9f) op->allowSceneActivation = true;
        co_await NextFrame();
    }
}

void SceneLoaderAsync::LoadSceneAfterShowLoading(const std::string& nameScene) {
    if (!SceneManager::Has(nameScene)) {
        // Refused: lift the black cover ShowLoading put up rather than leave the screen black.
        LogError("Scene " + nameScene + " is not registered; staying in the current scene");
        if (loadingCG && loadingCG->gameObject().activeSelf()) {
            FadeGroup* cg = loadingCG;
            Tweens::Kill(cg);
            cg->DoFade(0, timeDelay).SetUpdateUnscaled().OnComplete([cg] { cg->gameObject().SetActive(false); });
        }
        return;
    }
    if (gameObject().activeInHierarchy()) StartCoroutine(LoadSceneProgress(nameScene));
}

}  // namespace zen
