/*
 * Applies the assigned language setter on Start; without one, nothing happens.
 */
#include "presentation/check_language_system.hpp"

#include "presentation/set_language.hpp"

namespace zen {

void CheckLanguageSystem::Start() {
    if (setLanguage) setLanguage->Apply();
}

}  // namespace zen
