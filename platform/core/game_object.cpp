/*
 * Keeps the active state of the object tree, while creation, registration, activation and
 * destruction go through the engine. An object has its own flag, activeSelf_, and an effective
 * one, activeInHierarchy_, which also needs the parent to be effectively active. SetActive and
 * OnParentChanged work out the new effective state, and PropagateActive carries a change down to
 * components and children.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace zen {

GameObject::GameObject(std::string name, std::uint64_t id) : name_(std::move(name)), id_(id), transform_(*this) {}

// components_ is declared last, so the components are destroyed while the transform and the name
// still exist.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    GameObject* o = Engine::Get().NewObject(std::move(name));
    if (parent) o->transform_.SetParent(&parent->transform_, false);
    return o;
}

void GameObject::Destroy(GameObject* object) {
    if (object && Engine::Exists()) Engine::Get().ScheduleDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // persistent() reads only the root's flag, so the object has to become a root before its own
    // flag counts.
    if (object->transform_.parent()) object->transform_.SetParent(nullptr, true);
    object->persistent_ = true;
}

bool GameObject::persistent() const {
    const GameObject* o = this;
    while (o->transform_.parent()) o = &o->transform_.parent()->gameObject();
    return o->persistent_;
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& o : Engine::Get().objects())
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& o : Engine::Get().objects())
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* GameObject::FromId(std::uint64_t id) {
    if (!Engine::Exists()) return nullptr;
    GameObject* o = Engine::Get().FindObject(id);
    // An object still waiting for its deferred destroy already counts as gone.
    return (o && !o->destroyPending_) ? o : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before Register and Activate, because isActiveAndEnabled()
    // dereferences it.
    c->owner_ = this;
    components_.push_back(std::move(component));
    Engine::Get().Register(c);
    if (activeInHierarchy_) Engine::Get().Activate(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = !parent() || parent()->activeInHierarchy_;
    // Under an inactive parent, SetActive(true) sets activeSelf_ but this stays false, so nothing
    // is propagated until the parent becomes active.
    const bool now = active && parentActive;
    if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::OnParentChanged(bool wasActive) {
    const bool parentActive = !parent() || parent()->activeInHierarchy_;
    const bool now = activeSelf_ && parentActive;
    if (now != wasActive) PropagateActive(now);
}

void GameObject::PropagateActive(bool active) {
    activeInHierarchy_ = active;
    Engine& e = Engine::Get();
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (active)
            e.Activate(c);
        else
            e.Deactivate(c, true);
        // The nested call has already walked components and children with the newer state, so
        // going on would apply the stale one.
        if (activeInHierarchy_ != active) return;  // a callback flipped us back
    }
    const auto& kids = transform_.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject& child = kids[i]->gameObject();
        // A child that is switched off itself stays inactive with its whole subtree, whatever the
        // parent does.
        if (child.activeSelf_ && child.activeInHierarchy_ != active) child.PropagateActive(active);
    }
}

}  // namespace zen
