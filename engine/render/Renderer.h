#pragma once

#include "engine/base/Types.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/QuadPainter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;
class Texture;

// Draws the scene graph with SDL's renderer, into a window or into an offscreen software
// surface (tests, screenshots): one code path for both. Small pictures from the texture cache
// are packed into atlas pages so a table of cards draws in a few calls.
//
// A frame is drawn only when something in the scene changed (SceneChanges), and then only
// where it changed (FrameDamage): the frame persists between presents (the window's surface on
// the software renderer, the offscreen surface), the damaged rectangles are drawn again, clipped,
// and only they are pushed to the window. On a GPU, whose back buffer does not persist, a
// changed frame is drawn whole.
class Renderer : public SceneRenderer, public TextureResolver {
public:
    static constexpr int kAtlasPageSize = 2048;
    // Pages start this tall (below the first page's text strip) and double as they fill, up
    // to four steps tall; then they grow a step at a time.
    static constexpr int kAtlasFirstHeight = 256;
    static constexpr int kAtlasGrowthStep = 256;
    // Pictures up to this side and area share atlas pages: cards, particles, icons, plates and
    // the long cover strips, which would otherwise break the table's batch at every covered card.
    // Backgrounds and windows get a texture of their own.
    static constexpr int kAtlasMaxPicture = 1024;
    static constexpr int kAtlasMaxArea = 160 * 1024;
    static constexpr int kAtlasPadding = 2;
    // Text made at run time shares the first page too, in a strip of its own along the top,
    // so a label between cards does not split their batch. Labels come and go, so the strip is
    // packed again between frames whenever it fills up.
    static constexpr int kTextStripHeight = 256;
    static constexpr int kTextMaxWidth = 1024;
    static constexpr int kTextMaxHeight = 128;

    // Null, with a log line, when SDL cannot make the surface or the renderer.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // On the window's surface with SDL's software renderer, or accelerated with vsync when
    // `gpu` (falling back to software when that fails).
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, bool gpu = true);
    ~Renderer() override;

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws what changed since the last frame and presents it; nothing when nothing changed.
    void renderFrame(Node* scene) override;
    bool needsDraw() const override;
    // The window was uncovered: its pixels are pushed again (a GPU draws them again).
    void windowExposed() override { exposed_ = true; }
    // The next frame is drawn whole.
    void invalidate() override;

    // The two halves of a whole frame, for measuring them apart: building the queue, and
    // clearing and drawing all of it (returns the number of batches). Drawing the last frame
    // again whole shows what its damaged drawing should have shown.
    void buildFrame(Node* scene);
    int rasterizeFrame();

    // Reads back what was last drawn. Null on failure; the caller frees the surface. A GPU
    // window's frame is drawn again first: once presented, its back buffer holds nothing
    // reliable.
    SDL_Surface* readPixels();
    bool saveFramePNG(const std::string& path);

    // Design size to draw at; by default the director's view's design size, else the output.
    void setDesignSize(const Size& size);
    void setClearColor(Color4B color);
    int getOutputWidth() const;
    int getOutputHeight() const;
    // Batches of the last frame built (consecutive quads on one page with one blend mode).
    int getLastBatchCount() const { return int(queue_.batches().size()); }
    // SDL drawing calls made by the last frame drawn.
    int getLastSdlCalls() const { return lastSdlCalls_; }
    // What the last frame drew again: the damaged rectangles, in frame pixels.
    const FrameDamage& getLastDamage() const { return damage_; }
    // Frames drawn (in part or whole), and of those the ones pushed to a window.
    int getFramesDrawn() const { return framesDrawn_; }
    int getFramesPresented() const { return framesPresented_; }
    int getAtlasPageCount() const { return int(pages_.size()); }
    int getAtlasPageHeight(int page) const { return pages_.at(size_t(page)).height; }
    const RenderQueue& getQueue() const { return queue_; }
    // What the painter keeps between frames (scaled and turned copies, underlays).
    const QuadPainter& getPainter() const { return painter_; }
    SDL_Renderer* getSDLRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }
    // Draws whole frames only, never damaged regions (to compare the two).
    void setWholeFrames(bool whole) { wholeFrames_ = whole; }

    // A check for tests: every frame is built, and a frame whose scene reported no change
    // but whose quads differ is counted (a change tracking missed).
    void setCheckUnchangedFrames(bool check) { checkUnchanged_ = check; }
    int getUnreportedChanges() const { return unreportedChanges_; }

    bool resolve(Texture* texture, TextureRef& out) override;

    // Called after every frame pushed to a window (benchmarks time what a player sees).
    static void setPresentObserver(std::function<void(Renderer&)> observer);

private:
    struct Binding;
    struct Page {
        SDL_Texture* texture;
        AtlasPacker packer;
        int liveCount;
        int top;    // rows above the packer's (the first page's text strip)
        int height; // rows of the texture
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window, bool software);
    Size currentDesignSize() const;
    void drawDamage();
    void present();
    // When all that changed since the last frame built is the opacity of sprites drawn in it,
    // sets their quads' opacity in place of building the frame again.
    bool mendOpacities(Node* scene);

    Binding* bind(Texture* texture);
    bool placeInAtlas(SDL_Surface* pixels, Binding& binding);
    bool placeInTextStrip(SDL_Surface* pixels, Binding& binding);
    void repackTextStrip();
    bool ensureFirstPage();
    bool addPage(int top);
    bool growPage(size_t page, int height);
    SDL_Texture* createPageTexture(int height);
    SDL_Texture* createOwnTexture(SDL_Surface* source);
    void setScaleModeOf(SDL_Texture* texture) const;
    void upload(const Page& page, int x, int y, SDL_Surface* pixels);
    void forget(Binding* binding);
    static void destroyBinding(void* data);

    SDL_Renderer* renderer_;
    SDL_Surface* target_; // offscreen only
    SDL_Window* window_;  // window only
    bool software_;
    uint64_t id_;
    Size designSize_;
    Color4B clearColor_ = Color4B(0, 0, 0, 255);
    RenderQueue queue_;
    QuadPainter painter_;
    FrameDamage damage_;
    // Whether the persistent frame holds the last frame drawn, whole.
    bool frameValid_ = false;
    // Whether the damage record has seen the queue as it stands.
    bool queueCompared_ = false;
    bool exposed_ = false;
    bool wholeFrames_ = false;
    bool checkUnchanged_ = false;
    int unreportedChanges_ = 0;
    uint64_t drawnChanges_ = 0;
    const Node* builtScene_ = nullptr;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    int lastSdlCalls_ = 0;
    int framesDrawn_ = 0;
    int framesPresented_ = 0;
    std::vector<Page> pages_;
    std::unordered_set<Texture*> bound_;
    AtlasPacker textPacker_{kAtlasPageSize, kTextStripHeight, kAtlasPadding};
    std::unordered_set<Binding*> textBindings_;
    bool textStripFull_ = false;
    int pagesGrown_ = 0;
};

} // namespace engine
