/*
 * Scrolls a vertical list while keeping cells only for rows in or near the viewport and recycling
 * the rest through pools by key. ReloadData asks the source for the row count and heights and
 * builds the table of row tops that Refresh searches to bind cells. Drags, the wheel, coasting and
 * jumps all move through SetScrollPosition, which clamps, shifts the content and refreshes.
 * position_ is the distance scrolled down from the top, from 0 to scrollRange().
 */
#include "platform/ui/scroll_list.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_list_data_source.hpp"

namespace zen {
namespace {
// Rows within this many canvas units outside the viewport are kept alive, so a small move does not
// churn cells.
constexpr float kMargin = 50.f;
}

void ScrollList::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
    if (!content_) {
        GameObject* c = GameObject::Create("Content", &gameObject());
        content_ = c->AddComponent<RectTransform>();
        // Pinned to the viewport's top edge, so row distances count downwards as negative y
        // offsets.
        content_->SetPivot({0.5f, 1.f});
        content_->SetAnchors({0, 1}, {1, 1});
    }
    Layout();
}

void ScrollList::OnDestroy() { Tweens::Kill(this); }

float ScrollList::viewportHeight() const {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->Resolve().rect.height : 0.f;
}

float ScrollList::scrollRange() const { return std::max(0.f, contentHeight_ - viewportHeight()); }

float ScrollList::normalizedPosition() const {
    const float r = scrollRange();
    return r > 0 ? position_ / r : 0.f;
}

float ScrollList::RowTop(int i) const {
    if (i < 0 || i >= static_cast<int>(tops_.size())) return 0;
    return tops_[static_cast<std::size_t>(i)];
}

void ScrollList::Layout() {
    if (!content_) return;
    // At position 120 with 1000 of content, the offsets are -880 and 120: the content's top sits
    // 120 above the viewport's.
    content_->SetOffsets({0, position_ - contentHeight_}, {0, position_});
}

void ScrollList::ReloadData(bool keepPosition) {
    const float keep = position_;
    sizes_.clear();
    tops_.clear();
    // Without a source, or with a negative count, the list simply becomes empty.
    const int n = source_ ? std::max(0, source_->GetNumberOfCells(*this)) : 0;
    float y = padTop_;
    for (int i = 0; i < n; ++i) {
        const float h = std::max(0.f, source_->GetCellViewSize(*this, i));
        // Spacing goes between rows only. Top padding 10, spacing 5 and heights 100 and 50 give
        // tops 10 and 115, and a content height of 165 plus the bottom padding.
        if (i > 0) y += spacing_;
        tops_.push_back(y);
        sizes_.push_back(h);
        y += h;
    }
    contentHeight_ = y + padBottom_;
    // Every row is rebound: give all live cells back first.
    for (auto& l : live_) {
        l.cell->SetActive(false);
        pool_[l.key].push_back(l.cell);
    }
    live_.clear();
    Tweens::Kill(this);
    // Cleared by hand next to the Kill, because a flag left set would keep LateUpdate from ever
    // coasting.
    tweening_ = false;
    velocity_ = 0;
    // The range depends on the new contentHeight_, so this comes after the table is built; a list
    // that became shorter pulls a kept position back to its end.
    position_ = keepPosition ? std::clamp(keep, 0.f, scrollRange()) : 0.f;
    Layout();
    Refresh();
}

void ScrollList::ReloadDataAt(float normalized) {
    // The reload comes first because the fraction is taken of the new scroll range.
    ReloadData(false);
    SetScrollPosition(Clamp01(normalized) * scrollRange());
}

void ScrollList::SetScrollPosition(float p) {
    position_ = std::clamp(p, 0.f, scrollRange());
    Layout();
    Refresh();
}

void ScrollList::Refresh() {
    if (!content_ || !source_) return;
    // At position 500 in a viewport 800 high the window runs from 450 to 1350.
    const float top = position_ - kMargin, bottom = position_ + viewportHeight() + kMargin;
    auto visible = [&](int i) {
        const float t = tops_[static_cast<std::size_t>(i)], b = t + sizes_[static_cast<std::size_t>(i)];
        return b >= top && t <= bottom;
    };
    // Rows that left the view go back to their pool.
    for (auto it = live_.begin(); it != live_.end();) {
        // The index test must come first, since visible() indexes the tables unchecked.
        if (it->dataIndex < numberOfCells() && visible(it->dataIndex)) {
            ++it;
            continue;
        }
        it->cell->SetActive(false);
        pool_[it->key].push_back(it->cell);
        it = live_.erase(it);
    }
    // First visible row by binary search over the row tops.
    const int n = numberOfCells();
    // Finds the last row starting at or above the window's top, which may still reach into it. At
    // position 0 the search gives -1, raised to 0 below. The search needs ascending tops, which
    // holds while spacing_ is not negative.
    int first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end(), top) - tops_.begin()) - 1;
    first = std::max(0, first);
    for (int i = first; i < n && tops_[static_cast<std::size_t>(i)] <= bottom; ++i) {
        if (!visible(i) || CellAt(i)) continue;
        // GetCellView is expected to set this through DequeueCell; clearing it keeps a cell
        // obtained another way from inheriting the previous row's key.
        pendingKey_.clear();
        GameObject* cell = source_->GetCellView(*this, i, static_cast<int>(live_.size()));
        // The row stays empty and is asked for again at the next refresh.
        if (!cell) continue;
        std::string key = pendingKey_;
        // The key a cell was first recorded under wins, so it keeps returning to the same pool.
        if (auto k = keys_.find(cell); k != keys_.end()) key = k->second;
        keys_[cell] = key;
        if (cell->transform().parent() != &content_->transform()) cell->transform().SetParent(&content_->transform(), false);
        auto* rt = cell->GetComponent<RectTransform>();
        if (!rt) rt = cell->AddComponent<RectTransform>();
        const float t = tops_[static_cast<std::size_t>(i)], h = sizes_[static_cast<std::size_t>(i)];
        rt->SetAnchors({0, 1}, {1, 1});
        // A row with top 115 and height 50 gets offsets -165 and -115 from the content's top edge.
        rt->SetOffsets({0, -(t + h)}, {0, -t});
        if (!cell->activeSelf()) cell->SetActive(true);
        live_.push_back({i, cell, key});
    }
    // Scrolling back up appends earlier rows at the end, so sorting restores row order, which
    // VisibleRows passes on.
    std::sort(live_.begin(), live_.end(), [](const Live& a, const Live& b) { return a.dataIndex < b.dataIndex; });
}

