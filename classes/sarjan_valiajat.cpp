// The class sheet's page "Väliajat". The split points live in the class's
// table outside the record: every add, change or removal goes into the table
// and to the other PCs at once, not on the sheet's apply.
#include "classes/sarjan_valiajat.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "splits/pistevalinnat.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"

namespace {

// One more than a day: 24 * 3600 * 1000 + 1.
constexpr std::uint32_t EI_YLARAJAA = 86400001;       // ms: no upper bound at a point
constexpr std::uint32_t PIENIN_HAARUKKA = 10000;      // ms between the bounds of a point
constexpr int EI_PISTETTA = -1;                       // page user data: no point shown
constexpr int KANAVIA = 4;
constexpr int SARKAIMIA = 4;
// The bit says "not official", so a point whose flags are zero counts as official.
constexpr std::uint8_t EI_VIRALLINEN = 0x80;
constexpr char PISTELAJI = 'V';  // split point in the point messages

// The model class offered when the page opens next time.
int mallisarja = 0;
// Tab stops of the list, measured from the sheet's font when activated.
int sarkaimet[SARKAIMIA] = {70, 90, 130, 190};

struct Sektori {
  int radio;
  char kirjain;
};
// Pairs each colour button with the letter stored in the record. '*' is not in the table and
// stands for no sector.
constexpr Sektori SEKTORIT[] = {
    {VALIAJAT_PUNAINEN, 'P'}, {VALIAJAT_KELTAINEN, 'K'}, {VALIAJAT_VIHREA, 'V'}, {VALIAJAT_HARMAA, 'H'},
};

bool Metreina(const Sarja& s) { return (s.LiputA & SARJA_A_MATKAT_METREINA) != 0; }
// The team class of a relay has leg number 0; its legs have numbers above that.
bool Viestijoukkue(const Sarja& s) { return Sarja_On_Viestin_Sarja(s) && s.Legnumber == 0; }

// The point at the index when the table holds one there.
Valiaikapiste* Piste(Sarja& s, int i) {
  // A row at MATKA_MAALI or beyond is past the last point, so null also serves loops as the end of
  // the table. EI_PISTETTA (-1) gives null too, which makes storing with no point shown do
  // nothing.
  if (s.IntermedTable == nullptr || i < 0 || i >= VALIAIKAPISTERIVEJA) return nullptr;
  Valiaikapiste& p = s.IntermedTable[i];
  return p.Matka >= MATKA_MAALI ? nullptr : &p;
}

void Tila(HWND sivu, const char* teksti) { SetDlgItemText(sivu, VALIAJAT_TILA, teksti); }

// The index of the point shown lives in the window's user data, apart from the list's selection.
// Edits can therefore still be stored into the old point after the operator has clicked another
// row.
int Naytetty(HWND sivu) { return static_cast<int>(GetWindowLongPtr(sivu, GWLP_USERDATA)); }
void Muista(HWND sivu, int i) { SetWindowLongPtr(sivu, GWLP_USERDATA, i); }

// A bound cut to whole seconds; empty below 1 ms.
void Nayta_Pisteen_Raja(HWND sivu, int id, std::uint32_t aika) {
  // The integer division drops the part below a second: 83456 / 1000 * 1000 = 83000.
  if (aika < 1)
    SetDlgItemText(sivu, id, "");
  else
    Nayta_Aikaraja(sivu, id, aika / 1000 * 1000);
}

std::string Matkan_Teksti(HWND sivu) {
  char teksti[64] = {};
  GetDlgItemText(sivu, VALIAJAT_MATKA, teksti, sizeof teksti);
  return teksti;
}

// km_muoto is a printf format for one double, so the caller chooses the decimals: 12300 m is "
// 12.300 " with "%7.3f " and " 12.30" with "%6.2f". A distance below 1 shows dashes.
void Nayta_Matka(HWND sivu, const Sarja& s, std::int32_t matka, const char* km_muoto) {
  char teksti[32];
  if (matka < 1)
    std::snprintf(teksti, sizeof teksti, " -.---");
  else if (Metreina(s))
    std::snprintf(teksti, sizeof teksti, "%d m", matka);
  else
    std::snprintf(teksti, sizeof teksti, km_muoto, matka / 1000.0);
  SetDlgItemText(sivu, VALIAJAT_MATKA, teksti);
}

void Nayta_Sektori(HWND sivu, char kirjain) {
  // The starting value remains for '*' and for a letter not in the table.
  int radio = VALIAJAT_EI_SEKTORIA;
  for (const Sektori& k : SEKTORIT)
    if (k.kirjain == kirjain) radio = k.radio;
  CheckRadioButton(sivu, VALIAJAT_PUNAINEN, VALIAJAT_EI_SEKTORIA, radio);
}

char Valittu_Sektori(HWND sivu) {
  for (const Sektori& k : SEKTORIT)
    if (Valittu(sivu, k.radio)) return k.kirjain;
  return '*';
}

// Channel characters up to the first one below 33, at most four.
void Nayta_Kanavat(HWND sivu, const unsigned char* kanavat, int pituus) {
  char teksti[KANAVIA + 1] = {};
  // The fifth byte stays zero, so the text is ended even with all four channels in use.
  for (int i = 0; i < KANAVIA && i < pituus && kanavat[i] > ' '; ++i) teksti[i] = static_cast<char>(kanavat[i]);
  SetDlgItemText(sivu, VALIAJAT_KANAVAT, teksti);
}

// Selects the row by its position or by its point (VALIAJAT_MAALIRIVI the
// finish row), the last row for a position beyond it; the row, -1 none.
int Valitse_Rivi(HWND sivu, int valinta, bool rivinumerona) {
  HWND lista = GetDlgItem(sivu, VALIAJAT_LISTA);
  const int riveja = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  int rivi = valinta;
  // The item data holds the point's index in the table, so a point is found by searching for it;
  // without a match the result stays -1 and no row is selected.
  if (!rivinumerona) {
    rivi = -1;
    for (int r = 0; r < riveja; ++r)
      if (static_cast<int>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(r), 0)) == valinta) rivi = r;
  }
  // A position past the end moves to the last row. With an empty list this gives 0 - 1 = -1, again
  // no selection.
  if (rivi >= riveja) rivi = riveja - 1;
  if (rivi >= 0) SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  return rivi;
}

