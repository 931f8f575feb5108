#include "WindowAnswerWatch.h"

namespace testbench {
namespace {

double NowMs() {
    LARGE_INTEGER frequency{}, count{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

double LongestUnansweredMs(HWND window, DWORD ms) {
    double longest = 0.0;
    const double end = NowMs() + ms;
    while (NowMs() < end) {
        const double sent = NowMs();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &result);
        const double waited = NowMs() - sent;
        if (waited > longest) longest = waited;
        Sleep(5);
    }
    return longest;
}

}  // namespace testbench
