/*
 * Runs the settings page of the web timing services ChronoTrack, Emit and CloudWatch. One number n
 * drives it all: zero or more is an index into kellolaitteet, while a negative n is the negated
 * model code of a connection still being set up, whose settings live in oletuslaite.
 * DlgWebserviceParam keeps n in the window's user data, fills the page through
 * Nayta_Nettipalvelun_Asetukset and, on acceptance or the close box, reads it back through
 * Talleta_Nettipalvelun_Asetukset. Saving writes both the settings in memory and the service's
 * section of the ini file, from which a later opening takes the query, the time difference and,
 * for a new connection, the channel.
 */
#include "devices/nettipalveluasetukset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/kyselymalli.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int CHRONOTRACK = 459;
constexpr int EMIT = 463;
constexpr int PILVI = 477;
// In milliseconds this is 23:59:59.801. Saving uses it as the upper limit when the two typed
// limits do not form a range.
constexpr std::int32_t VIIMEINEN_HYVAKSYTTY = 86399801;
constexpr std::size_t TUNNUKSEN_PITUUS = 10;

bool Palvelumalli(int malli) { return malli == CHRONOTRACK || malli == EMIT || malli == PILVI; }

// The settings being edited: the port's, or the defaults for a connection being set up.
Laiteasetukset& Asetukset(int n) { return n >= 0 ? kellolaitteet[n] : oletuslaite; }

// A negative n carries the model itself: -463 gives 463, which is EMIT. Zero is the first port,
// not a model.
int Malli(int n) { return n >= 0 ? kellolaitteet[n].Laitemalli : -n; }

// The buffer starts empty, so a missing control reads as an empty string; text beyond 255
// characters is cut.
std::string Teksti(HWND d, int id) {
  char t[256] = "";
  GetDlgItemText(d, id, t, sizeof t);
  return t;
}

void Aseta_Luku(HWND d, int id, long long luku) { SetDlgItemText(d, id, std::to_string(luku).c_str()); }
// Text that does not begin with a number gives 0, and anything after the digits is ignored: "12 s"
// gives 12.
std::int32_t Lue_Luku(HWND d, int id) { return static_cast<std::int32_t>(std::atol(Teksti(d, id).c_str())); }

// The division drops the part below a second: 1500 is shown as 1, and saving the page then stores
// 1000.
void Aseta_Sekunnit(HWND d, int id, std::int32_t ms) { Aseta_Luku(d, id, ms / 1000); }
// The product is formed in 64 bits, so a large entry reaches Rajaa_Aikaan unwrapped: 3000000
// seconds are 3000000000 ms, more than an int32 holds.
std::int32_t Lue_Sekunnit(HWND d, int id) { return Rajaa_Aikaan(1000LL * Lue_Luku(d, id)); }

// Times of day in whole seconds, "1:02:03".
void Aseta_Kellonaika(HWND d, int id, std::int32_t ms) {
  SetDlgItemText(d, id, Aika_Tekstiksi_Taysi(ms, '=').c_str());
}
std::int32_t Lue_Kellonaika(HWND d, int id) {
  // Dividing and multiplying back cuts to a whole second: 3723456 becomes 3723000, that is
  // 1:02:03.
  return Lue_Aika_Tekstista(Teksti(d, id).c_str(), '=') / 1000 * 1000;
}

