#include "engine/tween/TweenScheduler.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Clock sums of many frames carry rounding; a time this close to its mark has reached it.
constexpr double kTimeTolerance = 1e-6;
constexpr std::uint8_t kRunning = 1 | 2; // alive and playing

float checkedDuration(float duration) {
    if (duration >= 0 && std::isfinite(duration)) {
        return duration;
    }
    Log::error("A tween cannot last {} s; it ends at its first step instead", duration);
    return 0;
}

} // namespace

TweenScheduler::TweenScheduler(const Time& time) : m_time(time) {}

// --- making tweens ---

Tween TweenScheduler::add(const Object& owner, float duration, std::uint8_t flags) {
    duration = checkedDuration(duration);
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
        m_channels.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.entry = static_cast<std::uint32_t>(m_entries.size());
    slot.origin = m_time.preciseTime();
    slot.pausedPlay = 0;
    slot.delay = 0;
    slot.duration = duration;
    slot.shape = {};
    slot.target = owner.id();
    slot.autoKill = true;

    Entry& entry = m_entries.emplace_back();
    entry.begin = slot.origin;
    entry.invDuration = duration > 0 ? 1 / duration : std::numeric_limits<float>::infinity();
    entry.flags = kAlive | kPlaying | flags;
    entry.owner = owner.id();
    entry.slot = index;
    return Tween(index, slot.generation);
}

Tween TweenScheduler::addFloat(const Object& owner, float& value, float end, float duration) {
    const Tween tween = add(owner, duration, kFloatValue);
    Entry& entry = m_entries.back();
    entry.value = &value;
    entry.end = end;
    return tween;
}

Tween TweenScheduler::addFloat(const Object& owner, std::function<float()> get,
                               std::function<void(float)> set, float end, float duration) {
    if (!get || !set) {
        Log::error("A float tween needs both a getter and a setter; none was made");
        return {};
    }
    const Tween tween = add(owner, duration, 0);
    TweenChannel& channel = channelOf(tween);
    channel.property = TweenProperty::FloatSetter;
    channel.mask = TweenChannel::kAllComponents;
    channel.end = Vec4(end, 0, 0, 0);
    channel.getFloat = std::move(get);
    channel.setFloat = std::move(set);
    return tween;
}

Tween TweenScheduler::addColor(const Object& owner, std::function<Color()> get,
                               std::function<void(Color)> set, Color end, float duration,
                               bool alphaOnly) {
    if (!get || !set) {
        Log::error("A colour tween needs both a getter and a setter; none was made");
        return {};
    }
    const Tween tween = add(owner, duration, 0);
    TweenChannel& channel = channelOf(tween);
    channel.property = TweenProperty::Color;
    channel.mask = alphaOnly ? TweenChannel::kAlpha : TweenChannel::kAllComponents;
    channel.end = Vec4(end.r, end.g, end.b, end.a);
    channel.getColor = std::move(get);
    channel.setColor = std::move(set);
    return tween;
}

Tween TweenScheduler::addVector(Transform& transform, TweenProperty property, Vec3 end,
                                float duration, std::uint8_t mask) {
    const Tween tween = add(transform, duration, 0);
    TweenChannel& channel = channelOf(tween);
    channel.property = property;
    channel.mask = mask;
    channel.end = Vec4(end, 0);
    return tween;
}

Tween TweenScheduler::addRotation(Transform& transform, TweenProperty property, Vec3 degrees,
                                  float duration, RotateMode mode) {
    const Tween tween = addVector(transform, property, degrees, duration);
    channelOf(tween).rotateMode = mode;
    return tween;
}

Tween TweenScheduler::addPunch(Transform& transform, TweenProperty property, Vec3 punch,
                               float duration, int vibrato, float elasticity) {
    if (vibrato < 1) {
        Log::error("A punch needs at least one vibration, not {}; it swings once", vibrato);
        vibrato = 1;
    }
    if (!(elasticity >= 0 && elasticity <= 1)) {
        Log::error("A punch's elasticity is between 0 and 1, not {}; it uses {}", elasticity,
                   std::clamp(elasticity, 0.0f, 1.0f));
        elasticity = std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
    }
    const Tween tween = addVector(transform, property, punch, duration);
    TweenChannel& channel = channelOf(tween);
    channel.vibrato = vibrato;
    channel.elasticity = elasticity;
    return tween;
}

