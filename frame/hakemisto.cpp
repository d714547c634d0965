// The competition tree HAKEMISTO.
#include "frame/hakemisto.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "classes/sarjalistanakyma.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjataulukko.h"
#include "competitors/seurat.h"
#include "competitors/urheilijakortti.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/window.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tilarivi.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikahaut.h"
#include "timing/sarjan_tila.h"

namespace {

// Classes already in the tree while it is built. Kept here and not in the
// class records' work counters, which the online-list thread uses too.
std::vector<unsigned char> sijoitetut;
// The parameter of the item selected last; the double click acts on it.
std::uint32_t valittu_parametri = 0;
// Set while the dialog closes: the deletions' notices are not answered.
bool ohita_ilmoitukset = false;

// Marks an empty slot in the lists of classes. Zero would not do, as record 0 is the competition
// itself, whose text names the root.
constexpr std::uint16_t EI_SARJAA = 0xFFFF;
// Highest leg number shown. The arrays have one slot more, because slot 0 holds the relay itself.
constexpr int OSUUKSIA_ENINTAAN = 20;

// The field lists of the information texts, in the order shown.
constexpr int SARJAN_KENTAT[] = {66, 69, 70, 71, 65, 68, 48, 50, 52, 53, 54, 55, 87, 88, 57, 58, 59, 67, 95, 72, 73, 74,
                                 75, 76, 77, 78, 80, 82, 83, 84, 85, 89, 90, 91, 92, 51, 93, 94, 81, 47, 56, 61, 79, 86};
constexpr int KILPAILIJAN_KENTAT[] = {97,  99,  102, 1,   98,  14,  15,  110, 101, 109, 103, 104, 105, 106,
                                      107, 108, 111, 112, 114, 116, 100, 117, 118, 12,  13,  20,  113, 16,
                                      17,  21,  22,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  2,
                                      3,   4,   5,   6,   7,   8,   9,   18,  19,  235, 207};

// A text written into the caller's buffer of HAKEMISTOTEKSTIN_KOKO bytes;
// what does not fit is cut, and the text always ends in a NUL.
class Tietoteksti {
 public:
  // The buffer is emptied at once, so a caller that returns early still leaves a valid empty
  // string behind.
  explicit Tietoteksti(char* puskuri) : p_(puskuri) { p_[0] = '\0'; }
  // Goes on after the text already in the buffer.
  Tietoteksti(char* puskuri, int pituus) : p_(puskuri), n_(pituus) {}
  // Takes a length because field values need not end in a NUL. One byte is held back for the
  // terminator: with 10 bytes of room left after it, a text of 15 is cut to its first 10, and
  // later additions then do nothing.
  void Lisaa(const char* teksti, int pituus) {
    const int tilaa = HAKEMISTOTEKSTIN_KOKO - 1 - n_;
    if (pituus > tilaa) pituus = tilaa;
    if (pituus <= 0) return;
    std::memcpy(p_ + n_, teksti, static_cast<std::size_t>(pituus));
    n_ += pituus;
    p_[n_] = '\0';
  }
  void Lisaa(const char* teksti) { Lisaa(teksti, static_cast<int>(std::strlen(teksti))); }
  [[gnu::format(printf, 2, 3)]] void Muotoile(const char* muoto, ...) {
    char rivi[256];
    va_list argumentit;
    va_start(argumentit, muoto);
    // The result is the length the whole text would have had, not what was stored. It is therefore
    // capped: a text of 300 characters leaves 255 in the row, and adding 300 would read past its
    // end. A negative result, an error, adds nothing.
    const int n = std::vsnprintf(rivi, sizeof rivi, muoto, argumentit);
    va_end(argumentit);
    if (n > 0) Lisaa(rivi, n < static_cast<int>(sizeof rivi) ? n : static_cast<int>(sizeof rivi) - 1);
  }
  int Pituus() const { return n_; }

