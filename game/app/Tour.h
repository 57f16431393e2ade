#pragma once

#include "app/Autoplay.h"

#include <memory>
#include <string>

namespace engine {
class Renderer;
}

class CMainGameLayer;
class FrameDriver;

// Walks every screen and dialog of the game and saves a PNG of each into a folder, drawn
// offscreen at the frame size: a picture book of a release for a person to look through.
class Tour {
public:
    Tour(FrameDriver& driver, std::string dir, LineSource lines);
    ~Tour();

    // 0 when every picture was written.
    int run();

private:
    bool snap(const std::string& name);
    void screens();
    void table();
    void obstacles();
    void guide();
    void settle(float seconds);
    void waitForResult();
    CMainGameLayer* openTable(int theme, int level);

    FrameDriver& driver_;
    std::string dir_;
    LineSource lines_;
    std::unique_ptr<engine::Renderer> renderer_;
    int count_ = 0;
    int failures_ = 0;
    bool houseAdSaved_ = false;
};
