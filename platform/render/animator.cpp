/*
 * Keeps registered clips in one list and the running ones in another that points into it by index.
 * SetTrigger puts a clip at time zero and calls it at once; Update then advances each running clip
 * and drops those that have reached their duration. Disabling the component empties the running
 * list but leaves the clips registered.
 */
#include "platform/render/animator.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace zen {

void Animator::AddClip(std::string trigger, float duration, Clip clip) {
    for (auto& e : clips_)
        if (e.trigger == trigger) {
            // Replacing in place keeps the indexes held by running_ valid. A run already under way
            // carries on from its elapsed time with the new duration and function.
            e.duration = duration;
            e.clip = std::move(clip);
            return;
        }
    clips_.push_back({std::move(trigger), duration, std::move(clip)});
}

bool Animator::HasClip(std::string_view trigger) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const Entry& e) { return e.trigger == trigger; });
}

void Animator::SetTrigger(std::string_view trigger) {
    lastTrigger_ = std::string(trigger);
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].trigger != trigger) continue;
        // Removing the old run first makes this a restart instead of a second copy.
        std::erase_if(running_, [&](const Running& r) { return r.entry == i; });
        running_.push_back({i, 0.f});
        if (clips_[i].clip) clips_[i].clip(gameObject(), 0.f);
        return;
    }
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (lastTrigger_ == trigger) lastTrigger_.clear();
}

void Animator::StopAll() { running_.clear(); }

bool Animator::IsPlaying(std::string_view trigger) const {
    for (const auto& r : running_)
        if (clips_[r.entry].trigger == trigger) return true;
    return false;
}

void Animator::Update() {
    if (running_.empty()) return;
    const float dt = unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Clips may set triggers on this animator; work on a copy of the list.
    auto running = running_;
    running_.clear();
    for (auto r : running) {
        r.elapsed += dt;
        const Entry& e = clips_[r.entry];
        const bool done = r.elapsed >= e.duration;
        // With duration 0.5, a run at 0.48 and a step of 0.1 reaches 0.58: the clip gets exactly
        // 0.5 and is not queued again.
        if (e.clip) e.clip(gameObject(), done ? e.duration : r.elapsed);
        if (!done) running_.push_back(r);
    }
    // Triggers set by clips during this update were put into running_ too; keep them once.
    std::vector<Running> unique;
    // The first entry wins. A clip that restarts itself is listed at 0 before its old run is put
    // back, so the restart survives.
    for (const auto& r : running_)
        if (std::none_of(unique.begin(), unique.end(), [&](const Running& u) { return u.entry == r.entry; }))
            unique.push_back(r);
    running_ = std::move(unique);
}

void Animator::OnDisable() { running_.clear(); }

}  // namespace zen
