// Signed distance functions of the basic shapes the art is built from, and their combinations.
#pragma once

#include <utility>
#include <vector>

#include "tools/artgen/canvas.hpp"

namespace zen::tools {

class Shapes {
public:
    static Sdf Circle(float cx, float cy, float r);
    static Sdf Box(float cx, float cy, float halfW, float halfH, float corner = 0);
    static Sdf Ring(float cx, float cy, float r, float halfWidth);
    static Sdf Segment(float ax, float ay, float bx, float by, float halfWidth);
    static Sdf Polygon(std::vector<std::pair<float, float>> points);
    // Regular star (inner < outer) or polygon (inner == outer with 2n points); rotation in radians.
    static Sdf Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
    static Sdf Regular(float cx, float cy, float r, int sides, float rotation = 0);
    static Sdf Union(Sdf a, Sdf b);
    static Sdf Subtract(Sdf a, Sdf b);
    static Sdf Intersect(Sdf a, Sdf b);
    static Sdf Everywhere();
};

}  // namespace zen::tools
