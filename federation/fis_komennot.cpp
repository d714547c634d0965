/*
 * Runs the dialog that composes live FIS commands and events for one class and sends them. Opening
 * it picks the class from the left or right side of the shared fis_live state and fills the
 * fields. Choosing a template puts its expanded text in the command field, and looking up a bib
 * fills in the competitor's data and expands the chosen event again. Sending wraps that text in a
 * message that goes to the connection or, without one, to the backup file. Closing writes the
 * sequence counter and the race date back to the class. Lookup, sending and closing all depend on
 * komentojen_sarja, where 0 means no usable class.
 */
#include "federation/fis_komennot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "federation/fis_yhteys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_parhaat.h"
#include "splits/valiaikahaut.h"

namespace {

// The class the dialog was opened for (the dialog is modal: one at a time).
int komentojen_sarja = 0;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, FISK_TILA, teksti); }

// LB_GETCURSEL gives a negative value when nothing is selected; that becomes an empty string,
// which Laajenna_Valittu takes as nothing to expand.
std::string Valittu_Avain(HWND d, int lista) {
  const LRESULT i = SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return {};
  return Listaruudun_Teksti(d, lista, static_cast<int>(i));
}

// The chosen template expanded into the command text; a failed expansion
// leaves the text as it was.
void Laajenna_Valittu(HWND d, int lista) {
  const std::string avain = Valittu_Avain(d, lista);
  if (avain.empty()) return;
  char teksti[FIS_MALLIN_KOKO];
  const char* osio = lista == FISK_KOMENNOT ? "FIS_COMMANDS" : "FIS_EVENTS";
  if (Laajenna_Fis_Malli(teksti, sizeof teksti, d, osio, avain.c_str()) >= 0) SetDlgItemText(d, FISK_KOMENTO, teksti);
}

void Tayta_Avaimet(HWND d, int lista, const char* osio) {
  // Key names NUL-separated, a second NUL at the end.
  char avaimet[1024 + 2] = {};
  // A null key name makes the call return the names of all keys in the section instead of one
  // value. The size passed is two less than the zeroed buffer, so the list stays double-terminated
  // even when it is full.
  GetPrivateProfileString(osio, nullptr, "", avaimet, 1024, ini_polku);
  Tayta_Lista_Merkkijonoista(d, lista, avaimet, LB_ADDSTRING);
}

void Aikakenttaan(HWND d, int kentta, std::int32_t aika) {
  SetDlgItemText(d, kentta, Aika_Tekstiksi_Kaksoispistein(aika, Tarkkuus).c_str());
}

// A nonzero `puoli` selects the right side, zero the left. Negative counters are raised to 0 in
// fis_live itself, not just on screen, and the sequence number is shown even if the class is then
// refused.
void Alusta(HWND d, LPARAM puoli) {
  if (fis_live.sekvenssi_vasen < 0) fis_live.sekvenssi_vasen = 0;
  if (fis_live.sekvenssi_oikea < 0) fis_live.sekvenssi_oikea = 0;
  const bool oikea = puoli != 0;
  SetDlgItemInt(d, FISK_SEKVENSSI, static_cast<UINT>(oikea ? fis_live.sekvenssi_oikea : fis_live.sekvenssi_vasen),
                TRUE);
  const int codex = oikea ? fis_live.codex_oikea : fis_live.codex_vasen;
  const int sarja = oikea ? fis_live.sarja_oikea : fis_live.sarja_vasen;
  // Cleared before the checks, so after a refusal the dialog stays open but lookup, sending and
  // closing cannot touch a class left from an earlier opening.
  komentojen_sarja = 0;
  // The class number must pass Sarja_Kelpaa before it is used as an index into sarjat.
  if (codex < 1 || sarja < 1 || !Sarja_Kelpaa(sarja)) {
    Tila(d, "No codex or no class");
    return;
  }
  if (HWND omistaja = GetParent(d)) Sijoita_Alle(d, omistaja);
  komentojen_sarja = sarja;
  CheckDlgButton(d, FISK_YHDISTETTY, fis_live.yhdistetty ? BST_CHECKED : BST_UNCHECKED);
  Tayta_Avaimet(d, FISK_KOMENNOT, "FIS_COMMANDS");
  Tayta_Avaimet(d, FISK_TAPAHTUMAT, "FIS_EVENTS");
  const Sarja& s = sarjat[sarja];
  // Only sprints have a heat and a run that follows the round: 1, 2 or 3 for the three heat levels
  // and Q for the rest. Other disciplines get an empty heat and run 1.
  if (s.Sporttype_Discipline == ALALAJI_SPRINTTI) {
    SetDlgItemInt(d, FISK_HEAT, s.Heat, FALSE);
    switch (Sarjan_Eran_Taso(s)) {
      case ERATASO_ALKUERA: SetDlgItemText(d, FISK_RUN, "1"); break;
      case ERATASO_VALIERA: SetDlgItemText(d, FISK_RUN, "2"); break;
      case ERATASO_FINAALI: SetDlgItemText(d, FISK_RUN, "3"); break;
      default: SetDlgItemText(d, FISK_RUN, "Q"); break;
    }
  } else {
    SetDlgItemText(d, FISK_HEAT, "");
    SetDlgItemText(d, FISK_RUN, "1");
  }
  SetDlgItemInt(d, FISK_YEAR, s.Racedate_Year, FALSE);
  SetDlgItemInt(d, FISK_MONTH, s.Racedate_Month, FALSE);
  SetDlgItemInt(d, FISK_DAY, s.Racedate_Day, FALSE);
  SetDlgItemInt(d, FISK_CODEX, s.Codex, FALSE);
  SetDlgItemText(d, FISK_LUOKKA, Kentan_Teksti(s.Class, sizeof s.Class).c_str());
  SetDlgItemText(d, FISK_LUOKAN_NIMI, Kentan_Teksti(s.Classname, sizeof s.Classname).c_str());
}