GameObject* ScrollList::DequeueCell(std::string_view reuseKey, const std::function<GameObject*()>& create) {
    pendingKey_ = std::string(reuseKey);
    auto& pool = pool_[pendingKey_];
    while (!pool.empty()) {
        GameObject* c = pool.back();
        pool.pop_back();
        // Pooled cells may have been destroyed in the meantime; they are dropped here and the
        // search goes on.
        if (c->isDestroyed()) continue;
        c->SetActive(true);
        return c;
    }
    GameObject* c = create ? create() : nullptr;
    if (c) {
        // Counts newly made cells only, not reused ones.
        ++created_;
        keys_[c] = pendingKey_;
        if (content_) c->transform().SetParent(&content_->transform(), false);
    }
    return c;
}

GameObject* ScrollList::DequeueCell(std::string_view templatePath) {
    const std::string path(templatePath);
    // The template path doubles as the reuse key, so cells are pooled per template.
    return DequeueCell(templatePath, [path] { return Templates::Instantiate(path); });
}

GameObject* ScrollList::CellAt(int dataIndex) const {
    for (const auto& l : live_)
        if (l.dataIndex == dataIndex) return l.cell;
    return nullptr;
}

std::vector<int> ScrollList::VisibleRows() const {
    std::vector<int> out;
    for (const auto& l : live_) out.push_back(l.dataIndex);
    return out;
}

void ScrollList::JumpToDataIndex(int dataIndex, float offset, bool useSpacing, float seconds, Ease ease,
                                 std::function<void()> onComplete) {
    if (numberOfCells() == 0) {
        // An empty list has nowhere to go, but the caller's completion still runs.
        if (onComplete) onComplete();
        return;
    }
    dataIndex = std::clamp(dataIndex, 0, numberOfCells() - 1);
    // Row 0 goes to the very start, so the top padding shows. For another row with top 615,
    // spacing 5 and offset 100, the target is 510.
    float target = dataIndex == 0 ? 0.f : RowTop(dataIndex) - (useSpacing ? spacing_ : 0.f);
    target = std::clamp(target - offset, 0.f, scrollRange());
    Tweens::Kill(this);
    velocity_ = 0;
    if (seconds <= 0) {
        tweening_ = false;
        SetScrollPosition(target);
        if (onComplete) onComplete();
        return;
    }
    tweening_ = true;
    Tweens::Value(this, position_, target, seconds, [this](float p) { SetScrollPosition(p); })
        .SetEase(ease)
        .SetUpdateUnscaled(true)
        .SetLink(&gameObject())
        .OnComplete([this, onComplete] {
            // Cleared before the callback, so a new jump started inside it keeps its own flag.
            tweening_ = false;
            if (onComplete) onComplete();
        });
}

void ScrollList::LateUpdate() {
    if (dragging_ || tweening_ || velocity_ == 0) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const float before = position_;
    SetScrollPosition(position_ + velocity_ * dt);
    // Raising to dt makes the slowdown independent of frame rate: a deceleration_ of 0.25 halves
    // the speed in half a second.
    velocity_ *= std::pow(deceleration_, dt);
    // An unchanged position means the clamp stopped it at an end, so the remaining speed is
    // dropped.
    if (std::fabs(velocity_) < 1.f || position_ == before) velocity_ = 0;
}

// A press stops coasting but leaves a running jump alone; a drag or the wheel ends that.
void ScrollList::OnPointerDown(const PointerEvent&) { velocity_ = 0; }

void ScrollList::OnBeginDrag(const PointerEvent&) {
    Tweens::Kill(this);
    tweening_ = false;
    dragging_ = true;
    velocity_ = 0;
}

void ScrollList::OnDrag(const PointerEvent& e) {
    // Dragging up moves the content up, i.e. further down the list.
    SetScrollPosition(position_ + e.delta.y);
    const float dt = std::max(1e-3f, Time::unscaledDeltaTime());
    // Averages with the earlier speed to smooth uneven frames: from rest, 10 units in 0.02 s is
    // 500 per second, stored as 250. The floor on dt avoids dividing by zero.
    velocity_ = Lerp(velocity_, e.delta.y / dt, 0.5f);
}

// velocity_ is left as it is, so LateUpdate carries the movement on after release.
void ScrollList::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollList::OnScroll(const PointerEvent& e) {
    Tweens::Kill(this);
    tweening_ = false;
    velocity_ = 0;
    // A positive wheel step lowers the position, moving back towards the top.
    SetScrollPosition(position_ - e.scroll.y * wheelStep_);
}

}  // namespace zen
