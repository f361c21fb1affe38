#include "engine/tween/TweenScheduler.h"

#include "engine/base/BitCast.h"
#include "engine/base/FrameClock.h"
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

// How far short of a loop's end a fast window closes, per second of play: far more than the
// rounding of the full step's arithmetic, so that no play time inside the window could reach
// the loop's end by the full step's reckoning.
constexpr double kWindowMargin = 1e-9;
constexpr std::uint8_t kRunning = 1 | 2; // alive and playing

float refusedDuration(float duration) {
    Log::error("A tween cannot last {} s; it ends at its first step instead", duration);
    return 0;
}

Vec4 toVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

TweenScheduler::TweenScheduler(const Time& time) : m_time(time) {
    s_running = this;
}

TweenScheduler::~TweenScheduler() {
    if (s_running == this) {
        s_running = nullptr;
    }
}

// --- making tweens ---

// One for each kind, so that making a plain float tween is one call with no branch on kinds.
template <TweenScheduler::Kind kind>
Tween TweenScheduler::add(const Object& owner, float duration, float* value, float end) {
    if (!(duration >= 0 && duration <= std::numeric_limits<float>::max())) [[unlikely]] {
        duration = refusedDuration(duration);
    }
    if (m_count == m_room) [[unlikely]] {
        makeRoom();
    }
    std::uint32_t channel = 0;
    if constexpr (kind == Kind::Transform) {
        if (!m_freeTransforms.empty()) {
            channel = m_freeTransforms.back();
            m_freeTransforms.pop_back();
            m_transforms[channel] = TweenChannel{};
        } else {
            channel = static_cast<std::uint32_t>(m_transforms.size());
            m_transforms.emplace_back();
        }
    } else if constexpr (kind == Kind::Setter) {
        if (!m_freeSetters.empty()) {
            channel = m_freeSetters.back();
            m_freeSetters.pop_back();
        } else {
            channel = static_cast<std::uint32_t>(m_setters.size());
            m_setters.emplace_back();
        }
    }

    const double now = m_time.preciseTime();
    const ObjectId id = owner.id();
    const SlotId tween = m_slots.add({.entry = m_count, .origin = now, .duration = duration});
    m_entries[m_count] = {
        .begin = now,
        .value = value,
        .owner = id,
        .invDuration = duration > 0 ? 1 / duration : std::numeric_limits<float>::infinity(),
        .end = end,
    };
    m_states[m_count] = {
        .shape = {},
        .target = id,
        .tween = tween,
        .channel = channel,
        .flags = kAlive | kPlaying,
        .kind = kind,
    };
    ++m_count;
    return Tween(tween);
}

// The pools grow here, out of the way of making a tween: by half again, so that a steady game
// soon stops growing them.
void TweenScheduler::makeRoom() {
    m_room = std::max<std::uint32_t>(64, m_room / 2 * 3);
    m_entries.resize(m_room);
    m_states.resize(m_room);
}

Tween TweenScheduler::addFloat(const Object& owner, float& value, float end, float duration) {
    return add<Kind::Float>(owner, duration, &value, end);
}

Tween TweenScheduler::addFloat(const Object& owner, std::function<float()> get,
                               std::function<void(float)> set, float end, float duration) {
    if (!get || !set) {
        Log::error("A float tween needs both a getter and a setter; none was made");
        return {};
    }
    const Tween tween = add<Kind::Setter>(owner, duration);
    Setter& setter = m_setters[m_states[m_count - 1].channel];
    setter.end = Vec4(end, 0, 0, 0);
    setter.alphaOnly = false;
    setter.getFloat = std::move(get);
    setter.setFloat = std::move(set);
    return tween;
}

Tween TweenScheduler::addColor(const Object& owner, std::function<Color()> get,
                               std::function<void(Color)> set, Color end, float duration,
                               bool alphaOnly) {
    if (!get || !set) {
        Log::error("A colour tween needs both a getter and a setter; none was made");
        return {};
    }
    const Tween tween = add<Kind::Setter>(owner, duration);
    Setter& setter = m_setters[m_states[m_count - 1].channel];
    setter.end = toVec4(end);
    setter.alphaOnly = alphaOnly;
    setter.getColor = std::move(get);
    setter.setColor = std::move(set);
    return tween;
}

