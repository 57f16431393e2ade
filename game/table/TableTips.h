#pragma once

#include "data/Tips.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <deque>

class CMainGameLayer;
class TipPlate;

// The table's tips: one at a time, each the first time the player meets its thing, and then
// remembered in the profile so it is never shown again.
class TableTips : public engine::Node {
public:
    // The first tip of a table waits for the start banner to pass.
    static constexpr float kStartDelay = 2.2f;

    static TableTips* create();
    ~TableTips() override;

    // What the table shows when play starts: the multiplier, a sword card dealt, each kind of
    // obstacle on the table.
    void offerAtStart(CMainGameLayer* table);
    // Queues `tip` about `target` unless the profile has seen it or it waits already. A target
    // gone from the table by its turn takes its tip with it, to be shown another time.
    void offer(Tip tip, engine::Node* target);
    // The level is over: the tip shown goes, the rest wait for another table.
    void clear();

    TipPlate* shown() const { return shown_; }
    size_t waiting() const { return queue_.size(); }

protected:
    TableTips() = default;

private:
    struct Pending {
        Tip tip;
        engine::RefPtr<engine::Node> target;
    };
    void showNext();

    std::deque<Pending> queue_;
    TipPlate* shown_ = nullptr;
    bool held_ = false;
};
