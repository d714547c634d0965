/*
 * Runs the mass-start dialog. The operator ticks classes, a start moment reaches the time field
 * from the clock, an impulse or the keyboard, and accepting it starts those classes and sends the
 * same order to the other PCs. DlgYhteislahto hands each button to a helper, and the helpers read
 * the ticked classes afresh from the buttons instead of keeping a list. The two option boxes are
 * mirrored in globals that outlive the dialog, so they must be copied from the controls before
 * use. The same ticks also feed the printed, HTML and photo-finish start lists.
 */
#include "frame/yhteislahto.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "classes/valintadialogit.h"
#include "devices/kuvasanomat.h"
#include "devices/lynxlista.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/html_lahtolista.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/loki.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "platform/system.h"
#include "racedata/yhteiset.h"
#include "results/lahtolistat.h"
#include "timing/kisakello.h"
#include "timing/yhteislahdot.h"

// The value -1 means undecided: WM_INITDIALOG turns it into 0 for a backyard race and 1 for
// others, and a later opening keeps whatever was stored last.
int yhteislahdon_nollaus = -1;
int yhteislahdon_vain_lahtemattomat = 0;

namespace {

constexpr int VIESTIN_OSA_TILARIVILLA = 4;  // the last (fifth) part

bool Ruksattu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// The option boxes have no handler of their own, so Hae and Hyvaksy call this before they use the
// globals. A tick changed without either of them is forgotten when the dialog closes.
void Talleta_Ruudut(HWND d) {
  yhteislahdon_nollaus = Ruksattu(d, YL_NOLLAA_MAALI) ? 1 : 0;
  yhteislahdon_vain_lahtemattomat = Ruksattu(d, YL_VAIN_LAHTEMATTOMAT) ? 1 : 0;
}

// Entry 0 of the class table is read for a race-wide setting; the classes themselves are numbered
// from 1. Without a table the answer is false.
bool Backyard() { return sarjat != nullptr && sarjat[0].Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA; }

// Every competitor of the class: its own, or a combined class's member set.
template <typename F>
void Sarjan_Kilpailijat(int sarja, F f) {
  // Members of a combined class keep their own ClassID, so comparing it with the combined class
  // would miss them. The membership test takes the table position i instead.
  const bool virtuaali = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    // Empty places and records with ClassID below 1 are passed over, so f can take its record by
    // reference.
    if (k == nullptr || k->ClassID < 1) continue;
    if (virtuaali ? Kuuluu_Virtuaalisarjaan(sarja, i) != 0 : k->ClassID == sarja) f(i, *k);
  }
}

// Shows what an accept would meet, without changing a competitor.
void Hae(HWND d) {
  Talleta_Ruudut(d);
  int kaikki = 0, poissa = 0, lahteneet = 0, maalissa = 0;
  for (int s : Merkityt_Sarjapainikkeet(d, YL_MALLI)) {
    Sarjan_Kilpailijat(s, [&](int, const Kilpailija& k) {
      if (Backyard()) {
        // Backyard runners start again lap after lap, so an earlier start time does not leave them
        // out here; the flag TILA_YRITYKSET_TAYNNA does.
        if (k.Flags & TILA_YRITYKSET_TAYNNA) return;
      } else if (yhteislahdon_vain_lahtemattomat && (k.Flags & TILA_TODELLINEN_LAHTOAIKA)) {
        return;
      }
      ++kaikki;
      if (k.Flags & (TILA_DNS | TILA_NPS)) ++poissa;
      if (k.Flags & TILA_TODELLINEN_LAHTOAIKA) ++lahteneet;
      if (k.Finishtime > 0) ++maalissa;
    });
  }
  char t[40];
  // Competitors flagged TILA_DNS or TILA_NPS stay in the bracketed total: 20 found with 3 of them
  // absent shows 17/(20).
  std::snprintf(t, sizeof t, "%d/(%d)", kaikki - poissa, kaikki);
  SetDlgItemText(d, YL_LAHTIJAT, t);
  std::snprintf(t, sizeof t, "%d", lahteneet);
  SetDlgItemText(d, YL_LAHTENEET, t);
  // The two warnings only inform and leave the accept button as it was. The second one is left out
  // when competitors with a start time were already filtered away.
  if (maalissa > 0 && yhteislahdon_nollaus) MessageBox(d, "Tarkista maaliajan nollaus", "Varmista", MB_ICONSTOP);
  if (lahteneet > 0 && !yhteislahdon_vain_lahtemattomat)
    MessageBox(d, "Onkohan varmasti uusintalähtö?", "Varmista", MB_ICONSTOP);
}

