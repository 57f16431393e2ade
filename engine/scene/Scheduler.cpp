/*
 * Runs keyed callbacks and per-frame node updates on the time passed to update. Each entry is held
 * in two places: its target's record, which serves lookup, and a flat list, which fixes the
 * running order. Cancelling flags the entry and takes it out of its record at once, while compact
 * sweeps the flat lists later, when no update is running. Pausing is one flag per record, shared
 * by its entries. update walks copies of the lists, so callbacks may change the originals.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Float frame steps summed over many frames drift a little; this keeps "every 0.3 s at 60 Hz"
// firing on frame 18, not 19.
constexpr double kTimeTolerance = 1e-6;
} // namespace

struct Scheduler::Timer {
    SchedulerCallback callback;
    void* target = nullptr;
    std::string key;
    float interval = 0.f;
    unsigned repeat = 0;
    float delay = 0.f;
    double elapsed = 0.0;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool cancelled = false;
    std::shared_ptr<TargetState> state;
};

// order is unique per entry and settles ties in priority. target is a raw pointer, so a node must
// be unscheduled before it is destroyed.
struct Scheduler::UpdateEntry {
    Node* target = nullptr;
    int priority = 0;
    long order = 0;
    bool cancelled = false;
    std::shared_ptr<TargetState> state;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// paused counts only when the target has no record yet; otherwise the existing flag stands, so
// scheduling more work on a paused target leaves it paused.
Scheduler::TargetRecord& Scheduler::recordFor(void* target, bool paused) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        TargetRecord record;
        record.state = std::make_shared<TargetState>();
        record.state->paused = paused;
        it = targets_.emplace(target, std::move(record)).first;
    }
    return it->second;
}

// The pause flag goes with the record. The erase invalidates references to that record, so callers
// must not use one afterwards.
void Scheduler::dropRecordIfEmpty(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.timers.empty() && !it->second.update) {
        targets_.erase(it);
    }
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || target == nullptr) {
        return;
    }
    // Must come before recordFor, because removing the target's only timer erases its record and
    // would leave the reference dangling.
    unschedule(key, target); // a running callback keeps its own copy alive
    TargetRecord& record = recordFor(target, paused);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(interval, 0.f);
    timer->repeat = repeat;
    timer->delay = std::max(delay, 0.f);
    timer->waitingForDelay = delay > 0.f;
    timer->state = record.state;
    record.timers.push_back(timer);
    timers_.push_back(timer);
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, float delay, bool paused,
                             const std::string& key) {
    schedule(std::move(callback), target, 0.f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    auto& timers = it->second.timers;
    for (auto t = timers.begin(); t != timers.end(); ++t) {
        if ((*t)->key == key) {
            (*t)->cancelled = true;
            timers.erase(t);
            dirty_ = true;
            break;
        }
    }
    dropRecordIfEmpty(target);
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return false;
    }
    const auto& timers = it->second.timers;
    return std::any_of(timers.begin(), timers.end(),
                       [&](const std::shared_ptr<Timer>& t) { return t->key == key; });
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (target == nullptr) {
        return;
    }
    TargetRecord& record = recordFor(target, paused);
    if (record.update) {
        // With the same priority the entry keeps its place among its equals. A new priority needs
        // a new entry, because the position in updates_ is fixed on insertion.
        if (record.update->priority == priority) {
            return;
        }
        record.update->cancelled = true;
        dirty_ = true;
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = nextOrder_++;
    entry->state = record.state;
    record.update = entry;
    auto pos =
        std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
            // The new entry has the highest order so far, so it lands behind its equals: priority
            // 0 added to 0, 0, 5 goes in at index 2.
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    updates_.insert(pos, entry);
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update) {
        return;
    }
    it->second.update->cancelled = true;
    it->second.update.reset();
    dirty_ = true;
    dropRecordIfEmpty(target);
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    // Erasing the record is not enough: a running update works from copied lists and learns of the
    // cancellation only from the flag.
    for (auto& timer : it->second.timers) {
        timer->cancelled = true;
    }
    if (it->second.update) {
        it->second.update->cancelled = true;
    }
    targets_.erase(it);
    dirty_ = true;
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (auto& [target, record] : targets_) {
        for (auto& timer : record.timers) {
            timer->cancelled = true;
        }
        if (record.update) {
            record.update->cancelled = true;
        }
    }
    targets_.clear();
    dirty_ = true;
    if (!updating_) {
        compact();
    }
}

void Scheduler::pauseTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) {
        it->second.state->paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) {
        it->second.state->paused = false;
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.state->paused;
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    int fired = 0;
    while (!timer.cancelled && !timer.state->paused && fired < kMaxCatchUp) {
        float due = timer.waitingForDelay ? timer.delay : timer.interval;
        // The tolerance can let a firing through slightly early, so the remainder below is clamped
        // at 0. Every-frame timers keep the remainder of their delay too: with delay 0.05 and
        // frames of 0.04, the second frame fires with 0.05 and the third with 0.07.
        if (timer.elapsed + kTimeTolerance < due) {
            return;
        }
        // An every-frame callback is told the frame's time; an interval callback its interval.
        float covered = due > 0.f ? due : static_cast<float>(timer.elapsed);
        // An every-frame callback starts counting afresh; an interval one keeps the remainder.
        timer.elapsed = due > 0.f ? std::max(0.0, timer.elapsed - due) : 0.0;
        timer.waitingForDelay = false;
        bool last = timer.repeat != kRepeatForever && timer.timesFired >= timer.repeat;
        ++timer.timesFired;
        ++fired;
        if (last) {
            timer.cancelled = true; // before the call, so the callback may reschedule its key
            auto it = targets_.find(timer.target);
            if (it != targets_.end()) {
                auto& timers = it->second.timers;
                timers.erase(std::remove_if(timers.begin(), timers.end(),
                                            [&](const auto& t) { return t.get() == &timer; }),
                             timers.end());
                // This may erase the record, but the pause flag the loop reads stays valid, since
                // the timer holds its own share of the state.
                dropRecordIfEmpty(timer.target);
            }
            dirty_ = true;
        }
        SchedulerCallback callback = timer.callback; // survives the timer being replaced
        callback(covered);
        if (timer.interval <= 0.f) {
            return; // once per frame at most
        }
    }
    // After the cap, whole intervals still owed are dropped but the phase is kept: interval 0.25
    // with a dt of 1.6 fires four times, leaving 0.6, which becomes 0.1.
    if (fired >= kMaxCatchUp && timer.interval > 0.f) {
        timer.elapsed = std::fmod(timer.elapsed, static_cast<double>(timer.interval));
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // A callback may call update itself; restoring the old value leaves compacting to the
    // outermost call.
    bool wasUpdating = updating_;
    updating_ = true;
    // The copies keep entries alive while callbacks schedule or cancel. Both are taken before the
    // first callback runs, so a timer added by a node's update waits for the next call.
    std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
    std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (auto& entry : updates) {
        if (!entry->cancelled && !entry->state->paused) {
            entry->target->update(dt);
        }
    }
    for (auto& timer : timers) {
        if (!timer->cancelled && !timer->state->paused) {
            runTimer(*timer, dt);
        }
    }
    updating_ = wasUpdating;
    if (!updating_) {
        compact();
    }
}

bool Scheduler::hasPerFrameWork() const {
    for (const auto& entry : updates_) {
        if (!entry->cancelled && !entry->state->paused && entry->target->wantsFrames()) {
            return true;
        }
    }
    for (const auto& timer : timers_) {
        // An every-frame timer still in its delay does not count here; secondsUntilNextTimer
        // reports when that delay ends.
        if (!timer->cancelled && !timer->state->paused && !timer->waitingForDelay &&
            timer->interval <= 0.f) {
            return true;
        }
    }
    return false;
}

double Scheduler::secondsUntilNextTimer() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& timer : timers_) {
        if (timer->cancelled || timer->state->paused) {
            continue;
        }
        const double due = timer->waitingForDelay ? timer->delay : timer->interval;
        next = std::min(next, std::max(0.0, due - timer->elapsed));
    }
    if (timeScale_ <= 0.f) {
        return std::numeric_limits<double>::infinity();
    }
    // elapsed is in scaled time, so dividing gives the unscaled dt still to pass: 0.3 left at
    // scale 2 is 0.15. At a scale of 0 or less time does not advance, hence the infinity above.
    return next / timeScale_;
}

void Scheduler::compact() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    // remove_if keeps the order of what remains, so updates_ stays sorted for the search in
    // scheduleUpdate.
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const auto& e) { return e->cancelled; }),
                   updates_.end());
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled; }),
        timers_.end());
}

} // namespace engine
