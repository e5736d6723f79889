#pragma once
// Builds the revival and results panels of the game scene under a canvas (both inactive).
namespace zen {

class GameObject;
class UIRevival;
class GameOverManager;

GameObject* BuildRevivalPanel(GameObject* canvas, UIRevival** out);
GameObject* BuildResultsPanel(GameObject* canvas, GameOverManager** out);
/// A centred banner label that pops in (fade group on the root), inactive; it shows the
/// localisation table's text for `textKey`.
GameObject* BuildBanner(GameObject* canvas, const char* name, const char* textKey, float fontSize, float y,
                        float hideAfter);

}  // namespace zen
