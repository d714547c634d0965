/*
 * Runs a dialog that updates the competitors from an athlete list file and looks up single
 * athletes on the web. For the list, Paivita moves the screen's choices into urheilijalista,
 * checks the file, resets the points and hands over to the list reader. For the web, Hae_Verkosta
 * starts a detached thread that fetches the page and posts it back as WM_PISTEHAKU_VASTAUS, and
 * Kasittele_Vastaus spreads it over the fields. Two locks split the shared state: http_lukko
 * covers the session and web settings, and the one in Hakutila covers the window handle.
 * Irrota_Haku has to run before the window is gone.
 */
#include "federation/pistehaku.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "competitors/urheilijakortti.h"
#include "devices/valitys.h"
#include "federation/urheilijalistat.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/winhttp.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/merkisto.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/xml_jasennin.h"
#include "racedata/yhteiset.h"

// Replaced and read under http_lukko, because a search thread may be starting while the dialog is
// opened again.
Fis_Verkkoasetukset fis_verkkoasetukset;

namespace {

// The most nodes taken from one answer; Kasittele_Vastaus keeps an array of this size on its
// stack.
constexpr int XML_SOLMUJA = 100;

// Guards the kept session and the web settings; never held across a transfer,
// so leaving the dialog does not wait on the network.
std::mutex http_lukko;
HINTERNET fis_istunto = nullptr;  // kept between searches, closed on leaving the dialog

// What a search's worker may still reach: the dialog to post to, cleared when
// the dialog goes. The worker is not waited for; its answer is then dropped.
struct Hakutila {
  std::mutex lukko;
  HWND dialogi = nullptr;
};
std::shared_ptr<Hakutila> hakutila;  // of the open dialog; UI thread only

bool Rastitettu(HWND d, int tunnus) { return IsDlgButtonChecked(d, tunnus) == BST_CHECKED; }
void Rastita(HWND d, int tunnus, bool paalla) { CheckDlgButton(d, tunnus, paalla ? BST_CHECKED : BST_UNCHECKED); }

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, PH_TILA, teksti); }

int Lue_Sarake(HWND d, int tunnus) { return Sarakkeen_Numero(Ruudun_Teksti(d, tunnus).c_str()); }

// Emptied before each search, so that values of the previous athlete do not stay beside those of
// the new one.
const int tulosruudut[] = {PH_NIMI, PH_WEB_PISTEET, PH_WEB_SPRINTTI, PH_KAUSI, PH_VUOSI, PH_KUUKAUSI, PH_PAIVA};

// The elements of the search answer that fill a field: ryhma the depth.
enum { W_NIMI, W_TILA, W_PISTEET, W_ARVO, W_KAUSI, W_NUMERO, W_VUOSI, W_KUUKAUSI, W_PAIVA };
// The third value is the length of the word, and the row with -1 ends the table. "points" lies one
// level above "value", so it is met first and can decide which field the value goes to.
const Tagitaulu vastaustagit[] = {
    {3, W_NIMI, 4, "name"},      {3, W_TILA, 6, "status"},  {4, W_PISTEET, 6, "points"},
    {5, W_ARVO, 5, "value"},     {5, W_KAUSI, 6, "season"}, {5, W_NUMERO, 6, "number"},
    {4, W_VUOSI, 4, "year"},     {4, W_KUUKAUSI, 5, "month"}, {4, W_PAIVA, 3, "day"},
    {0, 0, -1, nullptr},
};

// The frames of Season and List after a search: 0 none, else grey or red.
COLORREF kauden_kehys = 0, listan_kehys = 0;
// Grey when the answer agrees with the race or the list in use, red when it differs.
constexpr COLORREF KEHYS_SAMA = RGB(128, 128, 128), KEHYS_ERI = RGB(255, 0, 0);

// Only stores the colour and asks for a repaint; the frame itself is painted in WM_DRAWITEM, which
// reads the same variable and paints nothing for 0.
void Aseta_Kehys(HWND d, int tunnus, COLORREF* kehys, COLORREF vari) {
  *kehys = vari;
  InvalidateRect(GetDlgItem(d, tunnus), nullptr, TRUE);
}

// The year the season of an answer is compared with: the race date of class 0, or the computer's
// clock when there are no classes or the date is not set.
int Kisan_Vuosi() {
  if (sarjat != nullptr && sarjat[0].Racedate_Year != 0) return sarjat[0].Racedate_Year;
  SYSTEMTIME nyt{};
  GetLocalTime(&nyt);
  return nyt.wYear;
}