Tween TweenScheduler::addVector(Transform& transform, TweenProperty property, Vec3 end,
                                float duration, std::uint8_t mask) {
    const Tween tween = add<Kind::Transform>(transform, duration);
    TweenChannel& channel = m_transforms[m_states[m_count - 1].channel];
    channel.property = property;
    channel.mask = mask;
    channel.end = end;
    return tween;
}

Tween TweenScheduler::addRotation(Transform& transform, TweenProperty property, Vec3 degrees,
                                  float duration, RotateMode mode) {
    const Tween tween = addVector(transform, property, degrees, duration);
    m_transforms[m_states[m_count - 1].channel].rotateMode = mode;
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
    TweenChannel& channel = m_transforms[m_states[m_count - 1].channel];
    channel.vibrato = vibrato;
    channel.elasticity = elasticity;
    return tween;
}

void TweenScheduler::Setter::capture() {
    from = getFloat ? Vec4(getFloat(), 0, 0, 0) : toVec4(getColor());
}

// Exact at k = 0 and k = 1, so tweens land on their values. An alpha fade keeps whatever
// colour the getter gives now.
void TweenScheduler::Setter::apply(float k) {
    const Vec4 value = from * (1 - k) + end * k;
    if (setFloat) {
        setFloat(value.x);
        return;
    }
    Color color{value.x, value.y, value.z, value.w};
    if (alphaOnly) {
        color = getColor();
        color.a = value.w;
    }
    setColor(color);
}

// --- the frame's step ---

// A frame that falls on the end of a loop shows that end, not the next loop's start, so
// that every loop reaches its end value.
inline TweenScheduler::Position TweenScheduler::locate(const Entry& entry, const State& state,
                                                       double play) const {
    const double reached = (play + kClockTolerance) * entry.invDuration;
    if (state.loops >= 0 && reached >= state.loops) {
        return {state.loops - 1, 1.0f, state.loops, true, false};
    }
    const auto ended = static_cast<std::int32_t>(reached);
    const double into = play * entry.invDuration - ended;
    if (ended > 0 && into <= kClockTolerance * entry.invDuration) {
        return {ended - 1, 1.0f, ended, false, false};
    }
    return {ended, std::clamp(static_cast<float>(into), 0.0f, 1.0f), ended, false, true};
}

// Yoyo loops play every other loop backwards, easing included; incremental loops add one
// whole change per loop played.
inline float TweenScheduler::progress(const Entry& entry, const State& state, std::int32_t loop,
                                      float fraction) const {
    const bool backwards = state.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float eased = evaluateEase(entry.ease, backwards ? 1 - fraction : fraction, state.shape);
    return state.loopType == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
}

namespace {

// An owner id as one number for the owner cache; no live id is 0, because generation 0 is
// never live.
std::uint64_t packed(ObjectId id) {
    return bitCast<std::uint64_t>(id);
}

} // namespace

// locate and progress inside the loop under way, with the same arithmetic. The window keeps
// the fraction within 0 and 1, so it needs no clamp; 1 - fraction is computed as
// 1 + (-1 * fraction), which rounds the same. Most curves have no shape: the state is read
// only for those that do.
inline float TweenScheduler::progressInWindow(const Entry& entry, const State& state, double play) {
    const double into = play * entry.invDuration - entry.loopsDone;
    const auto fraction = static_cast<float>(into);
    const auto backwards = static_cast<float>(entry.backwards);
    const float eased = evaluateEase(entry.ease, backwards + (1 - 2 * backwards) * fraction,
                                     easeUsesShape(entry.ease) ? state.shape : EaseShape{});
    return static_cast<float>(entry.loopsDone * entry.incremental) + eased;
}

