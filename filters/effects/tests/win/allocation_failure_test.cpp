// Allocation failures inside COM methods: this program replaces operator new
// with one that throws std::bad_alloc after a chosen number of allocations,
// and every method that allocates must then answer E_OUTOFMEMORY (or succeed
// when the failure came after its last allocation) with nothing thrown out
// of it and nothing half-made handed back.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "CEffectFilter.h"
#include "dshowbase/ClassFactory.h"
#include "GraphFixture.h"
#include "TestFilters.h"
#include "../AllocationLimit.h"

namespace {

using basetest::ComTest;
using basetest::PinOf;
using Microsoft::WRL::ComPtr;

// Runs the call with the first, second, ... allocation failing until it
// gets through without a failure; each answer must be `done` or
// E_OUTOFMEMORY and is checked further by `check`. Returns how many answers
// were E_OUTOFMEMORY.
int FailEachAllocation(const std::function<HRESULT()>& call, const std::function<void(HRESULT)>& check,
                       HRESULT done = S_OK) {
    int refusals = 0;
    for (long allowed = 0; allowed < 1000; ++allowed) {
        g_allocationsLeft = allowed;
        HRESULT hr = E_FAIL;
        bool threw = false;
        try {
            hr = call();
        } catch (...) {
            threw = true;
        }
        const bool failed = g_allocationsLeft == 0;
        g_allocationsLeft = -1;
        EXPECT_FALSE(threw) << "after " << allowed << " allocations";
        EXPECT_TRUE(hr == done || hr == E_OUTOFMEMORY) << std::hex << hr << " after " << allowed;
        check(hr);
        if (hr == E_OUTOFMEMORY) ++refusals;
        if (!failed && !threw) break;  // no allocation failed: the call got through
    }
    return refusals;
}

// The same for a call that hands back an object: one only with S_OK, and
// a null in the caller's place otherwise (it starts out as garbage).
template <class Object>
int FailEachAllocationFor(Object** out, const std::function<HRESULT()>& call) {
    const auto withGarbage = [&] {
        *out = reinterpret_cast<Object*>(1);
        return call();
    };
    return FailEachAllocation(withGarbage, [out](HRESULT hr) {
        ASSERT_EQ(hr == S_OK, *out != nullptr);
        if (*out) (*out)->Release();
        *out = nullptr;
    });
}

class AllocationFailure : public ComTest {};

TEST_F(AllocationFailure, EnumeratorsAnswerOutOfMemoryAndHandBackNothing) {
    ComPtr<IBaseFilter> source(new basetest::CTestSource(64, 48));
    ComPtr<IPin> out = PinOf(source.Get(), L"Out");
    ASSERT_TRUE(out);
    ComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(S_OK, out->EnumMediaTypes(&types));
    ComPtr<IEnumPins> all;
    ASSERT_EQ(S_OK, source->EnumPins(&all));

    IEnumPins* pins = nullptr;
    IEnumMediaTypes* typesCopy = nullptr;
    EXPECT_GE(FailEachAllocationFor(&pins, [&] { return source->EnumPins(&pins); }), 1);
    EXPECT_GE(FailEachAllocationFor(&pins, [&] { return all->Clone(&pins); }), 1);
    EXPECT_GE(FailEachAllocationFor(&typesCopy, [&] { return out->EnumMediaTypes(&typesCopy); }), 1);
    EXPECT_GE(FailEachAllocationFor(&typesCopy, [&] { return types->Clone(&typesCopy); }), 1);
}

// An effects filter of this program's own, held through its settings.
ComPtr<IVideoEffect> NewEffectFilter() {
    HRESULT created = S_OK;
    dshowbase::CUnknown* object = dshowbase::CreateNew<lenstint::CEffectFilter>(&created);
    ComPtr<IVideoEffect> effect;
    if (object != nullptr) {
        object->NonDelegatingQueryInterface(IID_IVideoEffect, reinterpret_cast<void**>(effect.GetAddressOf()));
    }
    return effect;
}

// The effects filter's settings calls that keep or draw text.
TEST_F(AllocationFailure, EffectTextAndFrameCallsAnswerInsteadOfThrowing) {
    const ComPtr<IVideoEffect> effect = NewEffectFilter();
    ASSERT_TRUE(effect);
    const wchar_t* text = L"A caption long enough to need the heap for every copy of it";
    const auto any = [](HRESULT) {};
    FailEachAllocation([&] { return effect->SetText(text, 2, 255, 255, 255, L"Arial"); }, any);
    FailEachAllocation([&] { return effect->SetStampText(text, 4, 4, L"Arial", 12, 0, 0, 0, 160, 20, 0); }, any);
    FailEachAllocation([&] { return effect->LoadFrameImage(L"C:\\no-such-frame.png", 0, 0, 0, nullptr, nullptr); }, any,
                       E_FAIL);
}

// Loading a saved graph whose photo frame has a name long enough for the
// heap into a filter that never held one: memory that runs out part-way
// leaves the effect and the frame shown as they were.
TEST_F(AllocationFailure, SavedEffectLoadsWholeOrNotAtAll) {
    const ComPtr<IVideoEffect> saver = NewEffectFilter();
    ComPtr<IPersistStream> save;
    ASSERT_TRUE(saver && SUCCEEDED(saver.As(&save)));
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_EQ(S_OK, saver->LoadFrameImage(self, 0, 0, VIDEO_FRAME_FROM_EXECUTABLE, L"PHOTOFRAME1", L"PNG"));
    ASSERT_EQ(S_OK, saver->SetEffect(VIDEO_EFFECT_IMAGE_FRAME, 1));
    ComPtr<IStream> stream;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()));
    ASSERT_EQ(S_OK, save->Save(stream.Get(), TRUE));

    const ComPtr<IVideoEffect> effect = NewEffectFilter();
    ComPtr<IPersistStream> persist;
    ASSERT_TRUE(effect && SUCCEEDED(effect.As(&persist)));
    effect->SetEffect(VIDEO_EFFECT_SEPIA, 0);
    const auto frameShown = [&] {
        ComPtr<IStream> saved;
        CreateStreamOnHGlobal(nullptr, TRUE, saved.GetAddressOf());
        persist->Save(saved.Get(), FALSE);
        STATSTG stat{};
        saved->Stat(&stat, STATFLAG_NONAME);
        return stat.cbSize.QuadPart > 24u + 8 + 10000 + 16 + 4;  // more than "no frame"
    };
    const int refusals = FailEachAllocation(
        [&] {
            const LARGE_INTEGER start{};
            stream->Seek(start, STREAM_SEEK_SET, nullptr);
            return persist->Load(stream.Get());
        },
        [&](HRESULT hr) {
            int id = 0, param = 0;
            effect->GetEffect(&id, &param);
            EXPECT_EQ(hr == S_OK ? VIDEO_EFFECT_IMAGE_FRAME : VIDEO_EFFECT_SEPIA, id);
            EXPECT_EQ(hr == S_OK, frameShown());
        });
    EXPECT_GE(refusals, 1);
}

}  // namespace
