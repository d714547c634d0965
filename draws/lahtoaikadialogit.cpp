/*
 * Runs three dialogs: default start times for a range of classes, a shift of the start times of
 * ticked classes, and a pursuit start drawn up from results. The dialog procedures turn messages
 * into calls to the helpers above them, which read the fields, hand the values to the calculation
 * functions and show the outcome. The pursuit dialog keeps its state in takaa_ajo: showing a
 * source class fills the competitor list, a calculation turns it into a listed order, and
 * acceptance passes the listed rows to the target class. Changing an input enables the recalculate
 * button, and acceptance reads that enabled state as a sign that the order is out of date.
 */
#include "draws/lahtoaikadialogit.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "classes/sarjataulukko.h"
#include "classes/valintadialogit.h"
#include "competitors/urheilijakortti.h"
#include "draws/lahtojarjestys.h"
#include "draws/takaa_ajo.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "classes/sarjalajivalinnat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "classes/kommentit.h"
#include "results/lahtojonot.h"
#include "results/sivuotsikot.h"
#include "splits/valiaikapisteet.h"

namespace {

// Milliseconds in a day: 24 * 60 * 60 * 1000.
constexpr std::int32_t VUOROKAUSI = 86400000;
constexpr std::int32_t VIISI_MINUUTTIA = 300000;

bool Ruksattu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Ruksaa(HWND d, int id, bool on) { CheckDlgButton(d, id, on ? BST_CHECKED : BST_UNCHECKED); }
std::string Teksti(HWND d, int id) {
  // Text beyond 63 characters is cut off.
  char t[64] = "";
  GetDlgItemText(d, id, t, sizeof t);
  return t;
}
// An empty or non-numeric field reads as 0, with no separate error; callers set their own limits.
int Luku(HWND d, int id) { return static_cast<int>(GetDlgItemInt(d, id, nullptr, TRUE)); }
void Aseta_Luku(HWND d, int id, int arvo) { SetDlgItemInt(d, id, static_cast<UINT>(arvo), TRUE); }
// Seconds as typed: s, m:s or h:m:s.
int Sekunnit(HWND d, int id) { return Lue_Sekunnit_Tekstista(Teksti(d, id).c_str()); }
// A time of day typed to hundredths ("10:00:00.00").
std::int32_t Aika_Sadasosin(HWND d, int id) { return Lue_Aika_Tekstista(Teksti(d, id).c_str(), '?'); }
void Nayta_Aika(HWND d, int id, std::int32_t ms, char tarkkuus) {
  SetDlgItemText(d, id, Aika_Tekstiksi_Taysi(ms, tarkkuus).c_str());
}
// The class number travels as the item's data, so it doesn't depend on the position in the list.
int Valittu_Sarja(HWND d, int id) { return Valitun_Kohteen_Data(GetDlgItem(d, id)); }
// Brings a time past midnight back to the time of day: 90000000 becomes 3600000, or 01:00:00.
// Exactly 86400000 stays as it is, so callers that need 0 for midnight also take the remainder.
std::int32_t Vuorokauteen(std::int32_t aika) {
  while (aika > VUOROKAUSI) aika -= VUOROKAUSI;
  return aika;
}
int Suurin_Kaytossa_Oleva_Sarja() {
  // Searches from the top because numbers in between may be out of use; 0 means no class is in
  // use.
  for (int s = Sarjojen_Maara(); s >= 1; --s)
    if (Sarja_Kaytossa(s)) return s;
  return 0;
}

// ---- OLETUS_AJAT ------------------------------------------------------------------

// Survives between openings.
bool oletusajat_vain_vapaat = false;
// While the dialog fills its own fields their change notices are not edits.
bool oletusajat_taytetaan = false;

void Nayta_Varaaika(HWND d) {
  // One interval more than there are spare numbers: 3 spares at 30 seconds give 4 * 30 * 1000 =
  // 120000 ms, two minutes.
  const std::int32_t aika = (Luku(d, OA_VARANUMEROT) + 1) * Sekunnit(d, OA_LAHTOVALI) * 1000;
  Nayta_Aika(d, OA_VARAAIKA, aika, '=');
}

void Nayta_Kesto(HWND d) {
  const std::int32_t kesto = Laske_Lahtojen_Kesto(Valittu_Sarja(d, OA_ENS_SARJA), Valittu_Sarja(d, OA_VIIM_SARJA));
  Nayta_Aika(d, OA_KESTO, kesto, '?');
}

// Loads the first class's stored values into the fields, which then serve as input for
// Laske_Oletusajat. The duration is refreshed last because it depends on this choice as well as on
// the last class.
void Nayta_Ensimmainen(HWND d) {
  const int sarja = Valittu_Sarja(d, OA_ENS_SARJA);
  if (!Sarja_Kaytossa(sarja)) return;
  const Sarja& s = sarjat[sarja];
  // Writing the interval field sends EN_CHANGE at once, and DlgOletusAjat skips the spare time
  // calculation while this is set.
  oletusajat_taytetaan = true;
  Aseta_Luku(d, OA_ENS_NUMERO, s.FirstBib);
  Nayta_Aika(d, OA_LAHTOAIKA, s.Firststart, '?');
  Aseta_Luku(d, OA_LAHTOVALI, Sarjan_Lahtovali(s));
  Aseta_Luku(d, OA_RINNAKKAIN, Sarjan_Rinnakkaiset(s));
  oletusajat_taytetaan = false;
  Nayta_Kesto(d);
}

void Nayta_Viimeinen(HWND d) {
  const int sarja = Valittu_Sarja(d, OA_VIIM_SARJA);
  if (!Sarja_Kaytossa(sarja)) return;
  const Sarja& s = sarjat[sarja];
  // Assumes consecutive numbers: first bib 101 with 20 athletes gives 120.
  Aseta_Luku(d, OA_VIIM_NUMERO, s.Athletes + s.FirstBib - 1);
  Nayta_Aika(d, OA_VIIM_LAHTO, s.Laststart, '?');
  Nayta_Kesto(d);
}

void Laske_Oletusajat(HWND d) {
  // Kept in the file-level variable so that the next opening starts with the same radio button.
  oletusajat_vain_vapaat = Ruksattu(d, OA_VAPAAT);
  const int vali = Sekunnit(d, OA_LAHTOVALI);
  const int rinnakkain = Luku(d, OA_RINNAKKAIN);
  Laske_Oletuslahtoajat(Valittu_Sarja(d, OA_ENS_SARJA), Valittu_Sarja(d, OA_VIIM_SARJA), Luku(d, OA_ENS_NUMERO),
                        Aika_Sadasosin(d, OA_LAHTOAIKA), vali, rinnakkain, Luku(d, OA_VARANUMEROT),
                        oletusajat_vain_vapaat);
  // The class sheet's start page starts from these.
  lahtovali_oletus = vali;
  rinnakkain_oletus = rinnakkain;
  // Shows both ends again from the class records, so the fields follow what is stored after the
  // calculation and not what was typed.
  Nayta_Ensimmainen(d);
  Nayta_Viimeinen(d);
}

void Keraa_Lukumaarat(HWND d) {
  int urheilijoita = 0;
  int joukkueita = 0;
  // Counts by the old time typed in the dialog, so the operator can see whom a change of that time
  // would concern.
  Laske_Lahtoajan_Kilpailijat(Aika_Sadasosin(d, OA_VANHA_AIKA), &urheilijoita, &joukkueita);
  Aseta_Luku(d, OA_URHEILIJOITA, urheilijoita);
  Aseta_Luku(d, OA_JOUKKUEITA, joukkueita);
}

// ---- SIIRTO -------------------------------------------------------------------------

constexpr int SIIRRON_MASKI = SUODATIN_EI_VIRTUAALISIA;

// Every box of the grid: 1 ticks, 0 clears; only the classes that are (valmiit
// 1) or are not (0) complete, or all (-1).
void Merkitse_Ruudut(HWND d, bool paalle, int valmiit) {
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    // A box's control id is the base plus the class number. Classes without a box in the grid are
    // passed over.
    if (GetDlgItem(d, SVALINTA_RUUDUT + s) == nullptr || !Sarja_Kaytossa(s)) continue;
    const bool valmis = (sarjat[s].LiputA & SARJA_A_VALMIS) != 0;
    // With valmiit 1 a class that isn't complete is skipped, with 0 a complete one; -1 turns the
    // test off. Skipped boxes keep their ticks, so the buttons can be used one after another.
    if (valmiit >= 0 && valmis != (valmiit == 1)) continue;
    Ruksaa(d, SVALINTA_RUUDUT + s, paalle);
  }
}

