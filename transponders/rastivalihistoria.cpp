/*
 * Turns the control punches of competitors into running times, legs and places, for a CSV file, a
 * list box and a printed sheet. Kay_Rastit is the shared core of the first two: it gathers the
 * punches by control number and hands each to a function from the caller, which formats it. The
 * history dialog reads the ticked classes, columns and precision and writes one line a competitor
 * through Rastivalirivi. Classes are marked as written only after the whole file is in place,
 * because the ticking buttons test that mark. The printed sheet leaves its control rows to
 * Tulosta_Rastivaliaikarivit.
 */
#include "transponders/rastivalihistoria.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostus.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"
#include "results/sivuotsikot.h"
#include "splits/aikatietueet.h"
#include "splits/kierrosrivit.h"
#include "transponders/leimaushistoria.h"

namespace {

constexpr int RASTEJA = 50;  // controls 1..49
constexpr int TULOSTIN = -1;
constexpr std::uint8_t TULOSLISTAN_LAJI = 21;
constexpr int JARJESTYS_HISTORIA = 17;

// Punch times of the competitor's controls by key, 0 for none.
void Keraa_Leimat(const Kilpailija& k, std::int32_t (&leimat)[RASTEJA]) {
  // The clearing comes first because Kay_Rastit reads 0 as no punch. The records are taken in list
  // order, so of two for the same control the later one in the list stays.
  std::fill(std::begin(leimat), std::end(leimat), 0);
  for (const Aikatietue* t = k.Aikatietueet; t != nullptr; t = t->Seuraava)
    if (t->Tyyppi == AT_RASTI && t->Avain >= 1 && t->Avain < RASTEJA && t->Arvo > 0 && t->Arvo <= 0x7FFFFFFF)
      leimat[t->Avain] = static_cast<std::int32_t>(t->Arvo);
}

// The difference is formed in 64 bits and held to the 32-bit range, so a far-off value gives the
// nearest limit instead of wrapping round. A punch before the start gives a negative time: 100
// against 160 is -60.
std::int32_t Erotus(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a - b, INT32_MIN, INT32_MAX));
}

// Walks the controls 1-49 with a punch in order: f(control, punch, time from
// the start, leg from the previous one or the start). The last control; 0.
template <class Toiminto>
int Kay_Rastit(const Kilpailija& k, Toiminto f) {
  // With Starttime 36000 and punches 36300 at control 1 and 36900 at control 3, f gets (1, 36300,
  // 300, 300) and then (3, 36900, 900, 600), and 3 is returned. Control 2 has no punch, so the leg
  // to control 3 is counted from control 1.
  std::int32_t leimat[RASTEJA];
  Keraa_Leimat(k, leimat);
  std::int64_t edellinen = k.Starttime;
  int viimeinen = 0;
  for (int rasti = 1; rasti < RASTEJA; ++rasti) {
    const std::int32_t leima = leimat[rasti];
    if (leima < 1) continue;
    f(rasti, leima, Erotus(leima, k.Starttime), Erotus(leima, edellinen));
    // Moved on only after f has had the leg. A control without a punch does not come this far and
    // so cannot become the start of a leg.
    edellinen = leima;
    viimeinen = rasti;
  }
  return viimeinen;
}

