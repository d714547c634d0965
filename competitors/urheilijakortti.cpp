/*
 * Runs the modal property sheet that edits one competitor, and tells other PCs which fields
 * changed. Avaa_Urheilijakortti copies the record, clears the change bits, builds the pages and
 * waits in PropertySheet, while the pages write straight into the stored record and mark each
 * field through Merkitse_Kortin_Muutos. After a stored close, Kortti_Suljettu turns the bits into
 * a field list, sends it and then refreshes ranks, finish windows and tag following.
 * Laheta_Kilpailijan_Muutokset serves changes made elsewhere and finds the fields by comparing two
 * records instead. The card's state is global, so it holds one card at a time.
 */
#include "competitors/urheilijakortti.h"

#include <cstring>

#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"
#include "competitors/kortin_sivut.h"
#include "racedata/asetukset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/apu.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "timing/seurantaikkunat.h"
#include "racedata/tunnistelista.h"
#include "racedata/yhteiset.h"

Kilpailija kortin_alkutila{};
Kilpailija* kortin_tietue = nullptr;
// Both idle values lie at the top of the range, so the single test "below TYHJA_KORTTI" means that
// a card is open. Competitor indexes must therefore stay below 65534.
std::uint16_t kortin_kilpailija = EI_KORTTIA;
std::uint32_t kortin_viimeinen_sivu = 0;
std::uint32_t kortin_sivu_taytetty[KORTIN_SIVUJA] = {};
std::uint8_t kortin_sivu_valmis = 0;
unsigned char kortin_muutokset[KORTIN_KENTTIA / 8] = {};
std::uint8_t kortin_lisasarjat_muuttui = 0;

namespace {
Ajan_Palauttaja ajan_palauttaja = nullptr;
}  // namespace

void Rekisteroi_Ajan_Palautus(Ajan_Palauttaja lahettaja) { ajan_palauttaja = lahettaja; }

void Palauta_Aika_Aikalistaan(std::int32_t aika) {
  if (ajan_palauttaja != nullptr) ajan_palauttaja(paaikkuna, 'X', aika);
}

namespace {



// Athletics disciplines with their own event pages.
constexpr int ALALAJI_KOLMILOIKKA = 21;
constexpr int ALALAJI_KORKEUS = 22;
constexpr int ALALAJI_PITUUS = 23;
constexpr int ALALAJI_SEIVAS = 24;
constexpr int ALALAJI_KEIHAS = 25;
constexpr int ALALAJI_MOUKARI = 28;

// Pages 0..3 and 5; page 4 comes from the class.
const Kortin_Sivu kiinteat_sivut[KORTIN_SIVUJA] = {
    {URHEILIJAN_ID_TIEDOT, "Nimi", DlgUrheilijanIdTiedot},
    {URHEILIJAN_TULOSSIVU, "Tulos", DlgUrheilijanTulossivu},
    {URHEN_VALIAIKA, "Väliajat", DlgUrheilijanValiajat},
    {URHEN_KIERROKSET, "Kierrokset", DlgUrheilijanKierrokset},
    {nullptr, nullptr, nullptr},
    {URHEILIJAN_EXTRAT, "Extrat", DlgUrheilijanExtrat},
};

// Collects the field numbers of an update, ended by KENTAT_LOPPU.
class Kenttalista {
 public:
  // The end mark is rewritten after every call, so the list can be sent at any moment. When 128
  // numbers are in, a further one is dropped and the mark stays at index 128, the extra element of
  // the array.
  void Lisaa(std::uint16_t kentta) {
    if (maara_ < ENINTAAN) kentat_[maara_++] = kentta;
    kentat_[maara_] = KENTAT_LOPPU;
  }
  void Jos(bool muuttui, std::uint16_t kentta) {
    if (muuttui) Lisaa(kentta);
  }
  int Maara() const { return maara_; }
  const std::uint16_t* Kentat() const { return kentat_; }

 private:
  static constexpr int ENINTAAN = KORTIN_KENTTIA;
  std::uint16_t kentat_[ENINTAAN + 1] = {KENTAT_LOPPU};
  int maara_ = 0;
};

// Compares the whole field, including bytes after a terminating zero: two texts that read the same
// but have different leftovers count as changed.
bool Eri_Tavut(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) != 0; }