 private:
  // Borrowed from the caller, who must keep the buffer alive as long as this object and release it
  // afterwards.
  char* p_;
  // Length of the text so far without its NUL; the next addition overwrites that NUL.
  int n_ = 0;
};

// One "label:value" line of a field; nothing when the value is empty.
void Lisaa_Kenttarivi(Tietoteksti& t, int kentta, const char* arvo, int pituus) {
  while (pituus > 0 && arvo[pituus - 1] == ' ') --pituus;
  // Trailing blanks are already stripped here, so a field of blanks only gives no line, not even
  // its label.
  if (pituus <= 0) return;
  char otsikko[128];
  Kentan_Otsikko(otsikko, kentta);
  t.Lisaa(otsikko);
  t.Lisaa(":");
  t.Lisaa(arvo, pituus);
  t.Lisaa("\r\n");
}

// The class's split points, one line each.
void Lisaa_Valiaikapisteet(Tietoteksti& t, int sarja) {
  if (!Sarja_Kelpaa(sarja)) return;
  const Sarja& s = sarjat[sarja];
  if (s.IntermedTable == nullptr) return;
  // The count in the record is limited to the table's maximum, so that a larger number cannot lead
  // the loop past the table.
  const int pisteita = s.Intermedpoints < VALIAIKAPISTEITA_ENINTAAN ? s.Intermedpoints : VALIAIKAPISTEITA_ENINTAAN;
  for (int i = 0; i < pisteita; ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    t.Muotoile("V%2d: ", i + 1);
    // The distance is held in metres: 1500 is shown as 1.500 km.
    t.Muotoile("%7.3f km", p.Matka / 1000.0);
    t.Lisaa((p.Liput & VALIAIKAPISTE_PIILOSSA) ? " Ei virallinen" : " Virallinen");
    t.Lisaa(", aikakanavat:");
    // A point without channels has a NUL there, which would end the text.
    if (p.Kanavat[0] != 0) t.Lisaa(reinterpret_cast<const char*>(p.Kanavat), 1);
    for (int k = 1; k < 4; ++k)
      if (p.Kanavat[k] > ' ') t.Lisaa(reinterpret_cast<const char*>(p.Kanavat) + k, 1);
    t.Lisaa("\r\n");
  }
}

// The information text of the item into the edit box, in a block of its own.
void Nayta_Tiedot(HWND dialogi, std::uint32_t parametri) {
  char* puskuri = static_cast<char*>(Varaa_Muisti(dialogi, HAKEMISTOTEKSTIN_KOKO));
  if (puskuri == nullptr) return;
  // The item's parameter packs two values: the number in the upper 16 bits and the kind of item in
  // the lower 16. What the number means depends on the kind: a competitor's slot, a class or a
  // count.
  const int luku = static_cast<int>(parametri >> 16);
  switch (parametri & 0xFFFF) {
    case HAKEMISTO_KILPAILIJA:
      Kilpailijan_Tietoteksti(luku, puskuri);
      break;
    case HAKEMISTO_SARJA:
    case HAKEMISTO_KOONTI: {
      // The inner call writes the class's text from the start of the buffer and returns its
      // length, from which the split points then continue. Starting a fresh Tietoteksti without
      // the length would erase that text.
      Tietoteksti t(puskuri, Sarjan_Tietoteksti(luku, puskuri));
      Lisaa_Valiaikapisteet(t, luku);
      break;
    }
    case HAKEMISTO_KANSIO:
      std::snprintf(puskuri, HAKEMISTOTEKSTIN_KOKO, "Seurasta mukana %d urheilijaa", luku);
      break;
    default:
      Sarjan_Tietoteksti(0, puskuri);
      break;
  }
  SetDlgItemText(dialogi, HAKEMISTO_TIEDOT, puskuri);
  Vapauta_Muisti(dialogi, puskuri);
}

// Items are added last among their siblings, so the tree's order is the order of the calls. The
// tree copies the text, which lets callers pass temporary strings; the cast is there only because
// the structure's pointer is not const.
HTREEITEM Lisaa_Solmu(HWND puu, HTREEITEM ylempi, const char* teksti, std::uint32_t parametri) {
  TVINSERTSTRUCT lisays{};
  lisays.hParent = ylempi;
  lisays.hInsertAfter = TVI_LAST;
  lisays.item.mask = TVIF_TEXT | TVIF_PARAM;
  lisays.item.pszText = const_cast<char*>(teksti);
  lisays.item.lParam = static_cast<LPARAM>(parametri);
  return TreeView_InsertItem(puu, &lisays);
}

// Reads the class's bit in the map that Lisaa_Sarjasolmu sets. The size test also covers the time
// outside the building, when the map is empty and no class counts as placed.
bool Sijoitettu(int sarja) {
  return sarja >= 0 && static_cast<std::size_t>(sarja / 8) < sijoitetut.size() && Testaa_Bitti(sijoitetut.data(), sarja);
}

// The class with its competitors.
void Lisaa_Sarja_Kilpailijoineen(HWND ikkuna, int sarja, HWND puu, HTREEITEM ylempi) {
  HTREEITEM solmu = Lisaa_Sarjasolmu(sarja, puu, ylempi);
  // Without this test the competitors of a class whose item could not be added would get a null
  // parent, which the tree takes as its root level.
  if (solmu != nullptr) Lisaa_Kilpailijasolmut(ikkuna, sarja, puu, solmu);
}

// A leg class whose relay is in the race: it is shown under the relay's
// collection item, wherever the relay stands in class order.
bool Viestin_Osuus(int sarja) {
  const Sarja& s = sarjat[sarja];
  // Group 0 means that the class belongs to no relay, so such a leg is shown as an ordinary class
  // instead of being matched with other classes of group 0.
  if (Sarjan_Tyyppi(s) != SARJATYYPPI_OSUUS || s.RelayGroup == 0) return false;
  for (int toinen = 1; toinen <= Sarjojen_Maara() && toinen < MaximiSarjat; ++toinen) {
    if (toinen != sarja && Sarja_Kaytossa(toinen) && Sarjan_Tyyppi(sarjat[toinen]) == SARJATYYPPI_VIESTIJOUKKUE &&
        sarjat[toinen].RelayGroup == s.RelayGroup)
      return true;
  }
  return false;
}

// The leg classes of the relay under its collection item, by leg number.
void Lisaa_Osuussarjat(HWND ikkuna, int sarja, HWND puu, HTREEITEM koonti) {
  // A relay without a relay group gets no legs filled in: it stands alone
  // under its collection item, as its own leg 0.
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  std::fill(std::begin(osuudet), std::end(osuudet), EI_SARJAA);
  osuudet[0] = static_cast<std::uint16_t>(sarja);
  int suurin = Keraa_Osuussarjat(sarja, osuudet, OSUUKSIA_ENINTAAN + 1);
  // The collected number may exceed what the array holds; the limit keeps the loop below within
  // its 21 slots.
  if (suurin > OSUUKSIA_ENINTAAN) suurin = OSUUKSIA_ENINTAAN;
  for (int osuus = 0; osuus <= suurin; ++osuus) {
    const int osuussarja = osuudet[osuus];
    // Gaps in the leg numbers and unused classes are passed over. The relay in slot 0 is not yet
    // marked at this point, since its collection item sets no mark, and so it gets its own class
    // item first.
    if (osuussarja == EI_SARJAA || !Sarja_Kaytossa(osuussarja) || Sijoitettu(osuussarja)) continue;
    Lisaa_Sarja_Kilpailijoineen(ikkuna, osuussarja, puu, koonti);
  }
}

// A heat competition's folder with its classes; the classes of an already
// shown competition are passed over.
void Lisaa_Erakilpailu(HWND ikkuna, int sarja, HWND puu, HTREEITEM juuri) {
  std::vector<std::uint16_t> ryhma(static_cast<std::size_t>(Sarjojen_Maara()) + 2, EI_SARJAA);
  const int maara = Keraa_Sarjaryhman_Sarjat(sarja, ryhma.data(), static_cast<int>(ryhma.size()));
  if (maara < 1) {
    // A heat class without a group is still shown, as a class of its own.
    Lisaa_Sarja_Kilpailijoineen(ikkuna, sarja, puu, juuri);
    return;
  }
  // The group's first class stands for the whole group: once it is in the tree, the folder was
  // made on an earlier round, and the other heats must not make a second one.
  if (Sijoitettu(ryhma[0])) return;
  char teksti[sizeof(Sarja::Classname) + 17];
  std::snprintf(teksti, sizeof teksti, "Eräkilpailu %s",
                Kentan_Teksti(sarjat[sarja].Classname, sizeof(Sarja::Classname)).c_str());
  HTREEITEM kansio = Lisaa_Solmu(puu, juuri, teksti, Hakemiston_Parametri(maara, HAKEMISTO_KANSIO));
  for (int i = 0; i < maara; ++i) {
    const int erasarja = ryhma[static_cast<std::size_t>(i)];
    if (Sijoitettu(erasarja)) continue;
    // A relay within a heat competition gets a collection item with its legs inside the folder,
    // and the other classes go directly under the folder. Legs placed that way are then caught by
    // the test above.
    if (Sarjan_Tyyppi(sarjat[erasarja]) == SARJATYYPPI_VIESTIJOUKKUE) {
      HTREEITEM koonti = Lisaa_Koontisolmu(erasarja, puu, kansio, KOONTI_PARISPRINTTI);
      Lisaa_Osuussarjat(ikkuna, erasarja, puu, koonti);
    } else {
      Lisaa_Sarja_Kilpailijoineen(ikkuna, erasarja, puu, kansio);
    }
  }
}

// Builds the root, then the clubs, then the classes in class order. A class can be placed ahead of
// its turn, with its relay or heat group, so the bit map decides whether it is still to be added
// when the walk reaches it.
void Rakenna_Hakemisto(HWND dialogi, HWND puu) {
  HTREEITEM juuri = Lisaa_Solmu(puu, TVI_ROOT, Kentan_Teksti(sarjat[0].Class, sizeof(Sarja::Class)).c_str(),
                                Hakemiston_Parametri(0, HAKEMISTO_JUURI));
  const int kaytossa = Kilpailijoita_Varattu() - poistettuja;
  if (kaytossa > 0) {
    HTREEITEM seurat = Lisaa_Solmu(puu, juuri, "Seura", Hakemiston_Parametri(kaytossa, HAKEMISTO_KANSIO));
    Lisaa_Seurasolmut(dialogi, puu, seurat);
  }
  // The selected class is remembered over the building and put back afterwards, so opening the
  // tree does not move the selection.
  const std::int16_t valittu_ennen = valittu_sarja;
  // One bit for each class, all clear at the start. For class 13 the byte is 13 / 8 = 1.
  sijoitetut.assign(static_cast<std::size_t>(MaximiSarjat) / 8 + 2, 0);
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  int sarja = ensimmainen;
  // The walk normally ends when the order comes round to the first class. The step limit ends it
  // also if the order never returns there, and an unused class ends it at once.
  for (int askel = 0; Sarja_Kaytossa(sarja) && askel < MaximiSarjat; ++askel) {
    if (!Sijoitettu(sarja)) {
      const Sarja& s = sarjat[sarja];
      if (s.LiputA & SARJA_A_ERAMUOTOINEN) {
        Lisaa_Erakilpailu(dialogi, sarja, puu, juuri);
      } else if (Sarjan_Tyyppi(s) == SARJATYYPPI_VIESTIJOUKKUE) {
        HTREEITEM koonti = Lisaa_Koontisolmu(sarja, puu, juuri, KOONTI_VIESTI);
        Lisaa_Osuussarjat(dialogi, sarja, puu, koonti);
      } else if (!Viestin_Osuus(sarja)) {
        Lisaa_Sarja_Kilpailijoineen(dialogi, sarja, puu, juuri);
      }
    }
    sarja = Anna_Seuraava_Sarja(sarja);
    if (sarja == ensimmainen) break;
  }
  // From here on the map is empty, so Lisaa_Sarjasolmu can be called outside the building without
  // marking anything.
  sijoitetut.clear();
  valittu_sarja = valittu_ennen;
  TreeView_Expand(puu, juuri, TVE_EXPAND);
  SetFocus(puu);
}

// The editor of the remembered item, then its data again.
void Muuta_Valittua(HWND dialogi) {
  const std::uint32_t parametri = valittu_parametri;
  const int luku = static_cast<int>(parametri >> 16);
  switch (parametri & 0xFFFF) {
    case HAKEMISTO_KILPAILIJA:
      Avaa_Urheilijakortti(dialogi, luku, -1, 0);
      break;
    case HAKEMISTO_SARJA:
      Sarjan_Ominaisuudet(dialogi, static_cast<std::int16_t>(luku), 0);
      break;
    // A folder has no record of its own to edit, so neither an editor nor a refresh follows.
    case HAKEMISTO_KANSIO:
      return;
    default:
      // The root and the collections stand for the competition itself.
      Sarjan_Ominaisuudet(dialogi, 0, 0);
      Nayta_Tiedot(dialogi, Hakemiston_Parametri(0, HAKEMISTO_JUURI));
      return;
  }
  Nayta_Tiedot(dialogi, parametri);
}

void Sulje(HWND dialogi, INT_PTR tulos) {
  // Must come before the deletion: removing items moves the tree's selection, and the notices this
  // sends would otherwise fill the information box again for items on their way out.
  ohita_ilmoitukset = true;
  Poista_Puun_Haara(GetDlgItem(dialogi, HAKEMISTO_PUU), TVI_ROOT, 0);
  EndDialog(dialogi, tulos);
}

}  // namespace

