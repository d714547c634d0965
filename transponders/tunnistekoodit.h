// Tag identifiers into tag code texts: every reader hands its tag as bytes
// of its own form (decimal digit text, BCD or binary); the decoding settings
// of the port (Kellolaite) or the general ones (oletuslaite, port -1) say
// how to read them, how many bytes to use, how many hexadecimal digits to
// drop and how to print the number.
#pragma once
#include <cstddef>
#include <cstdint>

#include "devices/kellolaitteet.h"
#include "platform/types.h"

// The bytes as a number: decimal digit text (coding 0; any other character
// counts as digit 0), BCD (coding '0'; halves above 9 as they are) or
// big-endian binary (any other coding; the last eight bytes count). Then
// one 4-bit digit dropped from the low end per shift step (divided toward
// zero by 16, in BCD by 10). n below 1 gives 0.
std::int64_t Tunnisteen_Lukuarvo(const unsigned char* tavut, int n, int koodaus, int shift);

// The bytes of an identifier that are used: the last `tavuja` of a longer
// one. Moves *tunniste to the first byte used and returns their number.
int Tunnisteen_Kaytetyt_Tavut(const unsigned char** tunniste, int pituus, int tavuja);

// The coding the FEIG/OBID record parsers pass: the port's setting, with
// "No changes" (16) the record's own indication.
int Lukijan_Tietueen_Koodaus(int asetus, int tietueen_koodaus);

// A tag number as its code text: upper-case hexadecimal with output form
// '4'; else decimal, without leading zeros when [Oletus] Tunnistinetunollat
// is on, otherwise zero-padded to 19 digits.
void Muotoile_Tunniste(char* teksti, std::size_t koko, std::int64_t arvo, std::uint8_t tulostus);

// The settings of port `portti` (0-based); -1, or an index outside the
// table, gives the general settings.
Laiteasetukset& Tunnisteasetukset(int portti);

// Unpacks the identifiers of a binary tag report (`raportti`, `pituus`
// bytes) into `lista`: for every record a length byte and the decimal code
// text, a 0 byte at the end. At most `maksimi` records. Returns their
// number, -1 when the command code is not 0x22, -2 when the records carry no
// identifiers (the list is then left as it was). A record that does not lie
// wholly in the report, or a list that is full, ends the unpacking.
int Pura_Tunnisteraportti(int portti, unsigned char* lista, std::size_t koko, const unsigned char* raportti, int pituus,
                          int maksimi);

// The workbench dialog TRANSPONDER_SETUP, opened with a port index or -1.
INT_PTR DlgTransponderSetup(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Its template (resources/tunnistekoodit_dialogi.cpp) and controls.
void Rekisteroi_Tunnistekoodidialogi();
constexpr int TUNNISTIN_TEKSTI = 1751;        // "Text from reader"
constexpr int TUNNISTIN_NORMAALI = 1752;      // input form "Normal"
constexpr int TUNNISTIN_HEKSA = 1753;         // input form "Hexa"
constexpr int TUNNISTIN_ASCII = 1754;         // coding radios
constexpr int TUNNISTIN_BINAARI = 1755;
constexpr int TUNNISTIN_BCD = 1756;
constexpr int TUNNISTIN_EI_MUUTOSTA = 1757;
constexpr int TUNNISTIN_KOODAA = 1758;        // "Code"
constexpr int TUNNISTIN_KOODATTU = 1759;
constexpr int TUNNISTIN_TAVUT = 1760;         // "Length in Bytes (HW)"
constexpr int TUNNISTIN_LEIKKAA = 1761;       // "Cut"
constexpr int TUNNISTIN_LEIKATTU = 1762;
constexpr int TUNNISTIN_SHIFT = 1763;         // nibbles at the end
constexpr int TUNNISTIN_SIIRRA = 1764;        // "Shift"
constexpr int TUNNISTIN_SIIRRETTY = 1765;
constexpr int TUNNISTIN_NUMEERINEN = 1766;    // output "Numeric"
constexpr int TUNNISTIN_HEKSATULOSTUS = 1767; // output "Hexa"
constexpr int TUNNISTIN_ETUNOLLAT = 1768;     // "Drop leading zeros"
constexpr int TUNNISTIN_PUDOTA = 1769;        // "Drop"
constexpr int TUNNISTIN_PUDOTETTU = 1770;
constexpr int TUNNISTIN_ALKU = 1771;          // "Start position", from 1
constexpr int TUNNISTIN_PITUUS = 1772;        // "Length (0=all)"
constexpr int TUNNISTIN_VIIMEISTELE = 1773;   // "Finalize"
constexpr int TUNNISTIN_LOPULLINEN = 1774;
constexpr int TUNNISTIN_TALLENNA = 1775;      // "Save"
constexpr int TUNNISTIN_EXIT = 1776;
