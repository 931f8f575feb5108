#pragma once
// The board's product name, asked of WMI once per run on a thread of its
// own as the program starts: WMI can take seconds to answer, and neither a
// picture (the board's own copy quirk) nor a camera change (the board
// family that takes no module) may wait for it on the user-interface
// thread. Both read the one answer once it has come; until then they go on
// as without a board name, as a single ask of WMI that waits no time would.

#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "winowners/KernelOwners.h"

namespace vimbrel::controller {

class CBoardProductQuery {
public:
    // The question itself; given the stop event it must answer soon after.
    using Query = std::function<std::u16string(HANDLE stop)>;

    // Starts the query at once (WMI unless replaced).
    explicit CBoardProductQuery(Query query = nullptr);
    ~CBoardProductQuery() { Stop(); }
    CBoardProductQuery(const CBoardProductQuery&) = delete;
    CBoardProductQuery& operator=(const CBoardProductQuery&) = delete;

    // The query's answer, "" when it failed; nothing while the query still
    // runs or after a stop that cut it short. Never waits.
    std::optional<std::u16string> Product() const;
    // Asks a query still running to stop and waits for it within a bound.
    void Stop();
    // Whether the stop had to terminate the query; for tests.
    bool Terminated() const { return terminated_; }

private:
    static DWORD WINAPI Main(void* self);

    Query query_;
    winowners::UniqueHandle stop_;
    winowners::UniqueHandle thread_;
    mutable std::mutex lock_;
    std::optional<std::u16string> product_;
    bool terminated_ = false;
};

}  // namespace vimbrel::controller
