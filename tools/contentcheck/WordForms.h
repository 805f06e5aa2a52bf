#pragma once
// How an editor compares two Arabic words: with the article (and the
// particles before it) taken off, singular beside plural and dual, and, for a
// clue that points at its answer's root, by the root's letters alone.
#include <set>
#include <string>
#include <vector>

namespace contentcheck {

// The word without the article and what may stand before it: "والبيت" is
// "بيت", "للبيت" is "بيت". A word the article would leave shorter than two
// letters stays as it is.
std::string without_article(const std::string& word);

// The forms a word is compared by: itself without the article and, where
// three letters stay, without a feminine ending or the ending of a sound
// plural or dual (ات ون ين ان تان). Two words are the same word when these
// sets meet.
std::set<std::string> forms_of(const std::string& word);

// The letters a word keeps of its root: the article, one prefix of a verb or
// a participle (ي ت ن أ م, where four letters stay), the endings above and
// pronoun endings (ه ها هم نا) taken off, then the long vowels (ا و ي ى آ).
// Empty when fewer than three letters stay: too little to call it a root.
std::string root_letters(const std::string& word);

// The spellings a careless hand gives the same word that the dictionary may
// accept as well: the hamza's seat at its start (after the article) written
// as a bare alef, heh at its end where teh marbuta belongs, and yeh and alef
// maksura at its end in each other's place. For "احمر" these are "أحمر" and
// "إحمر"; for "غرفه", "غرفة"; for "مستشفي", "مستشفى" (and back).
std::set<std::string> careful_spellings(const std::string& word);

// The reverse, for a word the dictionary lacks: the spellings above, and a
// hamza at its start (after the article) written bare, and teh marbuta at its
// end written heh. "وجة" may be a careless "وجه", "إسم" a careless "اسم".
std::set<std::string> plain_spellings(const std::string& word);

// The word with a bare alef where it writes a hamza on a hamzat wasl, by the
// shape of the word: on the article itself (ألبيت), on the nouns that take
// one (اسم ابن ابنة اثنان اثنتان امرأة امرؤ است, with pronoun and dual
// endings: إسمه, الإثنين), on the verbal nouns of the seventh to tenth forms
// (إنفجار, إجتماع, إحمرار, إستخدام, and أستخدام: no first person has a verbal
// noun's shape) and, with إ only, on their pasts and imperatives (إنطلق,
// إختر, إستمع; أستمع is "I listen"). Empty when the word has no such hamza.
// The shapes also fit a few words whose hamza is right (إتقان, أنبياء), so
// the check asks this only of words whose bare form the dictionary knows too,
// and an editor reads what remains.
std::string wasl_spelling(const std::string& word);

// The word's letters, one UTF-8 character each, as a player taps them.
std::vector<std::string> letters_of(const std::string& word);

}  // namespace contentcheck