// --- the frame's step ---

// A frame that falls on the end of a loop shows that end, not the next loop's start, so
// that every loop reaches its end value.
inline TweenScheduler::Position TweenScheduler::locate(const Entry& entry, double play) const {
    const double reached = (play + kTimeTolerance) * entry.invDuration;
    if (entry.loops >= 0 && reached >= entry.loops) {
        return {entry.loops - 1, 1.0f, entry.loops, true};
    }
    const auto ended = static_cast<std::int32_t>(reached);
    const double into = play * entry.invDuration - ended;
    if (ended > 0 && into <= kTimeTolerance * entry.invDuration) {
        return {ended - 1, 1.0f, ended, false};
    }
    return {ended, std::clamp(static_cast<float>(into), 0.0f, 1.0f), ended, false};
}

// Yoyo loops play every other loop backwards, easing included; incremental loops add one
// whole change per loop played.
inline float TweenScheduler::progress(const Entry& entry, std::int32_t loop, float fraction) const {
    const bool backwards = entry.loopType == LoopType::Yoyo && loop % 2 == 1;
    const EaseShape shape = easeUsesShape(entry.ease) ? m_slots[entry.slot].shape : EaseShape{};
    const float eased = evaluateEase(entry.ease, backwards ? 1 - fraction : fraction, shape);
    return entry.loopType == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
}

inline void TweenScheduler::stepPlain(Entry& entry, double play) {
    if ((entry.flags & kStarted) == 0) {
        entry.from = *entry.value;
        entry.flags |= kStarted;
    }
    const Position position = locate(entry, play);
    const float k = progress(entry, position.loop, position.fraction);
    *entry.value = entry.from * (1 - k) + entry.end * k;
    if (position.ended > entry.loopsDone) {
        noteLoops(entry, position);
    }
}

void TweenScheduler::update() {
    const double clocks[2] = {m_time.preciseTime(), m_time.preciseUnscaledTime()};
    // Owners are looked up once for a run of tweens on the same one; game code called by a
    // getter or setter may destroy objects, so the cache is dropped after each such call.
    ObjectId checked;
    Object* owner = nullptr;
    // Tweens made during this pass are left for the next frame.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = m_entries[i];
        if ((entry.flags & (kRunning | kComplete)) != kRunning) {
            continue;
        }
        const double play = clocks[(entry.flags & kRealTime) != 0 ? 1 : 0] - entry.begin;
        if (play < kTimeTolerance) {
            continue;
        }
        if (!(entry.owner == checked)) {
            checked = entry.owner;
            owner = ObjectTable::get(checked);
        }
        if (owner == nullptr) {
            release(entry.slot);
        } else if ((entry.flags & kFloatValue) != 0) {
            stepPlain(entry, play);
        } else {
            stepChannel(static_cast<std::uint32_t>(i), play);
            checked = {};
        }
    }
    runEvents();
    if (m_holes > 0) {
        compact();
    }
}

// Getters and setters are game code: after each, the tween and its owner may be gone.
void TweenScheduler::stepChannel(std::uint32_t index, double play) {
    auto liveOwner = [&]() -> Object* {
        const Entry& entry = m_entries[index];
        return (entry.flags & kAlive) != 0 ? ObjectTable::get(entry.owner) : nullptr;
    };
    if ((m_entries[index].flags & kStarted) == 0) {
        start(index, *liveOwner());
    }
    Object* owner = liveOwner();
    if (owner == nullptr) {
        return;
    }
    const Position position = locate(m_entries[index], play);
    write(index, progress(m_entries[index], position.loop, position.fraction), *owner);
    Entry& entry = m_entries[index];
    if ((entry.flags & kAlive) != 0 && position.ended > entry.loopsDone) {
        noteLoops(entry, position);
    }
}

// Loop ends are queued only when there is a callback to run for them.
void TweenScheduler::noteLoops(Entry& entry, Position position) {
    const Slot& slot = m_slots[entry.slot];
    if (position.finished || slot.onLoopComplete) {
        m_events.push_back(
            {entry.slot, slot.generation, position.ended - entry.loopsDone, position.finished});
    }
    entry.loopsDone = position.ended;
    if (position.finished) {
        entry.flags |= kComplete;
    }
}

