// Key codes the program handles: letters and digits are their upper-case
// ASCII codes, the rest follow the usual virtual-key numbering.
#pragma once

namespace ui::key {
inline constexpr int Backspace = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int PageUp = 0x21;
inline constexpr int PageDown = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int F1 = 0x70;  // F1..F12 are consecutive
inline constexpr int F6 = 0x75;
// 'A'..'Z' and '0'..'9' stand for themselves.
}  // namespace ui::key
