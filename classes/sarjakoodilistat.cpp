/*
 * Fills the combo and list boxes of the class dialogs, either from fixed code tables or from the
 * class table. Two helpers do the work: Tayta copies a code table into a combo box and selects a
 * row, and Lisaa_Sarjat walks the classes in order and adds those a given condition accepts. The
 * public fill functions choose the table or the condition. Items carry their code or class index
 * as item data, and a choice should be read from there, because a sorted box changes the
 * positions. A box is emptied before it is filled, and nothing is remembered between calls.
 */
#include "classes/sarjakoodilistat.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"

// Ends at a negative code, because 0 is a real choice here. The rows stand in display order, not
// in code order.
const Koodinimi Lajikoodit[] = {
    {0, "Ei määritetä tarkemmin"},
    {1, "Maastohiihto"},
    {20, "Suunnistus"},
    {40, "Aikaa ja Sakkoja"},
    {90, "Uinti"},
    {100, "Yleisurheilu"},
    {50, "Pikaluistelu"},
    {60, "Hirvenhiihto"},
    {70, "Pyöräily"},
    {30, "Triathlon"},
    {80, "Soutu"},
    {110, "Hyrox"},
    {10, "Kuntoilu, ei ajanottoa"},
    {-1, nullptr},
};

const Koodinimi Sarjatyypit[] = {
    {0, "Normaali kilpailusarja"},
    {1, "Seuran/joukkueen yhteistulos"},
    {2, "Urheilijan kokonaistulos"},
    {3, "Viesti/parisprinttijoukkueen sarja"},
    {4, "Osuuden sarja, viesti/parisprintti"},
    {14, "Sarja joukkueiden miehistöille"},
    {15, "Virtuaalisarja, osatuloksien tekoon"},
    {-1, nullptr},
};

// In this table the row number equals the code, and the rows are inserted by position to keep it
// so even in a sorted box.
const Koodinimi Eratasot[] = {
    {0, "Ei eriä"},
    {1, "Karsinta"},
    {2, "Alkuerä"},
    {3, "(Jatkoerä)"},
    {4, "Neljänneserä"},
    {5, "Välierä"},
    {6, "Finaali"},
    {7, "Kokonaistulos"},
    {-1, nullptr},
};

// The row is not the code: code 7 stands on row 3. There is no code 0, so a class with 0 gets the
// first row, "Oma kaava".
const Koodinimi Pistekaavat[] = {
    {1, "Oma kaava"},
    {2, "Suoraan sijaluku (maastojuoksu)"},
    {3, "Hiihdon MC, max 50"},
    {7, "Yleisurheilun IAAF-pisteet"},
    {8, "SUL:n pisteet (yu)"},
    {4, "Seuraluokittelu (hiihto)"},
    {5, "Hopeasompa (2020)"},
    {6, "Pikaluistelun aikapisteet"},
    {9, "Hirvenhiihdon aikapisteet"},
    {10, "Hiihdon MC, vanha max 30"},
    {15, "Pisteitä ei summata"},
    {-1, nullptr},
};

const Koodinimi Summaustavat[] = {
    {0, "Lopputulosten summa"},
    {1, "Pisteiden summa"},
    {2, "Sijapisteiden summa"},
    {3, "Tulospisteiden summa"},
    {4, "Keskihajonta"},
    {-1, nullptr},
};

const Koodinimi Joukkuekohdistukset[] = {
    {9, "Piiri/Maa tunnuksella"},
    {10, "Seuran nimellä (seura-kenttä)"},
    {7, "Joukkue-ID:llä"},
    {8, "Joukkueen nimellä (nimi-kenttä)"},
    {4, "Infokentän mukaan"},
    {2, "Kilpailunumeron mukaan"},
    {-1, nullptr},
};

const Koodinimi Yksilokohdistukset[] = {
    {0, "Lisenssinumerolla"},
    {1, "FIS-koodilla"},
    {2, "Kilpailunumeron mukaan"},
    {3, "Nimen perusteella"},
    {4, "Infokentän mukaan"},
    {-1, nullptr},
};