void TweenScheduler::update() {
    const double clocks[2] = {m_time.preciseTime(), m_time.preciseUnscaledTime()};
    // Owners are looked up once for a run of tweens on the same one; game code called by a
    // getter or setter may destroy objects, so the cache is dropped after each such call.
    std::uint64_t checked = 0;
    Object* owner = nullptr;
    // Tweens made during this pass are left for the next frame.
    const std::uint32_t count = m_count;
    // Only the full step can run game code, and so make tweens and move the pools.
    const Entry* entries = m_entries.data();
    const State* states = m_states.data();
    for (std::uint32_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        const double play = clocks[entry.clock] - entry.begin;
        if (play < entry.fastUntil) {
            if (packed(entry.owner) != checked) {
                checked = packed(entry.owner);
                owner = ObjectTable::get(entry.owner);
            }
            if (owner != nullptr) [[likely]] {
                if (entry.value != nullptr) [[likely]] {
                    const float k = progressInWindow(entry, states[i], play);
                    *entry.value = entry.from * (1 - k) + entry.end * k;
                } else {
                    stepTransformInWindow(i, play, static_cast<Transform&>(*owner));
                }
                continue;
            }
        }
        if (fullStep(i, play)) {
            checked = 0;
        }
        entries = m_entries.data();
        states = m_states.data();
    }
    runEvents();
    if (m_holes > 0) {
        compact();
    }
}

// Out of the loop above, so that plain floats keep its registers to themselves.
void TweenScheduler::stepTransformInWindow(std::uint32_t index, double play, Transform& transform) {
    const State& state = m_states[index];
    m_transforms[state.channel].apply(transform, progressInWindow(m_entries[index], state, play));
}

// Returns whether game code ran.
bool TweenScheduler::fullStep(std::uint32_t index, double play) {
    const State& state = m_states[index];
    if ((state.flags & (kRunning | kComplete)) != kRunning || play < kClockTolerance) {
        return false;
    }
    const Entry& entry = m_entries[index];
    Object* owner = ObjectTable::get(entry.owner);
    if (owner == nullptr) {
        release(state.tween);
        return false;
    }
    switch (state.kind) {
    case Kind::Float:
        stepPlain(index, play);
        return false;
    case Kind::Transform:
        stepTransform(index, play, static_cast<Transform&>(*owner));
        return false;
    case Kind::Setter:
        stepSetter(index, play);
        return true;
    }
    return false;
}

void TweenScheduler::stepPlain(std::uint32_t index, double play) {
    Entry& entry = m_entries[index];
    State& state = m_states[index];
    if ((state.flags & kStarted) == 0) {
        entry.from = *entry.value;
        state.flags |= kStarted;
    }
    const Position position = locate(entry, state, play);
    const float k = progress(entry, state, position.loop, position.fraction);
    *entry.value = entry.from * (1 - k) + entry.end * k;
    if (position.ended > entry.loopsDone) {
        noteLoops(index, position);
    }
    openWindow(index, position);
}

// Writing a transform runs no game code, so nothing here can end the tween or its owner.
void TweenScheduler::stepTransform(std::uint32_t index, double play, Transform& transform) {
    Entry& entry = m_entries[index];
    State& state = m_states[index];
    TweenChannel& channel = m_transforms[state.channel];
    if ((state.flags & kStarted) == 0) {
        channel.capture(transform);
        state.flags |= kStarted;
    }
    const Position position = locate(entry, state, play);
    channel.apply(transform, progress(entry, state, position.loop, position.fraction));
    if (position.ended > entry.loopsDone) {
        noteLoops(index, position);
    }
    openWindow(index, position);
}

// Getters and setters are game code: after each, the tween and its owner may be gone, and the
// pools may have grown.
void TweenScheduler::stepSetter(std::uint32_t index, double play) {
    auto liveOwner = [&]() -> Object* {
        return (m_states[index].flags & kAlive) != 0 ? ObjectTable::get(m_entries[index].owner)
                                                     : nullptr;
    };
    if ((m_states[index].flags & kStarted) == 0) {
        start(index, *liveOwner());
    }
    Object* owner = liveOwner();
    if (owner == nullptr) {
        return;
    }
    const Position position = locate(m_entries[index], m_states[index], play);
    write(index, progress(m_entries[index], m_states[index], position.loop, position.fraction),
          *owner);
    if ((m_states[index].flags & kAlive) != 0 && position.ended > m_entries[index].loopsDone) {
        noteLoops(index, position);
    }
}

