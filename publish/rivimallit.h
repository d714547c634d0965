// Line layouts: which columns a line of a list or page shows and how each looks.
#pragma once

// A line layout: the columns of a list row, each a field number and two
// option marks ('x' = set; the second: an empty value shows "-"). The least
// the comment rows need until the layouts are read from the settings.
struct Rivimalli {
  int sarakkeita;
  struct Sarake {
    short kentta;
    char merkit[2];
  } sarake[30];
};
