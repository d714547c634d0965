#include "devices/laiteasetussivut.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "devices/aikakoodidialogi.h"
#include "devices/kellolaitteet.h"
#include "devices/laitemallit.h"
#include "devices/nettipalveluasetukset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/tilarivi.h"
#include "transponders/hienosaato.h"
#include "transponders/tunnistekoodit.h"

namespace {

// Characters of the light label the name box shows.
constexpr int NIMEN_PITUUS = 5;
// A poll interval typed below this is taken as the usual one.
constexpr int PIENIN_KYSELYVALI = 10;
constexpr int KYSELYVALI = 50;

// A model code fits 16 bits.
bool Kelpaa(int n) { return n > -0x10000 && n < KELLOLAITTEITA; }

// The settings the page edits: the port's, or the device defaults for a
// connection being set up.
Laiteasetukset& Muokattava(int n) { return n >= 0 ? static_cast<Laiteasetukset&>(kellolaitteet[n]) : oletuslaite; }

int Malli(int n) { return n >= 0 ? kellolaitteet[n].Laitemalli : -n; }

int Sivun_n(HWND d) { return static_cast<int>(GetWindowLongPtr(d, DWLP_USER)); }

// What the page showed of the settings a running port's reader may change
// while it is open: the offset (an Arduino box resets it) and the tag
// coding (set by the coding dialog, which has no box here).
// Also whether the page shows the model's defaults of a port, which are
// applied only when the page is accepted.
constexpr std::uint64_t OLETUKSET_NAKYVILLA = std::uint64_t{1} << 40;
std::uint64_t Muisti(HWND d) { return static_cast<std::uint64_t>(GetWindowLongPtr(d, GWLP_USERDATA)); }
void Muista_Naytetyt(HWND d, std::int32_t offset, std::uint8_t koodaus, bool oletukset) {
  SetWindowLongPtr(d, GWLP_USERDATA,
                   static_cast<LONG_PTR>((oletukset ? OLETUKSET_NAKYVILLA : 0) | std::uint64_t{koodaus} << 32 |
                                         static_cast<std::uint32_t>(offset)));
}
std::int32_t Naytetty_Offset(HWND d) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Muisti(d))); }
std::uint8_t Naytetty_Koodaus(HWND d) { return static_cast<std::uint8_t>(Muisti(d) >> 32); }
bool Oletukset_Nakyvilla(HWND d) { return (Muisti(d) & OLETUKSET_NAKYVILLA) != 0; }

