// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Latin letters typed into a Cyrillic word that look the same ("Cидоров"
// with a Latin C, from a keyboard left in English): the word sorts and
// groups among the others only read as Cyrillic.
namespace calc::teacher_report {

// The text with each Latin look-alike letter (A B C E H K M O P T X Y and
// a c e o p x y) of a word that holds a Cyrillic letter as its Cyrillic
// twin; other words as they are.
std::string asCyrillic(const std::string& text);

// The Latin look-alikes found so, in the order typed ("C"); "" for none.
std::string latinLookAlikes(const std::string& text);

}  // namespace calc::teacher_report
