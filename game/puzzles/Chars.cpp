#include "game/puzzles/Chars.h"

namespace game {

// Each entry is one code point, written out so that a font or an editor can
// never fold two look-alike letters into one.
const std::array<std::string, Chars::count> Chars::arr = {
    "\u0627",  //  0 alef
    "\u0623",  //  1 alef with hamza above
    "\u0625",  //  2 alef with hamza below
    "\u0622",  //  3 alef with madda above
    "\u0649",  //  4 alef maksura
    "\u0626",  //  5 yeh with hamza above
    "\u0621",  //  6 hamza
    "\u0630",  //  7 thal
    "\u062F",  //  8 dal
    "\u062C",  //  9 jeem
    "\u062D",  // 10 hah
    "\u062E",  // 11 khah
    "\u0647",  // 12 heh
    "\u0639",  // 13 ain
    "\u063A",  // 14 ghain
    "\u0641",  // 15 feh
    "\u0642",  // 16 qaf
    "\u062B",  // 17 theh
    "\u0635",  // 18 sad
    "\u0636",  // 19 dad
    "\u0637",  // 20 tah
    "\u0643",  // 21 kaf
    "\u0645",  // 22 meem
    "\u0646",  // 23 noon
    "\u062A",  // 24 teh
    "\u0644",  // 25 lam
    "\u0628",  // 26 beh
    "\u064A",  // 27 yeh
    "\u0633",  // 28 seen
    "\u0634",  // 29 sheen
    "\u0638",  // 30 zah
    "\u0632",  // 31 zain
    "\u0648",  // 32 waw
    "\u0629",  // 33 teh marbuta
    "\u0631",  // 34 reh
    "\u0624",  // 35 waw with hamza above
};

}  // namespace game