namespace {

// Discipline codes are unique over the families, so one code names one row.
const Koodinimi hiihdon_alalajit[] = {
    {11, "Väliaikalähtö"}, {5, "Yhteislähtö"}, {6, "Viesti"},   {4, "Sprinttihiihto"}, {7, "Formulahiihto"},
    {8, "Parisprintti"},   {9, "Prologi"},     {10, "Pursuit"}, {12, "XCX"},           {99, "Aseta ala-laji"},
    {0, nullptr},
};
// Discipline tables end at code 0 instead of a negative one, and their last choice is the row with
// code 99.
const Koodinimi suunnistuksen_alalajit[] = {
    {11, "Väliaikalähtö"}, {5, "Yhteislähtö"}, {6, "Viesti"}, {99, "Aseta ala-laji"}, {0, nullptr},
};
const Koodinimi triathlonin_alalajit[] = {
    {40, "Sprintti"}, {41, "Olympia"}, {42, "Puolimatka"}, {43, "Täysimatka"},
    {44, "Viesti"},   {99, "Aseta ala-laji"}, {0, nullptr},
};
// Codes shared with skiing (5, 6, 9 and 10) carry the same names there. The ski sprint has a code
// of its own here, 34 against 4, and a new row should keep to the same rule.
const Koodinimi sakkolajien_alalajit[] = {
    {31, "Hudit aikasakkona"}, {32, "Hudit sakkokierroksina"}, {6, "Viesti"},
    {5, "Yhteislähtö"},        {10, "Pursuit"},                {9, "Prologi"},
    {33, "Ampumajuoksu"},      {34, "Sprinttihiihto"},         {35, "SpeedGolf"},
    {99, "Aseta ala-laji"},    {0, nullptr},
};
const Koodinimi hirvenhiihdon_alalajit[] = {
    {1, "Perus, yhdet arviot/ammunnat"}, {2, "Tuplahirvenhiihto"}, {3, "Hirvikävely"}, {99, "Aseta ala-laji"},
    {0, nullptr},
};
const Koodinimi pyorailyn_alalajit[] = {
    {36, "Ratapyöräily"}, {37, "Maastopyöräily"}, {38, "Maantiepyöräily"}, {99, "Aseta ala-laji"}, {0, nullptr},
};
const Koodinimi yleisurheilun_alalajit[] = {
    {25, "Keihäs"},       {27, "Kiekko"},       {21, "Kolmiloikka"},    {22, "Korkeus"},
    {26, "Kuula"},        {28, "Moukari"},      {23, "Pituushyppy"},    {24, "Seiväs"},
    {20, "Ratajuoksu"},   {17, "Aitajuoksu"},   {18, "Kävely"},         {19, "Moniottelu"},
    {30, "Maastojuoksu"}, {29, "Maratonjuoksu"}, {16, "Viestijuoksu"},  {15, "Backyard Ultra"},
    {99, "Aseta ala-laji"}, {0, nullptr},
};
const Koodinimi hyroxin_alalajit[] = {
    {111, "Hyrox open"}, {112, "Hyrox pro"}, {113, "Hyrox couple"}, {114, "Hyrox relay"}, {99, "Aseta ala-laji"},
    {0, nullptr},
};

// The end of a list: a negative code, or for disciplines a code of 0 or below.
bool Listan_Loppu(const Koodinimi& rivi, bool alalajit) { return rivi.koodi < 0 || (alalajit && rivi.koodi <= 0); }

// The default row is an index into the table, not into the box, and is used when no row has the
// wanted code. A negative default with no match leaves the box without a selection. Returns the
// number of rows added.
int Tayta(HWND yhdistelma, const Koodinimi* lista, int koodi, int oletusrivi, bool insertoi, bool alalajit) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  int valittava = oletusrivi;
  int lisatty = 0;
  for (int i = 0; !Listan_Loppu(lista[i], alalajit); ++i) {
    const LPARAM teksti = reinterpret_cast<LPARAM>(lista[i].nimi);
    // CB_INSERTSTRING puts the row at the given place even in a sorted box; CB_ADDSTRING lets a
    // sorted box choose the place.
    const LRESULT paikka = insertoi ? SendMessage(yhdistelma, CB_INSERTSTRING, static_cast<WPARAM>(i), teksti)
                                    : SendMessage(yhdistelma, CB_ADDSTRING, 0, teksti);
    // A refused row is left out and the rest are still tried; the negative result must not be used
    // as a position.
    if (paikka < 0) continue;
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(paikka), lista[i].koodi);
    ++lisatty;
    if (lista[i].koodi == koodi) valittava = i;
  }
  if (valittava >= 0) {
    // The name, not the position, finds the row: a sorted box has its own order.
    const LRESULT loydetty = SendMessage(yhdistelma, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(lista[valittava].nimi));
    if (loydetty >= 0) SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(loydetty), 0);
  }
  SendMessage(yhdistelma, CB_SHOWDROPDOWN, FALSE, 0);
  return lisatty;
}