// Fills the list with the row selected (the finish row for
// VALIAJAT_MAALIRIVI, the last row when beyond it), shows the count and the
// selected point; the number of points.
int Paivita_Lista(HWND sivu, int sarja, int valinta, bool rivinumerona) {
  // The order matters: the list is filled, a row is selected, and the point is then shown from
  // that selection.
  const int pisteita = Tayta_Valiaikapistelista(sivu, sarja, VALIAJAT_LISTA);
  const int rivi = Valitse_Rivi(sivu, valinta, rivinumerona);
  SetDlgItemInt(sivu, VALIAJAT_MAARA, static_cast<UINT>(pisteita), FALSE);
  // What is shown now becomes the point that "&Muuta valittua" stores into.
  Muista(sivu, rivi >= 0 ? Nayta_Valiaikapiste(static_cast<std::int16_t>(sarja), sivu) : EI_PISTETTA);
  Salli(sivu, VALIAJAT_MUUTA, false);
  return pisteita;
}

// Stores the edits into point i (or the finish row); false when refused, so
// that "&Muuta valittua" stays on for a correction.
bool Talleta(HWND sivu, int i) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return false;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  const char sektori = Valittu_Sektori(sivu);
  // The finish row is not in the table: its sector is stored in the class record, and channels and
  // bounds are not touched.
  if (i == VALIAJAT_MAALIRIVI) {
    s.Sector = sektori;
  } else {
    Valiaikapiste* p = Piste(s, i);
    if (p == nullptr) return false;  // nothing shown, or the point has gone
    p->Sektori = sektori;
    // A refusal leaves the sector (and a point just inserted) in the table:
    // the other PCs get the point as it now is.
    auto hylkaa = [&](const char* teksti) {
      Tila(sivu, teksti);
      if (tietueiden_jako) Laheta_Sarjan_Piste(sarja, i, PISTELAJI);
      return false;
    };

    char teksti[32] = {};
    GetDlgItemText(sivu, VALIAJAT_KANAVAT, teksti, sizeof teksti);
    unsigned char kanavat[KANAVIA] = {};
    int n = 0;
    // Reads up to the first blank or control character, four at most: "VM K" stores V and M.
    while (n < KANAVIA && static_cast<unsigned char>(teksti[n]) >= 33) {
      kanavat[n] = static_cast<unsigned char>(teksti[n]);
      ++n;
    }
    // The zeroed rest is copied too, so a shorter list leaves none of the earlier channels behind.
    std::memcpy(p->Kanavat, kanavat, sizeof p->Kanavat);
    // A channel not yet among the split-point channels is added there as well, which keeps that
    // common list covering the channels the points use.
    for (int k = 0; k < n; ++k)
      if (!Kanava_Listassa(Valiaikakohta_Portti, static_cast<char>(kanavat[k]),
                           static_cast<int>(sizeof Valiaikakohta_Portti)))
        Lisaa_Kanava_Listaan(Valiaikakohta_Portti, static_cast<int>(sizeof Valiaikakohta_Portti),
                             static_cast<char>(kanavat[k]));
    if (n == 0) return hylkaa("Väliajan aikakanavat puuttuvat");

    // The enabled state of the edit carries the page's "not checked" choice. Disabled edits store
    // the widest bounds, 0 and EI_YLARAJAA, whatever text they still hold.
    if (Sallittu(sivu, VALIAJAT_NOPEIN)) {
      const std::uint32_t nopein = Lue_Aikaraja(sivu, VALIAJAT_NOPEIN);
      const std::uint32_t hitain = Lue_Aikaraja(sivu, VALIAJAT_HITAIN);
      // 60 s and 69 s are refused, as 69000 < 60000 + 10000, while 60 s and 70 s pass. Two empty
      // edits read as 0 and 0 and are refused as well.
      if (static_cast<long long>(hitain) < static_cast<long long>(nopein) + PIENIN_HAARUKKA)
        return hylkaa("Väliajan aikahaarukka alle 10 sek");
      s.LiputA &= ~SARJA_A_VALIAJAT_TARKASTAMATTA;
      p->Nopein = nopein;
      p->Hitain = hitain;
    } else {
      s.LiputA |= SARJA_A_VALIAJAT_TARKASTAMATTA;
      p->Nopein = 0;
      p->Hitain = EI_YLARAJAA;
    }
    // Intermedpoints is a count, so index i needs at least i + 1. Storing an earlier point does
    // not lower it.
    if (s.Intermedpoints < i + 1) s.Intermedpoints = static_cast<std::uint8_t>(i + 1);

    const bool virallinen = Valittu(sivu, VALIAJAT_VIRALLINEN);
    p->Liput = static_cast<std::uint8_t>(virallinen ? (p->Liput & ~EI_VIRALLINEN) : (p->Liput | EI_VIRALLINEN));
    if ((s.LiputA & SARJA_A_ON_FIS_SARJA) && virallinen) {
      const UINT numero = GetDlgItemInt(sivu, VALIAJAT_FIS_NUMERO, nullptr, FALSE);
      // An official number cannot be greater than the point's place in the table: at index 2 the
      // largest is 3. A greater one becomes 0, which is shown as an empty edit.
      p->Numero = numero > static_cast<UINT>(i + 1) ? 0 : static_cast<std::uint8_t>(numero);
    }
  }
  ++muutoslaskuri;
  Salli(sivu, VALIAJAT_MUUTA, false);
  // The finish sector is no row of the point table, so no point message goes out for it.
  if (tietueiden_jako && i != VALIAJAT_MAALIRIVI) Laheta_Sarjan_Piste(sarja, i, PISTELAJI);
  Paivita_Lista(sivu, sarja, i, false);
  return true;
}

