/*
 * Draws a desktop ad network's banner and full-screen panel as scene nodes, and feeds input and
 * frame time back to that network. The show calls build a node tree, hold it in a RefPtr and let
 * keepOnStage() attach it; the hide calls drop it. While either tree exists updateSchedule() keeps
 * frame() running, which re-attaches trees after a scene change and ticks the network while the
 * panel is up. Touches on the close box, its focus item and the back key all end in
 * network_.close().
 */
#include "engine/services/SceneAdPresenter.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Localization.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/DesktopAdNetwork.h"
#include "engine/ui/FocusScope.h"

#include <algorithm>

namespace engine {

namespace {

const char* kScheduleKey = "SceneAdPresenter";
// Alpha 230 of 255 is about 90% opaque, so the scene stays faintly visible behind the panel.
const Color4B kShade(6, 4, 20, 230);
const Color4B kFrame(214, 170, 70, 255);
const Color4B kPanel(44, 32, 96, 255);
const Color4B kCloseFill(120, 30, 40, 255);
const Color4B kTitleColour(255, 210, 90, 255);
const Color4B kTextColour(240, 236, 255, 255);

// Returns null when the label can't be made, so callers test the result before placing it.
Label* text(const std::string& font, const std::string& s, float size, const Color4B& colour) {
    Label* label = Label::createWithTTF(s, font, size);
    if (label != nullptr) {
        label->setTextColor(colour);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    return label;
}

// A plain box whose colour and alpha stay its own: what is drawn on it keeps its colours.
LayerColor* box(const Color4B& colour, const Size& size) {
    LayerColor* layer = LayerColor::create(colour, size.width, size.height);
    layer->setCascadeColorEnabled(false);
    layer->setCascadeOpacityEnabled(false);
    return layer;
}

// A filled box with a border, its lower-left corner at `origin`.
LayerColor* framedBox(const Vec2& origin, const Size& size, const Color4B& fill, float border) {
    // The border is the frame's own colour showing around a smaller inner box: the 124 x 50 close
    // box with border 3 gets a 118 x 44 fill at (3, 3). Callers add text to the returned frame, so
    // their positions count from its corner, not from the fill's.
    LayerColor* frame = box(kFrame, size);
    frame->setPosition(origin);
    LayerColor* inner = box(fill, Size(size.width - 2 * border, size.height - 2 * border));
    inner->setPosition(border, border);
    frame->addChild(inner);
    return frame;
}

// The stand-ins speak the game's language when its table has their words; English otherwise.
std::string say(const char* key, const std::string& english) {
    // A lookup that gives back the key itself counts as a missing entry. Having no manager takes
    // the same path, because the key then stands in for the text.
    LocalizationManager* texts = getCurrentLocalizationManager();
    const std::string text = texts != nullptr ? texts->getLocalizationString(key) : key;
    return text == key ? english : text;
}

} // namespace

SceneAdPresenter::SceneAdPresenter(DesktopAdNetwork& network, std::string fontFile)
    : network_(network), fontFile_(std::move(fontFile)) {}

std::string SceneAdPresenter::face() const {
    // The language's display face, asked when drawn (the table is read after start-up): the
    // face given may have no CJK glyphs.
    const std::string local = say("fontDisplay", "");
    // The path comes from a text table, so it must pass the relative-path check before it is used;
    // otherwise the constructor's font is taken.
    return !local.empty() && FileUtils::isSafeRelativePath(local) ? local : fontFile_;
}

SceneAdPresenter::~SceneAdPresenter() {
    // The scheduled callback captures `this`, so it must not outlive the presenter.
    if (scheduled_) {
        Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
    }
    // Not inside any handler now, and perhaps after the frame's pool is gone: release at once.
    for (RefPtr<Node>* node : {&banner_, &overlay_}) {
        // The loop goes over pointers to the members, so reset() clears the members themselves and
        // not copies.
        if (*node != nullptr) {
            (*node)->removeFromParentAndCleanup(true);
            node->reset();
        }
    }
}

// Picks the panel's bottom line. An overlay that isn't rewarded gets the thanks text whatever its
// other fields hold; a paid reward takes precedence over the countdown.
std::string SceneAdPresenter::messageFor(const AdOverlay& overlay) {
    if (!overlay.rewarded) {
        return say("adThanks", "Thanks for playing Gloamdeck!");
    }
    if (overlay.rewardPaid) {
        return say("adRewardEarned", "Reward earned - close to go on");
    }
    std::string line = say("adRewardIn", "Reward in %d s");
    // The number is put in by plain text replacement, not by a printf call, so other percent signs
    // in a translation do no harm. With 12 seconds left "Reward in %d s" becomes "Reward in 12 s";
    // a translation without %d gets " 12" at its end.
    const size_t at = line.find("%d");
    if (at == std::string::npos) {
        return line + " " + std::to_string(overlay.secondsLeft);
    }
    return line.replace(at, 2, std::to_string(overlay.secondsLeft));
}

void SceneAdPresenter::showBanner() {
    // A repeated call keeps the existing strip and only makes sure that it is on stage.
    if (banner_ == nullptr) {
        banner_ = makeBanner();
    }
    keepOnStage();
    // Needed even if keepOnStage() could not attach the strip, as during a transition: the
    // scheduled frame() then tries again.
    updateSchedule();
}

void SceneAdPresenter::hideBanner() {
    drop(banner_);
    updateSchedule();
}

void SceneAdPresenter::showOverlay(const AdOverlay& overlay) {
    drop(overlay_);
    // makeOverlay() also overwrites closeBox_ and message_, so they stop pointing into the panel
    // just dropped.
    overlay_ = makeOverlay(overlay);
    keepOnStage();
    updateSchedule();
}

void SceneAdPresenter::updateOverlay(const AdOverlay& overlay) {
    if (message_ != nullptr) {
        message_->setString(messageFor(overlay));
    }
}

void SceneAdPresenter::hideOverlay() {
    drop(overlay_);
    // Both are plain pointers into the dropped tree. That tree can live until the end of the
    // frame, and its handlers test closeBox_ for null before using it.
    closeBox_ = nullptr;
    message_ = nullptr;
    updateSchedule();
}

void SceneAdPresenter::drop(RefPtr<Node>& node) {
    if (node == nullptr) {
        return;
    }
    node->removeFromParentAndCleanup(true);
    // detach() empties the RefPtr without releasing, and autorelease() passes that reference to
    // the pool. The member is therefore null at once while the node itself lasts a little longer.
    node.detach()->autorelease();
}

// Brings the scheduler in line with the two trees. scheduled_ remembers the last state, so
// repeated show or hide calls neither schedule twice nor unschedule twice. Call it after each
// change to banner_ or overlay_.
void SceneAdPresenter::updateSchedule() {
    const bool needed = banner_ != nullptr || overlay_ != nullptr;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (needed && !scheduled_) {
        scheduler->schedule([this](float dt) { frame(dt); }, this, 0.f, false, kScheduleKey);
    } else if (!needed && scheduled_) {
        scheduler->unschedule(kScheduleKey, this);
    }
    scheduled_ = needed;
}

void SceneAdPresenter::frame(float dt) {
    keepOnStage();
    if (overlay_ != nullptr) {
        // Comes last because the tick may call back into this presenter and change the overlay.
        network_.tick(dt); // may pay the reward, or nothing
    }
}

// A replaced scene takes its children with it; the ads follow onto the new one once any
// transition is over.
void SceneAdPresenter::keepOnStage() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->isTransition()) {
        return;
    }
    for (Node* node : {banner_.get(), overlay_.get()}) {
        if (node == nullptr || node->getParent() == scene) {
            continue;
        }
        // The RefPtr member keeps the node alive between leaving the old parent and joining the
        // new scene.
        if (node->getParent() != nullptr) {
            node->removeFromParentAndCleanup(true);
        }
        scene->addChild(node, kOverlayZ);
        // The listener is registered by the panel's place in the scene graph, so it is made anew
        // whenever the panel is attached.
        if (node == overlay_) {
            listen();
        }
    }
}