void Merkitse(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }
// A box in the indeterminate state counts as not ticked.
bool Merkitty(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Nakyviin(HWND d, int id, bool nakyy) { ShowWindow(GetDlgItem(d, id), nakyy ? SW_SHOW : SW_HIDE); }
void Kayttoon(HWND d, int id, bool kaytossa) { EnableWindow(GetDlgItem(d, id), kaytossa ? TRUE : FALSE); }

// A row "alias=c,n" of the readers list into the alias, number and channel boxes.
void Valitse_Lukija(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, WSP_LUKIJAT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  char rivi[256] = "";
  // LB_GETTEXT takes no buffer size and copies the whole row with its terminator, so a row of 256
  // characters or more is skipped instead of overrunning rivi.
  if (SendDlgItemMessage(d, WSP_LUKIJAT, LB_GETTEXTLEN, static_cast<WPARAM>(kohta), 0) >=
      static_cast<LRESULT>(sizeof rivi))
    return;
  SendDlgItemMessage(d, WSP_LUKIJAT, LB_GETTEXT, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(rivi));
  char* yhtasuuri = std::strchr(rivi, '=');
  if (!yhtasuuri) return;
  *yhtasuuri = 0;
  SetDlgItemText(d, WSP_TUNNUS, rivi);
  // For "GATE=A,12" the pointer stands at '=', so the channel is 'A', the comma is at offset 2 and
  // the number starts at offset 3. With nothing after '=' the first test fails, so the next test
  // never reads past the terminator. Without the comma only the alias and channel boxes change.
  const char kanava[2] = {yhtasuuri[1], 0};
  if (kanava[0] && yhtasuuri[2] == ',') Aseta_Luku(d, WSP_NUMERO, std::atol(yhtasuuri + 3));
  SetDlgItemText(d, WSP_KANAVA, kanava);
}

// The lower limit keeps the negated value within the 16-bit Laitemalli: -32767 gives 32767, but
// -32768 would give 32768, which does not fit.
bool Kelpaa(int n) { return n < KELLOLAITTEITA && n > -32768; }

}  // namespace

const char* Nettipalvelun_Osio(int malli) {
  switch (malli) {
    case CHRONOTRACK: return "ChronoTrack";
    case EMIT: return "Emittiming";
    case PILVI: return "CloudWatch";
    default: return "outolaite";
  }
}

// Only two of the services have a list of readers. The others give null, so a caller must pick the
// model before passing the result on as a section name.
const char* Lukijaosio(int malli) {
  if (malli == EMIT) return "EmitwebReaders";
  if (malli == CHRONOTRACK) return "ChronoTrackReaders";
  return nullptr;
}

// Serves both as the fallback when the ini file has no Query and as the text handed to
// Tayta_Kyselymalli. Null for other models, so callers test Palvelumalli first.
const char* Oletuskysely(int malli) {
  switch (malli) {
    case CHRONOTRACK: return "/GetTransactionData?StationAlias=$DEVID$&TransDate=$DATE$&FromUID=$LAST$";
    case EMIT: return "emitphp/get_stream.php?Y=$DEVID$&time=$TODAY$ &Mmin=$LAST$&limit=20";
    case PILVI: return "kausi=$KAUSI$&kisa=$KISA$&seq=$LAST$";
    default: return nullptr;
  }
}

int Listaa_Osion_Avaimet(HWND d, int lista, const char* osio) {
  std::string avaimet(32768, '\0');
  // A null key name asks for all key names of the section, each ending in a zero and the last
  // followed by a second zero. The loop below steps from one to the next until it meets that empty
  // string.
  const DWORD pituus =
      GetPrivateProfileString(osio, nullptr, "", avaimet.data(), static_cast<DWORD>(avaimet.size()), ini_polku);
  // An empty or missing section returns before the list is cleared, so rows already there stay.
  if (pituus == 0 || avaimet[0] == 0) return 0;
  SendDlgItemMessage(d, lista, LB_RESETCONTENT, 0, 0);
  int riveja = 0;
  for (const char* a = avaimet.data(); *a; a += std::strlen(a) + 1) {
    char arvo[256] = "";
    GetPrivateProfileString(osio, a, "", arvo, sizeof arvo, ini_polku);
    // Valitse_Lukija splits this row again at its first '='. A key name in an ini file cannot
    // contain that character, so the split falls between alias and value.
    const std::string rivi = std::string(a) + "=" + arvo;
    // A negative answer means the list box refused the row; the rest is left out and the count
    // covers the rows that went in.
    if (SendDlgItemMessage(d, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str())) < 0) break;
    ++riveja;
  }
  return riveja;
}

