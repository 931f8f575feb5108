// How long a window keeps a message waiting: the measure of a window that
// does not answer, used where a test or a probe shows that work on the
// window's thread does not hold it up.
#pragma once

#include <windows.h>

namespace testbench {

// Sends the window an empty message every few milliseconds for `ms`
// milliseconds from the calling thread (another thread than the window's)
// and answers the longest any of them waited for its answer.
double LongestUnansweredMs(HWND window, DWORD ms);

}  // namespace testbench
