/*
 * Runs one property page that edits a class record in place. Activation fills the controls from
 * the record and notes the sport then shown; the apply checks the typed code first and then writes
 * the controls back step by step, comparing the sport with that note. The window handle is kept in
 * the shared sheet state, so that the split page can read and write the final-time bounds here.
 * The conversions of bounds and distances at the end serve both pages.
 */
#include "classes/sarjan_tunnussivu.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjataulukko.h"
#include "racedata/asetukset.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/lajialustus.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikapisteet.h"
#include "timing/kisakello.h"

namespace {

// The test is "at most", so a gap of exactly 5000 ms is refused; as the bounds are read in whole
// seconds, 6 s is the smallest gap accepted.
constexpr std::uint32_t LIIAN_TIUKKA_VALI = 5000;  // ms: the bounds must lie further apart
// Times and distances are read as 32-bit signed numbers elsewhere.
constexpr long long SUURIN_AIKARAJA_S = 2147483;   // whole seconds whose ms still fit
constexpr double SUURIN_MATKA = 2147483647.0;

// The conversion returns the text's length and the end mark is set here; a zero or negative length
// gives an empty edit. A field must be shorter than the 64-byte buffer.
void Nayta_Kentta(HWND sivu, int id, const char* kentta, int pituus) {
  char teksti[64];
  const int n = Kentta_Tekstiksi(teksti, kentta, pituus);
  teksti[n > 0 ? n : 0] = '\0';
  SetDlgItemText(sivu, id, teksti);
}

// The item data of the selected row; -1 without a selection.
int Valitun_Rivin_Data(HWND sivu, int id) {
  const LRESULT rivi = SendDlgItemMessage(sivu, id, CB_GETCURSEL, 0, 0);
  if (rivi < 0) return -1;
  return static_cast<int>(SendDlgItemMessage(sivu, id, CB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}

// The record holds metres whichever unit is shown: 10050 appears as "10050 m" or "10.050 km".
// Integer division and remainder keep every metre, where a floating-point value could round.
void Nayta_Matka(HWND sivu, const Sarja& s, bool metreina) {
  char teksti[32];
  if (metreina)
    std::snprintf(teksti, sizeof teksti, "%u m", s.Distance);
  else
    std::snprintf(teksti, sizeof teksti, "%u.%03u km", s.Distance / 1000u, s.Distance % 1000u);
  SetDlgItemText(sivu, TUNNUS_MATKA, teksti);
}

// The four precision codes are the consecutive characters '=', '>', '?' and '@'.
bool Tarkkuuskoodi(std::uint8_t koodi) { return koodi >= '=' && koodi <= '@'; }

// Finds the radio button by offset, so the codes and the control ids must both stay consecutive:
// '?' is two after '=', which gives 1621 + 2 = 1623, TUNNUS_SADASOSA. Callers test the code first,
// because another value would point outside the group.
void Nayta_Tarkkuus(HWND sivu, std::uint8_t koodi) {
  CheckRadioButton(sivu, TUNNUS_SEKUNTI, TUNNUS_TUHANNESOSA, TUNNUS_SEKUNTI + (koodi - '='));
}

void Salli_Tarkkuudet(HWND sivu, bool sallittu) {
  for (int id = TUNNUS_SEKUNTI; id <= TUNNUS_TUHANNESOSA; ++id) Salli(sivu, id, sallittu);
}

void Salli_Aikarajat(HWND sivu, bool sallittu) {
  Salli(sivu, TUNNUS_NOPEIN, sallittu);
  Salli(sivu, TUNNUS_HITAIN, sallittu);
}

// The first letter of the code tells which sexes the class is for.
void Oletussukupuolet(Sarja& s) {
  // A class with either sex already marked keeps its marks; the guess is for one with neither.
  if (s.LiputA & (SARJA_A_MIEHET | SARJA_A_NAISET)) return;
  switch (Isoksi(s.Class[0])) {
    case 'D': case 'F': case 'G': case 'L': case 'N': case 'T': case 'W':
      s.LiputA |= SARJA_A_NAISET;
      break;
    case 'H': case 'M': case 'P':
      s.LiputA |= SARJA_A_MIEHET;
      break;
    // A letter not listed marks both sexes, so at least one flag is set after this call.
    default:
      s.LiputA |= SARJA_A_MIEHET | SARJA_A_NAISET;
      break;
  }
}

void Alusta_Sivu(HWND sivu) {
  // The split page mirrors the time bounds through this handle; WM_DESTROY clears it again.
  ominaisuustila.tunnussivu = sivu;
  // Matches the 41-byte buffer that Tallenna_Sivu reads the name into.
  SendDlgItemMessage(sivu, TUNNUS_NIMI, EM_LIMITTEXT, 40, 0);
  // Number 0 shows the race's own data on the same page: the code is captioned as a calendar
  // number and the default-name button is hidden.
  if (ominaisuustila.sarja == 0) {
    SetDlgItemText(sivu, TUNNUS_KOODIN_OTSIKKO, "Kisan kalenterinumero");
    SetDlgItemText(sivu, TUNNUS_ARVOTTU, "Aseta sarjan lähtöaika urheilijalle lähtöajaksi");
    Nayta(sivu, TUNNUS_OLETUSNIMI, false);
  }
}

// The sport of the record and of the two lists when the page was last filled.
struct Taytetty_Laji {
  std::uint8_t laji;
  std::uint8_t alalaji;
  int valittu_laji;
  int valittu_alalaji;
};
// Compared when storing: the record's pair tells whether another page changed the sport, the
// lists' pair whether the operator did so here.
Taytetty_Laji taytetty_laji = {};

// Runs at every activation, so that changes made on other pages show. It also writes to the
// record: missing sex flags, an unknown precision code and absent parts of the date get defaults
// before they are shown.
void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const std::int16_t sarja = ominaisuustila.sarja;
  Tayta_Lajit(GetDlgItem(sivu, TUNNUS_LAJI), s.Sporttype_Family);
  Tayta_Alalajit(GetDlgItem(sivu, TUNNUS_ALALAJI), sarja, s.Sporttype_Family);
  // Must follow the filling of both lists, since it records the rows they have selected.
  taytetty_laji = {s.Sporttype_Family, s.Sporttype_Discipline, Valitun_Rivin_Data(sivu, TUNNUS_LAJI),
                   Valitun_Rivin_Data(sivu, TUNNUS_ALALAJI)};

  SetDlgItemInt(sivu, TUNNUS_JARJESTYS, static_cast<UINT>(s.Seqno), TRUE);
  Nayta_Kentta(sivu, TUNNUS_KOODI, s.Class, sizeof s.Class);
  Nayta_Kentta(sivu, TUNNUS_NIMI, s.Classname, sizeof s.Classname);

  Oletussukupuolet(s);
  Nayta_Valinta(sivu, TUNNUS_MIEHET, s.LiputA & SARJA_A_MIEHET);
  Nayta_Valinta(sivu, TUNNUS_NAISET, s.LiputA & SARJA_A_NAISET);

  const bool metreina = s.LiputA & SARJA_A_MATKAT_METREINA;
  Nayta_Valinta(sivu, TUNNUS_METREINA, metreina);
  Nayta_Matka(sivu, s, metreina);

  Nayta_Valinta(sivu, TUNNUS_KOKONAISLUVUT, s.LiputA & SARJA_A_KOKONAISLUVUT);
  char tyyli[4] = {};
  // Takes at most three characters and stops at a control character, so the fourth byte is left as
  // the end mark.
  for (int i = 0; i < 3 && static_cast<unsigned char>(s.Technique[i]) >= ' '; ++i) tyyli[i] = s.Technique[i];
  SetDlgItemText(sivu, TUNNUS_TYYLI, tyyli);
  const char paikka[2] = {static_cast<unsigned char>(s.Startplace) > ' ' ? s.Startplace : '\0', '\0'};
  SetDlgItemText(sivu, TUNNUS_LAHTOPAIKKA, paikka);

  // Zero means that the class has no precision of its own. An unknown code is replaced by the
  // general setting, and a button is checked only when that in turn is one of the four.
  if (s.Precision != 0) {
    if (!Tarkkuuskoodi(s.Precision)) s.Precision = static_cast<std::uint8_t>(Tarkkuus);
    Nayta_Valinta(sivu, TUNNUS_OMA_TARKKUUS, true);
    if (Tarkkuuskoodi(s.Precision)) Nayta_Tarkkuus(sivu, s.Precision);
    Salli_Tarkkuudet(sivu, true);
  } else {
    Nayta_Valinta(sivu, TUNNUS_OMA_TARKKUUS, false);
    Salli_Tarkkuudet(sivu, false);
  }

  Nayta_Valinta(sivu, TUNNUS_PARHAAT_TALTEEN, s.LiputA & SARJA_A_PARHAAT_TALTEEN);
  const bool ei_tarkisteta = s.LiputA & SARJA_A_MAALIAJAT_TARKASTAMATTA;
  Nayta_Valinta(sivu, TUNNUS_MAALIAJAT_TARKASTAMATTA, ei_tarkisteta);
  Salli_Aikarajat(sivu, !ei_tarkisteta);
  // The split page keeps these two up to date itself while it exists.
  if (ominaisuustila.valiaikasivu == nullptr) {
    Nayta_Aikaraja(sivu, TUNNUS_NOPEIN, s.ClassFastetsTime);
    Nayta_Aikaraja(sivu, TUNNUS_HITAIN, s.ClassSlowestTime);
  } else {
    for (const int id : {TUNNUS_NOPEIN, TUNNUS_HITAIN}) {
      char teksti[64] = {};
      // Copied as text, so that an edit not yet stored is carried along; both pages use the same
      // control ids for the bounds.
      GetDlgItemText(ominaisuustila.valiaikasivu, id, teksti, sizeof teksti);
      SetDlgItemText(sivu, id, teksti);
    }
  }
  Nayta_Valinta(sivu, TUNNUS_ARVOTTU, s.LiputA & SARJA_A_ARVOTTU);

  if (s.Racedate_Day == 0 || s.Racedate_Month == 0 || s.Racedate_Year < 1) {
    SYSTEMTIME nyt = Kisakellon_Paikallisaika();
    if (nyt.wYear == 0) {  // no reading yet
      Lue_Kisakello('=');
      nyt = Kisakellon_Paikallisaika();
    }
    // Each part is tested alone: a day and month already given stay when just the year is missing.
    if (s.Racedate_Day == 0) s.Racedate_Day = static_cast<std::uint8_t>(nyt.wDay);
    if (s.Racedate_Month == 0) s.Racedate_Month = static_cast<std::uint8_t>(nyt.wMonth);
    if (s.Racedate_Year < 1) s.Racedate_Year = nyt.wYear;
  }
  SetDlgItemInt(sivu, TUNNUS_PAIVA, s.Racedate_Day, FALSE);
  SetDlgItemInt(sivu, TUNNUS_KUUKAUSI, s.Racedate_Month, FALSE);
  SetDlgItemInt(sivu, TUNNUS_VUOSI, s.Racedate_Year, FALSE);

  // Filling the edits sends EN_CHANGE, which marks the page as changed; the mark is taken back
  // once everything is shown.
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

// PSNRET_INVALID keeps the sheet open. Checks and writes alternate, so when the time bounds are
// refused further down, the code, the order, the name and the sport have already been stored.
LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return PSNRET_NOERROR;
  Sarja& s = *sp;
  const std::int16_t sarja = ominaisuustila.sarja;
  ++muutoslaskuri;
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);

  // Nothing in the record has been written yet, so a refused code leaves it as it was.
  if (Tarkista_Sarjan_Tunnus(sivu, sarja) != 0) return PSNRET_INVALID;
  char koodi[9];
  GetDlgItemText(sivu, TUNNUS_KOODI, koodi, sizeof koodi);
  for (char* m = koodi; *m != '\0'; ++m) *m = Isoksi(*m);
  // The code names the class's comment section in the race settings file.
  // Only what is stored is checked: Cancel stores nothing.
  if (Tarkista_Tunnuksen_Merkit(koodi, 1) != 0) return PSNRET_INVALID;
  Kopioi_Teksti_Kenttaan(s.Class, koodi, sizeof s.Class);

  if (sarja >= 1) {
    BOOL luku = FALSE;
    const int jarjestys = static_cast<int>(GetDlgItemInt(sivu, TUNNUS_JARJESTYS, &luku, TRUE));
    // The limits are the positive range of a 16-bit number. Text that is no number, or one outside
    // the range, leaves the order unchanged.
    if (luku && jarjestys >= 1 && jarjestys <= 32767)
      Siirra_Sarjan_Jarjestykseen(sarja, static_cast<std::int16_t>(jarjestys));
  }

  char nimi[41];
  GetDlgItemText(sivu, TUNNUS_NIMI, nimi, sizeof nimi);
  Kopioi_Teksti_Kenttaan(s.Classname, nimi, sizeof s.Classname);

  s.LiputA = Lippu(s.LiputA, SARJA_A_MIEHET, Valittu(sivu, TUNNUS_MIEHET));
  s.LiputA = Lippu(s.LiputA, SARJA_A_NAISET, Valittu(sivu, TUNNUS_NAISET));
  s.LiputA = Lippu(s.LiputA, SARJA_A_PARHAAT_TALTEEN, Valittu(sivu, TUNNUS_PARHAAT_TALTEEN));

  // Another page may have converted the class since this page was filled;
  // then only a choice made on this page changes the sport again.
  const int laji = Valitun_Rivin_Data(sivu, TUNNUS_LAJI);
  const int alalaji = Valitun_Rivin_Data(sivu, TUNNUS_ALALAJI);
  const bool muualla_vaihdettu =
      s.Sporttype_Family != taytetty_laji.laji || s.Sporttype_Discipline != taytetty_laji.alalaji;
  const bool taalla_valittu = laji != taytetty_laji.valittu_laji || alalaji != taytetty_laji.valittu_alalaji;
  // Example: the page was filled with sport 2 and another page changed it to 5. With the lists
  // untouched the first flag is true and the second false, so 5 stays.
  if (!muualla_vaihdettu || taalla_valittu) {
    // Kept aside so that a change of discipline alone also starts the initialisation, which runs
    // with the new discipline already in the record.
    const std::uint8_t vanha_alalaji = s.Sporttype_Discipline;
    s.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    if (static_cast<std::uint8_t>(laji) != s.Sporttype_Family || s.Sporttype_Discipline != vanha_alalaji)
      Alusta_Sarja_Lajille(sarja, laji);
  }

  if (!Valittu(sivu, TUNNUS_MAALIAJAT_TARKASTAMATTA)) {
    s.LiputA &= ~SARJA_A_MAALIAJAT_TARKASTAMATTA;
    const std::uint32_t nopein = Lue_Aikaraja(sivu, TUNNUS_NOPEIN);
    const std::uint32_t hitain = Lue_Aikaraja(sivu, TUNNUS_HITAIN);
    // The difference is taken in 64 bits, so a slowest time below the fastest is negative and
    // refused instead of wrapping to a huge number. 60000 and 64000 ms are refused, 60000 and
    // 66000 pass. An empty slowest time reads as 0 and skips the test.
    if ((s.LiputA & SARJA_A_VALMIS) == 0 && hitain >= 1 &&
        static_cast<long long>(hitain) - static_cast<long long>(nopein) <= LIIAN_TIUKKA_VALI) {
      MessageBox(sivu, "Loppuajan raja-arvot ovat liian tiukat", "Virhe", MB_OK | MB_ICONEXCLAMATION);
      return PSNRET_INVALID;
    }
    s.ClassFastetsTime = nopein;
    s.ClassSlowestTime = hitain;
  } else {
    // Just the flag changes; the bounds last stored stay in the record.
    s.LiputA |= SARJA_A_MAALIAJAT_TARKASTAMATTA;
  }

  char teksti[64] = {};
  GetDlgItemText(sivu, TUNNUS_TYYLI, teksti, sizeof teksti);
  bool loppu = false;
  // Short text is padded with blanks: "P" is stored as 'P', ' ', ' '. Once the end mark is met,
  // loppu keeps the bytes after it from being taken as text.
  for (int i = 0; i < 3; ++i) {
    if (teksti[i] == '\0') loppu = true;
    s.Technique[i] = loppu || static_cast<unsigned char>(teksti[i]) < ' ' ? ' ' : teksti[i];
  }
  s.Technique[3] = '\0';
  GetDlgItemText(sivu, TUNNUS_LAHTOPAIKKA, teksti, sizeof teksti);
  s.Startplace = static_cast<unsigned char>(teksti[0]) < ' ' ? ' ' : teksti[0];

  // Cleared first, so that an unchecked box stores "no precision of its own". With the box checked
  // but none of the first three buttons on, '@' is taken.
  s.Precision = 0;
  if (Valittu(sivu, TUNNUS_OMA_TARKKUUS)) {
    if (Valittu(sivu, TUNNUS_SEKUNTI))
      s.Precision = '=';
    else if (Valittu(sivu, TUNNUS_KYMMENYS))
      s.Precision = '>';
    else if (Valittu(sivu, TUNNUS_SADASOSA))
      s.Precision = '?';
    else
      s.Precision = '@';
  }

  s.Racedate_Day = static_cast<std::uint8_t>(GetDlgItemInt(sivu, TUNNUS_PAIVA, nullptr, FALSE));
  s.Racedate_Month = static_cast<std::uint8_t>(GetDlgItemInt(sivu, TUNNUS_KUUKAUSI, nullptr, FALSE));
  s.Racedate_Year = static_cast<std::uint16_t>(GetDlgItemInt(sivu, TUNNUS_VUOSI, nullptr, FALSE));

  s.LiputA = Lippu(s.LiputA, SARJA_A_ARVOTTU, Valittu(sivu, TUNNUS_ARVOTTU));
  // Must be stored before the distance is read below, because this flag decides the unit of the
  // typed text.
  s.LiputA = Lippu(s.LiputA, SARJA_A_MATKAT_METREINA, Valittu(sivu, TUNNUS_METREINA));
  s.LiputA = Lippu(s.LiputA, SARJA_A_KOKONAISLUVUT, Valittu(sivu, TUNNUS_KOKONAISLUVUT));

  // The distance is this page's only while it is in view: "Kierrokset" edits it too.
  if (ominaisuustila.aloitussivu == SIVU_TUNNUS) {
    GetDlgItemText(sivu, TUNNUS_MATKA, teksti, sizeof teksti);
    s.Distance = Matka_Tekstista(teksti, (s.LiputA & SARJA_A_MATKAT_METREINA) != 0);
    s.LiputC |= SARJA_C_MATKA_METREINA;
    // A relay's split table is gathered from its legs, so a distance stored for a relay or a leg
    // calls for gathering it again.
    if (Sarja_On_Viestin_Sarja(s) || Sarjan_Tyyppi(s) == SARJATYYPPI_OSUUS) Kokoa_Viestin_Valiaikapisteet(sarja, 1);
  }
  return PSNRET_NOERROR;
}

// Most controls merely mark the page as changed and wait for the apply. Two cases act on the
// record at once: the default name, and own precision turned on while the record has no valid
// code.
void Komento(HWND sivu, int id, int ilmoitus) {
  HWND arkki = GetParent(sivu);
  Sarja* sp = Arkin_Sarja();
  switch (id) {
    case TUNNUS_OLETUSNIMI:
      if (ilmoitus == BN_CLICKED && sp != nullptr) {
        char koodi[9];
        GetDlgItemText(sivu, TUNNUS_KOODI, koodi, sizeof koodi);
        Muodosta_Sarjan_Nimi(ominaisuustila.sarja, koodi, 1);
        Nayta_Kentta(sivu, TUNNUS_NIMI, sp->Classname, sizeof sp->Classname);
      }
      return;
    case TUNNUS_MAALIAJAT_TARKASTAMATTA:
      if (ilmoitus != BN_CLICKED) return;
      Salli_Aikarajat(sivu, !Valittu(sivu, id));
      PropSheet_Changed(arkki, sivu);
      return;
    case TUNNUS_OMA_TARKKUUS:
      if (ilmoitus != BN_CLICKED) return;
      if (Valittu(sivu, id)) {
        if (sp != nullptr && !Tarkkuuskoodi(sp->Precision)) {
          sp->Precision = static_cast<std::uint8_t>(Tarkkuus);
          if (Tarkkuuskoodi(sp->Precision)) Nayta_Tarkkuus(sivu, sp->Precision);
        }
        Salli_Tarkkuudet(sivu, true);
      } else {
        Salli_Tarkkuudet(sivu, false);
      }
      PropSheet_Changed(arkki, sivu);
      return;
    case TUNNUS_METREINA:
      // Shows the stored distance in the other unit, replacing text typed but not yet applied. No
      // change mark is needed here: setting the text sends EN_CHANGE, which the default branch
      // answers.
      if (ilmoitus == BN_CLICKED && sp != nullptr) Nayta_Matka(sivu, *sp, Valittu(sivu, id));
      return;
    case TUNNUS_LAJI:
      if (ilmoitus != CBN_SELCHANGE) return;
      PropSheet_Changed(arkki, sivu);
      // The disciplines depend on the sport, so their list is filled again from the row just
      // chosen.
      Tayta_Alalajit(GetDlgItem(sivu, TUNNUS_ALALAJI), ominaisuustila.sarja, Valitun_Rivin_Data(sivu, TUNNUS_LAJI));
      return;
    case TUNNUS_ALALAJI:
      if (ilmoitus == CBN_SELCHANGE) PropSheet_Changed(arkki, sivu);
      return;
    case TUNNUS_ARVOTTU:
    case TUNNUS_PARHAAT_TALTEEN:
    case TUNNUS_KOKONAISLUVUT:
    case TUNNUS_MIEHET:
    case TUNNUS_NAISET:
    case TUNNUS_SEKUNTI:
    case TUNNUS_KYMMENYS:
    case TUNNUS_SADASOSA:
    case TUNNUS_TUHANNESOSA:
      if (ilmoitus == BN_CLICKED) PropSheet_Changed(arkki, sivu);
      return;
    default:
      if (ilmoitus == EN_CHANGE) PropSheet_Changed(arkki, sivu);
      return;
  }
}

LONG_PTR Ilmoitus(HWND sivu, UINT koodi) {
  switch (koodi) {
    case PSN_SETACTIVE:
      Tayta_Sivu(sivu);
      return 0;
    case PSN_APPLY:
      return Tallenna_Sivu(sivu);
    case PSN_QUERYCANCEL:
      // TRUE stops the cancel: the sheet cannot be left while the typed code is too short or
      // belongs to another class.
      return Tarkista_Sarjan_Tunnus(sivu, ominaisuustila.sarja) != 0 ? TRUE : FALSE;
    default:  // kill-active: the page may always be left
      return FALSE;
  }
}

}  // namespace

