/*
 * Queues one-time hints about things on the card table and shows them one plate at a time. offer
 * filters and appends, showNext takes from the front until a hint can be shown, and the plate's
 * callback calls showNext again, so the queue drains itself. held_ keeps plates back while the
 * start delay runs and shown_ marks the plate on screen; offer starts a plate only when neither
 * stands in the way. A hint is marked as seen when its plate is made, not when it is queued.
 */
#include "table/TableTips.h"

#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/CardType.h"
#include "data/LanguageCfg.h"
#include "effects/XpBonusSprite.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"
#include "table/TipPlate.h"

#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <new>

namespace {

// The target's box as drawn, in the world.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    bool first = true;
    // All four corners are needed: on a rotated node any of them may be the outermost.
    for (const engine::Vec2 corner :
         {engine::Vec2(0.f, 0.f), engine::Vec2(size.width, 0.f), engine::Vec2(0.f, size.height),
          engine::Vec2(size.width, size.height)}) {
        const engine::Vec2 p = node->convertToWorldSpace(corner);
        minX = first ? p.x : std::min(minX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxX = first ? p.x : std::max(maxX, p.x);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::string lineOf(Tip tip) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(tipTextKey(tip));
}

// The obstacle kinds in the order a level introduces them.
struct PropTip {
    int prop;
    Tip tip;
};
constexpr PropTip kPropTips[] = {{PROP_ICE, Tip::Ice},        {PROP_SNOW, Tip::Snow},
                                 {PROP_ROCK, Tip::Rock},      {PROP_IVY, Tip::Ivy},
                                 {PROP_RED_ICE, Tip::RedIce}, {PROP_RED_SNOW, Tip::RedSnow}};

} // namespace

TableTips* TableTips::create() {
    return engine::finishCreate(new (std::nothrow) TableTips(),
                                [](TableTips* tips) { return tips->init(); });
}

TableTips::~TableTips() = default;

void TableTips::offerAtStart(CMainGameLayer* table) {
    // After the start banner has had its moment.
    held_ = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay),
                                       engine::CallFunc::create([this] {
                                           held_ = false;
                                           if (shown_ == nullptr) {
                                               showNext();
                                           }
                                       }),
                                       nullptr));
    // held_ is already set, so the offers from here on only queue, and their order is the order of
    // showing.
    if (table->bonusSprite != nullptr) {
        offer(Tip::Multiplier, table->bonusSprite);
    }
    for (CCardNode* card : table->tableCards) {
        if (card->type == CARD_TYPE_SWORD) {
            offer(Tip::Sword, card);
            break;
        }
    }
    // Kinds are the outer loop, so the queue follows kPropTips however the cards lie: with a rock
    // card ahead of an ice card, ice is still offered first.
    for (const PropTip& kind : kPropTips) {
        for (CCardNode* card : table->tableCards) {
            if (card->prop == kind.prop) {
                offer(kind.tip, card);
                break;
            }
        }
    }
}

void TableTips::offer(Tip tip, engine::Node* target) {
    if (target == nullptr || Singleton<CUserData>::instance()->IsTipSeen(tip)) {
        return;
    }
    // The profile learns of a tip only when it is shown, so the queue has to be searched for
    // duplicates as well.
    const bool waiting =
        std::any_of(queue_.begin(), queue_.end(), [tip](const Pending& p) { return p.tip == tip; });
    if (waiting) {
        return;
    }
    // The reference keeps the target alive while it waits, so showNext can still ask for its
    // parent after the table has removed it.
    queue_.push_back({tip, engine::RefPtr<engine::Node>(target)});
    if (shown_ == nullptr && !held_) {
        showNext();
    }
}

void TableTips::showNext() {
    while (!queue_.empty()) {
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        CUserData* user = Singleton<CUserData>::instance();
        if (user->IsTipSeen(next.tip) || next.target->getParent() == nullptr ||
            !next.target->isVisible()) {
            continue;
        }
        // The box is measured once, here; the plate does not follow a target that moves later.
        TipPlate* plate = TipPlate::create(lineOf(next.tip), worldBox(next.target.get()), [this] {
            // shown_ is a plain pointer, cleared here before the plate's own removal step runs.
            shown_ = nullptr;
            showNext();
        });
        if (plate == nullptr) {
            continue;
        }
        engine::log("TableTips: %s", tipProfileKey(next.tip));
        user->SetTipSeen(next.tip);
        // The table's own coordinates are the world's.
        addChild(plate);
        shown_ = plate;
        return;
    }
}

void TableTips::clear() {
    // Emptied before the plate is dismissed, because its callback calls showNext after the fade
    // and would bring up the next waiting tip.
    queue_.clear();
    stopAllActions();
    if (shown_ != nullptr) {
        TipPlate* plate = shown_;
        shown_ = nullptr;
        plate->dismiss();
    }
}
