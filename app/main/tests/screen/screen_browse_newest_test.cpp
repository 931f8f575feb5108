// Browse shows the newest capture: three older pictures lie in the image
// folder, one picture is taken in image mode, and the wheel turns to
// Browse, which opens on the new picture with its cell framed as selected.
// A picture the user chooses below it stays chosen while another file
// arrives. Read from the screen: the canvas and the browser's frames.
#include "MessagePump.h"
#include "ScreenBrowse.h"
#include "ScreenSuite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vimbrel::screentest {
namespace {

// Capture names of a day long past: image202001010001.bmp and on.
std::wstring OlderName(int number) { return L"image20200101000" + std::to_wstring(number) + L".bmp"; }

class BrowseNewestScreen : public CProgramSuite<BrowseNewestScreen> {
public:
    static RunOptions Options() { return RunOptions{Mode::Image, false, {}}; }
    static void SetUpTestSuite() {
        folder_ = MediaFolder(L"Image");
        earlier_ = FilesIn(folder_);
        for (int n = 1; n <= 3; ++n) {
            if (!WritePicture(folder_, OlderName(n), ColourOf(n))) ADD_FAILURE() << "no older picture " << n;
        }
        CProgramSuite::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        CProgramSuite::TearDownTestSuite();
        RemoveFilesNotIn(folder_, earlier_);
    }

protected:
    static bool Selected(int k) { return CellSelected(Run().Main(), k); }

    static inline std::wstring folder_;
    static inline std::vector<std::wstring> earlier_;
};

TEST_F(BrowseNewestScreen, BrowseOpensOnThePictureJustTaken) {
    const std::vector<std::wstring> before = FilesIn(folder_);
    // The camera-button tool's capture key.
    HWND hidden = FindWindowW(L"VIDEOCAPEX_CLASSNAME", L"Vimbrel");
    ASSERT_NE(hidden, nullptr);
    PostMessageW(hidden, RegisterWindowMessageW(L"KVX_VIDEOCAPEX_MESSAGE"), 71, 0);
    std::wstring taken;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const std::wstring& name : FilesIn(folder_)) {
                if (std::find(before.begin(), before.end(), name) == before.end()) taken = name;
            }
            return !taken.empty();
        },
        15000))
        << "no picture taken";
    // The capture banner runs about a second after the picture.
    testbench::PumpFor(3000);
    for (const std::wstring& name : FilesIn(folder_)) {
        ASSERT_LE(name, taken) << "a file left in the image folder is listed before the new picture";
    }

    ASSERT_TRUE(Run().ChangeMode(Mode::Browse));
    EXPECT_TRUE(WaitFor([&] { return CanvasShowsFile(Run().Main(), folder_ + L"\\" + taken); }, 5000))
        << "the canvas does not show the picture just taken";
    SaveScreenToGallery(L"browse-newest-after-capture");
    EXPECT_TRUE(Selected(0)) << "the new picture's cell is not the selected one";
    EXPECT_FALSE(Selected(1)) << "the newest older picture is still selected";
}

// Items 0..3 are now the new picture and image202001010003 .. 0001.
TEST_F(BrowseNewestScreen, AnOlderPictureChosenStaysChosenWhileAFileArrives) {
    const POINT third = BrowserCell(Run().Main(), 2);
    ASSERT_GE(third.x, 0) << "no browser shown";
    MoveMouseTo(third);
    ClickAt(third);
    MoveMouseTo({1, 1});
    ASSERT_TRUE(WaitFor([] { return CanvasShowsColour(Run().Main(), ColourOf(2)); }, 5000))
        << "the chosen picture is not shown";

    ASSERT_TRUE(WritePicture(folder_, L"image209901010001.bmp", ColourOf(5)));  // arrives first
    testbench::PumpFor(2000);
    SaveScreenToGallery(L"browse-newest-chosen-after-arrival");
    EXPECT_TRUE(CanvasShowsColour(Run().Main(), ColourOf(2))) << "the canvas left the chosen picture";
    EXPECT_TRUE(Selected(3)) << "the chosen picture's cell is not the selected one";
    EXPECT_FALSE(Selected(0)) << "the file that arrived was selected";
}

}  // namespace
}  // namespace vimbrel::screentest
