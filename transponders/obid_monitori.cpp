// The OBID i-scan and Feig LRU4000 monitor OBID.
#include "transponders/obid_monitori.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/vastaanotto.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/salasanat.h"
#include "racedata/sarjavalinnat.h"
#include "transponders/feig.h"
#include "transponders/lukijamonitorit.h"
#include "transponders/lukijasaikeet.h"
#include "transponders/tunnistekoodit.h"

namespace {

// A port whose Laitemalli equals this gets the Feig clock routines, both for reading and for
// setting; all others get the Obid ones.
constexpr int FEIG_MALLI = 487;
constexpr int RIVI_ENINTAAN = 127;     // characters of a traffic line before it is closed
constexpr int KEHYS_ENINTAAN = 1020;   // bytes of a frame gathered back from its lines
// Must exceed the highest reply byte that Kysy_Obid_Asetukset reads, which is v[19].
constexpr int ASETUSVASTAUS = 22;      // bytes of a configuration block's reply

// High byte first: 01 2C gives 300. Both bytes must exist, so callers compare the offset with the
// frame's length beforehand.
int Kaksi(const unsigned char* p) { return (p[0] << 8) | p[1]; }

std::string Heksana(const unsigned char* t, int n) {
  std::string s;
  char pari[3];
  for (int i = 0; i < n; ++i) {
    std::snprintf(pari, sizeof pari, "%02X", t[i]);
    s += pari;
  }
  return s;
}

// The arguments pass through C varargs, so each must have exactly the type its format specifier
// expects; hence the casts to int at the calls. Text beyond 127 characters is cut.
void Aseta(HWND d, int id, const char* muoto, auto... arvot) {
  char teksti[128];
  std::snprintf(teksti, sizeof teksti, muoto, arvot...);
  SetDlgItemText(d, id, teksti);
}

bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Valitse(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }

// A routine poll's reply: nothing read, or the clear's acknowledgement.
bool On_Pollaus(const unsigned char* k, int n) {
  // The command and status are bytes 4 and 5. A shorter frame doesn't count as a poll, so it's
  // listed even while polls are hidden.
  if (n < 6) return false;
  const unsigned char komento = k[4], tila = k[5];
  return (komento == 0x22 && (tila == FEIG_TILA_EI_DATAA || tila == FEIG_TILA_KOHINAA)) ||
         (komento == 0x2B && tila == FEIG_TILA_EI_DATAA) || (komento == 0x32 && tila == FEIG_TILA_OK);
}

// The label must end in a colon, because Nayta_Obid_Lohko splits the line there again. The kind
// travels as item data, which Valittu_Lohko hands to that decoder.
void Lisaa_Lohkorivi(HWND d, const char* otsikko, const unsigned char* t, int n, int laji) {
  const std::string rivi = std::string(otsikko) + Heksana(t, n);
  const LRESULT kohta = SendDlgItemMessage(d, OBID_LOHKOT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  if (kohta >= 0) SendDlgItemMessage(d, OBID_LOHKOT, LB_SETITEMDATA, static_cast<WPARAM>(kohta), laji);
}

// The hexadecimal digits of a text as bytes (spaces and marks skipped).
int Heksoista(const std::string& teksti, unsigned char* ulos, int koko) {
  std::string numerot;
  for (char c : teksti)
    if (std::isxdigit(static_cast<unsigned char>(c))) numerot += c;
  // An odd last digit is dropped, since it can't make a byte: five digits give two bytes. The cap
  // keeps the output within koko bytes.
  const int merkkeja = std::min(static_cast<int>(numerot.size()) & ~1, 2 * koko);
  return Heksat_Tavuiksi(numerot.c_str(), ulos, merkkeja);
}

// ---- The pause handshake ---------------------------------------------------------------

// The reader thread pauses at its next poll. Between two polls it may spend
// three time-outs (the pause after "No valid data", a wait that runs out and
// the pause after it) and its own pause step; a wait well past that means it
// is stuck.
bool Keskeyta_Lukija(HWND d, Kellolaite& l) {
  int kaynnissa = LUKIJA_KAYNNISSA;
  // Only a running reader can be asked to pause. From any other state the command is dropped
  // without a message.
  if (!l.tila.compare_exchange_strong(kaynnissa, LUKIJA_TAUKO_PYYDETTY)) return false;
  // With a TimeOut of 500 this is (2000 + 3000) / 100 = 50 steps of 100 ms, about five seconds. A
  // negative TimeOut counts as 0 and leaves 30 steps. The 64-bit arithmetic keeps a huge TimeOut
  // from overflowing when multiplied.
  const std::int64_t askelia = (4 * static_cast<std::int64_t>(std::max(l.TimeOut, 0)) + 3000) / 100;
  for (std::int64_t i = 0; i < askelia; ++i) {
    if (l.tila == LUKIJA_TAUOLLA) return true;
    // A state of zero or below isn't one that leads to a pause, so waiting out the remaining steps
    // would gain nothing.
    if (l.tila <= 0) return false;
    // The thread may be handing passings over to this thread: take them now,
    // or it waits on each and comes round to the pause too late.
    Aja_Vastaanottojono();
    Sleep(100);
  }
  int pyydetty = LUKIJA_TAUKO_PYYDETTY;
  // The request is withdrawn before the message box blocks this thread; left standing, it would
  // pause the reader with nobody to resume it. If the exchange fails, the state changed at the
  // last moment, and a pause reached just then still counts.
  if (!l.tila.compare_exchange_strong(pyydetty, LUKIJA_KAYNNISSA)) return l.tila == LUKIJA_TAUOLLA;
  MessageBox(d, "Reader did not pause for the command; nothing was sent", "OBID", MB_OK | MB_ICONWARNING);
  return false;
}

// Resumes the reader only if it is still paused. A plain store would overwrite any other state set
// while the command ran.
void Jatka_Lukijaa(Kellolaite& l) {
  int tauolla = LUKIJA_TAUOLLA;
  l.tila.compare_exchange_strong(tauolla, LUKIJA_KAYNNISSA);
}

// Runs `tyo` between a granted pause and the resume, so the command and the reader thread don't
// use the connection at the same time. If the pause isn't granted, `tyo` is not called at all.
// Everything happens on the calling thread, so the dialog waits until the command is done.
template <class Tyo>
void Lukijan_Tauolla(HWND d, Tyo tyo) {
  const int portti = Monitorin_Indeksi(d);
  if (portti < 0) return;
  Kellolaite& l = kellolaitteet[portti];
  if (!Keskeyta_Lukija(d, l)) return;
  tyo(portti, l);
  Jatka_Lukijaa(l);
}

// The Feig answers the clock request with the date before the time.
std::int32_t Lue_Lukijan_Kello(int portti) {
  return kellolaitteet[portti].Laitemalli == FEIG_MALLI ? Lue_Feig_Kello(portti) : Lue_Obid_Kello(portti);
}

void Nayta_Kello(HWND d, std::int32_t aika) {
  SetDlgItemText(d, OBID_KELLO, Aika_Tekstiksi_Taysi(aika, '@').c_str());
}

// ---- Opening and the settings ----------------------------------------------------------

int Koodauksen_Valinta(std::uint8_t koodaus) {
  switch (koodaus) {
    case KOODAUS_ASCII:
      return OBID_ASCII;
    case KOODAUS_BCD:
      return OBID_BCD;
    case KOODAUS_BINAARI:
      return OBID_BINAARI;
    // This also takes KOODAUS_EI_MUUTOSTA, the value Muuta_Koodaus stores when none of the other
    // three radios is chosen, so the choice survives reopening the dialog.
    default:
      return OBID_LAITE;
  }
}

void Nayta_Yhteys(HWND d, const Kellolaite& l) {
  if (l.yhteysliput & YHTEYS_SARJA) {
    Aseta(d, OBID_TILA, l.porttinumero <= 9 ? "OBID uses serial port COM%d:" : "OBID uses serial port \\\\.\\COM%d:",
          l.porttinumero);
  } else if (l.soketti >= 0) {
    // After ntohl the first part of the address is in the top byte, so the shifts by 24, 16 and 8
    // give the parts in reading order on any host.
    const std::uint32_t a = ntohl(l.osoite.sin_addr.s_addr);
    Aseta(d, OBID_TILA, "OBID uses IP %d.%d.%d.%d : %d", static_cast<int>(a >> 24), static_cast<int>((a >> 16) & 0xFF),
          static_cast<int>((a >> 8) & 0xFF), static_cast<int>(a & 0xFF), static_cast<int>(ntohs(l.osoite.sin_port)));
  } else {
    SetDlgItemText(d, OBID_TILA, "OBID is not connected");
  }
}

void Alusta(HWND d, LPARAM parametri) {
  // A parameter outside the device table becomes -1, which Lukijan_Tauolla refuses before indexing
  // kellolaitteet.
  const LONG_PTR portti = parametri >= 0 && parametri < KELLOLAITTEITA ? parametri : -1;
  SetWindowLongPtr(d, DWLP_USER, portti);
  CheckRadioButton(d, OBID_EEPROM, OBID_RAM, OBID_EEPROM);
  Valitse(d, OBID_NAYTA_POLLAUS, false);
  Kellolaite* l = Monitorin_Portti(d);
  // Without a port the dialog still opens, with the memory radio and the poll filter at their
  // defaults; the fields below would have nothing to show.
  if (l == nullptr) return;
  l->ikkuna = d;
  SetDlgItemInt(d, OBID_INDEKSI, static_cast<UINT>(portti), FALSE);
  // The name may fill its whole array with no terminating zero, so its length is bounded by the
  // array's size.
  SetWindowText(d, std::string(l->nimi, strnlen(l->nimi, sizeof l->nimi)).c_str());
  Valitse(d, OBID_KERAA_ANTENNIT, keraa_antennitiedot[portti]);
  SetDlgItemInt(d, OBID_POLLING, static_cast<UINT>(l->Polling), TRUE);
  SetDlgItemInt(d, OBID_TIMEOUT, static_cast<UINT>(l->TimeOut), TRUE);
  SetDlgItemInt(d, OBID_TAVUT, l->Tunnistintavut, FALSE);
  SetDlgItemInt(d, OBID_SHIFT, l->Tunnistinshift, FALSE);
  Valitse(d, OBID_KELLOLOKI, l->LiputC & LAITE_C_KELLOLOKI);
  CheckRadioButton(d, OBID_ASCII, OBID_LAITE, Koodauksen_Valinta(l->Koodaus_BCD));
  Nayta_Yhteys(d, *l);
}

void Muuta_Koodaus(HWND d, Kellolaite& l) {
  l.Koodaus_BCD = Valittu(d, OBID_ASCII)     ? KOODAUS_ASCII
                  : Valittu(d, OBID_BCD)     ? KOODAUS_BCD
                  : Valittu(d, OBID_BINAARI) ? KOODAUS_BINAARI
                                             : KOODAUS_EI_MUUTOSTA;
  // GetDlgItemInt gives 0 for an empty or non-numeric field, so such input, like 0 and 1, becomes
  // 8. A typed 300 ends up as 255.
  UINT tavut = GetDlgItemInt(d, OBID_TAVUT, nullptr, FALSE);
  if (tavut < 2) tavut = 8;
  // Kept within the settings' one-byte fields; a tag number has at most 16 half-bytes to shift.
  tavut = std::min(tavut, 255u);
  const UINT shift = std::min(GetDlgItemInt(d, OBID_SHIFT, nullptr, FALSE), 16u);
  l.Tunnistintavut = static_cast<std::uint8_t>(tavut);
  l.Tunnistinshift = static_cast<std::uint8_t>(shift);
  // The fields are rewritten with the values actually stored, so a corrected entry is visible to
  // the user.
  SetDlgItemInt(d, OBID_TAVUT, tavut, FALSE);
  SetDlgItemInt(d, OBID_SHIFT, shift, FALSE);
  asetukset_tallessa = 0;
}

void Nayta_Antennit(HWND d, const Kellolaite& l) {
  SendDlgItemMessage(d, OBID_LOHKOT, LB_RESETCONTENT, 0, 0);
  char rivi[128];
  for (int a = 0; a < 4; ++a) {
    // A single copy of the count serves the zero test and the division. tilastoA holds the sum and
    // tilastoC the latest reading: a sum of 250 over 4 reads shows 62.50.
    const std::uint32_t lukuja = l.tilastoB[a];
    if (lukuja == 0)
      std::snprintf(rivi, sizeof rivi, "Antenna %d: no reads ", a + 1);
    else
      std::snprintf(rivi, sizeof rivi, "Antenna %d: %d reads, average RSSI %10.2f, last %d", a + 1,
                    static_cast<int>(lukuja), static_cast<double>(l.tilastoA[a]) / lukuja,
                    static_cast<int>(l.tilastoC[a]));
    SendDlgItemMessage(d, OBID_LOHKOT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  }
}

// ---- Commands through the reader thread -------------------------------------------------

void Aseta_Lukijan_Kello(HWND d) {
  Lukijan_Tauolla(d, [d](int portti, Kellolaite& l) {
    const int tulos = l.Laitemalli == FEIG_MALLI ? Aseta_Feig_Kello(portti) : Aseta_Obid_Kello(portti);
    if (tulos < 0) SetDlgItemText(d, OBID_KELLO, "Conn aborted");
  });
}

void Kysy_Lukijan_Kello(HWND d) {
  Lukijan_Tauolla(d, [d](int portti, Kellolaite&) {
    Nayta_Kello(d, Lue_Lukijan_Kello(portti));
  });
}

bool Komento(HWND d, int id) {
  Kellolaite* l = Monitorin_Portti(d);
  // Closing and clearing the list need no port, so they are handled before the null test; every
  // command in the second switch may rely on `l`.
  switch (id) {
    case OBID_SULJE:
    case IDCANCEL:
      // Posted rather than sent, so this command's handling finishes before WM_CLOSE destroys the
      // dialog.
      PostMessage(d, WM_CLOSE, 0, 0);
      return true;
    case OBID_TYHJAA:
      SendDlgItemMessage(d, OBID_LIIKENNE, LB_RESETCONTENT, 0, 0);
      return true;
    default:
      break;
  }
  if (l == nullptr) return false;
  switch (id) {
    case OBID_KYSY:
      // An interval typed but not confirmed with the change button is replaced here by the one in
      // force.
      SetDlgItemInt(d, OBID_POLLING, static_cast<UINT>(l->Polling), TRUE);
      Lukijan_Tauolla(d, [d](int portti, Kellolaite&) { Kysy_Obid_Asetukset(portti, d); });
      return true;
    case OBID_ASETA_KELLO:
      Aseta_Lukijan_Kello(d);
      return true;
    case OBID_KYSY_KELLO:
      Kysy_Lukijan_Kello(d);
      return true;
    case OBID_NOLLAA:
      Lukijan_Tauolla(d, [](int portti, Kellolaite&) { Nollaa_Feig_Lukija(portti); });
      return true;
    case OBID_TYHJENNA_PUSKURI:
      Lukijan_Tauolla(d, [](int portti, Kellolaite&) { Alusta_Feig_Puskuri(portti); });
      return true;
    case OBID_POLLING_MUUTA:
      // Read as signed. An empty or non-numeric field gives 0, which is stored as it is.
      l->Polling = static_cast<std::int32_t>(GetDlgItemInt(d, OBID_POLLING, nullptr, TRUE));
      return true;
    case OBID_TIMEOUT_MUUTA:
      l->TimeOut = static_cast<std::int32_t>(GetDlgItemInt(d, OBID_TIMEOUT, nullptr, TRUE));
      return true;
    case OBID_KOODAUS_MUUTA:
      Muuta_Koodaus(d, *l);
      return true;
    case OBID_KERAA_ANTENNIT:
      keraa_antennitiedot[Monitorin_Indeksi(d)] = Valittu(d, OBID_KERAA_ANTENNIT);
      return true;
    case OBID_KELLOLOKI:
      Aseta_Laitelippu(l->LiputC, LAITE_C_KELLOLOKI, Valittu(d, OBID_KELLOLOKI));
      asetukset_tallessa = 0;
      return true;
    case OBID_NAYTA_ANTENNIT:
      Nayta_Antennit(d, *l);
      return true;
    case OBID_NOLLAA_ANTENNIT:
      for (int a = 0; a < 4; ++a) {
        l->tilastoB[a] = 0;
        l->tilastoC[a] = 0;
        l->tilastoA[a] = 0;
      }
      return true;
    default:
      return false;
  }
}

void Valittu_Lohko(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, OBID_LOHKOT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  const std::string rivi = Listaruudun_Teksti(d, OBID_LOHKOT, static_cast<int>(kohta));
  const int laji = static_cast<int>(SendDlgItemMessage(d, OBID_LOHKOT, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
  Nayta_Obid_Lohko(Monitorin_Indeksi(d), static_cast<int>(rivi.size()), rivi.c_str(), d, laji);
}

}  // namespace

// ---- Listing and decoding ----------------------------------------------------------------

int Listaa_Obid_Kehys(const unsigned char* kehys, int pituus, HWND dialogi, bool piilota_pollaus,
                      bool ilman_jatkomerkkeja) {
  if (kehys == nullptr || pituus < 1 || kehys[0] != FEIG_STX) return 0;
  if (piilota_pollaus && On_Pollaus(kehys, pituus)) return -1;
  int viimeisin = 0;
  int numero = 0;
  std::string rivi;
  char pari[3];
  for (int i = 0; i < pituus; ++i) {
    std::snprintf(pari, sizeof pari, "%02X", kehys[i]);
    rivi += pari;
    const bool viimeinen = i + 1 == pituus;
    // Two characters are added per byte, so a line closes at 128 characters, or 64 bytes. A
    // 100-byte frame becomes a line of 64 bytes and one of 36; the last byte closes its line
    // whatever the length.
    if (static_cast<int>(rivi.size()) <= RIVI_ENINTAAN && !viimeinen) continue;
    if (!viimeinen && !ilman_jatkomerkkeja) rivi += " >>";
    const LRESULT kohta = SendDlgItemMessage(dialogi, OBID_LIIKENNE, LB_INSERTSTRING, 0,
                                             reinterpret_cast<LPARAM>(rivi.c_str()));
    if (kohta < 0) break;
    SendDlgItemMessage(dialogi, OBID_LIIKENNE, LB_SETITEMDATA, static_cast<WPARAM>(kohta), numero++);
    viimeisin = static_cast<int>(kohta);
    rivi.clear();
  }
  return viimeisin;
}

void Nayta_Obid_Kehys(int rivi, HWND dialogi) {
  const LRESULT riveja = SendDlgItemMessage(dialogi, OBID_LIIKENNE, LB_GETCOUNT, 0, 0);
  if (rivi < 0 || rivi >= riveja) return;
  auto numero = [&](LRESULT kohta) {
    return SendDlgItemMessage(dialogi, OBID_LIIKENNE, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0);
  };
  // The frame's lines stand in reverse order: its first is below the chosen one.
  const LRESULT ensimmainen = rivi + numero(rivi);
  // The line reached must carry number 0. If it doesn't, the start of the frame is no longer where
  // the numbering says, and nothing is decoded.
  if (ensimmainen >= riveja || numero(ensimmainen) != 0) return;
  std::vector<unsigned char> kehys(KEHYS_ENINTAAN);
  int n = 0;
  for (LRESULT k = ensimmainen, odotettu = 0; k >= 0 && numero(k) == odotettu && n < KEHYS_ENINTAAN; --k, ++odotettu)
    n += Heksoista(Listaruudun_Teksti(dialogi, OBID_LIIKENNE, static_cast<int>(k)), kehys.data() + n, KEHYS_ENINTAAN - n);
  SendDlgItemMessage(dialogi, OBID_LOHKOT, LB_RESETCONTENT, 0, 0);
  const unsigned char* k = kehys.data();
  if (n < 1 || k[0] != FEIG_STX) return;
  if (n >= 3) SetDlgItemInt(dialogi, OBID_VIESTIN_PITUUS, static_cast<UINT>(Kaksi(k + 1)), FALSE);
  if (n >= 3) {
    const bool kelpaa = Feig_Crc_Kelpaa(k, n);
    const std::uint16_t crc = Laske_Feig_Crc(k, n - 2);
    Valitse(dialogi, OBID_CRC_OK, kelpaa);
    // Low byte first, as in the frame. When the check fails the calculated CRC is shown instead of
    // the received one: 0x1234 appears as 34 12.
    Aseta(dialogi, OBID_CRC, "%02X %02X", kelpaa ? k[n - 2] : crc & 0xFF, kelpaa ? k[n - 1] : crc >> 8);
  }
  SetDlgItemText(dialogi, OBID_TILA, "");
  if (n < 6) return;
  // The two CRC bytes are left out, so that no record is read from them.
  const int loppu = n - 2;
  const unsigned char komento = k[4], tila = k[5];
  if (komento == 0x22 || komento == 0x2B) {
    if (tila == FEIG_TILA_OK) {
      if (komento == 0x22 && loppu >= 7) {
        const unsigned char liput = k[6];
        // Flag bit 0x80 means one more byte stands before the record count, which moves the count
        // from byte 7 to byte 8.
        const int kohta = (liput & 0x80) ? 8 : 7;
        if (kohta + 2 > loppu) return;
        const int maara = Kaksi(k + kohta);
        SetDlgItemInt(dialogi, OBID_LOHKOJA, static_cast<UINT>(maara), FALSE);
        Listaa_Obid_Tietueet(k, loppu, kohta + 2, maara, liput, dialogi);
      } else if (komento == 0x2B && loppu >= 8) {
        const int maara = Kaksi(k + 6);
        SetDlgItemInt(dialogi, OBID_LOHKOJA, static_cast<UINT>(maara), FALSE);
        Listaa_Feig_Tietueet(k, loppu, 8, maara, dialogi);
      }
      return;
    }
    // Records are listed only under FEIG_TILA_OK. Any other status gets just its text, and an
    // unknown one leaves the field blank.
    const char* teksti = tila == FEIG_TILA_KOHINAA    ? "RF-Warning, too noisy"
                         : tila == FEIG_TILA_EI_DATAA ? "No valid data"
                         : tila == FEIG_TILA_YLIVUOTO ? "Data Buffer Overflow"
                         : tila == FEIG_TILA_LISAA    ? "More Data"
                                                      : "";
    SetDlgItemText(dialogi, OBID_TILA, teksti);
    return;
  }
  const char* nimi = komento == 0x32   ? "Clear Data Buffer"
                     : komento == 0x80 ? "Read Configuration"
                     : komento == 0x85 ? "Set System Timerin"
                                       : nullptr;
  if (nimi == nullptr) return;
  if (tila == FEIG_TILA_OK)
    Aseta(dialogi, OBID_TILA, "%s status OK ", nimi);
  else
    Aseta(dialogi, OBID_TILA, "%s status not OK (%02X)", nimi, tila);
}

// Blocks have no common length field, so each starts where the previous one ended. The tests must
// therefore stay in the order of the blocks in the record: one block skipped or missized shifts
// all that follow.
int Listaa_Feig_Tietueet(const unsigned char* kehys, int pituus, int alku, int maara, HWND dialogi) {
  int pos = alku;
  int listattu = 0;
  // Every block is cut to the bytes the frame has; a record that has none left ends the listing.
  auto lohko = [&](const char* otsikko, int tavuja, int laji) {
    tavuja = std::max(0, std::min(tavuja, pituus - pos));
    Lisaa_Lohkorivi(dialogi, otsikko, kehys + pos, tavuja, laji);
    pos += tavuja;
  };
  for (int r = 0; r < maara && pos + 4 <= pituus; ++r) {
    // Both flag bytes are copied before the first lohko call moves pos past them.
    const unsigned char liput2 = kehys[pos + 2], liput3 = kehys[pos + 3];
    lohko("Record layout: ", 4, OBID_LOHKO_RAKENNE);
    if (liput3 & 0x01) lohko("Date: ", 5, OBID_LOHKO_PAIVAYS);
    if (liput3 & 0x02) lohko("Time: ", 4, OBID_LOHKO_AIKA);
    // The third byte of the block is a length that excludes the three bytes up to and including
    // itself: a 9 there makes a block of 12. If that byte is outside the frame, the rest of the
    // frame is shown.
    if ((liput3 & 0x04) && pos < pituus)
      lohko("Transponder number: ", pos + 2 < pituus ? kehys[pos + 2] + 3 : pituus - pos, OBID_LOHKO_TUNNISTE);
    if ((liput3 & 0x40) && pos < pituus)
      lohko("User fields: ", pos + 4 < pituus ? (kehys[pos + 2] * 256 + kehys[pos + 3]) * kehys[pos + 4] : pituus - pos,
            OBID_LOHKO_KENTAT);
    if ((liput2 & 0x02) && pos < pituus)
      lohko("Antenna: ", (liput2 & 0x04) ? 6 * kehys[pos] : 6, OBID_LOHKO_ANTENNI);
    if (liput2 & 0x40) lohko("Signal: ", 4, OBID_LOHKO_SIGNAALI);
    ++listattu;
  }
  return listattu;
}

// Each record opens with a two-byte length that includes those two bytes. The next record is found
// from that length and not from the blocks listed, so bytes not decoded here are stepped over.
int Listaa_Obid_Tietueet(const unsigned char* kehys, int pituus, int alku, int maara, unsigned char liput,
                         HWND dialogi) {
  int pos = alku;
  int listattu = 0;
  for (int r = 0; r < maara && pos + 2 <= pituus; ++r) {
    const int tietue = Kaksi(kehys + pos);
    SetDlgItemInt(dialogi, OBID_LOHKON_PITUUS, static_cast<UINT>(tietue), FALSE);
    // A length below 2 can't even cover its own field, and a 0 would list the same spot again on
    // every round.
    if (tietue < 2) break;
    // A record claiming more than the frame holds is cut at the frame's end, and its blocks are
    // cut at this limit in turn.
    const int loppu = std::min(pos + tietue, pituus);
    int p = pos + 2;
    if ((liput & 0x01) && p < loppu) {
      // Length byte plus three, as in the Feig listing, but held to the record: a length of 9 asks
      // for 12 bytes, and gets 10 if only 10 remain.
      const int n = std::min(p + 2 < loppu ? kehys[p + 2] + 3 : loppu - p, loppu - p);
      Lisaa_Lohkorivi(dialogi, "Transponder number: ", kehys + p, n, OBID_LOHKO_TUNNISTE);
      p += n;
    }
    if ((liput & 0x10) && p < loppu) {
      const int n = std::min(4, loppu - p);
      Lisaa_Lohkorivi(dialogi, "Time: ", kehys + p, n, OBID_LOHKO_AIKA);
    }
    ++listattu;
    pos += tietue;
  }
  return listattu;
}

// `pituus` is an upper bound; the text also ends at a zero byte. A negative one counts as 0 and
// leads to "Wrong format", as does any line without a colon.
void Nayta_Obid_Lohko(int portti, int pituus, const char* rivi, HWND dialogi, int laji) {
  if (rivi == nullptr) return;
  const std::string teksti(rivi, strnlen(rivi, static_cast<std::size_t>(std::max(pituus, 0))));
  const std::size_t kaksoispiste = teksti.find(':');
  if (kaksoispiste == std::string::npos) {
    SetDlgItemText(dialogi, OBID_LOHKON_TYYPPI, "Wrong format");
    return;
  }
  unsigned char t[KEHYS_ENINTAAN];
  // The label has to go before the digits are gathered, because letters in it are hexadecimal
  // digits too: "Date" alone would add D, a and e.
  const std::string heksat = teksti.substr(kaksoispiste + 1);
  const int n = Heksoista(heksat, t, sizeof t);
  SetDlgItemText(dialogi, OBID_LOHKON_TYYPPI, teksti.substr(0, kaksoispiste).c_str());
  SetDlgItemText(dialogi, OBID_LOHKON_HEKSA, Heksana(t, n).c_str());
  SetDlgItemInt(dialogi, OBID_LOHKON_PITUUS, static_cast<UINT>(n), FALSE);
  switch (laji) {
    case OBID_LOHKO_TUNNISTE: {
      if (n < 4) return;
      Aseta(dialogi, OBID_TR_TYPE, "%02X", t[0]);
      Aseta(dialogi, OBID_IDDT, "%02X", t[1]);
      SetDlgItemInt(dialogi, OBID_PITUUS, t[2], FALSE);
      SetDlgItemInt(dialogi, OBID_KOODAUS, t[3], FALSE);
      const unsigned char* tunniste = t + 4;
      // The length in t[2] also counts the coding byte t[3], so the tag itself is one shorter: 9
      // means 8 bytes from t[4] on. A line with fewer bytes limits it further, and a length of 0
      // gives -1, which the next call raises to 0.
      const int l = std::min(t[2] - 1, n - 4);
      const Laiteasetukset& a = Tunnisteasetukset(portti);
      // The pointer is passed by address, so the call can move the start of the tag; the number
      // must be computed from `tunniste` after it.
      const int kaytetyt = Tunnisteen_Kaytetyt_Tavut(&tunniste, std::max(l, 0), a.Tunnistintavut);
      const std::int64_t luku =
          Tunnisteen_Lukuarvo(tunniste, kaytetyt, Lukijan_Tietueen_Koodaus(a.Koodaus_BCD, t[3]), a.Tunnistinshift);
      // Shows the low 32 bits of the number as unsigned: 4294967301 appears as 5.
      Aseta(dialogi, OBID_LOHKON_ARVO, "%u", static_cast<unsigned>(static_cast<std::uint64_t>(luku) & 0xFFFFFFFFu));
      return;
    }
    case OBID_LOHKO_AIKA:
      // Hour, minute, then milliseconds within the minute in two bytes. 0A 1E 30 39 is 10:30 and
      // 12345 ms: 630 * 60000 + 12345 = 37812345.
      if (n >= 4)
        SetDlgItemText(dialogi, OBID_LOHKON_ARVO,
                       Aika_Tekstiksi_Taysi((t[0] * 60 + t[1]) * 60000 + t[2] * 256 + t[3], '@').c_str());
      return;
    case OBID_LOHKO_PAIVAYS:
      // The year comes as century and year: 20 and 24 make 2024. Month and day follow, and the
      // text puts the day first.
      if (n >= 4) Aseta(dialogi, OBID_LOHKON_ARVO, "%2d.%2d.%4d", t[3], t[2], t[0] * 100 + t[1]);
      return;
    case OBID_LOHKO_ANTENNI:
      // The value is worked out for a block of exactly one antenna. A longer or cut block keeps
      // just its hexadecimal form.
      if (n != 6) return;
      // The angle is a fraction of 4096 steps to the full circle, so 1024 shows as 90.000.
      Aseta(dialogi, OBID_LOHKON_ARVO, "RSSI=%d, Phase Angel=%7.3f", t[1], (t[2] * 256 + t[3]) * 360.0 / 4096);
      // One byte carries both numbers: 0x21 gives 1 as the internal and 2 as the external.
      SetDlgItemInt(dialogi, OBID_SISAINEN, t[0] & 0x0F, FALSE);
      SetDlgItemInt(dialogi, OBID_ULKOINEN, t[0] >> 4, FALSE);
      return;
    default:
      return;
  }
}

void Kysy_Obid_Asetukset(int portti, HWND dialogi) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  // Adding 128 to a block number asks for the EEPROM copy; the plain number asks for the one in
  // RAM.
  const int lisa = Valittu(dialogi, OBID_EEPROM) ? 128 : 0;
  unsigned char v[ASETUSVASTAUS];
  // Only a whole, good reply is shown.
  auto lue = [&](int lohko, int tarvitaan) {
    // `tarvitaan` is the highest index read from `v` plus one, so raise it when showing a further
    // byte. The length is tested before v[5], and a failed query leaves its fields as they were.
    // Each query overwrites `v`, so its values must be shown before the next.
    const int n = Lue_Feig_Asetus(portti, lohko + lisa, v, sizeof v);
    return n >= tarvitaan && v[5] == FEIG_TILA_OK;
  };
  if (lue(40, 16))
    Aseta(dialogi, OBID_OSOITE, "%d.%d.%d.%d : %d ", v[6], v[7], v[8], v[9], Kaksi(v + 14));
  // The reader counts in units of 100 ms: a value of 10 shows as 1000.
  if (lue(12, 8)) SetDlgItemInt(dialogi, OBID_VOIMASSA, static_cast<UINT>(Kaksi(v + 6) * 100), FALSE);
  if (lue(11, 7)) {
    Valitse(dialogi, OBID_AJASTIN, v[6] & 0x20);
    Valitse(dialogi, OBID_ANTENNI, v[6] & 0x10);
    Valitse(dialogi, OBID_SNR, v[6] & 0x01);
  }
  if (lue(1, 20)) Valitse(dialogi, OBID_ILMOITUSTILA, v[19] & 0x40);
  Nayta_Kello(dialogi, Lue_Lukijan_Kello(portti));
}

INT_PTR DlgObid(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_PORTIN_TAVUT:
      if (lParam != 0) {
        // The buffer belongs to the dialog from here on and is released once listed, also when the
        // listing hid it as a poll. The length arrives in the low word of wParam.
        auto* kehys = reinterpret_cast<unsigned char*>(lParam);
        Listaa_Obid_Kehys(kehys, LOWORD(wParam), dialogi, !Valittu(dialogi, OBID_NAYTA_POLLAUS), true);
        Vapauta_Muisti(dialogi, kehys);
      }
      return TRUE;
    case WM_COMMAND:
      // Both list boxes are handled before Komento, which looks at the control's id alone and not
      // at the notification code.
      if (LOWORD(wParam) == OBID_LIIKENNE) {
        if (HIWORD(wParam) == LBN_SELCHANGE) {
          const LRESULT kohta = SendDlgItemMessage(dialogi, OBID_LIIKENNE, LB_GETCURSEL, 0, 0);
          if (kohta >= 0) Nayta_Obid_Kehys(static_cast<int>(kohta), dialogi);
        }
        return TRUE;
      }
      if (LOWORD(wParam) == OBID_LOHKOT) {
        if (HIWORD(wParam) == LBN_SELCHANGE) Valittu_Lohko(dialogi);
        return TRUE;
      }
      return Komento(dialogi, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      // Done on WM_DESTROY rather than WM_CLOSE, so the monitor is also detached when its window
      // is destroyed without a close message.
      Irrota_Monitori(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
