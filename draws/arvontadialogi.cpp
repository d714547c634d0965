/*
 * Runs the class draw dialog, whose fields hold one class's start rule and whose buttons turn a
 * list of competitor slots into bibs, start slots and lanes. Nayta_Sarja loads a class into the
 * fields; a draw typically goes the other way, storing the rule with Tallenna_Saanto and the
 * options with Lue_Valinnat, ordering the members and handing them to the assignment functions.
 * The helpers share one order list, jarjestys with its count jarjestyksessa, allocated by Alusta
 * and released by Sulje, so showing a class replaces the order left by the last draw. The index of
 * the class on show is kept in the window's DWLP_USER value. Draws write straight into the class
 * and competitor records, so closing the dialog does not undo them.
 */
#include "draws/arvontadialogi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "classes/sarjataulukko.h"
#include "classes/valintadialogit.h"
#include "competitors/urheilijakortti.h"
#include "draws/arvonta.h"
#include "draws/lahtojarjestys.h"
#include "draws/sarjavalitsin.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/vertailut.h"

// Zero skips the Sleep between classes altogether.
unsigned arvonnan_tauko_ms = 3000;
Arvonnan_Muisti arvonnan_muisti;

namespace {

// One day in milliseconds (24 * 60 * 60 * 1000), the unit of Firststart, Laststart and Starttime.
constexpr std::int32_t VUOROKAUSI = 86400000;
// These three are order codes for Lajittele_Jarjestyskoodilla and must stay in step with the codes
// it knows.
constexpr int JARJESTYS_ARVONTARYHMA = 25;
constexpr int JARJESTYS_LAHTOAIKA = 21;
constexpr int JARJESTYS_NUMERO = 26;
// The lParam for Arvo_Sarja that leaves the keep-bibs choice to the check box; only 0 and 1
// override it.
constexpr LPARAM EI_OHITUSTA = -1;

// The order list of the class shown or drawn last.
std::vector<std::int16_t> jarjestys;
// How many leading entries of jarjestys are in use. Normally the end mark follows directly, but
// Palkinnot sets it to the number of prizes while the list still holds the other competitors
// drawn.
int jarjestyksessa = 0;

// The value is stored by Nayta_Sarja and is 0 until a class has been shown.
int Nakyva_Sarja(HWND d) { return static_cast<int>(GetWindowLongPtr(d, DWLP_USER)); }
bool Ruksattu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Ruksaa(HWND d, int id, bool on) { CheckDlgButton(d, id, on ? BST_CHECKED : BST_UNCHECKED); }

// An empty or non-numeric field gives 0, so a caller that must tell a blank from a typed zero asks
// Tyhja as well.
int Luku(HWND d, int id) {
  char t[32] = "";
  GetDlgItemText(d, id, t, sizeof t);
  return std::atoi(t);
}
bool Tyhja(HWND d, int id) {
  char t[32] = "";
  GetDlgItemText(d, id, t, sizeof t);
  for (const char* p = t; *p; ++p) {
    if (*p != ' ') return false;
  }
  return true;
}
void Aseta_Luku(HWND d, int id, int arvo) {
  char t[16];
  std::snprintf(t, sizeof t, "%d", arvo);
  SetDlgItemText(d, id, t);
}
// Seconds as typed: s, m:s or h:m:s.
int Sekunnit(HWND d, int id) {
  char t[64] = "";
  GetDlgItemText(d, id, t, sizeof t);
  return Lue_Sekunnit_Tekstista(t);
}
void Aseta_Aika(HWND d, int id, std::int32_t ms) {
  SetDlgItemText(d, id, Aika_Tekstiksi_Taysi(ms, '=').c_str());
}
bool Yhdistelmasarja(int sarja) { return Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI; }

// The bit tells which class changed and the counter that something changed. The bit table may be
// absent, in which case only the counter moves.
void Merkitse_Sarja_Muutetuksi(int sarja) {
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  ++muutoslaskuri;
}
// Looks at the competitor slots themselves rather than at Athletes, because Arvo_Sarja marks the
// class as drawn before it refreshes that figure.
bool Sarjassa_Kilpailijoita(int sarja) {
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && k->ClassID == sarja) return true;
  }
  return false;
}
// An empty class has no drawn order, so a draw leaves it undrawn.
void Merkitse_Arvotuksi(HWND d, int sarja) {
  const bool arvottu = Sarjassa_Kilpailijoita(sarja);
  if (arvottu)
    sarjat[sarja].LiputA |= SARJA_A_ARVOTTU;
  else
    sarjat[sarja].LiputA &= ~SARJA_A_ARVOTTU;
  Merkitse_Sarja_Muutetuksi(sarja);
  // Useita_Sarjoja passes a null window: the classes it marks need not be the one on show, so the
  // check box must not follow them.
  if (d != nullptr) Ruksaa(d, ARV_ARVOTTU, arvottu);
}

// The class's members in the order of the code into the order list.
int Listaa_Sarja(int sarja, int koodi) {
  int n = 0;
  // The n + 1 test keeps one element free for the end mark written after the loop.
  for (int i = 0; i < Kilpailijoita_Varattu() && n + 1 < static_cast<int>(jarjestys.size()); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && k->ClassID == sarja) jarjestys[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(i);
  }
  jarjestys[static_cast<std::size_t>(n)] = -1;
  Lajittele_Jarjestyskoodilla(n, jarjestys.data(), koodi);
  jarjestyksessa = n;
  return n;
}

