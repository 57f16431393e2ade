#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace engine {

// Runs its parts together from the same start; its duration is the longest part's. Each
// shorter part ends with its exact end state when its own time is up; instant parts run
// exactly once, on the first step.
class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Spawn::create(a, b, c, nullptr): the trailing null is optional.
    template <typename... More>
        requires(std::is_convertible_v<More, FiniteTimeAction*> && ...)
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return createFromArguments({first, static_cast<FiniteTimeAction*>(more)...});
    }

    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override; // every part reversed; null if one cannot
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    std::size_t getActionCount() const { return _parts.size(); }

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float duration = 0.f;
        bool instant = false;
        bool started = false;
        bool finished = false;
    };

    static Spawn* createFromArguments(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<Part> _parts;
    bool _running = false;
};

} // namespace engine