void Nayta(HWND d, int id, bool nakyy) { ShowWindow(GetDlgItem(d, id), nakyy ? SW_SHOW : SW_HIDE); }
void Salli(HWND d, int id, bool sallittu) { EnableWindow(GetDlgItem(d, id), sallittu ? TRUE : FALSE); }
bool Sallittu(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
void Rasti(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }
bool Rastitettu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
int Luku(HWND d, int id) { return static_cast<int>(GetDlgItemInt(d, id, nullptr, TRUE)); }
void Aseta_Luku(HWND d, int id, long long luku) { SetDlgItemInt(d, id, static_cast<UINT>(luku), TRUE); }

void Aseta_Merkki(HWND d, int id, char merkki) {
  const char teksti[2] = {merkki, 0};
  SetDlgItemText(d, id, teksti);
}
char Lue_Merkki(HWND d, int id) {
  char teksti[8] = "";
  GetDlgItemText(d, id, teksti, sizeof teksti);
  return teksti[0];
}

// Title and name: a port shows its device name and its light's label; a
// connection being set up the model's name. Cut to what the status row shows.
void Nayta_Nimi(HWND d, int n, bool ilman_alge) {
  char nimi[40] = "";
  if (n >= 0) {
    const Kellolaite& p = kellolaitteet[n];
    SetWindowText(d, p.nimi);
    char valon_nimi[16] = "";
    Anna_Merkkivalon_Nimi(p.valo.load(), valon_nimi);
    std::snprintf(nimi, sizeof nimi, "%s", valon_nimi);
  } else {
    char mallin_nimi[33];
    Laitemallin_Nimi(-n, mallin_nimi);
    SetWindowText(d, mallin_nimi);
    const char* alku = mallin_nimi;
    constexpr char ALGE[] = "Alge, ";
    if (ilman_alge && std::strstr(mallin_nimi, "Alge") && std::strncmp(alku, ALGE, sizeof ALGE - 1) == 0)
      alku += sizeof ALGE - 1;
    std::snprintf(nimi, sizeof nimi, "%s", alku);
  }
  nimi[NIMEN_PITUUS] = 0;
  SetDlgItemText(d, LAITESIVU_NIMI, nimi);
}

// What the two pages show alike.
void Nayta_Yhteiset(HWND d, const Laiteasetukset& a, std::uint16_t ominaisuudet) {
  Rasti(d, LAITESIVU_LAN, (ominaisuudet & MALLI_LAN) != 0);
  char aika[24];
  Aika_Tekstiksi_Kaksoispistein(aika, a.Offset, '@');
  SetDlgItemText(d, LAITESIVU_OFFSET, aika);
  Aseta_Luku(d, LAITESIVU_LIMIT, a.Limit / 1000);
  Aseta_Luku(d, LAITESIVU_ERIAJAT, a.Eriajat / 1000);
  Aseta_Luku(d, LAITESIVU_TUPLAESTO, a.Tuplaesto);
  Aseta_Luku(d, LAITESIVU_POLLING, a.Polling);
  Rasti(d, LAITESIVU_AJOKIELTO, a.LiputC & LAITE_C_AJOKIELTO);
  Rasti(d, LAITESIVU_NAYTAKAIKKI, a.LiputA & LAITE_A_NAYTAKAIKKI);
  Rasti(d, LAITESIVU_AUTOVALI, a.LiputA & LAITE_A_AUTOVALINAYTTO);
  Rasti(d, LAITESIVU_AUTOMAALI, a.LiputA & LAITE_A_AUTOMAALINAYTTO);
  Rasti(d, LAITESIVU_KELLOLOKI, a.LiputC & LAITE_C_KELLOLOKI);
  Rasti(d, LAITESIVU_PORTTI, a.openclose == '1');
  const bool pc = (a.LiputB & LAITE_B_TUNNISTEAIKAPC) != 0;
  Rasti(d, LAITESIVU_PC_AIKA, pc);
  Rasti(d, LAITESIVU_LAITTEEN_AIKA, !pc);
  const bool saannoilla = (a.LiputB & LAITE_B_SOPIMATTOMAT) != 0;
  Rasti(d, LAITESIVU_SAANNOILLA, saannoilla);
  Rasti(d, LAITESIVU_ROSKIIN, !saannoilla);
  Aseta_Merkki(d, LAITESIVU_VAKIOKANAVA, a.Vakioaikakanava);
  Aseta_Merkki(d, LAITESIVU_LAHTOKANAVA, a.Lahtoaikakanava);
  Aseta_Merkki(d, LAITESIVU_MAALIKANAVA, a.Maaliaikakanava);
  Rasti(d, LAITESIVU_KAYTA_KANAVIA, a.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA);
  Rasti(d, LAITESIVU_JUOKSEVA, a.LiputB & LAITE_B_NAYTAJUOKSEVAAIKA);
  Rasti(d, LAITESIVU_CRC, a.LiputB & LAITE_B_SANOMATARKISTUKSET);
  Rasti(d, LAITESIVU_ASETA_AIKA, a.LiputB & LAITE_B_ASETAAIKA);
  Nayta(d, LAITESIVU_JUOKSEVA, ominaisuudet >= MALLI_JUOKSEVA_AIKA);
}

// What the two pages read back alike.
void Lue_Yhteiset(HWND d, int n, Laiteasetukset& a) {
  if (n >= 0) {
    char nimi[32] = "";
    GetDlgItemText(d, LAITESIVU_NIMI, nimi, sizeof nimi);
    Aseta_Merkkivalon_Nimi(kellolaitteet[n].valo.load(), nimi);
  }
  char aika[32] = "";
  GetDlgItemText(d, LAITESIVU_OFFSET, aika, sizeof aika);
  // An offset left as shown keeps what the port's reader may have set since.
  const std::int32_t offset = Lue_Aika_Tekstista(aika, '@');
  if (offset != Naytetty_Offset(d)) a.Offset = offset;
  a.Limit = Rajaa_Aikaan(Luku(d, LAITESIVU_LIMIT) * 1000LL);
  a.Eriajat = Rajaa_Aikaan(Luku(d, LAITESIVU_ERIAJAT) * 1000LL);
  if (Sallittu(d, LAITESIVU_TUPLAESTO)) a.Tuplaesto = Luku(d, LAITESIVU_TUPLAESTO);
  a.Polling = Luku(d, LAITESIVU_POLLING);
  if (a.Polling < PIENIN_KYSELYVALI) a.Polling = KYSELYVALI;
  Aseta_Laitelippu(a.LiputC, LAITE_C_AJOKIELTO, Rastitettu(d, LAITESIVU_AJOKIELTO));
  Aseta_Laitelippu(a.LiputA, LAITE_A_NAYTAKAIKKI, Rastitettu(d, LAITESIVU_NAYTAKAIKKI));
  Aseta_Laitelippu(a.LiputA, LAITE_A_AUTOVALINAYTTO, Rastitettu(d, LAITESIVU_AUTOVALI));
  Aseta_Laitelippu(a.LiputA, LAITE_A_AUTOMAALINAYTTO, Rastitettu(d, LAITESIVU_AUTOMAALI));
  Aseta_Laitelippu(a.LiputC, LAITE_C_KELLOLOKI, Rastitettu(d, LAITESIVU_KELLOLOKI));
  a.openclose = Rastitettu(d, LAITESIVU_PORTTI) ? '1' : '0';
  Aseta_Laitelippu(a.LiputB, LAITE_B_TUNNISTEAIKAPC, Rastitettu(d, LAITESIVU_PC_AIKA));
  Aseta_Laitelippu(a.LiputB, LAITE_B_SOPIMATTOMAT, Rastitettu(d, LAITESIVU_SAANNOILLA));
  Aseta_Laitelippu(a.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, Rastitettu(d, LAITESIVU_KAYTA_KANAVIA));
  a.Vakioaikakanava = Lue_Merkki(d, LAITESIVU_VAKIOKANAVA);
  a.Lahtoaikakanava = Lue_Merkki(d, LAITESIVU_LAHTOKANAVA);
  a.Maaliaikakanava = Lue_Merkki(d, LAITESIVU_MAALIKANAVA);
  // A hidden box is enabled and gives back what it was filled with.
  if (Sallittu(d, LAITESIVU_JUOKSEVA))
    Aseta_Laitelippu(a.LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, Rastitettu(d, LAITESIVU_JUOKSEVA));
  if (Sallittu(d, LAITESIVU_CRC))
    Aseta_Laitelippu(a.LiputB, LAITE_B_SANOMATARKISTUKSET, Rastitettu(d, LAITESIVU_CRC));
  if (Sallittu(d, LAITESIVU_ASETA_AIKA))
    Aseta_Laitelippu(a.LiputB, LAITE_B_ASETAAIKA, Rastitettu(d, LAITESIVU_ASETA_AIKA));
}

// The settings page opens on its argument; the device defaults take the model
// first. False for an argument that names no port.
bool Avaa_Sivu(HWND d, LPARAM lParam) {
  const int n = static_cast<int>(lParam);
  if (!Kelpaa(n)) {
    EndDialog(d, 0);
    return false;
  }
  SetWindowLongPtr(d, DWLP_USER, n);
  if (n < 0) oletuslaite.Laitemalli = static_cast<std::int16_t>(-n);
  if (HWND omistaja = GetParent(d)) Sijoita_Viereen(d, omistaja, 0);
  return true;
}

// The device defaults of a connection being set up take the model's defaults
// at once; a port's settings only when the page showing them is accepted.
void Palauta_Oletukset(int n) {
  if (n < 0) Aseta_Mallin_Oletukset(Malli(n), -1);
}

// What the page shows: the settings, or a port's model defaults not yet applied.
Laiteasetukset Naytettavat(int n, bool oletukset) {
  Laiteasetukset a = Muokattava(n);
  if (oletukset && n >= 0) Mallin_Oletukset(Malli(n), a);
  return a;
}

void Avaa_Aikakoodit(HWND d) { DialogBoxParam(nullptr, "AIKAKOODIT", d, DlgAikakoodit, 0); }

// ---- Tag readers: the model's presets ----------------------------------------------------

// The values a tag reader model sets for itself. The page shows them when it
// opens; they are stored only when it is accepted.
void Tunnistinmallin_Esiasetukset(int malli, Laiteasetukset& a) {
  switch (malli) {
    case 448: case 463: case 472: case 482:
      Aseta_Laitelippu(a.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, true);
      Aseta_Laitelippu(a.LiputB, LAITE_B_TUNNISTEAIKAPC, true);
      break;
    case 470:
      Aseta_Laitelippu(a.LiputB, LAITE_B_TUNNISTEAIKAPC, true);
      break;
    case 476:
      Aseta_Laitelippu(a.LiputB, LAITE_B_TUNNISTEAIKAPC, true);
      Aseta_Laitelippu(a.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, true);
      a.Polling = 330;
      a.Koodaus_BCD = KOODAUS_BCD;
      break;
    case 487:
      Aseta_Laitelippu(a.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, true);
      a.Vakioaikakanava = 'E';
      break;
    default:
      break;
  }
}

// The vendor section of the readers whose tag coding is kept there; null for others.
const char* Koodauksen_Osio(int malli) {
  switch (malli) {
    case 461: return "OBID";
    case 475: return "Sirit";
    case 479: return "YR8700";
    case 480: return "Feibot";
    case 487: return "FEIG";
    default: return nullptr;
  }
}

}  // namespace