void Lisaa_Piste(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return;
  Sarja& s = *sp;
  if (Sarja_On_Viestin_Sarja(s) && s.Legnumber > 0) {
    Tila(sivu, "Muutokset osuuksien tietoihin");
    return;
  }
  const std::uint32_t metrit = Matka_Tekstista(Matkan_Teksti(sivu).c_str(), Metreina(s));
  if (metrit < 10) {
    Tila(sivu, "Pisteen etäisyyys alle 10 m");
    return;
  }
  // Rows at MATKA_MAALI or beyond end the table, so no real point may have such a distance. The
  // limit also keeps the cast below from turning negative.
  if (metrit > s.Distance || metrit >= static_cast<std::uint32_t>(MATKA_MAALI)) {
    Tila(sivu, "Ei kelpaa väliaikapisteeksi");
    return;
  }
  const std::int32_t matka = static_cast<std::int32_t>(metrit);
  // The class's full distance means the finish: typing 10000 in a class of 10000 m adds no point
  // but stores the chosen sector for the finish row.
  if (static_cast<std::uint32_t>(matka) == s.Distance) {
    s.Sector = Valittu_Sektori(sivu);
    ++muutoslaskuri;
    Paivita_Lista(sivu, ominaisuustila.sarja, VALIAJAT_MAALIRIVI, false);
    return;
  }
  const int i = Lisaa_Valiaikapiste(ominaisuustila.sarja, matka, 1);
  // An index outside the table means that there is no new point to store the edits into.
  if (i < 0 || i >= VALIAIKAPISTERIVEJA) return;
  // Made the shown point before storing, so that a correction after a refusal goes into this one
  // and not into the point shown earlier.
  Muista(sivu, i);
  if (Talleta(sivu, i)) return;
  // The new point is in the table even when its edits were refused: the list
  // shows it (the rows after it have moved on) and keeps the edits to correct.
  const int pisteita = Tayta_Valiaikapistelista(sivu, ominaisuustila.sarja, VALIAJAT_LISTA);
  Valitse_Rivi(sivu, i, false);
  SetDlgItemInt(sivu, VALIAJAT_MAARA, static_cast<UINT>(pisteita), FALSE);
  Salli(sivu, VALIAJAT_MUUTA, true);
}

