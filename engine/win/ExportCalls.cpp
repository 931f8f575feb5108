#include "engine/win/ExportCalls.h"

#include "winowners/KernelOwners.h"

#include <mutex>
#include <vector>

namespace camera {

namespace {

// A thread that has called into the library: its calls nest when a call
// leads to another (a window procedure of the engine calling an export).
// The entry outlives the call, so that a thread's next call, which polling
// threads make many times a second, costs no request to the system: the
// handle kept here also keeps the thread's id from being given to another
// thread while the entry stands.
struct ThreadInside {
    DWORD id = 0;
    // Signalled once the thread has ended: a thread terminated inside a
    // call never leaves it, and must not be waited for.
    winowners::UniqueHandle thread;
    int depth = 0;
};

// The door and the threads inside are looked at and changed together, so
// that a call either sees the door shut or is waited for.
std::mutex g_lock;
std::vector<ThreadInside> g_inside;
// The thread ending the engine; 0 while the door is open. Its own calls
// still pass.
DWORD g_closedBy = 0;

constexpr DWORD kPollMs = 10;

bool HasEnded(const ThreadInside& entry) { return WaitForSingleObject(entry.thread.get(), 0) == WAIT_OBJECT_0; }

ThreadInside* Find(DWORD id) {
    for (ThreadInside& entry : g_inside)
        if (entry.id == id) return &entry;
    return nullptr;
}

winowners::UniqueHandle CurrentThreadHandle() {
    HANDLE duplicate = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &duplicate, SYNCHRONIZE, FALSE, 0);
    return winowners::UniqueHandle(duplicate);
}

void RemoveAt(size_t index) {
    if (index + 1 != g_inside.size()) g_inside[index] = std::move(g_inside.back());
    g_inside.pop_back();
}

// Forgets the threads that have ended, inside a call or not, so that the
// list holds no more than the threads alive that ever called.
void ForgetEnded() {
    for (size_t i = g_inside.size(); i-- > 0;)
        if (HasEnded(g_inside[i])) RemoveAt(i);
}

// Enters a call of this thread; false when the door is shut to it, or when
// there is no memory left to count it.
bool Enter() noexcept {
    try {
        const DWORD self = GetCurrentThreadId();
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_closedBy != 0 && g_closedBy != self) return false;
        ThreadInside* entry = Find(self);
        if (entry == nullptr) {
            ForgetEnded();
            g_inside.push_back(ThreadInside{self, CurrentThreadHandle(), 0});
            entry = &g_inside.back();
        }
        ++entry->depth;
        return true;
    } catch (...) {
        return false;
    }
}

void Leave() noexcept {
    try {
        std::lock_guard<std::mutex> hold(g_lock);
        ThreadInside* entry = Find(GetCurrentThreadId());
        if (entry != nullptr && entry->depth > 0) --entry->depth;
    } catch (...) {
    }
}

// Whether a call of a thread other than the closer is still running;
// the threads that ended, inside a call or not, are forgotten on the way.
bool OthersInside(DWORD closer) {
    std::lock_guard<std::mutex> hold(g_lock);
    ForgetEnded();
    for (const ThreadInside& entry : g_inside)
        if (entry.id != closer && entry.depth > 0) return true;
    return false;
}

}  // namespace

CExportCall::CExportCall() noexcept : admitted_(Enter()) {}

CExportCall::~CExportCall() {
    if (admitted_) Leave();
}

bool CloseExportsAndDrain(DWORD timeoutMs) {
    const DWORD self = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_closedBy = self;
    }
    const DWORD start = GetTickCount();
    while (OthersInside(self)) {
        if (GetTickCount() - start >= timeoutMs) return false;
        // A call inside may be waiting for a window of this thread (a video
        // window put into the caller's window): sent messages are served.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
}

void ReopenExports() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_closedBy = 0;
}

}  // namespace camera
