/*
 * Turns the identifier bytes of tag readers into numbers and text, and runs a dialog for trying
 * out the settings that steer this. Pura_Tunnisteraportti walks a reader's report, trims each
 * identifier with Tunnisteen_Kaytetyt_Tavut and converts it with Tunnisteen_Lukuarvo. The dialog
 * splits similar work into five buttons, where each step after the first reads the box filled by
 * the one before: code, cut, shift, drop, finalize. Both take their settings from
 * Tunnisteasetukset, and Tallenna writes the dialog's choices straight into them.
 */
#include "transponders/tunnistekoodit.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "racedata/asetukset.h"
#include "racedata/salasanat.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

// ---- Tag numbers -------------------------------------------------------------------

std::int64_t Tunnisteen_Lukuarvo(const unsigned char* tavut, int n, int koodaus, int shift) {
  // Wraps modulo 2^64 as the readers' long identifiers expect.
  std::uint64_t arvo = 0;
  for (int i = 0; tavut && i < n; ++i) {
    const unsigned char t = tavut[i];
    if (koodaus == KOODAUS_ASCII) {
      // A character that is not a digit still takes a decimal place, as 0: "1A2" becomes 102.
      arvo = arvo * 10 + (t >= '0' && t <= '9' ? t - '0' : 0);
    } else if (koodaus == KOODAUS_BCD) {
      // Two decimal digits a byte: 0x12 0x34 becomes 1234. A half above 9 carries into the next
      // place, so 0x1A becomes 20.
      arvo = (arvo * 10 + (t >> 4)) * 10 + (t & 0x0F);
    } else {
      arvo = (arvo << 8) | t;
    }
  }
  // A shift step drops one 4-bit digit of the identifier: in BCD that is a
  // decimal digit. An eight-byte identifier from 0x80 up is negative and is
  // divided as such, toward zero.
  const int kanta = koodaus == KOODAUS_BCD ? 10 : 16;
  std::int64_t luku = static_cast<std::int64_t>(arvo);
  // Stopping at 0 spares the rest of a large shift. BCD 1234 with shift 1 becomes 123, and binary
  // 0x12345 with shift 2 becomes 0x123.
  for (int i = 0; i < shift && luku != 0; ++i) luku /= kanta;
  return luku;
}

// Keeps the last tavuja bytes by moving the caller's pointer forward: 8 bytes with tavuja 4 move
// it by 4 and return 4. An identifier already short enough is left whole. With tavuja 0 no bytes
// remain, which Tunnisteen_Lukuarvo turns into 0.
int Tunnisteen_Kaytetyt_Tavut(const unsigned char** tunniste, int pituus, int tavuja) {
  if (pituus < 0) pituus = 0;
  if (tavuja < 0) tavuja = 0;
  if (pituus <= tavuja) return pituus;
  if (tunniste && *tunniste) *tunniste += pituus - tavuja;
  return tavuja;
}

int Lukijan_Tietueen_Koodaus(int asetus, int tietueen_koodaus) {
  return asetus == KOODAUS_EI_MUUTOSTA ? tietueen_koodaus : asetus;
}

// KOODAUS_BINAARI gives upper-case hexadecimal without padding, a negative value as its 64-bit
// pattern. Otherwise the number is decimal, and a set Tunnistinetunollat means no leading zeros;
// when it is 0, 42 becomes 17 zeros and 42, 19 characters in all.
void Muotoile_Tunniste(char* teksti, std::size_t koko, std::int64_t arvo, std::uint8_t tulostus) {
  if (!teksti || koko < 1) return;
  const long long luku = arvo;
  if (tulostus == KOODAUS_BINAARI) std::snprintf(teksti, koko, "%llX", static_cast<unsigned long long>(luku));
  else if (Tunnistinetunollat) std::snprintf(teksti, koko, "%lld", luku);
  else std::snprintf(teksti, koko, "%0*lld", 19, luku);
}

// Hands out the live settings, not a copy, so a write through the result changes them at once. A
// number outside the ports, such as -1, selects the general settings.
Laiteasetukset& Tunnisteasetukset(int portti) {
  if (portti >= 0 && portti < KELLOLAITTEITA) return kellolaitteet[portti];
  return oletuslaite;
}

