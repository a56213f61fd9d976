#pragma once
// The names of the icon sprites the screens ask the atlas for, by catalog id.
#include <array>
#include <string>

namespace app {

inline constexpr std::array<const char*, 12> kStickmanIconNames = {
    "simple", "fat",         "zombie", "female", "bodybuilder", "bussinessman",
    "worker", "firefighter", "mummy",  "santa",  "farmer",      "student"};

// Several tricks share an icon name (the two gainers, ...); the first trick of a name draws it.
inline constexpr std::array<const char*, 22> kTrickIconNames = {
    "fontflip",         "Fontflip-Pike", "Reverse-fontflip", "Reverse fontflip pike", "backflip",
    "Backflip-Pike",    "layout-backflip", "Reverse-backflip", "Reverse-backflip-pike", "xout",
    "grab",             "candle",        "strainght-dive",   "bomb",                  "gainer",
    "gainer",           "reverse-gainer", "reverse-gainer",  "rusian",                "rusian",
    "reverse-rusian",   "reverse-rusian"};

// Every trick also has an icon of its own id ("trick-15"), for lists that must tell all 22 apart.
inline std::string TrickIconById(int id) { return "trick-" + std::to_string(id); }
// Map icons are named by the map id in decimal.
inline std::string MapIconName(int id) { return std::to_string(id); }

}  // namespace app
