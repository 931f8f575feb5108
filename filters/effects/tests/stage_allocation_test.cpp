// Stages that run out of memory. The pipeline skips a stage that throws
// std::bad_alloc and runs the rest of the chain, so a stage must have all
// its memory before it writes: what it leaves is its whole result or the
// frame as it came.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "AllocationLimit.h"
#include "EachSimdLevel.h"
#include "TestFrame.h"
#include "kernels/EffectSettings.h"
#include "kernels/FlipZoom.h"
#include "kernels/PointEffects.h"
#include "kernels/SpatialEffects.h"
#include "kernels/TileRunner.h"
#include "kernels/WhiteBalance.h"

namespace vimbrel::effects {
namespace {

struct Stage {
    std::string name;
    std::function<void(const RgbFrame&, CScratch&)> run;
};

// Runs the stage with the first, second, ... allocation failing until it
// gets through.
void ExpectWholeOrUntouched(const Stage& stage, const CTestFrame& original) {
    SCOPED_TRACE(stage.name);
    CTestFrame whole = original;
    {
        CScratch scratch;
        stage.run(whole.View(), scratch);
    }
    for (long allowed = 0; allowed < 1000; ++allowed) {
        CTestFrame frame = original;
        // A fresh scratch: memory kept from a run before would hide allocations.
        CScratch scratch;
        bool threw = false;
        g_allocationsLeft = allowed;
        try {
            stage.run(frame.View(), scratch);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        g_allocationsLeft = -1;
        if (!threw) {
            EXPECT_TRUE(frame.Pixels() == whole.Pixels());
            return;
        }
        ASSERT_TRUE(frame.Pixels() == original.Pixels()) << "written before allocation " << allowed + 1 << " failed";
    }
}

TEST(StageAllocation, StagesThatRunOutOfMemoryLeaveTheFrameAsItCame) {
    using Zoom = void (*)(const RgbFrame&, float, bool, bool, CScratch&);
    const Zoom zooms[] = {ZoomNearest, ZoomBilinear, ZoomBicubic};
    std::vector<Stage> stages;
    for (int method = 0; method < 3; ++method) {
        // 1.5 weighs in floats everywhere, 2 in integers where the level allows.
        for (float factor : {1.5f, 2.0f}) {
            for (int flips = 0; flips < 4; ++flips) {
                const std::string name = "zoom " + std::to_string(method) + " by " + std::to_string(factor) +
                                         " flips " + std::to_string(flips);
                stages.push_back({name, [=](const RgbFrame& f, CScratch& s) {
                                      zooms[method](f, factor, (flips & 1) != 0, (flips & 2) != 0, s);
                                  }});
            }
        }
    }
    std::vector<int> offsets(kJitterCount);
    for (int i = 0; i < kJitterCount; ++i) offsets[static_cast<std::size_t>(i)] = i % 9 - 4;
    CSerialTileRunner tiles;
    stages.push_back({"flip", [](const RgbFrame& f, CScratch&) { FlipFrame(f, true, false); }});
    stages.push_back({"despeckle", [](const RgbFrame& f, CScratch& s) { Despeckle(f, 15, s); }});
    stages.push_back({"edge detection", [](const RgbFrame& f, CScratch& s) { EdgeDetect(f, s); }});
    stages.push_back({"jitter", [&](const RgbFrame& f, CScratch& s) { Jitter(f, offsets.data(), kJitterCount, s); }});
    stages.push_back({"oil painting", [&](const RgbFrame& f, CScratch& s) { OilPainting(f, tiles, s); }});
    stages.push_back({"black and white", [](const RgbFrame& f, CScratch& s) { BlackWhite(f, s); }});
    stages.push_back({"white balance", [](const RgbFrame& f, CScratch& s) {
                          WhiteBalanceState state;
                          state.on = 1;
                          RunWhiteBalance(f, state, s);
                      }});
    // Wider than the bilinear's strips of 256 columns, so it works in several.
    CTestFrame original(600, 12);
    original.FillNoise(7);
    simd::testing::ForEachOfferedSimdLevel([&](simd::SimdLevel) {
        for (const Stage& stage : stages) ExpectWholeOrUntouched(stage, original);
    });
}

}  // namespace
}  // namespace vimbrel::effects
