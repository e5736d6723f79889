#pragma once
// Position, Euler rotation (degrees) and scale of a scene object, relative to its parent.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.hpp"

namespace zen {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    /// World position.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation as Euler degrees (sum of the chain; exact for rotations about one axis).
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    /// Product of the scales up the chain.
    Vec3 lossyScale() const;

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    Vec3 LocalToWorld(Vec3 local) const { return WorldMatrix().TransformPoint(local); }
    Vec3 WorldToLocal(Vec3 world) const { return WorldMatrix().Inverse().TransformPoint(world); }
    Mat4 WorldMatrix() const;
    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localEuler_, localScale_); }
    /// True when the world transform mirrors x (a 180 degree turn about the vertical axis, or a
    /// negative x scale); sprites use it to draw mirrored.
    bool IsMirroredX() const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    Transform* Find(const char* childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    /// Called after this transform or any parent moved (physics keeps bodies in step with it).
    using MoveListener = std::function<void()>;
    int AddMoveListener(MoveListener fn);
    void RemoveMoveListener(int id);

private:
    friend class GameObject;
    friend class Engine;
    void NotifyMoved();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    std::vector<std::pair<int, MoveListener>> moveListeners_;
    int nextListener_ = 0;
};

}  // namespace zen
