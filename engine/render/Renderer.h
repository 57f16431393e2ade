#pragma once

#include "engine/base/Types.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/RenderQueue.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;
class Texture;

// Draws the scene graph with SDL's renderer, into a window (accelerated) or into an offscreen
// software surface (tests, screenshots): one code path for both. Small pictures from the
// texture cache are packed into atlas pages so a table of cards draws in a few calls.
class Renderer : public SceneRenderer, public TextureResolver {
public:
    static constexpr int ATLAS_PAGE_SIZE = 2048;
    // Pictures up to this side and area share atlas pages: cards, particles, icons, plates and
    // the long cover strips, which would otherwise break the table's batch at every covered card.
    // Backgrounds and windows get a texture of their own.
    static constexpr int ATLAS_MAX_PICTURE = 1024;
    static constexpr int ATLAS_MAX_AREA = 160 * 1024;
    static constexpr int ATLAS_PADDING = 2;
    // Text made at run time shares the first page too, in a strip of its own along the bottom,
    // so a label between cards does not split their batch. Labels come and go, so the strip is
    // packed again between frames whenever it fills up.
    static constexpr int TEXT_STRIP_HEIGHT = 256;
    static constexpr int TEXT_MAX_WIDTH = 1024;
    static constexpr int TEXT_MAX_HEIGHT = 128;

    // Null, with a log line, when SDL cannot make the surface or the renderer.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
    ~Renderer() override;

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds and rasterises one frame; a window is presented.
    void renderFrame(Node* scene) override;
    // The two halves of a frame, for measuring them apart.
    void buildFrame(Node* scene);
    int rasterizeFrame();

    // Reads back what was last drawn. Null on failure; the caller frees the surface. A window's
    // frame is drawn again first: once presented, its back buffer holds nothing reliable.
    SDL_Surface* readPixels();
    bool saveFramePNG(const std::string& path);

    // Design size to draw at; by default the director's view's design size, else the output.
    void setDesignSize(const Size& size) { designSize_ = size; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    int getOutputWidth() const;
    int getOutputHeight() const;
    int getLastDrawCalls() const { return lastDrawCalls_; }
    int getAtlasPageCount() const { return int(pages_.size()); }
    const RenderQueue& getQueue() const { return queue_; }
    SDL_Renderer* getSDLRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }

    bool resolve(Texture* texture, TextureRef& out) override;

private:
    struct Binding;
    struct Page {
        SDL_Texture* texture;
        AtlasPacker packer;
        int liveCount;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window, bool software);
    Size currentDesignSize() const;
    Binding* bind(Texture* texture);
    bool placeInAtlas(Texture* texture, SDL_Surface* pixels, Binding& binding);
    bool placeInTextStrip(SDL_Surface* pixels, Binding& binding);
    void repackTextStrip();
    bool ensureFirstPage();
    SDL_Texture* createOwnTexture(SDL_Surface* source);
    bool addPage(int cardHeight);
    void upload(SDL_Texture* page, int x, int y, SDL_Surface* pixels);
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
    int lastDrawCalls_ = 0;
    std::vector<Page> pages_;
    std::unordered_set<Texture*> bound_;
    AtlasPacker textPacker_{ATLAS_PAGE_SIZE, TEXT_STRIP_HEIGHT, ATLAS_PADDING};
    std::unordered_set<Binding*> textBindings_;
    bool textStripFull_ = false;
};

} // namespace engine
