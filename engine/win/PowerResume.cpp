#include "engine/win/PowerResume.h"

#include "engine/win/FormatSwitch.h"
#include "engine/win/PreviewGraph.h"
#include "engine/win/ThreadSleeper.h"

namespace camera {

void ResumeAfterSuspend(CaptureEngineState& state) {
    CThreadSleeper sleeper;
    ResumeAfterSuspend(state, sleeper);
}

void ResumeAfterSuspend(CaptureEngineState& state, ISleeper& sleeper) {
    const int ended = state.values.captureState;
    state.values.captureState = kIdle;
    if (!IsPreviewMode(state.values.requestedMode)) return;
    const int applied = RetryWithWait(
        kResumeAttempts, kResumeWaitMs, sleeper,
        [&state] { return ApplyVideoFormat(state, state.values.currentFormatIndex, 1); },
        [](int done) { return done != 0; });
    // A video recording that the suspend finished left no preview behind;
    // without a format to apply it is built here, quietly as the format
    // switch builds it.
    const bool recordingEnded = ended == kRecordingVideoOnly || ended == kRecordingVideoWithSound;
    if (applied == 0 && recordingEnded && state.values.rebuildPreview && SUCCEEDED(BuildPreviewGraph(state, false)))
        RunPreview(state);
}

}  // namespace camera