void Muuta_Lahtoajat(HWND d) {
  char t[16] = "";
  // Reads at most 12 characters, since the count includes the terminator.
  GetDlgItemText(d, SII_MUUTOS, t, 13);
  const std::int32_t muutos = Lue_Sekunnit_Tekstista(t);
  std::vector<std::int16_t> lista;
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (GetDlgItem(d, SVALINTA_RUUDUT + s) != nullptr && Ruksattu(d, SVALINTA_RUUDUT + s))
      lista.push_back(static_cast<std::int16_t>(s));
  // Siirra_Lahtoaikoja gets no length, so the list has to end with -1. With nothing ticked the
  // list holds just that mark.
  lista.push_back(-1);
  Aseta_Luku(d, SII_MUUTETTU, Siirra_Lahtoaikoja(lista.data(), muutos));
}

// ---- TAKAAAJO -------------------------------------------------------------------------

struct Takaa_Ajon_Tila {
  std::vector<std::int16_t> lista;  // the source's competitors with a result, in result order
  // The number of usable entries at the front of lista; the vector itself is longer and padded
  // with -1.
  int lahtijoita = 0;
  // The source class number, 0 until a class has been shown.
  int lahde = 0;
  bool hyvaksymatta = false;        // a computed order waits for its acceptance
  // Set while the dialog fills its own fields, so that their change notices don't enable
  // recalculation.
  bool taytetaan = false;
};
// One state for the whole program, so it serves one open pursuit dialog at a time. It is reset on
// opening and on closing.
Takaa_Ajon_Tila takaa_ajo;

void Viesti(HWND d, const char* teksti) { SetDlgItemText(d, TA_VIESTI, teksti); }
void Salli(HWND d, int id, bool on) { EnableWindow(GetDlgItem(d, id), on ? TRUE : FALSE); }