// The list box from the order list: start times with 1, class codes too with 3.
void Tayta_Lista(HWND d, int lista, int tapa) {
  SendDlgItemMessage(d, lista, LB_RESETCONTENT, 0, 0);
  // Stops at the count or at the end mark, whichever comes first, so a shortened count shows only
  // the head of the list.
  for (int i = 0; i < jarjestyksessa && jarjestys[static_cast<std::size_t>(i)] >= 0; ++i) {
    char rivi[160];
    const int k = jarjestys[static_cast<std::size_t>(i)];
    Arvontarivi_Tekstiksi(rivi, k, tapa != 0, 0, tapa == 3, 1);
    const LRESULT paikka = SendDlgItemMessage(d, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // The competitor slot travels with the row, so Avaa_Kortti can open the right card without
    // consulting jarjestys, which may have been refilled since. A negative position means that the
    // row was not added.
    if (paikka >= 0) SendDlgItemMessage(d, lista, LB_SETITEMDATA, static_cast<WPARAM>(paikka), k);
  }
}

// Duration from the first start to the last, using the typed rule and not the stored one, so it
// can follow the fields while they are edited.
void Laske_Kesto(HWND d) {
  const int sarja = Nakyva_Sarja(d);
  const int urheilijoita = Sarja_Kelpaa(sarja) && sarja >= 1 ? sarjat[sarja].Athletes : 0;
  const int rinnakkain = Luku(d, ARV_RINNAKKAIN);
  const int vali = Sekunnit(d, ARV_LAHTOVALI);
  // Rounds up to whole start slots: 7 competitors two at a time give (7 + 2 - 1) / 2 = 4 slots,
  // thus 3 intervals, and 60 s apart the duration is 180000 ms. Fewer than two competitors, or a
  // parallel count below 1, count as one slot and give 0.
  const int rypaita = urheilijoita >= 2 && rinnakkain >= 1 ? (urheilijoita + rinnakkain - 1) / rinnakkain : 1;
  // A typed interval or a class size from a file may be anything.
  const long long kesto = static_cast<long long>(rypaita - 1) * vali * 1000;
  const auto naytetty = static_cast<std::int32_t>(std::clamp(kesto, 0LL, static_cast<long long>(INT32_MAX)));
  SetDlgItemText(d, ARV_KESTO, Kesto_Tekstiksi(naytetty).c_str());
  // A pair number and an incomplete slot only mean something when several start together and the
  // slots are apart in time.
  const BOOL rypaat = rinnakkain >= 2 && vali >= 1;
  EnableWindow(GetDlgItem(d, ARV_ENS_PARI), rypaat);
  EnableWindow(GetDlgItem(d, ARV_VAJAA_ALKUUN), rypaat);
}

// Fills the fields from the class record and relists the class into jarjestys. Typed values that
// have not been stored are lost, and a caller that still needs the previous order must copy it
// first, as Arvo_Ryhma does. An unused class index leaves the dialog as it was.
void Nayta_Sarja(HWND d, int sarja) {
  if (!Sarja_Kaytossa(sarja)) return;
  SetWindowLongPtr(d, DWLP_USER, sarja);
  viimeisin_sarja = sarja;
  Sarja& s = sarjat[sarja];
  Valitse_Sarja_Listasta(GetDlgItem(d, ARV_SARJA), sarja);
  char otsikko[96];
  const int pituus = Sarjan_Listateksti(sarja, otsikko);
  std::snprintf(otsikko + pituus, sizeof otsikko - static_cast<std::size_t>(pituus), " Arvonta");
  SetWindowText(d, otsikko);
  const int edellinen = Anna_Edellinen_Sarja(sarja);
  if (sarja != Anna_Ensimmainen_Sarja() && Sarja_Kaytossa(edellinen) && sarjat[edellinen].Athletes > 0) {
    Aseta_Aika(d, ARV_EDELLINEN_LAHTO, sarjat[edellinen].Laststart);
    Aseta_Luku(d, ARV_EDELLINEN_NUMERO, Anna_Suurin_Numero(edellinen));
  } else {
    // Nothing of an earlier class shown to continue from.
    SetDlgItemText(d, ARV_EDELLINEN_LAHTO, "");
    SetDlgItemText(d, ARV_EDELLINEN_NUMERO, "");
  }
  Ruksaa(d, ARV_SEURAT_ERILLEEN, (s.LiputC & SARJA_C_SEURAT_ERILLEEN) != 0);
  const int n = Listaa_Sarja(sarja, JARJESTYS_ARVONTARYHMA);
  int tuloksia = 0;
  // Listaa_Sarja lists only slots that hold a competitor, which is why the pointer is used without
  // a test.
  for (int i = 0; i < n; ++i) tuloksia += Kilpailija_Paikassa(jarjestys[static_cast<std::size_t>(i)])->Totaltime > 0;
  if (tuloksia > 0) {
    char viesti[80];
    std::snprintf(viesti, sizeof viesti, "%d %s", tuloksia, "kilpailijalla on jo tulos");
    SetDlgItemText(d, ARV_VIESTI, viesti);
    // With results present the class counts as drawn, so Kysy_Uusiminen asks before a new draw
    // replaces the start order.
    s.LiputA |= SARJA_A_ARVOTTU;
  } else {
    SetDlgItemText(d, ARV_VIESTI, "");
  }
  Aseta_Aika(d, ARV_LAHTOAIKA, s.Firststart);
  Aseta_Luku(d, ARV_KILPAILIJOITA, s.Athletes);
  Aseta_Luku(d, ARV_ENS_NUMERO, s.FirstBib);
  Aseta_Luku(d, ARV_LAHTOVALI, Sarjan_Lahtovali(s));
  Aseta_Luku(d, ARV_RINNAKKAIN, s.Parallel);
  Aseta_Luku(d, ARV_VARANUMEROT, Varanumerot);
  Aseta_Luku(d, ARV_SARJAN_JARJESTYS, s.Seqno);
  Aseta_Luku(d, ARV_ENS_RATA, 1);
  if (!Sarja_On_Viestin_Sarja(s) && Sarjan_Rinnakkaiset(s) >= 2 && Sarjan_Lahtovali(s) >= 1)
    Aseta_Luku(d, ARV_ENS_PARI, sarja == 1 ? 1 : Anna_Suurin_Parinumero(sarja - 1) + 1);
  else
    SetDlgItemText(d, ARV_ENS_PARI, "");
  Ruksaa(d, ARV_ARVOTTU, Sarja_Arvottu(s));
  Laske_Kesto(d);
  Tayta_Lista(d, ARV_SARJAN_LISTA, 0);
}

// The class's start rule from the dialog; with kierto the start is brought into the day.
void Tallenna_Saanto(HWND d, int sarja, bool kierto) {
  Sarja& s = sarjat[sarja];
  s.Interval = static_cast<std::uint16_t>(Sekunnit(d, ARV_LAHTOVALI));
  s.Parallel = static_cast<std::uint16_t>(Luku(d, ARV_RINNAKKAIN));
  // With kierto, whole days are taken off: 25:30:00 is 91800000 ms and becomes 5400000, or
  // 1:30:00. Exactly 24:00:00 is not above the limit and stays.
  std::int32_t lahto = Sekunnit(d, ARV_LAHTOAIKA) * 1000;
  while (kierto && lahto > VUOROKAUSI) lahto -= VUOROKAUSI;
  s.Firststart = lahto;
  // The mark belongs to the previous assignment. It has to go before the new one, which sets it
  // again if the last start passes midnight.
  s.LiputC &= ~SARJA_C_YLI_VUOROKAUDEN;
  s.FirstBib = static_cast<std::uint16_t>(Luku(d, ARV_ENS_NUMERO));
  Merkitse_Sarja_Muutetuksi(sarja);
}

// Copies the check boxes into the remembered options. The draws read them from there, so this must
// run before Paikkavalinnat or an assignment call.
void Lue_Valinnat(HWND d) {
  arvonnan_muisti.vanha_tulos = Ruksattu(d, ARV_VANHA_TULOS);
  arvonnan_muisti.nollaa_sakko = Ruksattu(d, ARV_NOLLAA_SAKKO);
  arvonnan_muisti.vajaa_alkuun = Ruksattu(d, ARV_VAJAA_ALKUUN);
}

// True means that the command must stop; the user has already been told why.
bool Hylkaa_Yhdistelma(HWND d, int sarja) {
  if (!Yhdistelmasarja(sarja)) return false;
  MessageBox(d, "Tätä sarjatyyppiä (virtuaali) ei arvota", "Info", MB_OK);
  return true;
}
// True lets the draw go on. An undrawn class passes without a question.
bool Kysy_Uusiminen(HWND d, int sarja) {
  if (!Sarja_Arvottu(sarjat[sarja])) return true;
  return MessageBox(d, "Uusitaanko arvonta", "Sarja on arvottu", MB_YESNO) == IDYES;
}

// Collects the options for Jaa_Lahtopaikat from the stored class rule, the remembered options and
// the lane and pair fields, so Tallenna_Saanto and Lue_Valinnat must come first. With one starter
// per slot the pair number and the incomplete-slot choice keep their defaults.
Lahtopaikkavalinnat Paikkavalinnat(HWND d, int sarja, bool pida) {
  Lahtopaikkavalinnat v;
  v.pida_numerot = pida;
  v.vanha_tulos = arvonnan_muisti.vanha_tulos;
  v.nollaa_sakko = arvonnan_muisti.nollaa_sakko;
  v.ens_rata = Luku(d, ARV_ENS_RATA);
  if (Sarjan_Rinnakkaiset(sarjat[sarja]) >= 2) {
    v.ens_pari = Luku(d, ARV_ENS_PARI);
    v.vajaa_alkuun = arvonnan_muisti.vajaa_alkuun;
  }
  v.viestin_osuudet = Sarja_On_Viestin_Sarja(sarjat[sarja]);
  return v;
}

void Paivita_Jasenmaara(HWND d, int sarja) {
  Paivita_Sarjan_Numeroalue(sarja);
  Aseta_Luku(d, ARV_KILPAILIJOITA, sarjat[sarja].Athletes);
}

// The full draw of one class. The questions come before anything is stored, so a refusal leaves
// the class untouched; after that the rule is saved first, because the assignment reads it from
// the class record.
void Arvo_Sarja(HWND d, int sarja, LPARAM ohitus) {
  if (!Sarja_Kaytossa(sarja) || Hylkaa_Yhdistelma(d, sarja) || !Kysy_Uusiminen(d, sarja)) return;
  Tallenna_Saanto(d, sarja, true);
  // An ohitus of 1 keeps the bibs and 0 gives new ones whatever the box says. Kaikki_Kerralla uses
  // this to apply one choice to the whole run.
  const bool pida = ohitus == 0 || ohitus == 1 ? ohitus == 1 : Ruksattu(d, ARV_SAMAT_NUMEROT);
  Lue_Valinnat(d);
  // From here until the assignment the members' Starttime holds draw keys instead of times, so
  // nothing in between may treat it as a start time.
  const int n = Arvo_Sarjan_Jarjestys(sarja, jarjestys.data());
  jarjestyksessa = n;
  if (n < 1) {
    MessageBox(d, "Ei urheilijoita, ei kannata jatkaa", "Valitse uudelleen", MB_OK);
    Merkitse_Arvotuksi(d, sarja);  // a mark of an earlier draw goes
    return;
  }
  // Old bibs move up by 9000 before new ones are dealt: a member with 12 holds 9012 for the
  // moment, so the new 12 does not meet the old one in the same class.
  if (!pida) Siirra_Numerot_Syrjaan(jarjestys.data());
  Sarja& s = sarjat[sarja];
  if (Sarja_On_Viestin_Sarja(s)) {
    Arvo_Viestijoukkueet(sarja, jarjestys.data(), n, pida, Luku(d, ARV_ENS_RATA));
  } else {
    // Clubs are separated after the random order exists and before slots are given, since the
    // swaps change only the list. The choice is kept in the class flags, from which Nayta_Sarja
    // sets the box again.
    if (Ruksattu(d, ARV_SEURAT_ERILLEEN)) {
      s.LiputC |= SARJA_C_SEURAT_ERILLEEN;
      Erota_Seuratoverit(n, jarjestys.data());
    } else {
      s.LiputC &= ~SARJA_C_SEURAT_ERILLEEN;
    }
    Jaa_Lahtopaikat(sarja, jarjestys.data(), n, Paikkavalinnat(d, sarja, pida));
    Laske_Kesto(d);
  }
  Merkitse_Arvotuksi(d, sarja);
  // The bibs have just changed, so the class's number range is recomputed before the count is
  // shown.
  Paivita_Jasenmaara(d, sarja);
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 1);
}

