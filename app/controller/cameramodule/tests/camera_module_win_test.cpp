// The camera module bound from a CamDev folder under Wine: the real
// lensknob (vendor-interface build) against the simulated camera, the
// rotation poll on its own COM thread, nullknob never bound, the SetupAPI
// and WMI look-ups answering without a matching device, and the board's
// query over a WMI whose answer comes late.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "BaseBoardProduct.h"
#include "CBoardProductQuery.h"
#include "CCameraModule.h"
#include "CCameraModuleBinding.h"
#include "CWindowsModuleHost.h"
#include "EngineTestDoubles.h"
#include "SimCamera.h"
#include "WindowsPollThread.h"

namespace vimbrel::controller::test {
namespace {

using namespace std::chrono_literals;

constexpr char16_t kSimCamera[] = u"Vimbrel Sim Chip Camera";
constexpr char16_t kSimKey[] = u"VID_0AC8&PID_C302";

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
std::wstring FromBuild(const char* path) {
    std::string text(path);
    return L"Z:" + std::wstring(text.begin(), text.end());
}

// Whether condition came to hold within boundMs.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD boundMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Sleep(5);
    }
    return true;
}

// A WMI query whose first object comes late: every ask answers that its
// time ran out until answer is set, then the asks go to the real query
// (which Wine answers at once). asks counts them all.
class CLateBoards final : public IEnumWbemClassObject {
public:
    CLateBoards(Microsoft::WRL::ComPtr<IEnumWbemClassObject> real, HANDLE answer, std::atomic<int>& asks)
        : real_(std::move(real)), answer_(answer), asks_(asks) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IEnumWbemClassObject)) return E_NOINTERFACE;
        *out = static_cast<IEnumWbemClassObject*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Next(long timeout, ULONG count, IWbemClassObject** objects, ULONG* returned) override {
        ++asks_;
        if (WaitForSingleObject(answer_, 0) != WAIT_OBJECT_0) {
            *returned = 0;
            return WBEM_S_TIMEDOUT;
        }
        if (!real_) return WBEM_E_FAILED;
        return real_->Next(timeout, count, objects, returned);
    }
    HRESULT STDMETHODCALLTYPE Reset() override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE NextAsync(ULONG, IWbemObjectSink*) override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumWbemClassObject**) override { return WBEM_E_NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE Skip(long, ULONG) override { return WBEM_E_NOT_SUPPORTED; }

private:
    Microsoft::WRL::ComPtr<IEnumWbemClassObject> real_;
    HANDLE answer_;
    std::atomic<int>& asks_;
    std::atomic<ULONG> references_{0};  // the first owner's AddRef counts it
};

// The real host, with the simulated camera standing for a present USB
// device of model kSimKey (SetupAPI under Wine lists no cameras).
class CSimDeviceHost final : public CWindowsModuleHost {
public:
    using CWindowsModuleHost::CWindowsModuleHost;
    int FindDeviceKey(const char16_t* name, std::u16string& key) const override {
        if (name != nullptr && std::u16string(name) == kSimCamera) {
            key = kSimKey;
            return 1;
        }
        return CWindowsModuleHost::FindDeviceKey(name, key);
    }
};

class CameraModuleWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        SimCameraReset();
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"vimbrel-camdev-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        CreateDirectoryW((folder_ + L"\\CamDev").c_str(), nullptr);
        ASSERT_TRUE(CopyFileW(FromBuild(VIMBREL_LENSKNOB_VENDOR).c_str(), (folder_ + L"\\CamDev\\lensknob.dll").c_str(),
                              FALSE));
        ASSERT_TRUE(
            CopyFileW(FromBuild(VIMBREL_NULLKNOB).c_str(), (folder_ + L"\\CamDev\\nullknob.dll").c_str(), FALSE));
        WriteEntry(kSimKey, L"lensknob.dll");
    }
    void TearDown() override {
        for (const wchar_t* file : {L"lensknob.dll", L"nullknob.dll", L"CamDev.ini"})
            DeleteFileW((folder_ + L"\\CamDev\\" + file).c_str());
        RemoveDirectoryW((folder_ + L"\\CamDev").c_str());
        RemoveDirectoryW(folder_.c_str());
        CoUninitialize();
    }
    void WriteEntry(const std::u16string& key, const wchar_t* library) {
        WritePrivateProfileStringW(L"Camera Module", Wide(key).c_str(), library,
                                   (folder_ + L"\\CamDev\\CamDev.ini").c_str());
    }
    std::u16string Folder() const { return std::u16string(folder_.begin(), folder_.end()); }

    std::wstring folder_;
};