// The raw text is logged before it is parsed, so a rejected text leaves a trace too. The classes
// are started here first, and the message then carries the same text, options and classes.
// WM_CLOSE can also lead here.
void Hyvaksy(HWND d) {
  const std::string teksti = Lahtoaikakentan_Teksti(d, YL_AIKA);
  Kirjoita_Lokiin("MassStart:", teksti.c_str());
  Talleta_Ruudut(d);
  std::int32_t aika = 0;
  if (!Lue_Lahtoaikateksti(teksti.c_str(), &aika)) {
    // Without digits the field would start at midnight: nothing is started.
    Ilmoita_Lahtoaika_Ilman_Numeroita();
    return;
  }
  const std::vector<int> luokat = Merkityt_Sarjapainikkeet(d, YL_MALLI);
  int yhteensa = 0;
  for (int s : luokat) yhteensa += Aseta_Sarjan_Yhteislahto(s, aika, yhteislahdon_nollaus, yhteislahdon_vain_lahtemattomat);
  Laheta_Yhteislahtosanoma(
      Yhteislahtosanoma(teksti.c_str(), yhteislahdon_nollaus, yhteislahdon_vain_lahtemattomat, luokat));
  char t[24];
  std::snprintf(t, sizeof t, "%d ", yhteensa);
  SetDlgItemText(d, YL_LAHTIJAT, t);
  Aseta_Tilarivin_Teksti_Varilla("Lähtöajat merkattu", VIESTIN_OSA_TILARIVILLA, SBT_POPOUT, RGB(0, 255, 0));
  tilarivin_viestilaskuri = 10;
  // Stays off until the time text changes again, so a second press cannot accept the same moment
  // twice.
  EnableWindow(GetDlgItem(d, YL_HYVAKSY), FALSE);
}

void Vaihda_Lajisuodatin(HWND d) {
  int valinta = (Ruksattu(d, YL_YKSILOSARJAT) ? NAYTA_YKSILOSARJAT : 0) | (Ruksattu(d, YL_JOUKKUEET) ? NAYTA_JOUKKUEET : 0);
  // One kind of class must stay visible. Unticking the last box falls back to teams, so unticking
  // the teams box when it stands alone ticks it again at once.
  if (valinta == 0) {
    valinta = NAYTA_JOUKKUEET;
    CheckDlgButton(d, YL_JOUKKUEET, BST_CHECKED);
  }
  sarjalajien_valinta = valinta;
  Rakenna_Sarjapainikkeet_Uudelleen(d, YL_MALLI, 10, 140, 0, 0);
}

void Merkkaa_Kaikki(HWND d) {
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (GetDlgItem(d, YL_MALLI + s) != nullptr) CheckDlgButton(d, YL_MALLI + s, BST_CHECKED);
}