// ---- Binary tag reports -------------------------------------------------------------

namespace {

constexpr int RAPORTIN_KOMENTO = 6;
constexpr int RAPORTIN_LIPUT = 8;
constexpr int RAPORTIN_MAARA = 9;
constexpr int RAPORTIN_TIETUEET = 11;
constexpr unsigned char LUKUPUSKURIN_VASTAUS = 0x22;
// The record's length, TR-TYPE, IDDT (the reader's coding indication) and
// the identifier's length L, then the L identifier bytes: the read-buffer
// record of the FEIG/OBID readers.
constexpr int TIETUEEN_TUNNISTE = 5;
constexpr int TIETUEEN_KOODAUS = 3;
constexpr int TIETUEEN_TUNNISTEEN_PITUUS = 4;

int Kaksi_Tavua(const unsigned char* p) { return (p[0] << 8) | p[1]; }

}  // namespace

// Writes each identifier as a length byte and decimal text, with a 0 byte after the last: bytes 01
// 02 read as binary, unshifted, give 3, '2', '5', '8', 0. Returns the number of records written,
// -1 for another kind of report, or -2 when bit 0 of the flags byte is not there; in those two
// cases lista is untouched.
int Pura_Tunnisteraportti(int portti, unsigned char* lista, std::size_t koko, const unsigned char* raportti, int pituus,
                          int maksimi) {
  if (!raportti || pituus <= RAPORTIN_KOMENTO || raportti[RAPORTIN_KOMENTO] != LUKUPUSKURIN_VASTAUS) return -1;
  if (pituus <= RAPORTIN_LIPUT || !(raportti[RAPORTIN_LIPUT] & 1)) return -2;
  if (!lista || koko < 1) return 0;
  int maara = pituus >= RAPORTIN_TIETUEET ? Kaksi_Tavua(raportti + RAPORTIN_MAARA) : 0;
  if (maara > maksimi) maara = maksimi;

  const Laiteasetukset& asetukset = Tunnisteasetukset(portti);
  std::size_t kirjoitettu = 0;
  int purettu = 0;
  int pos = RAPORTIN_TIETUEET;
  for (; purettu < maara; ++purettu) {
    // Every length the reader gives is checked against the report before use.
    if (pituus - pos < TIETUEEN_TUNNISTE) break;
    const unsigned char* tietue = raportti + pos;
    const int tietueen_pituus = Kaksi_Tavua(tietue);
    const int tunnisteen_pituus = tietue[TIETUEEN_TUNNISTEEN_PITUUS];
    if (TIETUEEN_TUNNISTE + tunnisteen_pituus > pituus - pos) break;
    // Past this test a record is at least 5 bytes long, so pos moves forward on each round, and
    // the identifier lies inside its own record.
    if (tietueen_pituus < TIETUEEN_TUNNISTE + tunnisteen_pituus) break;

    // Just a BCD or binary setting overrides the reader. With any other the record's own byte
    // decides, and Tunnisteen_Lukuarvo reads a value it does not know as binary.
    const int koodaus = asetukset.Koodaus_BCD == KOODAUS_BCD || asetukset.Koodaus_BCD == KOODAUS_BINAARI
                            ? asetukset.Koodaus_BCD
                            : tietue[TIETUEEN_KOODAUS];
    const unsigned char* tunniste = tietue + TIETUEEN_TUNNISTE;
    const int tavuja = Tunnisteen_Kaytetyt_Tavut(&tunniste, tunnisteen_pituus, asetukset.Tunnistintavut);
    // The longest result, a minus sign and 19 digits, takes 21 bytes with its closing 0.
    char teksti[24];
    const int n = std::snprintf(teksti, sizeof teksti, "%lld",
                                static_cast<long long>(Tunnisteen_Lukuarvo(tunniste, tavuja, koodaus,
                                                                           asetukset.Tunnistinshift)));
    // Room for the length byte, the text and the closing 0 byte.
    if (n < 1 || kirjoitettu + 1 + static_cast<std::size_t>(n) + 1 > koko) break;
    lista[kirjoitettu++] = static_cast<unsigned char>(n);
    std::memcpy(lista + kirjoitettu, teksti, static_cast<std::size_t>(n));
    kirjoitettu += static_cast<std::size_t>(n);
    // The next record may lie past the end: the check above stops there.
    pos += tietueen_pituus;
  }
  // The room check kept one byte free, so this stays inside koko even when no record fitted.
  lista[kirjoitettu] = 0;
  return purettu;
}

