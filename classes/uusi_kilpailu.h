// The new-competition wizard UUSI_KILPAILU: race id, name, date and the
// settings of the header record (the template of every new class), then one
// class per ticked sex and age through Perusta_Kilpailun_Sarja.
#pragma once
#include "platform/types.h"

// Controls of the wizard.
constexpr int UUSI_NAISET = 2049;
constexpr int UUSI_MIEHET = 2050;
constexpr int UUSI_VALITTU = 2051;
constexpr int UUSI_ETULIITE = 2052;
constexpr int UUSI_RASTIT_POIS = 2053;
constexpr int UUSI_PAATE = 2054;
constexpr int UUSI_MIESTEN_SANA = 2055;
constexpr int UUSI_OSALAHTOJA = 2056;
constexpr int UUSI_OSUUKSIA = 2057;
constexpr int UUSI_PARISPRINTTI = 2058;
constexpr int UUSI_RATKAISEVA_SIJA = 2059;
constexpr int UUSI_FINAALIERIA = 2060;
constexpr int UUSI_NAISTEN_SANA = 2061;
constexpr int UUSI_ERILLAAN = 2303;
constexpr int UUSI_PAIVA = 1244;
constexpr int UUSI_KUUKAUSI = 1245;
constexpr int UUSI_VUOSI = 1246;
constexpr int UUSI_LAHTOVALI = 3043;
constexpr int UUSI_YHTAAIKAA = 3044;
constexpr int UUSI_TYYLI = 3053;
constexpr int UUSI_MAKSU = 3050;
constexpr int UUSI_JALKIMAKSU = 3051;
constexpr int UUSI_MATKA = 3052;
constexpr int UUSI_METREINA = 1505;
constexpr int UUSI_LAJI = 1794;
constexpr int UUSI_ALALAJI = 1795;
constexpr int UUSI_ERATASO = 1805;
constexpr int UUSI_NRO_SATAT = 1210;          // "Nrot  1xx, 2xx, 3xx"
constexpr int UUSI_NRO_OSUUS_LOPUSSA = 1211;  // "xx1, xx2, xx3"
constexpr int UUSI_NRO_SAMA = 1212;           // "Sama numero "
constexpr int UUSI_NRO_SEKA = 1213;           // "Sekanumerointi"
constexpr int UUSI_NRO_KYMMENET = 1214;       // "10x, 20x, x"
constexpr int UUSI_SPORTID = 1807;
constexpr int UUSI_FISKOODI = 1808;
constexpr int UUSI_NUMERO = 1809;
constexpr int UUSI_NIMI_KOHDISTUS = 1810;
constexpr int UUSI_LISTA = 1436;
constexpr int UUSI_PERUSTA = 1650;
constexpr int UUSI_TUNNUS = 3060;
constexpr int UUSI_NIMI = 3061;
// The age boxes, in the order they are processed: 8..20, 21 (the open
// class), 22, 23, 35, 40..80 by fives.
constexpr int UUSI_IKARUUTUJA = 26;
// The control of the age box at index 0..25.
int Uuden_Kilpailun_Ikaruutu(int indeksi);
// The age of the box at index 0..25.
int Uuden_Kilpailun_Ika(int indeksi);

// "Perusta rastitut sarjat" sends the dialog one such command per ticked
// age: the age in the high word, the kind (family << 16 | discipline) as lParam.
constexpr int UUSI_IKAKOMENTO = 377;

// Dialog procedure of UUSI_KILPAILU (modal, parameter 0); ends with 1.
INT_PTR DlgUusiKilpailu(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Registers the wizard's template.
void Rekisteroi_Uuden_Kilpailun_Dialogi();