// The competitor of the codex with the bib, classes limited out skipped; -1 none.
int Etsi_Numerolla(int codex, int bib) {
  // The same bib can occur in several classes, so the codex must match too; if several competitors
  // still fit, the lowest slot wins. The class is validated before sarjat is indexed with it.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->Bib != bib || !Sarja_Kelpaa(k->ClassID)) continue;
    const Sarja& s = sarjat[k->ClassID];
    if (Sarja_Rajattu(s) || s.Codex != codex) continue;
    return i;
  }
  return -1;
}

void Hae(HWND d) {
  if (komentojen_sarja < 1) return;
  const int bib = static_cast<int>(GetDlgItemInt(d, FISK_BIB, nullptr, TRUE));
  const int karsina = Etsi_Numerolla(sarjat[komentojen_sarja].Codex, bib);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) {
    SetDlgItemText(d, FISK_NIMI, "Not found");
    return;
  }
  // Both conditions are needed: the FIS check flag must be set and the code field must read as a
  // number of at least 1.
  if ((k->Flags & TILA_FIS_TARKISTUS) == 0 || Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode) < 1) {
    SetDlgItemText(d, FISK_NIMI, "Not FIS-active");
    return;
  }
  SetDlgItemInt(d, FISK_RANK, static_cast<UINT>(k->Rank), TRUE);
  SetDlgItemText(d, FISK_NIMI, Kentan_Teksti(k->Name, sizeof k->Name).c_str());
  // The competitor's own class keeps its splits and its best times.
  const int sarja = k->ClassID;
  const Sarja& s = sarjat[sarja];
  // The field counts points from 1 and the table from 0, so 2 reads row 1. An empty field gives 0,
  // which selects the final time further down.
  const int inter = static_cast<int>(GetDlgItemInt(d, FISK_INTER, nullptr, TRUE));
  if (inter >= 1) {
    // The table has a fixed number of rows whatever the class's count says.
    const int pisteita = std::min<int>(s.Intermedpoints, VALIAIKAPISTERIVEJA);
    // With two points in the class, entering 3 fails here (2 < 2 is false). The field then goes
    // back to 0, so the next lookup uses the final time.
    if (inter - 1 < pisteita && s.IntermedTable != nullptr) {
      char matka[16];
      Matka_Tekstiksi(matka, (s.LiputA & SARJA_A_MATKAT_METREINA) != 0, s.IntermedTable[inter - 1].Matka);
      SetDlgItemText(d, FISK_MATKA, matka);
      const std::int32_t aika = Anna_Valiaikapisteen_Kellonaika(karsina, inter - 1);
      if (aika < 1) {
        SetDlgItemText(d, FISK_TIME, "");
        SetDlgItemText(d, FISK_DIFF, "");
      } else {
        int kuka = -1;
        const std::int32_t paras = Paras_Valiaika(sarja, inter - 1, &kuka);
        Aikakenttaan(d, FISK_TIME, aika);
        // A best time of EI_AIKAA means there is none yet, and the gap is then 0. Otherwise a time
        // of 1250 against a best of 1200 gives 50, and the leader gets 0.
        Aikakenttaan(d, FISK_DIFF, paras < EI_AIKAA ? aika - paras : 0);
      }
    } else {
      Tila(d, "Intermediate point don't exist!");
      SetDlgItemInt(d, FISK_INTER, 0, FALSE);
      return;  // the status stays in sight
    }
    // The expansion is handed the dialog itself, so it comes after the fields have been filled.
    // With no event selected it changes nothing.
    return Laajenna_Valittu(d, FISK_TAPAHTUMAT);
  }
  SetDlgItemText(d, FISK_MATKA, "");
  if (k->Totaltime >= 1) {
    std::int16_t kuka = -1;
    const std::int32_t paras = Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja), &kuka);
    Aikakenttaan(d, FISK_TIME, k->Totaltime);
    // The final time also requires the best to be at least 1, so a missing best gives a gap of 0
    // and not the whole time.
    Aikakenttaan(d, FISK_DIFF, paras >= 1 && paras < EI_AIKAA ? k->Totaltime - paras : 0);
  } else {
    SetDlgItemText(d, FISK_TIME, "");
    SetDlgItemText(d, FISK_DIFF, "");
  }
  Laajenna_Valittu(d, FISK_TAPAHTUMAT);
}

