#pragma once
// The standard easing curves: f(0) = 0, f(1) = 1.
namespace zen {

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack, InExpo, OutExpo, OutBounce, OutElastic
};

float Evaluate(Ease ease, float t);

}  // namespace zen
