// Shared fixtures of the tests: a temporary working folder and race tables.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/window.h"

// Makes a temporary folder, makes it the current folder and the program's
// working folder (`kansio`, `ini_polku`), and removes it afterwards.
class Testikansio : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The folder, without a final separator.
  const std::string& Kansio() const { return kansio_; }
  // A path inside the folder.
  std::string Polku(const std::string& nimi) const;

 private:
  std::string kansio_;
  std::string aiempi_kansio_;
  std::string aiempi_kansio_asetus_;
  std::string aiempi_ini_polku_;
};

// Allocates the race tables as start-up does, with the [Oletus] values
// `Maximi` and `MaximiSarjat` (the header record comes on top of the classes),
// and zeroes the counters. Returns what Varaa_Kisataulut returns.
int Varaa_Testitaulut(int maximi = 1200, int maximiSarjat = 100);
// Frees the tables and zeroes the counters.
void Vapauta_Testitaulut();
// Puts a class in use in the next free index (code, first bib, display
// order) and returns the index; -1 when the table is full.
int Tee_Testisarja(const char* koodi, int ensimmainen_numero = 1);

// Saves a race of one class ("H21") under the race name to the path, then
// allocates tables of the default sizes anew, empty; false when the save failed.
bool Tallenna_Testikisa(const std::string& polku, const char* nimi);
// The race name of the header record.
std::string Testikisan_Nimi();

// Registers a window class with the procedure (once per name) and makes a
// top-level window of it, as a stand-in for the program's main window.
HWND Luo_Testi_Ikkuna(const char* luokka, WNDPROC proseduuri, const char* otsikko = "", int leveys = 800,
                      int korkeus = 400);

struct Osakisatulos;
// Gives the competitor in the slot these part results (a table of their
// count); an empty list frees its table. False when it could not be made.
bool Anna_Osatulokset(int karsina, const std::vector<Osakisatulos>& osat);

// A working folder and freshly allocated race tables for each test.
class Kisatesti : public Testikansio {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The whole file as bytes; empty when there is none.
std::string Lue_Tiedosto(const std::string& polku);
// Writes the bytes as the whole file; false when they were not all written.
bool Kirjoita_Tiedosto(const std::string& polku, const std::string& sisalto);
// Creates the output file (UTF-8 with its byte-order mark), lets kirjoita
// write into it, closes it and returns what was written after the mark.
std::string Tulostiedoston_Sisalto(const std::string& polku, const std::function<void(int)>& kirjoita);
// The lines of a CR LF text (a print file), without their line ends.
std::vector<std::string> Jaa_Riveiksi(const std::string& teksti);
// A printed line of texts at their columns (0-based), blanks between.
std::string Sarakerivi(std::initializer_list<std::pair<std::size_t, std::string>> osat);
