// The class sheet's page "Kenttälajit".
#include "classes/sarjan_kenttalajit.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikasanomat.h"
#include "splits/yleisurheilurivit.h"

namespace {

// Shows and stores the athletics settings of one class on a property sheet page. Activating the
// page fills it from the class record and enables just the groups of fields that suit the
// discipline; leaving or applying it checks the enabled fields and writes them back, and a bad
// value keeps the page open. The height-raise plan goes another way: its buttons change the record
// at once and, with sharing on, send the change to the other PCs. Undoing the sheet therefore
// needs Palauta_Nostosuunnitelma, which puts back the old plan and sends the differences.
constexpr const char* VAIN_RIMAHYPYISSA = "Käytössä vain rimahypyissä";
constexpr const char* ENINTAAN_8_PARIA = "Voit antaa enintään 8 nostorajaparia";
constexpr const char* VIRHE = "Virhe";

// A pair packs the height into 10 bits and the raise into 6; the attempt
// words of the vertical jumps hold a 10-bit height too.
constexpr int KORKEUS_ENINTAAN = 1023;
constexpr int NOUSU_ENINTAAN = 63;
// The raise sits above the height bits: height 180 with raise 5 is stored as 5 << 10 | 180 = 5300.
// A height of 0 marks the end of the plan.
constexpr int KORKEUDEN_BITIT = 10;
// The round, round count and finalist fields are stored as 8-bit numbers, so a larger value would
// wrap.
constexpr int MAARA_ENINTAAN = 255;
constexpr int TAULUKKOTUNNUS_ENINTAAN = 11;

bool Juoksulaji(int alalaji) {
  return alalaji == ALALAJI_AITAJUOKSU || alalaji == ALALAJI_KAVELY || alalaji == ALALAJI_RATAJUOKSU ||
         alalaji == ALALAJI_MARATONJUOKSU;
}
bool Tuulellinen_Hyppy(int alalaji) { return alalaji == ALALAJI_KOLMILOIKKA || alalaji == ALALAJI_PITUUSHYPPY; }
// The range test relies on the four throws being numbered from ALALAJI_KEIHAS to ALALAJI_MOUKARI;
// any discipline numbered between them counts as a throw.
bool Heitto(int alalaji) { return alalaji >= ALALAJI_KEIHAS && alalaji <= ALALAJI_MOUKARI; }

// The code the points table knows the event by when the class has none.
void Oletustunnus(const Sarja& s, char* tunnus, std::size_t koko) {
  const unsigned matka = s.Distance;
  const char* koodi = "";
  // Hurdles, walks and track races build the code from the distance, so 110 gives "110H" for
  // hurdles and 5000 gives "5000W" for a walk. The jumps and throws have a fixed code and ignore
  // the distance.
  switch (s.Sporttype_Discipline) {
    case ALALAJI_AITAJUOKSU: std::snprintf(tunnus, koko, "%uH", matka); return;
    case ALALAJI_KAVELY: std::snprintf(tunnus, koko, "%uW", matka); return;
    case ALALAJI_RATAJUOKSU: std::snprintf(tunnus, koko, "%u", matka); return;
    case ALALAJI_KOLMILOIKKA: koodi = "TJ"; break;
    case ALALAJI_KORKEUSHYPPY: koodi = "HJ"; break;
    case ALALAJI_PITUUSHYPPY: koodi = "LJ"; break;
    case ALALAJI_SEIVASHYPPY: koodi = "PV"; break;
    case ALALAJI_KEIHAS: koodi = "JT"; break;
    case ALALAJI_KUULA: koodi = "SP"; break;
    case ALALAJI_KIEKKO: koodi = "DT"; break;
    case ALALAJI_MOUKARI: koodi = "HT"; break;
    default: break;
  }
  std::snprintf(tunnus, koko, "%s", koodi);
}

void Tayta_Nostolista(HWND sivu, const Sarja& s) {
  HWND lista = GetDlgItem(sivu, NOSTOT_LISTA);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < NOSTORAJOJA; ++i) {
    const std::uint16_t pari = s.Nostosuunnitelma[i];
    const int korkeus = pari & KORKEUS_ENINTAAN;
    // The first pair without a height ends the plan, so pairs must lie without gaps from the start
    // of the array.
    if (korkeus == 0) break;
    const int nousu = pari >> KORKEUDEN_BITIT;
    char rivi[40];
    std::snprintf(rivi, sizeof rivi, "%3d:sta alkaen %d cm", korkeus, nousu);
    const LRESULT rivinro = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // The item data goes to the row that LB_ADDSTRING returned, since a sorted list box may place
    // the text elsewhere than last; a negative result means that no row was added. Height 180 with
    // raise 5 becomes 5 << 16 | 180, and the handlers read the pair from there instead of parsing
    // the text.
    if (rivinro >= 0)
      SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(rivinro), static_cast<LPARAM>(nousu << 16 | korkeus));
  }
}

