/*
 * Places the reflection probe under the camera in each Update and triggers its renders at a rate
 * fixed in Awake from the stored quality.
 */
#include "presentation/real_time_reflect.hpp"

#include "data/data_manager.hpp"
#include "data/enumerations.hpp"
#include "data/save_tag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/reflection_probe.hpp"

namespace zen {

int RealTimeReflect::FramesPerRender(int quality) {
    switch (static_cast<QuanlityGamePlay>(quality)) {
        case QuanlityGamePlay::medium: return 2;
        case QuanlityGamePlay::low: return 0;
        default: return 1;
    }
}

void RealTimeReflect::Awake() {
    probe = GetComponent<ReflectionProbe>();
    framesPerRender_ = FramesPerRender(DataManager::GetInt(SaveTag::QuanlityGamePlay, 0));
    if (probe) probe->SetShown(framesPerRender_ > 0);
}

void RealTimeReflect::Update() {
    Camera* cam = Camera::main();
    if (!probe || !cam) return;
    const Vec3 c = cam->transform().position();
    // Mirroring at y = 0 flips the height alone: a camera at y = 3 puts the probe at y = -3.
    probe->transform().SetPosition({c.x, -c.y, c.z});
    // The check for zero must come first, as it guards the modulo. With 2 the probe renders on
    // frames 0, 2, 4 and so on.
    if (framesPerRender_ > 0 && frame_++ % framesPerRender_ == 0) probe->RenderProbe();
}

}  // namespace zen