// Lists the source results with each competitor's gap to the first one. The rows depend on lista
// being in result order, because its first entry is the time that the gaps are counted from.
void Tayta_Tulokset(HWND d) {
  SendDlgItemMessage(d, TA_TULOKSET, LB_RESETCONTENT, 0, 0);
  // Entry 0 is used as an index right after this, and with no results it would be -1.
  if (takaa_ajo.lahtijoita < 1) return;
  const std::int32_t ensimmainen = kilpailijat[takaa_ajo.lista[0]]->Totaltime;
  for (int i = 0; i < takaa_ajo.lahtijoita; ++i) {
    const int karsina = takaa_ajo.lista[static_cast<std::size_t>(i)];
    const Kilpailija& k = *kilpailijat[karsina];
    char nimi[sizeof k.Name + 1] = "";
    // The name is copied from a fixed-size field and terminated here; the buffer has one byte more
    // than the field for that.
    nimi[Kentta_Tekstiksi(nimi, k.Name, sizeof k.Name)] = '\0';
    char rivi[160];
    std::snprintf(rivi, sizeof rivi, "%3d.\t%s\t-%s\t%s", k.Rank,
                  Aika_Tekstiksi_Kaksoispistein(k.Totaltime, '>').c_str(),
                  Aika_Tekstiksi_Kaksoispistein(k.Totaltime - ensimmainen, '>').c_str(), nimi);
    const LRESULT paikka = SendDlgItemMessage(d, TA_TULOKSET, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // The row carries the competitor's index, which the double click in DlgTakaaajo uses to open
    // the card. The position returned by the insertion is used, so this also holds if the list box
    // sorts its rows.
    if (paikka >= 0) SendDlgItemMessage(d, TA_TULOKSET, LB_SETITEMDATA, static_cast<WPARAM>(paikka), karsina);
  }
}

// Presets how the time gaps are treated, by the discipline of the source class. Ticking a box from
// code sends no click notice, so these presets don't mark the order as out of date.
void Aseta_Erovalinnat(HWND d, const Sarja& s) {
  switch (s.Sporttype_Discipline) {
    case 9:
    case 10:
      Ruksaa(d, TA_PUOLITUS, false);
      Ruksaa(d, TA_PYORISTYS, false);
      Ruksaa(d, TA_KATKO, true);
      break;
    case 31:
    case 33:
      Ruksaa(d, TA_PUOLITUS, true);
      Ruksaa(d, TA_PYORISTYS, true);
      Ruksaa(d, TA_KATKO, false);
      break;
    // The halving box is not touched here and keeps the state it had.
    case 32:
      Ruksaa(d, TA_PYORISTYS, true);
      Ruksaa(d, TA_KATKO, false);
      break;
    default:
      Ruksaa(d, TA_PUOLITUS, false);
      Ruksaa(d, TA_PYORISTYS, false);
      Ruksaa(d, TA_KATKO, false);
  }
}

// Suggests a start time and a first number that continue from the last class. Does nothing when
// either class is out of use, so the fields then keep their earlier values.
void Edellisen_Tiedot(HWND d, int sarja) {
  const int viimeinen = Anna_Viimeinen_Sarja();
  if (!Sarja_Kaytossa(sarja) || !Sarja_Kaytossa(viimeinen)) return;
  const Sarja& s = sarjat[sarja];
  const std::int32_t viim_lahto = sarjat[viimeinen].Laststart;
  Nayta_Aika(d, TA_EDELLINEN_LAHTO, Vuorokauteen(viim_lahto), '=');
  Aseta_Luku(d, TA_LAHTOVALI, Sarjan_Lahtovali(s));
  std::int32_t lahto = viim_lahto;
  if (lahto >= VUOROKAUSI) {
    // The remainder matters at exactly 24:00:00, which Vuorokauteen leaves at 86400000; here it
    // becomes 0.
    lahto = Vuorokauteen(lahto) % VUOROKAUSI;
    lahto = lahto / VIISI_MINUUTTIA * VIISI_MINUUTTIA;
  } else {
    // Rounds up to the next full five minutes: 10:00:10 becomes 10:05:00, while 10:00:00 stays.
    lahto = (lahto + VIISI_MINUUTTIA - 1) / VIISI_MINUUTTIA * VIISI_MINUUTTIA;
  }
  Nayta_Aika(d, TA_LAHTOAIKA, lahto, '=');
  // The first class has no class before it, so its own first bib is the starting point.
  const int edellinen = sarja == Anna_Ensimmainen_Sarja() ? s.FirstBib : Anna_Suurin_Numero(viimeinen);
  Aseta_Luku(d, TA_EDELLINEN_NUMERO, edellinen);
  // Adding 2 leaves one number free between the classes: after 45 the suggestion is 47.
  const int ehdotus = edellinen + 2;
  // The class's own first bib gives way only to a larger suggestion. With 47 suggested, a first
  // bib of 31 is replaced and one of 101 stays.
  Aseta_Luku(d, TA_ENS_NUMERO, ehdotus != s.FirstBib && ehdotus >= s.FirstBib ? ehdotus : s.FirstBib);
}

void Aseta_Tulosliput(Sarja& s, HWND d) {
  // Cleared first so that an unticked box also removes a flag set earlier.
  s.LiputD &= ~(SARJA_D_TULOS_PYORISTETAAN | SARJA_D_TULOS_PUOLITETAAN | SARJA_D_TULOS_KATKAISTAAN);
  if (Ruksattu(d, TA_PYORISTYS)) s.LiputD |= SARJA_D_TULOS_PYORISTETAAN;
  if (Ruksattu(d, TA_PUOLITUS)) s.LiputD |= SARJA_D_TULOS_PUOLITETAAN;
  if (Ruksattu(d, TA_KATKO)) s.LiputD |= SARJA_D_TULOS_KATKAISTAAN;
}

// [Lähtö] Karsinat from the gate field, at most Ratoja.
void Lue_Portit(HWND d) {
  int portteja = Luku(d, TA_PORTTEJA);
  // An empty field reads as 0 and becomes one gate.
  if (portteja < 1) portteja = 1;
  if (portteja > Ratoja) portteja = Ratoja;
  // Karsinat is a shared setting, not a value of this dialog, so the new gate count remains in
  // force after the dialog closes.
  if (portteja != Karsinat) Karsinat = static_cast<std::uint8_t>(portteja);
}

// Calculates the start order from the current fields into the order list, by waves and gaps or at
// even intervals. It needs the source class and competitor list that Nayta_Lahdesarja has set. The
// result is a proposal until Hyvaksy passes it on.
void Uudista_Laskenta(HWND d) {
  // Disabling this button marks the order as up to date, which Hyvaksy checks. The start list
  // stays closed until the new order is accepted.
  Salli(d, TA_UUDISTA, false);
  Salli(d, TA_LAHTOLISTA, false);
  if (takaa_ajo.lahtijoita < 1 || !Sarja_Kaytossa(takaa_ajo.lahde)) return;
  int maara = Luku(d, TA_JATKOON);
  // No more can go on than have a result, because the entries after them in lista are -1.
  if (maara > takaa_ajo.lahtijoita) maara = takaa_ajo.lahtijoita;
  // Typed 24:00:00 becomes 0 through the remainder.
  const std::int32_t lahto = Vuorokauteen(Sekunnit(d, TA_LAHTOAIKA) * 1000) % VUOROKAUSI;
  // First number 0 stands for competitors keeping the numbers they have.
  const int ens_numero = Ruksattu(d, TA_NUMEROT_SAILYVAT) ? 0 : Luku(d, TA_ENS_NUMERO);
  std::int32_t kesto = 0;
  if (!Ruksattu(d, TA_TASAVALI)) {
    Lue_Portit(d);
    // The boxes are stored on the source class at every wave calculation, not just on acceptance.
    Aseta_Tulosliput(sarjat[takaa_ajo.lahde], d);
    const std::int32_t a1_raja = Sekunnit(d, TA_AALTO1_RAJA) * 1000;
    const std::int32_t a1_lahto = Sekunnit(d, TA_AALTO1_LAHTO) * 1000;
    std::int32_t a2_raja = Sekunnit(d, TA_AALTO2_RAJA) * 1000;
    std::int32_t a2_lahto = Sekunnit(d, TA_AALTO2_LAHTO) * 1000;
    // The second wave can't start before the first: 04:00 typed against a first wave at 06:00 is
    // calculated as 06:00. The field itself keeps the typed text.
    if (a2_lahto < a1_lahto) a2_lahto = a1_lahto;
    if (a2_raja < a1_lahto) a2_raja = a1_lahto;
    const bool pyoristys = Ruksattu(d, TA_PYORISTYS);
    // Rounding also switches on the cut, so the cut argument is true when either box is ticked.
    kesto = Laske_Takaa_Ajo(d, TA_JARJESTYS, takaa_ajo.lista.data(), maara, ens_numero, lahto, a1_raja, a1_lahto,
                            a2_raja, a2_lahto, pyoristys || Ruksattu(d, TA_KATKO), Ruksattu(d, TA_PUOLITUS),
                            pyoristys);
  } else {
    kesto = Laske_Tasavali_Lahdot(d, TA_JARJESTYS, Luku(d, TA_LAHTOVALI), takaa_ajo.lista.data(), maara, lahto,
                                  Ruksattu(d, TA_PARAS_ENSIN), ens_numero);
  }
  SetDlgItemText(d, TA_KESTO, Kesto_Tekstiksi(kesto).c_str());
  Salli(d, TA_HYVAKSY, true);
  // From here on, leaving the class asks about acceptance first.
  takaa_ajo.hyvaksymatta = true;
}

// Makes a class the source and rebuilds everything shown about it. With kaikki the suggestions
// from the last class are filled in and the order is calculated at once; without it the caller
// does the calculation, as the even interval command does.
void Nayta_Lahdesarja(HWND d, int sarja, bool kaikki) {
  if (!Sarja_Kaytossa(sarja)) return;
  takaa_ajo.taytetaan = true;
  takaa_ajo.lahde = sarja;
  // The earlier proposal belongs to another state of the source and is dropped, so callers that
  // must not lose it ask Saa_Siirtya first.
  takaa_ajo.hyvaksymatta = false;
  // Shared with the other dialogs: DlgOletusAjat opens on this class.
  viimeisin_sarja = sarja;
  const Sarja& s = sarjat[sarja];
  char otsikko[96];
  const int pituus = Sarjan_Listateksti(sarja, otsikko);
  // Appends after the class text, limited to the room left in the buffer.
  std::snprintf(otsikko + pituus, sizeof otsikko - static_cast<std::size_t>(pituus), " Takaa-ajo");
  SetWindowText(d, otsikko);
  Valitse_Sarja_Listasta(GetDlgItem(d, TA_LAHDE), sarja);
  Valitse_Sarja_Listasta(GetDlgItem(d, TA_KOHDE), sarja);
  Aseta_Luku(d, TA_URHEILIJOITA, s.Athletes);
  // Room for every reserved competitor and a few end marks; the -1 filling ends the list wherever
  // the results stop.
  takaa_ajo.lista.assign(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 4, -1);
  takaa_ajo.lahtijoita = Hae_Takaa_Ajon_Lahtijat(sarja, takaa_ajo.lista.data());
  Aseta_Luku(d, TA_JATKOON, takaa_ajo.lahtijoita);
  SendDlgItemMessage(d, TA_JARJESTYS, LB_RESETCONTENT, 0, 0);
  Salli(d, TA_HYVAKSY, false);
  if (takaa_ajo.lahtijoita < 1) {
    SendDlgItemMessage(d, TA_TULOKSET, LB_RESETCONTENT, 0, 0);
    Viesti(d, "Kaikki ilman tulosta");
    // This early way out must clear the flag too, or later edits would not enable recalculation.
    takaa_ajo.taytetaan = false;
    return;
  }
  Viesti(d, "");
  // Ticked when some athletes of the class have no result and so are missing from the list.
  Ruksaa(d, TA_PUUTTEITA, takaa_ajo.lahtijoita != s.Athletes);
  Aseta_Erovalinnat(d, s);
  char koodi[sizeof s.Class + 2] = "";
  koodi[Kentta_Tekstiksi(koodi, s.Class, sizeof s.Class)] = '\0';
  // Suggests a code for Tee_Uusi_Sarja: "M21" gives "M21P".
  SetDlgItemText(d, TA_UUSI_KOODI, (std::string(koodi) + "P").c_str());
  Tayta_Tulokset(d);
  if (kaikki) Edellisen_Tiedot(d, sarja);
  // Cleared after the last field has been filled. Uudista_Laskenta comes after that and leaves the
  // recalculate button disabled.
  takaa_ajo.taytetaan = false;
  if (kaikki) Uudista_Laskenta(d);
}

// A pending acceptance keeps the dialog on its class when the operator wants
// to accept it first; true when the move may go on.
bool Saa_Siirtya(HWND d) {
  if (!takaa_ajo.hyvaksymatta) return true;
  // Yes keeps the dialog on the class so that the operator can press accept; No lets the move go
  // on, and the proposal is dropped when the next class is shown.
  if (MessageBox(d, "Hyväksytkö arvonnan?", "Arvontaa ei ole vielä hyväksytty", MB_YESNO) == IDYES) {
    Viesti(d, "Arvontaa ei ole vielä hyväksytty");
    return false;
  }
  return true;
}

// Hands the listed order to the target class. Each refusal or failure on the way leaves the
// proposal pending, so it can be tried again.
void Hyvaksy(HWND d) {
  Viesti(d, "Lähtöjärjestyksen teko alkaa");
  // An enabled recalculate button means that some input has changed since the order was
  // calculated. The default answer is No.
  if (IsWindowEnabled(GetDlgItem(d, TA_UUDISTA)) &&
      MessageBox(d, "Lasketaanko silti lähtöjärjestys?", "Muutosten vaikutus laskematta",
                 MB_YESNO | MB_DEFBUTTON2) != IDYES) {
    Viesti(d, "Lähtöjärjestyksen teko keskeytetty");
    return;
  }
  const int kohde = Valittu_Sarja(d, TA_KOHDE);
  if (!Sarja_Kaytossa(kohde)) {
    Viesti(d, "Lähtöjärjestyksen teko keskeytetty");
    return;
  }
  // Also asks when the target is the source class itself, which is what Nayta_Lahdesarja selects,
  // since its athletes are already there.
  if (sarjat[kohde].Athletes > 0 &&
      MessageBox(d, "Lisätäänkö silti?", "Sarjassa on jo urheilijoita !", MB_YESNO | MB_DEFBUTTON2) != IDYES) {
    Viesti(d, "Lähtöjärjestyksen teko keskeytetty");
    return;
  }
  std::vector<std::pair<std::string, int>> rivit;
  const int maara = static_cast<int>(SendDlgItemMessage(d, TA_JARJESTYS, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < maara; ++i) {
    char rivi[200] = "";
    // LB_GETTEXT takes no buffer size, so the length is checked first. The length leaves out the
    // terminator, so 199 characters still fit.
    if (SendDlgItemMessage(d, TA_JARJESTYS, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof rivi)) continue;
    SendDlgItemMessage(d, TA_JARJESTYS, LB_GETTEXT, i, reinterpret_cast<LPARAM>(rivi));
    const int karsina = static_cast<int>(SendDlgItemMessage(d, TA_JARJESTYS, LB_GETITEMDATA, i, 0));
    // The row text goes along with the competitor index, in the order of the list box.
    rivit.emplace_back(rivi, karsina);
  }
  Hyvaksynnan_Valinnat v;
  v.tulos_summataan = Ruksattu(d, TA_TULOS_SUMMATAAN);
  v.katko = Ruksattu(d, TA_KATKO);
  v.puolitus = Ruksattu(d, TA_PUOLITUS);
  v.pyoristys = Ruksattu(d, TA_PYORISTYS);
  if (Hyvaksy_Takaa_Ajo(takaa_ajo.lahde, kohde, rivit, v) < 0) {
    Viesti(d, "Lähtöjärjestyksen teko keskeytetty");
    return;
  }
  Viesti(d, "Lähtöjärjestys on tehty");
  takaa_ajo.hyvaksymatta = false;
  Salli(d, TA_HYVAKSY, false);
  // The start list can be printed from here on; the next calculation closes it again.
  Salli(d, TA_LAHTOLISTA, true);
}

// Creates a pursuit class modelled on the source and selects it as the target. The source class
// and its proposal stay as they are.
void Tee_Uusi_Sarja(HWND d) {
  char koodi[16] = "";
  GetDlgItemText(d, TA_UUSI_KOODI, koodi, sizeof koodi);
  const int malli = takaa_ajo.lahde;
  const int loytyi = Etsi_Sarja_Tunnuksella(0, koodi);
  if (loytyi > 0) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "Sarja on jo olemassa järjestyksessä %d", sarjat[loytyi].Seqno);
    Viesti(d, teksti);
    return;
  }
  // A lookup result of -2 or a source out of use skips the creation and ends in the same message
  // as a failed creation.
  const int uusi = loytyi == -2 || !Sarja_Kaytossa(malli) ? -1 : Perusta_Sarja(malli, koodi, 0);
  if (uusi < 1) {
    Viesti(d, "Tunnus on liian lyhyt");
    return;
  }
  Sarja& s = sarjat[uusi];
  char nimi[sizeof s.Class + 2] = "";
  nimi[Kentta_Tekstiksi(nimi, sarjat[malli].Class, sizeof sarjat[malli].Class)] = '\0';
  // The name is made from the model's code, not from its name: "M21" gives "M21 Pursuit".
  Kopioi_Teksti_Kenttaan(s.Classname, (std::string(nimi) + " Pursuit").c_str(), sizeof s.Classname);
  s.Sporttype_Discipline = 10;
  s.Interval = 0;
  // Sent after the name, discipline and interval are set, so that the record is sent with them.
  if (tietueiden_jako) Laheta_Sarja_Lisays(uusi);
  Kopioi_Valiaikapisteet(uusi, malli);
  Kopioi_Ammuntapaikat(uusi, malli);
  // Both lists are filled again so that the new class appears in them; the source selection stays
  // on the model.
  Tayta_Sarjavalinta(GetDlgItem(d, TA_LAHDE), malli, SUODATIN_EI_VIRTUAALISIA, nullptr);
  Tayta_Sarjavalinta(GetDlgItem(d, TA_KOHDE), uusi, SUODATIN_EI_VIRTUAALISIA, nullptr);
}

