/*
 * Keeps the profile's values in memory and saves them to an SQLite file in batches. Creating the
 * instance runs open(), which inspects the path, takes the lock and then loads the file, starts a
 * fresh one, or settles for memory, refusal or the locked state. Getters read values_ alone;
 * setters write to both values_ and pending_, and flush() sends pending_ to the database. When the
 * database is not open, flush() first goes through reopen(), except in the Refused and Locked
 * states, which last as long as the instance.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/platform/StoreFile.h"
#include "engine/platform/StoreText.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::unique_ptr<KeyValueStore> instance;
std::string chosenPath;
std::function<void(SaveProblem)> problemListener;
std::function<void()> commitHook;

const char* typeName(StoreValueType type) {
    switch (type) {
    case StoreValueType::Bool:
        return "bool";
    case StoreValueType::Integer:
        return "integer";
    case StoreValueType::Float:
        return "float";
    case StoreValueType::String:
        return "string";
    }
    return "?";
}

std::string floatText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

const char* describe(SaveProblem problem) {
    switch (problem) {
    case SaveProblem::None:
        return "saved";
    case SaveProblem::DiskFull:
        return "the disk is full";
    case SaveProblem::ReadOnly:
        return "the profile is read-only";
    case SaveProblem::Busy:
        return "another program is using the profile";
    case SaveProblem::Unwritable:
        return "the profile cannot be written";
    }
    return "?";
}

KeyValueStore* KeyValueStore::getInstance() {
    if (!instance) {
        instance = std::make_unique<KeyValueStore>(chosenPath.empty() ? defaultPath() : chosenPath);
    }
    return instance.get();
}

// The old instance has to go here, since getInstance() looks at chosenPath only when there is no
// instance.
void KeyValueStore::setPath(const std::string& file) {
    if (instance) {
        instance->flush();
        instance.reset();
    }
    chosenPath = file;
}

void KeyValueStore::resetForTests(const std::string& file) {
    instance.reset();
    chosenPath = file;
}

// The unsaved values are counted before the reset because the log line reads the instance's own
// members. chosenPath is kept, so a later getInstance() opens the same path again.
void KeyValueStore::closeInstance() {
    if (!instance) {
        return;
    }
    instance->flush();
    if (instance->hasUnsavedValues()) {
        log("KeyValueStore: %zu values of \"%s\" could not be saved (%s)",
            instance->pending_.size(), instance->path_.c_str(), describe(instance->problem_));
    }
    instance.reset();
}

void KeyValueStore::setSaveProblemListener(std::function<void(SaveProblem)> listener) {
    problemListener = std::move(listener);
}

void KeyValueStore::setCommitHook(std::function<void()> hook) {
    commitHook = std::move(hook);
}

void KeyValueStore::committed() {
    if (commitHook) {
        commitHook();
    }
}

std::string KeyValueStore::defaultPath() {
    fs::path base;
    // A relative XDG_DATA_HOME is passed over as if it were unset, and HOME decides instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    }
    std::string path;
    if (base.empty()) {
        std::error_code ec;
        path = (fs::current_path(ec) / "gloamdeck" / "profile.db").string();
        log("KeyValueStore: neither XDG_DATA_HOME nor HOME is set; the profile goes under the "
            "current folder, in \"%s\"",
            path.c_str());
    } else {
        path = (base / "gloamdeck" / "profile.db").string();
    }
    return path;
}

// Members are built in the order the header declares them, so file_ must stay declared before
// database_, which is constructed from it.
KeyValueStore::KeyValueStore(const std::string& file)
    : path_(file), file_(resolveStorePath(file)), database_(file_) {
    open();
}

// Does not flush: whatever is still in pending_ is lost, which is why setPath() and
// closeInstance() flush first. Members are destroyed in reverse order, the database before the
// lock.
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::open() {
    // Looked at before anything is made or locked: what is not ours is left exactly as it is.
    const StoreFileCheck check = inspectStoreFile(file_);
    if (check.kind == StoreFileKind::NotRegular || check.kind == StoreFileKind::NotDatabase) {
        refuse("\"" + path_ + "\" is not a profile: it is " + check.what +
               ". Nothing was changed.");
        return;
    }
    // The folder has to exist before acquire(), because the lock file is made beside the profile.
    // An error here is not reported; it shows up when the lock or the file cannot be made.
    if (check.kind == StoreFileKind::Missing) {
        std::error_code ec;
        fs::create_directories(fs::path(file_).parent_path(), ec);
    }
    switch (lock_.acquire(file_)) {
    case StoreLock::Result::Held:
        // Done only with the lock held, since without it the leftovers could belong to a process
        // that is still running.
        database_.removeLeftovers();
        break;
    case StoreLock::Result::HeldByOther:
        // Nothing is loaded in this state, so getters answer their defaults until something is
        // set.
        state_ = State::Locked;
        log("KeyValueStore: another process holds \"%s\"; not touching it", path_.c_str());
        return;
    case StoreLock::Result::NoLockFile:
        log("KeyValueStore: cannot make the lock file beside \"%s\" (%s); going on without it",
            path_.c_str(), std::strerror(lock_.error()));
        break;
    }
    switch (check.kind) {
    case StoreFileKind::Missing:
    case StoreFileKind::Empty:
        startFresh();
        return;
    case StoreFileKind::Unreadable:
        // Stops reopen() from opening this file for writing later, when memory would hold only
        // defaults and new sets.
        readAtStart_ = false;
        keepInMemory(std::strerror(check.error));
        return;
    default:
        break;
    }
    switch (database_.open()) {
    // state_ starts out as Ready, so a profile that loads needs no further change.
    case StoreDatabase::Outcome::Ok:
        if (!database_.load(values_)) {
            // Progress that cannot be read is never written over with defaults.
            database_.close();
            readAtStart_ = false;
            keepInMemory("cannot read it: " + database_.error());
        }
        return;
    case StoreDatabase::Outcome::Damaged: {
        std::string movedTo;
        log("KeyValueStore: \"%s\" is damaged: %s", path_.c_str(), database_.error().c_str());
        if (moveDamagedAside(file_, movedTo)) {
            log("KeyValueStore: moved the damaged \"%s\" to \"%s\" and started a fresh profile",
                path_.c_str(), movedTo.c_str());
            startFresh();
        } else {
            // readAtStart_ stays true here, so a later flush() reaches reopen(), finds the damage
            // again and makes another try at moving the file.
            keepInMemory("it is damaged and cannot be moved aside");
        }
        return;
    }
    case StoreDatabase::Outcome::Foreign:
        refuse("\"" + path_ + "\" is not a profile: it is an SQLite database of another program (" +
               database_.error() + "). Nothing was changed.");
        return;
    case StoreDatabase::Outcome::Failed:
        // The values may still be readable from a file that cannot be written. The answer decides
        // whether reopen() may open the file for writing later.
        readAtStart_ = StoreDatabase::readWithoutWriting(file_, values_);
        keepInMemory(database_.error());
        return;
    }
}

// Called both before the lock is asked for and, for another program's database, after that. The
// Refused state then keeps flush() away from the file.
void KeyValueStore::refuse(const std::string& why) {
    lock_.abandon();
    state_ = State::Refused;
    refusal_ = why;
    log("KeyValueStore: %s", why.c_str());
}

// values_ is still empty whenever open() calls this, so the new file starts without values. If it
// cannot be made, the store goes on in memory and each flush() with something to write tries
// again.
void KeyValueStore::startFresh() {
    if (database_.create(values_) == StoreDatabase::Outcome::Ok) {
        state_ = State::Ready;
        return;
    }
    keepInMemory(database_.error());
}

void KeyValueStore::keepInMemory(const std::string& why) {
    state_ = State::InMemory;
    log("KeyValueStore: cannot write \"%s\" (%s); playing on with %zu values in memory, saving "
        "is tried again at every save",
        path_.c_str(), why.c_str(), values_.size());
}

// A profile that could not be opened for writing at the start is tried again: the disk may
// have room now. Memory stays the truth; a file made now gets everything it holds.
bool KeyValueStore::reopen() {
    const StoreFileCheck check = inspectStoreFile(file_);
    // Failed stands for the cases that no branch below takes, such as a path that now holds
    // something other than a database.
    StoreDatabase::Outcome outcome = StoreDatabase::Outcome::Failed;
    if (check.kind == StoreFileKind::Missing || check.kind == StoreFileKind::Empty) {
        std::error_code ec;
        fs::create_directories(fs::path(file_).parent_path(), ec);
        outcome = database_.create(values_);
        if (outcome == StoreDatabase::Outcome::Ok) {
            // create() was given all of values_, pending sets included, so nothing is left to
            // write. After a plain open() pending_ stays as it is and flush() writes it.
            pending_.clear();
        }
    } else if (check.kind == StoreFileKind::Database && readAtStart_) {
        // (A profile none of which could be read is never written over with defaults.)
        outcome = database_.open();
        if (outcome == StoreDatabase::Outcome::Damaged) {
            std::string movedTo;
            if (moveDamagedAside(file_, movedTo)) {
                log("KeyValueStore: moved the damaged \"%s\" to \"%s\"", path_.c_str(),
                    movedTo.c_str());
                outcome = database_.create(values_);
                if (outcome == StoreDatabase::Outcome::Ok) {
                    pending_.clear();
                }
            }
        }
    }
    if (outcome != StoreDatabase::Outcome::Ok) {
        return false;
    }
    state_ = State::Ready;
    log("KeyValueStore: \"%s\" can be written again", path_.c_str());
    return true;
}

void KeyValueStore::keepCopyBeforeWriting() {
    const std::string target = freeSibling(file_, ".before-", kMaxBeforeCopies);
    if (target.empty()) {
        log("KeyValueStore: %d copies of \"%s\" are kept already; no new one", kMaxBeforeCopies,
            path_.c_str());
        // Clearing the flag keeps later flushes from looking for a free name, and logging this
        // line, each time.
        copyNeeded_ = false;
        return;
    }
    if (database_.copyTo(target)) {
        log("KeyValueStore: kept a copy of \"%s\" as it was in \"%s\"", path_.c_str(),
            target.c_str());
        copyNeeded_ = false;
    } else {
        log("KeyValueStore: cannot keep a copy of \"%s\": %s", path_.c_str(),
            database_.error().c_str());
    }
}

// problem_ changes before the listener runs, so a listener that asks saveProblem() gets the new
// answer. Repeats of the same problem are not passed on.
void KeyValueStore::setProblem(SaveProblem problem) {
    if (problem == problem_) {
        return;
    }
    problem_ = problem;
    if (problemListener) {
        problemListener(problem);
    }
}

// With nothing pending this counts as a success but leaves problem_ alone, so an earlier problem
// is cleared only by a real save. A failure leaves pending_ whole, and the next call sends the old
// and the new sets together.
void KeyValueStore::flush() {
    lastFlushOk_ = true;
    if (pending_.empty()) {
        return;
    }
    bool saved = false;
    if (state_ == State::Refused || state_ == State::Locked) {
        database_.close();
    } else if (database_.isOpen() || reopen()) {
        if (copyNeeded_) {
            keepCopyBeforeWriting();
        }
        // pending_ is empty here when reopen() has just made a new file holding everything; that
        // counts as saved without a second write.
        saved = pending_.empty() || database_.write(pending_);
    }
    if (saved) {
        // Emptied before the commit hook runs, so a hook that asks hasUnsavedValues() hears false.
        pending_.clear();
        committed();
        if (problem_ != SaveProblem::None) {
            log("KeyValueStore: saved \"%s\" again after %d failed saves", path_.c_str(),
                failedSaves_);
        }
        setProblem(SaveProblem::None);
        return;
    }
    lastFlushOk_ = false;
    ++failedSaves_;
    SaveProblem problem = database_.problem();
    // The database may have no problem of its own to report, for instance when the profile is
    // refused or locked and no write was tried. The listener must not hear None for a failed save.
    if (problem == SaveProblem::None) {
        problem = SaveProblem::Unwritable;
    }
    // One line when saving starts failing or fails for another reason, not one per save.
    if (problem != problem_) {
        log("KeyValueStore: saving \"%s\" failed: %s (%s); keeping %zu unsaved value(s) for the "
            "next save",
            path_.c_str(), describe(problem), database_.error().c_str(), pending_.size());
    }
    // Comes after the log line, which compares the new problem with the previous one.
    setProblem(problem);
}

// The flag is raised at every failed read, the log line written only at the first one for a key,
// so a value read over and over does not fill the log.
void KeyValueStore::unreadable(const char* key, const std::string& why) {
    copyNeeded_ = true;
    if (reportedUnreadable_.insert(key).second) {
        log("KeyValueStore: \"%s\" %s; using the default", key, why.c_str());
    }
}

// Null covers three cases: no key, an unknown key and a value of another type. Types are not
// converted: a key set as Integer 3 and read as Float gives the caller's default and marks the
// profile for a copy.
const KeyValueStore::Value* KeyValueStore::find(const char* key, Type wanted) {
    if (!key) {
        return nullptr;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        return nullptr;
    }
    if (it->second.type != wanted) {
        unreadable(key, std::string("holds a value of type ") + typeName(it->second.type) +
                            ", read as " + typeName(wanted));
        return nullptr;
    }
    return &it->second;
}

bool KeyValueStore::getBoolForKey(const char* key, bool def) {
    const Value* v = find(key, Type::Bool);
    // Setters store "1" or "0"; any other text under a Bool key reads as false, not as the
    // default.
    return v ? v->text == "1" : def;
}

int KeyValueStore::getIntegerForKey(const char* key, int def) {
    const Value* v = find(key, Type::Integer);
    if (!v) {
        return def;
    }
    if (auto value = readIntegerText(v->text)) {
        return *value;
    }
    // The text stays in values_ as it is; reading never replaces it with the default.
    unreadable(key, "holds \"" + v->text + "\", which is not an integer this game can hold");
    return def;
}

float KeyValueStore::getFloatForKey(const char* key, float def) {
    const Value* v = find(key, Type::Float);
    if (!v) {
        return def;
    }
    if (auto value = readFloatText(v->text)) {
        return *value;
    }
    unreadable(key, "holds \"" + v->text + "\", which is not a number");
    return def;
}

std::string KeyValueStore::getStringForKey(const char* key, const std::string& def) {
    const Value* v = find(key, Type::String);
    return v ? v->text : def;
}

// The last set of a key before a flush wins, in type as well as value: setting 1 and then 2 writes
// only 2. Setting an unchanged value still makes it pending. Sets also work in the Refused and
// Locked states, where they can be read back but are not saved.
void KeyValueStore::set(const char* key, Type type, std::string text) {
    if (!key) {
        log("KeyValueStore: a value set without a key was dropped");
        return;
    }
    Value v{type, std::move(text)};
    values_[key] = v;
    pending_[key] = std::move(v);
}

void KeyValueStore::setBoolForKey(const char* key, bool value) {
    set(key, Type::Bool, value ? "1" : "0");
}

void KeyValueStore::setIntegerForKey(const char* key, int value) {
    set(key, Type::Integer, std::to_string(value));
}

void KeyValueStore::setFloatForKey(const char* key, float value) {
    set(key, Type::Float, floatText(value));
}

void KeyValueStore::setStringForKey(const char* key, const std::string& value) {
    set(key, Type::String, value);
}

// Looks at the key alone, not the type, so a getter can still answer its default for a key that is
// here.
bool KeyValueStore::hasKey(const char* key) const {
    return key && values_.count(key) > 0;
}

} // namespace engine