// ---- The workbench TRANSPONDER_SETUP ---------------------------------------------------

namespace {

constexpr int TEKSTIN_PITUUS = 63;
constexpr int TULOKSEN_PITUUS = 64;

int Luku_Kentasta(HWND dialogi, int kentta) {
  BOOL ok = FALSE;
  const int luku = static_cast<int>(GetDlgItemInt(dialogi, kentta, &ok, TRUE));
  return ok ? luku : 0;
}

void Lue_Kentta(HWND dialogi, int kentta, char* teksti) {
  teksti[0] = '\0';
  GetDlgItemText(dialogi, kentta, teksti, TULOKSEN_PITUUS);
}

// "Code": the reader's text as bytes (two hexadecimal digits a byte with
// input "Hexa") read by the coding chosen, 16 hexadecimal digits.
void Koodaa(HWND dialogi) {
  char teksti[TEKSTIN_PITUUS + 1] = "";
  GetDlgItemText(dialogi, TUNNISTIN_TEKSTI, teksti, sizeof teksti);
  const int merkkeja = static_cast<int>(std::strlen(teksti));
  unsigned char tavut[TEKSTIN_PITUUS + 1];
  int n = merkkeja;
  // With hexadecimal input n becomes a byte count: "A06F4AF5" is 8 characters but 4 bytes, which
  // binary coding shows as 00000000A06F4AF5.
  if (IsDlgButtonChecked(dialogi, TUNNISTIN_HEKSA) == BST_CHECKED) n = Heksat_Tavuiksi(teksti, tavut, merkkeja);
  else std::memcpy(tavut, teksti, static_cast<std::size_t>(merkkeja));
  std::int64_t arvo;
  if (IsDlgButtonChecked(dialogi, TUNNISTIN_ASCII) == BST_CHECKED) {
    arvo = Tunnisteen_Lukuarvo(tavut, n, KOODAUS_ASCII, 0);
  } else if (IsDlgButtonChecked(dialogi, TUNNISTIN_BCD) == BST_CHECKED) {
    arvo = Tunnisteen_Lukuarvo(tavut, n, KOODAUS_BCD, 0);
  } else if (IsDlgButtonChecked(dialogi, TUNNISTIN_BINAARI) == BST_CHECKED) {
    arvo = Tunnisteen_Lukuarvo(tavut, n, KOODAUS_BINAARI, 0);
  } else {
    // No reader indication here: the leading number of the text, as a 32-bit one.
    const long long luku = std::strtoll(teksti, nullptr, 10);
    // The text itself is read here, even with hexadecimal input: "123abc" gives 123 and "A06F4AF5"
    // gives 0. Numbers beyond the 32-bit limits stop at them.
    arvo = luku > INT_MAX ? INT_MAX : luku < INT_MIN ? INT_MIN : luku;
  }
  char tulos[TULOKSEN_PITUUS];
  std::snprintf(tulos, sizeof tulos, "%016llX", static_cast<unsigned long long>(arvo));
  SetDlgItemText(dialogi, TUNNISTIN_KOODATTU, tulos);
}

// "Cut": the last 2n digits, n the reader's byte count (below 2 counts as 8).
void Leikkaa(HWND dialogi) {
  char teksti[TULOKSEN_PITUUS];
  Lue_Kentta(dialogi, TUNNISTIN_KOODATTU, teksti);
  int tavuja = Luku_Kentasta(dialogi, TUNNISTIN_TAVUT);
  if (tavuja < 2) tavuja = 8;
  const int pituus = static_cast<int>(std::strlen(teksti));
  // Sixteen digits cut to 4 bytes start at 8, so 00000000A06F4AF5 leaves A06F4AF5. A shorter text
  // is kept whole.
  const int alku = pituus > 2 * tavuja ? pituus - 2 * tavuja : 0;
  SetDlgItemText(dialogi, TUNNISTIN_LEIKATTU, teksti + alku);
}

// "Shift": the text without its last k digits.
void Siirra(HWND dialogi) {
  char teksti[TULOKSEN_PITUUS];
  Lue_Kentta(dialogi, TUNNISTIN_LEIKATTU, teksti);
  const int k = Luku_Kentasta(dialogi, TUNNISTIN_SHIFT);
  const int pituus = static_cast<int>(std::strlen(teksti));
  // A06F4AF5 with k 2 becomes A06F4A. A k as long as the text or longer empties it, and 0 or less
  // changes nothing.
  if (k > 0) teksti[k >= pituus ? 0 : pituus - k] = '\0';
  SetDlgItemText(dialogi, TUNNISTIN_SIIRRETTY, teksti);
}

// "Drop": a numeric output reads the digits as a hexadecimal number.
void Pudota(HWND dialogi) {
  char teksti[TULOKSEN_PITUUS];
  Lue_Kentta(dialogi, TUNNISTIN_SIIRRETTY, teksti);
  if (IsDlgButtonChecked(dialogi, TUNNISTIN_NUMEERINEN) == BST_CHECKED) {
    std::uint64_t arvo = 0;
    // Each digit moves the earlier ones up 4 bits: A06F4A becomes 10514250. Digits beyond sixteen
    // push the first ones out.
    for (const char* p = teksti; *p; ++p) arvo = arvo << 4 | static_cast<unsigned>(Heksanumeron_Arvo(*p));
    const long long luku = static_cast<long long>(arvo);
    if (IsDlgButtonChecked(dialogi, TUNNISTIN_ETUNOLLAT) == BST_CHECKED)
      std::snprintf(teksti, sizeof teksti, "%lld", luku);
    else
      std::snprintf(teksti, sizeof teksti, "%0*lld", 19, luku);
  }
  SetDlgItemText(dialogi, TUNNISTIN_PUDOTETTU, teksti);
}

// "Finalize": Length characters from the start position (from 1), as far
// as the text reaches; Length below 1 keeps the whole text.
void Viimeistele(HWND dialogi) {
  char teksti[TULOKSEN_PITUUS];
  Lue_Kentta(dialogi, TUNNISTIN_PUDOTETTU, teksti);
  const int pituus = Luku_Kentasta(dialogi, TUNNISTIN_PITUUS);
  if (pituus >= 1) {
    const int merkkeja = static_cast<int>(std::strlen(teksti));
    int alku = Luku_Kentasta(dialogi, TUNNISTIN_ALKU) - 1;
    if (alku < 0) alku = 0;
    if (alku > merkkeja) alku = merkkeja;
    // "A06F4A" with start 3 and length 2 gives alku 2 and the result "6F"; with length 10 the 4
    // characters left, "6F4A", are taken.
    const int kpl = pituus < merkkeja - alku ? pituus : merkkeja - alku;
    std::memmove(teksti, teksti + alku, static_cast<std::size_t>(kpl));
    teksti[kpl] = '\0';
  }
  SetDlgItemText(dialogi, TUNNISTIN_LOPULLINEN, teksti);
}

void Nayta_Asetukset(HWND dialogi, int portti) {
  const Laiteasetukset& a = Tunnisteasetukset(portti);
  // Positions are stored from 0 and shown from 1; Tallenna takes the 1 off again.
  SetDlgItemInt(dialogi, TUNNISTIN_ALKU, static_cast<UINT>(a.Tunnistinalkupositio + 1), TRUE);
  SetDlgItemInt(dialogi, TUNNISTIN_PITUUS, a.Tunnistinpituus, FALSE);
  SetDlgItemInt(dialogi, TUNNISTIN_TAVUT, a.Tunnistintavut, FALSE);
  SetDlgItemInt(dialogi, TUNNISTIN_SHIFT, a.Tunnistinshift, FALSE);
  const int koodaus = a.Koodaus_BCD == KOODAUS_ASCII    ? TUNNISTIN_ASCII
                      : a.Koodaus_BCD == KOODAUS_BCD     ? TUNNISTIN_BCD
                      : a.Koodaus_BCD == KOODAUS_BINAARI ? TUNNISTIN_BINAARI
                                                         : TUNNISTIN_EI_MUUTOSTA;
  CheckRadioButton(dialogi, TUNNISTIN_ASCII, TUNNISTIN_EI_MUUTOSTA, koodaus);
  CheckRadioButton(dialogi, TUNNISTIN_NUMEERINEN, TUNNISTIN_HEKSATULOSTUS,
                   a.Output_Hex == KOODAUS_BINAARI ? TUNNISTIN_HEKSATULOSTUS : TUNNISTIN_NUMEERINEN);
  CheckDlgButton(dialogi, TUNNISTIN_ETUNOLLAT, Tunnistinetunollat ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(dialogi, TUNNISTIN_TEKSTI, "A06F4AF5");
  CheckRadioButton(dialogi, TUNNISTIN_NORMAALI, TUNNISTIN_HEKSA, TUNNISTIN_HEKSA);
}

// Kept in memory only: a port's settings are written when its reader
// starts or its settings are saved, the general ones with the others.
void Tallenna(HWND dialogi, int portti) {
  Laiteasetukset& a = Tunnisteasetukset(portti);
  if (IsDlgButtonChecked(dialogi, TUNNISTIN_ASCII) == BST_CHECKED) a.Koodaus_BCD = KOODAUS_ASCII;
  else if (IsDlgButtonChecked(dialogi, TUNNISTIN_BCD) == BST_CHECKED) a.Koodaus_BCD = KOODAUS_BCD;
  else if (IsDlgButtonChecked(dialogi, TUNNISTIN_BINAARI) == BST_CHECKED) a.Koodaus_BCD = KOODAUS_BINAARI;
  else a.Koodaus_BCD = KOODAUS_EI_MUUTOSTA;
  a.Output_Hex = IsDlgButtonChecked(dialogi, TUNNISTIN_NUMEERINEN) == BST_CHECKED ? 0 : KOODAUS_BINAARI;
  a.Tunnistinshift = static_cast<std::uint8_t>(Luku_Kentasta(dialogi, TUNNISTIN_SHIFT));
  a.Tunnistintavut = static_cast<std::uint8_t>(Luku_Kentasta(dialogi, TUNNISTIN_TAVUT));
  a.Tunnistinalkupositio = Luku_Kentasta(dialogi, TUNNISTIN_ALKU) - 1;
  a.Tunnistinpituus = static_cast<std::uint8_t>(Luku_Kentasta(dialogi, TUNNISTIN_PITUUS));
  // This switch is shared by the ports, unlike the fields above, which belong to the settings
  // chosen by portti.
  Tunnistinetunollat = IsDlgButtonChecked(dialogi, TUNNISTIN_ETUNOLLAT) == BST_CHECKED ? 1 : 0;
}

}  // namespace

INT_PTR DlgTransponderSetup(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      const int portti = static_cast<int>(lParam);
      // Kept with the window because Tallenna needs the port in a later message, whose lParam no
      // longer carries it.
      SetWindowLongPtr(dialogi, GWLP_USERDATA, portti);
      Nayta_Asetukset(dialogi, portti);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // A button refreshes just its own result box, so after a change the later steps must be
        // pressed again in order.
        case TUNNISTIN_KOODAA: Koodaa(dialogi); return TRUE;
        case TUNNISTIN_LEIKKAA: Leikkaa(dialogi); return TRUE;
        case TUNNISTIN_SIIRRA: Siirra(dialogi); return TRUE;
        case TUNNISTIN_PUDOTA: Pudota(dialogi); return TRUE;
        case TUNNISTIN_VIIMEISTELE: Viimeistele(dialogi); return TRUE;
        case TUNNISTIN_TALLENNA:
          Tallenna(dialogi, static_cast<int>(GetWindowLongPtr(dialogi, GWLP_USERDATA)));
          return TRUE;
        case TUNNISTIN_EXIT:
        case IDOK:
        // Closing stores nothing: choices not saved with TUNNISTIN_TALLENNA are dropped. The
        // dialog's result is the id that closed it.
        case IDCANCEL: EndDialog(dialogi, LOWORD(wParam)); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE: EndDialog(dialogi, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}
