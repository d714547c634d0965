// Version texts of the program and the system.
#pragma once
#include <vector>

// Room a version text needs: Anna_Tuoteversio copies at most one less.
constexpr int VERSIOTEKSTIN_KOKO = 64;
// The program's one string block: Finnish, code page 1252.
constexpr const char* OHJELMAN_VERSIOLOHKO = "040b04E4";

// A file's version data; false when it has none (the platform's last error
// tells why).
bool Lue_Versiotiedot(const char* tiedosto, std::vector<char>& tiedot);
// The same of the program's own file.
bool Lue_Ohjelman_Versiotiedot(std::vector<char>& tiedot);
// The text of an entry in a block of version data; null when
// the entry is missing.
const char* Versiotiedon_Teksti(const std::vector<char>& tiedot, const char* lohko, const char* nimi);

// Copies the program's product version (at most VERSIOTEKSTIN_KOKO - 1
// characters) and returns its length; -1 when it has none (output untouched).
int Anna_Tuoteversio(char* tuloste);
// Copies the named entry of the program's version data, or "??" when it is
// missing or empty, and returns 1; 0 when the program has no version data
// (output untouched).
int Anna_Versiotieto(const char* nimi, char* tuloste, int koko);
// The running system's name and version; returns the text's length, 0 when
// the version cannot be read (empty text).
int Anna_Windows_Versio(char* tuloste, int koko);
// The whole part of the system's version number; the number itself goes to windows_versio.
int Anna_Windowsin_Versionumero();