void Lahtolista(HWND d) {
  const int kohde = Valittu_Sarja(d, TA_KOHDE);
  // Printing needs a target class whose start order has been drawn, so one that is merely in use
  // is turned away.
  if (!Sarja_Kaytossa(kohde) || !Sarja_Arvottu(sarjat[kohde])) {
    Viesti(d, "Muutosten vaikutus laskematta");
    return;
  }
  if (sarjat[kohde].Athletes < 1) {
    Viesti(d, "Sarjassa ei ole kilpailijoita");
    return;
  }
  // Karsinat decides below how many lists are printed, so the gate field is read first.
  Lue_Portit(d);
  std::vector<std::int16_t> jasenet(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 4, -1);
  if (Hae_Sarjan_Kilpailijat(kohde, jasenet.data(), 21) < 1) return;
  const auto sarja = static_cast<std::int16_t>(kohde);
  // Side by side printing is used for up to five gates. From six on, or with the box unticked,
  // each gate gets a list of its own.
  if (Ruksattu(d, TA_RINNAN) && Karsinat < 6) {
    Tulosta_Lahtojonot(TULOSTIN, sarja, jasenet.data());
  } else {
    char rivi[LISTARIVIN_LEVEYS + 1] = {};
    for (int portti = 1; portti <= Karsinat; ++portti) {
      Tulosta_Portin_Lahtolista(TULOSTIN, rivi, sarja, jasenet.data(), static_cast<std::uint8_t>(portti));
    }
  }
}

