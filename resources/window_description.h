// The stored description of the window `Quenwick_Valve`: one table of constants from which the
// forms runtime builds the window and its controls. Plain C++; the pictures themselves are
// embedded beside it as Qt resources under the paths listed here.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace quenwick::description {

// The window's caption as it stands: its runs of spaces spread the five pieces of text across
// the title bar.
// clang-format off
inline constexpr std::string_view kCaption = "                KVE RC    Connecting-Rod-Valve            scavenging-ratio: 1.26                                     Use: mouse , . /     ESC to Quit";
// clang-format on

struct Size {
  int width;
  int height;
};

struct PictureBoxDescription {
  int left;
  int top;
  Size size;
  // The box's own coordinate scale: units across and down its inner area.
  float scale_width;
  float scale_height;
};

struct TimerDescription {
  int interval_ms;
};

// Resource path of the picture that each element of `Image1` holds, by element index: the still
// overview, then the crank cycle.
inline constexpr std::array kImage1Pictures = {
    std::string_view(":/frames/frame00.jpg"), std::string_view(":/frames/frame01.jpg"),
    std::string_view(":/frames/frame02.jpg"), std::string_view(":/frames/frame03.jpg"),
    std::string_view(":/frames/frame04.jpg"), std::string_view(":/frames/frame05.jpg"),
    std::string_view(":/frames/frame06.jpg"), std::string_view(":/frames/frame07.jpg"),
    std::string_view(":/frames/frame08.jpg"), std::string_view(":/frames/frame09.jpg"),
    std::string_view(":/frames/frame10.jpg"), std::string_view(":/frames/frame11.jpg"),
    std::string_view(":/frames/frame12.jpg"), std::string_view(":/frames/frame13.jpg"),
    std::string_view(":/frames/frame14.jpg"), std::string_view(":/frames/frame15.jpg"),
    std::string_view(":/frames/frame16.jpg"), std::string_view(":/frames/frame17.jpg"),
    std::string_view(":/frames/frame18.jpg"),
};

struct WindowDescription {
  std::string_view caption;
  Size inner_size;
  PictureBoxDescription picture1;
  TimerDescription timer1;
  // Resource path of the picture that each element of `Image1` holds, by element index.
  std::span<const std::string_view> image1;
};

// Sizes are in pixels (the stored twips divided by 15). `Picture1` has no border, so its inner
// area is the whole box.
inline constexpr WindowDescription kQuenwickValve{
    .caption = kCaption,
    .inner_size = {799, 602},
    .picture1 = {.left = 0,
                 .top = 0,
                 .size = {1017, 745},
                 .scale_width = 14.955003f,
                 .scale_height = 14.925012f},
    .timer1 = {.interval_ms = 500},
    .image1 = kImage1Pictures,
};

}  // namespace quenwick::description
