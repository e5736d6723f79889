#pragma once
// Base of the game's cell views in the recycling list view; a common type for the list to hold.
#include "platform/core/component.hpp"

namespace zen {

class BaseCollectionRow : public Component {};

}  // namespace zen
