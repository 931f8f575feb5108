#include "ScreenBrowse.h"

#include "ScreenInput.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vimbrel::screentest {
namespace {

// A point on the tab strip (the video tab), to find the strip by.
constexpr POINT kOnTabStrip{588, 105};
// The selected item's frame: its outer border (resources/browser), and
// where the frame of cell k lies in its browser.
constexpr COLORREF kSelectedFrame = RGB(255, 150, 0);
constexpr int kFrameWidth = 110;
POINT FrameOrigin(int k) { return {k % 2 == 0 ? 16 : 132, 22 + 90 * (k / 2)}; }

HWND ShownBrowser(HWND main) {
    HWND strip = ChildWindowFromPoint(main, kOnTabStrip);
    HWND browser = nullptr;
    for (HWND child = strip ? GetWindow(strip, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child)) browser = child;
    }
    return browser;
}

// The mean colour of a part of a picture.
COLORREF MeanOf(const CScreenPicture& picture, const RECT& part) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            const COLORREF c = picture.At(x, y);
            if (c == CLR_INVALID) continue;
            r += GetRValue(c);
            g += GetGValue(c);
            b += GetBValue(c);
            ++n;
        }
    }
    if (n == 0) return CLR_INVALID;
    return RGB(r / n, g / n, b / n);
}

}  // namespace

COLORREF ColourOf(int number) {
    static const COLORREF kColours[] = {RGB(200, 40, 40),  RGB(40, 180, 60),  RGB(50, 80, 200),
                                        RGB(220, 200, 40), RGB(200, 60, 200), RGB(40, 200, 200)};
    return kColours[number % 6];
}

bool WritePicture(const std::wstring& folder, const std::wstring& name, COLORREF colour) {
    const int rowBytes = (kPictureWidth * 3 + 3) & ~3;
    const uint32_t pixels = static_cast<uint32_t>(rowBytes * kPictureHeight);
    std::vector<uint8_t> file(54 + pixels);
    auto put32 = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kPictureWidth);
    put32(22, kPictureHeight);
    file[26] = 1;
    file[28] = 24;
    put32(34, pixels);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            uint8_t* p = &file[54 + static_cast<size_t>(y * rowBytes + x * 3)];
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    }
    // Before the program's first start its media folders do not exist yet.
    const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) return false;
    const std::wstring path = folder + L"\\" + name, part = folder + L"\\zz_picture_writing";
    HANDLE out = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr) &&
                       written == file.size();
    CloseHandle(out);
    return whole && MoveFileW(part.c_str(), path.c_str()) != 0;
}

POINT BrowserCell(HWND main, int k) {
    HWND browser = ShownBrowser(main);
    if (!browser) return {-1, -1};
    RECT r{};
    GetClientRect(browser, &r);
    const int column = (r.right - 16) / 2, row = r.bottom / 4;
    return OnScreen(browser, (k % 2) * column + column / 2, (k / 2) * row + row / 2);
}

bool CellSelected(HWND main, int k) {
    HWND browser = ShownBrowser(main);
    if (!browser) return false;
    const POINT f = FrameOrigin(k);
    // The frame's top edge, one row.
    const CScreenPicture edge = CScreenPicture::OfClient(browser, RECT{f.x, f.y, f.x + kFrameWidth, f.y + 1});
    return edge.Count([](COLORREF c) { return Near(c, kSelectedFrame, 24); }) > kFrameWidth * 3 / 4;
}

CScreenPicture Canvas(HWND main) { return CScreenPicture::OfClient(main, kCanvasArea); }

bool CanvasShowsColour(HWND main, COLORREF colour) {
    return Near(Canvas(main).At(kPictureSample.x, kPictureSample.y), colour, 12);
}

bool CanvasShowsFile(HWND main, const std::wstring& path) {
    const CScreenPicture file = CScreenPicture::OfFile(path);
    const CScreenPicture canvas = Canvas(main);
    if (file.Empty() || canvas.Empty()) return false;
    // Larger pictures are fitted into the canvas, smaller ones centred.
    const double scale = std::max({1.0, static_cast<double>(file.Width()) / canvas.Width(),
                                   static_cast<double>(file.Height()) / canvas.Height()});
    const int w = static_cast<int>(file.Width() / scale), h = static_cast<int>(file.Height() / scale);
    const int x0 = (canvas.Width() - w) / 2, y0 = (canvas.Height() - h) / 2;
    constexpr int kColumns = 4, kRows = 3;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const RECT inFile{file.Width() * column / kColumns, file.Height() * row / kRows,
                              file.Width() * (column + 1) / kColumns, file.Height() * (row + 1) / kRows};
            const RECT onCanvas{x0 + w * column / kColumns, y0 + h * row / kRows, x0 + w * (column + 1) / kColumns,
                                y0 + h * (row + 1) / kRows};
            if (!Near(MeanOf(file, inFile), MeanOf(canvas, onCanvas), 16)) return false;
        }
    }
    return true;
}

}  // namespace vimbrel::screentest