// ---- KELLOLAITE_PARAMETRIT ------------------------------------------------------------------

namespace {

int Nayta_Kellolaite(HWND d, int n, bool oletukset) {
  if (!Kelpaa(n)) return -1;
  const Laiteasetukset a = Naytettavat(n, oletukset);
  const int malli = Malli(n);
  const int rivi = Etsi_Laitemalli(malli);
  const std::uint16_t ominaisuudet = Mallin_Ominaisuudet(malli);
  Nayta_Nimi(d, n, true);
  Muista_Naytetyt(d, a.Offset, 0, oletukset && n >= 0);

  Salli(d, LAITESIVU_LAHTOKANAVA, false);
  Salli(d, LAITESIVU_MAALIKANAVA, false);
  Salli(d, LAITESIVU_ID, false);
  Salli(d, LAITESIVU_PORTTI, false);
  Nayta(d, LAITESIVU_CRC, false);
  switch (malli) {
    case 433: case 444:
      Salli(d, LAITESIVU_ID, true);
      break;
    case 434:
      Nayta(d, LAITESIVU_CRC, true);
      Salli(d, LAITESIVU_ID, true);
      break;
    case 443: case 446: case 449:
      Salli(d, LAITESIVU_SARAKE, false);
      break;
    case 471: case 486:
      Salli(d, LAITESIVU_PORTTI, true);
      Salli(d, LAITESIVU_KAYTA_KANAVIA, false);
      Salli(d, LAITESIVU_SARAKE, false);
      break;
    case 477: case 478:
      Salli(d, LAITESIVU_ID, true);
      Salli(d, LAITESIVU_SARAKE, false);
      break;
    default:
      break;
  }

  Nayta_Yhteiset(d, a, ominaisuudet);
  Aseta_Luku(d, LAITESIVU_SARAKE, a.Kanavasarake < 0 ? 0 : a.Kanavasarake + 1);
  Rasti(d, LAITESIVU_NETTO, a.LiputB & LAITE_B_NETTOAJAT);
  Nayta(d, LAITESIVU_NETTO, malli == 438 || malli == 439);
  Salli(d, LAITESIVU_ASETA_AIKA, (ominaisuudet & MALLI_ASETA_AIKA) != 0);

  // The ID box and AUTOMATCH under it.
  const bool id = n >= 0 ? (a.LiputA & LAITE_A_NRONKAYTTO) != 0 : nronkaytto != 0;
  const bool antaa_id = (ominaisuudet & MALLI_ANTAA_ID) != 0;
  Rasti(d, LAITESIVU_AUTOMATCH, a.LiputA & LAITE_A_NROAUTOMAATTI);
  Rasti(d, LAITESIVU_ID, antaa_id && id);
  Nayta(d, LAITESIVU_AUTOMATCH, antaa_id && id);
  return rivi;
}

}  // namespace