// Fills the screen from urheilijalista, so the settings must have been read before this is called.
void Nayta_Asetukset(HWND d) {
  const Urheilijalista& a = urheilijalista;
  Nayta_Listan_Sarake(d, PH_SUKUNIMI, a.Surname);
  Nayta_Listan_Sarake(d, PH_ETUNIMI, a.Forename);
  Nayta_Listan_Sarake(d, PH_SYNTYMA, a.Birthdate);
  Nayta_Listan_Sarake(d, PH_SUKUPUOLI, a.Sex);
  Nayta_Listan_Sarake(d, PH_SEURA, a.Club);
  Nayta_Listan_Sarake(d, PH_MAA, a.Country);
  Nayta_Listan_Sarake(d, PH_PISTEET, a.FISPoints);
  Nayta_Listan_Sarake(d, PH_SPRINTTI, a.FISPointssprint);
  Nayta_Listan_Sarake(d, PH_FISKOODI, a.FIScode);
  Nayta_Listan_Sarake(d, PH_IBUID, a.IBUid);
  // The kind of race decides which key is ticked at first and whether the IBU controls are seen at
  // all.
  const bool ibu = Ampumahiihtokisa();
  for (int tunnus : {PH_IBUID, PH_IBU_AVAIN, PH_IBU_OTSIKKO}) ShowWindow(GetDlgItem(d, tunnus), ibu ? SW_SHOW : SW_HIDE);
  Rastita(d, PH_IBU_AVAIN, ibu);
  Rastita(d, PH_FIS_AVAIN, !ibu);
  char oletus[32];
  GetPrivateProfileString("FISLIST", "missingpoints", "999.00", oletus, sizeof oletus, ini_polku);
  SetDlgItemText(d, PH_OLETUS, oletus);
  SetDlgItemText(d, PH_TIEDOSTO, a.filename);
  SetDlgItemInt(d, PH_LISTANRO, static_cast<UINT>(a.Fislist), TRUE);
  const bool tab = a.delimiter == '\t';
  CheckRadioButton(d, PH_TAB, PH_MUU, tab ? PH_TAB : PH_MUU);
  // A tab would not be visible in the edit field, so the field is left empty and the radio button
  // alone tells it; ";" selects PH_MUU and is shown as such.
  const char erotin[2] = {tab ? '\0' : a.delimiter, '\0'};
  SetDlgItemText(d, PH_EROTIN, erotin);
}

// Every athlete's points before the list is applied: relay teams 0, others
// the default unless they keep points of their own.
void Nollaa_Pisteet(float oletus, bool korvaa) {
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || !Sarja_Kelpaa(k->ClassID) || k->ClassID <= 0) continue;
    const Sarja& s = sarjat[k->ClassID];
    if (Sarja_Rajattu(s)) continue;
    // The old values are kept to see below whether anything changed; an untouched competitor is
    // neither marked for saving nor sent.
    const float pisteet = k->Fispoints;
    const auto liput = k->Flags;
    if (Sarjan_Tyyppi(s) == SARJATYYPPI_VIESTIJOUKKUE)
      k->Fispoints = 0.0f;
    else if (!Omat_Pisteet_Pysyvat(k->Fispoints, oletus, korvaa))
      k->Fispoints = oletus;
    // Both marks go even when the competitor keeps points of their own, so a change in the flags
    // alone is enough to have the record saved.
    k->Flags &= ~(TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET);
    // One the list does not match keeps these values: it must be saved and shared too.
    if (k->Fispoints == pisteet && k->Flags == liput) continue;
    Merkitse_Kilpailija_Muutetuksi(i);
    if (tietueiden_jako) {
      // The list of changed fields has no count; KENTAT_LOPPU ends it and must stay last.
      const std::uint16_t kentat[] = {KENTTA_FISPOINTS, KENTTA_FLAGS, KENTAT_LOPPU};
      Laheta_Kilpailija_Muutos(i, kentat, k->Bib, k->ClassID);
    }
  }
}