// Makes the heading under which a relay's classes are gathered, such as "H21 Viesti Koonti" for
// class H21; a kind without a word gives "H21 Koonti". It does not mark the class as placed, which
// lets Lisaa_Osuussarjat still add the relay itself below.
HTREEITEM Lisaa_Koontisolmu(int sarja, HWND puu, HTREEITEM ylempi, int koonti) {
  if (!Sarja_Kelpaa(sarja)) return nullptr;
  const char* sana = koonti == KOONTI_VIESTI         ? "Viesti"
                     : koonti == KOONTI_ERAT         ? "Erät"
                     : koonti == KOONTI_PARISPRINTTI ? "Parisprintti"
                                                     : nullptr;
  const std::string tunnus = Kentan_Teksti(sarjat[sarja].Class, sizeof(Sarja::Class));
  char teksti[64];
  if (sana != nullptr)
    std::snprintf(teksti, sizeof teksti, "%s %s Koonti", tunnus.c_str(), sana);
  else
    std::snprintf(teksti, sizeof teksti, "%s Koonti", tunnus.c_str());
  return Lisaa_Solmu(puu, ylempi, teksti, Hakemiston_Parametri(sarja, HAKEMISTO_KOONTI));
}

HTREEITEM Lisaa_Sarjasolmu(int sarja, HWND puu, HTREEITEM ylempi) {
  if (!Sarja_Kelpaa(sarja)) return nullptr;
  char teksti[sizeof(Sarja::Class) + sizeof(Sarja::Classname) + 4];
  std::snprintf(teksti, sizeof teksti, "%s %s", Kentan_Teksti(sarjat[sarja].Class, sizeof(Sarja::Class)).c_str(),
                Kentan_Teksti(sarjat[sarja].Classname, sizeof(Sarja::Classname)).c_str());
  // The mark is what keeps a class from being shown twice. It is set before the insertion, so a
  // class whose item fails is not tried again later in the walk.
  if (static_cast<std::size_t>(sarja / 8) < sijoitetut.size()) Aseta_Bitti(sijoitetut.data(), sarja);
  return Lisaa_Solmu(puu, ylempi, teksti, Hakemiston_Parametri(sarja, HAKEMISTO_SARJA));
}