void TweenScheduler::start(std::uint32_t index, Object& owner) {
    Entry& entry = m_entries[index];
    if ((entry.flags & kFloatValue) != 0) {
        entry.from = *entry.value;
    } else {
        enterGameCode();
        m_channels[entry.slot].capture(owner);
        leaveGameCode();
    }
    m_entries[index].flags |= kStarted;
}

void TweenScheduler::write(std::uint32_t index, float k, Object& owner) {
    Entry& entry = m_entries[index];
    if ((entry.flags & kFloatValue) != 0) {
        *entry.value = entry.from * (1 - k) + entry.end * k;
        return;
    }
    enterGameCode();
    m_channels[entry.slot].apply(owner, k);
    leaveGameCode();
}

// --- events and callbacks ---

void TweenScheduler::runEvents() {
    // Callbacks may end and make tweens, this frame's events included.
    for (std::size_t n = 0; n < m_events.size(); ++n) {
        const Event event = m_events[n];
        for (std::int32_t loop = 0; loop < event.loopsEnded; ++loop) {
            const Slot& slot = m_slots[event.slot];
            if (slot.generation != event.generation || !slot.onLoopComplete) {
                break;
            }
            fire(event.slot, event.generation, &Slot::onLoopComplete);
        }
        if (event.completed) {
            finishCompleted(event.slot, event.generation);
        }
    }
    m_events.clear();
}

void TweenScheduler::finishCompleted(std::uint32_t slot, std::uint32_t generation) {
    auto stillComplete = [&] {
        const Slot& s = m_slots[slot];
        return s.generation == generation && (m_entries[s.entry].flags & kComplete) != 0;
    };
    if (!stillComplete()) {
        return; // restarted or ended by a loop callback
    }
    fire(slot, generation, &Slot::onComplete);
    if (stillComplete() && m_slots[slot].autoKill) {
        release(slot);
    }
}

// The callback is moved out while it runs, so that it may replace itself or end its tween.
void TweenScheduler::fire(std::uint32_t slot, std::uint32_t generation,
                          std::function<void()> Slot::*callback) {
    std::function<void()> running = std::move(m_slots[slot].*callback);
    if (!running) {
        return;
    }
    enterGameCode();
    running();
    Slot& after = m_slots[slot];
    if (after.generation == generation && !(after.*callback)) {
        after.*callback = std::move(running);
    }
    leaveGameCode();
}

void TweenScheduler::leaveGameCode() {
    if (--m_callDepth > 0) {
        return;
    }
    for (std::uint32_t slot : m_released) {
        free(slot);
    }
    m_released.clear();
}

// --- ending tweens ---

void TweenScheduler::release(std::uint32_t slot) {
    Slot& s = m_slots[slot];
    m_entries[s.entry].flags &= static_cast<std::uint8_t>(~kAlive);
    ++m_holes;
    ++s.generation;
    s.entry = kNone;
    if (m_callDepth > 0) {
        m_released.push_back(slot);
    } else {
        free(slot);
    }
}

void TweenScheduler::free(std::uint32_t slot) {
    Slot& s = m_slots[slot];
    s.id = {};
    s.onComplete = nullptr;
    s.onLoopComplete = nullptr;
    m_channels[slot].clear();
    m_free.push_back(slot);
}

// Keeps creation order, so that of two tweens on one value the later one has the last word.
void TweenScheduler::compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if ((m_entries[i].flags & kAlive) == 0) {
            continue;
        }
        if (kept != i) {
            m_entries[kept] = m_entries[i];
            m_slots[m_entries[kept].slot].entry = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    m_entries.resize(kept);
    m_holes = 0;
}

template <class Match> int TweenScheduler::killWhere(Match match) {
    int found = 0;
    for (const Entry& entry : m_entries) {
        if ((entry.flags & kAlive) != 0 && match(m_slots[entry.slot])) {
            release(entry.slot);
            ++found;
        }
    }
    return found;
}