// Opens the fast window after a step strictly inside a loop. Play time never goes back while
// the window is open (clocks only go forwards, and whatever moves the begin time shuts it),
// and both the play time into the loop and the loop reached only grow with it; so every
// later play time short of the loop's end is inside the same loop too, and past its start.
void TweenScheduler::openWindow(std::uint32_t index, Position position) {
    Entry& entry = m_entries[index];
    const State& state = m_states[index];
    if (!position.inside || position.ended != entry.loopsDone) {
        entry.fastUntil = kShut;
        return;
    }
    entry.backwards = state.loopType == LoopType::Yoyo && position.loop % 2 == 1;
    entry.incremental = state.loopType == LoopType::Incremental;
    // The full step reaches the next loop once (play + tolerance) / duration reaches loop + 1.
    const double loopEnd = (position.loop + 1.0) / entry.invDuration;
    const double until = loopEnd - kClockTolerance - kWindowMargin * (1 + loopEnd);
    const auto rounded = static_cast<float>(until);
    entry.fastUntil = rounded <= until ? rounded : std::nextafter(rounded, kShut);
}

// Loop ends are queued only when there is a callback to run for them.
void TweenScheduler::noteLoops(std::uint32_t index, Position position) {
    Entry& entry = m_entries[index];
    State& state = m_states[index];
    const Extras* extras = findExtras(state);
    if (position.finished || (extras != nullptr && extras->onLoopComplete)) {
        m_events.push_back({state.tween, position.ended - entry.loopsDone, position.finished});
    }
    entry.loopsDone = position.ended;
    if (position.finished) {
        state.flags |= kComplete;
        entry.fastUntil = kShut;
    }
}

void TweenScheduler::start(std::uint32_t index, Object& owner) {
    const State& state = m_states[index];
    switch (state.kind) {
    case Kind::Float:
        m_entries[index].from = *m_entries[index].value;
        break;
    case Kind::Transform:
        m_transforms[state.channel].capture(static_cast<Transform&>(owner));
        break;
    case Kind::Setter:
        enterGameCode();
        m_setters[state.channel].capture();
        leaveGameCode();
        break;
    }
    m_states[index].flags |= kStarted;
}

void TweenScheduler::write(std::uint32_t index, float k, Object& owner) {
    Entry& entry = m_entries[index];
    const State& state = m_states[index];
    switch (state.kind) {
    case Kind::Float:
        *entry.value = entry.from * (1 - k) + entry.end * k;
        break;
    case Kind::Transform:
        m_transforms[state.channel].apply(static_cast<Transform&>(owner), k);
        break;
    case Kind::Setter:
        enterGameCode();
        m_setters[state.channel].apply(k);
        leaveGameCode();
        break;
    }
}

// --- events and callbacks ---

void TweenScheduler::runEvents() {
    // Callbacks may end and make tweens, this frame's events included.
    for (std::size_t n = 0; n < m_events.size(); ++n) {
        const Event event = m_events[n];
        for (std::int32_t loop = 0; loop < event.loopsEnded; ++loop) {
            const Slot* slot = m_slots.get(event.tween);
            if (slot == nullptr) {
                break;
            }
            const Extras* extras = findExtras(m_states[slot->entry]);
            if (extras == nullptr || !extras->onLoopComplete) {
                break;
            }
            fire(event.tween, &Extras::onLoopComplete);
        }
        if (event.completed) {
            finishCompleted(event.tween);
        }
    }
    m_events.clear();
}

void TweenScheduler::finishCompleted(SlotId tween) {
    auto stillComplete = [&] {
        const Slot* slot = m_slots.get(tween);
        return slot != nullptr && (m_states[slot->entry].flags & kComplete) != 0;
    };
    if (!stillComplete()) {
        return; // restarted or ended by a loop callback
    }
    fire(tween, &Extras::onComplete);
    if (stillComplete() && m_states[m_slots.get(tween)->entry].autoKill) {
        release(tween);
    }
}

