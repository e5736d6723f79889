#pragma once
// Spectrum bars with an equalising curve, so silent bins keep a small height.
#include <cmath>

#include "presentation/spectrum_vis.hpp"

namespace zen {

class SpectrumVis1 : public SpectrumVis {
public:
    float equalizerFactor = 0.9f;

protected:
    float Target(float x) const override { return ((1.f - x) / std::pow(sizePower, equalizerFactor) + x) * sizePower; }
};

}  // namespace zen
