/*
 * Draws a scene into a window or an offscreen surface, skipping the work when nothing changed.
 * renderFrame() either adjusts opacities in the last queue or builds a new one, lets the damage
 * record compare it with the previous frame, draws the damaged parts and presents them. queue_,
 * damage_ and frameValid_ carry state from one frame to the next and have to agree, which is why
 * the setters and a resize go through invalidate(). Reading back or uncovering a GPU window draws
 * the retained queue again.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/RendererBinding.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Texture.h"

#include <SDL_image.h>

namespace engine {

namespace render_detail {

// Renderers are keyed by number, not address. Numbers are not reused, so an id kept after its
// renderer died finds nothing, even if a new renderer sits at the same address.
std::unordered_map<uint64_t, Renderer*>& liveRenderers() {
    static std::unordered_map<uint64_t, Renderer*> renderers;
    return renderers;
}

uint64_t nextRendererId() {
    static uint64_t id = 0;
    return ++id;
}

// Starts at 1, so 0 stays free for quads without a picture, the default in TextureRef.
uint64_t nextPictureNumber() {
    static uint64_t number = 0;
    return ++number;
}

} // namespace render_detail

using render_detail::liveRenderers;

namespace {
std::function<void(Renderer&)>& presentObserver() {
    static std::function<void(Renderer&)> observer;
    return observer;
}
} // namespace

// One observer serves all renderers; an empty function turns it off, since present() tests it
// before the call.
void Renderer::setPresentObserver(std::function<void(Renderer&)> observer) {
    presentObserver() = std::move(observer);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Renderer: refused an offscreen frame of %d x %d", width, height);
        return nullptr;
    }
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        log("Renderer: no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        log("Renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, target, nullptr, true));
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, bool gpu) {
    if (!window) {
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (gpu) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) {
            log("Renderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
        }
    }
    if (!renderer) {
        // Straight onto the window's own surface, which keeps the frame between presents; an
        // accelerated surface would load OpenGL only to copy it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The hint is read when the window's surface is made, so it has to be set before this
        // call.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("Renderer: no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, window, software));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window, bool software)
    : renderer_(renderer), target_(target), window_(window), software_(software),
      id_(render_detail::nextRendererId()), painter_(renderer, software) {
    liveRenderers()[id_] = this;
    queue_.setResolver(this);
    queue_.setSoftwareShapes(software_);
}

Renderer::~Renderer() {
    liveRenderers().erase(id_);
    // Unhook every texture still bound here; they may outlive us.
    std::unordered_set<Texture*> bound;
    // Moved into a local set so that the loop stays valid if unhooking a texture touches bound_.
    bound.swap(bound_);
    for (Texture* texture : bound) {
        auto* binding = static_cast<Binding*>(texture->getRendererData());
        if (binding && binding->own) {
            SDL_DestroyTexture(binding->own);
        }
        if (binding) {
            binding->own = nullptr;
        }
        texture->setRendererData(nullptr, nullptr);
    }
    for (Page& page : pages_) {
        SDL_DestroyTexture(page.texture);
    }
    // Has to run while renderer_ exists: painter_ itself is destroyed after this body, when the
    // SDL renderer is gone.
    painter_.forgetScaledCopies();
    SDL_DestroyRenderer(renderer_);
    // The software renderer draws into this surface, so the surface goes after the renderer.
    if (target_) {
        SDL_FreeSurface(target_);
    }
}

int Renderer::getOutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::getOutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::setDesignSize(const Size& size) {
    // A size without positive width and height hands the choice back to the fallbacks in
    // currentDesignSize(): the view's design size, then the output's.
    designSize_ = size;
    invalidate();
}

void Renderer::setClearColor(Color4B color) {
    clearColor_ = color;
    invalidate();
}

// The queue itself is left alone; with the damage record emptied, the next renderFrame() has no
// earlier frame to compare it with.
void Renderer::invalidate() {
    frameValid_ = false;
    damage_.forget();
    painter_.forgetUnderlays();
}

Size Renderer::currentDesignSize() const {
    if (designSize_.width > 0.f && designSize_.height > 0.f) {
        return designSize_;
    }
    if (const Stage::View* view = Stage::get().getView()) {
        Size design = view->getDesignResolutionSize();
        if (design.width > 0.f && design.height > 0.f) {
            return design;
        }
    }
    return Size(float(getOutputWidth()), float(getOutputHeight()));
}

bool Renderer::needsDraw() const {
    // A full text strip is packed again before the next frame built, which then batches better.
    return exposed_ || !frameValid_ || textStripFull_ || SceneChanges::count() != drawnChanges_ ||
           getOutputWidth() != drawnWidth_ || getOutputHeight() != drawnHeight_;
}

void Renderer::renderFrame(Node* scene) {
    const int w = getOutputWidth(), h = getOutputHeight();
    if (w != drawnWidth_ || h != drawnHeight_) {
        invalidate();
        drawnWidth_ = w;
        drawnHeight_ = h;
    }
    // Read before building, because drawnChanges_ is brought up to date below and the test would
    // then find nothing.
    const bool reported = !frameValid_ || textStripFull_ || SceneChanges::count() != drawnChanges_;
    if (!reported && !checkUnchanged_) {
        if (exposed_) {
            present();
        }
        return;
    }
    // Check mode skips the opacity shortcut and builds each time, so the comparison below works on
    // quads taken fresh from the scene.
    if (checkUnchanged_ || !mendOpacities(scene)) {
        buildFrame(scene);
    }
    // Building may itself change what it reads (text is rendered at the frame's scale).
    drawnChanges_ = SceneChanges::count();
    if (wholeFrames_) {
        damage_.forget();
    }
    damage_.compare(queue_);
    queueCompared_ = true;
    if (!reported && !damage_.empty()) {
        ++unreportedChanges_;
        log("Renderer: the frame changed, but nothing in the scene said so");
    }
    if (!damage_.empty()) {
        drawDamage();
    }
    if (!damage_.empty() || exposed_) {
        present();
    }
}

void Renderer::drawDamage() {
    painter_.resetSdlCalls();
    const SDL_Color clear{clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a};
    if (!frameValid_ || !software_ || damage_.whole()) {
        painter_.repaint(queue_, queue_.frameRect(), clear);
    } else {
        for (const SDL_Rect& rect : damage_.rects()) {
            painter_.repaint(queue_, rect, clear, &damage_);
        }
    }
    painter_.endFrame();
    lastSdlCalls_ = painter_.sdlCalls();
    frameValid_ = true;
    ++framesDrawn_;
}

void Renderer::present() {
    // SDL may hold drawing calls back in a batch. Software frames are pushed by the surface calls
    // below or read straight from memory, so the calls must reach the surface first.
    SDL_RenderFlush(renderer_);
    if (!window_) {
        return;
    }
    ++framesPresented_;
    if (!software_) {
        if (exposed_) {
            rasterizeFrame();
        }
        SDL_RenderPresent(renderer_);
    } else if (exposed_ || damage_.whole()) {
        // An uncovered window may have lost any part of its picture, so pushing the damaged
        // rectangles alone would not do.
        SDL_UpdateWindowSurface(window_);
    } else {
        const auto& rects = damage_.rects();
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    }
    exposed_ = false;
    if (presentObserver()) {
        presentObserver()(*this);
    }
}

bool Renderer::mendOpacities(Node* scene) {
    if (!frameValid_ || textStripFull_ || scene != builtScene_) {
        return false;
    }
    const std::vector<SceneChanges::Faded>* faded =
        SceneChanges::opacityChangesSince(drawnChanges_);
    if (faded == nullptr || faded->empty()) {
        return false;
    }
    auto alphaOf = [](const Node* node) {
        // Opacity 128 under a parent's 200 gives 128 * 200 / 255 = 100, rounded down.
        return uint8_t(node->getOpacity() * node->getDrawnParentOpacity() / 255);
    };
    // A node with children passes its opacity on, and one that turned invisible or visible
    // adds or drops quads: those need the frame built.
    for (const SceneChanges::Faded& f : *faded) {
        const Node::DrawnQuads& drawn = f.node->getDrawnQuads();
        // The note of a node's quads counts only for this queue and the frame last begun in it;
        // after a rebuild the same indices can belong to other nodes.
        if (drawn.queue != &queue_ || drawn.frame != queue_.frameNumber() || drawn.count <= 0 ||
            !f.node->getChildren().empty() || alphaOf(f.node) == 0) {
            return false;
        }
        for (int i = drawn.first; i < drawn.first + drawn.count; ++i) {
            // Backdrop quads include margin strips with an alpha of their own, which
            // setQuadOpacity() would overwrite.
            if (queue_.quads()[size_t(i)].layer != QuadLayer::Content) {
                return false;
            }
        }
    }
    for (const SceneChanges::Faded& f : *faded) {
        const Node::DrawnQuads& drawn = f.node->getDrawnQuads();
        queue_.setQuadOpacity(drawn.first, drawn.count, alphaOf(f.node));
    }
    // The alphas changed after the damage record last looked, so it has to compare again before
    // the queue counts as seen.
    queueCompared_ = false;
    return true;
}

void Renderer::buildFrame(Node* scene) {
    builtScene_ = scene;
    // Between frames no queued quad points into the strip, so it can move.
    if (textStripFull_) {
        repackTextStrip();
    }
    queueCompared_ = false;
    // A page that grows while the frame is built moves to a new texture, and the quads queued
    // before pointed into the old one: the frame is built again, its pictures all bound now.
    for (int pass = 0; pass < 2; ++pass) {
        // The count is compared before and after the visit; if it is unchanged, no page moved
        // under the queued quads and one pass is enough.
        const int grown = pagesGrown_;
        // The output size is read every frame, so a resized window keeps its fit.
        queue_.begin(currentDesignSize(), getOutputWidth(), getOutputHeight());
        // Without a scene the queue stays empty and the frame shows just the clear colour.
        if (scene) {
            scene->visit(queue_, AffineTransform::kIdentity, 255);
        }
        if (pagesGrown_ == grown) {
            break;
        }
    }
}

// Draws the queue as it stands, without building or presenting. It leaves frameValid_ and the
// count of drawn frames alone; drawDamage() sets those.
int Renderer::rasterizeFrame() {
    painter_.resetSdlCalls();
    painter_.repaint(queue_, queue_.frameRect(),
                     SDL_Color{clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a});
    SDL_RenderFlush(renderer_);
    painter_.endFrame();
    lastSdlCalls_ = painter_.sdlCalls();
    // The frame now shows this queue; unless the damage record saw it, the next frame is
    // drawn whole.
    if (!queueCompared_) {
        damage_.forget();
    }
    return getLastBatchCount();
}

SDL_Surface* Renderer::readPixels() {
    if (window_ && !software_) {
        rasterizeFrame();
    }
    SDL_RenderFlush(renderer_);
    int w = getOutputWidth(), h = getOutputHeight();
    // RGBA32 means the bytes lie as R, G, B, A in memory on any machine. The read below asks for
    // the same format and uses this surface's pitch.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
        0) {
        log("Renderer: cannot read the frame back: %s", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Renderer::saveFramePNG(const std::string& path) {
    SDL_Surface* frame = readPixels();
    if (!frame) {
        return false;
    }
    bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok) {
        log("Renderer: cannot save \"%s\": %s", path.c_str(), IMG_GetError());
    }
    // readPixels() passed ownership here, so the copy is freed whether or not the save worked.
    SDL_FreeSurface(frame);
    return ok;
}

} // namespace engine
