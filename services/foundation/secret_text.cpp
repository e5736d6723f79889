/*
 * Masks a secret but keeps its length and last four characters: "abcdefgh" becomes "****efgh".
 */
#include "services/foundation/secret_text.hpp"

std::string SecretText::Masked(std::string_view secret) {
    constexpr std::size_t kShown = 4;
    if (secret.size() <= kShown) return std::string(secret.size(), '*');
    return std::string(secret.size() - kShown, '*') + std::string(secret.substr(secret.size() - kShown));
}
