// The shared field numbering of competitor and class fields.
#pragma once
#include <cstdint>

// Numbers of competitor fields that the timing core sends in record updates.
constexpr std::uint16_t KENTTA_PENALTIES_GOT = 23;
constexpr std::uint16_t KENTTA_EXTRACLASSES = 25;  // memberships of virtual classes
constexpr std::uint16_t KENTTA_CHANGES = 33;
constexpr std::uint16_t KENTTA_STARTTIME = 103;
constexpr std::uint16_t KENTTA_FINISHTIME = 104;
constexpr std::uint16_t KENTTA_TOTALTIME = 105;
constexpr std::uint16_t KENTTA_FLAGS = 109;
constexpr std::uint16_t KENTTA_RANK = 110;
constexpr std::uint16_t KENTTA_POINTS = 111;
constexpr std::uint16_t KENTTA_TRANSPONDER2 = 16;
constexpr std::uint16_t KENTTA_BIB = 97;
constexpr std::uint16_t KENTTA_CLASSID = 98;
constexpr std::uint16_t KENTTA_LEGNO = 100;
constexpr std::uint16_t KENTTA_TEAMID = 107;
constexpr std::uint16_t KENTTA_DRAWSLOT = 108;
constexpr std::uint16_t KENTTA_TAG = 113;
constexpr std::uint16_t KENTTA_LANE = 117;
constexpr std::uint16_t KENTTA_NATION = 1;
// Moose skiing: control, two estimates and the shooting result of each set.
constexpr std::uint16_t KENTTA_FIR_CONTROL = 2;
constexpr std::uint16_t KENTTA_FIR_ESTIMATE1 = 3;
constexpr std::uint16_t KENTTA_FIR_ESTIMATE2 = 4;
constexpr std::uint16_t KENTTA_FIR_SHOOTING = 5;
constexpr std::uint16_t KENTTA_SEC_CONTROL = 6;
constexpr std::uint16_t KENTTA_SEC_ESTIMATE1 = 7;
constexpr std::uint16_t KENTTA_SEC_ESTIMATE2 = 8;
constexpr std::uint16_t KENTTA_SEC_SHOOTING = 9;
constexpr std::uint16_t KENTTA_FISCODE = 12;
constexpr std::uint16_t KENTTA_FISPOINTS = 13;
constexpr std::uint16_t KENTTA_YEAROFBIRTH = 14;  // with the month and day of birth
constexpr std::uint16_t KENTTA_GENDER = 15;
constexpr std::uint16_t KENTTA_TIMEPOINTS = 17;
constexpr std::uint16_t KENTTA_FIR_ESTPOINTS = 18;
constexpr std::uint16_t KENTTA_SEC_ESTPOINTS = 19;
constexpr std::uint16_t KENTTA_RACEPOINTS = 20;
constexpr std::uint16_t KENTTA_STATRESULT = 21;
constexpr std::uint16_t KENTTA_RANKPOINTS = 22;
constexpr std::uint16_t KENTTA_PENALTIES_DONE = 24;
constexpr std::uint16_t KENTTA_PARTS = 27;
constexpr std::uint16_t KENTTA_COURSE = 28;
constexpr std::uint16_t KENTTA_VARIETY = 29;  // own course variant: status bit 19 with the course
constexpr std::uint16_t KENTTA_INFO = 30;
constexpr std::uint16_t KENTTA_PERSONBEST = 31;
constexpr std::uint16_t KENTTA_RACEDAYS = 32;
constexpr std::uint16_t KENTTA_NAME = 99;
constexpr std::uint16_t KENTTA_LISENCE = 101;
constexpr std::uint16_t KENTTA_CLUBNAME = 102;
constexpr std::uint16_t KENTTA_PENALTY = 106;  // time credit
constexpr std::uint16_t KENTTA_ROUNDS = 114;
constexpr std::uint16_t KENTTA_PAIR = 118;
// Numbers of class fields in record messages.
constexpr std::uint16_t SARJAKENTTA_HYROXPHASE = 47;
constexpr std::uint16_t SARJAKENTTA_CLUNIQID = 49;
constexpr std::uint16_t SARJAKENTTA_RACEDATE = 50;
constexpr std::uint16_t SARJAKENTTA_BESTSEQFIELDS = 51;
constexpr std::uint16_t SARJAKENTTA_PRECISION = 52;
constexpr std::uint16_t SARJAKENTTA_SECTOR = 53;
constexpr std::uint16_t SARJAKENTTA_POINTGROUP = 54;
constexpr std::uint16_t SARJAKENTTA_RELAYGROUP = 55;
constexpr std::uint16_t SARJAKENTTA_CODEX = 56;
constexpr std::uint16_t SARJAKENTTA_SUMCLASS = 58;    // the total a class is summed into
constexpr std::uint16_t SARJAKENTTA_KENTTALAJI = 59;  // athletics: wind, bar height, rounds, finalists
constexpr std::uint16_t SARJAKENTTA_TEAMSIZE = 60;    // the part count of a total
constexpr std::uint16_t SARJAKENTTA_SCHEMA = 61;
constexpr std::uint16_t SARJAKENTTA_SEQNO = 65;  // display order
constexpr std::uint16_t SARJAKENTTA_CLASS = 66;
constexpr std::uint16_t SARJAKENTTA_LEGS = 67;
constexpr std::uint16_t SARJAKENTTA_CLASSNAME = 69;
constexpr std::uint16_t SARJAKENTTA_TECHNIQUE = 70;
constexpr std::uint16_t SARJAKENTTA_DISTANCE = 71;
constexpr std::uint16_t SARJAKENTTA_FIRSTSTART = 72;
constexpr std::uint16_t SARJAKENTTA_FIRSTBIB = 73;
constexpr std::uint16_t SARJAKENTTA_INTERVAL = 74;
constexpr std::uint16_t SARJAKENTTA_PARALLEL = 75;
constexpr std::uint16_t SARJAKENTTA_FEE = 76;
constexpr std::uint16_t SARJAKENTTA_LATEFEE = 77;
constexpr std::uint16_t SARJAKENTTA_STARTPLACE = 78;
constexpr std::uint16_t SARJAKENTTA_STATUS = 79;
constexpr std::uint16_t SARJAKENTTA_CLASSTRACK = 80;
constexpr std::uint16_t SARJAKENTTA_BASEPOINTS = 81;
constexpr std::uint16_t SARJAKENTTA_PENALTYPOINTS = 82;
constexpr std::uint16_t SARJAKENTTA_PENALTYBASE = 83;
constexpr std::uint16_t SARJAKENTTA_FASTEST = 84;
constexpr std::uint16_t SARJAKENTTA_SLOWEST = 85;
constexpr std::uint16_t SARJAKENTTA_INTERMEDPOINTS = 86;
constexpr std::uint16_t SARJAKENTTA_CLASSGROUP = 87;  // heat group
constexpr std::uint16_t SARJAKENTTA_CRITTIME = 88;
constexpr std::uint16_t SARJAKENTTA_FIRSTLAPLEN = 89;
constexpr std::uint16_t SARJAKENTTA_LAPLENGTH = 90;
constexpr std::uint16_t SARJAKENTTA_LASTLAPLEN = 91;
constexpr std::uint16_t SARJAKENTTA_TOTALLAPS = 92;
constexpr std::uint16_t SARJAKENTTA_SPORTTYPE = 93;
constexpr std::uint16_t SARJAKENTTA_LEGNUMBER = 95;
// Ends a list of field numbers.
constexpr std::uint16_t KENTAT_LOPPU = 0xFFFF;

