// Line layouts made in a test: columns by field number and alignment.
#pragma once
#include <initializer_list>

#include "racedata/rivimallit.h"

// A column of the field with the alignment ('L', 'M', 'R', 'A' or '_'),
// nothing else set.
inline Rivimalli::Sarake Testisarake(short kentta, char tasaus = '_') {
  Rivimalli::Sarake s{};
  s.kentta = kentta;
  s.merkit[0] = s.merkit[1] = '_';
  s.tasaus = tasaus;
  return s;
}

// A layout of the columns in order, the slot after them ended.
inline Rivimalli Testimalli(std::initializer_list<Rivimalli::Sarake> sarakkeet) {
  Rivimalli malli{};
  malli.sarakkeita = 0;
  for (const Rivimalli::Sarake& s : sarakkeet) malli.sarake[malli.sarakkeita++] = s;
  malli.sarake[malli.sarakkeita].kentta = -1;
  return malli;
}