void Alusta_Takaa_Ajo(HWND d) {
  takaa_ajo = Takaa_Ajon_Tila{};
  Ruksaa(d, TA_TULOS_SUMMATAAN, true);
  Ruksaa(d, TA_RINNAN, true);
  SetDlgItemText(d, TA_AALTO1_RAJA, "05:00");
  SetDlgItemText(d, TA_AALTO1_LAHTO, "06:00");
  SetDlgItemText(d, TA_AALTO2_RAJA, "09:00");
  SetDlgItemText(d, TA_AALTO2_LAHTO, "10:00");
  CheckRadioButton(d, TA_PARAS_ENSIN, TA_PARAS_VIIMEISENA, TA_PARAS_ENSIN);
  Aseta_Luku(d, TA_PORTTEJA, Karsinat);
  // The order and interval choices apply to even intervals alone, so they stay disabled until that
  // box is clicked. Accept and the start list wait for a calculated and an accepted order.
  for (int id : {TA_PARAS_ENSIN, TA_PARAS_VIIMEISENA, TA_LAHTOVALI, TA_HYVAKSY, TA_LAHTOLISTA}) Salli(d, id, false);
}

// The fields whose change makes the calculated order out of date. A new input of the calculation
// has to be added here, or changing it would neither enable recalculation nor bring up the warning
// in Hyvaksy.
bool Takaa_Ajon_Syote(int id) {
  switch (id) {
    case TA_TULOS_SUMMATAAN:
    case TA_PUOLITUS:
    case TA_KATKO:
    case TA_PYORISTYS:
    case TA_LAHTOAIKA:
    case TA_ENS_NUMERO:
    case TA_NUMEROT_SAILYVAT:
    case TA_AALTO1_RAJA:
    case TA_AALTO1_LAHTO:
    case TA_AALTO2_RAJA:
    case TA_AALTO2_LAHTO:
    case TA_TASAVALI:
    case TA_PARAS_ENSIN:
    case TA_PARAS_VIIMEISENA:
    case TA_LAHTOVALI:
    case TA_PORTTEJA:
    case TA_JATKOON:
      return true;
    default:
      return false;
  }
}

}  // namespace