// Named by the old bib and class, since receivers look the competitor up by what they knew before
// this update. An empty list sends nothing.
void Laheta_Lista(int karsina, const Kenttalista& lista, const Kilpailija& vanha) {
  if (lista.Maara() > 0 && tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, lista.Kentat(), vanha.Bib, vanha.ClassID);
}

// The messages are posted, not sent, so the windows redraw later in their own turn. The
// competitor's index travels in the high word of wParam and is cut to 16 bits; the class goes in
// lParam. IsWindow skips a class whose window is not open.
void Paivita_Maaliikkunat(int karsina, int sarja) {
  const WPARAM komento = MAKEWPARAM(MAALI_NAYTOT_TULI, static_cast<WORD>(karsina));
  if (HWND ikkuna = Sarjan_Maalitekstiikkuna(sarja); IsWindow(ikkuna)) PostMessage(ikkuna, WM_COMMAND, komento, sarja);
  if (HWND ikkuna = Sarjan_Maaliikkuna(sarja); IsWindow(ikkuna)) PostMessage(ikkuna, WM_COMMAND, komento, sarja);
}

// A started competitor without a finish is followed by its tags; a finished one no more.
void Paivita_Tunnisteseuranta(int karsina, const Kilpailija& k) {
  // The list searches its own copies: changed codes reach them first.
  Paivita_Tunnistelistalla(karsina);
  // With the setting off, or with both codes zero, membership in the list is left as the update
  // above made it.
  if (!Haku_Startanneista || (k.Tag[0] == 0 && k.Transponder2[0] == 0)) return;
  if (k.Finishtime < 1) {
    // Needs an actual start time, not just a drawn one, and the membership test prevents a second
    // entry for the same competitor.
    if ((k.Flags & TILA_TODELLINEN_LAHTOAIKA) && !On_Tunnistelistassa(karsina)) Lisaa_Tunnistelistaan(karsina);
  } else if (On_Tunnistelistassa(karsina)) {
    Poista_Tunnistelistasta(karsina);
  }
}

// What the card's stores lead to once the sheet has closed.
void Kortti_Suljettu(int karsina) {
  // The pages have already written into the stored record, so k holds the new values and the copy
  // from opening is the sole source of the old ones.
  Kilpailija& k = *kortin_tietue;
  const Kilpailija& vanha = kortin_alkutila;
  const bool sarja_muuttui = k.ClassID != vanha.ClassID;
  // The comment is found by the old class and bib, so it must be moved when either changes. This
  // happens before the early return below.
  if ((sarja_muuttui || k.Bib != vanha.Bib) && (vanha.Flags & TILA_KOMMENTTI))
    Siirra_Kilpailijan_Kommentti(k.ClassID, karsina, vanha.ClassID, vanha.Bib);

  // Walks the bits from 0 to 127, so the numbers go out in ascending order whatever order the
  // pages marked them in.
  Kenttalista lista;
  for (int kentta = 0; kentta < KORTIN_KENTTIA; ++kentta)
    lista.Jos(Kortin_Kentta_Muuttui(kentta), static_cast<std::uint16_t>(kentta));
  if (lista.Maara() == 0) return;

  // The receivers still know the competitor by its class and bib before the card.
  Laheta_Lista(karsina, lista, vanha);
  // Grows by the number of fields, not by one per card: three changed fields add 3.
  muutoslaskuri += static_cast<std::uint32_t>(lista.Maara());
  if (muutetut_kilpailijat != nullptr) Aseta_Bitti(muutetut_kilpailijat, karsina);
  if (Sarja_Kaytossa(k.ClassID)) Laske_Sarjan_Sijat(k.ClassID, nullptr);
  // The class the competitor left is ranked again too, because those behind the competitor move up
  // there.
  if (sarja_muuttui && Sarja_Kaytossa(vanha.ClassID)) Laske_Sarjan_Sijat(vanha.ClassID, nullptr);
  Tarkista_Sarjataulukko();
  if (Sarja_Kaytossa(k.ClassID)) Paivita_Maaliikkunat(karsina, k.ClassID);
  Paivita_Tunnisteseuranta(karsina, k);
}

}  // namespace

void Merkitse_Kortin_Muutos(int kentta) {
  // The bit array has 16 bytes for fields 0 to 127; a number outside that would write past it and
  // is ignored.
  if (kentta >= 0 && kentta < KORTIN_KENTTIA) Aseta_Bitti(kortin_muutokset, kentta);
}