void Poista_Piste(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  if (Sarja_On_Viestin_Sarja(s)) {
    Tila(sivu, "Muutokset osuuksien tietoihin");
    return;
  }
  HWND lista = GetDlgItem(sivu, VALIAJAT_LISTA);
  const int rivi = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0));
  if (rivi < 0) return;
  const int i = static_cast<int>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  const Valiaikapiste* p = i == VALIAJAT_MAALIRIVI ? nullptr : Piste(s, i);
  // Neither the finish row nor a point at 0 or 1 m can be removed.
  if (p == nullptr || p->Matka <= 1) return;
  // Copied out now, because p points into the table that the removal is about to change.
  const std::int32_t matka = p->Matka;
  // The message names the point by its distance, read while it is still there.
  if (tietueiden_jako) Laheta_Sarjan_Pisteen_Poisto(sarja, i, PISTELAJI);
  Poista_Valiaikapiste(sarja, matka, 0, 0);
  ++muutoslaskuri;
  // Selects by position, so the row that followed the removed point becomes the current one.
  Paivita_Lista(sivu, sarja, rivi, true);
  // The removed distance stays in the edit, ready to be added again.
  Nayta_Matka(sivu, s, matka, "%6.2f");
}

void Salli_Rajat(HWND sivu, bool sallittu) {
  Salli(sivu, VALIAJAT_NOPEIN, sallittu);
  Salli(sivu, VALIAJAT_HITAIN, sallittu);
}

void Kopioi_Mallista(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return;
  if (Sarja_On_Viestin_Sarja(*sp)) {
    Tila(sivu, "Muutokset osuuksien tietoihin");
    return;
  }
  const int malli = Valitun_Kohteen_Data(GetDlgItem(sivu, VALIAJAT_MALLI));
  if (malli < 1) return;
  const int sarja = ominaisuustila.sarja;
  // A negative result ends the work before the page or the next suggested model is touched.
  if (Kopioi_Valiaikapisteet(sarja, malli) < 0) return;
  // The model's "not checked" came along; the apply takes it from the check.
  const bool ei_tarkisteta = (sp->LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA) != 0;
  Nayta_Valinta(sivu, VALIAJAT_EI_TARKISTETA, ei_tarkisteta);
  Salli_Rajat(sivu, !ei_tarkisteta);
  Paivita_Lista(sivu, sarja, 0, true);
  // The class just filled is the next model offered, so a series of similar classes can be set up
  // one from another.
  mallisarja = sarja;
}

void Hae_Toteutuneet(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return;
  // Read as the add button reads it, so that a class counting metres works too;
  // kilometres go to the nearest metre.
  std::string teksti = Matkan_Teksti(sivu);
  // The half metre rounds when the value is later cut to an integer: 1.2346 km gives 1234.6 + 0.5
  // = 1235.1 and so 1235 m.
  const double metrit = Metreina(*sp) ? Matka_Tekstista(teksti.c_str(), true)
                                      : Lue_Desimaaliluku(teksti.data()) * 1000.0 + 0.5;
  // The negated test also catches NaN. Distances under 100 m are not looked up.
  if (!(metrit >= 100.0) || metrit >= MATKA_MAALI) return;
  std::int32_t nopein = 0;
  std::int32_t hitain = 0;
  if (Valiajan_Aikahaarukka(ominaisuustila.sarja, static_cast<std::int32_t>(metrit), &nopein, &hitain) < 1)
    return;
  Nayta_Pisteen_Raja(sivu, VALIAJAT_NOPEIN, static_cast<std::uint32_t>(nopein));
  Nayta_Pisteen_Raja(sivu, VALIAJAT_HITAIN, static_cast<std::uint32_t>(hitain));
  // The bounds found are just in the edits so far; this button, or the question asked on leaving
  // the point, stores them.
  Salli(sivu, VALIAJAT_MUUTA, true);
}

// Split bounds in proportion to the distance, from the final-time bounds.
void Laske_Rajat(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  // The distance is a divisor below, so zero must be turned away here.
  if (s.Distance < 1) {
    Tila(sivu, "Sarjassa kilpailtava matka puuttuu");
    return;
  }
  const std::uint32_t nopein = Lue_Aikaraja(sivu, VALIAJAT_LOPPU_NOPEIN);
  const std::uint32_t hitain = Lue_Aikaraja(sivu, VALIAJAT_LOPPU_HITAIN);
  // The edits are read in whole seconds, so these limits in effect refuse a bound of 0, which
  // would also be a divisor in raja.
  if (hitain < 100 || nopein < 20) {
    Tila(sivu, "Maalin ennusteajat puuttuvat/virheelliset");
    return;
  }
  const double km = s.Distance / 1000.0;
  for (int i = 0; i < VALIAIKAPISTERIVEJA; ++i) {
    Valiaikapiste* p = Piste(s, i);
    // Null ends the table, whereas a row with a distance below 1 is passed over and the walk goes
    // on.
    if (p == nullptr) break;
    if (p->Matka < 1) continue;
    const double osuus = p->Matka / 1000.0;
    // A point beyond a shortened class distance must not wrap round.
    auto raja = [&](std::uint32_t loppu) {
      // The final bound times the point's share of the distance: at 5000 m of 10000 m a final
      // bound of 1500000 ms gives 5 / (10 / 1500000) = 750000 ms.
      const double aika = osuus / (km / loppu);
      return aika >= EI_YLARAJAA ? EI_YLARAJAA : static_cast<std::uint32_t>(aika);
    };
    p->Nopein = raja(nopein);
    p->Hitain = raja(hitain);
    ++muutoslaskuri;
    if (tietueiden_jako) Laheta_Sarjan_Piste(sarja, i, PISTELAJI);
  }
  Paivita_Lista(sivu, sarja, 0, true);
}

