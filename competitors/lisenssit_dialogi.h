// The registration desk LISENSSIT: entries from the licence register, the
// competitors of a class, and the form routines the other entry dialogs on
// the same template share.
#pragma once
#include "platform/types.h"

struct Lisenssitieto;

// Controls of LISENSSIT (the e-mail and clipboard entries use the same ids).
constexpr int LIS_HAE_LISENSSI = 1;       // "Hae &Lis.nroa", the default button
constexpr int LIS_SARJA = 201;            // combo box of the class; item data the class
constexpr int LIS_KORJAA = 177;           // "&Korjaa"
constexpr int LIS_POISTA = 179;           // "&Poista"
constexpr int LIS_VALMIS = 223;           // "&Done"
constexpr int LIS_LISENSSI = 502;         // licence number
constexpr int LIS_NUMERO = 503;           // bib of the entry
constexpr int LIS_ILMOITA = 504;          // "&Ilmoita"
constexpr int LIS_FISKOODI = 505;
constexpr int LIS_VUOSI = 506;            // birth year
constexpr int LIS_SEURA = 507;
constexpr int LIS_NIMI = 508;
constexpr int LIS_MAA = 509;              // country or district
constexpr int LIS_TRIM = 510;             // "&Trim"
constexpr int LIS_NAINEN = 511;
constexpr int LIS_MIES = 512;
constexpr int LIS_REKISTERIRIVIT = 513;   // register lines, or the race's competitors by name
constexpr int LIS_SEURAHAKU = 514;        // club search text
constexpr int LIS_HAE_SEURA = 515;        // "&Hae"
constexpr int LIS_SWAP = 516;             // "&Swap"
constexpr int LIS_HAE_NIMELLA = 531;      // "Hae &Nimellä"
constexpr int LIS_KISAN_SARJA = 532;      // class code of the competitor shown
constexpr int LIS_KISAN_NIMI = 534;       // name of the competitor shown, also the name search text
constexpr int LIS_KISAN_NUMERO = 535;     // bib of the competitor shown
constexpr int LIS_ARVONTARYHMA = 640;     // 0..250
constexpr int LIS_LYHIN = 1108;           // shortest club search text
constexpr int LIS_KAIKKIAAN = 1170;       // competitor slots in use
constexpr int LIS_SARJAN_KILPAILIJAT = 1268;  // the class's competitors; item data the slot
constexpr int LIS_TUNNISTE1 = 1300;
constexpr int LIS_TUNNISTE2 = 1301;
constexpr int LIS_NUMERO_PYSYY = 1413;    // "Nroa ei saa vaihtaa"
constexpr int LIS_VIRTUAALIRUUDUT = 3200; // + class index: one box per virtual class

// Rows of 513 that are the race's competitors (the name search) carry
// -2 - slot as item data; the other rows carry 0 or more.
constexpr LRESULT Kilpailijarivin_Data(int karsina) { return -2 - static_cast<LRESULT>(karsina); }
constexpr int Kilpailijarivin_Karsina(LRESULT data) { return static_cast<int>(-2 - data); }

// Dialog procedure of LISENSSIT (command 1035).
INT_PTR DlgLisenssit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template LISENSSIT.
void Rekisteroi_Lisenssidialogi();

// Shows the race's competitor: class code, name and bib (cleared for a
// negative slot); without vain_perus also birth year, FIS code, sex, tags,
// draw group, the slots in use and the virtual-class boxes. 0, -1 for a slot
// that is not in use (the fields cleared).
int Nayta_Kisan_Kilpailija(HWND dialogi, int karsina, int vain_perus);
// Fills the form from a register athlete and proposes the bib; the athlete's
// age class (when there is one) becomes the current class. The slot of the
// competitor that already has the licence number, or -1.
int Nayta_Lisenssitieto(const Lisenssitieto* tieto, HWND dialogi, int sarja);
// The race's slots in use into the desk's count (LIS_KAIKKIAAN).
void Nayta_Paikat(HWND dialogi);
// Asks the main window to make the competitor the current one.
void Tee_Nykyiseksi(int karsina);
// The competitor the buttons of the desk act on (-1 none).
int Nakyva_Kilpailija(HWND dialogi);
void Aseta_Nakyva_Kilpailija(HWND dialogi, int karsina);
// Puts a tag code (normalised in place) into tag field 1, or into field 2
// when field 1 holds another code. 1 or 2 the field it went to; 0 an empty
// code or one that either field already holds.
int Aseta_Tunniste_Kenttaan(HWND dialogi, int kentta1, int kentta2, char* koodi);
// "Hae &Nimellä": the race's competitors whose names begin with the text of
// 534 into 513, marked as above; their count.
int Hae_Kisan_Nimella(HWND dialogi);
// The draw group of field 640 limited to 0..250; it also becomes the draw
// group of new entries.
int Lue_Arvontaryhma(HWND dialogi);
// The bib to offer for a new entry of the class: below the smallest bib of a
// drawn class, else above the highest bib of the race. Written into field
// 503 unless "Nroa ei saa vaihtaa" is checked; the bib.
int Ehdota_Ilmoittautujan_Numero(HWND dialogi, int sarja);
// "&Ilmoita" of a form on these control ids: the competitor made from the
// form's fields, as the desk enters one (the clipboard entries use it too).
void Ilmoita_Lomakkeelta(HWND dialogi);