// Adds every class in class order that qualifies, as its code with the class
// index as item data, until the box refuses one. Works for list and combo
// boxes alike through the given add and set-data messages.
template <class Ehto>
int Lisaa_Sarjat(HWND ruutu, UINT lisays, UINT tieto, Ehto kelpaa) {
  int lisatty = 0;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  // The walk ends at a class not in use, on coming back to the first one, or after as many rounds
  // as there are classes, so a broken order cannot keep it going.
  for (int s = ensimmainen, kierros = 0; Sarja_Kaytossa(s) && kierros < Sarjojen_Maara(); ++kierros) {
    if (kelpaa(s)) {
      char koodi[9];
      Sarjakoodin_Teksti(koodi, sarjat[s].Class);
      const LRESULT paikka = SendMessage(ruutu, lisays, 0, reinterpret_cast<LPARAM>(koodi));
      // A full box would refuse the later classes too, so the walk stops here and the count covers
      // those added.
      if (paikka < 0) break;
      SendMessage(ruutu, tieto, static_cast<WPARAM>(paikka), s);
      ++lisatty;
    }
    s = Anna_Seuraava_Sarja(s);
    if (s == ensimmainen) break;
  }
  return lisatty;
}

// Empties the list box and fills it with the qualifying classes.
template <class Ehto>
int Tayta_Sarjalista(HWND dialogi, int lista_id, Ehto kelpaa) {
  HWND lista = GetDlgItem(dialogi, lista_id);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  return Lisaa_Sarjat(lista, LB_ADDSTRING, LB_SETITEMDATA, kelpaa);
}

// A class record other than the competition's header.
bool Sarjan_Tietue(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja); }

}  // namespace

// Families 0, 10, 50, 80 and 90 have no disciplines and give nullptr, which Tayta_Alalajit
// handles. A new family with disciplines needs a case here as well as a row in Lajikoodit.
const Koodinimi* Alalajikoodit(int laji) {
  switch (laji) {
    case 1: return hiihdon_alalajit;
    case 20: return suunnistuksen_alalajit;
    case 30: return triathlonin_alalajit;
    case 40: return sakkolajien_alalajit;
    case 60: return hirvenhiihdon_alalajit;
    case 70: return pyorailyn_alalajit;
    case 100: return yleisurheilun_alalajit;
    case 110: return hyroxin_alalajit;
    default: return nullptr;
  }
}

// For tables that end at a negative code. A discipline table must not be passed here: its closing
// 0 would be taken as a row and the reading would go on past the end.
int Tayta_Koodilista(HWND yhdistelma, const Koodinimi* lista, int koodi, int oletusrivi, bool insertoi) {
  return Tayta(yhdistelma, lista, koodi, oletusrivi, insertoi, false);
}

// An unknown code selects row 1, "Maastohiihto"; code 0 has a row of its own and is found
// normally.
int Tayta_Lajit(HWND yhdistelma, int laji) { return Tayta_Koodilista(yhdistelma, Lajikoodit, laji, 1); }
// Inserted at their places: the levels keep their order in a sorted box.
int Tayta_Eratasot(HWND yhdistelma, int taso) { return Tayta_Koodilista(yhdistelma, Eratasot, taso, 0, true); }
int Tayta_Pistekaavat(HWND yhdistelma, int kaava) { return Tayta_Koodilista(yhdistelma, Pistekaavat, kaava, 0); }
int Tayta_Summaustavat(HWND yhdistelma, int tapa) { return Tayta_Koodilista(yhdistelma, Summaustavat, tapa, 0); }
// There is no code 0 here: a class with 0 is shown on the first row, code 9.
int Tayta_Joukkuekohdistukset(HWND yhdistelma, int tapa) {
  return Tayta_Koodilista(yhdistelma, Joukkuekohdistukset, tapa, 0);
}
int Tayta_Yksilokohdistukset(HWND yhdistelma, int tapa) {
  return Tayta_Koodilista(yhdistelma, Yksilokohdistukset, tapa, 0);
}

int Tayta_Alalajit(HWND yhdistelma, std::int16_t sarja, int laji) {
  const Koodinimi* lista = Alalajikoodit(laji);
  // The box gets one explaining row with data 0, but the result is 0, so the caller can tell that
  // there are no disciplines to choose from.
  if (lista == nullptr) {
    SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
    const LRESULT paikka = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Ei ala-lajeja"));
    if (paikka >= 0) {
      SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(paikka), 0);
      SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(paikka), 0);
    }
    return 0;
  }
  // Record 0 too: the header holds the discipline new classes get.
  const int alalaji = Sarja_Kelpaa(sarja) ? sarjat[sarja].Sporttype_Discipline : -1;
  // A discipline the table lacks selects its first row: code 44 from triathlon, with family 1,
  // shows "Väliaikalähtö". The -1 for an invalid class does the same.
  return Tayta(yhdistelma, lista, alalaji, 0, false, true);
}

