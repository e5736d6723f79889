/*
 * Finds live objects by name paths and, the other way round, works out a path for an object. Parse
 * splits the text into segments, and Resolve lists the active objects in drawing order and narrows
 * the matches segment by segment. A #N segment can move a scroll list, in which case Resolve stops
 * with Scrolled and the caller has to resolve again on a later frame. ShortestPathTo proposes
 * texts and, apart from list rows, resolves them to see whether they lead back to the object.
 */
#include "app/drive/object_path.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_list.hpp"

namespace zen::app {
namespace {

// Negative values are refused because -1 in a Segment stands for a part that was not given.
bool ParseIndex(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

void Collect(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy() || o->isDestroyed()) return;
    out.push_back(o);
    for (Transform* c : o->transform().children()) Collect(&c->gameObject(), out);
}

/// Every active object in drawing order.
std::vector<GameObject*> ActiveInDrawingOrder() {
    std::vector<GameObject*> dfs;
    for (const auto& o : Engine::Get().objects())
        if (!o->parent()) Collect(o.get(), dfs);
    std::unordered_map<const Canvas*, int> canvasRank;
    // Ranks begin at 1 so that key 0 is left for objects under no ranked canvas, which puts them
    // first.
    int rank = 0;
    for (Canvas* c : Canvas::AllInDrawOrder()) canvasRank[c] = ++rank;
    std::vector<std::pair<int, GameObject*>> keyed;
    keyed.reserve(dfs.size());
    for (GameObject* o : dfs) {
        int key = 0;
        // The nearest ranked canvas upwards decides, the object itself included; a canvas missing
        // from the ranking is passed over.
        for (GameObject* a = o; a; a = a->parent()) {
            if (auto* c = a->GetComponent<Canvas>()) {
                auto it = canvasRank.find(c);
                if (it != canvasRank.end()) {
                    key = it->second;
                    break;
                }
            }
        }
        keyed.emplace_back(key, o);
    }
    // The sort has to be stable: within one canvas it keeps the depth-first order, on which
    // name[K] and the choice of the first match depend.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

// The object itself does not count, so a/a needs two nested objects named a.
bool Below(const GameObject* o, const std::unordered_set<const GameObject*>& set) {
    for (const GameObject* a = o->parent(); a; a = a->parent())
        if (set.count(a)) return true;
    return false;
}

// Allows half a unit of overhang on each side: a row that begins at -0.4 in a view beginning at 0
// still counts as inside.
bool FullyInside(const Rect& inner, const Rect& outer) {
    constexpr float eps = 0.5f;
    return inner.x >= outer.x - eps && inner.y >= outer.y - eps && inner.x + inner.width <= outer.x + outer.width + eps &&
           inner.y + inner.height <= outer.y + outer.height + eps;
}

}  // namespace

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ObjectPath> {
        if (error) *error = "bad object path \"" + std::string(text) + "\": " + why;
        return std::nullopt;
    };
    ObjectPath path;
    path.text_ = std::string(text);
    std::size_t start = 0;
    while (true) {
        // A trailing slash leaves start at the end of the text, where substr gives an empty
        // segment; an empty text fails the same way.
        const std::size_t slash = text.find('/', start);
        std::string_view seg = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty()) return fail("empty segment");
        Segment s;
        if (seg[0] == '#') {
            if (path.segments_.empty()) return fail("#N needs a list before it");
            if (!ParseIndex(seg.substr(1), s.cell)) return fail("#N needs a data index, got \"" + std::string(seg) + "\"");
        } else if (seg.back() == ']') {
            const std::size_t open = seg.rfind('[');
            if (open == std::string_view::npos || open == 0) return fail("[K] needs a name before it");
            if (!ParseIndex(seg.substr(open + 1, seg.size() - open - 2), s.index))
                return fail("[K] needs a whole number, got \"" + std::string(seg) + "\"");
            s.name = std::string(seg.substr(0, open));
        } else {
            s.name = std::string(seg);
        }
        path.segments_.push_back(std::move(s));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path;
}

ObjectPath::Result ObjectPath::Resolve() const {
    Result r;
    if (!Engine::Exists()) {
        r.reason = "the game is not running";
        return r;
    }
    const std::vector<GameObject*> order = ActiveInDrawingOrder();
    std::vector<GameObject*> current;  // matches so far; empty before the first segment
    bool first = true;
    std::string sofar;
    for (const Segment& s : segments_) {
        const std::string label = s.cell >= 0 ? "#" + std::to_string(s.cell)
                                              : s.name + (s.index >= 0 ? "[" + std::to_string(s.index) + "]" : "");
        sofar += (sofar.empty() ? "" : "/") + label;
        std::vector<GameObject*> next;
        if (s.cell >= 0) {
            ScrollList* list = nullptr;
            // The first match with a list on or below it wins, so other matches of the previous
            // segment are dropped.
            for (GameObject* m : current)
                if ((list = m->GetComponentInChildren<ScrollList>())) break;
            if (!list) {
                r.reason = "no list at \"" + sofar.substr(0, sofar.rfind('/')) + "\"";
                return r;
            }
            if (s.cell >= list->numberOfCells()) {
                r.reason = "the list at \"" + sofar.substr(0, sofar.rfind('/')) + "\" has " +
                           std::to_string(list->numberOfCells()) + " rows";
                return r;
            }
            GameObject* cell = list->CellAt(s.cell);
            const auto* viewport = list->gameObject().GetComponent<RectTransform>();
            const auto* cellRect = cell ? cell->GetComponent<RectTransform>() : nullptr;
            const bool inView = cell && (!viewport || !cellRect || FullyInside(cellRect->CanvasRect(), viewport->CanvasRect()));
            // A row that is missing or partly hidden is jumped to, unless the list is already
            // moving. If a cell exists and the jump left the position unchanged, as at the end of
            // a list, the cell is used as it stands; otherwise asking again would report Scrolled
            // without end.
            if (!inView && !list->isTweening()) {
                const float before = list->scrollPosition();
                list->JumpToDataIndex(s.cell);
                if (!cell || list->scrollPosition() != before) {
                    r.status = Status::Scrolled;
                    return r;
                }
            }
            // Reached while the list is tweening: there is no cell yet, so the caller has to ask
            // again.
            if (!cell) {
                r.status = Status::Scrolled;
                return r;
            }
            next.push_back(cell);
        } else {
            std::unordered_set<const GameObject*> set(current.begin(), current.end());
            for (GameObject* o : order)
                if (o->name() == s.name && (first || Below(o, set))) next.push_back(o);
            // K counts over all matches together, not per parent: with two panels holding one btn
            // each, panel/btn[1] is the btn of the second panel.
            if (s.index >= 0) {
                if (s.index >= static_cast<int>(next.size())) {
                    r.reason = "\"" + sofar + "\" matches " + std::to_string(next.size()) + " active object(s)";
                    return r;
                }
                next = {next[static_cast<std::size_t>(s.index)]};
            }
        }
        if (next.empty()) {
            r.reason = "no active object matches \"" + sofar + "\"";
            return r;
        }
        current = std::move(next);
        first = false;
    }
    r.status = Status::Found;
    r.object = current.front();
    return r;
}

// Carries no indices, so siblings with the same name share one path.
std::string ObjectPath::FullPath(const GameObject& object) {
    std::string out = object.name();
    for (const GameObject* a = object.parent(); a; a = a->parent()) out = a->name() + "/" + out;
    return out;
}

std::optional<std::string> ObjectPath::ShortestPathTo(const GameObject& object) {
    // Asks for the object to be the first match, not the sole one. Each call that reaches Resolve
    // walks the scene again.
    auto resolvesTo = [&](const std::string& text) {
        auto p = Parse(text, nullptr);
        if (!p) return false;
        const Result r = p->Resolve();
        return r.status == Status::Found && r.object == &object;
    };
    // A row of a recycling list is named by its data index, which outlives scrolling.
    for (const GameObject* a = &object; a; a = a->parent()) {
        const GameObject* cellParent = a->parent();
        if (!cellParent) break;
        const GameObject* listObj = cellParent->parent();
        auto* list = listObj ? listObj->GetComponent<ScrollList>() : nullptr;
        // Goes on upwards unless a sits directly under the content object of a list two levels up,
        // which is what marks it as a cell.
        if (!list || !list->content() || &list->content()->gameObject() != cellParent) continue;
        for (int row : list->VisibleRows()) {
            if (list->CellAt(row) != a) continue;
            const auto listPath = ShortestPathTo(*listObj);
            if (!listPath) return std::nullopt;
            std::string inner;
            // Gathers the names between the row and the object; for the row itself this stays
            // empty and the path ends in #N.
            for (const GameObject* b = &object; b && b != a; b = b->parent()) inner = "/" + b->name() + inner;
            return *listPath + "/#" + std::to_string(row) + inner;
        }
    }
    if (resolvesTo(object.name())) return object.name();
    // One ancestor is enough as a segment matches at any depth. The nearest goes first:
    // StorePlayerPopup/closeBtn is tried before Canvas/closeBtn.
    for (const GameObject* a = object.parent(); a; a = a->parent()) {
        const std::string text = a->name() + "/" + object.name();
        if (resolvesTo(text)) return text;
    }
    // Last resort: the object's place among all active objects of its name, up to index 63; beyond
    // that the answer is none.
    for (int k = 0; k < 64; ++k) {
        const std::string text = object.name() + "[" + std::to_string(k) + "]";
        if (resolvesTo(text)) return text;
    }
    return std::nullopt;
}

}  // namespace zen::app