// Assigns starts again without a random draw: the present order by start time or by bib is kept
// and the rule in the fields is laid over it. The sort must come first, because the assignment
// overwrites the values it sorts by.
void Laske_Uudelleen(HWND d, int sarja) {
  if (Hylkaa_Yhdistelma(d, sarja)) return;
  const int n = Listaa_Sarja(sarja, Ruksattu(d, ARV_AJASTA) ? JARJESTYS_LAHTOAIKA : JARJESTYS_NUMERO);
  // Without kierto, a start typed beyond 24 hours is stored as typed.
  Tallenna_Saanto(d, sarja, false);
  Lue_Valinnat(d);
  Jaa_Lahtopaikat(sarja, jarjestys.data(), n, Paikkavalinnat(d, sarja, Ruksattu(d, ARV_SAMAT_NUMEROT)));
  Merkitse_Arvotuksi(d, sarja);
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 1);
}

void Limita(HWND d, int sarja) {
  const int a = Luku(d, ARV_RYHMA_A);
  const int b = Luku(d, ARV_RYHMA_B);
  // A blank field would also read as 0; the groups must differ because a group cannot be
  // interleaved with itself.
  if (Tyhja(d, ARV_RYHMA_A) || Tyhja(d, ARV_RYHMA_B) || a == 0 || b == 0 || a == b) {
    MessageBox(d, "Valitse kaksi ERI arvontaryhmää, jotka eivät ole nollaa/tyhjää", "Virhe", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Limita_Arvontaryhmat expects the smaller group number first, so the fields may be filled in
  // either order. It lists by the current start times and therefore has to run before the new ones
  // are given.
  const int n = Limita_Arvontaryhmat(sarja, jarjestys.data(), std::min(a, b), std::max(a, b));
  jarjestyksessa = n;
  Tallenna_Saanto(d, sarja, true);
  Lue_Valinnat(d);
  const bool pida = Ruksattu(d, ARV_SAMAT_NUMEROT);
  if (!pida) Siirra_Numerot_Syrjaan(jarjestys.data());
  // The numbering argument is -1 to keep the bibs and 0 to deal new ones from FirstBib. A positive
  // value would be subtracted from the bibs instead.
  Aseta_Numerot_Ja_Ajat(sarja, jarjestys.data(), arvonnan_muisti.vanha_tulos, pida ? -1 : 0,
                        arvonnan_muisti.nollaa_sakko, n, Luku(d, ARV_ENS_PARI), Luku(d, ARV_ENS_RATA));
  Laske_Kesto(d);
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 1);
}

// A combined class has no members by ClassID; its members are bits indexed by competitor slot.
// Slot 19 is byte 19 / 8 = 2, bit 19 % 8 = 3. Without a set nobody belongs.
bool Sarjan_Jasen(int sarja, const Kilpailija& k, int karsina) {
  if (!Yhdistelmasarja(sarja)) return k.ClassID == sarja;
  const unsigned char* joukko = sarjat[sarja].MemberSet;
  return joukko != nullptr && (joukko[karsina / 8] & (1u << (karsina % 8))) != 0;
}

// Redraws one draw group within the places it already has. The group's first member in the current
// list supplies the start time, bib, pair number and lane to begin from, so jarjestys must still
// hold the group; if it does not, nothing happens.
void Arvo_Ryhma(HWND d, int sarja) {
  const int ryhma = Luku(d, ARV_RYHMA_A);
  const Kilpailija* ensimmainen = nullptr;
  for (int i = 0; i < jarjestyksessa && jarjestys[static_cast<std::size_t>(i)] >= 0 && ensimmainen == nullptr; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(jarjestys[static_cast<std::size_t>(i)]);
    if (k != nullptr && k->Drawslot == ryhma) ensimmainen = k;
  }
  if (ensimmainen == nullptr) return;
  // These values go into the fields before the loop below replaces Starttime with keys.
  // Tallenna_Saanto then passes the start and bib on to the class record, and the pair and lane
  // are read back for the assignment.
  Aseta_Aika(d, ARV_LAHTOAIKA, static_cast<std::int32_t>(ensimmainen->Starttime));
  Aseta_Luku(d, ARV_ENS_NUMERO, ensimmainen->Bib);
  Aseta_Luku(d, ARV_ENS_PARI, ensimmainen->Pair);
  Aseta_Luku(d, ARV_ENS_RATA, ensimmainen->Lane);
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && n + 1 < static_cast<int>(jarjestys.size()); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || !Sarjan_Jasen(sarja, *k, i) || k->Drawslot != ryhma) continue;
    // A random key from 0 to 9998, for example 25000 % 9999 = 5002. No group part is needed
    // because all those listed share one group, and sorting by start time then yields the random
    // order.
    k->Starttime = static_cast<std::uint32_t>(Arvo_Luku() % 9999);
    jarjestys[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(i);
  }
  jarjestys[static_cast<std::size_t>(n)] = -1;
  jarjestyksessa = n;
  Lajittele_Jarjestyskoodilla(n, jarjestys.data(), JARJESTYS_LAHTOAIKA);
  Tallenna_Saanto(d, sarja, true);
  Lue_Valinnat(d);
  const bool pida = Ruksattu(d, ARV_SAMAT_NUMEROT);
  if (!pida) Siirra_Numerot_Syrjaan(jarjestys.data());
  Aseta_Numerot_Ja_Ajat(sarja, jarjestys.data(), arvonnan_muisti.vanha_tulos, pida ? -1 : 0,
                        arvonnan_muisti.nollaa_sakko, n, Luku(d, ARV_ENS_PARI), Luku(d, ARV_ENS_RATA));
  // Nayta_Sarja refills jarjestys with the whole class, so the drawn group is kept aside together
  // with its end mark (hence n + 1) and put back afterwards for the new-order list.
  std::vector<std::int16_t> arvotut(jarjestys.begin(), jarjestys.begin() + n + 1);
  Nayta_Sarja(d, sarja);
  std::copy(arvotut.begin(), arvotut.end(), jarjestys.begin());
  jarjestyksessa = n;
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 1);
}

