/*
 * Matches typed keys against a sequence's start; the size check keeps std::equal inside
 * secretCode.
 */
#include "game/monetisation/SecretAction.h"

#include <algorithm>

namespace game {

bool SecretAction::startsWith(const std::vector<int>& pass) const {
    return pass.size() <= secretCode.size() &&
           std::equal(pass.begin(), pass.end(), secretCode.begin());
}

} // namespace game