int Lisaa_Kilpailijasolmut(HWND, int sarja, HWND puu, HTREEITEM ylempi) {
  if (!Sarja_Kaytossa(sarja) || Maximi < 1) return 0;
  // Room for each possible competitor and one more, filled with -1 so that an unwritten slot is
  // not mistaken for competitor 0.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 1, -1);
  const int maara = Hae_Sarjan_Kilpailijat(sarja, lista.data(), 20);
  int lisatty = 0;
  for (int i = 0; i < maara; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[static_cast<std::size_t>(i)]);
    if (k == nullptr) continue;
    if (Lisaa_Solmu(puu, ylempi, Kentan_Teksti(k->Name, sizeof k->Name).c_str(),
                    Hakemiston_Parametri(lista[static_cast<std::size_t>(i)], HAKEMISTO_KILPAILIJA)) != nullptr)
      ++lisatty;
  }
  // Counts the items really added, which can be fewer than the competitors found if a slot is
  // empty or an insertion fails.
  return lisatty;
}

// One competitor represents each club, and the club's members are then found by comparing the club
// field with that of the representative. The member list is reused from club to club, so only its
// first maara entries belong to the current one.
void Lisaa_Seurasolmut(HWND, HWND puu, HTREEITEM ylempi) {
  const std::size_t tilaa = static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2;
  std::vector<std::int16_t> edustajat(tilaa, -1);
  std::vector<std::int16_t> jasenet(tilaa, -1);
  const int seuroja = Seurojen_Edustajat(edustajat.data());
  Lajittele_Jarjestyskoodilla(seuroja, edustajat.data(), 24);
  constexpr int LEVEYS = sizeof(Kilpailija::Clubname);
  for (int i = 0; i < seuroja; ++i) {
    const Kilpailija* edustaja = Kilpailija_Paikassa(edustajat[static_cast<std::size_t>(i)]);
    if (edustaja == nullptr) continue;
    const std::string nimi = Kentan_Teksti(edustaja->Clubname, LEVEYS);
    // The search reads no further than the field's width.
    const int maara = Keraa_Seuran_Kilpailijat(jasenet.data(), edustaja->Clubname, 20);
    if (maara < 1) continue;
    // Competitors with a blank club field form a group like any other; it only gets a name of its
    // own, as an item without text could not be recognised.
    HTREEITEM kansio = Lisaa_Solmu(puu, ylempi, !nimi.empty() ? nimi.c_str() : "Puuttuvat",
                                   Hakemiston_Parametri(maara, HAKEMISTO_KANSIO));
    for (int j = 0; j < maara; ++j) {
      const Kilpailija* k = Kilpailija_Paikassa(jasenet[static_cast<std::size_t>(j)]);
      if (k == nullptr) continue;
      Lisaa_Solmu(puu, kansio, Kentan_Teksti(k->Name, sizeof k->Name).c_str(),
                  Hakemiston_Parametri(jasenet[static_cast<std::size_t>(j)], HAKEMISTO_KILPAILIJA));
    }
  }
}

