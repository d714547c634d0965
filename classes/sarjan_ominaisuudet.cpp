/*
 * Runs the modal property sheet that edits one record of sarjat in place. Sarjan_Ominaisuudet
 * copies the record, shows the pages and, when the sheet ends, either puts the copy back or
 * compares it with the record to find the changed fields to send. A page that is to change another
 * class must first report it through Muista_Muutettava_Sarja, so that the same choice between
 * undoing and sending covers that class too. The pages reach the open class through Arkin_Sarja
 * and the shared ominaisuustila, whose sarja returns to -1 when the sheet is done.
 */
#include "classes/sarjan_ominaisuudet.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "classes/kommentit.h"
#include "classes/sarjan_kenttalajit.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "classes/sarjataulukko.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/lajialustus.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "splits/valiaikapisteet.h"

Ominaisuustila ominaisuustila;

namespace {

constexpr std::uint16_t LOPPUMERKKI = 65535;


// Compares the bytes at the offsets of two records.
class Vertailu {
 public:
  Vertailu(const Sarja& uusi, const Sarja& vanha)
      : uusi_(reinterpret_cast<const unsigned char*>(&uusi)), vanha_(reinterpret_cast<const unsigned char*>(&vanha)) {}
  // Bytes are compared, not values, so one call serves numbers, texts and runs of neighbouring
  // fields; a difference after a text's NUL counts as a change too.
  bool Eroaa(std::size_t siirto, std::size_t pituus) const {
    return std::memcmp(uusi_ + siirto, vanha_ + siirto, pituus) != 0;
  }

