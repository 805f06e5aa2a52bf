#pragma once
// The order in which the game's layers draw and take the pointer, bottom to
// top: the scene, the shell's top row (step title, follow offer, coin
// counter), tutorial tips, then the open dialogs, each over the one opened
// before it. The engine's own full-screen advert and share notice stand above
// them all. The keys' focus ring draws over the dialogs.
namespace game::layers {

inline constexpr int scene = 0;
inline constexpr int top_row = 50;
inline constexpr int counter = 60;
inline constexpr int tips = 80;
inline constexpr int dialogs = 100;
inline constexpr int focus_ring = 900;

}  // namespace game::layers
