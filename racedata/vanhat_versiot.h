// Readers of the older race-file versions. Each class reader reads the
// header and the class records (the file stands after the signature) into
// the class table of MaximiSarjat records and returns 0, 1 (too many
// classes), 2 (short record) or 3 (own index not the one expected). Each
// competitor reader reads one old record into a cleared record: 0, or -1
// when the record is short. Nothing is ever written in these versions.
#pragma once
#include <cstdio>

struct Sarja;
struct Kilpailija;

int Lue_Sarjat_Versio_1(Sarja* taulu, std::FILE* tiedosto);
int Lue_Sarjat_Versio_2(Sarja* taulu, std::FILE* tiedosto);
int Lue_Sarjat_Versio_500(Sarja* taulu, std::FILE* tiedosto);
int Lue_Sarjat_Versio_540(Sarja* taulu, std::FILE* tiedosto);
// Versions 6, 7, 8, 9 and 10 also read only the header when `taulu` is null:
// they return its competitor count (-1 when short), give its class count in
// `sarjoja` and its race-name field (40 bytes, blank-padded) in `nimi` (both
// may be null). The class table is not touched then.
int Lue_Sarjat_Versio_6(Sarja* taulu, std::FILE* tiedosto, int* sarjoja = nullptr,
                        char* nimi = nullptr);  // also version 7
int Lue_Sarjat_Versio_8(Sarja* taulu, std::FILE* tiedosto, int* sarjoja = nullptr, char* nimi = nullptr);
int Lue_Sarjat_Versio_9(Sarja* taulu, std::FILE* tiedosto, int* sarjoja = nullptr, char* nimi = nullptr);
int Lue_Sarjat_Versio_10(Sarja* taulu, std::FILE* tiedosto, int* sarjoja = nullptr, char* nimi = nullptr);

// Versions 8, 9 and 10 look up the record's class (sport family, record
// type) in `taulu`, the file's class table that the class reader filled;
// without one the record's sport-dependent fields are taken as for no class.
int Lue_Kilpailija_Versio_1(Kilpailija* kilpailija, std::FILE* tiedosto);
int Lue_Kilpailija_Versio_2(Kilpailija* kilpailija, std::FILE* tiedosto);
int Lue_Kilpailija_Versio_5(Kilpailija* kilpailija, std::FILE* tiedosto);  // versions 500 and 540
int Lue_Kilpailija_Versio_6(Kilpailija* kilpailija, std::FILE* tiedosto);
int Lue_Kilpailija_Versio_7(Kilpailija* kilpailija, std::FILE* tiedosto);
int Lue_Kilpailija_Versio_8(Kilpailija* kilpailija, std::FILE* tiedosto, const Sarja* taulu = nullptr);
int Lue_Kilpailija_Versio_9(Kilpailija* kilpailija, std::FILE* tiedosto, const Sarja* taulu = nullptr);
int Lue_Kilpailija_Versio_10(Kilpailija* kilpailija, std::FILE* tiedosto, const Sarja* taulu = nullptr);

// The readers by version code (1, 2, 500, 540, 6, 7, 8, 9, 10): the class
// reader's result (1 for a code that is no older version) and the
// competitor reader's result (-1 for such a code).
int Lue_Vanhan_Version_Sarjat(int versio, Sarja* taulu, std::FILE* tiedosto);
int Lue_Vanhan_Version_Kilpailija(int versio, Kilpailija* kilpailija, std::FILE* tiedosto,
                                  const Sarja* taulu = nullptr);
