#include "FolderWatch.h"

#include "BrowserMessages.h"
#include "CacheFiles.h"
#include "ThumbList.h"

#include "winowners/ThreadOwners.h"

namespace vimbrel::browser {
namespace {

// How long a terminated thread is given to be gone before the stop returns.
constexpr DWORD kAfterTerminateMs = 1000;

}  // namespace

FolderListing::~FolderListing() { delete entries_.exchange(nullptr); }

void FolderListing::Put(std::vector<ThumbEntry> entries) {
    auto fresh = std::make_unique<std::vector<ThumbEntry>>(std::move(entries));
    delete entries_.exchange(fresh.release());
}

std::unique_ptr<std::vector<ThumbEntry>> FolderListing::Take() {
    return std::unique_ptr<std::vector<ThumbEntry>>(entries_.exchange(nullptr));
}

// What the thread uses. The thread holds a share of it: a thread that had
// to be terminated keeps it for good.
struct CFolderWatch::Run {
    HWND owner = nullptr;
    std::wstring folder;
    std::shared_ptr<FolderListing> listing;
    bool listAtOnce = false;
    Lister lister;
    winowners::UniqueHandle stop;

    void Watch();
    // Lists and sorts the folder into the listing and posts kRefreshListed;
    // a folder that could not be listed to its end posts nothing (the next
    // change lists it again). False when Stop came first.
    bool PostListing();
};

CFolderWatch::CFolderWatch(DWORD stopBoundMs, Lister lister) : stopBoundMs_(stopBoundMs), lister_(std::move(lister)) {
    if (!lister_) lister_ = [](const std::wstring& folder, HANDLE stop) { return ListFolderFiles(folder, stop); };
}

bool CFolderWatch::Start(HWND owner, const std::wstring& folder, std::shared_ptr<FolderListing> listing,
                         bool listAtOnce) {
    Stop();
    auto run = std::make_shared<Run>();
    run->owner = owner;
    run->folder = folder;
    run->listing = std::move(listing);
    run->listAtOnce = listAtOnce && run->listing;
    run->lister = lister_;
    run->stop.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!run->stop) return false;
    auto share = std::make_unique<std::shared_ptr<Run>>(run);
    thread_.reset(CreateThread(nullptr, 0, &CFolderWatch::ThreadMain, share.get(), 0, nullptr));
    if (!thread_) return false;
    share.release();
    run_ = std::move(run);
    return true;
}

void CFolderWatch::Stop() {
    if (thread_) {
        SetEvent(run_->stop.get());
        // The thread only posts, so a plain wait cannot hold it up.
        terminated_ = winowners::StopThread(thread_.get(),
                                            {stopBoundMs_, winowners::ThreadWait::Plain, kAfterTerminateMs});
        thread_.reset();
    }
    run_.reset();
}

bool CFolderWatch::Running() const { return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT; }

DWORD WINAPI CFolderWatch::ThreadMain(void* run) {
    const std::unique_ptr<std::shared_ptr<Run>> share(static_cast<std::shared_ptr<Run>*>(run));
    (*share)->Watch();
    return 0;
}

void CFolderWatch::Run::Watch() {
    // Armed before the first listing, so a change made while it runs
    // brings another one.
    const winowners::UniqueChangeNotification change(
        FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
    if (listAtOnce && !PostListing()) return;
    if (!change) return;
    const HANDLE waits[2] = {stop.get(), change.get()};
    bool first = true;
    for (;;) {
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
        if (!first && WaitForSingleObject(stop.get(), 100) == WAIT_OBJECT_0) break;
        first = false;
        // Armed again before the listing, likewise.
        const bool armed = FindNextChangeNotification(change.get()) != FALSE;
        if (listing) {
            if (!PostListing()) break;
        } else {
            PostMessageW(owner, WM_BROWSE_REFRESH, 0, 0);
        }
        if (!armed) break;
    }
}

bool CFolderWatch::Run::PostListing() {
    const std::optional<std::vector<std::u16string>> names = lister(folder, stop.get());
    if (WaitForSingleObject(stop.get(), 0) == WAIT_OBJECT_0) return false;
    if (!names) return true;
    listing->Put(ListFromNames(*names));
    PostMessageW(owner, WM_BROWSE_REFRESH, kRefreshListed, 0);
    return true;
}

}  // namespace vimbrel::browser
