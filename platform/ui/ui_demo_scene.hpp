#pragma once
// A showcase of the visible engine parts, built in code: sprites (plain, tinted, stretched,
// mirrored, in sorting layers), world text, a particle burst, a trail, a glow, a line, text in three
// scripts, buttons, a faded panel and a 100-row recycling list. Used by `zentrova demo ui` and by the
// golden-image test.
#include <string>

namespace zen {

class GameObject;
class ScrollList;
class Label;

class UiDemoScene {
public:
    struct Handles {
        GameObject* root = nullptr;
        ScrollList* list = nullptr;
        Label* status = nullptr;
    };
    /// Builds the scene into the running engine (inside a build batch).
    static Handles Build();
    /// Rows in the demo list.
    static constexpr int kRows = 100;
};

}  // namespace zen