 private:
  const unsigned char* uusi_;
  const unsigned char* vanha_;
};

#define EROAA(kentta) v.Eroaa(offsetof(Sarja, kentta), sizeof(Sarja::kentta))

struct Sivu {
  const char* pohja;
  const char* otsikko;
  DLGPROC proseduuri;
};
// The order must follow the SIVU_ indexes: aloitussivu, which the pages set from them, picks the
// start page by its position here.
const Sivu sivut[OMINAISUUSSIVUJA] = {
    {TUNNUSSIVUN_POHJA, "Tunnus", DlgSarjanNimiTiedot},
    {"SARJAN_HIENOSAATO", "Lajipiirteet", DlgSarjanHienosaato},
    {"SARJAN_MAKSU_TIEDOT", "Kilpailumaksut", DlgSarjanMaksuTiedot},
    {"SARJAN_VIESTI_TIEDOT", "Viesti", DlgSarjanViestiTiedot},
    {"SARJAN_VALIAJAT", "Väliajat", DlgSarjanValiajat},
    {"SARJAN_AMMUNTA", "Sakot", DlgSarjanAmmunta},
    {"SARJAN_RATA", "Rata/reitti", DlgSarjanRata},
    {"SARJAN_LAHTOAJAT", "Sarjan lähtöajat", DlgSarjanLahtoajat},
    {"SARJAN_KIERROSLASKENTA", "Kierrokset", DlgSarjanKierroslaskenta},
    {"SARJAN_HH", "Hirvenhiihto", DlgSarjanHh},
    {"SARJAN_PISTEET", "Yhteistulos", DlgSarjanPisteet},
    {"SARJAN_NOSTOT", "Kenttälajit", DlgSarjanNostot},
};

void Sulje_Arkin_Tila() {
  if (ominaisuustila.kirjasin != nullptr) DeleteObject(ominaisuustila.kirjasin);
  ominaisuustila.kirjasin = nullptr;
  ominaisuustila.tunnussivu = nullptr;
  ominaisuustila.valiaikasivu = nullptr;
}

// The record back as the copy has it, except what the pages changed and sent
// at once: the split-point and shooting-place tables with their counts, and
// the comment mark (the comment dialog stored and sent the comment itself).
void Palauta_Tietue(int sarja, const Sarja& kopio) {
  Sarja& s = sarjat[sarja];
  const std::uint32_t kommentti = s.LiputA & SARJA_A_KOMMENTTI;
  // The split-point table may have been remade while the sheet was open, which would make the
  // copy's pointer stale; the live pointer and count are therefore taken out before the record is
  // overwritten.
  Valiaikapiste* const pisteet = s.IntermedTable;
  const std::uint8_t pisteita = s.Intermedpoints;
  // A shooting-place table made for a sport now undone goes back; one given
  // back when the sport changed is not linked again.
  const bool sakot_nyt = sarja >= 1 && s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT;
  const bool sakot_ennen = sarja >= 1 && kopio.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT;
  // Must run before the record is overwritten, while it still links the table.
  if (sakot_nyt && !sakot_ennen) Poista_Ammuntapaikka(sarja, 0, 1, 1);
  Ammuntapaikka* const paikat = sakot_nyt ? s.Ammuntapaikat : nullptr;
  const std::int16_t paikkoja = paikat != nullptr ? s.ClassPenaltyPoints : 0;
  std::memcpy(&s, &kopio, sizeof kopio);
  s.IntermedTable = pisteet;
  s.Intermedpoints = pisteita;
  s.LiputA = (s.LiputA & ~SARJA_A_KOMMENTTI) | kommentti;
  // If both types are shooting, the live table and count stay. If only the old one is, null and 0
  // replace the copy's pointer to a table already given back. If the old type is another one, the
  // copy's bytes stand, as that sport may use the same tail.
  if (sakot_ennen) {
    s.Ammuntapaikat = paikat;
    s.ClassPenaltyPoints = paikkoja;
  }
}

// Undoes the sheet. A class moved in the display order first goes back to its
// place, so that the classes it pushed aside return to theirs as well.
void Palauta_Kopio(int sarja, const Sarja& kopio) {
  // This has to precede the restoring of the record, which would set Seqno back by itself and
  // leave nothing for the move to detect.
  if (sarja >= 1 && sarjat[sarja].Seqno >= 1 && kopio.Seqno >= 1 && sarjat[sarja].Seqno != kopio.Seqno)
    Siirra_Sarjan_Jarjestykseen(static_cast<std::int16_t>(sarja), kopio.Seqno);
  Palauta_Nostosuunnitelma(sarja, kopio);
  Palauta_Tietue(sarja, kopio);
}

// Other classes the pages changed while the sheet was open, each as it was
// before its first change.
struct Muistettu {
  int sarja;
  Sarja kopio;
};
std::vector<Muistettu> muistetut;

// The copy of a remembered class in the display order it has now (the order
// is the sheet class's business and is undone with it) and with its live
// split-point table.
Sarja Nykyjarjestyksessa(const Muistettu& m) {
  Sarja kopio;
  std::memcpy(&kopio, &m.kopio, sizeof kopio);
  // Undoing restores these classes before the sheet's own class moves back. Say that class went
  // from 2 to 5, which pushed this one from 3 to 2: it is kept at 2, and the move back lifts it to
  // 3. Restoring 3 at once would end at 4.
  kopio.Seqno = sarjat[m.sarja].Seqno;
  kopio.IntermedTable = sarjat[m.sarja].IntermedTable;
  kopio.Intermedpoints = sarjat[m.sarja].Intermedpoints;
  return kopio;
}

void Palauta_Muistetut() {
  for (const Muistettu& m : muistetut) Palauta_Tietue(m.sarja, Nykyjarjestyksessa(m));
  muistetut.clear();
}

// The other PCs learn the changes only once the sheet is confirmed.
void Laheta_Muistetut() {
  for (const Muistettu& m : muistetut) {
    const Sarja kopio = Nykyjarjestyksessa(m);
    if (std::memcmp(&sarjat[m.sarja], &kopio, sizeof kopio) == 0) continue;
    ++muutoslaskuri;
    if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, m.sarja);
    std::uint16_t kentat[64];
    // The change is counted and marked above even with sharing off. For a class, differences in
    // bytes that have no field number give 0 and send nothing.
    if (!tietueiden_jako || Muuttuneet_Kentat(m.sarja, &kopio, kentat) == 0) continue;
    char koodi[sizeof kopio.Class + 1];
    std::memcpy(koodi, kopio.Class, sizeof kopio.Class);
    koodi[sizeof kopio.Class] = '\0';
    Laheta_Sarja_Muutos(m.sarja, kentat, koodi);
  }
  muistetut.clear();
}

}  // namespace

