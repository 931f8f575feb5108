#pragma once
// The base board's product name as WMI reports it (Win32_BaseBoard,
// "Product"): some camera models are built into boards that need their own
// handling. Joins COM on the calling thread for the query and leaves it
// again; "" when any step fails. Slow: the program asks it once, off the
// user-interface thread (CBoardProductQuery).

#include <windows.h>
#include <wbemidl.h>
#include <wrl/client.h>

#include <functional>
#include <string>

namespace vimbrel::controller {

// How long the query goes on asking for its first object.
inline constexpr DWORD kBoardQueryBoundMs = 5000;

// The running query for the base boards, started to return at once; null
// when a step before it failed. COM must be joined on the calling thread.
Microsoft::WRL::ComPtr<IEnumWbemClassObject> OpenBaseBoardQuery();

// The "Product" of the first object the running query gives. Each ask waits
// no time; while WMI has not produced the object yet it is asked again
// every 50 ms, until it comes, stop (may be null) is set, or boundMs have
// passed.
std::u16string FirstBoardProduct(IEnumWbemClassObject& boards, HANDLE stop, DWORD boundMs);

// Where the running query comes from: WMI (OpenBaseBoardQuery) unless
// replaced, as tests replace it with one that answers late.
using BaseBoardSource = std::function<Microsoft::WRL::ComPtr<IEnumWbemClassObject>()>;

// The whole question: COM, the query, its first object within the bound.
std::u16string QueryBaseBoardProduct(HANDLE stop = nullptr, const BaseBoardSource& source = nullptr);

}  // namespace vimbrel::controller
