// Linear searches over the competitor table.
//
// Every search walks the slots in index order below the high-water mark and
// returns the first match, so a caller continues after a match by starting
// from the next slot. The searches by bib, licence and tag pass over the
// competitors of limited classes ("Rajattu sarja"). Texts are compared on
// trimmed copies: a search never changes a record.
#pragma once
#include <cstdint>
#include <string>

struct Kilpailija;

// The slots a search walks: below the high-water mark and the table's size.
int Kilpailijoiden_Hakuraja();

// Field codes of Hae_Sama_Listasta.
constexpr int SAMA_INFO = 4;
constexpr int SAMA_JOUKKUE = 7;
constexpr int SAMA_NIMI = 8;
constexpr int SAMA_MAA = 9;
constexpr int SAMA_SEURA = 10;

// The two records agree in the field of the code: texts both trimmed (on
// copies), then equal over the longer length; the country as its 8 bytes.
// An unknown code makes them equal.
bool Sama_Kentta(const Kilpailija& a, const Kilpailija& b, int kentta);
// The record's key in the field of the code: two records agree in
// Sama_Kentta exactly when their keys are equal, so that many records can be
// grouped by a hash of it. Empty for an unknown code.
std::string Kentan_Avain(const Kilpailija& k, int kentta);

// The first slot from `alku` in use in a class not limited with the bib; -1.
int Etsi_Kilpailija_Numerolla(int numero, int alku);
// The first slot from `alku` of the class with the bib (class 0 finds
// deleted records); -1, also at once for a limited class.
int Etsi_Kilpailija_Sarjasta_Numerolla(int sarja, int numero, int alku);
// The record of the class with the bib and the leg number; when the class
// holds records with the bib but none of that leg (a line of an older file),
// the first of them. Limited classes are searched too; -1.
int Etsi_Osuus_Sarjasta_Numerolla(int sarja, int numero, int osuus);
// The first slot from `alku` in use in a class not limited whose licence,
// unpacked and read as a decimal number, equals the number (a licence
// without digits is 0); -1.
int Etsi_Kilpailija_Lisenssilla(unsigned lisenssi, int alku);
// The first slot from `alku` in use in a class not limited whose Tag or
// Transponder2 equals the packed 10-byte code; -1. With `kaanna` the code
// is first looked up in the tag-to-bib register and replaced by the bib
// packed as "%06d"; -2 when the register gives no bib.
int Etsi_Kilpailija_Tunnisteella(unsigned char* tunniste, int alku, int kaanna);
// Replaces the packed 10-byte code by its bib from the tag-to-bib register,
// packed as "%06d"; 0, or -2 when the register gives no bib.
int Kaanna_Tunniste_Numeroksi(unsigned char* tunniste);
// The tag-to-bib register's lookup (a code's text -> its bib, below 1 none).
// The register sets it when it puts a table in place; until then no code has a bib.
void Aseta_Tunnisteen_Numerohaku(int (*haku)(const char* tunniste));
// A name as searches compare it: the first 31 bytes up to a control byte,
// trailing blanks dropped, in upper case, NUL-ended in `avain` (32 bytes).
// Two names are equal when their forms are. Returns the length.
int Nimen_Hakuavain(const char* nimi, char* avain);
// The first slot from `alku` in use in a class not limited whose name equals
// the text as Nimen_Hakuavain compares them; -1. *maara gets the number of
// such slots (with `vain_ensimmainen` 1 or 0).
int Etsi_Kilpailija_Nimella(const char* nimi, int* maara, int alku, int vain_ensimmainen);
// The first competitor of the class whose name equals the text, ignoring
// case and trailing blanks, over at most 31 characters; -1.
int Hae_Nimella_Sarjasta(const char* nimi, int sarja);
// The same by club name, over at most 35 characters; -1.
int Hae_Seuralla_Sarjasta(const char* seura, int sarja);
// A club name as Hae_Seuralla_Sarjasta compares it: Nimen_Hakuavain's form
// over at most 35 bytes, in `avain` (36 bytes). Returns the length.
int Seuran_Hakuavain(const char* seura, char* avain);
// Counts the competitors of classes 1..n not limited ("Rajattu sarja"), of
// the class when one above 0 is given, whose club begins with the text: its
// first 36 bytes up to a control byte, trailing blanks dropped, compared
// ignoring case over that length. *viimeinen (may be null) gets the last such
// slot, -1 when none.
int Etsi_Kilpailija_Seuralla(const char* seura, int sarja, int* viimeinen);
// Totaltime of the first competitor of the class named as the given one
// (ignoring case and trailing blanks, over 31 characters); -1 when none.
int Hae_Samannimisen_Tulos(const Kilpailija* kilpailija, int sarja);
// The next slot of the list (ended by a negative entry) from *paikka on
// that equals the competitor in the field of the code; *paikka is set to
// its place. At the end of the list *paikka becomes -1 and so does the
// result. An unknown code makes every entry equal.
int Hae_Sama_Listasta(int karsina, int kentta, const std::int16_t* lista, int* paikka);
// The position in the list (count entries) of the first competitor of the
// given competitor's club: clubs compared ignoring case and trailing blanks,
// over the listed club's length, or the given club's when that is 5 or more
// and shorter (so a given club of 5 or more characters matches a listed
// club that begins with it or with which it begins; a shorter one only a
// listed club that equals it or is a beginning of it). A listed empty club
// matches only an empty one. For a relay team its name is also compared with
// the listed club, over the name's length (32 when below 5). -1 when none or
// for a count below 1. The records are left as they are.
int Etsi_Seura_Listasta(int karsina, const std::int16_t* lista, int maara);
// The record of the list's entry at the place, or null when the place is
// outside 0..pituus-1 or the entry is not a slot below the high-water mark.
Kilpailija* Anna_Kilpailija_Listasta(const std::int16_t* lista, int paikka, int pituus);