INT_PTR DlgOletusAjat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: {
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      oletusajat_taytetaan = true;
      // Opens on the class last used, or on class 1 when there is none.
      const int ensimmainen = viimeisin_sarja >= 1 ? viimeisin_sarja : 1;
      Tayta_Sarjavalinta(GetDlgItem(dialogi, OA_ENS_SARJA), ensimmainen, 0, nullptr);
      Tayta_Sarjavalinta(GetDlgItem(dialogi, OA_VIIM_SARJA), Suurin_Kaytossa_Oleva_Sarja(), 0, nullptr);
      CheckRadioButton(dialogi, OA_KAIKKI, OA_VAPAAT, oletusajat_vain_vapaat ? OA_VAPAAT : OA_KAIKKI);
      Aseta_Luku(dialogi, OA_VARANUMEROT, Varanumerot);
      Nayta_Ensimmainen(dialogi);
      Nayta_Viimeinen(dialogi);
      // Set again because Nayta_Ensimmainen cleared it.
      oletusajat_taytetaan = true;
      Nayta_Varaaika(dialogi);
      oletusajat_taytetaan = false;
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int ilmoitus = HIWORD(wParam);
      // The spare time depends on just these two fields, so it follows them as they are typed.
      if ((id == OA_LAHTOVALI || id == OA_VARANUMEROT) && ilmoitus == EN_CHANGE) {
        if (!oletusajat_taytetaan) Nayta_Varaaika(dialogi);
        return TRUE;
      }
      if (ilmoitus == CBN_SELCHANGE) {
        if (id == OA_ENS_SARJA) Nayta_Ensimmainen(dialogi);
        if (id == OA_VIIM_SARJA) Nayta_Viimeinen(dialogi);
        return TRUE;
      }
      // BN_CLICKED is 0, which Enter and Esc also send with IDOK and IDCANCEL, so they pass this
      // test.
      if (ilmoitus != BN_CLICKED) return FALSE;
      switch (id) {
        case OA_LASKE:
          Laske_Oletusajat(dialogi);
          return TRUE;
        case OA_KERAA:
          Keraa_Lukumaarat(dialogi);
          return TRUE;
        case OA_ASETA:
          Vaihda_Lahtoaika(Aika_Sadasosin(dialogi, OA_VANHA_AIKA), Aika_Sadasosin(dialogi, OA_UUSI_AIKA));
          Aseta_Luku(dialogi, OA_URHEILIJOITA, 0);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// Shifts the start times of the classes ticked in a grid. The shift is made when its button is
// pressed, so OK and Cancel both just close the dialog.
INT_PTR DlgSiirto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      Aseta_Yksilo_Joukkue_Valinnat(dialogi, SII_SARAKKEITA, SII_RUUTUJA_ENINTAAN, 0, SIIRRON_MASKI);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      switch (id) {
        case SVALINTA_YKSILOSARJAT:
        case SVALINTA_JOUKKUEET:
          // Uses the same columns, box limit and filter as at the opening, so the grid keeps its
          // layout and its choice of classes.
          Lue_Yksilo_Joukkue_Valinnat(dialogi, SII_SARAKKEITA, SII_RUUTUJA_ENINTAAN, 0, SIIRRON_MASKI);
          return TRUE;
        case SII_KAIKKI:
          Merkitse_Ruudut(dialogi, true, -1);
          return TRUE;
        // Adds ticks for the incomplete classes and leaves other ticks in place.
        case SII_KESKEN:
          Merkitse_Ruudut(dialogi, true, 0);
          return TRUE;
        // Clears all the boxes, despite ticking being what the first two buttons do.
        case SII_JOKAINEN:
          Merkitse_Ruudut(dialogi, false, -1);
          return TRUE;
        case SII_VALMIIT:
          Merkitse_Ruudut(dialogi, false, 1);
          return TRUE;
        case SII_MUUTA:
          Muuta_Lahtoajat(dialogi);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR DlgTakaaajo(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      // Without a class or competitors there is nothing to show, so the dialog ends before its
      // state is set up.
      if (Anna_Ensimmainen_Sarja() < 1 || Kilpailijoita_Varattu() < 1) {
        MessageBox(dialogi, "Ei urheilijoita, ei kannata jatkaa", "Tyhjä kilpailu", MB_OK);
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Alusta_Takaa_Ajo(dialogi);
      const int sarja = Sarja_Kaytossa(viimeisin_sarja) ? viimeisin_sarja : Anna_Ensimmainen_Sarja();
      Tayta_Sarjavalinta(GetDlgItem(dialogi, TA_LAHDE), sarja, SUODATIN_EI_VIRTUAALISIA, nullptr);
      Tayta_Sarjavalinta(GetDlgItem(dialogi, TA_KOHDE), sarja, SUODATIN_EI_VIRTUAALISIA, nullptr);
      Nayta_Lahdesarja(dialogi, sarja, true);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int ilmoitus = HIWORD(wParam);
      // This command and the next two carry a class number in place of a notice code or a control
      // handle. They are tested first because class 1 here would otherwise look like
      // CBN_SELCHANGE, which is also 1.
      if (id == TA_NAYTA_SARJA) {
        Nayta_Lahdesarja(dialogi, ilmoitus, lParam == 1);
        return TRUE;
      }
      if (id == TA_EDELLISEN_TIEDOT) {
        Edellisen_Tiedot(dialogi, static_cast<int>(lParam));
        return TRUE;
      }
      if (id == TA_TASAVALILASKENTA) {
        // Changes the source without calculating, so that the order is calculated once, after the
        // even interval box has been ticked.
        if (static_cast<int>(lParam) != takaa_ajo.lahde) Nayta_Lahdesarja(dialogi, static_cast<int>(lParam), false);
        Ruksaa(dialogi, TA_TASAVALI, true);
        Uudista_Laskenta(dialogi);
        return TRUE;
      }
      if (Takaa_Ajon_Syote(id) && (ilmoitus == EN_CHANGE || ilmoitus == BN_CLICKED)) {
        // Edits made by the dialog itself while it fills the fields don't count as changes.
        if (!takaa_ajo.taytetaan) Salli(dialogi, TA_UUDISTA, true);
        if (id == TA_TASAVALI) {
          const bool tasavali = Ruksattu(dialogi, TA_TASAVALI);
          for (int i : {TA_PARAS_ENSIN, TA_PARAS_VIIMEISENA, TA_LAHTOVALI}) Salli(dialogi, i, tasavali);
        }
        return TRUE;
      }
      if (ilmoitus == LBN_DBLCLK && (id == TA_TULOKSET || id == TA_JARJESTYS)) {
        const LRESULT rivi = SendDlgItemMessage(dialogi, id, LB_GETCURSEL, 0, 0);
        if (rivi < 0) return TRUE;
        const int karsina = static_cast<int>(SendDlgItemMessage(dialogi, id, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
        // Index 0 is a valid competitor; a negative value means that the row has none.
        if (karsina >= 0) Avaa_Urheilijakortti(dialogi, karsina, 0, 0);
        // The card may have changed results, so the list, the suggestions and the order are built
        // again from the records.
        Nayta_Lahdesarja(dialogi, takaa_ajo.lahde, true);
        return TRUE;
      }
      // LBN_SELCHANGE has the same value, so selecting a row in a list box also ends here and does
      // nothing.
      if (ilmoitus == CBN_SELCHANGE) {
        if (id == TA_LAHDE) {
          const int uusi = Valittu_Sarja(dialogi, TA_LAHDE);
          if (!Saa_Siirtya(dialogi)) {
            // The list already shows the new choice by now, so staying means putting the old
            // source back.
            Valitse_Sarja_Listasta(GetDlgItem(dialogi, TA_LAHDE), takaa_ajo.lahde);
            return TRUE;
          }
          Nayta_Lahdesarja(dialogi, uusi, true);
        }
        return TRUE;
      }
      if (ilmoitus != BN_CLICKED) return FALSE;
      switch (id) {
        case TA_EDELLINEN:
        case TA_SEURAAVA: {
          const int uusi = id == TA_EDELLINEN ? Anna_Edellinen_Sarja(takaa_ajo.lahde)
                                              : Anna_Seuraava_Sarja(takaa_ajo.lahde);
          // At either end there is no neighbour in use, and the test order then avoids asking
          // about acceptance for nothing.
          if (Sarja_Kaytossa(uusi) && Saa_Siirtya(dialogi)) Nayta_Lahdesarja(dialogi, uusi, true);
          return TRUE;
        }
        case TA_UUDISTA:
          Uudista_Laskenta(dialogi);
          return TRUE;
        case TA_HYVAKSY:
          Hyvaksy(dialogi);
          return TRUE;
        case TA_LAHTOLISTA:
          Lahtolista(dialogi);
          return TRUE;
        case TA_UUSI_SARJA:
          Tee_Uusi_Sarja(dialogi);
          return TRUE;
        case TA_POISTA: {
          // Acts on the target class, not on the source. A negative result is reported as 0
          // removed.
          const int poistettu =
              Poista_Sarjan_Kilpailijat(Valittu_Sarja(dialogi, TA_KOHDE), 0, tietueiden_jako ? 1u : 0u);
          char teksti[48];
          std::snprintf(teksti, sizeof teksti, "Poistettu %d urheilijaa", poistettu > 0 ? poistettu : 0);
          Viesti(dialogi, teksti);
          return TRUE;
        }
        case IDOK:
        case IDCANCEL:
          // Same steps as in WM_CLOSE below, and the two have to stay alike: a pending proposal is
          // dropped, the class table is checked and the print job is ended before the dialog
          // closes.
          takaa_ajo = Takaa_Ajon_Tila{};
          Tarkista_Sarjataulukko();
          Lopeta_Tulostustyo();
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      takaa_ajo = Takaa_Ajon_Tila{};
      Tarkista_Sarjataulukko();
      Lopeta_Tulostustyo();
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