// The record holds tenths of m/s: -13 is shown as "-1.3". Lue_Tuuli does the reverse.
void Nayta_Tuuli(HWND sivu, const Sarja& s) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%.1f", s.Tuuli / 10.0);
  SetDlgItemText(sivu, NOSTOT_TUULI, teksti);
}

// The enabled state set here is also what Tallenna_Sivu goes by: it asks Sallittu for each field
// and does not look at the discipline again. Enabling a field therefore also makes it one that
// gets stored.
void Salli_Ryhmat(HWND sivu, bool rima, bool kierrokset, bool tuuli) {
  for (int id : {NOSTOT_RIMA, NOSTOT_SARAKKEET}) Salli(sivu, id, rima);
  for (int id : {NOSTOT_KIERROS, NOSTOT_KIERROKSIA, NOSTOT_JATKAVAT}) Salli(sivu, id, kierrokset);
  for (int id : {NOSTOT_TUULI, NOSTOT_TUULIMITTARI}) Salli(sivu, id, tuuli);
}

void Tayta_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (!Sivun_Laji_Kay(sivu, SARJA_KENTTALAJI)) return;
  ominaisuustila.aloitussivu = SIVU_NOSTOT;
  if (sp == nullptr) {
    PropSheet_UnChanged(GetParent(sivu), sivu);
    return;
  }
  Sarja& s = *sp;
  const int alalaji = s.Sporttype_Discipline;
  const bool juoksu = Juoksulaji(alalaji), hyppy = Tuulellinen_Hyppy(alalaji), heitto = Heitto(alalaji);
  const bool rimalaji = Rimalaji(alalaji);

  // Fields that mean nothing to the discipline stay disabled, so the apply leaves them.
  Salli_Ryhmat(sivu, rimalaji, hyppy || heitto, juoksu || hyppy);
  if (juoksu || hyppy) {
    Nayta_Valinta(sivu, NOSTOT_TUULIMITTARI, (s.LiputC & SARJA_C_EI_TUULIMITTARIA) == 0);
    // Shown for the jumps too: the apply stores what the edit holds.
    Nayta_Tuuli(sivu, s);
  }
  if (juoksu || hyppy || heitto) SetDlgItemText(sivu, NOSTOT_OHJE, VAIN_RIMAHYPYISSA);
  if (hyppy || heitto) {
    // A zero in the record means not set yet, so the usual 1, 6 and 8 are shown instead. They
    // reach the record only when the page is stored.
    SetDlgItemInt(sivu, NOSTOT_KIERROS, s.Kierros != 0 ? s.Kierros : 1, FALSE);
    SetDlgItemInt(sivu, NOSTOT_KIERROKSIA, s.Kierroksia != 0 ? s.Kierroksia : 6, FALSE);
    SetDlgItemInt(sivu, NOSTOT_JATKAVAT, s.Finalisteja != 0 ? s.Finalisteja : 8, FALSE);
  }
  if (rimalaji) {
    SetDlgItemInt(sivu, NOSTOT_RIMA, s.Riman_Korkeus, FALSE);
    if (s.Kierroksia == 0) s.Kierroksia = 10;
    SetDlgItemInt(sivu, NOSTOT_SARAKKEET, s.Kierroksia, FALSE);
    SetDlgItemText(sivu, NOSTOT_OHJE, ENINTAAN_8_PARIA);
    Tayta_Nostolista(sivu, s);
  } else {
    SendDlgItemMessage(sivu, NOSTOT_LISTA, LB_RESETCONTENT, 0, 0);
  }

  char tunnus[sizeof s.ClassTrack + 1];
  const int pituus = Kentta_Tekstiksi(tunnus, s.ClassTrack, static_cast<int>(sizeof s.ClassTrack));
  tunnus[pituus < 0 ? 0 : pituus] = '\0';
  // A stored code shorter than two characters counts as missing and gives way to the discipline's
  // default.
  if (pituus < 2) Oletustunnus(s, tunnus, sizeof tunnus);
  SetDlgItemText(sivu, NOSTOT_TAULUKKO, tunnus);
  Nayta_Valinta(sivu, NOSTOT_PISTEET, (s.LiputC & SARJA_C_PISTEIDEN_LASKENTA) != 0);
  Sivu_Taytetty(sivu);
  // This has to come last: setting the edit texts above raises EN_CHANGE, which Komento answers by
  // marking the sheet changed.
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