// Handler of the update button. The checks that can refuse come before Nollaa_Pisteet, since the
// points it overwrites are not kept anywhere here.
void Paivita(HWND d) {
  Urheilijalista& a = urheilijalista;
  int liput = a.Paivitysliput;
  if (Rastitettu(d, PH_FIS_AVAIN)) {
    a.FIScode = Lue_Sarake(d, PH_FISKOODI);
    // Of the stored flags only the IBU key survives; the rest are built again from the boxes, so a
    // box unticked since the last round no longer counts.
    liput &= PAIVITA_IBU_AVAIN;
    const struct {
      int ruutu, sarake, lippu;
      int* kohde;
    } kopiot[] = {
        {PH_KOPIO_ETUNIMI, PH_ETUNIMI, PAIVITA_ETUNIMI, &a.Forename},
        {PH_KOPIO_SUKUNIMI, PH_SUKUNIMI, PAIVITA_SUKUNIMI, &a.Surname},
        {PH_KOPIO_SEURA, PH_SEURA, PAIVITA_SEURA, &a.Club},
        {PH_KOPIO_SYNTYMA, PH_SYNTYMA, PAIVITA_SYNTYMA, &a.Birthdate},
        {PH_KOPIO_SUKUPUOLI, PH_SUKUPUOLI, PAIVITA_SUKUPUOLI, &a.Sex},
        {PH_KOPIO_MAA, PH_MAA, PAIVITA_MAA, &a.Country},
        {PH_KOPIO_PISTEET, PH_PISTEET, PAIVITA_PISTEET, &a.FISPoints},
        {PH_KOPIO_SPRINTTI, PH_SPRINTTI, PAIVITA_SPRINTTIPISTEET, &a.FISPointssprint},
    };
    // An unticked box leaves the stored column number alone and only keeps its flag out.
    for (const auto& k : kopiot) {
      if (!Rastitettu(d, k.ruutu)) continue;
      liput |= k.lippu;
      *k.kohde = Lue_Sarake(d, k.sarake);
    }
    a.Paivitysliput = liput;
  } else {
    a.Paivitysliput &= ~PAIVITA_IBU_AVAIN;
    if (Rastitettu(d, PH_IBU_AVAIN)) {
      a.IBUid = Lue_Sarake(d, PH_IBUID);
      a.Paivitysliput |= PAIVITA_IBU_AVAIN;
    } else {
      Tila(d, "ID-kenttä (FIS-code/IBU-id) pitää olla rastittuna");
    }
    return;
  }
  Ota_Listan_Erotin(d, PH_TAB, PH_EROTIN);
  const std::string tiedosto = Ruudun_Teksti(d, PH_TIEDOSTO);
  if (!tiedosto.empty()) std::snprintf(a.filename, sizeof a.filename, "%s", tiedosto.c_str());
  std::string oletusteksti = Ruudun_Teksti(d, PH_OLETUS);
  // An empty field means a default of 0, not the 999.00 that is offered when the setting is
  // missing.
  const float oletus = oletusteksti.empty() ? 0.0f : static_cast<float>(Lue_Desimaaliluku(oletusteksti.data()));
  const bool korvaa = Rastitettu(d, PH_KORVAA);
  const bool ibu = Ampumahiihtokisa();
  // The list must open before anybody's points are touched: a missing file
  // would otherwise leave every athlete with the default.
  if (a.FIScode < 1) {
    Tila(d, "FIS-code -sarake puuttuu");
    return;
  }
  // Opened only to see that it can be read; the name is passed on through urheilijalista, not the
  // open file.
  if (std::FILE* f = std::fopen(a.filename, "rb")) {
    std::fclose(f);
  } else {
    Tila(d, "Tiedosto puuttuu/ei löydy");
    return;
  }
  // Without a points column chosen, the points stay as they are and the stored default is not
  // rewritten.
  if (liput & (PAIVITA_PISTEET | PAIVITA_SPRINTTIPISTEET)) {
    Nollaa_Pisteet(oletus, korvaa);
    char teksti[32];
    // Two decimals, as in the "999.00" used when the setting is missing; Nayta_Asetukset shows
    // this text at the next opening.
    std::snprintf(teksti, sizeof teksti, "%.2f", static_cast<double>(oletus));
    WritePrivateProfileString("FISLIST", "missingpoints", teksti, ini_polku);
  }
  int ohitettu = 0;
  const int loydetty = ibu ? Paivita_Ibu_Listalta(oletus, korvaa, d, PH_LISTA, &ohitettu)
                           : Paivita_Fis_Listalta(oletus, korvaa, d, PH_LISTA, &ohitettu);
  // A negative count is an error code: -2 for a missing file, any other for an encoding that was
  // not recognised.
  if (loydetty < 0) {
    Tila(d, loydetty == -2 ? "Tiedosto puuttuu/ei löydy" : "FIS-listan merkistöä ei tunnistettu");
    return;
  }
  // With 120 slots, 80 found and 10 skipped this gives 30; the lower limit keeps a negative number
  // off the screen.
  const int ilman = std::max(Kilpailijoita_Varattu() - loydetty - ohitettu, 0);
  char teksti[128];
  std::snprintf(teksti, sizeof teksti,
                ibu ? "%d urheilijalla on IBU-id, %d ohitettu, %d ilman IBU-id:tä"
                    : "%d urheilijalla on pisteitä, %d ohitettu, %d ilman pisteitä",
                loydetty, ohitettu, ilman);
  Tila(d, teksti);
  ++muutoslaskuri;
}

