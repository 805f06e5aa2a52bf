#pragma once
// The sorting game's level source: the question, the hint, and the groups
// with their items, each item a word or a picture.
//
//   type: sorting
//   question: افصل الحيوانات التي تطير عن التي تسبح
//   hint: السمكة تسبح والعصفور يطير
//   group: تطير
//   picture: 🐦 #dbeafe
//   picture: 🦋 #fce7f3
//   group: تسبح
//   picture: 🐟 #cffafe
//   picture: 🐬 #e0f2fe
//
// "group:" opens a group (its name is for the author: the game numbers its
// areas); the "word:" or "picture:" lines after it are its items. Every item
// of a level is of the same kind. Lines starting with "#" are comments.
#include <optional>
#include <string>
#include <vector>

#include "LevelSource.h"

namespace levelc {

// A word fits an item card in two short lines.
inline constexpr size_t kSortingWordUnits = 14;
// The item cards' pictures, in pixels: the card inside the item's rim.
inline constexpr int kSortingPictureWidth = 78;
inline constexpr int kSortingPictureHeight = 58;

// The level record as the catalogue's text, and its pictures by resource path.
std::optional<CompiledStep> compile_sorting(const std::string& text, int step, Diagnostics& diag);

}  // namespace levelc