// By position, up to the tweens there were at the call: completion callbacks may add more.
template <class Match> int TweenScheduler::completeWhere(Match match) {
    int found = 0;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = m_entries[i];
        if ((entry.flags & kAlive) == 0 || !match(m_slots[entry.slot])) {
            continue;
        }
        const Tween tween(entry.slot, m_slots[entry.slot].generation);
        if (entry.loops >= 0 && (entry.flags & kComplete) == 0) {
            complete(tween);
            ++found;
        }
    }
    return found;
}

int TweenScheduler::kill(int id) {
    return killWhere([id](const Slot& s) {
        const int* number = std::get_if<int>(&s.id);
        return number != nullptr && *number == id;
    });
}

int TweenScheduler::kill(std::string_view id) {
    return killWhere([id](const Slot& s) {
        const std::string* name = std::get_if<std::string>(&s.id);
        return name != nullptr && *name == id;
    });
}

int TweenScheduler::kill(const Object& target) {
    return killWhere([id = target.id()](const Slot& s) { return s.target == id; });
}

int TweenScheduler::killAll() {
    return killWhere([](const Slot&) { return true; });
}

int TweenScheduler::complete(int id) {
    return completeWhere([id](const Slot& s) {
        const int* number = std::get_if<int>(&s.id);
        return number != nullptr && *number == id;
    });
}

int TweenScheduler::complete(std::string_view id) {
    return completeWhere([id](const Slot& s) {
        const std::string* name = std::get_if<std::string>(&s.id);
        return name != nullptr && *name == id;
    });
}

int TweenScheduler::complete(const Object& target) {
    return completeWhere([id = target.id()](const Slot& s) { return s.target == id; });
}

// --- what handles do ---

TweenScheduler::Slot* TweenScheduler::slotOf(Tween tween) {
    return const_cast<Slot*>(std::as_const(*this).slotOf(tween));
}

const TweenScheduler::Slot* TweenScheduler::slotOf(Tween tween) const {
    if (tween.m_index >= m_slots.size()) {
        return nullptr;
    }
    const Slot& slot = m_slots[tween.m_index];
    return slot.generation == tween.m_generation && slot.entry != kNone ? &slot : nullptr;
}

double TweenScheduler::clock(const Entry& entry) const {
    return (entry.flags & kRealTime) != 0 ? m_time.preciseUnscaledTime() : m_time.preciseTime();
}

void TweenScheduler::setEase(Tween tween, Ease ease, EaseShape shape) {
    if (Slot* slot = slotOf(tween)) {
        slot->shape = shape;
        entryOf(*slot).ease = ease;
    }
}

void TweenScheduler::setDelay(Tween tween, float seconds) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    if (!(seconds >= 0 && std::isfinite(seconds))) {
        Log::error("A tween cannot wait {} s; it waits none", seconds);
        seconds = 0;
    }
    slot->delay = seconds;
    entryOf(*slot).begin = slot->origin + seconds;
}

void TweenScheduler::setLoops(Tween tween, int count, LoopType type) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    if (count == 0 || count < -1) {
        Log::error("A tween plays a number of loops, or -1 for ever, not {}; loops unchanged",
                   count);
        return;
    }
    if (count == -1 && slot->duration == 0) {
        Log::error("A tween of no duration cannot loop for ever; loops unchanged");
        return;
    }
    Entry& entry = entryOf(*slot);
    entry.loops = count;
    entry.loopType = type;
}

void TweenScheduler::setId(Tween tween, std::variant<std::monostate, int, std::string> id) {
    if (Slot* slot = slotOf(tween)) {
        slot->id = std::move(id);
    }
}

void TweenScheduler::setTarget(Tween tween, const Object& target) {
    if (Slot* slot = slotOf(tween)) {
        slot->target = target.id();
    }
}

void TweenScheduler::setOnComplete(Tween tween, std::function<void()> callback) {
    if (Slot* slot = slotOf(tween)) {
        slot->onComplete = std::move(callback);
    }
}

void TweenScheduler::setOnLoopComplete(Tween tween, std::function<void()> callback) {
    if (Slot* slot = slotOf(tween)) {
        slot->onLoopComplete = std::move(callback);
    }
}