// Returns the parameter of a newly selected item and 0 for everything else. The parameter is also
// remembered, because a double click's notice does not tell which item was hit.
std::uint32_t Hakemiston_Ilmoitus(HWND dialogi, int tunnus, const NMHDR* ilmoitus) {
  if (ohita_ilmoitukset || ilmoitus == nullptr || tunnus != HAKEMISTO_PUU) return 0;
  if (ilmoitus->code == TVN_SELCHANGED) {
    const auto* muutos = reinterpret_cast<const NMTREEVIEW*>(ilmoitus);
    // When the selection only disappears there is nothing to show, and the item remembered earlier
    // stays in force.
    if (muutos->itemNew.hItem == nullptr) return 0;
    const auto parametri = static_cast<std::uint32_t>(muutos->itemNew.lParam);
    Nayta_Tiedot(dialogi, parametri);
    valittu_parametri = parametri;
    return parametri;
  }
  if (ilmoitus->code == NM_DBLCLK) Muuta_Valittua(dialogi);
  return 0;
}

// Writes the fields in the order of SARJAN_KENTAT and returns the length, so that a caller can go
// on from there. An unknown class gives 0 and an empty text, as the buffer is cleared before the
// check.
int Sarjan_Tietoteksti(int sarja, char* puskuri) {
  Tietoteksti t(puskuri);
  if (!Sarja_Kelpaa(sarja)) return 0;
  char arvo[PITKAN_SARAKEARVON_KOKO];
  for (int kentta : SARJAN_KENTAT) {
    const int n = Muotoile_Kentan_Arvo(kentta, arvo, -1, sarja, '@', 0, 0, 0, 0, 0);
    Lisaa_Kenttarivi(t, kentta, arvo, n);
    // The flags are written as a line of their own right after the status field, also when the
    // status itself was empty and gave no line.
    if (kentta == SARJAKENTTA_STATUS) {
      char liput[SARJAN_LIPUT_ENINTAAN];
      t.Lisaa(liput, Tulosta_Sarjan_Liput(sarja, liput));
      t.Lisaa("\r\n");
    }
  }
  return t.Pituus();
}