// Orders by draw group and points instead of by chance, but still asks before replacing an earlier
// draw.
void Pisteiden_Mukaan(HWND d, int sarja) {
  if (Hylkaa_Yhdistelma(d, sarja) || !Kysy_Uusiminen(d, sarja)) return;
  Tallenna_Saanto(d, sarja, true);
  Lue_Valinnat(d);
  const int puuttuu = Jarjesta_Pisteiden_Mukaan(sarja, jarjestys.data(), Ruksattu(d, ARV_SAMAT_NUMEROT),
                                                arvonnan_muisti.nollaa_sakko, !Ruksattu(d, ARV_PIENIN_ENSIN));
  // The call returns how many lack points, not how many were listed, so the length is found from
  // the end mark.
  const auto loppu = std::find_if(jarjestys.begin(), jarjestys.end(), [](std::int16_t k) { return k < 0; });
  jarjestyksessa = static_cast<int>(loppu - jarjestys.begin());
  // Tallenna_Saanto cleared this mark above; it is set again here when the new last start falls
  // past midnight.
  if (sarjat[sarja].Laststart > VUOROKAUSI) sarjat[sarja].LiputC |= SARJA_C_YLI_VUOROKAUDEN;
  Merkitse_Arvotuksi(d, sarja);
  if (puuttuu > 0) {
    char viesti[64];
    std::snprintf(viesti, sizeof viesti, "%4d kilpailijalta puuttuu pisteet", puuttuu);
    SetDlgItemText(d, ARV_VIESTI, viesti);
  }
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 1);
}

