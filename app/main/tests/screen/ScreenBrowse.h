// The browse area for the screen tests: picture files the browsers list, the
// cells of the browser the tab strip shows, and what the photo canvas shows,
// all read from the screen.
#pragma once

#include "ScreenPicture.h"

#include <windows.h>

#include <string>

namespace vimbrel::screentest {

// The preview area, where the canvas lies, and the status strip under it
// that names the file shown; both in the main window's client area.
constexpr RECT kCanvasArea{86, 52, 486, 352};
constexpr RECT kCaptionArea{86, 352, 486, 366};
// The test pictures: 320 x 240, shown unscaled in the middle of the
// 400 x 300 canvas, so (40..359, 30..269) of the canvas.
constexpr int kPictureWidth = 320, kPictureHeight = 240;
constexpr POINT kPictureSample{90, 80};  // canvas point away from pen strokes

// Each test picture one colour, by its number.
COLORREF ColourOf(int number);

// A 24-bit BMP of one colour under folder\name, written under a name the
// browser does not list and renamed, so that the whole file arrives at
// once, as a finished capture does. The folder is made when missing.
bool WritePicture(const std::wstring& folder, const std::wstring& name, COLORREF colour);

// Cell k (0..7) of the browser the tab strip shows, on the screen; (-1, -1)
// when no browser is shown.
POINT BrowserCell(HWND main, int k);
// Cell k of the shown browser wears the selected item's frame.
bool CellSelected(HWND main, int k);

CScreenPicture Canvas(HWND main);
// The canvas shows this colour where the test pictures lie.
bool CanvasShowsColour(HWND main, COLORREF colour);
// The canvas shows this picture file, fitted as the canvas fits pictures:
// the mean colours of a grid of its parts match.
bool CanvasShowsFile(HWND main, const std::wstring& path);

}  // namespace vimbrel::screentest