int Kilpailijan_Tietoteksti(int karsina, char* puskuri) {
  Tietoteksti t(puskuri);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // A slot with class 0 holds nobody to show: the text stays empty and the result is 0.
  if (k == nullptr || k->ClassID == 0) return 0;
  const int sarja = k->ClassID;
  char arvo[PITKAN_SARAKEARVON_KOKO];
  for (int kentta : KILPAILIJAN_KENTAT) {
    const int n = Muotoile_Kentan_Arvo(kentta, arvo, karsina, sarja, '@', k->Rank, 0, 0, 0, k->Totaltime);
    Lisaa_Kenttarivi(t, kentta, arvo, n);
    if (kentta == KENTTA_FLAGS) {
      char tila[KILPAILIJAN_TILA_ENINTAAN];
      t.Lisaa(tila, Tulosta_Kilpailijan_Tila(karsina, tila));
    }
  }
  // The sections below need the class record for precision, distances and stations. With an
  // unusable class number the text ends with the competitor's own fields.
  if (!Sarja_Kelpaa(sarja)) return t.Pituus();
  const Sarja& s = sarjat[sarja];
  const char tarkkuus = Sarjan_Tarkkuus(&s);
  char aika[20];
  char vali[20];
  char matka[24];

  // Splits, up to the first point without a time.
  if (s.IntermedTable != nullptr) {
    const int pisteita = s.Intermedpoints < VALIAIKAPISTEITA_ENINTAAN ? s.Intermedpoints : VALIAIKAPISTEITA_ENINTAAN;
    std::int32_t edellinen = 0;
    for (int i = 0; i < pisteita; ++i) {
      std::uint32_t kello = 0;
      if (Hae_Aikatietue(k, s.IntermedTable[i].Matka, AT_VALIAIKA, &kello) != 0) break;
      // Clock times are turned into time since the start, and the interval is the difference from
      // the previous point. Points passed at 600 and 1250 seconds give 10:00 and 20:50, with
      // intervals of 10:00 and 10:50, as the first is compared with 0.
      const std::int32_t kulunut = Kulunut_Kelloon(kello, k->Starttime);
      Sarjan_Matka_Tekstiksi(matka, s.IntermedTable[i].Matka, 12, sarja, 0);
      Aika_Tekstiksi_Kaksoispistein(aika, kulunut, tarkkuus);
      Aika_Tekstiksi_Kaksoispistein(vali, kulunut - edellinen, tarkkuus);
      t.Muotoile("%s %s; %s\r\n", matka, aika, vali);
      edellinen = kulunut;
    }
  }

  // Laps.
  if (k->Rounds > 0) {
    t.Lisaa("\r\n");
    // Laps are counted from the start again, independently of the splits above. The first lap
    // without a passing time ends the list, so no interval is ever taken across a gap.
    std::int32_t edellinen = 0;
    for (int kierros = 1; kierros <= k->Rounds; ++kierros) {
      const std::int32_t kello = Kierroksen_Ohitusaika(karsina, kierros);
      if (kello == 0) break;
      const std::int32_t kulunut = Kulunut_Kelloon(kello, k->Starttime);
      Aika_Tekstiksi_Kaksoispistein(aika, kulunut, tarkkuus);
      Aika_Tekstiksi_Kaksoispistein(vali, kulunut - edellinen, tarkkuus);
      t.Muotoile("K%3d: %s; %s\r\n", kierros, aika, vali);
      edellinen = kulunut;
    }
  }

  // Hyrox stations.
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_HYROX) {
    t.Lisaa("\r\n");
    for (int asema = 1; asema <= s.HyroxPhase; ++asema) {
      std::int32_t sisaan = 0;
      std::int32_t ulos = 0;
      const std::int32_t kesto = Anna_Hyrox_Asemaaika(karsina, asema, &sisaan, &ulos);
      // Entry time 0 means that the station was not reached, and the list ends there. An exit time
      // of 0 with an entry means that only the entry is known, so the line stops after it.
      if (sisaan == 0) break;
      Aika_Tekstiksi_Kaksoispistein(aika, sisaan, tarkkuus);
      t.Muotoile("W %d: %s", asema, aika);
      if (ulos != 0) {
        // The buffer used for intervals above holds the exit time here; the time spent at the
        // station has a buffer of its own.
        Aika_Tekstiksi_Kaksoispistein(vali, ulos, tarkkuus);
        char kesto_teksti[20];
        Aika_Tekstiksi_Kaksoispistein(kesto_teksti, kesto, tarkkuus);
        t.Muotoile("-> %s = %s", vali, kesto_teksti);
      }
      t.Lisaa("\r\n");
    }
  }

  // Shooting places.
  const int paikkoja = Ammuntapaikkoja(s);
  if (paikkoja > 0) {
    t.Lisaa("\r\n");
    for (int i = 0; i < paikkoja; ++i) {
      Sarjan_Matka_Tekstiksi(matka, s.Ammuntapaikat[i].Matka, 12, sarja, 0);
      int ohi = 0;
      // Only a result of 0 means that the misses are known. This keeps a clean shooting, shown as
      // 0, apart from a place without a result, shown as N/A.
      if (Anna_Sakot_Paikalla(karsina, s.Ammuntapaikat[i].Matka, &ohi) == 0)
        t.Muotoile("%s ; %d\r\n", matka, ohi);
      else
        t.Muotoile("%s ; N/A\r\n", matka);
    }
  }
  return t.Pituus();
}

INT_PTR DlgHakemisto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      // These variables outlive the dialog, so they are reset at each opening. Otherwise the flag
      // left by Sulje would silence the new tree, and the OK button would act on an item from the
      // previous one.
      ohita_ilmoitukset = false;
      valittu_parametri = 0;
      HWND omistaja = GetParent(dialogi);
      Sijoita_Vasemmalle_Tilarivin_Ylle(dialogi, omistaja != nullptr ? omistaja : paaikkuna);
      if (sarjat != nullptr) Rakenna_Hakemisto(dialogi, GetDlgItem(dialogi, HAKEMISTO_PUU));
      // FALSE tells the dialog manager to leave the focus alone, since Rakenna_Hakemisto has
      // already given it to the tree.
      return FALSE;
    }
    case WM_NOTIFY:
      Hakemiston_Ilmoitus(dialogi, static_cast<int>(wParam), reinterpret_cast<const NMHDR*>(lParam));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // OK does not close the dialog: it edits the selected item, just like a double click.
          // Closing goes through Sulje from Cancel or the window's close button.
          Muuta_Valittua(dialogi);
          return TRUE;
        case IDCANCEL:
          Sulje(dialogi, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      Sulje(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