TEST_F(CameraModuleWinTest, TheNamedModuleBindsToTheCameraAndReadsItsRotation) {
    CSimDeviceHost host(Folder());
    CCameraModule module(host);
    EXPECT_EQ(module.Bind(kSimCamera), 1);
    ASSERT_TRUE(module.IsBound());
    EXPECT_EQ(module.DeviceKey(), kSimKey);
    int mask = 0, value = -1;
    EXPECT_EQ(module.GetCaps(&mask), 1);
    EXPECT_EQ(mask, 0x10);
    SimCameraSetVendorReply(0, 1, S_OK);
    EXPECT_EQ(module.Get(16, &value), 1);
    EXPECT_EQ(value, 1);
    SimCameraSetVendorReply(0, 0, E_FAIL);
    EXPECT_EQ(module.Get(16, &value), 0);
}

TEST_F(CameraModuleWinTest, AModuleWithFourExportsAndAMissingLibraryBindNothing) {
    CSimDeviceHost host(Folder());
    CCameraModule module(host);
    WriteEntry(kSimKey, L"nullknob.dll");
    EXPECT_EQ(module.Bind(kSimCamera), 1);
    EXPECT_FALSE(module.IsBound());
    WriteEntry(kSimKey, L"absent.dll");
    EXPECT_EQ(module.Bind(kSimCamera), 1);
    EXPECT_FALSE(module.IsBound());
    int mask = -1;
    EXPECT_EQ(module.GetCaps(&mask), 1);
    EXPECT_EQ(mask, 0);
}

TEST_F(CameraModuleWinTest, ThePollOnItsOwnThreadSwitchesTheMirrorWhileTurned) {
    CSimDeviceHost host(Folder());
    CCameraModule module(host);
    ControllerRig rig;
    rig.AttachFake();
    ASSERT_TRUE(fakeengine::Engine().Script("ranges=0:0:255:128"));
    fakeengine::Engine().qualities[0] = 100;
    rig.engine.KeepMirrorMode(1);
    CCameraModuleBinding binding(module, rig.engine, rig.settings, rig.catalog, ComPollThreadHooks());
    ASSERT_EQ(module.Bind(kSimCamera), 1);
    SimCameraSetVendorReply(0, 0, S_OK);
    ASSERT_EQ(binding.BindVideoQuality(), 1);
    EXPECT_TRUE(binding.Poll().IsRunning());

    SimCameraSetVendorReply(0, 1, S_OK);
    bool switched = false;
    for (int i = 0; i < 50 && !switched; ++i) {
        std::this_thread::sleep_for(20ms);
        switched = Contains(rig.EngineLog(), "SetMirrorMode(0)");
    }
    EXPECT_TRUE(switched);  // within the 200 ms period, with room for a slow prefix
    EXPECT_EQ(binding.IsCameraTurned(), 1);
    SimCameraSetVendorReply(0, 0, S_OK);
    bool back = false;
    for (int i = 0; i < 50 && !back; ++i) {
        std::this_thread::sleep_for(20ms);
        back = Contains(rig.EngineLog(), "SetMirrorMode(1)");
    }
    EXPECT_TRUE(back);
    binding.StopRotationPoll();
    EXPECT_EQ(rig.engine.GetMirrorMode(), 1);
}

// A module that never returns from its call must not keep a camera change
// or the program's end waiting: the poll is given up after its bound.
TEST_F(CameraModuleWinTest, APollStuckInItsStepIsGivenUpAfterTheBound) {
    const HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE stepping = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CRotationPoll poll(10ms, {}, WindowsPollThread());
    ASSERT_TRUE(poll.Restart([&] {
        return CRotationPoll::Step([&] {
            SetEvent(stepping);
            WaitForSingleObject(never, INFINITE);
        });
    }));
    ASSERT_EQ(WaitForSingleObject(stepping, 5000), WAIT_OBJECT_0);
    std::atomic<long long> stopMs{-1};
    std::thread stopper([&] {
        const auto asked = std::chrono::steady_clock::now();
        poll.Stop();
        stopMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count();
        SetEvent(stopped);
    });
    const bool ended = WaitForSingleObject(stopped, 10000) == WAIT_OBJECT_0;
    SetEvent(never);  // lets a poll that was waited for without a bound go
    stopper.join();
    EXPECT_TRUE(ended);
    // The stuck step was waited for as long as the bound, then given up
    // (the thread's end after its termination is waited for too). The wait
    // counts in system ticks, and a loaded prefix is slow: the margins.
    EXPECT_GE(stopMs.load(), static_cast<long long>(kPollStopBoundMs) - 50);
    EXPECT_LT(stopMs.load(), static_cast<long long>(kPollStopBoundMs) + 2000);
    EXPECT_EQ(poll.TerminatedCount(), 1);
    EXPECT_FALSE(poll.IsRunning());

    // A poll that only waits between its steps ends without termination.
    ASSERT_TRUE(poll.Restart([] { return CRotationPoll::Step([] {}); }));
    Sleep(50);
    poll.Stop();
    EXPECT_EQ(poll.TerminatedCount(), 1);
    for (HANDLE h : {never, stopped, stepping}) CloseHandle(h);
}

