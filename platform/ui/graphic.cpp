/*
 * Animates an element's colour with tweens that read and write color_ directly and are linked to
 * its game object.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zen {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// Writes alpha alone, so red, green and blue set while the fade runs are kept.
Tween& Graphic::DoFade(float to, float seconds) {
    return Tweens::To(this, [this] { return color_.a; }, [this](float a) { color_.a = a; }, to, seconds)
        .SetLink(&gameObject());
}

Tween& Graphic::DoColor(Color to, float seconds) {
    return Tweens::ToColor(this, [this] { return color_; }, [this](Color c) { color_ = c; }, to, seconds)
        .SetLink(&gameObject());
}

}  // namespace zen