// The callback is moved out while it runs, so that it may replace itself or end its tween.
// A tween that game code ends keeps its extras until that code has returned, so the running
// callback's extras are its tween's own as long as the tween lives.
void TweenScheduler::fire(SlotId tween, std::function<void()> Extras::*callback) {
    const std::uint32_t extras = m_states[m_slots.get(tween)->entry].extras;
    if (extras == kNone) {
        return;
    }
    std::function<void()> running = std::move(m_extras[extras].*callback);
    if (!running) {
        return;
    }
    enterGameCode();
    running();
    if (m_slots.get(tween) != nullptr && !(m_extras[extras].*callback)) {
        m_extras[extras].*callback = std::move(running);
    }
    leaveGameCode();
}

TweenScheduler::Extras& TweenScheduler::extrasOf(State& state) {
    if (state.extras == kNone) {
        if (!m_freeExtras.empty()) {
            state.extras = m_freeExtras.back();
            m_freeExtras.pop_back();
        } else {
            state.extras = static_cast<std::uint32_t>(m_extras.size());
            m_extras.emplace_back();
        }
    }
    return m_extras[state.extras];
}

void TweenScheduler::leaveGameCode() {
    if (--m_callDepth > 0) {
        return;
    }
    for (const Released& released : m_released) {
        free(released);
    }
    m_released.clear();
}

// --- ending tweens ---

// The slot goes at once, so that every handle to the tween is none from here.
void TweenScheduler::release(SlotId tween) {
    const std::uint32_t index = m_slots.get(tween)->entry;
    m_slots.remove(tween);
    State& state = m_states[index];
    state.flags &= static_cast<std::uint8_t>(~kAlive);
    shut(index);
    ++m_holes;
    const Released released{state.channel, state.extras, state.kind};
    if (m_callDepth > 0) {
        m_released.push_back(released);
    } else {
        free(released);
    }
}

// Getters, setters and callbacks are dropped now, so that what they hold goes with the tween.
void TweenScheduler::free(const Released& released) {
    if (released.extras != kNone) {
        Extras& extras = m_extras[released.extras];
        extras.id = {};
        extras.onComplete = nullptr;
        extras.onLoopComplete = nullptr;
        m_freeExtras.push_back(released.extras);
    }
    if (released.kind == Kind::Transform) {
        m_freeTransforms.push_back(released.channel);
    } else if (released.kind == Kind::Setter) {
        Setter& setter = m_setters[released.channel];
        setter.getFloat = nullptr;
        setter.setFloat = nullptr;
        setter.getColor = nullptr;
        setter.setColor = nullptr;
        m_freeSetters.push_back(released.channel);
    }
}

// Keeps creation order, so that of two tweens on one value the later one has the last word.
void TweenScheduler::compact() {
    std::size_t kept = 0;
    for (std::uint32_t i = 0; i < m_count; ++i) {
        if ((m_states[i].flags & kAlive) == 0) {
            continue;
        }
        if (kept != i) {
            m_entries[kept] = m_entries[i];
            m_states[kept] = m_states[i];
            m_slots.get(m_states[kept].tween)->entry = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    m_count = kept;
    m_holes = 0;
}

template <class Match> int TweenScheduler::killWhere(Match match) {
    int found = 0;
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const State& state = m_states[i];
        if ((state.flags & kAlive) != 0 && match(state)) {
            release(state.tween);
            ++found;
        }
    }
    return found;
}

// By position, up to the tweens there were at the call: completion callbacks may add more.
template <class Match> int TweenScheduler::completeWhere(Match match) {
    int found = 0;
    const std::uint32_t count = m_count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const State& state = m_states[i];
        if ((state.flags & kAlive) == 0 || !match(state)) {
            continue;
        }
        if (state.loops >= 0 && (state.flags & kComplete) == 0) {
            complete(Tween(state.tween));
            ++found;
        }
    }
    return found;
}