// Proposes the first bib and start from the previous class's last ones. The proposal goes only
// into the fields, apart from the shared Varanumerot; the class record changes when a draw stores
// the rule.
void Jatka_Edellisesta(HWND d, int sarja) {
  Varanumerot = static_cast<std::int16_t>(Luku(d, ARV_VARANUMEROT));
  // With highest bib 50 and 3 spare numbers the proposal is 54. If 54 is a skipped number, 55 is
  // taken and the spare count becomes 4, so the field still shows the real gap.
  int numero = Luku(d, ARV_EDELLINEN_NUMERO) + Varanumerot + 1;
  while (Puuttuva_Numero(numero, 0) != 0) {
    ++numero;
    ++Varanumerot;
  }
  Aseta_Luku(d, ARV_VARANUMEROT, Varanumerot);
  Aseta_Luku(d, ARV_ENS_NUMERO, numero);
  // A class below one starter per slot starts one at a time.
  const int rinnakkain = Sarja_Kelpaa(sarja) && sarja >= 1 ? std::max(1, Sarjan_Rinnakkaiset(sarjat[sarja])) : 1;
  // Spare numbers leave spare start slots too: 4 spares with two per slot give (4 + 1) / 2 = 2
  // intervals, so after a last start at 10:00:00 and 60 s apart the class begins at 10:02:00. At
  // least one interval is left even when the division gives 0.
  const long long valeja = std::max(1, (Varanumerot + 1) / rinnakkain);
  long long lahto = (static_cast<long long>(Sekunnit(d, ARV_EDELLINEN_LAHTO)) +
                     static_cast<long long>(Sekunnit(d, ARV_LAHTOVALI)) * valeja) * 1000;
  lahto %= VUOROKAUSI;
  // The remainder keeps the sign of its operand in C++, so a negative time needs a day added to
  // land within 0 to 86399999.
  if (lahto < 0) lahto += VUOROKAUSI;
  Aseta_Aika(d, ARV_LAHTOAIKA, static_cast<std::int32_t>(lahto));
}

