#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace engine {

// Runs its parts one after another; its duration is the sum of theirs. A part starts on the
// frame its predecessor ends, each part ends with its exact end state, and an instant part
// runs exactly once, however many boundaries one frame crosses.
class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c, nullptr): the trailing null is optional.
    template <typename... More>
        requires(std::is_convertible_v<More, FiniteTimeAction*> && ...)
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createFromArguments({first, static_cast<FiniteTimeAction*>(more)...});
    }

    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override; // the parts reversed, last first; null if one cannot
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    std::size_t getActionCount() const { return _parts.size(); }

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float begin = 0.f;
        float end = 0.f;
        bool instant = false;
        bool started = false;
        bool ran = false; // an instant part's single run
    };

    static Sequence* createFromArguments(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    void stopStartedPart();

    std::vector<Part> _parts;
    std::size_t _current = 0;
    bool _running = false;
};

} // namespace engine