namespace {

template <class Id> const Id* idOf(const std::variant<std::monostate, int, std::string>* id) {
    return id != nullptr ? std::get_if<Id>(id) : nullptr;
}

} // namespace

int TweenScheduler::kill(int id) {
    return killWhere([this, id](const State& s) {
        const Extras* extras = findExtras(s);
        const int* number = idOf<int>(extras != nullptr ? &extras->id : nullptr);
        return number != nullptr && *number == id;
    });
}

int TweenScheduler::kill(std::string_view id) {
    return killWhere([this, id](const State& s) {
        const Extras* extras = findExtras(s);
        const std::string* name = idOf<std::string>(extras != nullptr ? &extras->id : nullptr);
        return name != nullptr && *name == id;
    });
}

int TweenScheduler::kill(const Object& target) {
    return killWhere([id = target.id()](const State& s) { return s.target == id; });
}

int TweenScheduler::killAll() {
    return killWhere([](const State&) { return true; });
}

int TweenScheduler::complete(int id) {
    return completeWhere([this, id](const State& s) {
        const Extras* extras = findExtras(s);
        const int* number = idOf<int>(extras != nullptr ? &extras->id : nullptr);
        return number != nullptr && *number == id;
    });
}

int TweenScheduler::complete(std::string_view id) {
    return completeWhere([this, id](const State& s) {
        const Extras* extras = findExtras(s);
        const std::string* name = idOf<std::string>(extras != nullptr ? &extras->id : nullptr);
        return name != nullptr && *name == id;
    });
}

int TweenScheduler::complete(const Object& target) {
    return completeWhere([id = target.id()](const State& s) { return s.target == id; });
}

// --- what handles do ---

double TweenScheduler::clock(const Entry& entry) const {
    return entry.clock != 0 ? m_time.preciseUnscaledTime() : m_time.preciseTime();
}

void TweenScheduler::refuseDelay(Tween tween, float seconds) {
    if (slotOf(tween) != nullptr) {
        Log::error("A tween cannot wait {} s; it waits none", seconds);
        setDelay(tween, 0);
    }
}

void TweenScheduler::setFewLoops(Tween tween, int count, LoopType type) {
    const Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    if (count == 0 || count < -1) {
        Log::error("A tween plays a number of loops, or -1 for ever, not {}; loops unchanged",
                   count);
        return;
    }
    if (slot->duration == 0) {
        Log::error("A tween of no duration cannot loop for ever; loops unchanged");
        return;
    }
    State& state = m_states[slot->entry];
    state.loops = count;
    state.loopType = type;
    shut(slot->entry);
}

void TweenScheduler::setId(Tween tween, std::variant<std::monostate, int, std::string> id) {
    if (const Slot* slot = slotOf(tween)) {
        extrasOf(m_states[slot->entry]).id = std::move(id);
    }
}

void TweenScheduler::setTarget(Tween tween, const Object& target) {
    if (const Slot* slot = slotOf(tween)) {
        m_states[slot->entry].target = target.id();
    }
}

void TweenScheduler::setOnComplete(Tween tween, std::function<void()> callback) {
    if (const Slot* slot = slotOf(tween)) {
        extrasOf(m_states[slot->entry]).onComplete = std::move(callback);
    }
}

void TweenScheduler::setOnLoopComplete(Tween tween, std::function<void()> callback) {
    if (const Slot* slot = slotOf(tween)) {
        extrasOf(m_states[slot->entry]).onLoopComplete = std::move(callback);
    }
}

void TweenScheduler::setAutoKill(Tween tween, bool kill) {
    if (const Slot* slot = slotOf(tween)) {
        m_states[slot->entry].autoKill = kill;
    }
}

// The origin moves to the other clock, so the tween keeps its place.
void TweenScheduler::setRealTime(Tween tween, bool real) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    Entry& entry = entryOf(*slot);
    State& state = stateOf(*slot);
    if (((state.flags & kRealTime) != 0) == real) {
        return;
    }
    const double played = clock(entry) - slot->origin;
    state.flags ^= kRealTime;
    entry.clock = real ? 1 : 0;
    slot->origin = clock(entry) - played;
    entry.begin = slot->origin + slot->delay;
    shut(slot->entry);
}

