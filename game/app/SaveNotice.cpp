/*
 * Each save report either builds a bordered plate holding one localised sentence or takes it down.
 * show() builds the plate afresh and leaves attaching it to keepOnStage(), which then runs every
 * frame through the scheduler so that the plate follows the running scene. plate_, text_ and
 * scheduled_ stand for one state: hide() clears all three, and both show() and the destructor rely
 * on it for that.
 */
#include "app/SaveNotice.h"

#include "data/LanguageCfg.h"

#include "engine/core/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using engine::Color4B;
using engine::SaveProblem;

namespace {

const char* kScheduleKey = "SaveNotice";
const Color4B kBorder(214, 170, 70, 255);
const Color4B kFill(36, 24, 70, 235);
const Color4B kTextColour(255, 226, 170, 255);
constexpr float kFontSize = 17.f;
constexpr float kPadX = 12.f;
constexpr float kPadY = 6.f;

// Cascading is off so that a layer's colour and opacity stay its own and do not carry over to the
// fill or the text laid on it.
engine::LayerColor* box(const Color4B& colour, float width, float height) {
    engine::LayerColor* layer = engine::LayerColor::create(colour, width, height);
    layer->setCascadeColorEnabled(false);
    layer->setCascadeOpacityEnabled(false);
    return layer;
}

} // namespace

SaveNotice::SaveNotice() = default;

SaveNotice::~SaveNotice() {
    // The listener holds a bare `this`, so it goes first: a save reported after destruction would
    // otherwise call into a dead object.
    engine::KeyValueStore::setSaveProblemListener({});
    hide();
}

const char* SaveNotice::textKey(SaveProblem problem) {
    switch (problem) {
    case SaveProblem::DiskFull:
        return "saveFailedFull";
    case SaveProblem::ReadOnly:
        return "saveFailedReadOnly";
    case SaveProblem::Busy:
        return "saveFailedBusy";
    case SaveProblem::None:
    case SaveProblem::Unwritable:
        break;
    }
    return "saveFailedOther";
}

void SaveNotice::listen() {
    engine::KeyValueStore::setSaveProblemListener([this](SaveProblem problem) {
        if (problem == SaveProblem::None) {
            hide();
        } else {
            show(problem);
        }
    });
}

void SaveNotice::show(SaveProblem problem) {
    // A new problem replaces the old sentence, so there is at most one plate.
    hide();
    const LanguageCfg* language = Singleton<LanguageCfg>::instance();
    text_ = engine::Label::createWithTTF(language->getLocalizationString(textKey(problem)),
                                         language->getFontNameBorghs(), kFontSize);
    // hide() has just run, so leaving here means no plate and no scheduled callback.
    if (text_ == nullptr) {
        return;
    }
    text_->setTextColor(kTextColour);
    text_->setAnchorPoint(engine::Vec2(0.f, 0.f));
    const engine::Size size = text_->getContentSize();
    const float width = size.width + 2 * kPadX;
    const float height = size.height + 2 * kPadY;
    engine::LayerColor* plate = box(kBorder, width, height);
    // The fill is two points smaller and set in by one, which leaves a one-point border all round:
    // a 200 by 20 text gives a 224 by 32 plate and a 222 by 30 fill.
    engine::LayerColor* fill = box(kFill, width - 2.f, height - 2.f);
    fill->setPosition(1.f, 1.f);
    plate->addChild(fill);
    text_->setPosition(kPadX, kPadY);
    plate->addChild(text_);
    plate->setName("saveNotice");
    // This reference keeps the plate alive while it has no parent, before the first scene and
    // between two scenes. text_ is a plain pointer and lives through the plate.
    plate_ = plate;
    // Attaches at once when a scene is ready, without waiting for the next tick.
    keepOnStage();
    if (!scheduled_) {
        // An interval of 0 means every frame. hide() must unschedule with the same key and target.
        engine::Director::getInstance()->getScheduler()->schedule([this](float) { keepOnStage(); },
                                                                  this, 0.f, false, kScheduleKey);
        scheduled_ = true;
    }
}

void SaveNotice::hide() {
    if (scheduled_) {
        engine::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
        scheduled_ = false;
    }
    if (plate_ != nullptr) {
        plate_->removeFromParentAndCleanup(true);
        plate_.reset();
        // The label is the plate's child and may die with it, so the pointer is dropped in the
        // same step.
        text_ = nullptr;
    }
}

void SaveNotice::place() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = plate_->getContentSize();
    plate_->setPosition(win.width - size.width - kMargin, kMargin);
}

// Scenes replace one another: the plate moves onto each new one once its transition is over.
void SaveNotice::keepOnStage() {
    // A running transition is itself a scene and soon gone, so the plate waits for the scene
    // behind it. Once the parent is right, the call ends here on each later frame.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (plate_ == nullptr || scene == nullptr || scene->isTransition() ||
        plate_->getParent() == scene) {
        return;
    }
    if (plate_->getParent() != nullptr) {
        // A node has one parent at a time, so it must leave the old scene before it joins the new
        // one.
        plate_->removeFromParentAndCleanup(true);
    }
    place();
    scene->addChild(plate_, kZ);
}