int Nayta_Kellolaitteen_Asetukset(HWND d, int n) { return Nayta_Kellolaite(d, n, false); }

void Lue_Kellolaitteen_Asetukset(HWND d, int n) {
  if (!Kelpaa(n)) return;
  Laiteasetukset& a = Muokattava(n);
  if (n >= 0 && Oletukset_Nakyvilla(d)) Aseta_Mallin_Oletukset(Malli(n), n);
  Lue_Yhteiset(d, n, a);
  if (Sallittu(d, LAITESIVU_SARAKE)) a.Kanavasarake = static_cast<std::int16_t>(Luku(d, LAITESIVU_SARAKE) - 1);
  const bool id = Rastitettu(d, LAITESIVU_ID);
  if (n >= 0)
    Aseta_Laitelippu(a.LiputA, LAITE_A_NRONKAYTTO, id);
  else if (Mallin_Ominaisuudet(-n) & MALLI_ANTAA_ID)
    // The general number use serves every clock connected later: a model
    // that gives no ID shows the box unticked and leaves it as it is.
    nronkaytto = id ? 1 : 0;
  Aseta_Laitelippu(a.LiputA, LAITE_A_NROAUTOMAATTI, Rastitettu(d, LAITESIVU_AUTOMATCH));
  Aseta_Laitelippu(a.LiputC, LAITE_C_PALVELUN_ALOITUS, false);
  if (Sallittu(d, LAITESIVU_NETTO)) Aseta_Laitelippu(a.LiputB, LAITE_B_NETTOAJAT, Rastitettu(d, LAITESIVU_NETTO));
}