Sarja* Arkin_Sarja(bool otsikko_kay) {
  const int sarja = ominaisuustila.sarja;
  if (sarjat == nullptr || sarja < (otsikko_kay ? 0 : 1) || sarja >= MaximiSarjat) return nullptr;
  return &sarjat[sarja];
}

namespace {
// In DWLP_USER with the record type: 0 is a page never filled.
constexpr LONG_PTR TAYTETTY = 0x100;
}  // namespace

void Sivu_Taytetty(HWND sivu) {
  const Sarja* s = Arkin_Sarja();
  SetWindowLongPtr(sivu, DWLP_USER, s != nullptr ? TAYTETTY | s->Lajin_Tietuetyyppi : 0);
}

INT_PTR Sarjan_Sivun_Ilmoitus(HWND sivu, LPARAM lParam, void (*tayta)(HWND), LONG_PTR (*tallenna)(HWND)) {
  if (lParam == 0) return FALSE;
  LONG_PTR vastaus = FALSE;  // kill-active and query-cancel: the page may be left and the sheet closed
  switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case PSN_SETACTIVE:
      tayta(sivu);
      vastaus = 0;
      break;
    case PSN_APPLY:
      vastaus = tallenna(sivu);
      break;
    default:
      break;
  }
  // The sheet takes its answer from this slot, while the TRUE below only says that the notice was
  // handled. It is set last, since messages that arrive during tayta or tallenna could overwrite
  // it.
  SetWindowLongPtr(sivu, DWLP_MSGRESULT, vastaus);
  return TRUE;
}

// A page filled at type 2 holds 0x102; if another page then turns the class to type 3, the
// comparison is with 0x103 and saving is refused.
bool Sivu_Saa_Tallentaa(HWND sivu) {
  const Sarja* s = Arkin_Sarja();
  return s != nullptr && GetWindowLongPtr(sivu, DWLP_USER) == (TAYTETTY | s->Lajin_Tietuetyyppi);
}

// Has to be called before the change, as it copies the record as it stands. Later calls for the
// same class keep the first copy; a new one would already contain changes and spoil the undo. The
// header can be remembered too.
void Muista_Muutettava_Sarja(int sarja) {
  const int oma = ominaisuustila.sarja;
  if (sarjat == nullptr || oma < 0 || sarja < 0 || sarja >= MaximiSarjat || sarja == oma) return;
  for (const Muistettu& m : muistetut)
    if (m.sarja == sarja) return;
  Muistettu m{sarja, {}};
  std::memcpy(&m.kopio, &sarjat[sarja], sizeof m.kopio);
  muistetut.push_back(m);
}