void SceneAdPresenter::listen() {
    if (listener_ != nullptr) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Claiming every touch, together with swallowing, keeps the game under the panel from
    // reacting.
    listener_->onTouchBegan = [](Touch*, Event*) { return true; };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        if (closeBox_ == nullptr) {
            return;
        }
        // The touch is moved into the close box's own coordinates, so the test is against 0..width
        // and 0..height wherever the panel stands.
        const Vec2 p = closeBox_->convertToNodeSpace(touch->getLocation());
        const Size s = closeBox_->getContentSize();
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) {
            network_.close();
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                          overlay_);
}

Node* SceneAdPresenter::makeBanner() {
    const std::string font = face();
    const Size win = Director::getInstance()->getWinSize();
    // At most 640 wide, with 20 points free on each side of a narrow window: a width of 600 gives
    // a 560 strip at x = 20.
    const Size size(std::min(640.f, win.width - 40.f), 64.f);
    LayerColor* strip =
        framedBox(Vec2((win.width - size.width) / 2.f, 6.f), size, Color4B(30, 22, 70, 245), 3.f);
    strip->setName("adBanner");
    if (Label* line = text(font, say("adBanner", "Gloamdeck - house banner"), 28.f, kTitleColour)) {
        line->setPosition(size.width / 2.f, size.height / 2.f);
        strip->addChild(line);
    }
    return strip;
}

