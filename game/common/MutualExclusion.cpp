#include "common/MutualExclusion.h"

#include "engine/base/Log.h"

#include <cerrno>

MutualExclusion::MutualExclusion(MutExType type) {
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0) {
        throw ThreadException();
    }
    int kind = PTHREAD_MUTEX_DEFAULT;
    switch (type) {
    case Normal:
        kind = PTHREAD_MUTEX_NORMAL;
        break;
    case Recursive:
        kind = PTHREAD_MUTEX_RECURSIVE;
        break;
    case ErrorCheck:
        kind = PTHREAD_MUTEX_ERRORCHECK;
        break;
    }
    int rc = pthread_mutexattr_settype(&attr, kind);
    if (rc == 0) {
        rc = pthread_mutex_init(&mutex_, &attr);
    }
    pthread_mutexattr_destroy(&attr);
    if (rc != 0) {
        throw ThreadException();
    }
}

// A destructor that throws ends the process, so failures here are logged instead. A mutex that
// is still held is given one chance: take it without waiting (a blocking lock could deadlock on
// a normal mutex the caller itself holds), release it, and destroy again. If that does not free
// it, the mutex is left alone: destroying a held mutex is undefined, leaking one is not.
MutualExclusion::~MutualExclusion() {
    int rc = pthread_mutex_destroy(&mutex_);
    if (rc == EBUSY) {
        if (pthread_mutex_trylock(&mutex_) != 0) {
            engine::log("MutualExclusion::~MutualExclusion() mutex still held, left alone");
            return;
        }
        if (pthread_mutex_unlock(&mutex_) != 0) {
            engine::log("MutualExclusion::~MutualExclusion() unlock failed, mutex left alone");
            return;
        }
        rc = pthread_mutex_destroy(&mutex_);
    }
    if (rc != 0) {
        engine::log("MutualExclusion::~MutualExclusion() destroy failed (%d), mutex left alone",
                    rc);
    }
}

void MutualExclusion::Lock() {
    if (pthread_mutex_lock(&mutex_) != 0) {
        throw ThreadException();
    }
}

void MutualExclusion::Unlock() {
    if (pthread_mutex_unlock(&mutex_) != 0) {
        throw ThreadException();
    }
}

bool MutualExclusion::TryLock() {
    int rc = pthread_mutex_trylock(&mutex_);
    if (rc == 0) {
        return true;
    }
    if (rc == EBUSY) {
        return false;
    }
    throw ThreadException();
}