INT_PTR DlgKellolaiteParametrit(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      if (Avaa_Sivu(d, lParam)) Nayta_Kellolaitteen_Asetukset(d, Sivun_n(d));
      return TRUE;
    case WM_COMMAND: {
      const int n = Sivun_n(d);
      switch (LOWORD(wParam)) {
        case LAITESIVU_ID:
          Nayta(d, LAITESIVU_AUTOMATCH, Rastitettu(d, LAITESIVU_ID));
          return TRUE;
        case LAITESIVU_HYVAKSY:
          Lue_Kellolaitteen_Asetukset(d, n);
          if (n >= 0) Talleta_Portin_Asetukset(n);
          EndDialog(d, 1);
          return TRUE;
        case LAITESIVU_OLETUKSET:
          Palauta_Oletukset(n);
          Nayta_Kellolaite(d, n, true);
          return TRUE;
        case LAITESIVU_AIKAKOODIT:
          Avaa_Aikakoodit(d);
          return TRUE;
        case LAITESIVU_POISTU:
        case IDCANCEL:
          EndDialog(d, 0);
          return TRUE;
        default:
          break;
      }
      break;
    }
    case WM_CLOSE:
      EndDialog(d, 0);
      return TRUE;
    default:
      break;
  }
  return FALSE;
}

