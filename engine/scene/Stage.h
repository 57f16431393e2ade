#pragma once

#include "engine/base/DesignFit.h"
#include "engine/base/Types.h"

#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scheduler;

// Where the scene graph runs, as the scene graph sees it: the scheduler, action manager and
// event dispatcher that its nodes' schedules, actions and listeners go to, and the view it is
// shown on. The director, above the scene graph, drives them once a frame and sets the view;
// the scene graph never reaches up to the director. There is one, never destroyed: nodes
// released during static destruction still reach it.
class Stage {
public:
    // What the scene graph needs of the view it is shown on (the director's GLView).
    class View {
    public:
        // Points.
        virtual Size getDesignResolutionSize() const = 0;
        // Where the design area lies in the frame.
        virtual DesignFit getDesignFit() const = 0;

    protected:
        ~View() = default;
    };

    static Stage& get();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Not owned: the director keeps its view alive while it is set here.
    void setView(const View* view) { view_ = view; }
    const View* getView() const { return view_; }
    // Design size in points (960 × 640 before any view is set).
    Size getWinSize() const;

    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

private:
    Stage();
    ~Stage();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    const View* view_ = nullptr;
};

} // namespace engine
