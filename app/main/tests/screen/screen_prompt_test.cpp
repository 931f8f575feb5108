// The program's first start, with the power-line prompt due: the prompt
// lists the nations of the shipped geo.ini, chooses the user's own and
// shows its frequency, on the screen, and the frequency of each nation chosen.
#include "MessagePump.h"
#include "ScreenSuite.h"

#include <cwchar>
#include <string>
#include <utility>

namespace vimbrel::screentest {
namespace {

constexpr int kLocationList = 1043, kFrequencyText = 1044;

class PromptScreen : public CProgramSuite<PromptScreen> {
public:
    static RunOptions Options() { return RunOptions{Mode::Video, true, {}}; }
};

// Nations by their system geo ids, which key the shipped geo.ini.
constexpr GEOID kGermany = 0x5e, kUnitedStates = 0xf4, kJapan = 0x7a;

// The list's entry for a nation, or CB_ERR.
LRESULT EntryOf(HWND list, GEOID nation) {
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == static_cast<LRESULT>(nation)) return i;
    }
    return CB_ERR;
}

// "<n> Hz" for the number after the comma in the nation's line of the
// geo.ini beside the program ("f4=US,60").
std::wstring HertzInGeoIni(GEOID nation) {
    wchar_t key[16] = {}, line[32] = {};
    swprintf(key, 16, L"%x", static_cast<unsigned>(nation));
    GetPrivateProfileStringW(L"Locale", key, L"", line, 32, (ProgramFolder() + L"\\geo.ini").c_str());
    const wchar_t* comma = wcschr(line, L',');
    return comma ? std::to_wstring(wcstol(comma + 1, nullptr, 10)) + L" Hz" : L"not in geo.ini";
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 3000, &ignored);
    return text;
}

TEST_F(PromptScreen, ListsNationsAndShowsTheChosenNationsFrequency) {
    HWND prompt = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (prompt = Run().ShownDialog()) != nullptr; }, 10000)) << "no prompt";
    // The suite gave the main window the keyboard; the prompt comes first.
    SetWindowPos(prompt, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(prompt);
    testbench::PumpFor(800);
    SaveScreenToGallery(L"frequency-prompt");
    HWND list = GetDlgItem(prompt, kLocationList), frequency = GetDlgItem(prompt, kFrequencyText);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(frequency, nullptr);
    // Some 250 nations, one of them chosen and named in the edit field.
    EXPECT_GT(SendMessageW(list, CB_GETCOUNT, 0, 0), 200);
    EXPECT_NE(SendMessageW(list, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_FALSE(TextOf(list).empty());
    // The user's own nation is the one chosen at first, with the frequency
    // its line in the program's geo.ini gives.
    const GEOID user = GetUserGeoID(GEOCLASS_NATION);
    const LRESULT first = SendMessageW(list, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(first), 0), static_cast<LRESULT>(user));
    EXPECT_EQ(TextOf(frequency), HertzInGeoIni(user)) << "nation " << user;
    // And it is on the screen: dark letters on the dialog's face, and the
    // chosen nation's name in the list's field (selected, or plain).
    auto ink = [](COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; };
    const COLORREF face = GetSysColor(COLOR_BTNFACE), selection = GetSysColor(COLOR_HIGHLIGHT);
    const CScreenPicture shownFrequency = CScreenPicture::OfWindow(frequency);
    EXPECT_GT(shownFrequency.Count([&](COLORREF c) { return Near(c, face, 8); }),
              shownFrequency.Width() * shownFrequency.Height() / 2)
        << "the prompt is not in front";
    EXPECT_GT(shownFrequency.Count(ink), 10) << "the frequency is not drawn";
    const CScreenPicture shownList = CScreenPicture::OfWindow(list);
    EXPECT_GT(shownList.Count(ink) + shownList.Count([&](COLORREF c) { return Near(c, selection, 8); }), 10)
        << "the nation is not drawn";

    // Another choice shows that nation's frequency as the shipped geo.ini
    // gives it: Germany 50, the United States 60, and Japan, which runs at
    // both, the 50 it lists first.
    const std::pair<GEOID, std::wstring> choices[] = {
        {kGermany, L"50 Hz"}, {kUnitedStates, L"60 Hz"}, {kJapan, L"50 Hz"}};
    for (const auto& [nation, hertz] : choices) {
        const LRESULT entry = EntryOf(list, nation);
        ASSERT_NE(entry, CB_ERR) << "nation " << nation << " is not listed";
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
        SendMessageW(prompt, WM_COMMAND, MAKEWPARAM(kLocationList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(TextOf(frequency), hertz) << "nation " << nation;
    }

    PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([prompt] { return !IsWindowVisible(prompt); }, 5000));
}

}  // namespace
}  // namespace vimbrel::screentest