// The board is asked once, on a thread of its own, as the program starts:
// whoever reads the answer (a picture, a camera change) gets that one, and
// none of them waits for it.
TEST(BoardProductQuery, AskedOnceOffTheReadersThread) {
    const HANDLE answer = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> asked{0};
    std::atomic<DWORD> askingThread{0};
    CBoardProductQuery board([&](HANDLE) {
        ++asked;
        askingThread = GetCurrentThreadId();
        WaitForSingleObject(answer, 10000);  // WMI takes its time
        return std::u16string(u"R2Tj-11");
    });
    EXPECT_EQ(board.Product(), std::nullopt);
    SetEvent(answer);
    EXPECT_TRUE(WaitUntil([&] { return board.Product().has_value(); }, 5000));
    EXPECT_EQ(board.Product(), std::u16string(u"R2Tj-11"));
    EXPECT_EQ(board.Product(), std::u16string(u"R2Tj-11"));
    EXPECT_EQ(asked.load(), 1);
    EXPECT_NE(askingThread.load(), GetCurrentThreadId());
    CloseHandle(answer);
}

// WMI right after boot: the query's first object comes late. Each ask waits
// no time, so the query asks again until the object comes, and its product
// then reaches the readers; WMI that never answers is given up after the
// bound.
TEST(BoardProductQuery, AnObjectThatComesLateIsAskedForAgainAndThenRead) {
    const HANDLE answer = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> asks{0};
    CBoardProductQuery board([&](HANDLE stop) {
        return QueryBaseBoardProduct(stop, [&] {
            return Microsoft::WRL::ComPtr<IEnumWbemClassObject>(new CLateBoards(OpenBaseBoardQuery(), answer, asks));
        });
    });
    ASSERT_TRUE(WaitUntil([&] { return asks >= 3; }, 5000)) << "asked " << asks << " times";
    EXPECT_EQ(board.Product(), std::nullopt);
    SetEvent(answer);
    EXPECT_TRUE(WaitUntil([&] { return board.Product().has_value(); }, 5000));
    EXPECT_EQ(board.Product(), std::u16string(u"Base Board"));  // Wine's answer, once the query lets it through

    std::atomic<int> unanswered{0};
    ResetEvent(answer);
    Microsoft::WRL::ComPtr<IEnumWbemClassObject> never(new CLateBoards(nullptr, answer, unanswered));
    EXPECT_EQ(FirstBoardProduct(*never.Get(), nullptr, 300), u"");
    EXPECT_GE(unanswered.load(), 3);
    CloseHandle(answer);
}

// A query still asking when the program ends answers its stop; it is not
// terminated.
TEST(BoardProductQuery, AQueryStillAskingEndsOnItsStop) {
    CBoardProductQuery board([](HANDLE stop) {
        WaitForSingleObject(stop, INFINITE);
        return std::u16string(u"late");
    });
    Sleep(20);
    board.Stop();
    EXPECT_FALSE(board.Terminated());
    EXPECT_EQ(board.Product(), u"late");
}

TEST_F(CameraModuleWinTest, TheSystemLookUpsAnswerWithoutAMatchingDevice) {
    CWindowsModuleHost host;
    std::u16string key = u"VID_1234&PID_5678";
    EXPECT_EQ(host.FindDeviceKey(nullptr, key), 0);
    EXPECT_EQ(host.FindDeviceKey(u"No Such Camera Anywhere", key), 1);
    EXPECT_EQ(key, u"VID_1234&PID_5678");
    const std::optional<std::u16string> folder = host.ProgramFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_NE(folder->find(u"bin"), std::u16string::npos);
    // The board's name comes from WMI, which Wine answers with "Base
    // Board": the module asks the host and compares without letter case.
    CCameraModule module(host);
    EXPECT_EQ(host.BoardProduct(), u"Base Board");
    EXPECT_TRUE(module.BoardProductContains(u"base BOARD"));
    EXPECT_FALSE(module.BoardProductContains(u"K4"));
}

}  // namespace
}  // namespace vimbrel::controller::test