// Returns -1 in two cases that `valittu` tells apart: no row is selected (false), or the selected
// row does not lead to a slot in use (true).
int Valittu_Kilpailija(HWND d, bool* valittu) {
  const LRESULT rivi = SendDlgItemMessage(d, PH_LISTA, LB_GETCURSEL, 0, 0);
  *valittu = rivi >= 0;
  if (rivi < 0) return -1;
  const LRESULT e = SendDlgItemMessage(d, PH_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  // The row carries a slot number from the time the list was filled, so it is checked again before
  // anyone uses it as an index.
  if (e < 0 || e >= Kilpailijoita_Varattu() || Kilpailija_Paikassa(static_cast<int>(e)) == nullptr) return -1;
  return static_cast<int>(e);
}

void Nayta_Valittu(HWND d) {
  bool valittu;
  const int e = Valittu_Kilpailija(d, &valittu);
  if (e < 0) return;
  const Kilpailija* k = Kilpailija_Paikassa(e);
  // The code lands in the search field, so choosing a row prepares a web search for the same
  // athlete.
  SetDlgItemText(d, PH_KOODI, Kentan_Teksti(k->Fiscode, sizeof k->Fiscode).c_str());
  const std::string nimi = Kentan_Teksti(k->Name, sizeof k->Name);
  Tila(d, (nimi + ((k->Flags & TILA_FIS_TARKISTUS) ? " found from FIS-DB" : " not exist on FIS-DB")).c_str());
}

void Paivita_Aktiivisuus(HWND d) {
  bool valittu;
  const int e = Valittu_Kilpailija(d, &valittu);
  if (!valittu) {
    Tila(d, "Nobody is selected");
    return;
  }
  if (e < 0) {
    Tila(d, "Invalid selection");
    return;
  }
  Kilpailija* k = Kilpailija_Paikassa(e);
  const std::string nimikentta = Ruudun_Teksti(d, PH_NIMI);
  // The nation is taken from the three characters after "(": in "X (FIN)" the bracket is at 2, the
  // length 7 is at least 2 + 4, and substr(3, 3) gives "FIN". With no bracket or a shorter text
  // the nation stays as it was.
  const std::size_t sulku = nimikentta.find('(');
  if (sulku != std::string::npos && nimikentta.size() >= sulku + 4)
    Kopioi_Teksti_Kenttaan(k->Nation, nimikentta.substr(sulku + 1, 3).c_str(), sizeof k->Nation);
  const bool aktiivi = Rastitettu(d, PH_AKTIIVI);
  if (aktiivi)
    k->Flags |= TILA_FIS_TARKISTUS;
  else
    k->Flags &= ~TILA_FIS_TARKISTUS;
  SetDlgItemText(d, PH_KOODI, Kentan_Teksti(k->Fiscode, sizeof k->Fiscode).c_str());
  const std::string nimi = Kentan_Teksti(k->Name, sizeof k->Name).substr(0, 32);
  // This replaces the name from the search answer, and with it the bracket the nation was read
  // from.
  SetDlgItemText(d, PH_NIMI, (nimi + (aktiivi ? " now active" : " is passive")).c_str());
  Merkitse_Kilpailija_Muutetuksi(e);
  if (tietueiden_jako) {
    // Only the two fields this function can change are sent, after both have their new values.
    const std::uint16_t kentat[] = {KENTTA_NATION, KENTTA_FLAGS, KENTAT_LOPPU};
    Laheta_Kilpailija_Muutos(e, kentat, k->Bib, k->ClassID);
  }
  ++muutoslaskuri;
}

// The dialog goes: a search still running posts nowhere, and answers already
// posted are freed here.
void Irrota_Haku(HWND d) {
  if (hakutila != nullptr) {
    // Under the lock there are two possibilities: the worker has already posted, and the loop
    // below finds its message, or it will see the null handle and free the answer itself. The
    // guard ends with this block, before reset() may destroy the mutex.
    std::lock_guard<std::mutex> lukko(hakutila->lukko);
    hakutila->dialogi = nullptr;
  }
  hakutila.reset();
  MSG msg;
  // On a second call, from WM_DESTROY after the exit button, hakutila is already null and the
  // queue has been emptied, so nothing is freed twice.
  while (PeekMessage(&msg, d, WM_PISTEHAKU_VASTAUS, WM_PISTEHAKU_VASTAUS, PM_REMOVE))
    delete[] reinterpret_cast<char*>(msg.lParam);
}

void Hae_Verkosta(HWND d) {
  const std::string koodi = Ruudun_Teksti(d, PH_KOODI);
  if (koodi.size() < 3) {
    Tila(d, "Nothing to search for");
    return;
  }
  for (int tunnus : tulosruudut) SetDlgItemText(d, tunnus, "");
  SetDlgItemText(d, PH_LISTANRO, "");
  Aseta_Kehys(d, PH_KAUSI_KEHYS, &kauden_kehys, 0);
  Aseta_Kehys(d, PH_LISTANRO_KEHYS, &listan_kehys, 0);
  char polku[512];
  const int pituus = Fis_Hakupolku(koodi.c_str(), polku, sizeof polku);
  // Made at the first search and shared by the later ones of the same dialog; Irrota_Haku drops
  // it.
  if (hakutila == nullptr) {
    hakutila = std::make_shared<Hakutila>();
    hakutila->dialogi = d;
  }
  // One search at a time: the button comes back in Kasittele_Vastaus.
  EnableWindow(GetDlgItem(d, PH_HAE_WEB), FALSE);
  // The answer may take long: the window stays alive and gets it by a message.
  std::thread([tila = hakutila, polun = std::string(polku, static_cast<std::size_t>(pituus))] {
    // The thread works on its own copies of the path and the shared pointer, because Hae_Verkosta
    // has returned long before the answer comes.
    char* vastaus = nullptr;
    const int koodi = Hae_FIS_verkkosivu(polun.c_str(), static_cast<int>(polun.size()), &vastaus);
    // Taken only after the transfer, so Irrota_Haku never waits for the network. Holding it over
    // PostMessage keeps the dialog from detaching between the check and the post.
    std::lock_guard<std::mutex> lukko(tila->lukko);
    // A successful post hands the buffer to the dialog, which frees it after use; in the other
    // cases it is freed here.
    if (tila->dialogi == nullptr ||
        !PostMessage(tila->dialogi, WM_PISTEHAKU_VASTAUS, static_cast<WPARAM>(koodi), reinterpret_cast<LPARAM>(vastaus)))
      delete[] vastaus;
  }).detach();
}

// `tila` is what Hae_FIS_verkkosivu returned, so besides an HTTP status it may be a Windows error
// code, 0 or -1. The buffer still belongs to the caller, which frees it after this returns.
void Kasittele_Vastaus(HWND d, int tila, char* vastaus) {
  EnableWindow(GetDlgItem(d, PH_HAE_WEB), TRUE);
  if (tila != 200) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "Not valid answer (%d)", tila);
    Tila(d, teksti);
    return;
  }
  XmlSolmu solmut[XML_SOLMUJA];
  const int pituus = vastaus != nullptr ? static_cast<int>(std::strlen(vastaus)) : 0;
  if (vastaus != nullptr) Pura_Xml(vastaus, pituus, solmut, XML_SOLMUJA);
  // Remembers the latest "points" element, since the "value" below it does not tell which kind of
  // points it holds.
  bool matka = false;
  for (const XmlSolmu& s : solmut) {
    if (s.tagi == nullptr) break;  // the nodes read before a fault stay usable
    const char* arvo = s.arvo != nullptr ? s.arvo : "";
    std::string teksti(arvo);
    // Trims both ends: "  12.5 " loses two characters in front and is then cut after the 5. For a
    // text of blanks only, min() turns npos into the full length, and in the next line npos + 1 is
    // 0, so the result is empty in both cases.
    teksti.erase(0, std::min(teksti.find_first_not_of(" \t\r\n"), teksti.size()));
    teksti.erase(teksti.find_last_not_of(" \t\r\n") + 1);
    switch (Etsi_Tagi_Taulusta(s.taso, s.tagi, vastaustagit)) {
      case W_NIMI: SetDlgItemText(d, PH_NIMI, teksti.c_str()); break;
      // Reading teksti[0] is allowed for an empty string too; it gives the NUL, and the athlete is
      // shown as passive.
      case W_TILA: CheckRadioButton(d, PH_AKTIIVI, PH_PASSIIVI, teksti[0] == 'O' ? PH_AKTIIVI : PH_PASSIIVI); break;
      // The search is case-sensitive: with "DI" in the tag the next value goes to PH_WEB_PISTEET,
      // otherwise to PH_WEB_SPRINTTI.
      case W_PISTEET: matka = std::strstr(s.tagi, "DI") != nullptr; break;
      case W_ARVO: SetDlgItemText(d, matka ? PH_WEB_PISTEET : PH_WEB_SPRINTTI, teksti.c_str()); break;
      case W_KAUSI:
        SetDlgItemText(d, PH_KAUSI, teksti.c_str());
        // atoi gives 0 for an empty or non-numeric text, which differs from the race year and so
        // shows red.
        Aseta_Kehys(d, PH_KAUSI_KEHYS, &kauden_kehys,
                    std::atoi(teksti.c_str()) == Kisan_Vuosi() ? KEHYS_SAMA : KEHYS_ERI);
        break;
      case W_NUMERO:
        SetDlgItemText(d, PH_LISTANRO, teksti.c_str());
        Aseta_Kehys(d, PH_LISTANRO_KEHYS, &listan_kehys,
                    std::atoi(teksti.c_str()) == urheilijalista.Fislist ? KEHYS_SAMA : KEHYS_ERI);
        break;
      case W_VUOSI: SetDlgItemText(d, PH_VUOSI, teksti.c_str()); break;
      case W_KUUKAUSI: SetDlgItemText(d, PH_KUUKAUSI, teksti.c_str()); break;
      case W_PAIVA: SetDlgItemText(d, PH_PAIVA, teksti.c_str()); break;
      default: break;
    }
  }
  Tila(d, "Search results available");
}

