#pragma once
// Broken plurals, as an editor sees that جناح and أجنحة, قلم and أقلام,
// كتاب and كتب are one word. The Arabic dictionary does not pair singulars
// with their plurals, so the pairs come from the common patterns: the
// singular's shape gives its root letters, and each plural pattern that
// shape takes is filled with them.
#include <set>
#include <string>

namespace contentcheck {

// The word as broken plurals are compared: each hamza, on whatever seat, one
// letter, for the seat changes between singular and plural (سؤال, أسئلة;
// رأس, رؤوس).
std::string hamza_blind(const std::string& word);

// The broken plurals the patterns make of `singular` (a word without its
// article), hamza-blind: فعل gives أفعال فعول فعال أفعل, فعال gives أفعلة
// فعل فعيل فعلان, فعيل gives فعال أفعلة فعلاء أفعلاء فعلى فعلان, فاعل gives
// فواعل فعلاء فعلة, فاعلة فواعل, فعلة (a unit noun) فعال أفعال فعول,
// فعيلة and فعالة فعائل (فعيلة also فعل), مفعل and any four root letters
// مفاعل, مفعال مفعول مفعيل مفاعيل, فاعول فواعيل, أفعولة أفاعيل, فعاء
// أفعية, فعي أفعياء. Only pairs that a singular's shape commonly takes: فاعل
// to فعّال (تاجر تجار) is left out, for it is written as فعال is and meets
// the words of its root (كاتب, كتاب), and so is فعيل to فعل (طريق طرق),
// which meets رئيس and رأس, جليد and جلد. Words of one root still meet by
// chance (مطر, مطار): an editor reads what the check finds.
std::set<std::string> broken_plurals(const std::string& singular);

}  // namespace contentcheck
