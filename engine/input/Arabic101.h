#pragma once
// The standard Arabic (101) keyboard layout, by where a key sits: what a
// key of a US keyboard's place types on an Arabic layout. A player whose only
// layout is Latin still types the puzzle's letters, on the keys an Arabic
// keyboard has them.
#include <string_view>

namespace lumo {

// The Arabic letter (or two: لا) of the key that types `us_key` on a US
// layout, lower case; empty for a key with no letter there.
std::string_view arabic_101(char us_key);

}  // namespace lumo