int Kortin_Kentta_Muuttui(int kentta) {
  if (kentta < 0 || kentta >= KORTIN_KENTTIA) return 0;
  return Testaa_Bitti(kortin_muutokset, kentta) != 0 ? 1 : 0;
}

int Kortin_Otsikko(char* teksti) {
  // The buffer is a valid empty string even when no card is open. A name that fills its whole
  // field needs the extra byte in KORTIN_OTSIKKO for the zero written at the returned length.
  teksti[0] = '\0';
  if (kortin_tietue == nullptr) return 0;
  const int n = Kentta_Tekstiksi(teksti, kortin_tietue->Name, sizeof kortin_tietue->Name);
  teksti[n] = '\0';
  return n;
}

void Kortin_Sivu_Muuttui(HWND sivu) {
  // The page's parent is the sheet itself; the macro tells it that this page has changes, which
  // enables Apply.
  if (kortin_sivu_valmis == 1) PropSheet_Changed(GetParent(sivu), sivu);
}

Kortin_Sivu Kortin_Lajisivu(int sarja) {
  // A class index that is not valid must not reach the table below, so such a competitor gets the
  // default page.
  if (!Sarja_Kelpaa(sarja)) return {URHEN_RASTIT, "Rastit", DlgRastit};
  const Sarja& s = sarjat[sarja];
  // The record type decides before the sport: an athletics class of any family gets an athletics page.
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_YLEISURHEILU) {
    const int alalaji = s.Sporttype_Discipline;
    if (alalaji == ALALAJI_BACKYARD_ULTRA) return {URHEN_ETAPIT, "Backyard Ultra", DlgEtapit};
    if (alalaji == ALALAJI_KOLMILOIKKA || alalaji == ALALAJI_PITUUS)
      return {URHEN_VHYPPYTULOKSET, "Vaakahypyt", DlgVaakahypyt};
    if (alalaji == ALALAJI_KORKEUS || alalaji == ALALAJI_SEIVAS)
      return {URHEN_KHYPPYTULOKSET, "Rimahypyt", DlgRimahypyt};
    // A closed range: disciplines 26 and 27, which have no constant here, also get the throws
    // page.
    if (alalaji >= ALALAJI_KEIHAS && alalaji <= ALALAJI_MOUKARI) return {URHEN_HEITTOTULOKSET, "Heitot", DlgHeitot};
    // The remaining athletics disciplines share the horizontal jumps' template and procedure; the
    // tab title alone differs.
    return {URHEN_VHYPPYTULOKSET, "Ratajuoksut", DlgVaakahypyt};
  }
  if (s.Sporttype_Family == LAJI_HYROX) return {URHEN_HYROX, "Hyrox", DlgHyrox};
  return {URHEN_RASTIT, "Rastit", DlgRastit};
}

