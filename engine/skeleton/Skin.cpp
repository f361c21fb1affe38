/*
 * Looks up and stores attachments in an ordered map keyed by the slot and attachment pair.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

const RegionAttachment* Skin::find(int slot, int attachment) const {
    const auto found = m_attachments.find({slot, attachment});
    return found == m_attachments.end() ? nullptr : &found->second;
}

bool Skin::add(int slot, int attachment, RegionAttachment region) {
    // emplace leaves an existing entry untouched and reports false.
    return m_attachments.emplace(std::pair(slot, attachment), std::move(region)).second;
}

} // namespace engine