// The camera gets one of two formats, and their writers take different lists: the XML writer gets
// class numbers ended by 0, the event file writer gets competitor positions ended by -1.
void Kameran_Lahtolista(HWND d) {
  char polku[MAX_PATH + 1] = "";
  bool xml = false;
  if (!Valitse_Maalikameratiedosto(d, polku, sizeof polku, &xml)) return;
  const std::vector<int> luokat = Merkityt_Sarjapainikkeet(d, YL_MALLI);
  int rivit = 0;
  if (xml) {
    std::vector<std::int16_t> lista(luokat.begin(), luokat.end());
    lista.push_back(0);
    rivit = Kirjoita_Meet_XML(lista.data(), polku, 1);
  } else {
    std::vector<std::int16_t> kilpailijat_;
    // The event class is the first ticked class unless a combined class with members is ticked; of
    // several such, the last one stays. Ticking 3, 7 and a combined 12 with members gives 12. With
    // nothing ticked it stays 0 and no event is written.
    int tapahtuma = luokat.empty() ? 0 : luokat.front();
    for (int s : luokat) {
      bool jasenia = false;
      Sarjan_Kilpailijat(s, [&](int i, const Kilpailija&) {
        kilpailijat_.push_back(static_cast<std::int16_t>(i));
        jasenia = true;
      });
      if (jasenia && Sarjan_Tyyppi(sarjat[s]) == SARJATYYPPI_VIRTUAALI) tapahtuma = s;
    }
    kilpailijat_.push_back(-1);
    // One heat for all: the camera numbers it 500 plus the event class.
    if (tapahtuma > 0) rivit = Kirjoita_Maalikameran_Evt(kilpailijat_.data(), polku, LYNX_LISAA, 1, 0, tapahtuma);
  }
  if (rivit == LYNX_KIRJOITUSVIRHE) {
    Ilmoita_Kirjoitusvirhe(d, polku);
    return;
  }
  char t[32];
  std::snprintf(t, sizeof t, "evt +%d", rivit);
  SetDlgItemText(d, YL_LAHTENEET, t);
}

}  // namespace

void Laheta_Yhteislahtosanoma(const std::string& sanoma) {
  if (!yhteys_auki) return;
  Kirjoita_Verkkoon_Heti(1, static_cast<int>(sanoma.size()), sanoma.c_str());
}

void Tulosta_Sarjojen_Lahtolistat(const std::vector<int>& luokat) {
  if (luokat.empty()) return;
  std::vector<std::uint16_t> lista(luokat.begin(), luokat.end());
  // The end mark is 0xFFFF because this list is unsigned; the HTML writer below takes signed
  // numbers ended by -1.
  lista.push_back(0xFFFF);
  Tulosta_Lahtolistat(lista.data(), 1, Startlistmodel, 0);
  Lopeta_Tulostustyo();
}

void Kirjoita_Sarjojen_HTML_Lahtolista(HWND dialogi, const std::vector<int>& luokat) {
  if (luokat.empty()) return;
  char hakemisto[MAX_PATH + 1] = "";
  // Falls back to kansio when the settings file has no such key.
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, hakemisto, sizeof hakemisto, ini_polku);
  char polku[MAX_PATH + 1] = "";
  if (Kysy_Tallennustiedosto(dialogi, hakemisto, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku,
                             "HTML-files(*.htm;*.html)\0*.htm;*.html\0\0") != 0)
    return;
  // A negative handle means the file was not created. Writing is then skipped, and the check at
  // the end reports it.
  int tiedosto = Luo_Tulostiedosto(polku);
  if (tiedosto >= 0) {
    std::vector<std::int16_t> lista(luokat.begin(), luokat.end());
    lista.push_back(-1);
    Kirjoita_Lahtolista_HTML(&tiedosto, 1, lista.data(), nullptr, 0, nullptr);
    Sulje_Tulostiedosto(tiedosto, nullptr);
  }
  // The operator would otherwise wait for a list that never came.
  if (tiedosto < 0 || Tulostiedoston_Virhe() != 0) Ilmoita_Kirjoitusvirhe(dialogi, polku);
}

void Ilmoita_Kirjoitusvirhe(HWND dialogi, const char* polku) {
  char viesti[MAX_PATH + 64];
  std::snprintf(viesti, sizeof viesti, "Tiedostoa %s ei voi kirjoittaa", polku);
  MessageBox(dialogi, viesti, "Virhe", MB_OK | MB_ICONSTOP);
}

