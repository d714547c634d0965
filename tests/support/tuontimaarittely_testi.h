// The import definition of a test.
#pragma once
#include <initializer_list>
#include <utility>

// The definition back to its defaults, with these columns (field number,
// value form) in order, the rest unused, and ';' as the delimiter.
void Maarittele_Tuontisarakkeet(std::initializer_list<std::pair<int, int>> sarakkeet);
