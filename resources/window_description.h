// The stored description of the window `Quenwick_Valve`: one table of constants from which the
// forms runtime builds the window and its controls. Plain C++; the pictures are the JPEG files'
// bytes, embedded beside it.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "resources/frame_bytes.h"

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

// The stored JPEG picture that each element of `Image1` holds, by element index: the still
// overview, then the crank cycle.
inline constexpr std::array kImage1Pictures = {
    kFrame00, kFrame01, kFrame02, kFrame03, kFrame04, kFrame05, kFrame06,
    kFrame07, kFrame08, kFrame09, kFrame10, kFrame11, kFrame12, kFrame13,
    kFrame14, kFrame15, kFrame16, kFrame17, kFrame18,
};

struct WindowDescription {
  std::string_view caption;
  Size inner_size;
  PictureBoxDescription picture1;
  TimerDescription timer1;
  // The stored JPEG picture that each element of `Image1` holds, by element index.
  std::span<const std::span<const unsigned char>> image1;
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