void TweenScheduler::pause(Tween tween) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr || (stateOf(*slot).flags & kPlaying) == 0) {
        return;
    }
    slot->pausedPlay = clock(entryOf(*slot)) - slot->origin;
    stateOf(*slot).flags &= static_cast<std::uint8_t>(~kPlaying);
    shut(slot->entry);
}

void TweenScheduler::play(Tween tween) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr || (stateOf(*slot).flags & kPlaying) != 0) {
        return;
    }
    Entry& entry = entryOf(*slot);
    slot->origin = clock(entry) - slot->pausedPlay;
    entry.begin = slot->origin + slot->delay;
    stateOf(*slot).flags |= kPlaying;
    shut(slot->entry);
}

void TweenScheduler::restart(Tween tween) {
    Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    const std::uint32_t index = slot->entry;
    Entry& entry = m_entries[index];
    State& state = m_states[index];
    slot->origin = clock(entry);
    slot->pausedPlay = 0;
    entry.begin = slot->origin + slot->delay;
    entry.loopsDone = 0;
    entry.fastUntil = kShut;
    state.flags = static_cast<std::uint8_t>((state.flags | kPlaying) & ~kComplete);
    if ((state.flags & kStarted) == 0) {
        return;
    }
    if (Object* owner = ObjectTable::get(entry.owner)) {
        write(index, progress(entry, state, 0, 0), *owner);
    } else {
        release(tween.m_id);
    }
}

void TweenScheduler::kill(Tween tween) {
    if (slotOf(tween) != nullptr) {
        release(tween.m_id);
    }
}

void TweenScheduler::complete(Tween tween) {
    const Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return;
    }
    const std::uint32_t index = slot->entry;
    const State& state = m_states[index];
    if (state.loops < 0 || (state.flags & kComplete) != 0) {
        return;
    }
    Object* owner = ObjectTable::get(m_entries[index].owner);
    if (owner == nullptr) {
        release(tween.m_id);
        return;
    }
    if ((state.flags & kStarted) == 0) {
        start(index, *owner);
        // Game code run by the getter may have ended or completed it, or ended its owner.
        if (slotOf(tween) == nullptr || (m_states[index].flags & kComplete) != 0) {
            return;
        }
        owner = ObjectTable::get(m_entries[index].owner);
        if (owner == nullptr) {
            release(tween.m_id);
            return;
        }
    }
    write(index, progress(m_entries[index], m_states[index], m_states[index].loops - 1, 1.0f),
          *owner);
    if (slotOf(tween) == nullptr) {
        return;
    }
    m_entries[index].loopsDone = m_states[index].loops;
    m_states[index].flags |= kComplete;
    shut(index);
    finishCompleted(tween.m_id);
}

bool TweenScheduler::isPlaying(Tween tween) const {
    const Slot* slot = slotOf(tween);
    return slot != nullptr && (stateOf(*slot).flags & (kPlaying | kComplete)) == kPlaying;
}

bool TweenScheduler::isComplete(Tween tween) const {
    const Slot* slot = slotOf(tween);
    return slot != nullptr && (stateOf(*slot).flags & kComplete) != 0;
}

float TweenScheduler::elapsed(Tween tween) const {
    const Slot* slot = slotOf(tween);
    if (slot == nullptr) {
        return 0;
    }
    const Entry& entry = m_entries[slot->entry];
    const State& state = stateOf(*slot);
    const double total = static_cast<double>(state.loops) * slot->duration;
    if ((state.flags & kComplete) != 0) {
        return static_cast<float>(total);
    }
    const double sinceOrigin =
        (state.flags & kPlaying) != 0 ? clock(entry) - slot->origin : slot->pausedPlay;
    const double played = std::max(0.0, sinceOrigin - slot->delay);
    return static_cast<float>(state.loops >= 0 ? std::min(played, total) : played);
}

} // namespace engine