int Avaa_Urheilijakortti(HWND omistaja, int karsina, int sivu, int /*valinta*/) {
  // Tested before the index is narrowed to 16 bits below, where a negative one would turn into a
  // large valid-looking number.
  if (karsina < 0 || karsina >= Maximi) return -1;
  // A command posted before the sheet opened arrives in its message loop: the
  // open card's state must not be taken over.
  if (kortin_kilpailija < TYHJA_KORTTI) return 0;
  kortin_kilpailija = static_cast<std::uint16_t>(karsina);
  kortin_tietue = Kilpailija_Paikassa(karsina);
  if (kortin_tietue == nullptr) {
    // This value passes the "card is open" test above, so a failed opening does not block the next
    // one.
    kortin_kilpailija = TYHJA_KORTTI;
    return -2;
  }

  kortin_lisasarjat_muuttui = 0;
  // The pages are created anew for each card, so none of their controls holds the record yet.
  std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
  std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
  // Must be taken before the sheet runs, as the pages edit the stored record in place.
  std::memcpy(&kortin_alkutila, kortin_tietue, sizeof kortin_alkutila);

  Kortin_Sivu kortin_sivut[KORTIN_SIVUJA];
  // The fixed table is copied so that its empty entry 4 can be filled by the class of this
  // competitor.
  std::memcpy(kortin_sivut, kiinteat_sivut, sizeof kortin_sivut);
  kortin_sivut[KORTTI_LAJISIVU] = Kortin_Lajisivu(kortin_tietue->ClassID);
  PROPSHEETPAGE sivut[KORTIN_SIVUJA] = {};
  for (int i = 0; i < KORTIN_SIVUJA; ++i) {
    sivut[i].dwSize = sizeof sivut[i];
    // Makes the tab use pszTitle; otherwise the caption in the dialog template would be shown.
    sivut[i].dwFlags = PSP_USETITLE;
    sivut[i].pszTemplate = kortin_sivut[i].malli;
    sivut[i].pszTitle = kortin_sivut[i].otsikko;
    sivut[i].pfnDlgProc = kortin_sivut[i].proseduuri;
  }

  char nimi[KORTIN_OTSIKKO];
  Kortin_Otsikko(nimi);
  if (kortin_viimeinen_sivu >= KORTIN_SIVUJA) kortin_viimeinen_sivu = 0;
  PROPSHEETHEADER otsake = {};
  otsake.dwSize = sizeof otsake;
  otsake.dwFlags = PSH_PROPSHEETPAGE;
  otsake.hwndParent = omistaja;
  otsake.pszCaption = nimi;
  otsake.nPages = KORTIN_SIVUJA;
  // A page outside 0..5 means the last one used: with sivu -1 and last page 2, the card opens at
  // page 2.
  otsake.nStartPage = sivu >= 0 && sivu < KORTIN_SIVUJA ? static_cast<UINT>(sivu) : kortin_viimeinen_sivu;
  otsake.ppsp = sivut;
  // Returns when the sheet has closed, so the local page array and caption stay alive as long as
  // the sheet needs them.
  const INT_PTR tallennettu = PropertySheet(&otsake);

  // The extras page's flag belongs to this card only: sent with its update,
  // it must not reach the next tool's update of another competitor.
  if (kortin_lisasarjat_muuttui) Merkitse_Kortin_Muutos(KENTTA_EXTRACLASSES);
  kortin_lisasarjat_muuttui = 0;
  // The card still counts as open during this call, so a command handled meanwhile cannot open
  // another one over the state being read.
  if (tallennettu == 1) Kortti_Suljettu(karsina);
  kortin_kilpailija = EI_KORTTIA;
  return tallennettu == 1 ? 1 : 0;
}

