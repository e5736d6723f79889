#pragma once
// The row template of the song list ("Prefabs/Menu/SongCellView"), 1000 × 200 canvas units.
namespace zen {

class GameObject;

class SongCellViewBuilder {
public:
    static constexpr float kWidth = 1000;
    static constexpr float kHeight = 200;
    static GameObject* Build();
    /// Registers the template (idempotent).
    static void Register();
};

}  // namespace zen