// Measures sample texts in the font the rows are drawn with and adds up their widths: samples 80,
// 20, 50 and 70 wide give tab stops at 80, 100, 150 and 220. When no device context is available
// the earlier stops remain.
void Mittaa_Lista(HWND sivu) {
  HWND lista = GetDlgItem(sivu, VALIAJAT_LISTA);
  HFONT kirjasin = ominaisuustila.kirjasin;
  if (kirjasin != nullptr) SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), FALSE);
  HDC dc = GetDC(lista);
  if (dc == nullptr) return;
  HGDIOBJ vanha =
      SelectObject(dc, kirjasin != nullptr ? static_cast<HGDIOBJ>(kirjasin) : GetStockObject(DEFAULT_GUI_FONT));
  const char* const mallit[SARKAIMIA] = {"012.234 km ", "XY ", "VMEKT ", "88.88:88  "};
  int paikka = 0;
  int korkeus = 0;
  for (int k = 0; k < SARKAIMIA; ++k) {
    SIZE koko{};
    GetTextExtentPoint32(dc, mallit[k], static_cast<int>(std::strlen(mallit[k])), &koko);
    paikka += koko.cx;
    sarkaimet[k] = paikka;
    if (koko.cy > korkeus) korkeus = koko.cy;
  }
  // The device context must get its own font back before it is released.
  SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
  // The rows are drawn by this page, so their height is set here to the tallest sample; otherwise
  // a large font could be cut off.
  if (korkeus > 0) SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(korkeus, 0));
}

void Piirra_Rivi(const DRAWITEMSTRUCT& p) {
  // Windows sends -1 for an empty list that has the focus; there is no row to draw.
  if (p.itemID == static_cast<UINT>(-1)) return;
  COLORREF tausta = RGB(255, 255, 255);
  // Selection and focus go before the sector, so the current row does not show its sector's
  // colour.
  if (p.itemState & (ODS_SELECTED | ODS_FOCUS)) {
    tausta = RGB(0, 255, 255);
  } else if (Sarja* s = Arkin_Sarja(false); s != nullptr) {
    const int i = static_cast<int>(p.itemData);
    const Valiaikapiste* piste = i == VALIAJAT_MAALIRIVI ? nullptr : Piste(*s, i);
    // A row whose point is no longer in the table counts as having no sector and stays white.
    const char sektori = i == VALIAJAT_MAALIRIVI ? s->Sector : piste != nullptr ? piste->Sektori : '*';
    if (sektori == 'K') tausta = RGB(255, 255, 0);
    if (sektori == 'P') tausta = RGB(255, 0, 0);
    if (sektori == 'V') tausta = RGB(0, 255, 0);
  }
  Piirra_Listaruudun_Rivi(p, tausta, RGB(0, 0, 0), ominaisuustila.kirjasin, SARKAIMIA, sarkaimet);
}