// ---- TUNNISTINLAITE_PARAMETRIT ------------------------------------------------------------

namespace {

int Nayta_Tunnistinlaite(HWND d, int n, bool oletukset) {
  if (!Kelpaa(n)) return -1;
  const int malli = Malli(n);
  const int rivi = Etsi_Laitemalli(malli);
  const std::uint16_t ominaisuudet = Mallin_Ominaisuudet(malli);
  // The presets are shown on a copy: the record is left as it is until accepted.
  Laiteasetukset a = Naytettavat(n, oletukset);
  // The coding has no box here: what the record held when the page was
  // filled tells whether the tag coding dialog has set it since.
  Muista_Naytetyt(d, a.Offset, Muokattava(n).Koodaus_BCD, oletukset && n >= 0);
  Tunnistinmallin_Esiasetukset(malli, a);
  Nayta_Nimi(d, n, false);

  Salli(d, LAITESIVU_LAHTOKANAVA, false);
  Salli(d, LAITESIVU_MAALIKANAVA, false);
  Salli(d, LAITESIVU_PORTTI, false);
  Nayta(d, LAITESIVU_CRC, false);
  Nayta(d, LAITESIVU_POLLAUS, false);
  Salli(d, LAITESIVU_POLLAUS, false);
  SetDlgItemText(d, LAITESIVU_SARAKE_OTSIKKO, "Aikakanavan tunnus on sarakkeella");
  bool sarake = a.Kanavasarake >= 0;
  Aseta_Luku(d, LAITESIVU_SARAKE, a.Kanavasarake + 1);
  switch (malli) {
    case 441:
      Nayta(d, LAITESIVU_CRC, true);
      Salli(d, LAITESIVU_TUPLAESTO, false);
      break;
    case 448: case 463: case 482:
      Salli(d, LAITESIVU_LAHTOKANAVA, true);
      Salli(d, LAITESIVU_MAALIKANAVA, true);
      Salli(d, LAITESIVU_PORTTI, true);
      break;
    case 457:
      Nayta(d, LAITESIVU_POLLAUS, true);
      Salli(d, LAITESIVU_POLLAUS, true);
      Rasti(d, LAITESIVU_POLLAUS, a.LiputC & LAITE_C_URTIME_KYSELY);
      break;
    case 458:
      Salli(d, LAITESIVU_LAHTOKANAVA, true);
      Salli(d, LAITESIVU_MAALIKANAVA, true);
      Nayta(d, LAITESIVU_CRC, true);
      break;
    case 460: case 461: case 487:
      sarake = true;
      break;
    case 464: case 466:
      sarake = true;
      Aseta_Luku(d, LAITESIVU_SARAKE, 10);
      SetDlgItemText(d, LAITESIVU_SARAKE_OTSIKKO, "Aikakanavan tiedon järjestysnumero");
      break;
    case 472: case 476:
      Salli(d, LAITESIVU_PORTTI, true);
      break;
    default:
      break;
  }
  // The box is not read back; its label goes with it.
  Nayta(d, LAITESIVU_SARAKE, sarake);
  Nayta(d, LAITESIVU_SARAKE_OTSIKKO, sarake);

  Nayta_Yhteiset(d, a, ominaisuudet);
  Rasti(d, LAITESIVU_LUKUAIKA, a.LiputA & LAITE_A_LUKUAJANKAYTTO);
  Rasti(d, LAITESIVU_AUTOMATCH, a.LiputA & LAITE_A_TUNNISTEAUTOMAATTI);
  Nayta(d, LAITESIVU_ASETA_AIKA, (ominaisuudet & MALLI_ASETA_AIKA) != 0);
  return rivi;
}

}  // namespace

int Nayta_Tunnistinlaitteen_Asetukset(HWND d, int n) { return Nayta_Tunnistinlaite(d, n, false); }

