// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::forms {

// The main window is laid out once, in proportion to the screen: a grid of
// 12 rows and 4 columns over 60 % of the screen's width and 80 % of its height.
// Every value is a plain integer; divisions truncate, products come first.

constexpr std::int32_t LayoutHeight(std::int32_t screenHeight) { return screenHeight * 80 / 100; }
constexpr std::int32_t LayoutWidth(std::int32_t screenWidth) { return screenWidth * 60 / 100; }
constexpr std::int32_t RowUnit(std::int32_t layoutHeight) { return (layoutHeight - 20) / 12; }
constexpr std::int32_t ColumnUnit(std::int32_t layoutWidth) { return (layoutWidth - 20) / 4; }
constexpr std::int32_t ControlFontHeight(std::int32_t rowUnit) { return rowUnit / 3; }
constexpr std::int32_t HalfWidth(std::int32_t layoutWidth) { return layoutWidth / 2; }

struct LayoutUnits {
  std::int32_t screenHeight = 0;
  std::int32_t screenWidth = 0;
  std::int32_t layoutHeight = 0;
  std::int32_t layoutWidth = 0;
  std::int32_t U = 0;  // RowUnit
  std::int32_t Q = 0;  // ColumnUnit
  std::int32_t controlFontHeight = 0;
  std::int32_t halfWidth = 0;

  friend constexpr bool operator==(const LayoutUnits&, const LayoutUnits&) = default;
};

constexpr LayoutUnits layoutUnits(std::int32_t screenHeight, std::int32_t screenWidth) {
  LayoutUnits units;
  units.screenHeight = screenHeight;
  units.screenWidth = screenWidth;
  units.layoutHeight = LayoutHeight(screenHeight);
  units.layoutWidth = LayoutWidth(screenWidth);
  units.U = RowUnit(units.layoutHeight);
  units.Q = ColumnUnit(units.layoutWidth);
  units.controlFontHeight = ControlFontHeight(units.U);
  units.halfWidth = HalfWidth(units.layoutWidth);
  return units;
}

// Where one control of the main window goes, in client coordinates. A size
// left empty keeps what the control had.
struct ControlPlacement {
  std::string_view name;  // the control's objectName
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::optional<std::int32_t> height;
  std::optional<std::int32_t> width;
  std::int32_t fontHeight = 0;  // character-cell height in pixels
  bool bringToFront = false;

  friend constexpr bool operator==(const ControlPlacement&, const ControlPlacement&) = default;
};

// Every laid-out control of the main window, in the order the layout sets them.
std::vector<ControlPlacement> mainWindowLayout(const LayoutUnits& units);
// The entry for one control; nullopt for a control the layout leaves alone.
std::optional<ControlPlacement> placementOf(const LayoutUnits& units, std::string_view name);

// The print options added below the category frames (印刷前にプレビュー,
// 解答を別紙に), in the band under the last row of buttons: each sits under
// one half of the window with the buttons' height and font. Every control of
// mainWindowLayout stays where it is.
std::vector<ControlPlacement> printOptionsLayout(const LayoutUnits& units);

// Column 3 under the printer set-up button, where no control of the layout
// above stands: the line that confirms each run, with 「フォルダを開く」 or, after
// 設定を初期値に戻す, 「元に戻す」 under it, then 情報 and 設定を初期値に戻す in
// the rows of the buttons beside them.
std::vector<ControlPlacement> sideColumnLayout(const LayoutUnits& units);

// A filled frame, corners as X1, Y1, X2, Y2.
struct FrameRect {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  friend constexpr bool operator==(const FrameRect&, const FrameRect&) = default;
};

// The four frames around the groups of category buttons, in drawing order.
std::array<FrameRect, 4> groupFrames(const LayoutUnits& units);

// A frame's heading set into its top line, a gap of a few pixels either side
// of the text: it reaches no further below the line than the 10 pixels left
// between every frame's top and the buttons inside it.
struct FrameHeading {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
  friend constexpr bool operator==(const FrameHeading&, const FrameHeading&) = default;
};

inline constexpr std::int32_t kFrameHeadingGap = 4;

// The headings' character-cell height: the controls' font, at most 18 pixels.
constexpr std::int32_t frameHeadingHeight(const LayoutUnits& units) {
  return units.controlFontHeight < 18 ? units.controlFontHeight : 18;
}

constexpr FrameHeading frameHeadingPlace(const FrameRect& frame, const LayoutUnits& units, std::int32_t textWidth) {
  const std::int32_t height = frameHeadingHeight(units);
  return {frame.x1 + 20, frame.y1 - height / 2, height, textWidth + 2 * kFrameHeadingGap};
}

inline constexpr int kHintLineCount = 6;

// The hint window, in screen coordinates of the screen the layout is made for.
// It stands outside the main window, kHintWindowGap right of its frame, so
// that it covers none of the window's controls, today's or later ones.
inline constexpr std::int32_t kHintWindowGap = 10;

struct HintWindowPlacement {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t height = 0;  // outer size: the window has no frame
  std::int32_t width = 0;
  std::int32_t fontHeight = 0;
  std::int32_t labelFontHeight = 0;
  std::array<std::int32_t, kHintLineCount> labelTops{};

  friend constexpr bool operator==(const HintWindowPlacement&, const HintWindowPlacement&) = default;
};

HintWindowPlacement hintWindowPlacement(const LayoutUnits& units);

// The main window's outer size once it has its frame.
struct OuterSize {
  std::int32_t height = 0;
  std::int32_t width = 0;
  friend constexpr bool operator==(const OuterSize&, const OuterSize&) = default;
};

constexpr OuterSize mainWindowOuterSize(const LayoutUnits& units) {
  return {units.layoutHeight + 20, units.layoutWidth + 20};
}

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Top-left corner of a window of this outer size centred on the screen.
constexpr ScreenPoint centredOnScreen(const LayoutUnits& units, OuterSize outer) {
  return {(units.screenWidth - outer.width) / 2, (units.screenHeight - outer.height) / 2};
}

// The terms window sits on top of the main window, left-aligned with it.
inline constexpr std::int32_t kTermsWindowRise = 115;

constexpr ScreenPoint termsWindowPosition(ScreenPoint mainWindowTopLeft) {
  return {mainWindowTopLeft.x, mainWindowTopLeft.y - kTermsWindowRise};
}

// The start-up window: borderless, at a fixed place, before the layout runs.
inline constexpr ScreenPoint kStartupPosition{93, 93};
inline constexpr OuterSize kStartupClientSize{408, 698};

}  // namespace tolvane::forms