void Tayta_Sivu(HWND sivu) {
  // Off during the whole fill, so that the EN_CHANGE messages it causes are not taken for the
  // operator's edits. Komento reads the flag.
  ominaisuustila.valiaikasivu_taytetty = false;
  ominaisuustila.aloitussivu = SIVU_VALIAJAT;
  Mittaa_Lista(sivu);
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;

  const bool joukkue = Viestijoukkue(s);
  // The team's points are gathered from its legs when it has no table yet; an existing table is
  // kept.
  if (joukkue && s.IntermedTable == nullptr) {
    Kokoa_Viestin_Valiaikapisteet(sarja, 1);
    Tila(sivu, "Pisteet laskettu osuuksista");
  }
  // Since a team's points come from its legs, the add button is off for it.
  Salli(sivu, VALIAJAT_UUSI, !joukkue);

  const int pisteita = Tayta_Valiaikapistelista(sivu, sarja, VALIAJAT_LISTA);
  if (pisteita >= 1) {
    SendDlgItemMessage(sivu, VALIAJAT_LISTA, LB_SETCURSEL, 0, 0);
    Muista(sivu, Nayta_Valiaikapiste(static_cast<std::int16_t>(sarja), sivu));
  } else {
    Muista(sivu, EI_PISTETTA);
    SetDlgItemText(sivu, VALIAJAT_KANAVAT, "V");
  }
  // Raises the stored count to what the list found but does not lower it.
  if (s.Intermedpoints < pisteita) s.Intermedpoints = static_cast<std::uint8_t>(pisteita);

  Tayta_Sarjavalinta(GetDlgItem(sivu, VALIAJAT_MALLI), mallisarja, SUODATIN_EI_VIRTUAALISIA | SUODATIN_VALIAJALLISET,
                     nullptr);
  const bool kierroksia = On_Kierroskisa(sarja) != 0;
  Salli(sivu, VALIAJAT_KIERROS, kierroksia);
  Salli(sivu, VALIAJAT_KIERROS_OTSIKKO, kierroksia);

  SetDlgItemInt(sivu, VALIAJAT_MAARA, static_cast<UINT>(pisteita > s.Intermedpoints ? pisteita : s.Intermedpoints),
                FALSE);
  if (ominaisuustila.tunnussivu != nullptr) {
    // The bounds may have been edited there since this page was last shown.
    for (const int id : {VALIAJAT_LOPPU_NOPEIN, VALIAJAT_LOPPU_HITAIN}) {
      char teksti[64] = {};
      GetDlgItemText(ominaisuustila.tunnussivu, id, teksti, sizeof teksti);
      SetDlgItemText(sivu, id, teksti);
    }
  } else {
    Nayta_Pisteen_Raja(sivu, VALIAJAT_LOPPU_NOPEIN, s.ClassFastetsTime);
    Nayta_Pisteen_Raja(sivu, VALIAJAT_LOPPU_HITAIN, s.ClassSlowestTime);
  }
  // The edits now show what is stored, so there is nothing to store back.
  Salli(sivu, VALIAJAT_MUUTA, false);

  const bool ei_tarkisteta = (s.LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA) != 0;
  Nayta_Valinta(sivu, VALIAJAT_EI_TARKISTETA, ei_tarkisteta);
  Salli_Rajat(sivu, !ei_tarkisteta);

  // From here on a change in an edit is the operator's own. The changed mark set during the fill
  // is cleared right after.
  ominaisuustila.valiaikasivu_taytetty = true;
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

// Offers to store edits not yet stored into the point shown.
void Kysy_Talletus(HWND sivu) {
  // The button's enabled state is itself the mark of unstored edits, so code that shows a point
  // must turn the button off again.
  if (!Sallittu(sivu, VALIAJAT_MUUTA)) return;
  if (MessageBox(sivu, "Muuttuneet aikarajat talteen?", "Varmistus", MB_YESNO) == IDYES) Talleta(sivu, Naytetty(sivu));
}

void Valinta_Muuttui(HWND sivu) {
  HWND lista = GetDlgItem(sivu, VALIAJAT_LISTA);
  const int rivi = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0));
  Kysy_Talletus(sivu);  // storing refills the list, so the new choice is taken first
  // Storing selects the stored point's row again, so the operator's new choice has to be put back.
  if (rivi >= 0) SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  // Until this line the user data still named the previous point, which is where the question
  // above stored its edits. After a "no" they are lost here, as the new point is shown over them.
  Muista(sivu, rivi >= 0 ? Nayta_Valiaikapiste(ominaisuustila.sarja, sivu) : EI_PISTETTA);
  Salli(sivu, VALIAJAT_MUUTA, false);
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

