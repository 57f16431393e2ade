#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

using SchedulerCallback = std::function<void(float)>;

// Game-time callbacks, keyed by (target, key). Nothing here reads the wall clock: time only moves
// when update(dt) is called. Callbacks may schedule and unschedule anything, themselves included.
class Scheduler {
public:
    // Pass as `repeat` to fire until unscheduled.
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // A long frame fires an interval callback at most this many times; the rest is dropped.
    static constexpr int kMaxCatchUp = 4;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires first after `delay` (or after `interval` when delay is 0), then every `interval`
    // seconds of game time (every frame when 0), `repeat` + 1 times in all. Scheduling a key the
    // target already uses replaces that schedule. The callback receives the time it covers.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                  const std::string& key);
    void scheduleOnce(SchedulerCallback callback, void* target, float delay, bool paused,
                      const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Calls target->update(dt) every frame, lower priority first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Per-frame updates first, then the keyed callbacks in the order they were scheduled.
    // Anything scheduled during this call first runs in the next one.
    void update(float dt);

    // For a frame loop that may sleep: whether a callback wants every frame (a per-frame
    // callback, or an update whose node is not at rest), and the game time until the next
    // interval or delayed callback is due (infinity when none is).
    bool hasPerFrameWork() const;
    double secondsUntilNextTimer() const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

private:
    struct TargetState {
        bool paused = false;
    };
    struct Timer;
    struct UpdateEntry;
    struct TargetRecord {
        std::shared_ptr<TargetState> state;
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<UpdateEntry> update;
    };

    TargetRecord& recordFor(void* target, bool paused);
    void dropRecordIfEmpty(void* target);
    void runTimer(Timer& timer, float dt);
    void compact();

    std::unordered_map<void*, TargetRecord> targets_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_; // sorted by priority, then order
    std::vector<std::shared_ptr<Timer>> timers_;        // in scheduling order
    long nextOrder_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
    float timeScale_ = 1.f;
};

} // namespace engine