void Virhe(HWND sivu, int id, const char* teksti) {
  MessageBox(sivu, teksti, VIRHE, MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(sivu, id));
}

// A whole number of the edit, at most `suurin` (empty: 0). False for any
// other text.
bool Lue_Luku(HWND sivu, int id, int suurin, int& arvo) {
  char teksti[32] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  const char* p = teksti;
  while (*p == ' ') ++p;
  long luku = 0;
  // The limit is tested after each digit, so a long row of digits cannot overflow: with a limit of
  // 1023, "1024" fails at its fourth digit. A minus sign is no digit and fails the end-of-text
  // test below, as does "12 3". On failure `arvo` keeps its old value.
  for (; *p >= '0' && *p <= '9'; ++p) {
    luku = luku * 10 + (*p - '0');
    if (luku > suurin) return false;
  }
  while (*p == ' ') ++p;
  if (*p != '\0') return false;
  arvo = static_cast<int>(luku);
  return true;
}

// The wind in tenths of m/s, truncated; 0 for an empty edit. False when it
// does not fit the 16-bit field.
bool Lue_Tuuli(HWND sivu, int& kymmenykset) {
  char teksti[32] = {};
  GetDlgItemText(sivu, NOSTOT_TUULI, teksti, sizeof teksti);
  const double arvo = Lue_Desimaaliluku(teksti) * 10.0;
  const double tasattu = std::trunc(arvo);
  // Written as a negated range test so that a NaN is refused too. Truncation goes towards zero:
  // 2.35 gives 23 and -1.25 gives -12.
  if (!(tasattu >= INT16_MIN && tasattu <= INT16_MAX)) return false;
  kymmenykset = static_cast<int>(tasattu);
  return true;
}

constexpr const char* MAARA_VIRHE = "Kierrosten, sarakkeiden ja jatkavien määrä voi olla enintään 255";
constexpr const char* RIMA_VIRHE = "Korkeus voi olla enintään 1023 cm";
constexpr const char* TUULI_VIRHE = "Tuulen voimakkuus voi olla enintään 3276,7 m/sek";

// Writes the page into the class; false (nothing written, the field in
// focus after a message) when a value does not fit its field.
bool Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr || !Sivu_Saa_Tallentaa(sivu)) return true;
  Sarja& s = *sp;
  // The values start from the record, and the reads below fill these locals first. Nothing may be
  // written to `s` before the last check has passed, or a refused page would leave the class half
  // changed.
  int rima = s.Riman_Korkeus, sarakkeet = s.Kierroksia, kierros = s.Kierros, kierroksia = s.Kierroksia,
      jatkavat = s.Finalisteja, tuuli = s.Tuuli;
  const bool rimat = Sallittu(sivu, NOSTOT_RIMA), sarakkeista = Sallittu(sivu, NOSTOT_SARAKKEET);
  const bool kierrokset = Sallittu(sivu, NOSTOT_KIERROS), kierroksista = Sallittu(sivu, NOSTOT_KIERROKSIA);
  const bool jatkavista = Sallittu(sivu, NOSTOT_JATKAVAT), tuulesta = Sallittu(sivu, NOSTOT_TUULIMITTARI);
  if (rimat && !Lue_Luku(sivu, NOSTOT_RIMA, KORKEUS_ENINTAAN, rima)) {
    Virhe(sivu, NOSTOT_RIMA, RIMA_VIRHE);
    return false;
  }
  const struct {
    bool kaytossa;
    int id;
    int* arvo;
  } maarat[] = {{sarakkeista, NOSTOT_SARAKKEET, &sarakkeet},
                {kierrokset, NOSTOT_KIERROS, &kierros},
                {kierroksista, NOSTOT_KIERROKSIA, &kierroksia},
                {jatkavista, NOSTOT_JATKAVAT, &jatkavat}};
  for (const auto& m : maarat) {
    if (m.kaytossa && !Lue_Luku(sivu, m.id, MAARA_ENINTAAN, *m.arvo)) {
      Virhe(sivu, m.id, MAARA_VIRHE);
      return false;
    }
  }
  if (tuulesta && !Lue_Tuuli(sivu, tuuli)) {
    Virhe(sivu, NOSTOT_TUULI, TUULI_VIRHE);
    return false;
  }

  // The limits checked above make the narrowing casts lossless.
  if (rimat) s.Riman_Korkeus = static_cast<std::uint16_t>(rima);
  // The column count of the bar jumps and the round count of the other field events share
  // Kierroksia. Their controls belong to different groups in Salli_Ryhmat; with both enabled, the
  // later write would win.
  if (sarakkeista) s.Kierroksia = static_cast<std::uint8_t>(sarakkeet);
  if (kierrokset) s.Kierros = static_cast<std::uint8_t>(kierros);
  if (kierroksista) s.Kierroksia = static_cast<std::uint8_t>(kierroksia);
  if (jatkavista) s.Finalisteja = static_cast<std::uint8_t>(jatkavat);
  if (tuulesta) {
    // The flag is stored inverted: a ticked box clears it. The wind is stored whether or not the
    // box is ticked.
    s.LiputC = Lippu(s.LiputC, SARJA_C_EI_TUULIMITTARIA, !Valittu(sivu, NOSTOT_TUULIMITTARI));
    s.Tuuli = static_cast<std::int16_t>(tuuli);
  }
  char tunnus[64] = {};
  GetDlgItemText(sivu, NOSTOT_TAULUKKO, tunnus, sizeof tunnus);
  const char* alku = tunnus;
  while (*alku == ' ') ++alku;
  // Clearing the whole field first keeps the end of a longer old code from surviving behind a
  // shorter new one.
  std::memset(s.ClassTrack, 0, sizeof s.ClassTrack);
  std::strncpy(s.ClassTrack, alku, TAULUKKOTUNNUS_ENINTAAN);
  s.LiputC = Lippu(s.LiputC, SARJA_C_PISTEIDEN_LASKENTA, Valittu(sivu, NOSTOT_PISTEET));
  return true;
}

