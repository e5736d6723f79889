#pragma once
// A store row: a catalogue character plus whether the player owns it (built by the menu, never stored).
#include "data/player_record.hpp"

namespace zen {

class PlayerData {
public:
    const PlayerRecord* playerRecord = nullptr;  // owned by the catalogue
    bool isOwner = false;
};

}  // namespace zen