// A text field for the CSV: ';' would shift the columns and a control
// character break the line; trailing blanks left out.
std::string Csv_Teksti(const char* kentta, int n) {
  // n is the size of the field: it ends the reading when the text fills the field and leaves no
  // terminator.
  std::string t;
  for (int i = 0; i < n && kentta[i] != '\0'; ++i) {
    // Taken as unsigned, since a letter above 127 would be negative in a signed char and pass for
    // a control character.
    const unsigned char c = static_cast<unsigned char>(kentta[i]);
    t.push_back(c == ';' ? ',' : c < 32 || c == 127 ? ' ' : static_cast<char>(c));
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace

namespace {

// One competitor's CSV line, ended by a line feed; empty for no competitor.
std::string Rastivalirivi(int kilpailija, char tarkkuus, int sarakkeet) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return {};
  const int sarja = k->ClassID;
  std::string rivi;
  // A class number outside the table leaves the first column empty. The ';' after it is still
  // written, so the bib and the columns that follow keep their places.
  if (sarja >= 1 && sarja <= Sarjojen_Maara()) rivi = Csv_Teksti(sarjat[sarja].Class, sizeof sarjat[sarja].Class);
  char t[40];
  std::snprintf(t, sizeof t, ";%d;", k->Bib);
  rivi += t;
  rivi += Csv_Teksti(k->Name, sizeof k->Name);
  rivi += ';';
  rivi += Aika_Tekstiksi_Kaksoispistein(static_cast<std::int32_t>(k->Starttime), tarkkuus);
  rivi += ';';
  // The length of the line varies with the punched controls, so each group begins with the
  // control's number. With mask 9 (K.aika and RV.aika), control 3, 900 from the start and a leg of
  // 600 add "  3;", the time for 900 and the time for 600.
  Kay_Rastit(*k, [&](int rasti, std::int32_t leima, std::int32_t kulunut, std::int32_t vali) {
    std::snprintf(t, sizeof t, "%3d;", rasti);
    rivi += t;
    if (sarakkeet & HISTO_SARAKE_KAIKA) rivi += Aika_Tekstiksi_Kaksoispistein(kulunut, tarkkuus) + ';';
    if (sarakkeet & HISTO_SARAKE_LEIMAUSAIKA) rivi += Aika_Tekstiksi_Kaksoispistein(leima, tarkkuus) + ';';
    if (sarakkeet & HISTO_SARAKE_KSIJA) {
      std::snprintf(t, sizeof t, "%d;", Rastiajan_Sija(sarja, kulunut, rasti));
      rivi += t;
    }
    if (sarakkeet & HISTO_SARAKE_RVAIKA) rivi += Aika_Tekstiksi_Kaksoispistein(vali, tarkkuus) + ';';
    if (sarakkeet & HISTO_SARAKE_RVSIJA) {
      std::snprintf(t, sizeof t, "%d;", Rastivalin_Sija(sarja, vali, rasti));
      rivi += t;
    }
  });
  rivi += '\n';
  return rivi;
}

}  // namespace

// A null file is passed over, and a missing competitor gives an empty text, so nothing is written
// for it. The result is 1 in each case.
int Kirjoita_Rastivaliajat(std::FILE* tiedosto, int kilpailija, char tarkkuus, int sarakkeet) {
  if (tiedosto != nullptr) std::fputs(Rastivalirivi(kilpailija, tarkkuus, sarakkeet).c_str(), tiedosto);
  return 1;
}

// The box is emptied before the competitor is looked up, so with tyhjenna a missing competitor
// leaves an empty list and not the rows of the previous one. With controls 1, 2 and 7 punched the
// result is 8.
int Tayta_Rastiajat(HWND ikkuna, int lista, int kilpailija, int valittu, bool tyhjenna, char tarkkuus) {
  if (tyhjenna) SendDlgItemMessage(ikkuna, lista, LB_RESETCONTENT, 0, 0);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 1;
  const int viimeinen = Kay_Rastit(*k, [&](int rasti, std::int32_t leima, std::int32_t kulunut, std::int32_t vali) {
    char t[160];
    // The places are asked for with the same elapsed time and leg that the row shows. The strings
    // behind c_str() live to the end of the statement, which is as long as snprintf needs them.
    std::snprintf(t, sizeof t, "%3d:\t%s\t%s\t%d.\t%s\t%d ", rasti, Aika_Tekstiksi(leima, tarkkuus).c_str(),
                  Aika_Tekstiksi(kulunut, tarkkuus).c_str(), Rastiajan_Sija(k->ClassID, kulunut, rasti),
                  Aika_Tekstiksi(vali, tarkkuus).c_str(), Rastivalin_Sija(k->ClassID, vali, rasti));
    SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  });
  // Done after the rows are in, as only an existing row can be selected; -1 leaves none selected.
  SendDlgItemMessage(ikkuna, lista, LB_SETCURSEL, static_cast<WPARAM>(valittu), 0);
  return viimeinen + 1;
}

int Tulosta_Rastivaliajat(char* rivi, int kilpailija) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (rivi == nullptr || k == nullptr) return 0;
  // A nonzero result from the page heading ends the printing before the first list line.
  if (Tulosta_Sivun_Otsikko(TULOSTIN, TULOSLISTAN_LAJI, Lue_Otsikko("RASTIOT", "Rastiväliajat"))) return 0;
  Tyhjenna_Listarivi(rivi);
  Sijoita_Listariville(rivi, 10, "Rasti");
  Sijoita_Listariville(rivi, 25, "Leimausaika");
  Sijoita_Listariville(rivi, 38, "Käytetty");
  Sijoita_Listariville(rivi, 49, "Sija");
  Sijoita_Listariville(rivi, 56, "Etappi");
  Sijoita_Listariville(rivi, 67, "Sija");
  Tulosta_Listarivi(TULOSTIN, rivi);
  Tulosta_Tyhja_Rivi(TULOSTIN);
  Tyhjenna_Listarivi(rivi);
  // The name can fill its field without a terminator, so its length is measured inside the field
  // and passed along.
  Sijoita_Listariville(rivi, 10, k->Name, static_cast<int>(strnlen(k->Name, sizeof k->Name)));
  Tulosta_Listarivi(TULOSTIN, rivi);
  Tulosta_Tyhja_Rivi(TULOSTIN);
  Tulosta_Rastivaliaikarivit(TULOSTIN, static_cast<std::int16_t>(kilpailija));
  Lopeta_Tuloste();
  return 0;
}