// The path buffer goes in with a suggested name and comes back with the chosen path, so it needs
// room for a full path.
bool Valitse_Maalikameratiedosto(HWND dialogi, char* polku, std::size_t koko, bool* xml) {
  std::string hakemisto = Maalikamera_Kansio[0] != '\0' ? Maalikamera_Kansio : kansio;
  // An empty folder stays empty, since a separator alone would point to the root.
  if (!hakemisto.empty() && hakemisto.back() != PATH_SEPARATOR) hakemisto += PATH_SEPARATOR;
  *xml = Maalikamera_XMLformat != 0;
  if (*xml) {
    std::snprintf(polku, koko, "meet.meetxml");
    return Kysy_Tallennustiedosto(dialogi, hakemisto.c_str(), "meetxml", "Minne XML tehdään", polku,
                                  "meetxml-files\0*.meetxml\0\0") == 0;
  }
  std::snprintf(polku, koko, "lynx.evt");
  return Kysy_Uusi_Tallennustiedosto(dialogi, hakemisto.c_str(), "evt", "Minne maalikameran input-tiedosto", polku,
                                     "evt-files\0*.evt\0\0") == 0;
}

INT_PTR DlgYhteislahto(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Keskita_Ikkuna(d, GetParent(d));
      if (yhteislahdon_nollaus < 0) yhteislahdon_nollaus = Backyard() ? 0 : 1;
      CheckDlgButton(d, YL_NOLLAA_MAALI, yhteislahdon_nollaus ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(d, YL_VAIN_LAHTEMATTOMAT, yhteislahdon_vain_lahtemattomat ? BST_CHECKED : BST_UNCHECKED);
      lahtoikkuna = d;
      // The EN_CHANGE of the time field turns the button on, so nothing can be accepted before a
      // time has been entered.
      EnableWindow(GetDlgItem(d, YL_HYVAKSY), FALSE);
      CheckDlgButton(d, YL_YKSILOSARJAT, (sarjalajien_valinta & NAYTA_YKSILOSARJAT) ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(d, YL_JOUKKUEET, (sarjalajien_valinta & NAYTA_JOUKKUEET) ? BST_CHECKED : BST_UNCHECKED);
      Luo_Sarjapainikkeet(d, YL_MALLI, 10, 140, 0, 0, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case YL_START: Nayta_Lahtohetki(d, YL_AIKA, Lue_Kisakello('@'), LAHTOHETKI_START); return TRUE;
        // An impulse comes as a command whose lParam is the time itself, not a control handle.
        case LAHTOIMPULSSI:
          Nayta_Lahtohetki(d, YL_AIKA, static_cast<std::int32_t>(lParam), LAHTOHETKI_IMPULSSI);
          return TRUE;
        case YL_AIKA:
          if (HIWORD(wParam) == EN_CHANGE) EnableWindow(GetDlgItem(d, YL_HYVAKSY), TRUE);
          return TRUE;
        case YL_HAE: Hae(d); return TRUE;
        case YL_HYVAKSY: Hyvaksy(d); return TRUE;
        case YL_YKSILOSARJAT:
        case YL_JOUKKUEET: Vaihda_Lajisuodatin(d); return TRUE;
        case YL_MERKKAA_KAIKKI: Merkkaa_Kaikki(d); return TRUE;
        case YL_NAYTA_KAIKKI: Rakenna_Sarjapainikkeet_Uudelleen(d, YL_MALLI, 10, 140, 0, 1); return TRUE;
        case YL_LAHTOLISTA: Tulosta_Sarjojen_Lahtolistat(Merkityt_Sarjapainikkeet(d, YL_MALLI)); return TRUE;
        case YL_HTML: Kirjoita_Sarjojen_HTML_Lahtolista(d, Merkityt_Sarjapainikkeet(d, YL_MALLI)); return TRUE;
        case YL_KAMERA: Kameran_Lahtolista(d); return TRUE;
        case IDCANCEL:
        case YL_SULJE:
          // WM_CLOSE is posted and handled later, so the window is withdrawn from impulses already
          // here.
          if (lahtoikkuna == d) lahtoikkuna = nullptr;
          PostMessage(d, WM_CLOSE, 0, 0);
          return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      // A time that was entered but not accepted can still start the classes, by the same route as
      // the button, before the dialog ends.
      if (Kysy_Lahtoaikojen_Hyvaksynta(d, YL_AIKA, YL_HYVAKSY)) Hyvaksy(d);
      // Closed from the caption too: no start impulse goes to a closed window.
      if (lahtoikkuna == d) lahtoikkuna = nullptr;
      EndDialog(d, 0);
      return TRUE;
    default: return FALSE;
  }
}