std::uint32_t Lue_Aikaraja(HWND sivu, int id) {
  char teksti[64];
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  long long sekunnit = Lue_Sekunnit_Tekstista(teksti);
  // Limited before the multiplication: 2147483 s gives 2147483000 ms, which still fits below
  // 2147483647. An ordinary "1:30" is 90 s and returns 90000.
  if (sekunnit > SUURIN_AIKARAJA_S) sekunnit = SUURIN_AIKARAJA_S;
  return sekunnit > 0 ? static_cast<std::uint32_t>(sekunnit * 1000) : 0;
}

void Nayta_Aikaraja(HWND sivu, int id, std::uint32_t aika) {
  // Lowered before the cast, which would otherwise turn a large value negative.
  const std::int32_t ms = aika > static_cast<std::uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(aika);
  char teksti[16];
  Aika_Tekstiksi_Kaksoispistein(teksti, ms, '=');
  SetDlgItemText(sivu, id, teksti);
}

// In kilometres "10,5" gives 10.5 * 1000 = 10500. In metres "10500 m" gives the same, as strtoll
// stops at the blank.
std::uint32_t Matka_Tekstista(const char* teksti, bool metreina) {
  if (teksti == nullptr) return 0;
  char tyo[64];
  std::snprintf(tyo, sizeof tyo, "%s", teksti);
  // strtoll holds a long digit run at its largest instead of wrapping.
  const double metrit =
      metreina ? static_cast<double>(std::strtoll(tyo, nullptr, 10)) : Lue_Desimaaliluku(tyo) * 1000.0;
  // Written as a negation because a comparison with NaN is false and would slip past "metrit <
  // 0.0".
  if (!(metrit >= 0.0)) return 0;  // also NaN
  if (metrit >= SUURIN_MATKA) return static_cast<std::uint32_t>(SUURIN_MATKA);
  return static_cast<std::uint32_t>(std::trunc(metrit));
}

