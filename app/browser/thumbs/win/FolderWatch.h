// The folder-watch thread of one cache: posts WM_BROWSE_REFRESH to the
// owner whenever a file in the folder is created, deleted or renamed. The
// first change is posted at once, later ones after a 100 ms pause so a
// burst of changes settles first.
//
// Given a FolderListing, the thread also lists the folder after each change
// and leaves the sorted list there before it posts (wParam kRefreshListed):
// listing and sorting a monitor folder of tens of thousands of pictures
// then never holds up the user-interface thread. Asked to list at once, it
// also lists the folder as soon as it starts, before any change: a cache
// that opened with the list of its index shows that list at once and takes
// the folder's own when it is posted.
//
// Stop ends the thread before it returns (a listing gives up half-way), so
// nothing is posted to the owner once Stop has returned. A thread that does
// not end within the bound (a folder on a drive that does not answer) is
// terminated as the last resort and waited for until it is gone; what it
// used stays behind with it rather than be freed under it.
#pragma once

#include "ThumbEntry.h"
#include "winowners/KernelOwners.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimbrel::browser {

// The newest listing of a watched folder, from the watch thread to the
// user-interface thread. A newer listing replaces one not yet taken. It is
// handed over without a lock, so that a watch thread terminated at any
// point leaves nothing held that Take would wait for.
class FolderListing {
public:
    FolderListing() = default;
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    void Put(std::vector<ThumbEntry> entries);
    // The waiting listing, or null.
    std::unique_ptr<std::vector<ThumbEntry>> Take();

private:
    std::atomic<std::vector<ThumbEntry>*> entries_{nullptr};
};

class CFolderWatch {
public:
    // Lists a folder for the thread: the names, or nothing when the folder
    // could not be listed to its end or `stop` (an event) was signalled,
    // soon after which it must return. ListFolderFiles unless replaced.
    using Lister = std::function<std::optional<std::vector<std::u16string>>(const std::wstring& folder, HANDLE stop)>;
    static constexpr DWORD kStopBoundMs = 5000;

    explicit CFolderWatch(DWORD stopBoundMs = kStopBoundMs, Lister lister = nullptr);
    ~CFolderWatch() { Stop(); }
    CFolderWatch(const CFolderWatch&) = delete;
    CFolderWatch& operator=(const CFolderWatch&) = delete;

    // False when the thread cannot start; a folder that cannot be watched
    // ends the thread at once (after the listing asked for at once).
    // listAtOnce needs a listing.
    bool Start(HWND owner, const std::wstring& folder, std::shared_ptr<FolderListing> listing = nullptr,
               bool listAtOnce = false);
    // Wakes the thread, waits a bounded time, terminates it only when it
    // does not end by then.
    void Stop();
    bool Running() const;
    // Whether the last stop had to terminate the thread; for tests.
    bool Terminated() const { return terminated_; }

private:
    struct Run;
    static DWORD WINAPI ThreadMain(void* run);

    DWORD stopBoundMs_;
    Lister lister_;
    std::shared_ptr<Run> run_;
    winowners::UniqueHandle thread_;
    bool terminated_ = false;
};

}  // namespace vimbrel::browser
