// The relay team's leg times: the operator corrects a working copy of the
// team's legs, recomputes it, and only "Talleta" writes it into the records.
#include "competitors/viestijoukkueen_ajat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/urheilijakortti.h"
#include "competitors/viestiajat.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"

namespace {

constexpr char TUHANNESOSAT = '@';
constexpr int SARKAIMIA = 8;
// Either bit means that the leg's start is not taken from the finish of the leg before it.
constexpr std::uint32_t ERILLAAN = TILA_YHTEISLAHTO | TILA_ERILLINEN_OSUUSAIKA;

constexpr COLORREF JOUKKUEEN_RIVI = RGB(255, 204, 255);
constexpr COLORREF PARITON_OSUUS = RGB(204, 204, 204);
constexpr COLORREF PARILLINEN_OSUUS = RGB(255, 204, 153);

// Until a maker is registered the list still gets its rows, but with empty text.
Osuusrivin_Tekija osuusrivin_tekija = nullptr;

// Remembered across openings while the program runs.
bool maali_osuusajasta = false;

// The one open dialog's team and its working copy.
struct Tila {
  int karsina = -1;  // the competitor the dialog was opened with
  int joukkue = -1;  // the team record
  int n = 0;         // legs in the working copy; 0 nothing shown
  int osuus = 0;     // the entry in the leg fields
  char tarkkuus = '>';
  // Entry 0 is the team and entry i is leg i. The vector has room for all legs of the class, so it
  // can be longer than n + 1.
  std::vector<Joukkueen_Osuus> osuudet;
  std::vector<Joukkueen_Osuus> alussa;  // the records as the working copy was filled
  int sarkaimet[SARKAIMIA]{};
  bool mitattu = false;
  bool taytetaan = false;  // the dialog writes its own fields: no change to notice
};
Tila tila;

// Callers add and subtract in long long; the value is brought into the range of a time before it
// is cut to the precision.
std::int32_t Katkaise(long long aika, char tarkkuus) { return Katkaise_Tarkkuuteen(Rajaa_Aikaan(aika), tarkkuus); }

void Aseta_Bitit(std::uint32_t& liput, std::uint32_t bitit, bool paalla) {
  if (paalla)
    liput |= bitit;
  else
    liput &= ~bitit;
}

bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Valitse(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }
// The enabled state of two buttons is the dialog's memory of unfinished work: VJA_LASKE enabled
// means typed values not yet in the working copy, VJA_TALLETA enabled means a working copy not yet
// in the records. Enabling or disabling them elsewhere changes what the operator is asked on
// closing.
bool Kaytettavissa(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
void Salli(HWND d, int id, bool sallittu) { EnableWindow(GetDlgItem(d, id), sallittu ? TRUE : FALSE); }
void Viesti(HWND d, const char* teksti) { SetDlgItemText(d, VJA_VIESTI, teksti); }

// A time field: empty when there is no time.
void Aika_Ruutuun(HWND d, int id, long long aika, char tarkkuus) {
  // Zero stands for "no time", so a time of exactly zero is shown as an empty field as well.
  SetDlgItemText(d, id, aika == 0 ? "" : Aika_Tekstiksi(Rajaa_Aikaan(aika), tarkkuus).c_str());
}

// Up to four number fields (hours, minutes, seconds, fraction); empty is 0.
std::int32_t Lue_Aika(HWND d, int id) {
  char teksti[40] = "";
  GetDlgItemText(d, id, teksti, sizeof teksti);
  return Lue_Aikaryhmat(teksti);
}
// A negative entry becomes 0, which the rest of the dialog reads as a missing time.
std::uint32_t Kellonaika(std::int32_t aika) { return aika < 0 ? 0u : static_cast<std::uint32_t>(aika); }

// The stops: t0 = "YT" + 1 and w = a full time; see the rows' columns.
void Mittaa_Sarkaimet(HWND d) {
  HWND lista = GetDlgItem(d, VJA_LISTA);
  HDC dc = GetDC(lista);
  // Leaves mitattu false, so the next filling of the dialog tries to measure again.
  if (dc == nullptr) return;
  // Text is measured in the font the list draws with; the device context starts with another one.
  // The earlier font must be selected back before the context is released.
  HGDIOBJ kirjasin = reinterpret_cast<HGDIOBJ>(SendMessage(lista, WM_GETFONT, 0, 0));
  HGDIOBJ vanha = kirjasin != nullptr ? SelectObject(dc, kirjasin) : nullptr;
  SIZE yt{}, aika{};
  GetTextExtentPoint32(dc, "YT", 2, &yt);
  GetTextExtentPoint32(dc, "11:11:11,111", 12, &aika);
  if (vanha != nullptr) SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
  // With "YT" 16 pixels wide and a time 70, t0 is 17 and the stops are 17, 87, 157, 227, 297, 367,
  // 384 and 454: five time columns, a narrow one, then another time.
  const int t0 = yt.cx + 1, w = aika.cx;
  const int sarkaimet[SARKAIMIA] = {t0, t0 + w, t0 + 2 * w, t0 + 3 * w, t0 + 4 * w, t0 + 5 * w, 2 * t0 + 5 * w,
                                    2 * t0 + 6 * w};
  std::copy(std::begin(sarkaimet), std::end(sarkaimet), tila.sarkaimet);
  tila.mitattu = true;
}

void Piirra_Rivi(const DRAWITEMSTRUCT& p) {
  // An empty list box asks for its focus to be drawn with item -1; there is no row to paint.
  if (p.itemID == static_cast<UINT>(-1)) return;
  const int rivi = static_cast<int>(p.itemID);
  // The stripe follows the leg number in the record, with the row number as a fallback when the
  // slot is empty.
  int osuus = rivi;
  if (rivi < static_cast<int>(tila.osuudet.size())) {
    const Kilpailija* k = Kilpailija_Paikassa(tila.osuudet[static_cast<std::size_t>(rivi)].karsina);
    if (k != nullptr) osuus = k->Legno;
  }
  COLORREF tausta = osuus % 2 ? PARITON_OSUUS : PARILLINEN_OSUUS;
  // The team's row keeps its own colour even when it is selected.
  if (rivi == 0)
    tausta = JOUKKUEEN_RIVI;
  else if (p.itemState & ODS_SELECTED)
    tausta = valintavari;
  Piirra_Listaruudun_Rivi(p, tausta, RGB(0, 0, 0), nullptr, SARKAIMIA, tila.sarkaimet);
}

void Tayta_Lista(HWND d) {
  SendDlgItemMessage(d, VJA_LISTA, LB_RESETCONTENT, 0, 0);
  // Rows are added in entry order because the other functions use the row number directly as the
  // index into the working copy.
  for (int i = 0; i <= tila.n; ++i) {
    char rivi[200] = "";
    if (osuusrivin_tekija != nullptr) osuusrivin_tekija(rivi, sizeof rivi, i, tila.osuudet.data(), tila.tarkkuus);
    const LRESULT r = SendDlgItemMessage(d, VJA_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (r >= 0) SendDlgItemMessage(d, VJA_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(r), i);
  }
}

void Nayta_Tulos(HWND d, std::int32_t tulos) { Aika_Ruutuun(d, VJA_LOPPUTULOS, tulos, tila.tarkkuus); }

void Nayta_Tila(HWND d) {
  // Entry 0 must exist, so this may be called only once the team has been filled in. The last box
  // is taken from the class record and not from the team's flags.
  const std::uint32_t liput = tila.osuudet[0].tila;
  Valitse(d, VJA_POIS, liput & TILA_DNS);
  Valitse(d, VJA_ULKOPUOLINEN, liput & TILA_ULKOPUOLINEN);
  Valitse(d, VJA_YHTEISLAHDOSSA, liput & TILA_YHTEISLAHTO);
  Valitse(d, VJA_KESKEYTYS, liput & TILA_DNF);
  const Kilpailija* j = Kilpailija_Paikassa(tila.joukkue);
  const Sarja* s = j != nullptr ? Kilpailijan_Sarja(*j) : nullptr;
  Valitse(d, VJA_ERILLAAN, s != nullptr && (s->LiputC & SARJA_C_OSUUDET_ERILLAAN));
}

// The entry into the leg fields and its row selected; typed changes are gone.
void Nayta_Osuus(HWND d, int osuus) {
  if (tila.n < 1) return;
  if (osuus < 0 || osuus > tila.n) osuus = 0;
  tila.osuus = osuus;
  // Setting an edit field's text sends EN_CHANGE just as typing does. Without this mark, showing a
  // leg would enable VJA_LASKE as if the operator had changed it.
  tila.taytetaan = true;
  Nayta_Osuuden_Ajat(d, osuus, tila.osuudet.data(), tila.tarkkuus);
  SetDlgItemInt(d, VJA_INDE, static_cast<UINT>(tila.osuudet[static_cast<std::size_t>(osuus)].karsina), TRUE);
  tila.taytetaan = false;
  // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not lead back into Valitse_Rivi.
  SendDlgItemMessage(d, VJA_LISTA, LB_SETCURSEL, static_cast<WPARAM>(osuus), 0);
  Salli(d, VJA_LASKE, false);
}

void Kohdista_Osuusaikaan(HWND d) {
  SetFocus(GetDlgItem(d, VJA_OSUUSAIKA));
  SendDlgItemMessage(d, VJA_OSUUSAIKA, EM_SETSEL, 0, -1);
}

// The team from the records into the working copy and the dialog; false when
// there is none to show.
bool Nayta_Joukkue(HWND d) {
  // Cleared first, so that after any of the failing returns below the commands find nothing shown
  // and do nothing.
  tila.n = 0;
  const Kilpailija* k = Kilpailija_Paikassa(tila.karsina);
  if (k == nullptr || k->ClassID < 1) return false;
  const int r = Hae_Joukkueen_Tietue(k->TeamID);
  if (r < 0 || Laske_Joukkueen_Koko(r) < 1) return false;
  tila.joukkue = r;
  if (!tila.mitattu) Mittaa_Sarkaimet(d);
  const Kilpailija& j = *kilpailijat[r];
  const Sarja* s = Kilpailijan_Sarja(j);
  // Room for the class's legs: a team that lacks runners still gets its
  // entries cleared up to them.
  const int osuuksia = std::min<int>(s != nullptr ? s->Legs : 0, OSUUKSIA_ENINTAAN);
  // One entry more than there are legs, for the team at index 0.
  tila.osuudet.assign(static_cast<std::size_t>(osuuksia) + 1, Joukkueen_Osuus{});

  tila.taytetaan = true;
  SetDlgItemInt(d, VJA_TUNNISTE, j.TeamID, FALSE);
  SetDlgItemText(d, VJA_NIMI, Kentan_Teksti(j.Name, sizeof j.Name).c_str());
  SetDlgItemText(d, VJA_SEURA, Kentan_Teksti(j.Clubname, sizeof j.Clubname).c_str());
  SetDlgItemInt(d, VJA_NUMERO, static_cast<UINT>(j.Bib), TRUE);
  SetDlgItemInt(d, VJA_INDEKSI, static_cast<UINT>(r), FALSE);
  tila.taytetaan = false;
  const int n = Kopioi_Joukkueen_Osuudet(r, tila.osuudet.data(), osuuksia);
  if (n < 1) return false;
  tila.n = n;
  // Must be copied before the computation below, which changes totals, flags and the team's
  // finish. A total that comes out different from the stored one is then seen as a change and
  // written by Talleta.
  tila.alussa = tila.osuudet;
  tila.tarkkuus = Sarjan_Tarkkuus(s);

  const std::int32_t tulos = Laske_Joukkueen_Osuusajat(tila.osuudet.data(), n);
  Tayta_Lista(d);
  // The field still shows the leg from before the refill, so returning from the athlete card keeps
  // the operator on the same leg. An empty field or the team's 0 gives leg 1.
  const int osuus = static_cast<int>(GetDlgItemInt(d, VJA_OSUUS, nullptr, FALSE));
  Nayta_Osuus(d, osuus >= 1 && osuus <= n ? osuus : 1);
  Nayta_Tulos(d, tulos);
  Nayta_Tila(d);
  return true;
}

void Laske_Uudelleen(HWND d) {
  // Moves the typed fields into the working copy, not the records. The order matters: the flags
  // come first because they decide whether the leg is chained to its neighbours, then the start,
  // then the finish that may be counted from that start, and last the totals.
  const int k = tila.osuus;
  const int n = tila.n;
  if (n < 1) return;
  // The team's own times follow from its legs and cannot be typed on row 0.
  if (k < 1 || k > n) {
    Viesti(d, "Muuta joukkueen aikoja yksilöiden kautta");
    return;
  }
  std::vector<Joukkueen_Osuus>& o = tila.osuudet;
  Joukkueen_Osuus& e = o[static_cast<std::size_t>(k)];
  Joukkueen_Osuus& jo = o[0];

  Aseta_Bitit(e.tila, TILA_YHTEISLAHTO, Valittu(d, VJA_YHTEISLAHTO));
  // The team takes the same setting as the edited leg. If it is cleared here but another leg is
  // still timed separately, the computation sets it on the team again once every leg has a time.
  Aseta_Bitit(jo.tila, TILA_YHTEISLAHTO, Valittu(d, VJA_YHTEISLAHTO));
  Aseta_Bitit(e.tila, TILA_ERILLINEN_OSUUSAIKA, Valittu(d, VJA_KARSINTA));
  Aseta_Bitit(jo.tila, TILA_ERILLINEN_OSUUSAIKA, Valittu(d, VJA_KARSINTA));
  // Acts on a change of the box alone, so a leg that already lacks a result for another reason
  // does not also get TILA_DNF. In the other direction, TILA_DSQ or TILA_CSP keeps the leg without
  // a result.
  if (Valittu(d, VJA_EI_TULOSTA) && !(e.tila & TILA_EI_LOPPUTULOSTA)) {
    e.tila |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  } else if (!Valittu(d, VJA_EI_TULOSTA) && (e.tila & TILA_EI_LOPPUTULOSTA) && !(e.tila & (TILA_DSQ | TILA_CSP))) {
    e.tila &= ~(TILA_EI_LOPPUTULOSTA | TILA_DNF);
    // The team lost its result through this leg alone: it gets it back.
    bool muita = false;
    // Example: legs 2 and 3 have no result. Restoring leg 2 finds leg 3 still without one, so the
    // team stays without a result; restoring leg 3 after that gives it back.
    for (int i = 1; i <= n; ++i) muita = muita || (o[static_cast<std::size_t>(i)].tila & TILA_EI_LOPPUTULOSTA);
    if (!muita && !(jo.tila & (TILA_DSQ | TILA_CSP | TILA_DNS))) jo.tila &= ~(TILA_EI_LOPPUTULOSTA | TILA_DNF);
  }

  // In a chain a changeover is one moment shared by two legs. The test for k >= 2 keeps the first
  // leg from taking the team at index 0 for its predecessor.
  const bool ketjussa = !(e.tila & ERILLAAN) && !(k >= 2 && (o[static_cast<std::size_t>(k) - 1].tila & ERILLAAN));

  const std::uint32_t lahto = Kellonaika(Lue_Aika(d, VJA_LAHTO));
  e.lahto = lahto;
  // Moving the start of leg 3 moves the finish of leg 2 to the same time, so that no gap or
  // overlap appears between them.
  if (ketjussa && k >= 2) o[static_cast<std::size_t>(k) - 1].maali = lahto;
  if (k == 1) jo.lahto = lahto;

  // The finish is either typed or counted from the leg time: a start of 10:00:00 and a leg time of
  // 0:31:15 give 10:31:15. The start used is the one just read, not the earlier one.
  const std::uint32_t maali =
      maali_osuusajasta ? Kellonaika(Rajaa_Aikaan(static_cast<long long>(lahto) + Lue_Aika(d, VJA_OSUUSAIKA)))
                        : Kellonaika(Lue_Aika(d, VJA_MAALI));
  e.maali = maali;
  if (ketjussa && k < n) {
    // A leg that starts in a mass start keeps its own start.
    Joukkueen_Osuus& seuraava = o[static_cast<std::size_t>(k) + 1];
    if (!(seuraava.tila & ERILLAAN)) seuraava.lahto = maali;
  } else {
    // For the anchor, or a leg outside the chain, the team takes this finish for now. The
    // computation below clears it again if some leg has no time.
    jo.maali = maali;
  }
  e.hyvitys = Lue_Aika(d, VJA_HYVITYS);

  Nayta_Tulos(d, Laske_Joukkueen_Osuusajat(o.data(), n));
  Nayta_Tila(d);
  Tayta_Lista(d);
  if (maali_osuusajasta) {
    // Entering leg times runs down the team: after leg 2 comes leg 3, and after the anchor the
    // team's row. Nayta_Osuus also restores the selection that refilling the list removed.
    Nayta_Osuus(d, k < n ? k + 1 : 0);
    Kohdista_Osuusaikaan(d);
  } else {
    Nayta_Osuus(d, k);
  }
  Salli(d, VJA_LASKE, false);
  Salli(d, VJA_TALLETA, true);
}

bool Kysy(HWND d, const char* teksti) { return MessageBox(d, teksti, "Varmistus", MB_YESNO) == IDYES; }

void Tarjoa_Osuusmuutokset(HWND d) {
  // Answering No leaves both the typed fields and the working copy as they are.
  if (Kaytettavissa(d, VJA_LASKE) && Kysy(d, "Talletanko osuusmuutokset")) Laske_Uudelleen(d);
}

// The entry's fields the operator changed into the record: a field the
// working copy still has as it was read keeps what the record holds now, so a
// finish that came in while the dialog was open is not undone. The fields
// changed, in the order they are sent, ended by KENTAT_LOPPU. The change
// counter grows by their number.
int Kirjaa_Osuus(int karsina, const Joukkueen_Osuus& e, const Joukkueen_Osuus& alussa, std::uint16_t (&kentat)[6]) {
  Kilpailija& k = *kilpailijat[karsina];
  int m = 0;
  // At most five fields can be listed, and the sixth element is for the end mark. Another field
  // written here needs a larger array in every caller.
  const auto kirjaa = [&](auto& kentta, auto arvo, auto luettu, std::uint16_t tunnus) {
    // Example: the finish was read as 0 and 10:31:15 has since arrived in the record. If the
    // operator did not touch it, the value still equals what was read and the record is left
    // alone. The second test avoids sending a value that the record already has.
    if (arvo == luettu || kentta == arvo) return;
    kentta = arvo;
    kentat[m++] = tunnus;
  };
  kirjaa(k.Starttime, e.lahto, alussa.lahto, KENTTA_STARTTIME);
  kirjaa(k.Finishtime, e.maali, alussa.maali, KENTTA_FINISHTIME);
  kirjaa(k.Penalty, e.hyvitys, alussa.hyvitys, KENTTA_PENALTY);
  kirjaa(k.Flags, e.tila, alussa.tila, KENTTA_FLAGS);
  kirjaa(k.Totaltime, e.tulos, alussa.tulos, KENTTA_TOTALTIME);
  kentat[m] = KENTAT_LOPPU;
  if (m > 0) {
    Merkitse_Kilpailija_Muutetuksi(karsina);
    // One of the m changes is left to the marking call above, so three changed fields add 2 here.
    muutoslaskuri += m - 1;
  }
  return m;
}

// The slot still holds the team's record of the leg (a peer may have deleted
// or moved it while the dialog was open).
bool Joukkueen_Tietue(int karsina, std::uint16_t joukkue, int osuus) {
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  return k != nullptr && k->TeamID == joukkue && k->Legno == osuus;
}

void Laheta_Osuus(int karsina, const std::uint16_t* kentat, int maara) {
  if (maara < 1 || !tietueiden_jako) return;
  const Kilpailija& k = *kilpailijat[karsina];
  // This dialog changes neither bib nor class, so the record's present values still name the
  // competitor to the receivers.
  Laheta_Kilpailija_Muutos(karsina, kentat, k.Bib, k.ClassID);
}

void Talleta(HWND d) {
  if (tila.n < 1 || Kilpailija_Paikassa(tila.joukkue) == nullptr) return;
  const std::uint16_t joukkue = kilpailijat[tila.joukkue]->TeamID;
  // The slot is checked again because it may have changed hands while the dialog was open; nothing
  // is written unless it still holds a team record, which has leg number 0.
  if (joukkue == 0 || !Joukkueen_Tietue(tila.joukkue, joukkue, 0)) return;
  // Typed values not yet computed are offered first, so that what is stored matches what is on the
  // screen.
  Tarjoa_Osuusmuutokset(d);
  const int n = tila.n;
  std::vector<Joukkueen_Osuus>& o = tila.osuudet;
  Joukkueen_Osuus& jo = o[0];
  if (Valittu(d, VJA_POIS)) {
    jo.tila |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
  } else if (jo.tila & TILA_DNS) {
    // Back in the race: the result comes back unless the team lost it
    // otherwise (a leg without a result takes it away again below).
    jo.tila &= ~TILA_DNS;
    if (!(jo.tila & (TILA_DSQ | TILA_CSP | TILA_DNF))) jo.tila &= ~TILA_EI_LOPPUTULOSTA;
  }
  Aseta_Bitit(jo.tila, TILA_ULKOPUOLINEN, Valittu(d, VJA_ULKOPUOLINEN));
  // Runs after the team's flags are set and before anything is written: a leg without a result
  // puts the team's flags back, and the records must get that final state.
  Nayta_Tulos(d, Laske_Joukkueen_Osuusajat(o.data(), n));

  const int joukkueen_sarja = kilpailijat[tila.joukkue]->ClassID;
  const Sarja& js = sarjat[joukkueen_sarja];
  // Where legs start together or are timed separately, the finish of a leg is no changeover, and
  // no split is kept for it.
  const bool vaihdot = !(js.LiputA & SARJA_A_YHTEISLAHTOJA) && !(js.LiputC & SARJA_C_OSUUDET_ERILLAAN);
  long long matka = 0;
  for (int i = 1; i <= n; ++i) {
    const int karsina = o[static_cast<std::size_t>(i)].karsina;
    if (Kilpailija_Paikassa(karsina) == nullptr) continue;
    const Sarja* s = Kilpailijan_Sarja(*kilpailijat[karsina]);
    // A changeover split is identified by the distance covered so far: with legs of 5000, 7000 and
    // 5000 the changeovers are at 5000 and 12000.
    matka += s != nullptr ? s->Distance : 0;
    if (!Joukkueen_Tietue(karsina, joukkue, i)) continue;
    std::uint16_t kentat[6];
    const auto osuus = static_cast<std::size_t>(i);
    const int muuttui = Kirjaa_Osuus(karsina, o[osuus], tila.alussa[osuus], kentat);
    // The last leg ends in the team's finish, so it has no changeover split.
    if (i < n && vaihdot) {
      const std::int32_t d_matka = Rajaa_Aikaan(matka);
      // Read from the record after the write above and not from the working copy, so a finish that
      // arrived meanwhile also sets the split.
      const std::uint32_t maali = kilpailijat[karsina]->Finishtime;
      std::uint32_t nyt = 0;
      const bool on = Hae_Aikatietue(kilpailijat[tila.joukkue], d_matka, AT_VALIAIKA, &nyt) >= 0;
      // Only a changeover that is not what the leg's finish says is renewed.
      if ((maali < 1 && on) || (maali >= 1 && (!on || nyt != maali)))
        Uusi_Vaihtoaika(tila.joukkue, d_matka, static_cast<std::int32_t>(maali),
                        Valiaikapisteen_Indeksi(joukkueen_sarja, d_matka));
    }
    Laheta_Osuus(karsina, kentat, muuttui);
  }
  std::uint16_t kentat[6];
  // The inner call runs first and fills kentat, which the outer one then sends. The team goes
  // last, after the legs it was computed from.
  Laheta_Osuus(tila.joukkue, kentat, Kirjaa_Osuus(tila.joukkue, jo, tila.alussa[0], kentat));
  // The stored state is the new point of comparison: a second Talleta writes just what is changed
  // after this one.
  tila.alussa = o;
  Tayta_Lista(d);
  SendDlgItemMessage(d, VJA_LISTA, LB_SETCURSEL, static_cast<WPARAM>(tila.osuus), 0);
  Salli(d, VJA_TALLETA, false);
}

void Nayta_Tietoruudut(HWND d) {
  if (tila.n < 1) return;
  const LRESULT rivi = SendDlgItemMessage(d, VJA_LISTA, LB_GETCURSEL, 0, 0);
  // Without a selection the list gives a negative value.
  if (rivi < 0 || rivi > tila.n) return;
  const int karsina = tila.osuudet[static_cast<std::size_t>(rivi)].karsina;
  if (karsina < 0) return;
  Viesti(d, "Tallentamattomat muutokset ohitettiin");
  // The card edits the records directly and returns when it closes. The dialog must then be filled
  // again, which drops whatever the working copy held.
  Avaa_Urheilijakortti(d, karsina, -1, 0);
  if (Nayta_Joukkue(d)) Salli(d, VJA_TALLETA, true);
}

void Sulje(HWND d) {
  // The order of the two questions matters: taking in the typed values enables VJA_TALLETA, and
  // the second question depends on that.
  Tarjoa_Osuusmuutokset(d);
  if (Kaytettavissa(d, VJA_TALLETA) && Kysy(d, "Talletanko joukkueen muutokset")) Talleta(d);
  // The state outlives the dialog, so its vectors are emptied here and n set to 0.
  tila.osuudet = {};
  tila.alussa = {};
  tila.n = 0;
  EndDialog(d, IDOK);
}

void Valitse_Rivi(HWND d) {
  Viesti(d, "");
  // Read before the pending change is taken in: that rebuilds the list.
  const LRESULT rivi = SendDlgItemMessage(d, VJA_LISTA, LB_GETCURSEL, 0, 0);
  Tarjoa_Osuusmuutokset(d);
  if (rivi < 0 || rivi > tila.n) return;
  // Shows the row that was clicked, even if the recomputation above has moved on to another leg.
  Nayta_Osuus(d, static_cast<int>(rivi));
  if (maali_osuusajasta) Kohdista_Osuusaikaan(d);
}

INT_PTR Komento(HWND d, WORD tunnus, WORD ilmoitus) {
  switch (tunnus) {
    case IDOK:
    // Closing the window by its system button or Esc arrives here too, so it asks the same
    // questions as OK.
    case IDCANCEL:
      Sulje(d);
      return TRUE;
    case VJA_LASKE:
      Laske_Uudelleen(d);
      return TRUE;
    case VJA_TALLETA:
      Talleta(d);
      return TRUE;
    case VJA_TIETORUUDUT:
      Nayta_Tietoruudut(d);
      return TRUE;
    case VJA_LISTA:
      if (ilmoitus == LBN_SELCHANGE) Valitse_Rivi(d);
      if (ilmoitus == LBN_DBLCLK) Nayta_Tietoruudut(d);
      return TRUE;
    case VJA_LAHTO:
    case VJA_MAALI:
    case VJA_OSUUSAIKA:
    case VJA_HYVITYS:
      // The dialog's own writes are told apart from typing by tila.taytetaan.
      if (ilmoitus == EN_CHANGE && !tila.taytetaan && tila.n > 0) Salli(d, VJA_LASKE, true);
      return TRUE;
    case VJA_EI_TULOSTA:
    case VJA_YHTEISLAHTO:
    case VJA_KARSINTA:
      // Setting a box from code sends no BN_CLICKED, so no such test is needed for the boxes.
      if (ilmoitus == BN_CLICKED && tila.n > 0) Salli(d, VJA_LASKE, true);
      return TRUE;
    case VJA_POIS:
    case VJA_ULKOPUOLINEN:
    case VJA_YHTEISLAHDOSSA:
    case VJA_KESKEYTYS:
    case VJA_ERILLAAN:
      // These boxes concern the whole team and not the shown leg, so no recomputation is asked
      // for; the change waits for storing.
      if (ilmoitus == BN_CLICKED && tila.n > 0) Salli(d, VJA_TALLETA, true);
      return TRUE;
    case VJA_OSUUSAJASTA:
      if (ilmoitus == BN_CLICKED) maali_osuusajasta = Valittu(d, VJA_OSUUSAJASTA);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void Rekisteroi_Osuusrivin_Tekija(Osuusrivin_Tekija tekija) { osuusrivin_tekija = tekija; }

std::int32_t Laske_Joukkueen_Osuusajat(Joukkueen_Osuus* osuudet, int n) {
  // Computes the legs' totals and the team's result in place, in the entries given. The team gets
  // a result only when all n legs have a time; otherwise its result is 0 and its finish is
  // removed.
  if (osuudet == nullptr || n < 1) return 0;
  Joukkueen_Osuus& jo = osuudet[0];
  const Kilpailija* jk = Kilpailija_Paikassa(jo.karsina);
  const char p = Sarjan_Tarkkuus(jk != nullptr ? Kilpailijan_Sarja(*jk) : nullptr);
  // Once true it stays true for the rest of the loop: from the first separately timed leg on,
  // every leg is counted from its own start.
  bool erikseen = (jo.tila & TILA_YHTEISLAHTO) != 0;
  const long long t0 = jo.lahto;
  long long kertyma = 0, hyvitykset = 0, sakot = 0, summa = 0;
  unsigned ohi = 0;
  int ajallisia = 0;
  for (int i = 1; i <= n; ++i) {
    Joukkueen_Osuus& e = osuudet[i];
    // A leg without a runner ends the count, so the team cannot reach n timed legs and stays
    // without a result.
    if (e.karsina < 0) break;
    if (e.tila & TILA_EI_LOPPUTULOSTA) {
      // A leg without a result takes the team's away as well. It is not counted as timed, so the
      // sum below is not formed either.
      jo.tila |= TILA_EI_LOPPUTULOSTA;
      if (e.tila & TILA_DNF) jo.tila |= TILA_DNF;
      continue;
    }
    // A missing finish, or one before the start, leaves the leg open; its earlier total is not
    // touched.
    if (e.maali < 1 || e.maali < e.lahto) continue;
    ++ajallisia;
    if (e.tila & ERILLAAN) erikseen = true;
    if (!erikseen) {
      // The time from the team's start is cut first and the earlier legs are subtracted from it,
      // so the leg times add up to the team's time. With whole seconds and changeovers at 100.7
      // and 201.5, the legs get 100 and 201 - 100 = 101, together 201. Cutting 100.8 by itself
      // would give 100 and a sum one second short.
      const std::int32_t osuusaika = Katkaise(Katkaise(static_cast<long long>(e.maali) - t0, p) - kertyma, p);
      kertyma += osuusaika;
      e.tulos = Rajaa_Aikaan(static_cast<long long>(osuusaika) + e.sakkoaika + e.hyvitys);
      sakot += e.sakkoaika;
      hyvitykset += e.hyvitys;
    } else {
      // Counted from the leg's own start, with penalty and credit included before the cut.
      e.tulos = Katkaise(static_cast<long long>(e.hyvitys) + e.sakkoaika + e.maali - e.lahto, p);
    }
    ohi += e.ohilaukaukset;
    // Legs counted from the team's start before the separate timing began
    // count in the sum with their own totals.
    summa += e.tulos;
  }
  std::int32_t tulos = 0;
  if (ajallisia == n) {
    // The counter is summed in a wider type and capped at 65535, so it cannot wrap round to a
    // small number.
    jo.ohilaukaukset = static_cast<std::uint16_t>(std::min(ohi, 0xFFFFu));
    if (erikseen) {
      jo.tila |= TILA_YHTEISLAHTO;
      // Start times differ between the legs, so the team's result is the sum of the legs' own
      // totals and not the time between a start and a finish.
      tulos = Katkaise(summa, p);
    } else {
      // Cumulative leg times plus the penalties and credits of all legs, and the team's own credit
      // on top.
      tulos = Katkaise(jo.hyvitys + hyvitykset + sakot + kertyma, p);
      // A finish taken away while a leg was open comes back with the anchor's.
      jo.maali = osuudet[n].maali;
    }
  } else {
    // With a leg open the team has not finished, so an earlier finish is dropped from the working
    // copy, and from the record when it is stored.
    jo.maali = 0;
  }
  jo.tulos = tulos;
  return tulos;
}

int Nayta_Osuuden_Ajat(HWND d, int osuus, const Joukkueen_Osuus* osuudet, char tarkkuus) {
  // Just the lower bound is checked; the caller must pass an index inside the array.
  if (osuudet == nullptr || osuus < 0) return -1;
  const Joukkueen_Osuus& e = osuudet[osuus];
  const Kilpailija* k = Kilpailija_Paikassa(e.karsina);
  if (k == nullptr) return -1;
  SetDlgItemInt(d, VJA_OSUUS, k->Legno, FALSE);
  // Start, finish and credit are read back by Laske_Uudelleen, so they use the fixed precision
  // code, and the class's precision does not affect what is stored.
  Aika_Ruutuun(d, VJA_LAHTO, e.lahto, TUHANNESOSAT);
  Aika_Ruutuun(d, VJA_MAALI, e.maali, TUHANNESOSAT);
  // Widened before subtracting so that the difference can be negative: a leg that has started but
  // not finished gives 0 minus its start, and the field is left empty.
  const long long osuusaika = static_cast<long long>(e.maali) - e.lahto;
  if (osuusaika < 0)
    SetDlgItemText(d, VJA_OSUUSAIKA, "");
  else
    SetDlgItemText(d, VJA_OSUUSAIKA, Aika_Tekstiksi(Katkaise(osuusaika, tarkkuus), tarkkuus).c_str());
  Aika_Ruutuun(d, VJA_KOKONAISAIKA, e.tulos < 1 ? 0 : e.tulos, tarkkuus);
  Aika_Ruutuun(d, VJA_SAKKOAIKA, e.sakkoaika, tarkkuus);
  Aika_Ruutuun(d, VJA_HYVITYS, e.hyvitys, TUHANNESOSAT);
  SetDlgItemInt(d, VJA_OHILAUKAUKSET, e.ohilaukaukset, FALSE);
  Valitse(d, VJA_YHTEISLAHTO, e.tila & TILA_YHTEISLAHTO);
  Valitse(d, VJA_KARSINTA, e.tila & TILA_ERILLINEN_OSUUSAIKA);
  Valitse(d, VJA_EI_TULOSTA, e.tila & TILA_EI_LOPPUTULOSTA);
  SetDlgItemText(d, VJA_JUOKSIJAN_NIMI, Kentan_Teksti(k->Name, sizeof k->Name).c_str());
  const Sarja* s = Kilpailijan_Sarja(*k);
  SetDlgItemText(d, VJA_JUOKSIJAN_SARJA, s != nullptr ? Kentan_Teksti(s->Class, sizeof s->Class).c_str() : "");
  SetDlgItemInt(d, VJA_JUOKSIJAN_NUMERO, static_cast<UINT>(k->Bib), TRUE);
  return k->Legno;
}

INT_PTR DlgViestijoukkueenajat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      // The state is shared by all openings, so it is reset before anything reads it;
      // maali_osuusajasta lives outside it and is kept.
      tila = Tila{};
      tila.karsina = static_cast<int>(lParam);
      Valitse(dialogi, VJA_OSUUSAJASTA, maali_osuusajasta);
      Salli(dialogi, VJA_LASKE, false);
      Salli(dialogi, VJA_TALLETA, false);
      if (tila.karsina >= 0) {
        Sijoita_Viereen(dialogi, GetParent(dialogi), 0);
        Nayta_Joukkue(dialogi);
        // Filling the dialog is not a change by the operator, so both buttons are off again and
        // closing at once asks nothing.
        Salli(dialogi, VJA_LASKE, false);
        Salli(dialogi, VJA_TALLETA, false);
      }
      SetFocus(GetDlgItem(dialogi, VJA_LISTA));
      // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
      // first control.
      return FALSE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != VJA_LISTA) return FALSE;
      Piirra_Rivi(*p);
      return TRUE;
    }
    case WM_COMMAND:
      return Komento(dialogi, LOWORD(wParam), HIWORD(wParam));
    default:
      return FALSE;
  }
}