// Works on its own copy in capitals and without trailing blanks, so the edit keeps what was typed.
int Tarkista_Sarjan_Tunnus(HWND sivu, int sarja) {
  char koodi[9];
  GetDlgItemText(sivu, TUNNUS_KOODI, koodi, sizeof koodi);
  int n = static_cast<int>(std::strlen(koodi));
  while (n > 0 && koodi[n - 1] == ' ') --n;
  koodi[n] = '\0';
  for (char* m = koodi; *m != '\0'; ++m) *m = Isoksi(*m);
  // A positive result is the number of the class that already has the code, and it indexes sarjat
  // below.
  const int toinen = Etsi_Sarja_Tunnuksella(sarja, koodi);
  if (toinen < 0) {
    MessageBox(sivu, koodi, "Tunnus on liian lyhyt", MB_OK);
    return toinen;
  }
  if (toinen > 0) {
    char varattu[9];
    const int pituus = Kentta_Tekstiksi(varattu, sarjat[toinen].Class, sizeof sarjat[toinen].Class);
    varattu[pituus > 0 ? pituus : 0] = '\0';
    char teksti[128];
    std::snprintf(teksti, sizeof teksti, "%s on varattu sarjalle, jonka kilpailujärjestys on  %d", varattu,
                  static_cast<int>(sarjat[toinen].Seqno));
    MessageBox(sivu, teksti, "Sarjan tunnus ei kelpaa", MB_OK);
    return toinen;
  }
  return 0;
}

INT_PTR DlgSarjanNimiTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta_Sivu(sivu);
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure's own return value just says that the message was handled; the answer
      // to the notification travels in DWLP_MSGRESULT.
      SetWindowLongPtr(sivu, DWLP_MSGRESULT, Ilmoitus(sivu, reinterpret_cast<const NMHDR*>(lParam)->code));
      return TRUE;
    case WM_DESTROY:
      // Cleared just when it still names this window, so that a newer page's handle is not lost.
      if (ominaisuustila.tunnussivu == sivu) ominaisuustila.tunnussivu = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