void TweenScheduler::setAutoKill(Tween tween, bool kill) {
    if (Slot* slot = slotOf(tween)) {
        slot->autoKill = kill;
    }
}

// The origin moves to the other clock, so the tween keeps its place.
void TweenScheduler::setRealTime(Tween tween, bool real) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    Entry& entry = entryOf(*slot);
    if (((entry.flags & kRealTime) != 0) == real) {
        return;
    }
    const double played = clock(entry) - slot->origin;
    entry.flags ^= kRealTime;
    slot->origin = clock(entry) - played;
    entry.begin = slot->origin + slot->delay;
}

void TweenScheduler::pause(Tween tween) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr || (entryOf(*slot).flags & kPlaying) == 0) {
        return;
    }
    Entry& entry = entryOf(*slot);
    slot->pausedPlay = clock(entry) - slot->origin;
    entry.flags &= static_cast<std::uint8_t>(~kPlaying);
}

void TweenScheduler::play(Tween tween) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr || (entryOf(*slot).flags & kPlaying) != 0) {
        return;
    }
    Entry& entry = entryOf(*slot);
    slot->origin = clock(entry) - slot->pausedPlay;
    entry.begin = slot->origin + slot->delay;
    entry.flags |= kPlaying;
}

void TweenScheduler::restart(Tween tween) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    Entry& entry = entryOf(*slot);
    slot->origin = clock(entry);
    slot->pausedPlay = 0;
    entry.begin = slot->origin + slot->delay;
    entry.loopsDone = 0;
    entry.flags = static_cast<std::uint8_t>((entry.flags | kPlaying) & ~kComplete);
    if ((entry.flags & kStarted) == 0) {
        return;
    }
    const std::uint32_t index = slot->entry;
    if (Object* owner = ObjectTable::get(entry.owner)) {
        write(index, progress(entry, 0, 0), *owner);
    } else {
        release(tween.m_index);
    }
}

void TweenScheduler::kill(Tween tween) {
    if (slotOf(tween) != nullptr) {
        release(tween.m_index);
    }
}

void TweenScheduler::complete(Tween tween) {
    const Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    const std::uint32_t index = slot->entry;
    const Entry& entry = m_entries[index];
    if (entry.loops < 0 || (entry.flags & kComplete) != 0) {
        return;
    }
    Object* owner = ObjectTable::get(entry.owner);
    if (owner == nullptr) {
        release(tween.m_index);
        return;
    }
    if ((entry.flags & kStarted) == 0) {
        start(index, *owner);
        // Game code run by the getter may have ended or completed it, or ended its owner.
        if (slotOf(tween) == nullptr || (m_entries[index].flags & kComplete) != 0) {
            return;
        }
        owner = ObjectTable::get(m_entries[index].owner);
        if (owner == nullptr) {
            release(tween.m_index);
            return;
        }
    }
    write(index, progress(m_entries[index], m_entries[index].loops - 1, 1.0f), *owner);
    if (slotOf(tween) == nullptr) {
        return;
    }
    Entry& after = m_entries[index];
    after.loopsDone = after.loops;
    after.flags |= kComplete;
    finishCompleted(tween.m_index, tween.m_generation);
}

bool TweenScheduler::isPlaying(Tween tween) const {
    const Slot* slot = slotOf(tween);
    return slot != nullptr && (m_entries[slot->entry].flags & (kPlaying | kComplete)) == kPlaying;
}

bool TweenScheduler::isComplete(Tween tween) const {
    const Slot* slot = slotOf(tween);
    return slot != nullptr && (m_entries[slot->entry].flags & kComplete) != 0;
}

float TweenScheduler::elapsed(Tween tween) const {
    const Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return 0;
    }
    const Entry& entry = m_entries[slot->entry];
    const double total = static_cast<double>(entry.loops) * slot->duration;
    if ((entry.flags & kComplete) != 0) {
        return static_cast<float>(total);
    }
    const double sinceOrigin =
        (entry.flags & kPlaying) != 0 ? clock(entry) - slot->origin : slot->pausedPlay;
    const double played = std::max(0.0, sinceOrigin - slot->delay);
    return static_cast<float>(entry.loops >= 0 ? std::min(played, total) : played);
}

} // namespace engine
