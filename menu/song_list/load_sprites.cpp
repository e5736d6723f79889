#include "menu/song_list/load_sprites.hpp"

#include "platform/render/sprites.hpp"

namespace zen {

void LoadSprites::Awake() {
    for (const char* folder : {PathArtwork, PathPlayer})
        for (SpritePtr& s : Sprites::LoadFolder(folder))
            if (s) iconDic[s->name()] = s;  // a later sprite of the same name wins
}

SpritePtr LoadSprites::GetSprite(const std::string& id) const {
    auto it = iconDic.find(id);
    return it == iconDic.end() ? nullptr : it->second;
}

}  // namespace zen
