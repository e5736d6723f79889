#include "presentation/real_time_reflect.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "presentation/reflection_probe.hpp"

namespace zen {

void RealTimeReflect::Awake() { probe = GetComponent<ReflectionProbe>(); }

void RealTimeReflect::Update() {
    Camera* cam = Camera::main();
    if (!probe || !cam) return;
    const Vec3 c = cam->transform().position();
    probe->transform().SetPosition({c.x, -c.y, c.z});
    probe->RenderProbe();
}

}  // namespace zen