// Runs at opening and again after a reset, overwriting whatever was typed. The order matters: step
// 1 sets the alias and disables controls for an existing port, and step 2 then replaces or enables
// them by model.
void Nayta_Nettipalvelun_Asetukset(HWND d, int n) {
  const int malli = Malli(n);
  if (n < 0) oletuslaite.Laitemalli = static_cast<std::int16_t>(malli);
  const Laiteasetukset& a = Asetukset(n);
  const char* osio = Nettipalvelun_Osio(malli);
  char t[256];

  // 1. Where the alias, last number and last time come from.
  if (n < 0) {
    // strnlen stops at the size of the array, so a field filled to its end without a terminator is
    // still read within bounds.
    SetDlgItemText(d, WSP_TUNNUS, std::string(viimeisin_tunnus, strnlen(viimeisin_tunnus, sizeof viimeisin_tunnus)).c_str());
    Aseta_Luku(d, WSP_NUMERO, 0);
    Aseta_Kellonaika(d, WSP_AIKALEIMA, oletuslaite.ViimeksiSaatuAika);
  } else {
    const Kellolaite& p = kellolaitteet[n];
    // Both controls start disabled for an existing port. Step 2 enables the list again for
    // ChronoTrack and the time difference for Emit; for an Emit port the list is filled but stays
    // disabled.
    Kayttoon(d, WSP_LUKIJAT, false);
    Kayttoon(d, WSP_AIKAERO, false);
    const std::string tunnus(p.asematunnus, strnlen(p.asematunnus, sizeof p.asematunnus));
    // An alias of one character or none counts as missing, and the last one saved for the service
    // is shown instead, unless step 2 replaces it.
    if (tunnus.size() < 2) {
      GetPrivateProfileString(osio, "LastStationAlias", "", t, sizeof t, ini_polku);
      SetDlgItemText(d, WSP_TUNNUS, t);
    } else {
      SetDlgItemText(d, WSP_TUNNUS, tunnus.c_str());
    }
    Aseta_Luku(d, WSP_NUMERO, p.ViimeksiSaatuNro);
    Aseta_Kellonaika(d, WSP_AIKALEIMA, p.ViimeksiSaatuAika);
  }

  // 2. By model.
  SetDlgItemText(d, WSP_STATUSAIKA, "");
  Nakyviin(d, WSP_NRONKAYTTO, malli == PILVI);
  Nakyviin(d, WSP_LUKIJAT, malli != PILVI);
  Nakyviin(d, WSP_AIKAERO, malli == EMIT);
  if (malli == CHRONOTRACK) {
    Kayttoon(d, WSP_LUKIJAT, true);
    Listaa_Osion_Avaimet(d, WSP_LUKIJAT, Lukijaosio(malli));
  } else if (malli == EMIT) {
    Listaa_Osion_Avaimet(d, WSP_LUKIJAT, Lukijaosio(malli));
    Kayttoon(d, WSP_AIKAERO, true);
    GetPrivateProfileString(osio, "TimeDiff", "-1:00:00", t, sizeof t, ini_polku);
    SetDlgItemText(d, WSP_AIKAERO, t);
    if (n >= 0) {
      const Kellolaite& p = kellolaitteet[n];
      SetDlgItemText(d, WSP_STATUSAIKA,
                     std::string(p.palveluaikaleima, strnlen(p.palveluaikaleima, sizeof p.palveluaikaleima)).c_str());
      SetDlgItemText(d, WSP_TUNNUS, std::string(p.asematunnus, strnlen(p.asematunnus, sizeof p.asematunnus)).c_str());
    }
  } else if (malli == PILVI) {
    // A fixed alias takes the place of the one from step 1. It is exactly ten characters long, so
    // the cut at TUNNUKSEN_PITUUS leaves it whole when the page is saved.
    SetDlgItemText(d, WSP_TUNNUS, "CloudWatch");
  }
  // This test also keeps the null that Oletuskysely gives for other models away from the "%s"
  // below.
  if (Palvelumalli(malli)) {
    GetPrivateProfileString(osio, "Query", Oletuskysely(malli), t, sizeof t, ini_polku);
    SetDlgItemText(d, WSP_KYSELY, t);
    char taytetty[KYSELYN_KOKO] = "";
    std::snprintf(taytetty, sizeof taytetty, "%s", Oletuskysely(malli));
    // The text is filled in place, so it works on a copy and the query box keeps its marks. A
    // connection being set up is passed as -1, not as its negated model. A negative result puts an
    // error text in the box.
    if (Tayta_Kyselymalli(taytetty, n >= 0 ? n : -1, osio, "Query") < 0)
      std::snprintf(taytetty, sizeof taytetty, "%s", "Error in definitions !");
    SetDlgItemText(d, WSP_TAYTETTY, taytetty);
  } else {
    SetDlgItemText(d, WSP_KYSELY, "");
    SetDlgItemText(d, WSP_TAYTETTY, "");
  }

  // 3. The fields.
  SetDlgItemText(d, WSP_OFFSET, Aika_Tekstiksi_Kaksoispistein(a.Offset, '@').c_str());
  Aseta_Sekunnit(d, WSP_LIMIT, a.Limit);
  Aseta_Luku(d, WSP_TUPLAESTO, a.Tuplaesto);
  Aseta_Sekunnit(d, WSP_ERIAJAT, a.Eriajat);
  if (n >= 0) {
    const char kanava[2] = {a.Vakioaikakanava, 0};
    SetDlgItemText(d, WSP_KANAVA, kanava);
  } else {
    const char oletus[2] = {oletuslaite.Vakioaikakanava, 0};
    // A new connection takes its channel from the ini file, with that of oletuslaite as the
    // fallback; an existing port shows its own.
    GetPrivateProfileString(osio, "Aikakanava", oletus, t, sizeof t, ini_polku);
    SetDlgItemText(d, WSP_KANAVA, t);
  }
  Merkitse(d, WSP_VAKIOKANAVA, a.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA);
  // One flag drives two opposite buttons. Saving reads only WSP_SAANNOT, so WSP_ROSKIIN must
  // remain its opposite.
  const bool saannot = a.LiputB & LAITE_B_SOPIMATTOMAT;
  Merkitse(d, WSP_SAANNOT, saannot);
  Merkitse(d, WSP_ROSKIIN, !saannot);
  Merkitse(d, WSP_LUKUAIKA, a.LiputA & LAITE_A_LUKUAJANKAYTTO);
  Merkitse(d, WSP_NRONKAYTTO, a.LiputA & LAITE_A_NRONKAYTTO);
  Merkitse(d, WSP_AUTOMATCH, a.LiputA & LAITE_A_TUNNISTEAUTOMAATTI);
  // Automatic matching can be chosen only while the use of numbers is on; the WSP_NRONKAYTTO
  // command keeps this true when the box is clicked.
  Kayttoon(d, WSP_AUTOMATCH, a.LiputA & LAITE_A_NRONKAYTTO);
  Merkitse(d, WSP_AUTOVALI, a.LiputA & LAITE_A_AUTOVALINAYTTO);
  Merkitse(d, WSP_AUTOMAALI, a.LiputA & LAITE_A_AUTOMAALINAYTTO);
  Merkitse(d, WSP_AJOKIELTO, a.LiputC & LAITE_C_AJOKIELTO);
  Merkitse(d, WSP_NAYTAKAIKKI, a.LiputA & LAITE_A_NAYTAKAIKKI);
  Merkitse(d, WSP_KELLOLOKI, a.LiputC & LAITE_C_KELLOLOKI);
  Aseta_Luku(d, WSP_POLLING, a.Polling);
  Aseta_Kellonaika(d, WSP_AIKAISIN, a.Suodata_aikaisemmat);
  Aseta_Kellonaika(d, WSP_MYOHAISIN, a.Suodata_myohemmat);
  // Without a table of series the date box is left as it is; otherwise it shows the date of the
  // first one.
  if (sarjat) {
    std::snprintf(t, sizeof t, "%02d.%02d.%04d", sarjat[0].Racedate_Day, sarjat[0].Racedate_Month,
                  sarjat[0].Racedate_Year);
    SetDlgItemText(d, WSP_PAIVA, t);
  }
}