// Gives the whole class one start time, which only fits a class without an interval, so a typed
// interval stops it before any record is touched. The bibs and the order are not redrawn.
void Yhteislahto(HWND d, int sarja) {
  if (Sekunnit(d, ARV_LAHTOVALI) != 0) {
    SetDlgItemText(d, ARV_VIESTI, "Sarja ei ole yhteislähtö, lähtöväli on annettu");
    return;
  }
  Aseta_Sarjan_Lahtoaika(sarja, Sekunnit(d, ARV_LAHTOAIKA) * 1000);
  Listaa_Sarja(sarja, JARJESTYS_LAHTOAIKA);
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 1);
}

// The classes chosen with the picker, ended by -1; their count.
int Valitse_Sarjat(HWND d, std::vector<std::int16_t>& valitut) {
  // Room for every class, the end mark and one to spare.
  valitut.assign(static_cast<std::size_t>(Sarjojen_Maara()) + 2, 0);
  const INT_PTR n = DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_BOXIT", d, DlgValintaBoxitArvonta,
                                   reinterpret_cast<LPARAM>(valitut.data()));
  // A cancelled picker and a dialog that could not be opened both end up as 0 classes.
  if (n < 1) return 0;
  return static_cast<int>(n);
}

void Useita_Sarjoja(HWND d) {
  std::vector<std::int16_t> valitut;
  const int sarjoja = Valitse_Sarjat(d, valitut);
  if (sarjoja < 1) return;
  int n = 0;
  // Arvo_Sarjan_Jarjestys writes from the start of the list it is given, so each class is drawn
  // into this buffer and appended to the common list.
  std::vector<std::int16_t> oma(jarjestys.size(), -1);
  for (int i = 0; i < sarjoja; ++i) {
    const int m = Arvo_Sarjan_Jarjestys(valitut[static_cast<std::size_t>(i)], oma.data());
    for (int j = 0; j < m && n + 1 < static_cast<int>(jarjestys.size()); ++j)
      jarjestys[static_cast<std::size_t>(n++)] = oma[static_cast<std::size_t>(j)];
  }
  jarjestys[static_cast<std::size_t>(n)] = -1;
  jarjestyksessa = n;
  Siirra_Numerot_Syrjaan(jarjestys.data());
  // The appended classes are still one after another. Sorting by the draw keys mixes them, with
  // lower draw groups first: key 10500 of one class comes before 20300 of another. The keys must
  // still be in Starttime, so this precedes the numbering.
  Lajittele_Jarjestyskoodilla(n, jarjestys.data(), JARJESTYS_LAHTOAIKA);
  Numeroi_Useat_Sarjat(n, jarjestys.data(), Luku(d, ARV_ENS_NUMERO), Luku(d, ARV_ENS_RATA));
  for (int i = 0; i < sarjoja; ++i) {
    Merkitse_Arvotuksi(nullptr, valitut[static_cast<std::size_t>(i)]);
    Paivita_Sarjan_Numeroalue(valitut[static_cast<std::size_t>(i)]);
  }
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 3);
}

void Palkinnot(HWND d) {
  std::vector<std::int16_t> valitut;
  if (Valitse_Sarjat(d, valitut) < 1) return;
  Siemenna_Arvonta_Kellosta();
  const int n = Arvo_Osallistumispalkinnot(valitut.data(), jarjestys.data());
  // The parallel field doubles as the number of prizes. The list holds all entrants in random
  // order and the count cuts it to the winners: 5 prizes with 3 entrants show 3 rows.
  jarjestyksessa = std::clamp(Luku(d, ARV_RINNAKKAIN), 0, std::max(n, 0));
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 3);
}

