#pragma once

#include "common/Singleton.h"

#include "engine/base/RefPtr.h"
#include "engine/platform/StoreTypes.h"

namespace engine {
class Label;
class Node;
} // namespace engine

// The small plate in the bottom-right corner that tells the player their progress is not
// being saved, and why. It sits over whatever scene runs (above the house ads too, and takes
// no touch) for as long as the profile's saves fail, and goes when one goes through.
class SaveNotice {
    friend class Singleton<SaveNotice>;

public:
    static constexpr int kZ = (1 << 30) + 1;
    static constexpr float kMargin = 10.f;

    // Starts following the profile's saves.
    void listen();
    void show(engine::SaveProblem problem);
    void hide();
    // The plate while shown, else null.
    engine::Node* plate() const { return plate_; }
    engine::Label* text() const { return text_; }

    // The localisation key of the sentence for a problem.
    static const char* textKey(engine::SaveProblem problem);

private:
    SaveNotice(); // out of line: the plate's type is only declared here
    ~SaveNotice();

    void keepOnStage();
    void place();

    engine::RefPtr<engine::Node> plate_;
    engine::Label* text_ = nullptr;
    bool scheduled_ = false;
};
