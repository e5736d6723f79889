/*
 * Stores only local position, rotation and scale, and works out world values by walking the parent
 * chain on each call, with nothing cached. World setters convert to local values and go through
 * the local setters, which notify listeners on this transform and its whole subtree. Parent and
 * child links are kept on both sides, so changes to them belong in SetParent, DetachFromParent and
 * the sibling methods.
 */
#include "platform/core/transform.hpp"

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.hpp"

namespace zen {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    NotifyMoved();
}
void Transform::SetLocalEulerAngles(Vec3 d) {
    localEuler_ = d;
    NotifyMoved();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    NotifyMoved();
}

Mat4 Transform::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the local matrix first and
    // the root's last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->WorldMatrix().TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Undoes the parent's full transform, because a local position is expressed in the parent's
    // space.
    SetLocalPosition(parent_->WorldMatrix().Inverse().TransformPoint(world));
}

// Adds the angles axis by axis: a child at 45 about z under a parent at 30 reports 75.
// SetEulerAngles subtracts the same sum, so the two agree.
Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* p = parent_; p; p = p->parent_) e += p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Vec3 parentEuler = parent_ ? parent_->eulerAngles() : Vec3{};
    SetLocalEulerAngles(world - parentEuler);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
    return s;
}

bool Transform::IsMirroredX() const {
    const Mat4 m = WorldMatrix();
    return m.at(0, 0) < 0;
}

// Leaves the local values alone and notifies nobody; SetParent does that afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

// Does nothing when the parent is unchanged or would be this transform or one of its descendants.
// A null parent makes this a root.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values and the active state must be read before the links change, since they all
    // depend on the old chain.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetEulerAngles(worldEuler);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local
        // 0.5. An axis where the parent's scale is 0 gets 0 instead of a division by zero. The
        // field is written directly because SetPosition below notifies once everything is in
        // place.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        SetPosition(worldPos);
    } else {
        NotifyMoved();
    }
    owner_->OnParentChanged(wasActive);
}

Transform* Transform::Find(const char* childName) const {
    for (Transform* c : children_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The list no longer holds this transform, so the upper bound is the last place. With three
    // children, index 3 is clamped to 2, which is what SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Ids start at 1 and are not reused, so removing an old id cannot hit a newer listener.
int Transform::AddMoveListener(MoveListener fn) {
    moveListeners_.emplace_back(++nextListener_, std::move(fn));
    return nextListener_;
}

void Transform::RemoveMoveListener(int id) {
    std::erase_if(moveListeners_, [id](const auto& p) { return p.first == id; });
}

// Runs this transform's listeners before those of its children, depth first.
void Transform::NotifyMoved() {
    for (auto& [id, fn] : moveListeners_) fn();
    for (Transform* c : children_) c->NotifyMoved();
}

}  // namespace zen
