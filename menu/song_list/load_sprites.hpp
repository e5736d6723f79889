#pragma once
// Sprites of the menu by name: every sprite of the resource folders "Artwork" (named like the
// song's file) and "Players", loaded when the component is created.
#include <map>
#include <string>

#include "platform/render/sprite.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class LoadSprites : public SingletonMono<LoadSprites> {
public:
    static constexpr const char* PathArtwork = "Artwork";
    static constexpr const char* PathFlag = "Flag";
    static constexpr const char* PathPlayer = "Players";

    std::map<std::string, SpritePtr, std::less<>> iconDic;

    void Awake() override;
    /// The sprite named id, or null.
    SpritePtr GetSprite(const std::string& id) const;
};

}  // namespace zen
