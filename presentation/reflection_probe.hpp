#pragma once
// Stand-in for a reflection probe in this flat renderer: it only records where and how often it
// was asked to render, since nothing in the 2D scene samples reflections.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class ReflectionProbe : public Component {
public:
    void RenderProbe() { ++renders_; }
    long renders() const { return renders_; }

private:
    long renders_ = 0;
};

}  // namespace zen
