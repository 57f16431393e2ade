#pragma once

#include <exception>

#include <pthread.h>

// Thrown when the system refuses a mutex operation; carries nothing but its type.
class ThreadException : public std::exception {
public:
    const char* what() const noexcept override { return "ThreadException"; }
};

// An operating-system mutex. Lock, Unlock and TryLock throw ThreadException when the system call
// fails; the destructor never throws (see the .cpp).
class MutualExclusion {
public:
    // 0 normal, 1 recursive, 2 error-checking; any other value gives the system default.
    enum MutExType { Normal = 0, Recursive = 1, ErrorCheck = 2 };

    explicit MutualExclusion(MutExType type = Normal);
    ~MutualExclusion();

    MutualExclusion(const MutualExclusion&) = delete;
    MutualExclusion& operator=(const MutualExclusion&) = delete;

    void Lock();
    void Unlock();
    // True when the lock was taken, false when another holder has it.
    bool TryLock();

private:
    pthread_mutex_t mutex_;
};