void Komento(HWND sivu, int id, int ilmoitus) {
  const bool taytetty = ominaisuustila.valiaikasivu_taytetty;
  if (ilmoitus == EN_CHANGE) {
    if (taytetty) PropSheet_Changed(GetParent(sivu), sivu);
    // Copied over at once, so that both pages hold the same bounds and the apply can read them
    // from "Tunnus". That page answers the message by marking itself changed and does not write
    // back, so the two cannot set each other off endlessly.
    if ((id == VALIAJAT_LOPPU_NOPEIN || id == VALIAJAT_LOPPU_HITAIN) && ominaisuustila.tunnussivu != nullptr) {
      char teksti[64] = {};
      GetDlgItemText(sivu, id, teksti, sizeof teksti);
      SetDlgItemText(ominaisuustila.tunnussivu, id, teksti);
    }
    // The distance is left out on purpose: Talleta does not store it, it serves adding a point and
    // fetching times.
    if (taytetty && (id == VALIAJAT_KANAVAT || id == VALIAJAT_HITAIN || id == VALIAJAT_NOPEIN ||
                     id == VALIAJAT_FIS_NUMERO))
      Salli(sivu, VALIAJAT_MUUTA, true);
    return;
  }
  switch (id) {
    case VALIAJAT_PUNAINEN:
    case VALIAJAT_KELTAINEN:
    case VALIAJAT_VIHREA:
    case VALIAJAT_HARMAA:
    case VALIAJAT_EI_SEKTORIA:
    case VALIAJAT_VIRALLINEN:
      if (ilmoitus == BN_CLICKED && taytetty) {
        Salli(sivu, VALIAJAT_MUUTA, true);
        PropSheet_Changed(GetParent(sivu), sivu);
      }
      break;
    case VALIAJAT_EI_TARKISTETA:
      if (ilmoitus == BN_CLICKED) {
        PropSheet_Changed(GetParent(sivu), sivu);
        // Talleta looks at whether these edits are enabled, so this is how the choice reaches the
        // point being stored.
        Salli_Rajat(sivu, !Valittu(sivu, VALIAJAT_EI_TARKISTETA));
        Salli(sivu, VALIAJAT_MUUTA, true);
      }
      break;
    case VALIAJAT_LISTA:
      if (ilmoitus == LBN_SELCHANGE) Valinta_Muuttui(sivu);
      break;
    case VALIAJAT_MUUTA:
      if (ilmoitus == BN_CLICKED) Talleta(sivu, Naytetty(sivu));
      break;
    case VALIAJAT_UUSI:
      if (ilmoitus == BN_CLICKED) Lisaa_Piste(sivu);
      break;
    case VALIAJAT_POISTA:
      if (ilmoitus == BN_CLICKED) Poista_Piste(sivu);
      break;
    case VALIAJAT_KOPIOI:
      if (ilmoitus == BN_CLICKED) Kopioi_Mallista(sivu);
      break;
    case VALIAJAT_HAE_TOTEUTUNEET:
      if (ilmoitus == BN_CLICKED) Hae_Toteutuneet(sivu);
      break;
    case VALIAJAT_LASKE:
      if (ilmoitus == BN_CLICKED) Laske_Rajat(sivu);
      break;
    default:
      break;
  }
}

// Official numbers 1, 2, 3 ... in table order; true when any changed.
bool Korjaa_Fis_Numerot(Sarja& s, int sarja) {
  if ((s.LiputA & SARJA_A_ON_FIS_SARJA) == 0) return false;
  bool muuttui = false;
  int seuraava = 1;
  for (int i = 0; i < VALIAIKAPISTERIVEJA; ++i) {
    Valiaikapiste* p = Piste(s, i);
    if (p == nullptr) break;
    // Points that are not official, or have number 0, are left alone and use up no number: 1, 3,
    // 0, 4 becomes 1, 2, 0, 3.
    if ((p->Liput & EI_VIRALLINEN) || p->Numero == 0) continue;
    if (p->Numero != seuraava) {
      p->Numero = static_cast<std::uint8_t>(seuraava);
      muuttui = true;
      // The other PCs keep the same numbers.
      ++muutoslaskuri;
      if (tietueiden_jako) Laheta_Sarjan_Piste(sarja, i, PISTELAJI);
    }
    ++seuraava;
  }
  return muuttui;
}

// The points are already in the table, so the apply settles what belongs to the class: the "not
// checked" flag, the final-time bounds, a relay team's table, the official numbers and the count
// of points.
LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return PSNRET_NOERROR;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  if (Valittu(sivu, VALIAJAT_EI_TARKISTETA))
    s.LiputA |= SARJA_A_VALIAJAT_TARKASTAMATTA;
  else
    s.LiputA &= ~SARJA_A_VALIAJAT_TARKASTAMATTA;
  // The page "Tunnus" holds the last edit of the bounds from either page.
  HWND rajat = ominaisuustila.tunnussivu != nullptr ? ominaisuustila.tunnussivu : sivu;
  // The bounds have the same control ids on both pages, so either window can be read with them.
  s.ClassFastetsTime = Lue_Aikaraja(rajat, VALIAJAT_LOPPU_NOPEIN);
  s.ClassSlowestTime = Lue_Aikaraja(rajat, VALIAJAT_LOPPU_HITAIN);
  if (s.Legnumber != 0) {
    // A leg's points are part of its team's table, which is therefore gathered again. A result of
    // 0 or less means there is no team class to update.
    const int joukkue = Hae_Osuuden_Sarja(sarja, 0);
    if (joukkue > 0) Kokoa_Viestin_Valiaikapisteet(joukkue, 1);
  }
  // After renumbering this apply is refused, so that the operator sees the corrected list. The
  // next one finds the numbers in order and goes through.
  if (Korjaa_Fis_Numerot(s, sarja)) {
    Paivita_Lista(sivu, sarja, Naytetty(sivu), false);
    Tila(sivu, "FIS-väliaikapistenumerointi on korjattu");
    return PSNRET_INVALID;
  }
  const int riveja = static_cast<int>(SendDlgItemMessage(sivu, VALIAJAT_LISTA, LB_GETCOUNT, 0, 0));
  // The list has the finish row besides the points: 4 rows mean 3 points. An empty list leaves the
  // count as it was.
  if (riveja >= 1) s.Intermedpoints = static_cast<std::uint8_t>(riveja - 1);
  return PSNRET_NOERROR;
}

