#pragma once
// A vertical, recycling list on a viewport element: only the rows in view (plus a margin) exist as
// cell objects; rows leaving the view go back to a pool and are handed out again for rows coming
// into view. Scrolls by drag with fling, by the mouse wheel, or under program control (jump to a
// data index, optionally animated with an ease). Scroll position 0 is the top.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ease.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace zen {

class ScrollListDataSource;
class RectTransform;

class ScrollList : public Component, public PointerHandler {
public:
    void SetDataSource(ScrollListDataSource* source) { source_ = source; }
    ScrollListDataSource* dataSource() const { return source_; }

    /// Gap between rows and space above the first / below the last row, canvas units.
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    void SetPadding(float top, float bottom) { padTop_ = top; padBottom_ = bottom; }

    /// Asks the data source again. keepPosition false scrolls to the top (position factor 0);
    /// true keeps the current position (clamped to the new range).
    void ReloadData(bool keepPosition = false);
    /// Reloads and puts the list at a fraction 0 (top) .. 1 (bottom) of its range.
    void ReloadDataAt(float normalizedPosition);

    /// Scrolls so that row `dataIndex` starts `offset` units below the viewport's top (clamped to the
    /// range). seconds 0 jumps at once; otherwise animates with the ease. useSpacing adds the
    /// spacing above the row like the layout does.
    void JumpToDataIndex(int dataIndex, float offset = 0, bool useSpacing = true, float seconds = 0,
                         Ease ease = Ease::Linear, std::function<void()> onComplete = {});

    /// Scroll position in canvas units from the top, 0 .. scrollRange().
    float scrollPosition() const { return position_; }
    void SetScrollPosition(float p);
    float normalizedPosition() const;
    /// Total content height minus the viewport height (0 when everything fits).
    float scrollRange() const;
    float contentHeight() const { return contentHeight_; }
    /// Top of row i in content units (from the content's top).
    float RowTop(int dataIndex) const;
    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    bool isTweening() const { return tweening_; }
    bool isDragging() const { return dragging_; }
    float velocity() const { return velocity_; }

    /// A pooled cell for `reuseKey` (activated), or a new one from `create`. Cells go back to their
    /// pool when their row leaves the view.
    GameObject* DequeueCell(std::string_view reuseKey, const std::function<GameObject*()>& create);
    /// Same with a registered template path as both key and factory.
    GameObject* DequeueCell(std::string_view templatePath);

    /// The cell object showing a data index, or null when that row is not in view.
    GameObject* CellAt(int dataIndex) const;
    /// Rows with a live cell, ascending.
    std::vector<int> VisibleRows() const;
    /// Cell objects created so far (live + pooled): stays small however long the list is.
    int createdCellCount() const { return created_; }
    /// The content element (cells are its children).
    RectTransform* content() const { return content_; }

    /// Fling deceleration (fraction of speed kept per second) and wheel step (canvas units).
    void SetDecelerationRate(float r) { deceleration_ = r; }
    void SetWheelStep(float s) { wheelStep_ = s; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool wantsDrag() const override { return true; }
    bool wantsScroll() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;

private:
    struct Live {
        int dataIndex;
        GameObject* cell;
        std::string key;
    };
    void Layout();
    void Refresh();
    float viewportHeight() const;

    ScrollListDataSource* source_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<float> sizes_;
    std::vector<float> tops_;
    float contentHeight_ = 0;
    float position_ = 0;
    float spacing_ = 0;
    float padTop_ = 0, padBottom_ = 0;
    float velocity_ = 0;
    float deceleration_ = 0.135f;
    float wheelStep_ = 120;
    bool dragging_ = false;
    bool tweening_ = false;
    std::vector<Live> live_;
    std::unordered_map<std::string, std::vector<GameObject*>> pool_;
    std::unordered_map<GameObject*, std::string> keys_;
    std::string pendingKey_;
    int created_ = 0;
};

}  // namespace zen