namespace {

bool Rastittu(HWND dialogi, int id) { return IsDlgButtonChecked(dialogi, id) == BST_CHECKED; }

// Ticks or unticks the box of each class in use that the test picks.
template <class Ehto>
void Merkitse(HWND dialogi, UINT tila, Ehto kelpaa) {
  // The box of class s has the number HISTO_RUUDUT + s, so class 12 has 3212. Boxes of classes the
  // test does not pick keep their state, which is what lets the buttons be combined.
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (Sarja_Kaytossa(s) && kelpaa(sarjat[s].LiputA)) CheckDlgButton(dialogi, HISTO_RUUDUT + s, tila);
}

// Three of the buttons only tick and three only untick. HISTO_KAIKKI followed by HISTO_TULOSTETUT
// thus leaves ticked just the classes in use without the CSV mark. The result true tells
// DlgEmitHisto that the click has been dealt with; false lets it try its own commands.
bool Merkintanappi(HWND dialogi, int id) {
  switch (id) {
    case HISTO_KAIKKI: Merkitse(dialogi, BST_CHECKED, [](std::uint32_t) { return true; }); return true;
    case HISTO_JOKAINEN: Merkitse(dialogi, BST_UNCHECKED, [](std::uint32_t) { return true; }); return true;
    case HISTO_VALMIIT: Merkitse(dialogi, BST_CHECKED, [](std::uint32_t a) { return (a & SARJA_A_VALMIS) != 0; }); return true;
    case HISTO_KESKEN: Merkitse(dialogi, BST_UNCHECKED, [](std::uint32_t a) { return (a & SARJA_A_VALMIS) == 0; }); return true;
    case HISTO_TULOSTAMATTOMAT:
      Merkitse(dialogi, BST_CHECKED, [](std::uint32_t a) { return (a & SARJA_A_CSV_TULOSTETTU) == 0; });
      return true;
    case HISTO_TULOSTETUT:
      Merkitse(dialogi, BST_UNCHECKED, [](std::uint32_t a) { return (a & SARJA_A_CSV_TULOSTETTU) != 0; });
      return true;
    default: return false;
  }
}

void Alusta(HWND dialogi) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  // The precision is carried as a character: '>' for tenths, '?' for hundredths, and whatever else
  // falls to whole seconds. Kirjoita_Historia turns the chosen button back into the same
  // characters.
  const int tarkkuus = Tarkkuus == '>' ? HISTO_KYMMENYKSET : Tarkkuus == '?' ? HISTO_SADASOSAT : HISTO_SEKUNNIT;
  CheckRadioButton(dialogi, HISTO_SEKUNNIT, HISTO_SADASOSAT, tarkkuus);
  SetDlgItemText(dialogi, HISTO_TIEDOSTO, kansio);
  Luo_Sarjojen_Valintaruudut(dialogi, HISTO_RUUDUT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Luo_Sarjojen_Valintaruudut(dialogi, HISTO_RUUDUT, 0, HISTO_SARAKKEITA, HISTO_RUUTUJA_ENINTAAN, 0, nullptr);
}

// The path in the box is the starting value of the question, and the box changes only on the
// result 0. The filter text shows one closing zero; the literal's own terminator is the second one
// that ends the list.
void Hae_Tiedosto(HWND dialogi) {
  char polku[MAX_PATH] = "";
  GetDlgItemText(dialogi, HISTO_TIEDOSTO, polku, sizeof polku);
  if (Kysy_Tallennustiedosto(dialogi, kansio, "csv", "Minne CSV tehdään", polku, "CSV-files\0*.csv\0") == 0)
    SetDlgItemText(dialogi, HISTO_TIEDOSTO, polku);
}

void Kirjoita_Historia(HWND dialogi) {
  char polku[MAX_PATH] = "";
  GetDlgItemText(dialogi, HISTO_TIEDOSTO, polku, sizeof polku);
  if (std::strlen(polku) < 2) return;
  int sarakkeet = 0;
  // The order has to follow the column bits, as ruudut[i] gives the bit 1 << i. K.aika and
  // RV.aika, at places 0 and 3, give 1 + 8 = 9.
  const int ruudut[] = {HISTO_KAIKA, HISTO_LEIMAUSAIKA, HISTO_KSIJA, HISTO_RVAIKA, HISTO_RVSIJA};
  for (int i = 0; i < 5; ++i)
    if (Rastittu(dialogi, ruudut[i])) sarakkeet |= 1 << i;
  const char tarkkuus = Rastittu(dialogi, HISTO_KYMMENYKSET) ? '>' : Rastittu(dialogi, HISTO_SADASOSAT) ? '?' : '=';
  // One buffer serves all the classes in turn. A negative Maximi is taken as 0, as it would
  // otherwise turn into a huge unsigned size.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(std::max(Maximi, 0)) + 2, -1);
  // Written beside the old file and moved over it only when whole; the
  // classes are marked written only then.
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return;
  int riveja = 0;
  bool kirjoitettu = true;
  std::vector<int> kirjoitetut;
  // A failed write ends both loops through kirjoitettu, so no further class is fetched for a file
  // that will be dropped.
  for (int s = 1; s <= Sarjojen_Maara() && kirjoitettu; ++s) {
    if (!Sarja_Kaytossa(s) || !Rastittu(dialogi, HISTO_RUUDUT + s)) continue;
    const int n = Hae_Sarjan_Kilpailijat(s, lista.data(), JARJESTYS_HISTORIA);
    for (int i = 0; i < n && kirjoitettu; ++i) {
      const std::string rivi = Rastivalirivi(lista[static_cast<std::size_t>(i)], tarkkuus, sarakkeet);
      kirjoitettu = tiedosto.Kirjoita(rivi.data(), rivi.size()) == rivi.size();
      ++riveja;
    }
    kirjoitetut.push_back(s);
  }
  // Valmis is called only when each line went out whole, since || stops at the first true side.
  // After a failure the function returns before the classes are marked.
  if (!kirjoitettu || !tiedosto.Valmis()) {
    MessageBox(dialogi, (std::string("Tiedostoa ei voitu kirjoittaa:\n") + polku).c_str(), "Tilanne",
               MB_OK | MB_ICONERROR);
    return;
  }
  for (int s : kirjoitetut) Merkitse_Sarjan_Lippu(s, SARJA_A_CSV_TULOSTETTU);
  char teksti[60];
  std::snprintf(teksti, sizeof teksti, "Tehty rivejä %d kpl", riveja);
  MessageBox(dialogi, teksti, "Tilanne", MB_OK);
}

}  // namespace

INT_PTR DlgEmitHisto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      // Only clicks are handled: notifications with another code, such as a change in the path
      // box, go back unhandled.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      const int id = LOWORD(wParam);
      if (Merkintanappi(dialogi, id)) return TRUE;
      switch (id) {
        case HISTO_HAE: Hae_Tiedosto(dialogi); return TRUE;
        case HISTO_TULOSTA: Kirjoita_Historia(dialogi); return TRUE;
        // HISTO_PALUU has the value of IDCANCEL, so the Esc key comes here as well.
        case HISTO_PALUU: EndDialog(dialogi, 0); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      Tulosta_Puskuri(8, nullptr, 0);
      EndDialog(dialogi, 0);
      return TRUE;
    default: return FALSE;
  }
}

LRESULT CmdKilpailuhistoria(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "EMIT_HISTO", ikkuna, DlgEmitHisto, 0);
  return 0;
}