LONG_PTR Ilmoitus(HWND sivu, UINT koodi) {
  switch (koodi) {
    case PSN_SETACTIVE:
      Tayta_Sivu(sivu);
      return 0;
    case PSN_KILLACTIVE:
      Kysy_Talletus(sivu);
      // The page may be left whatever the answer to the question was.
      return FALSE;
    case PSN_APPLY:
      return Tallenna_Sivu(sivu);
    default:
      return FALSE;
  }
}

}  // namespace

int Nayta_Valiaikapiste(std::int16_t sarja, HWND sivu) {
  if (sarjat == nullptr || sarja < 1 || sarja >= MaximiSarjat) return 0;
  Sarja& s = sarjat[sarja];
  HWND lista = GetDlgItem(sivu, VALIAJAT_LISTA);
  const int rivi = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0));
  if (rivi < 0) return 0;
  const int i = static_cast<int>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  // What is shown here is no edit of the operator's.
  const bool taytetty = ominaisuustila.valiaikasivu_taytetty;
  // The earlier value is put back on the ways out below, not simply set to true: during Tayta_Sivu
  // it is false and has to stay so until that fill is complete.
  ominaisuustila.valiaikasivu_taytetty = false;
  if (i == VALIAJAT_MAALIRIVI) {
    // An unknown letter is replaced in the record too, not just on the page.
    if (s.Sector != 'P' && s.Sector != 'K' && s.Sector != 'V' && s.Sector != 'H') s.Sector = '*';
    Nayta_Sektori(sivu, s.Sector);
    char portti[sizeof Maali_Portti];
    // The finish has no channels of its own in the class; the common finish setting is shown. The
    // length is taken with a limit, so a text filling the whole buffer is not read past its end.
    Kopioi_Asetusteksti(portti, Maali_Portti, sizeof portti);
    Nayta_Kanavat(sivu, reinterpret_cast<const unsigned char*>(portti),
                  static_cast<int>(strnlen(portti, sizeof portti)));
    // A distance missing or too large for a signed number is passed as 0, which Nayta_Matka shows
    // as dashes.
    Nayta_Matka(sivu, s, s.Distance < 1 || s.Distance > 0x7fffffffu ? 0 : static_cast<std::int32_t>(s.Distance),
                "%7.3f");
    ominaisuustila.valiaikasivu_taytetty = taytetty;
    return VALIAJAT_MAALIRIVI;
  }
  const Valiaikapiste* p = Piste(s, i);
  if (p == nullptr) {
    ominaisuustila.valiaikasivu_taytetty = taytetty;
    return 0;
  }
  Nayta_Matka(sivu, s, p->Matka, "%7.3f ");
  if (On_Kierroskisa(sarja))
    SetDlgItemInt(sivu, VALIAJAT_KIERROS, static_cast<UINT>(Kierros_Matkalle(sarja, p->Matka)), FALSE);
  const bool virallinen = (p->Liput & EI_VIRALLINEN) == 0;
  if ((s.LiputA & SARJA_A_ON_FIS_SARJA) && virallinen && p->Numero != 0)
    SetDlgItemInt(sivu, VALIAJAT_FIS_NUMERO, p->Numero, FALSE);
  else
    SetDlgItemText(sivu, VALIAJAT_FIS_NUMERO, "");
  Nayta_Pisteen_Raja(sivu, VALIAJAT_HITAIN, p->Hitain);
  Nayta_Pisteen_Raja(sivu, VALIAJAT_NOPEIN, p->Nopein);
  Nayta_Valinta(sivu, VALIAJAT_VIRALLINEN, virallinen);
  Nayta_Kanavat(sivu, p->Kanavat, KANAVIA);
  Nayta_Sektori(sivu, p->Sektori);
  ominaisuustila.valiaikasivu_taytetty = taytetty;
  return i;
}

INT_PTR DlgSarjanValiajat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      // While this handle is set, the page "Tunnus" takes the final-time bounds from here when it
      // is shown.
      ominaisuustila.valiaikasivu = sivu;
      // Window user data starts as 0, which would mean the first point of the table.
      Muista(sivu, EI_PISTETTA);
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != VALIAJAT_LISTA) return FALSE;
      Piirra_Rivi(*p);
      return TRUE;
    }
    case WM_NOTIFY:
      SetWindowLongPtr(sivu, DWLP_MSGRESULT, Ilmoitus(sivu, reinterpret_cast<const NMHDR*>(lParam)->code));
      return TRUE;
    default:
      return FALSE;
  }
}