// Writes each field straight into the live settings and the ini file, with no way back once begun.
// Nothing is rejected: unreadable numbers become 0, and limits in the wrong order are replaced.
void Talleta_Nettipalvelun_Asetukset(HWND d, int n) {
  const int malli = Malli(n);
  Laiteasetukset& a = Asetukset(n);
  const std::string tunnus = Teksti(d, WSP_TUNNUS).substr(0, TUNNUKSEN_PITUUS);

  // 1-2. The alias, and the section of the service.
  if (n < 0) std::snprintf(viimeisin_tunnus, sizeof viimeisin_tunnus, "%s", tunnus.c_str());
  const char* osio = Palvelumalli(malli) ? Nettipalvelun_Osio(malli) : "Unknown Device";
  if (Palvelumalli(malli)) {
    if (n >= 0) std::snprintf(kellolaitteet[n].asematunnus, sizeof kellolaitteet[n].asematunnus, "%s", tunnus.c_str());
    WritePrivateProfileString(osio, "LastStationAlias", tunnus.c_str(), ini_polku);
  }
  if (malli == EMIT) {
    const std::string ero = Teksti(d, WSP_AIKAERO);
    WritePrivateProfileString(osio, "TimeDiff", ero.c_str(), ini_polku);
    // Seconds become milliseconds here, so -3600 gives -3600000. The value lies outside the port's
    // settings, so saving the Emit page for one port replaces what another one set.
    nettiaikaero = Rajaa_Aikaan(1000LL * Lue_Sekunnit_Tekstista(ero.c_str()));
  }

  // 3. Last event, query, channel.
  a.ViimeksiSaatuNro = Lue_Luku(d, WSP_NUMERO);
  a.ViimeksiSaatuAika = Lue_Kellonaika(d, WSP_AIKALEIMA);
  WritePrivateProfileString(osio, "Query", Teksti(d, WSP_KYSELY).c_str(), ini_polku);
  const bool vakiokanava = Merkitty(d, WSP_VAKIOKANAVA);
  Aseta_Laitelippu(a.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, vakiokanava);
  WritePrivateProfileString(osio, "Käytävakioaikakanavaa", vakiokanava ? "1" : "0", ini_polku);
  const std::string kanava = Teksti(d, WSP_KANAVA).substr(0, 15);
  // Only the first character becomes the channel, while up to 15 go to the ini file. An empty box
  // falls back to the channel of oletuslaite, which for a new connection means it stays unchanged.
  a.Vakioaikakanava = kanava.empty() ? oletuslaite.Vakioaikakanava : kanava[0];
  WritePrivateProfileString(osio, "Aikakanava", kanava.c_str(), ini_polku);

  // 4. Flags.
  Aseta_Laitelippu(a.LiputA, LAITE_A_LUKUAJANKAYTTO, Merkitty(d, WSP_LUKUAIKA));
  Aseta_Laitelippu(a.LiputA, LAITE_A_TUNNISTEAUTOMAATTI, Merkitty(d, WSP_AUTOMATCH));
  Aseta_Laitelippu(a.LiputC, LAITE_C_AJOKIELTO, Merkitty(d, WSP_AJOKIELTO));
  Aseta_Laitelippu(a.LiputA, LAITE_A_NAYTAKAIKKI, Merkitty(d, WSP_NAYTAKAIKKI));
  Aseta_Laitelippu(a.LiputB, LAITE_B_SOPIMATTOMAT, Merkitty(d, WSP_SAANNOT));
  Aseta_Laitelippu(a.LiputA, LAITE_A_AUTOVALINAYTTO, Merkitty(d, WSP_AUTOVALI));
  Aseta_Laitelippu(a.LiputA, LAITE_A_AUTOMAALINAYTTO, Merkitty(d, WSP_AUTOMAALI));
  Aseta_Laitelippu(a.LiputC, LAITE_C_KELLOLOKI, Merkitty(d, WSP_KELLOLOKI));
  // No box on the page stands for this flag; every save clears it.
  Aseta_Laitelippu(a.LiputB, LAITE_B_TUNNISTEAIKAPC, false);

  // 5. Times and intervals.
  a.Offset = Lue_Aika_Tekstista(Teksti(d, WSP_OFFSET).c_str(), '@');
  a.Limit = Lue_Sekunnit(d, WSP_LIMIT);
  a.Tuplaesto = Lue_Luku(d, WSP_TUPLAESTO);
  const std::int32_t aikaisin = Lue_Kellonaika(d, WSP_AIKAISIN);
  const std::int32_t myohaisin = Lue_Kellonaika(d, WSP_MYOHAISIN);
  // The limits are kept only when the earlier one comes first. From 10:00:00 to 9:00:00, or two
  // equal times, gives 0 to VIIMEINEN_HYVAKSYTTY, so a range across midnight cannot be entered.
  if (aikaisin < myohaisin) {
    a.Suodata_aikaisemmat = aikaisin;
    a.Suodata_myohemmat = myohaisin;
  } else {
    a.Suodata_aikaisemmat = 0;
    a.Suodata_myohemmat = VIIMEINEN_HYVAKSYTTY;
  }
  a.Eriajat = Lue_Sekunnit(d, WSP_ERIAJAT);
  a.Polling = Lue_Luku(d, WSP_POLLING);
}