void Selaa(HWND d) {
  char polku[260];
  std::snprintf(polku, sizeof polku, "%s", urheilijalista.filename);
  // The filter is pairs of description and pattern separated by NULs; the literal's own NUL after
  // the last \0 closes the list. Any result but 0 leaves the file name and settings untouched.
  if (Kysy_Avattava_Tiedosto(d, "csv", "Mistä CSV haetaan", polku, "Text Files\0*.csv;*.txt\0") != 0) return;
  std::snprintf(urheilijalista.filename, sizeof urheilijalista.filename, "%s", polku);
  SetDlgItemText(d, PH_TIEDOSTO, polku);
  // The list of the race's own kind keeps its file name.
  WritePrivateProfileString(Urheilijalistan_Osio(), "filename", polku, ini_polku);
  // Detected from the new file at once, so that the encoding in urheilijalista does not stay that
  // of the previous one.
  urheilijalista.koodaus = Tunnista_Tiedoston_Koodaus(polku);
}

}  // namespace

// The settings are gathered in a local copy and put in place in one step under the lock, so a
// search thread never sees a half-read set.
void Lue_Fis_Verkkoasetukset() {
  Fis_Verkkoasetukset v;
  const Fis_Verkkoasetukset oletus;
  GetPrivateProfileString("FISWEB", "Palvelin", oletus.Palvelin, v.Palvelin, sizeof v.Palvelin, ini_polku);
  v.Portti = static_cast<int>(GetPrivateProfileInt("FISWEB", "Portti", oletus.Portti, ini_polku));
  GetPrivateProfileString("FISWEB", "Varmenne", "", v.Varmenne, sizeof v.Varmenne, ini_polku);
  // Seconds, later multiplied by 1000. The lower limit matters: WinHTTP takes a timeout of 0 as no
  // limit at all, so 0 becomes 1, and 500 becomes 120.
  v.Aikaraja = std::clamp(static_cast<int>(GetPrivateProfileInt("FISWEB", "Aikaraja", oletus.Aikaraja, ini_polku)), 1, 120);
  std::lock_guard<std::mutex> lukko(http_lukko);  // a search of a closed dialog may still read them
  fis_verkkoasetukset = v;
}