void Lue_Tunnistinlaitteen_Asetukset(HWND d, int n) {
  if (!Kelpaa(n)) return;
  Laiteasetukset& a = Muokattava(n);
  // What the page showed of the model's defaults and presets without a box
  // of its own (the tag coding and positions), unless the tag coding dialog
  // has set the coding since.
  const std::uint8_t koodaus = a.Koodaus_BCD;
  if (n >= 0 && Oletukset_Nakyvilla(d)) Aseta_Mallin_Oletukset(Malli(n), n);
  Tunnistinmallin_Esiasetukset(Malli(n), a);
  if (koodaus != Naytetty_Koodaus(d)) a.Koodaus_BCD = koodaus;
  Lue_Yhteiset(d, n, a);
  Aseta_Laitelippu(a.LiputA, LAITE_A_NRONKAYTTO, true);
  Aseta_Laitelippu(a.LiputA, LAITE_A_LUKUAJANKAYTTO, Rastitettu(d, LAITESIVU_LUKUAIKA));
  Aseta_Laitelippu(a.LiputA, LAITE_A_TUNNISTEAUTOMAATTI, Rastitettu(d, LAITESIVU_AUTOMATCH));
  Aseta_Laitelippu(a.LiputC, LAITE_C_URTIME_KYSELY,
                   Sallittu(d, LAITESIVU_POLLAUS) && Rastitettu(d, LAITESIVU_POLLAUS));
}

INT_PTR DlgTunnistinlaiteParametrit(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      if (Avaa_Sivu(d, lParam)) Nayta_Tunnistinlaitteen_Asetukset(d, Sivun_n(d));
      return TRUE;
    case WM_COMMAND: {
      const int n = Sivun_n(d);
      switch (LOWORD(wParam)) {
        case LAITESIVU_HYVAKSY: {
          Lue_Tunnistinlaitteen_Asetukset(d, n);
          if (n >= 0) Talleta_Portin_Asetukset(n);
          if (const char* osio = Koodauksen_Osio(Malli(n))) Talleta_Koodausasetukset(osio, Muokattava(n));
          EndDialog(d, 1);
          return TRUE;
        }
        case LAITESIVU_OLETUKSET:
          Palauta_Oletukset(n);
          Nayta_Tunnistinlaite(d, n, true);
          return TRUE;
        case LAITESIVU_AIKAKOODIT:
          Avaa_Aikakoodit(d);
          return TRUE;
        case LAITESIVU_TRANSPONDER:
          DialogBoxParam(nullptr, "TRANSPONDER_SETUP", d, DlgTransponderSetup, n >= 0 ? n : -1);
          return TRUE;
        case LAITESIVU_SAANNOT:
          DialogBoxParam(nullptr, "HIENOSAATO", d, DlgHienosaato, 0);
          return TRUE;
        case LAITESIVU_POISTU:
        case IDCANCEL:
          EndDialog(d, 0);
          return TRUE;
        default:
          break;
      }
      break;
    }
    case WM_CLOSE:
      EndDialog(d, 0);
      return TRUE;
    default:
      break;
  }
  return FALSE;
}

// ---- Choosing the page --------------------------------------------------------------------

int Avaa_Laitteen_Asetussivu(HWND omistaja, int n) {
  if (!Kelpaa(n)) return -1;
  const std::uint16_t ominaisuudet = Mallin_Ominaisuudet(Malli(n));
  INT_PTR tulos;
  if (ominaisuudet & MALLI_WEBPALVELU)
    tulos = DialogBoxParam(nullptr, "WEBSERVICE_PARAM", omistaja, DlgWebserviceParam, n);
  else if (ominaisuudet & MALLI_TUNNISTIN)
    tulos = DialogBoxParam(nullptr, "TUNNISTINLAITE_PARAMETRIT", omistaja, DlgTunnistinlaiteParametrit, n);
  else if (ominaisuudet & MALLI_AJANOTTOKELLO)
    tulos = DialogBoxParam(nullptr, "KELLOLAITE_PARAMETRIT", omistaja, DlgKellolaiteParametrit, n);
  else
    return -1;
  return tulos == 1 ? 1 : 0;
}