// Ends with 1 when the page was accepted and 0 otherwise. The creation parameter is n, as a port
// index or a negated model code.
INT_PTR DlgWebserviceParam(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      const int n = static_cast<int>(lParam);
      // Checked before n is stored or used, since it would otherwise index past the end of
      // kellolaitteet.
      if (!Kelpaa(n)) {
        EndDialog(d, 0);
        return TRUE;
      }
      // Stored before the fields are filled, because setting an edit box can send WM_COMMAND back
      // here and that branch reads the value.
      SetWindowLongPtr(d, GWLP_USERDATA, static_cast<LONG_PTR>(n));
      Nayta_Nettipalvelun_Asetukset(d, n);
      return TRUE;
    }
    case WM_COMMAND: {
      const int n = static_cast<int>(GetWindowLongPtr(d, GWLP_USERDATA));
      switch (LOWORD(wParam)) {
        case WSP_NRONKAYTTO:
          Kayttoon(d, WSP_AUTOMATCH, Merkitty(d, WSP_NRONKAYTTO));
          return TRUE;
        case WSP_LUKIJAT:
          if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) Valitse_Lukija(d);
          return TRUE;
        case WSP_ALKUTILANNE:
          // The reset is called at once, without waiting for acceptance, and the page is then
          // filled anew from the settings. Leaving with Cancel afterwards does not undo it.
          Aseta_Mallin_Oletukset(Malli(n), n >= 0 ? n : -1);
          Nayta_Nettipalvelun_Asetukset(d, n);
          return TRUE;
        case WSP_HYVAKSY:
        case IDOK:
          Talleta_Nettipalvelun_Asetukset(d, n);
          EndDialog(d, 1);
          return TRUE;
        case WSP_POISTU:
        case IDCANCEL:
          EndDialog(d, 0);
          return TRUE;
        default:
          break;
      }
      break;
    }
    case WM_CLOSE:
      // The close box keeps what was typed, but the page counts as not accepted.
      Talleta_Nettipalvelun_Asetukset(d, static_cast<int>(GetWindowLongPtr(d, GWLP_USERDATA)));
      EndDialog(d, 0);
      return TRUE;
    default:
      break;
  }
  return FALSE;
}