// Percent-encodes the code into the search path: "A 1/2" becomes "A%201%2F2". A null code gives an
// empty search. `koko` must be at least 1.
int Fis_Hakupolku(const char* koodi, char* polku, int koko) {
  std::string koodattu;
  for (const char* p = koodi; p != nullptr && *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // isalnum follows the locale and may accept letters above 127; the second test sends those to
    // the percent form.
    if (std::isalnum(c) != 0 && c < 128) {
      koodattu += static_cast<char>(c);
    } else if (c == '-' || c == '_' || c == '.' || c == '~') {
      koodattu += static_cast<char>(c);
    } else {
      char pros[4];
      std::snprintf(pros, sizeof pros, "%%%02X", c);
      koodattu += pros;
    }
  }
  const int n = std::snprintf(polku, static_cast<std::size_t>(koko),
                              "/DB/general/search.html?search=%s&byfiscode=true&fispoints=true", koodattu.c_str());
  // snprintf reports the length it wanted, so a cut path is limited to what the buffer holds: 511
  // for 512 bytes.
  return std::clamp(n, 0, koko - 1);
}

// Blocks until the answer or a timeout, so it is called from the search thread. Returns the HTTP
// status, a Windows error code, 0 for a timeout or an invalid response, or -1 for an empty path. A
// text left in `vastaus` is the caller's to free with delete[]; it stays null when there is none.
int Hae_FIS_verkkosivu(const char* polku, int pituus, char** vastaus) {
  *vastaus = nullptr;
  if (polku == nullptr || pituus < 1) return -1;
  HINTERNET yhteys = nullptr;
  {
    std::lock_guard<std::mutex> lukko(http_lukko);
    const Fis_Verkkoasetukset& v = fis_verkkoasetukset;
    // The CA setting is shared with the cloud client: only a CA of our own is put in force.
    if (v.Varmenne[0] != '\0') WinHttpSetExtraCaFile(v.Varmenne);
    // Opened by the first search and reused by the next ones until Sulje_FIS_WinHttp.
    if (fis_istunto == nullptr) {
      fis_istunto = WinHttpOpen("Vantra", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
      if (fis_istunto == nullptr) return static_cast<int>(GetLastError());
    }
    // A host that does not answer must not hold the search for ever.
    WinHttpSetTimeouts(fis_istunto, v.Aikaraja * 1000, v.Aikaraja * 1000, v.Aikaraja * 1000, v.Aikaraja * 1000);
    // The connection keeps its own copy of the host and limits: the session may close meanwhile.
    yhteys = WinHttpConnect(fis_istunto, v.Palvelin, static_cast<INTERNET_PORT>(v.Portti), 0);
    if (yhteys == nullptr) return static_cast<int>(GetLastError());
  }
  const std::string polun(polku, static_cast<std::size_t>(pituus));
  HINTERNET pyynto = WinHttpOpenRequest(yhteys, "GET", polun.c_str(), nullptr, nullptr, nullptr, WINHTTP_FLAG_SECURE);
  if (pyynto == nullptr) {
    const int virhe = static_cast<int>(GetLastError());
    WinHttpCloseHandle(yhteys);
    return virhe;
  }
  // The answer is read as plain text: no compression is offered.
  const char* const otsakkeet =
      "Connection: keep-alive\r\nCache-Control: max-age=0, must-revalidate\r\nAccept: text/html\r\n"
      "Accept-Language: en-US,en;q=0.8\r\n";
  int tila = 0;
  // The length -1 lets WinHTTP measure the header text up to its NUL.
  if (!WinHttpSendRequest(pyynto, otsakkeet, static_cast<DWORD>(-1), nullptr, 0, 0, 0) ||
      !WinHttpReceiveResponse(pyynto, nullptr)) {
    // Read before the handles are closed, since later calls may overwrite the error code.
    const DWORD virhe = GetLastError();
    tila = (virhe == ERROR_WINHTTP_TIMEOUT || virhe == ERROR_WINHTTP_INVALID_SERVER_RESPONSE) ? 0
                                                                                              : static_cast<int>(virhe);
  } else {
    DWORD koodi = 0, koko = sizeof koodi;
    WinHttpQueryHeaders(pyynto, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, nullptr, &koodi, &koko,
                        nullptr);
    tila = static_cast<int>(koodi);
    std::string teksti;
    // Set when the transfer breaks, and the text is then dropped. A timeout does not set it: what
    // had arrived by then is still passed on.
    bool kesken = false;
    for (;;) {
      DWORD saatavilla = 0;
      if (!WinHttpQueryDataAvailable(pyynto, &saatavilla)) {
        kesken = GetLastError() != ERROR_WINHTTP_TIMEOUT;
        break;
      }
      if (saatavilla == 0) break;
      const std::size_t alku = teksti.size();
      // Grown by what is announced and then cut to what was read: with 1000 bytes held, 500
      // announced and 300 read, the size goes to 1500 and back to 1300.
      teksti.resize(alku + saatavilla);
      DWORD luettu = 0;
      if (!WinHttpReadData(pyynto, teksti.data() + alku, saatavilla, &luettu)) {
        teksti.resize(alku);
        kesken = GetLastError() != ERROR_WINHTTP_TIMEOUT;
        break;
      }
      teksti.resize(alku + luettu);
      if (luettu == 0) break;
    }
    if (!kesken) {
      *vastaus = new char[teksti.size() + 1];
      // The extra byte copies the NUL, which the receiver needs because it measures the text with
      // strlen.
      std::memcpy(*vastaus, teksti.c_str(), teksti.size() + 1);
    }
  }
  WinHttpCloseHandle(pyynto);
  WinHttpCloseHandle(yhteys);
  return tila;
}

// Clearing the handle makes a second call harmless and lets the next search open a new session.
void Sulje_FIS_WinHttp() {
  std::lock_guard<std::mutex> lukko(http_lukko);
  if (fis_istunto != nullptr) WinHttpCloseHandle(fis_istunto);
  fis_istunto = nullptr;
}

INT_PTR DlgPistehaku(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Lue_Fis_Verkkoasetukset();
      // Only with 1 are the list settings read again; otherwise the dialog shows urheilijalista as
      // it stands in memory, with no points box ticked here.
      if (lParam == 1) {
        Lue_Urheilijalistan_Asetukset(Urheilijalistan_Osio());
        const int laji = sarjat != nullptr ? sarjat[0].Sporttype_Discipline : 0;
        Rastita(d, (laji == 4 || laji == 8) ? PH_KOPIO_SPRINTTI : PH_KOPIO_PISTEET, true);
      }
      Nayta_Asetukset(d);
      CheckRadioButton(d, PH_AKTIIVI, PH_PASSIIVI, PH_AKTIIVI);
      // These outlive the dialog, so the colours of an earlier opening are cleared.
      kauden_kehys = listan_kehys = 0;
      return TRUE;
    case WM_DRAWITEM: {
      // The list in the list's colours; a selected row in the selection colour.
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p != nullptr && (p->CtlID == PH_KAUSI_KEHYS || p->CtlID == PH_LISTANRO_KEHYS)) {
        const COLORREF vari = p->CtlID == PH_KAUSI_KEHYS ? kauden_kehys : listan_kehys;
        if (vari != 0) {
          HBRUSH sivellin = CreateSolidBrush(vari);
          FillRect(p->hDC, &p->rcItem, sivellin);
          DeleteObject(sivellin);
        }
        return TRUE;
      }
      // An itemID of -1 is how Windows asks an empty list box to draw itself; there is no row to
      // draw.
      if (p == nullptr || p->CtlID != PH_LISTA || p->itemID == static_cast<UINT>(-1)) return FALSE;
      const COLORREF tausta = (p->itemState & ODS_SELECTED) ? valintavari : urheilijalista.Tausta;
      Piirra_Listaruudun_Rivi(*p, tausta, urheilijalista.Teksti, nullptr, 0, nullptr);
      return TRUE;
    }
    case WM_PISTEHAKU_VASTAUS: {
      char* vastaus = reinterpret_cast<char*>(lParam);
      Kasittele_Vastaus(d, static_cast<int>(wParam), vastaus);
      // The one place where a delivered answer is freed, whatever Kasittele_Vastaus made of it.
      delete[] vastaus;
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case PH_PAIVITA: Paivita(d); return TRUE;
        case PH_HAE_WEB: Hae_Verkosta(d); return TRUE;
        case PH_AKTIIVISUUS: Paivita_Aktiivisuus(d); return TRUE;
        case PH_SELAA: Selaa(d); return TRUE;
        case PH_LISTA:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            Nayta_Valittu(d);
          } else if (HIWORD(wParam) == LBN_DBLCLK) {
            bool valittu;
            const int e = Valittu_Kilpailija(d, &valittu);
            if (e >= 0) Avaa_Urheilijakortti(d, e, 3, 0);
          }
          return TRUE;
        case PH_POISTU:
        case IDCANCEL:
          // Detached first, so that an answer or error arriving while the session closes has no
          // window to go to.
          Irrota_Haku(d);
          Sulje_FIS_WinHttp();
          EndDialog(d, 0);
          return TRUE;
        default: break;
      }
      break;
    case WM_DESTROY:
      // Covers a window destroyed without the exit button; after a normal exit it finds nothing
      // left to do.
      Irrota_Haku(d);
      break;
    default: break;
  }
  return FALSE;
}
