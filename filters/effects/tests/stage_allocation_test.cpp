// Stages that run out of memory. The pipeline skips a stage that throws
// std::bad_alloc and runs the rest of the chain, so a stage must have all
// its memory before it writes: what it leaves is its whole result or the
// frame as it came.
#include <gtest/gtest.h>

#include <new>

#include "AllocationLimit.h"
#include "EachSimdLevel.h"
#include "TestFrame.h"
#include "kernels/FlipZoom.h"

namespace vimbrel::effects {
namespace {

using ZoomKernel = void (*)(const RgbFrame&, float, bool, bool, CScratch&);

TEST(StageAllocation, ZoomsThatRunOutOfMemoryLeaveTheFrameAsItCame) {
    const ZoomKernel zooms[] = {ZoomNearest, ZoomBilinear, ZoomBicubic};
    // Wider than the bilinear's strips of 256 columns, so it works in several.
    CTestFrame original(600, 6);
    original.FillNoise(7);
    simd::testing::ForEachOfferedSimdLevel([&](simd::SimdLevel) {
        for (int method = 0; method < 3; ++method) {
            // 1.5 weighs in floats everywhere, 2 in integers where the level allows.
            for (float factor : {1.5f, 2.0f}) {
                for (int flips = 0; flips < 4; ++flips) {
                    SCOPED_TRACE(::testing::Message()
                                 << "method " << method << " factor " << factor << " flips " << flips);
                    const bool flipVertical = (flips & 1) != 0, mirror = (flips & 2) != 0;
                    CTestFrame whole = original;
                    {
                        CScratch scratch;
                        zooms[method](whole.View(), factor, flipVertical, mirror, scratch);
                    }
                    for (long allowed = 0; allowed < 1000; ++allowed) {
                        CTestFrame frame = original;
                        // A fresh scratch: memory kept from a run before would hide allocations.
                        CScratch scratch;
                        bool threw = false;
                        g_allocationsLeft = allowed;
                        try {
                            zooms[method](frame.View(), factor, flipVertical, mirror, scratch);
                        } catch (const std::bad_alloc&) {
                            threw = true;
                        }
                        g_allocationsLeft = -1;
                        if (!threw) {
                            EXPECT_TRUE(frame.Pixels() == whole.Pixels());
                            break;
                        }
                        ASSERT_TRUE(frame.Pixels() == original.Pixels())
                            << "written before allocation " << allowed + 1 << " failed";
                    }
                }
            }
        }
    });
}

}  // namespace
}  // namespace vimbrel::effects
