/*
 * Turns the state of a drive run into JSON, either in the middle of the run or at its end. Events
 * live in two places: the analytics client's sent list and analytics_, which gathers them over the
 * launches. CollectAnalytics moves them from the first to the second, while AnalyticsSoFar reads
 * both and moves nothing. Snapshot reads the live engine and takes its events from AnalyticsSoFar;
 * ToJson writes analytics_ alone, so CollectAnalytics has to run before it.
 */
#include "app/drive/drive_report.hpp"

#include <cmath>

#include "app/drive/object_path.hpp"
#include "app/store_json.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen::app {
namespace {

nlohmann::json EventsOf(const std::vector<AnalyticsEvent>& events) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : events) out.push_back({{"name", e.name}, {"params", e.ParamsJson()}});
    return out;
}

// Visits a parent before its children. An inactive or destroyed object ends the descent, so
// nothing below it is visited either.
void Walk(GameObject* o, const std::function<void(GameObject*)>& fn) {
    if (!o->activeInHierarchy() || o->isDestroyed()) return;
    fn(o);
    for (Transform* c : o->transform().children()) Walk(&c->gameObject(), fn);
}

}  // namespace

void DriveReport::CollectAnalytics() {
    for (auto& e : EventsOf(AnalyticsTracker::Client().sent())) analytics_.push_back(std::move(e));
    // Clearing straight after the copy keeps an event from being reported twice, here and by
    // AnalyticsSoFar.
    AnalyticsTracker::Client().ClearSent();
}

nlohmann::json DriveReport::AnalyticsSoFar() const {
    nlohmann::json all = analytics_;
    for (auto& e : EventsOf(AnalyticsTracker::Client().sent())) all.push_back(std::move(e));
    return all;
}

nlohmann::json DriveReport::Snapshot() const {
    nlohmann::json snap;
    snap["prefs"] = StoreJson::Prefs();
    snap["scene"] = SceneManager::activeSceneName();
    std::vector<std::string> popupNames;
    // Popups are recognised by template name: a path "Prefabs/Popup/Foo" gives "Foo", the part
    // after the last slash.
    for (const auto& path : Templates::Paths())
        if (path.rfind("Prefabs/Popup/", 0) == 0) popupNames.push_back(path.substr(path.rfind('/') + 1));
    nlohmann::json popups = nlohmann::json::array();
    nlohmann::json objects = nlohmann::json::array();
    // With no engine both arrays stay empty, but their keys are still written.
    if (Engine::Exists()) {
        for (const auto& root : Engine::Get().objects()) {
            // Walk reaches the children itself; starting from them too would list them again.
            if (root->parent()) continue;
            Walk(root.get(), [&](GameObject* o) {
                // Tested before the RectTransform check, so a popup root without one is still
                // named.
                if (std::find(popupNames.begin(), popupNames.end(), o->name()) != popupNames.end())
                    popups.push_back(o->name());
                if (!o->GetComponent<RectTransform>()) return;
                nlohmann::json row;
                row["path"] = ObjectPath::FullPath(*o);
                const auto* label = o->GetComponent<Label>();
                // Null means there is no label, which differs from a label whose text is empty.
                row["text"] = label ? nlohmann::json(label->text()) : nlohmann::json(nullptr);
                row["active"] = o->activeInHierarchy();
                const auto* button = o->GetComponent<Button>();
                row["interactable"] = button ? nlohmann::json(button->IsInteractable()) : nlohmann::json(nullptr);
                // Window pixels from the top-left corner, for tools that point at objects.
                const auto* rt = o->GetComponent<RectTransform>();
                // An object outside a canvas gets a row without the "rect" key.
                if (const Canvas* c = rt->canvas()) {
                    const Rect r = rt->CanvasRect();
                    const float k = c->scaleFactor();
                    // Canvas y grows upwards, so the top edge is flipped: on a screen 960 high, y
                    // 100, height 200 and scale 0.5 give 960 - 300 * 0.5 = 810.
                    row["rect"] = {std::lround(r.x * k), std::lround(Screen::height() - (r.y + r.height) * k),
                                   std::lround(r.width * k), std::lround(r.height * k)};
                }
                objects.push_back(std::move(row));
            });
        }
    }
    snap["popups"] = std::move(popups);
    snap["objects"] = std::move(objects);
    snap["analytics"] = AnalyticsSoFar();
    return snap;
}

void DriveReport::Fail(int line, std::string message) {
    if (failed_) return;  // the first failure is the one that stopped the run
    failed_ = true;
    failedLine_ = line;
    message_ = std::move(message);
}

nlohmann::json DriveReport::ToJson(const nlohmann::json& prefs, const std::string& scene, double gameTime,
                                   const std::string& clock, const nlohmann::json& log) const {
    nlohmann::json out;
    out["ok"] = ok();
    out["failedLine"] = ok() ? nlohmann::json(nullptr) : nlohmann::json(failedLine_);
    out["message"] = message_;
    out["scene"] = scene;
    out["gameTime"] = gameTime;
    out["clock"] = clock;
    out["prefs"] = prefs;
    out["analytics"] = analytics_;
    out["log"] = log;
    out["dumps"] = dumps_;
    return out;
}

}  // namespace zen::app