int Muuttuneet_Kentat(int sarja, const void* kopio, std::uint16_t* kentat) {
  int n = 0;
  // Written before the checks, so that a caller who gets 0 for a bad argument still has an ended
  // list.
  kentat[0] = LOPPUMERKKI;
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat || kopio == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  const Sarja& vanha = *static_cast<const Sarja*>(kopio);
  const Vertailu v(s, vanha);
  // No bound is checked here. At most 35 fields can be added, the end mark makes 36, and the
  // callers' arrays hold 64.
  auto lisaa = [&](std::uint16_t kentta) { kentat[n++] = kentta; };

  if (EROAA(Class)) lisaa(SARJAKENTTA_CLASS);
  // Added without a comparison, so the header's list is not empty even when nothing changed.
  if (sarja == 0) lisaa(SARJAKENTTA_CLUNIQID);  // the receiver's header learns the number of classes
  if (EROAA(Classname)) lisaa(SARJAKENTTA_CLASSNAME);
  if (EROAA(Teamsize)) lisaa(SARJAKENTTA_TEAMSIZE);
  if (EROAA(Legs)) lisaa(SARJAKENTTA_LEGS);
  if (v.Eroaa(offsetof(Sarja, Technique), 3)) lisaa(SARJAKENTTA_TECHNIQUE);
  if (EROAA(Distance)) lisaa(SARJAKENTTA_DISTANCE);
  if (EROAA(Firststart)) lisaa(SARJAKENTTA_FIRSTSTART);
  if (EROAA(Interval)) lisaa(SARJAKENTTA_INTERVAL);
  if (EROAA(Parallel)) lisaa(SARJAKENTTA_PARALLEL);
  if (EROAA(Fee)) lisaa(SARJAKENTTA_FEE);
  if (EROAA(LateFee)) lisaa(SARJAKENTTA_LATEFEE);
  if (EROAA(Startplace)) lisaa(SARJAKENTTA_STARTPLACE);

  if (EROAA(BestSeqFields_First) || EROAA(BestSeqFields_Second)) lisaa(SARJAKENTTA_BESTSEQFIELDS);
  if (EROAA(LiputA) || EROAA(LiputB) || EROAA(LiputC) || EROAA(LiputD)) lisaa(SARJAKENTTA_STATUS);
  if (EROAA(Sporttype_Family) || EROAA(Sporttype_Discipline)) lisaa(SARJAKENTTA_SPORTTYPE);
  if (EROAA(ClassTrack)) lisaa(SARJAKENTTA_CLASSTRACK);

  // The same tail bytes mean different things from sport to sport, so they are compared by offset
  // and reported under the number that suits the class's present family: a change at +226 is
  // SCHEMA for LAJI_HIIHTO but PENALTYPOINTS for LAJI_AIKA_JA_SAKOT.
  switch (s.Sporttype_Family) {
    case LAJI_HIIHTO:
      if (v.Eroaa(216, 2)) lisaa(SARJAKENTTA_CODEX);
      if (v.Eroaa(224, 2) || v.Eroaa(226, 2)) lisaa(SARJAKENTTA_SCHEMA);
      break;
    case LAJI_AIKA_JA_SAKOT:
      if (v.Eroaa(226, 2)) lisaa(SARJAKENTTA_PENALTYPOINTS);
      if (v.Eroaa(228, 2)) lisaa(SARJAKENTTA_PENALTYBASE);
      break;
    case LAJI_HIRVENHIIHTO:
      if (v.Eroaa(210, 2)) lisaa(SARJAKENTTA_BASEPOINTS);
      break;
    case LAJI_YLEISURHEILU:
      // The field carries the wind (+234) as well.
      if (v.Eroaa(224, 2) || v.Eroaa(226, 2) || v.Eroaa(228, 1) || v.Eroaa(234, 2)) lisaa(SARJAKENTTA_KENTTALAJI);
      break;
    case LAJI_HYROX:
      if (v.Eroaa(208, 2)) lisaa(SARJAKENTTA_HYROXPHASE);
      break;
    default:
      break;
  }

  if (EROAA(ClassFastetsTime)) lisaa(SARJAKENTTA_FASTEST);
  if (EROAA(ClassSlowestTime)) lisaa(SARJAKENTTA_SLOWEST);
  if (EROAA(Intermedpoints)) lisaa(SARJAKENTTA_INTERMEDPOINTS);
  if (EROAA(ClassGroup)) lisaa(SARJAKENTTA_CLASSGROUP);
  if (EROAA(CritTime)) lisaa(SARJAKENTTA_CRITTIME);
  if (EROAA(RelayGroup)) lisaa(SARJAKENTTA_RELAYGROUP);
  if (EROAA(PointGroup)) lisaa(SARJAKENTTA_POINTGROUP);
  if (EROAA(SumClass)) lisaa(SARJAKENTTA_SUMCLASS);
  if (EROAA(Legnumber)) lisaa(SARJAKENTTA_LEGNUMBER);
  if (EROAA(FirstLapLen)) lisaa(SARJAKENTTA_FIRSTLAPLEN);
  if (EROAA(LapLength)) lisaa(SARJAKENTTA_LAPLENGTH);
  if (EROAA(LastLapLen)) lisaa(SARJAKENTTA_LASTLAPLEN);
  if (EROAA(TotalLaps)) lisaa(SARJAKENTTA_TOTALLAPS);
  if (EROAA(Sector)) lisaa(SARJAKENTTA_SECTOR);
  if (EROAA(Precision)) lisaa(SARJAKENTTA_PRECISION);
  if (EROAA(Racedate_Year) || EROAA(Racedate_Month) || EROAA(Racedate_Day)) lisaa(SARJAKENTTA_RACEDATE);
  kentat[n] = LOPPUMERKKI;
  return n;
}

