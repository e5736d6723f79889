#pragma once
// The pieces the reward lists share (daily rewards, daily challenges, achievements): the row
// background, the diamond reward badge, the claim button and the claimed mark, so the three
// lists look alike.
#include <string>

#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class Button;
class Label;

class RewardRowParts {
public:
    /// A row root of the list's width and `height`, named after its template, with its background.
    static GameObject* Row(const std::string& name, Vec2 size);
    /// A diamond icon with the amount beside it; the amount label is named `labelName`.
    static Label* Reward(GameObject* row, const std::string& labelName, Vec2 anchor, Vec2 position);
    /// "claimBtn" with the localised "CLAIM" on its label "claimTxt".
    static Button* ClaimButton(GameObject* row, Vec2 anchor, Vec2 position);
    /// "claimSuccessObj": a tick with the localised "CLAIMED".
    static GameObject* ClaimedMark(GameObject* row, Vec2 anchor, Vec2 position);
    /// A title and a description stacked at the row's left.
    static Label* Title(GameObject* row, const std::string& name, Vec2 position, float width);
    static Label* Text(GameObject* row, const std::string& name, Vec2 position, float width, float fontSize = 32);
};

}  // namespace zen