void Aseta_Nosto(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const int sarja = ominaisuustila.sarja;
  int korkeus = 0, nousu = 0;
  // An empty edit reads as 0, which is refused here because a zero height would end the plan. The
  // raise below may be 0.
  if (!Lue_Luku(sivu, NOSTOT_KORKEUS, KORKEUS_ENINTAAN, korkeus) || korkeus < 1) {
    Virhe(sivu, NOSTOT_KORKEUS, "Korkeus voi olla 1 - 1023 cm");
    return;
  }
  if (!Lue_Luku(sivu, NOSTOT_NOSTO, NOUSU_ENINTAAN, nousu)) {
    Virhe(sivu, NOSTOT_NOSTO, "Nosto kerralla voi olla enintään 63 cm");
    return;
  }
  // Raises the change counter itself.
  const int indeksi = Aseta_Nostoraja(sarja, korkeus, nousu);
  if (indeksi < 0) {
    Virhe(sivu, NOSTOT_KORKEUS, ENINTAAN_8_PARIA);
    return;
  }
  // An added or changed pair is announced by its index in the plan, a removed one by its height,
  // as it no longer has an index.
  if (tietueiden_jako) Laheta_Sarjan_Piste(sarja, indeksi, 'K');
  Tayta_Nostolista(sivu, *sp);
}