#undef EROAA

std::uint16_t Sarjan_Ominaisuudet(HWND omistaja, std::int16_t sarja, std::uint8_t uusi_sarja) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return 0;
  ominaisuustila.sarja = sarja;
  ominaisuustila.tunnussivu = nullptr;
  ominaisuustila.valiaikasivu = nullptr;
  ominaisuustila.kirjasin = Luo_Tasavali_Kirjasin(12, 0, 400, "MS Shell Dlg");
  muistetut.clear();

  char otsikko[128];
  const int pituus = Sarjan_Listateksti(sarja, otsikko);
  std::snprintf(otsikko + pituus, sizeof otsikko - static_cast<std::size_t>(pituus), "%sInfo", pituus > 0 ? " " : "");

  Sarja kopio;
  std::memcpy(&kopio, &sarjat[sarja], sizeof kopio);

  PROPSHEETPAGE sivulista[OMINAISUUSSIVUJA];
  for (int i = 0; i < OMINAISUUSSIVUJA; ++i) {
    PROPSHEETPAGE& p = sivulista[i];
    p = PROPSHEETPAGE{};
    p.dwSize = sizeof p;
    p.dwFlags = PSP_USETITLE;
    p.hInstance = instanssi;
    p.pszTemplate = sivut[i].pohja;
    p.pszTitle = sivut[i].otsikko;
    p.pfnDlgProc = sivut[i].proseduuri;
    p.lParam = uusi_sarja;
  }
  PROPSHEETHEADER otsake{};
  otsake.dwSize = sizeof otsake;
  otsake.dwFlags = PSH_PROPSHEETPAGE;
  otsake.hwndParent = omistaja;
  otsake.hInstance = instanssi;
  otsake.pszCaption = otsikko;
  otsake.nPages = OMINAISUUSSIVUJA;
  otsake.nStartPage = static_cast<UINT>(ominaisuustila.aloitussivu);
  otsake.ppsp = sivulista;

  const INT_PTR tulos = PropertySheet(&otsake);
  Sulje_Arkin_Tila();
  // PropertySheet gives 0 for Cancel and -1 when it fails; either way the records go back.
  if (tulos <= 0) {
    Palauta_Muistetut();
    Palauta_Kopio(sarja, kopio);
    ominaisuustila.sarja = -1;
    return 0;
  }

  Numeroi_Sarjajarjestys();
  std::uint16_t vastaus = static_cast<std::uint16_t>(sarja);
  if (uusi_sarja) {
    if (tietueiden_jako) Laheta_Sarja_Lisays(sarja);
  } else {
    const Sarja& s = sarjat[sarja];
    // Asked only when a class with competitors leaves a sport it already had; giving a first
    // sport, from family 0, passes without a question. Yes undoes the whole sheet, not just the
    // sport.
    if (sarja != 0 && s.Sporttype_Family != kopio.Sporttype_Family && kopio.Sporttype_Family != 0 &&
        s.Athletes > 0 &&
        MessageBox(omistaja, "Sarjassa on jo urheilijoita, ongelmia luvassa", "Perutaanko lajin vaihtaminen",
                   MB_YESNO) == IDYES) {
      Palauta_Muistetut();
      Palauta_Kopio(sarja, kopio);
      ominaisuustila.sarja = -1;
      return 0;
    }
    std::uint16_t kentat[64];
    if (Muuttuneet_Kentat(sarja, &kopio, kentat) > 0) {
      char vanha_koodi[sizeof kopio.Class + 1];
      std::memcpy(vanha_koodi, kopio.Class, sizeof kopio.Class);
      vanha_koodi[sizeof kopio.Class] = '\0';
      if (tietueiden_jako) Laheta_Sarja_Muutos(sarja, kentat, vanha_koodi);
      // The comments are moved only when the class code changed, and this happens even with
      // sharing off.
      if (std::memcmp(s.Class, kopio.Class, sizeof kopio.Class) != 0) Siirra_Sarjan_Kommentit(sarja, vanha_koodi);
    }
    if (sarja == 0) vastaus = 1;
  }
  // Comes after the last way out through undo, so nothing about the other classes is sent for a
  // sheet that is taken back.
  Laheta_Muistetut();
  ominaisuustila.sarja = -1;
  return vastaus;
}

