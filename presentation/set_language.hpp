#pragma once
// A language choice placed in a scene: a language panel's entry, or the language a scene applies
// when it starts. Apply() makes it the current language (kept in the preference store).
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class SetLanguage : public Component {
public:
    /// A column of the localisation table ("en", "fr", "es", "ar"). Empty: the player's stored
    /// choice, or else the system's language when the table has it, or else English.
    std::string language;

    /// The language Apply() would choose.
    std::string Resolve() const;
    /// Makes the language current; false when the table lacks it (nothing changes).
    bool Apply();
};

}  // namespace zen