Node* SceneAdPresenter::makeOverlay(const AdOverlay& overlay) {
    const std::string font = face();
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* shade = box(kShade, win);
    shade->setName("adOverlay");

    const Size panelSize(std::min(720.f, win.width - 80.f), 420.f);
    // Centres the panel: a 960 x 640 window gives a 720 x 420 panel at (120, 110). What is added
    // to the panel below is placed relative to that corner.
    const Vec2 origin((win.width - panelSize.width) / 2.f, (win.height - panelSize.height) / 2.f);
    LayerColor* panel = framedBox(origin, panelSize, kPanel, 6.f);
    shade->addChild(panel);

    const std::string title =
        overlay.rewarded ? say("adVideoTitle", "Rewarded video") : say("adHouseTitle", "House ad");
    if (Label* heading = text(font, title, 52.f, kTitleColour)) {
        heading->enableOutline(Color4B(20, 10, 50, 255), 2);
        heading->setPosition(panelSize.width / 2.f, panelSize.height - 120.f);
        panel->addChild(heading);
    }
    const std::string line = overlay.rewarded
                                 ? say("adVideoLine", "Watch to the end for five more cards")
                                 : say("adHouseLine", "A patience game by moonlight");
    if (Label* body = text(font, line, 30.f, kTextColour)) {
        body->setPosition(panelSize.width / 2.f, panelSize.height / 2.f + 10.f);
        panel->addChild(body);
    }
    // Kept in the member so that updateOverlay() can change the countdown without rebuilding the
    // panel. It may be null, which updateOverlay() allows for.
    message_ = text(font, messageFor(overlay), 34.f, kTitleColour);
    if (message_ != nullptr) {
        message_->setName("adMessage");
        message_->setPosition(panelSize.width / 2.f, 90.f);
        panel->addChild(message_);
    }

    const Size boxSize(124.f, 50.f);
    // Sits 24 points in from the panel's top right corner, at (572, 346) on a 720 x 420 panel.
    // From here on the name `box` means this node and hides the helper function.
    LayerColor* box = framedBox(
        Vec2(panelSize.width - boxSize.width - 24.f, panelSize.height - boxSize.height - 24.f),
        boxSize, kCloseFill, 3.f);
    box->setName("adClose");
    if (Label* close = text(font, say("adClose", "Close"), 30.f, kTextColour)) {
        close->setPosition(boxSize.width / 2.f, boxSize.height / 2.f);
        box->addChild(close);
    }
    panel->addChild(box);
    closeBox_ = box;
    // The keyboard reaches the close box and nothing under the panel.
    if (ui::FocusScope* scope = ui::FocusScope::attachTo(shade)) {
        // Items are asked for through closeBox_, so none is offered once hideOverlay() has cleared
        // it.
        scope->setItemSource([this](std::vector<ui::FocusItem>& out) {
            if (closeBox_ != nullptr) {
                out.push_back({closeBox_, Rect(), [this] { network_.close(); }, {}});
            }
        });
        // The back key closes the ad, as its close box does.
        scope->setBackHandler([this] { network_.close(); });
    }
    return shade;
}

std::unique_ptr<AdNetwork> makeDemoAdsOnScene(const std::string& fontFile) {
    auto ads = std::make_unique<DesktopAdNetwork>();
    // The presenter keeps a reference to the network that owns it. Returning the unique_ptr moves
    // only the pointer, so that reference stays good.
    ads->setPresenter(std::make_unique<SceneAdPresenter>(*ads, fontFile));
    return ads;
}

} // namespace engine