// Lists the heat classes of the same group and the same leg, the class itself included.
int Tayta_Eraryhman_Sarjat(std::int16_t sarja, HWND dialogi, int lista_id) {
  const int ryhma = Sarjan_Tietue(sarja) ? sarjat[sarja].ClassGroup : 0;
  const int osuus = Sarjan_Tietue(sarja) ? sarjat[sarja].Legnumber : 0;
  return Tayta_Sarjalista(dialogi, lista_id, [&](int s) {
    // Group 0 means no group; without the first test all ungrouped classes with the same leg would
    // match one another.
    return ryhma != 0 && sarjat[s].ClassGroup == ryhma && sarjat[s].Legnumber == osuus;
  });
}

int Tayta_Viestiryhman_Osuussarjat(std::int16_t sarja, HWND dialogi, int lista_id) {
  const int ryhma = Sarjan_Tietue(sarja) ? sarjat[sarja].RelayGroup : 0;
  return Tayta_Sarjalista(dialogi, lista_id, [&](int s) {
    // The leg test leaves out the classes of the group that have no leg number.
    return ryhma != 0 && sarjat[s].RelayGroup == ryhma && sarjat[s].Legnumber != 0;
  });
}

// The source classes point to their summary class: with a Cluniqid of 12, those whose SumClass is
// 12 are listed.
int Tayta_Joukkueen_Lahdesarjat(std::int16_t sarja, HWND dialogi, int lista_id) {
  const int tyyppi = Sarjan_Tietue(sarja) ? Sarjan_Tyyppi(sarjat[sarja]) : -1;
  // Other types, and an index that is no class, get an empty list. Without this test an id of 0
  // would match classes whose SumClass is 0.
  const bool summataan = tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS;
  const int id = Sarjan_Tietue(sarja) ? sarjat[sarja].Cluniqid : 0;
  return Tayta_Sarjalista(dialogi, lista_id,
                          [&](int s) { return summataan && s != sarja && sarjat[s].SumClass == id; });
}

int Tayta_Aikalajisarjat(HWND yhdistelma, int sarja, int valinnat) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  const int lisatty = Lisaa_Sarjat(yhdistelma, CB_ADDSTRING, CB_SETITEMDATA, [&](int s) {
    const bool virtuaali = Sarjan_Tyyppi(sarjat[s]) == SARJATYYPPI_VIRTUAALI;
    // Virtual classes are dropped just when the caller sets the flag; otherwise they count like
    // other classes judged by time.
    return Sarja_Ajan_Mukaan(sarjat[s]) && !(virtuaali && (valinnat & AIKALAJIT_EI_VIRTUAALISIA));
  });
  // Looked up by its data: in a sorted box the items move as others come.
  LRESULT valittava = 0;
  for (LRESULT i = 0; sarja > 0 && i < lisatty; ++i)
    if (SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == sarja) valittava = i;
  if (lisatty > 0) SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(valittava), 0);
  return lisatty;
}

int Tayta_Koontisarjat(HWND yhdistelma, int sarja) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  const LRESULT uusi = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(KOONTISARJA_UUSI));
  // Without the "new" row the box would have no fallback to select, so filling stops here.
  if (uusi < 0) return 0;
  SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(uusi), 0);
  // The count includes the "new" row, so 1 means that no virtual class judged by time was added.
  const int lisatty = 1 + Lisaa_Sarjat(yhdistelma, CB_ADDSTRING, CB_SETITEMDATA, [](int s) {
    return Sarja_Ajan_Mukaan(sarjat[s]) && Sarjan_Tyyppi(sarjat[s]) == SARJATYYPPI_VIRTUAALI;
  });
  // By its data, as the items of a sorted box move; "..uusi" (data 0) when
  // the class is not in the box.
  LRESULT valittava = -1;
  LRESULT uuden_rivi = -1;
  // Searched after the filling is done, since in a sorted box a later class can push the "new" row
  // down.
  for (LRESULT i = 0; i < lisatty; ++i) {
    const LRESULT data = SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (data == 0 && uuden_rivi < 0) uuden_rivi = i;
    if (sarja > 0 && data == sarja && valittava < 0) valittava = i;
  }
  SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(valittava >= 0 ? valittava : uuden_rivi), 0);
  return lisatty;
}