void Laheta(HWND d) {
  if (komentojen_sarja < 1) {
    Tila(d, "No codex or no class");
    return;
  }
  const int luokan_codex = sarjat[komentojen_sarja].Codex;
  const int codex = luokan_codex == fis_live.codex_vasen ? fis_live.codex_vasen : fis_live.codex_oikea;
  // Another race's codex must not carry this race's commands.
  if (codex < 1) {
    Tila(d, "Codex missing");
    return;
  }
  char teksti[FISK_KOMENNON_PITUUS + 1] = {};
  // Text beyond FISK_KOMENNON_PITUUS characters is cut off; the extra byte holds the terminator.
  GetDlgItemText(d, FISK_KOMENTO, teksti, sizeof teksti);
  // Nothing to send spends no sequence number.
  if (teksti[0] == '\0') return;

  const std::string sanoma = Fis_Sanoma(codex, teksti);
  // The route follows fis_live.yhdistetty; the check box only displays the state and is not read
  // here.
  if (fis_live.yhdistetty) {
    std::string vastaus;
    const int tulos = Laheta_Fis_Teksti(d, sanoma, 0, &vastaus);
    if (tulos < 0) {
      Tila(d, "No response from FIS");
      CheckDlgButton(d, FISK_YHDISTETTY, BST_UNCHECKED);
    } else {
      Tila(d, vastaus.c_str());
    }
  } else {
    Tila(d, "No connection");
    // Written as it is: the text goes to the file, never through a format.
    Kirjoita_Fis_Varatiedostoon(codex, sanoma.c_str(), d);
  }
  const bool vasen = codex == fis_live.codex_vasen;
  // Shown again because sending may have advanced the counter. The field must be current, since
  // Sulje stores its value in the class.
  SetDlgItemInt(d, FISK_SEKVENSSI, static_cast<UINT>(vasen ? fis_live.sekvenssi_vasen : fis_live.sekvenssi_oikea),
                TRUE);
}

void Sulje(HWND d) {
  // After a refused opening the class is 0, so the unfilled fields are not written anywhere.
  if (komentojen_sarja >= 1 && Sarja_Kelpaa(komentojen_sarja)) {
    Sarja& s = sarjat[komentojen_sarja];
    s.Live_Laskuri = static_cast<std::uint16_t>(GetDlgItemInt(d, FISK_SEKVENSSI, nullptr, FALSE));
    BOOL v = FALSE, k = FALSE, p = FALSE;
    const UINT vuosi = GetDlgItemInt(d, FISK_YEAR, &v, FALSE);
    const UINT kuukausi = GetDlgItemInt(d, FISK_MONTH, &k, FALSE);
    const UINT paiva = GetDlgItemInt(d, FISK_DAY, &p, FALSE);
    // An emptied or impossible date is not stored over the class's own.
    const bool kelpaa = v && k && p && vuosi >= 1 && vuosi <= 9999 && kuukausi >= 1 && kuukausi <= 12 && paiva >= 1 &&
                        paiva <= 31;
    // An unchanged date is skipped, so merely closing the dialog reports no race date change. All
    // three parts are stored before the change is reported.
    if (kelpaa && (vuosi != s.Racedate_Year || kuukausi != s.Racedate_Month || paiva != s.Racedate_Day)) {
      s.Racedate_Year = static_cast<std::uint16_t>(vuosi);
      s.Racedate_Month = static_cast<std::uint8_t>(kuukausi);
      s.Racedate_Day = static_cast<std::uint8_t>(paiva);
      // Saved with the race and, where records are shared, sent to the peers.
      Sarjan_Kentta_Muuttui(komentojen_sarja, SARJAKENTTA_RACEDATE);
    }
  }
  komentojen_sarja = 0;
  EndDialog(d, 1);
}

}  // namespace

// The side arrives in lParam of WM_INITDIALOG and goes straight to Alusta, so the caller must pass
// it when creating the dialog.
INT_PTR DlgFisKomennot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case FISK_KOMENNOT:
        case FISK_TAPAHTUMAT:
          // List boxes send other notifications as well; only a changed selection may replace the
          // command text, which could have been edited by hand.
          if (HIWORD(wParam) == LBN_SELCHANGE) Laajenna_Valittu(dialogi, LOWORD(wParam));
          return TRUE;
        case FISK_HAE:
        // Enter arrives as IDOK, so pressing it after typing a bib looks the competitor up and
        // does not close the dialog.
        case IDOK:
          Hae(dialogi);
          return TRUE;
        case FISK_LAHETA:
          Laheta(dialogi);
          return TRUE;
        case FISK_SULJE:
        // Esc and the close box take the same path as the close button, so they too store the
        // counter and the date; there is no exit that discards them.
        case IDCANCEL:
          Sulje(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