// The next class in class order that has competitors; 0 when the order wraps first.
int Seuraava_Kilpailijoineen(int sarja) {
  // The round counter ends the search even if following the class order never leads back to the
  // start.
  for (int s = Anna_Seuraava_Sarja(sarja), kierros = 0; kierros <= Sarjojen_Maara(); ++kierros) {
    if (!Sarja_Kaytossa(s) || s == sarja || s == Anna_Ensimmainen_Sarja()) return 0;
    if (sarjat[s].Athletes > 0) return s;
    s = Anna_Seuraava_Sarja(s);
  }
  return 0;
}

void Kaikki_Kerralla(HWND d) {
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  // Read once, so that one choice holds for all the classes.
  const LPARAM pida = Ruksattu(d, ARV_SAMAT_NUMEROT) ? 1 : 0;
  Nayta_Sarja(d, ensimmainen);
  for (int sarja = ensimmainen, kierros = 0; Sarja_Kaytossa(sarja) && kierros < Sarjojen_Maara(); ++kierros) {
    Arvo_Sarja(d, sarja, pida);
    // The loop does not return to the message loop between classes, so the list is painted now;
    // otherwise the pause would show the old rows.
    UpdateWindow(GetDlgItem(d, ARV_UUSI_JARJESTYS));
    if (arvonnan_tauko_ms > 0) Sleep(arvonnan_tauko_ms);
    sarja = Anna_Seuraava_Sarja(sarja);
    if (sarja == ensimmainen || !Sarja_Kaytossa(sarja)) break;
    // The order matters: Nayta_Sarja loads the class's stored rule and the last start and highest
    // bib just given to the previous class, and Jatka_Edellisesta then replaces the first bib and
    // start with values that continue from them.
    Nayta_Sarja(d, sarja);
    Jatka_Edellisesta(d, sarja);
  }
  // Showing the first class again also relists it, so the new-order list ends on that class and
  // not on the last one drawn.
  Nayta_Sarja(d, ensimmainen);
  Tayta_Lista(d, ARV_UUSI_JARJESTYS, 1);
}

void Alusta(HWND d) {
  Siemenna_Arvonta_Kellosta();
  if (Sarjojen_Maara() < 1 || Kilpailijoita_Varattu() < 1) {
    MessageBox(d, "Ei urheilijoita, ei kannata jatkaa", "Tyhjä kilpailu", MB_OK);
    EndDialog(d, 0);
    return;
  }
  // One element for each possible competitor slot plus room for the end mark; the functions that
  // fill the list rely on this size.
  jarjestys.assign(static_cast<std::size_t>(Maximi) + 4, -1);
  jarjestyksessa = 0;
  // The ini file is read only at the first opening. Later openings use the value Sulje left in
  // memory.
  if (!arvonnan_muisti.samat_luettu) {
    arvonnan_muisti.samat_numerot = Lue_Asetusluku("Oletus", "Samatnumerot", 0) != 0;
    arvonnan_muisti.samat_luettu = true;
  }
  Ruksaa(d, ARV_VANHA_TULOS, arvonnan_muisti.vanha_tulos);
  Ruksaa(d, ARV_NOLLAA_SAKKO, arvonnan_muisti.nollaa_sakko);
  Ruksaa(d, ARV_VAJAA_ALKUUN, arvonnan_muisti.vajaa_alkuun);
  Ruksaa(d, ARV_SAMAT_NUMEROT, arvonnan_muisti.samat_numerot);
  Ruksaa(d, ARV_SUURIN_ENSIN, true);
  Ruksaa(d, ARV_NUMEROSTA, true);
  // Combined classes and relay legs are left out of the picker: the former are not drawn, and legs
  // get their places through their team.
  Tayta_Sarjavalinta(GetDlgItem(d, ARV_SARJA), -1, SUODATIN_EI_VIRTUAALISIA | SUODATIN_EI_OSUUKSIA, nullptr);
  Puuttuva_Numero(0, 1);
  Nayta_Sarja(d, Sarja_Kaytossa(viimeisin_sarja) ? viimeisin_sarja : Anna_Ensimmainen_Sarja());
}

// The one way out for the OK button, Cancel and the window's close box alike. The options are read
// while the controls still exist; only the keep-bibs choice goes to the ini file, the others last
// as long as the program.
void Sulje(HWND d) {
  jarjestys.clear();
  jarjestys.shrink_to_fit();
  jarjestyksessa = 0;
  arvonnan_muisti.samat_numerot = Ruksattu(d, ARV_SAMAT_NUMEROT);
  WritePrivateProfileString("Oletus", "Samatnumerot", arvonnan_muisti.samat_numerot ? "1" : "0", ini_polku);
  Lue_Valinnat(d);
  Tarkista_Sarjataulukko();
  EndDialog(d, IDOK);
}

void Avaa_Kortti(HWND d, int lista) {
  const LRESULT rivi = SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  const int k = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  if (k < 0) return;
  Avaa_Urheilijakortti(d, k, 0, 0);
  // The card may have changed the record, so the class is read again. This also relists jarjestys
  // in draw group order.
  Nayta_Sarja(d, Nakyva_Sarja(d));
}