int Nayta_Ominaisuusvalikko(HWND dialogi, int x, int y) {
  POINT piste{x, y};
  // The client-area test needs dialog coordinates, while TrackPopupMenu below takes the screen
  // coordinates x and y unchanged.
  ScreenToClient(dialogi, &piste);
  RECT alue{};
  GetClientRect(dialogi, &alue);
  if (piste.x < alue.left || piste.x >= alue.right || piste.y < alue.top || piste.y >= alue.bottom) return 0;
  HMENU valikko = LoadMenu(instanssi, "Ominaisuudet");
  if (valikko == nullptr) return 1;
  TrackPopupMenu(GetSubMenu(valikko, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, dialogi, nullptr);
  DestroyMenu(valikko);
  return 1;
}

int Siirra_Sarjan_Jarjestykseen(std::int16_t sarja, std::int16_t uusi) {
  if (sarjat == nullptr || sarja < 1 || sarja >= MaximiSarjat) return 0;
  const int maara = Sarjojen_Maara() < MaximiSarjat ? Sarjojen_Maara() : MaximiSarjat - 1;
  const int vanha = sarjat[sarja].Seqno;
  if (uusi < 1 || uusi > Sarjojen_Maara()) return vanha;
  if (uusi == vanha) return uusi;
  // vanha was read before the loop, so renumbering the class on the way does not disturb the test
  // for the others. From 5 to 2, the classes at 2, 3 and 4 become 3, 4 and 5; from 2 to 5, those
  // at 3, 4 and 5 become 2, 3 and 4.
  for (int i = 1; i <= maara; ++i) {
    Sarja& s = sarjat[i];
    if (s.Seqno < 1) continue;
    if (i == sarja) {
      s.Seqno = uusi;
      ++muutoslaskuri;
    } else if (uusi < vanha && s.Seqno >= uusi && s.Seqno <= vanha) {
      ++s.Seqno;
      ++muutoslaskuri;
    } else if (uusi > vanha && s.Seqno >= vanha && s.Seqno <= uusi) {
      if (s.Seqno >= 2) --s.Seqno;
      ++muutoslaskuri;
    }
  }
  return uusi;
}

int Tarjoa_Lajin_Vaihto(HWND sivu, const char* otsikko, int laji, int alalaji) {
  const int sarja = ominaisuustila.sarja;
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return 0;
  if (MessageBox(sivu, "Vaihdetaanko", otsikko, MB_YESNO) == IDYES) {
    // The change goes into the live record at once, yet cancelling the sheet still undoes it from
    // the frame's copy.
    sarjat[sarja].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    Alusta_Sarja_Lajille(sarja, laji);
    ++muutoslaskuri;
    return 1;
  }
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  PropSheet_PressButton(GetParent(sivu), PSBTN_FINISH);
  return 0;
}