// One row of the field tables: kind bits (low four bits 1 competitor field,
// 2 class field, 3 container; high four bits the class record type of a
// sport's own field), value form (1 text, 2 number), Finnish description,
// tag length (-1 in the end row) and XML tag.
struct Tietokentta {
  std::uint8_t laji;
  std::uint8_t muoto;
  const char* kuvaus;
  std::int16_t tagin_pituus;
  const char* tagi;
};
// Field numbers 0-127 (119 is the end row, 120-127 empty) and the computed
// result columns 200-239.
extern const Tietokentta tietokentat[128];
extern const Tietokentta lisakentat[40];

// Kind of a field number (low four bits of its row): 1 competitor field,
// 2 class field, 3 container element, 0 none (also 128-199 and negatives).
int Tietokentan_Laji(int numero);
// The row of a field number (0-127 and 200-239), nullptr for the others.
const Tietokentta* Tietokentan_Rivi(int numero);
// The description of a field number; empty for a number without one.
const char* Tietokentan_Kuvaus(int numero);
// The default column title of a field (0-127 and 200-239): its description
// without a leading "Kilpailijan " or "Sarjan ", first letter in upper case,
// NUL-terminated into `otsikko`; its length. Another number writes nothing
// and gives 0.
int Kentan_Otsikko(char* otsikko, int numero);

// One entry of the tag index: a field number of the first table and its tag.
struct Kenttahakemiston_Tietue {
  std::uint16_t numero;
  const char* tagi;
};
// The tags of the first table sorted without regard to letter case, ended by
// a zeroed entry; nullptr and 0 until built.
extern Kenttahakemiston_Tietue* kenttahakemisto;
extern int kenttahakemiston_koko;

// Builds the tag index (a second call builds it anew); the number of entries,
// -1 when there was no memory (the index then stays empty).
int Rakenna_Kenttahakemisto();
void Vapauta_Kenttahakemisto();
// Comparisons of the index in the form qsort and bsearch take: two entries,
// and a NUL-terminated key text with an entry; letter case does not count.
int Vertaa_Tietueiden_Tekstit(const void* a, const void* b);
int Vertaa_Avain_Tietueeseen(const void* avain, const void* tietue);
// The field number of a tag of the first table by binary search of the
// index, in any letter case; -1 for an unknown tag or without an index.
int Etsi_Tagin_Kentta(const char* tagi);

// Writes "<tag>" / "</tag>" of a field number at the position and returns the
// position after it; nothing is terminated. The tag is the row's for 0-127
// and 200-239, the caller's text for a negative number or 128-199.
char* Kirjoita_Alkutagi(char* kohta, int numero, const char* tagi);
char* Kirjoita_Lopputagi(char* kohta, int numero, const char* tagi);
// 1 when a '/' comes before the first '>' within the length of a tag's text
// (the text after its '<'): a closing or self-closing tag; else 0.
int Onko_Itsesulkeva_Tagi(const char* tagi, int pituus);