// Two stages: the first switch takes messages whose high word is a class index, a fill mode or a
// control notification. They must be handled before the BN_CLICKED test, which would turn away a
// nonzero high word.
BOOL Komento(HWND d, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  const int sarja = Nakyva_Sarja(d);
  switch (id) {
    case ARV_NAYTA_SARJA: Nayta_Sarja(d, ilmoitus); return TRUE;
    case ARV_TAYTA_LISTA: Tayta_Lista(d, static_cast<int>(lParam), ilmoitus); return TRUE;
    case ARV_KESTON_LASKU: Laske_Kesto(d); return TRUE;
    case ARV_ARVO_KOMENTO: Arvo_Sarja(d, ilmoitus, lParam); return TRUE;
    case ARV_LAHTOVALI:
    case ARV_RINNAKKAIN:
      if (ilmoitus == EN_CHANGE) Laske_Kesto(d);
      return TRUE;
    case ARV_SARJA:
      if (ilmoitus == CBN_SELCHANGE) {
        const int valittu = Valitun_Kohteen_Data(GetDlgItem(d, ARV_SARJA));
        // No selection gives a value below 1, and the class on show stays.
        if (valittu >= 1) Nayta_Sarja(d, valittu);
      }
      return TRUE;
    case ARV_SARJAN_LISTA:
    case ARV_UUSI_JARJESTYS:
      if (ilmoitus == LBN_DBLCLK) Avaa_Kortti(d, id);
      return TRUE;
    default:
      break;
  }
  if (ilmoitus != BN_CLICKED) return FALSE;
  switch (id) {
    case ARV_ARVO_SARJA: Arvo_Sarja(d, sarja, EI_OHITUSTA); break;
    case ARV_UUDELLEEN: Laske_Uudelleen(d, sarja); break;
    case ARV_LIMITA: Limita(d, sarja); break;
    case ARV_YKSI_RYHMA: Arvo_Ryhma(d, sarja); break;
    case ARV_PISTEET: Pisteiden_Mukaan(d, sarja); break;
    case ARV_JATKA_EDELLISESTA: Jatka_Edellisesta(d, sarja); break;
    case ARV_KAIKKI: Kaikki_Kerralla(d); break;
    case ARV_YHTEISLAHTO: Yhteislahto(d, sarja); break;
    case ARV_USEITA: Useita_Sarjoja(d); break;
    case ARV_PALKINNOT: Palkinnot(d); break;
    case ARV_LAHTOLISTA: {
      // The printed start list is not built yet; the next class is shown.
      const int seuraava = Seuraava_Kilpailijoineen(sarja);
      if (seuraava > 0) Nayta_Sarja(d, seuraava);
      break;
    }
    case ARV_EDELLINEN: Nayta_Sarja(d, Anna_Edellinen_Sarja(sarja)); break;
    case ARV_SEURAAVA: {
      const int seuraava = Seuraava_Kilpailijoineen(sarja);
      if (seuraava > 0) Nayta_Sarja(d, seuraava);
      break;
    }
    case IDOK:
    case IDCANCEL: Sulje(d); break;
    default: return FALSE;
  }
  return TRUE;
}

}  // namespace

// The caller's buffer must hold 160 characters, the size of the row built here. An empty
// competitor slot gives an empty string and 0. With only the draw group and bib in front, group 2
// and bib 7 begin the row as "2    7; ".
int Arvontarivi_Tekstiksi(char* teksti, int kilpailija, int lahtoaika, int jarjestys_nro, int sarjakoodi, int seura) {
  teksti[0] = 0;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 0;
  char rivi[160];
  // Appends at position n and returns the new end, so the optional parts can be chained in order.
  auto lisaa = [&rivi](int n, const char* muoto, auto... arvot) {
    return n + std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), muoto, arvot...);
  };
  int n = 0;
  n = jarjestys_nro ? lisaa(n, "%d. ", k->Lane) : lisaa(n, "%d  ", k->Drawslot);
  if (sarjakoodi && Sarja_Kelpaa(k->ClassID)) {
    char koodi[12] = "";
    Sarjakoodin_Teksti(koodi, sarjat[k->ClassID].Class);
    // Keeps the class code up to its first space, so padding does not come between the code and
    // the semicolon.
    if (char* vali = std::strchr(koodi, ' ')) *vali = 0;
    n = lisaa(n, "%s; ", koodi);
  }
  char nimi[40];
  nimi[Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name)] = 0;
  n = lisaa(n, "%3d; %s", k->Bib, nimi);
  if (seura) {
    char s[40];
    s[Kentta_Tekstiksi(s, k->Clubname, sizeof k->Clubname)] = 0;
    n = lisaa(n, "; %s", s);
  }
  if (lahtoaika) n = lisaa(n, "; %s", Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(k->Starttime), '=').c_str());
  // snprintf returns the length the text would have had, so the sum can exceed what was stored. It
  // is cut to 159 before the copy, which takes the closing NUL along with n + 1.
  n = std::min(n, static_cast<int>(sizeof rivi) - 1);
  std::memcpy(teksti, rivi, static_cast<std::size_t>(n) + 1);
  return n;
}

// TRUE from WM_INITDIALOG lets the system set the initial focus, and FALSE leaves a message to the
// default dialog handling.
INT_PTR DlgArvonta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND:
      return Komento(dialogi, wParam, lParam);
    case WM_CLOSE:
      Sulje(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