void Poista_Nosto(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const int sarja = ominaisuustila.sarja;
  const LRESULT rivi = SendDlgItemMessage(sivu, NOSTOT_LISTA, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  const int korkeus =
      static_cast<int>(SendDlgItemMessage(sivu, NOSTOT_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0) & 0xFFFF);
  if (korkeus < 1) return;  // a height below 1 would clear the whole plan
  if (Poista_Nostoraja(sarja, korkeus) != 0) return;
  if (tietueiden_jako) Laheta_Sarjan_Pisteen_Poisto(sarja, korkeus, 'K');
  Tayta_Nostolista(sivu, *sp);
}

// The mask chooses what counts as equal. With KORKEUS_ENINTAAN, 180/5 and 180/10 match because
// just the heights are compared; with 0xFFFF the raises must agree too.
bool Suunnitelmassa(const std::uint16_t* suunnitelma, std::uint16_t pari, std::uint16_t maski) {
  for (int i = 0; i < NOSTORAJOJA && (suunnitelma[i] & KORKEUS_ENINTAAN) != 0; ++i)
    if ((suunnitelma[i] & maski) == (pari & maski)) return true;
  return false;
}

void Nayta_Valittu_Nosto(HWND sivu) {
  const LRESULT rivi = SendDlgItemMessage(sivu, NOSTOT_LISTA, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  const LRESULT data = SendDlgItemMessage(sivu, NOSTOT_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  SetDlgItemInt(sivu, NOSTOT_KORKEUS, static_cast<UINT>(data & 0xFFFF), FALSE);
  SetDlgItemInt(sivu, NOSTOT_NOSTO, static_cast<UINT>((data >> 16) & 0xFFFF), FALSE);
}

void Komento(HWND sivu, int id, int ilmoitus) {
  HWND arkki = GetParent(sivu);
  switch (id) {
    case NOSTOT_LISTA:
      Nayta_Valittu_Nosto(sivu);
      return;
    case NOSTOT_ASETA:
      if (ilmoitus != BN_CLICKED) return;
      Aseta_Nosto(sivu);
      PropSheet_Changed(arkki, sivu);
      return;
    case NOSTOT_POISTA:
      if (ilmoitus != BN_CLICKED) return;
      Poista_Nosto(sivu);
      PropSheet_Changed(arkki, sivu);
      return;
    default:
      if (ilmoitus == EN_CHANGE || ilmoitus == BN_CLICKED) PropSheet_Changed(arkki, sivu);
      return;
  }
}

// PSNRET_INVALID and, for PSN_KILLACTIVE, TRUE both keep the user on the page, where Virhe has
// already put the focus on the faulty field.
LONG_PTR Ilmoitus(HWND sivu, UINT koodi) {
  switch (koodi) {
    case PSN_SETACTIVE:
      Tayta_Sivu(sivu);
      return 0;
    case PSN_APPLY:
      return Tallenna_Sivu(sivu) ? PSNRET_NOERROR : PSNRET_INVALID;
    case PSN_KILLACTIVE:
      return Tallenna_Sivu(sivu) ? FALSE : TRUE;
    default:  // query-cancel: the sheet may close
      return FALSE;
  }
}

}  // namespace

void Palauta_Nostosuunnitelma(int sarja, const Sarja& vanha) {
  if (sarjat == nullptr || sarja < 1 || sarja >= MaximiSarjat) return;
  Sarja& s = sarjat[sarja];
  // Another sport's tail holds no plan, and the other PCs took no pairs for it.
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU || vanha.Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU)
    return;
  std::uint16_t nykyinen[NOSTORAJOJA], palautettava[NOSTORAJOJA];
  std::memcpy(nykyinen, s.Nostosuunnitelma, sizeof nykyinen);
  std::memcpy(palautettava, vanha.Nostosuunnitelma, sizeof palautettava);
  if (std::memcmp(nykyinen, palautettava, sizeof nykyinen) == 0) return;
  // The record is restored before anything is sent, because Laheta_Sarjan_Piste is given an index
  // into the plan and not the pair itself. The copy in `nykyinen` still tells what the other PCs
  // were sent.
  std::memcpy(s.Nostosuunnitelma, palautettava, sizeof palautettava);
  if (!tietueiden_jako) return;
  // Removals go first, and just for heights the old plan lacks. If the plan is now 180/10, 210/2
  // and was 180/5, 200/3, the removal of 210 is sent, then the pairs 180/5 and 200/3. Pairs that
  // are the same in both plans are not sent.
  for (int i = 0; i < NOSTORAJOJA && (nykyinen[i] & KORKEUS_ENINTAAN) != 0; ++i)
    if (!Suunnitelmassa(palautettava, nykyinen[i], KORKEUS_ENINTAAN))
      Laheta_Sarjan_Pisteen_Poisto(sarja, nykyinen[i] & KORKEUS_ENINTAAN, 'K');
  // In height order, so that each pair finds the one below it in place.
  for (int i = 0; i < NOSTORAJOJA && (palautettava[i] & KORKEUS_ENINTAAN) != 0; ++i)
    if (!Suunnitelmassa(nykyinen, palautettava[i], 0xFFFF)) Laheta_Sarjan_Piste(sarja, i, 'K');
}

INT_PTR DlgSarjanNostot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
      // A dialog procedure's own return value just tells that the message was handled; the sheet
      // reads the answer to a notification from DWLP_MSGRESULT. Returning PSNRET_INVALID directly
      // would not stop the apply.
      SetWindowLongPtr(sivu, DWLP_MSGRESULT, Ilmoitus(sivu, ilmoitus->code));
      return TRUE;
    }
    default:
      return FALSE;
  }
}
