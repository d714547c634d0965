// Member rows of a team total (class type 1) under the team's line in printed
// and text result lists.
//
// How many members of one class may count is held per call (Jasenkiintiot),
// not in the class records: a printed list on the user-interface thread and
// an online list on its own thread may write the same class at once.
#pragma once
#include <vector>

// The quota of each class while one team's member rows are written.
class Jasenkiintiot {
 public:
  // Every class may give `kiintio` members. Throws std::bad_alloc.
  explicit Jasenkiintiot(int kiintio);
  // True, and the class's quota lowered, when the class still has room.
  bool Ota(int sarja);

 private:
  int kiintio_;
  std::vector<int> otettu_;
};

// The team record's member rows by the class: a class ranked by points
// (first sort key 111) gets Tulosta_Jasenrivit_Pisteet, except in moose
// skiing, which gets none; any other class Tulosta_Jasenrivit_Ajat. The
// output is an output file or the print sink (-1). The writer's result, or 0.
int Kirjoita_Joukkueen_Jasenet(int tuloste, int sarja, int joukkue);

// The member lines (printed list kind 27) of the team record in the team
// class, at most the class's Teamsize (0: all): with "Erillinen kokoonpano"
// the members by team id in bib order, else by the class's team key and order
// without the absent ones, and at most [Pisteet] kpl of them from one class
// (no limit with "Erillinen kokoonpano"). Each line has the running total
// of the printed members' results and the member's rank, no rank with "Yhden
// tulos otetaan"; a member's notes follow its line. The lines written; -1
// without memory for the member list.
int Tulosta_Jasenrivit_Ajat(int tuloste, int sarja, int joukkue);

// The same for a team ranked by points: lines of kind 36 with each member's
// own result, at most the Teamsize of the team record's class (0: all) and
// [Pisteet] kpl of one class. The number of members found; -1 without memory.
int Tulosta_Jasenrivit_Pisteet(int tuloste, int sarja, int joukkue);