int Laheta_Kilpailijan_Muutokset(const Kilpailija* vanha_tietue, std::uint16_t karsina) {
  const Kilpailija* uusi = Kilpailija_Paikassa(karsina);
  if (vanha_tietue == nullptr || uusi == nullptr) return 0;
  const Kilpailija& v = *vanha_tietue;
  const Kilpailija& u = *uusi;
  Kenttalista l;
  l.Jos(u.Bib != v.Bib, KENTTA_BIB);
  l.Jos(u.ClassID != v.ClassID, KENTTA_CLASSID);
  // strncmp stops at the terminating zero, so leftovers after the name do not count, unlike in the
  // fields compared with Eri_Tavut.
  l.Jos(std::strncmp(u.Name, v.Name, sizeof u.Name) != 0, KENTTA_NAME);
  l.Jos(u.Legno != v.Legno, KENTTA_LEGNO);
  l.Jos(Eri_Tavut(u.Lisence, v.Lisence, sizeof u.Lisence), KENTTA_LISENCE);
  l.Jos(Eri_Tavut(u.Clubname, v.Clubname, sizeof u.Clubname), KENTTA_CLUBNAME);
  l.Jos(Eri_Tavut(u.Info, v.Info, sizeof u.Info), KENTTA_INFO);
  l.Jos(u.Starttime != v.Starttime, KENTTA_STARTTIME);
  l.Jos(u.Finishtime != v.Finishtime, KENTTA_FINISHTIME);
  l.Jos(u.Penalty != v.Penalty, KENTTA_PENALTY);
  l.Jos(Eri_Tavut(u.Course, v.Course, sizeof u.Course), KENTTA_COURSE);
  // The XOR leaves just the bits that differ. A change of this one bit lists two fields,
  // KENTTA_VARIETY here and KENTTA_FLAGS below.
  l.Jos(((u.Flags ^ v.Flags) & TILA_OMA_HAJONTA) != 0, KENTTA_VARIETY);
  l.Jos(u.TeamID != v.TeamID, KENTTA_TEAMID);
  l.Jos(u.Drawslot != v.Drawslot, KENTTA_DRAWSLOT);
  l.Jos(u.Flags != v.Flags, KENTTA_FLAGS);
  l.Jos(u.Rank != v.Rank, KENTTA_RANK);
  l.Jos(u.Points != v.Points, KENTTA_POINTS);
  l.Jos(Eri_Tavut(u.Tag, v.Tag, sizeof u.Tag), KENTTA_TAG);
  l.Jos(u.Rounds != v.Rounds, KENTTA_ROUNDS);
  l.Jos(u.RaceDays != v.RaceDays, KENTTA_RACEDAYS);
  l.Jos(u.Lane != v.Lane, KENTTA_LANE);
  l.Jos(u.Pair != v.Pair, KENTTA_PAIR);
  l.Jos(Eri_Tavut(u.Nation, v.Nation, sizeof u.Nation), KENTTA_NATION);
  l.Jos(Eri_Tavut(u.Fiscode, v.Fiscode, sizeof u.Fiscode), KENTTA_FISCODE);
  // The whole date goes under one number: a new day of birth alone also lists KENTTA_YEAROFBIRTH.
  l.Jos(u.Yearofbirth != v.Yearofbirth || u.Monthofbirth != v.Monthofbirth || u.Dayofbirth != v.Dayofbirth,
        KENTTA_YEAROFBIRTH);
  // A copy without a gender is one that never had it: nothing to tell.
  l.Jos(v.Gender != 0 && u.Gender != v.Gender, KENTTA_GENDER);
  l.Jos(Eri_Tavut(u.Transponder2, v.Transponder2, sizeof u.Transponder2), KENTTA_TRANSPONDER2);
  l.Jos(u.Timepoints != v.Timepoints, KENTTA_TIMEPOINTS);
  l.Jos(u.Parts != v.Parts, KENTTA_PARTS);
  l.Jos(u.Rankpoints != v.Rankpoints, KENTTA_RANKPOINTS);

  // These fields are compared just for their own record type, and the class of the new record
  // decides, not that of the copy.
  switch (Sarja_Kelpaa(u.ClassID) ? sarjat[u.ClassID].Lajin_Tietuetyyppi : 0) {
    case TIETUETYYPPI_HIIHTO:
      l.Jos(u.Fispoints != v.Fispoints, KENTTA_FISPOINTS);
      l.Jos(u.Racepoints != v.Racepoints, KENTTA_RACEPOINTS);
      break;
    case TIETUETYYPPI_AIKA_JA_SAKOT:
      l.Jos(u.Penalties_got != v.Penalties_got, KENTTA_PENALTIES_GOT);
      l.Jos(u.Penalties_done != v.Penalties_done, KENTTA_PENALTIES_DONE);
      break;
    case TIETUETYYPPI_HIRVENHIIHTO:
      l.Jos(u.FirControl != v.FirControl, KENTTA_FIR_CONTROL);
      l.Jos(u.FirEstimate1 != v.FirEstimate1, KENTTA_FIR_ESTIMATE1);
      l.Jos(u.FirEstimate2 != v.FirEstimate2, KENTTA_FIR_ESTIMATE2);
      l.Jos(u.FirEstPoints != v.FirEstPoints, KENTTA_FIR_ESTPOINTS);
      l.Jos(u.FirShooting != v.FirShooting, KENTTA_FIR_SHOOTING);
      l.Jos(u.SecControl != v.SecControl, KENTTA_SEC_CONTROL);
      l.Jos(u.SecEstimate1 != v.SecEstimate1, KENTTA_SEC_ESTIMATE1);
      l.Jos(u.SecEstimate2 != v.SecEstimate2, KENTTA_SEC_ESTIMATE2);
      l.Jos(u.SecEstPoints != v.SecEstPoints, KENTTA_SEC_ESTPOINTS);
      l.Jos(u.SecShooting != v.SecShooting, KENTTA_SEC_SHOOTING);
      break;
    case TIETUETYYPPI_YLEISURHEILU:
      l.Jos(u.PersonBest != v.PersonBest, KENTTA_PERSONBEST);
      break;
    default:
      break;
  }
  // Virtual-class memberships are not compared between the records; the card's flag tells of them,
  // whoever the competitor is.
  l.Jos(kortin_lisasarjat_muuttui != 0, KENTTA_EXTRACLASSES);
  l.Jos(u.Statresult != v.Statresult, KENTTA_STATRESULT);

  Laheta_Lista(karsina, l, v);
  return l.Maara();
}
