#pragma once

// One lazily made instance per class, kept until the process ends. Main thread only.
template <class T> class Singleton {
public:
    static T* instance() {
        if (!_instance) {
            _instance = new T();
        }
        return _instance;
    }

    // Tests start each case from a fresh instance (a fresh profile, a fresh deck order).
    static void destroyForTests() {
        delete _instance;
        _instance = nullptr;
    }

    static bool exists() { return _instance != nullptr; }

private:
    static inline T* _instance = nullptr;
};
