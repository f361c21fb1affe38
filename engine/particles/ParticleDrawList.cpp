/*
 * Stores the items of all batches in one flat array, each batch marking its slice by start and
 * count, so batches must be filled one after another.
 */
#include "engine/particles/ParticleDrawList.h"

#include <cassert>

namespace engine {

void ParticleDrawList::clear() {
    m_batches.clear();
    m_items.clear();
}

void ParticleDrawList::beginBatch(const Batch& batch) {
    m_batches.push_back(batch);
    m_batches.back().first = m_items.size();
    m_batches.back().count = 0;
}

void ParticleDrawList::add(const Item& item) {
    assert(!m_batches.empty() && "a particle drawn outside any batch");
    m_items.push_back(item);
    ++m_batches.back().count;
}

} // namespace engine
