// The live link's desk: two sides, each a class with its codex and the queue
// of that codex's events; race definitions, start lists and commands go from
// here, the queues automatically or by hand.
#include "federation/fis_monitori.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "draws/erat.h"
#include "federation/fis_komennot.h"
#include "federation/fis_sanomat.h"
#include "federation/fis_uusilahetys.h"
#include "federation/fis_yhteys.h"
#include "federation/kisatiedot.h"
#include "federation/liittokomennot.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "timing/ikkunarutiinit.h"
#include "timing/kisakello.h"

// Avaa stores the window here once the race-file check has passed. WM_DESTROY clears it, but
// leaves it alone if it holds a different window by then.
HWND fis_monitori = nullptr;

namespace {

constexpr WORD KOMENTO_FIS_MONITORI = 40453;
// Seconds between automatic sends when the frequency field is unreadable or below 1, or when
// fis_live holds no usable wait at opening.
constexpr int OLETUSODOTUS = 8;
// The array in Laheta_Lucky_Looserit has one slot more than this, so a full list is still followed
// by a -1.
constexpr int LUCKY_ENINTAAN = 20;

// The countdown to the next automatic send, s.
int laskuri = 0;
// "&Auto" has been pressed since the window opened (its box is painted then).
bool auto_painettu = false;

// Control ids of one side. The handlers take a bool for the side and look the ids up here, so the
// same code serves both.
struct Puoli {
  int sarjaruutu, codex, sekvenssi, jono, radio;
};
constexpr Puoli VASEN = {FISM_VASEN_SARJA, FISM_VASEN_CODEX, FISM_VASEN_SEKVENSSI, FISM_VASEN_JONO,
                         FISM_VASEN_AKTIIVINEN};
constexpr Puoli OIKEA = {FISM_OIKEA_SARJA, FISM_OIKEA_CODEX, FISM_OIKEA_SEKVENSSI, FISM_OIKEA_JONO,
                         FISM_OIKEA_AKTIIVINEN};
const Puoli& Puolen(bool oikea) { return oikea ? OIKEA : VASEN; }
// This and the next two return references into fis_live, so callers read and also assign the
// side's value through them.
std::int16_t& Puolen_Sarja(bool oikea) { return oikea ? fis_live.sarja_oikea : fis_live.sarja_vasen; }
std::int16_t& Puolen_Codex(bool oikea) { return oikea ? fis_live.codex_oikea : fis_live.codex_vasen; }
int& Puolen_Sekvenssi(bool oikea) { return oikea ? fis_live.sekvenssi_oikea : fis_live.sekvenssi_vasen; }

void Tila(HWND d, const std::string& teksti) { SetDlgItemText(d, FISM_TILA, teksti.c_str()); }

// The result is cut at 255 characters, so longer texts, such as a queued event, are joined with +
// instead of going through here. The arguments pass through varargs and must match the format's
// types exactly.
template <typename... A>
std::string Muotoile(const char* muoto, A... arvot) {
  char t[256];
  std::snprintf(t, sizeof t, muoto, arvot...);
  return t;
}


// The records sent for the class (+222): the monitor's Sequence.
int Laskuri(int sarja) { return Sarja_Kaytossa(sarja) ? sarjat[sarja].Live_Laskuri : 0; }
// A negative value is stored as 0, and the field is 16 bits wide. Nothing happens for a class that
// is not in use, so callers need not check first.
void Aseta_Laskuri(int sarja, int arvo) {
  if (Sarja_Kaytossa(sarja)) sarjat[sarja].Live_Laskuri = static_cast<std::uint16_t>(arvo < 0 ? 0 : arvo);
}

bool Oikea_Aktiivinen() { return !fis_live.vasen_aktiivinen; }
// Returns 0 when the active side has no usable class. Callers test for a result below 1 before
// they index sarjat with it.
int Aktiivinen_Sarja() {
  const int s = Puolen_Sarja(Oikea_Aktiivinen());
  return Sarja_Kaytossa(s) ? s : 0;
}

void Nayta_Aktiivisuus(HWND d) {
  CheckDlgButton(d, FISM_VASEN_AKTIIVINEN, fis_live.vasen_aktiivinen ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, FISM_OIKEA_AKTIIVINEN, fis_live.vasen_aktiivinen ? BST_UNCHECKED : BST_CHECKED);
}

// Ticks a side's radio button; the active side stays as it was.
void Merkitse_Puoli(HWND d, bool oikea) {
  CheckDlgButton(d, FISM_VASEN_AKTIIVINEN, oikea ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(d, FISM_OIKEA_AKTIIVINEN, oikea ? BST_CHECKED : BST_UNCHECKED);
}

// The box means the opposite of the flag: ticked is kirjekuori 0, when messages go without the
// livetiming element around them.
void Nayta_Kirjekuori(HWND d) { CheckDlgButton(d, FISM_VISMA, fis_live.kirjekuori ? BST_UNCHECKED : BST_CHECKED); }

void Nayta_Sarjan_Nimi(HWND d, int sarja) {
  SetDlgItemText(d, FISM_SARJAN_NIMI,
                 Sarja_Kaytossa(sarja) ? Kentan_Teksti(sarjat[sarja].Classname, sizeof sarjat[sarja].Classname).c_str()
                                       : "");
}

// The class on a side: codex, Sequence, name, and the heat fields.
void Nayta_Puolen_Sarja(HWND d, bool oikea) {
  const Puoli& p = Puolen(oikea);
  const int sarja = Puolen_Sarja(oikea);
  // An unused class leaves the fields and the stored codex as they were.
  if (!Sarja_Kaytossa(sarja)) return;
  Sarja& s = sarjat[sarja];
  // The flag is common to both sides, so the class shown last decides it until the operator
  // changes the box.
  fis_live.kirjekuori = (s.LiputC & SARJA_C_SKI_CLASSIC) ? 0 : 1;
  Nayta_Kirjekuori(d);
  // The stored codex must follow the class: Kirjoita_Fis_Otsake picks the side's sequence number
  // by it and Laheta_Herate takes its codex from it.
  Puolen_Codex(oikea) = static_cast<std::int16_t>(s.Codex);
  SetDlgItemInt(d, p.codex, s.Codex, FALSE);
  SetDlgItemInt(d, p.sekvenssi, static_cast<UINT>(Laskuri(sarja)), FALSE);
  Nayta_Sarjan_Nimi(d, sarja);
  const int laji = s.Sporttype_Discipline;
  if (laji == ALALAJI_SPRINTTI || laji == ALALAJI_PARISPRINTTI) {
    SetDlgItemInt(d, FISM_ERA, s.Heat, FALSE);
    // Q and 4 stay for a sprint class whose level is none of the three below. The level falls as
    // the run rises: a final is run 3, level 1.
    const char* ajo = "Q";
    const char* taso = "4";
    switch (Sarjan_Eran_Taso(s)) {
      case ERATASO_ALKUERA: ajo = "1"; taso = "3"; break;
      case ERATASO_VALIERA: ajo = "2"; taso = "2"; break;
      case ERATASO_FINAALI: ajo = "3"; taso = "1"; break;
      default: break;
    }
    SetDlgItemText(d, FISM_AJO, ajo);
    SetDlgItemText(d, FISM_TASO, taso);
  } else {
    // With the heat field blank GetDlgItemInt gives 0, so Aktivoi_Sarja leaves out the heat
    // attribute for these disciplines.
    SetDlgItemText(d, FISM_ERA, "");
    SetDlgItemText(d, FISM_TASO, "");
    SetDlgItemText(d, FISM_AJO, "1");
  }
}

void Aktivoi_Puoli(HWND d, bool oikea) {
  fis_live.vasen_aktiivinen = oikea ? 0 : 1;
  Nayta_Aktiivisuus(d);
}

// A class chosen in a side's box.
void Valitse_Sarja(HWND d, bool oikea) {
  // The side becomes active before the class is checked, so it stays active even when the choice
  // turns out to be unusable.
  Aktivoi_Puoli(d, oikea);
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, Puolen(oikea).sarjaruutu));
  if (!Sarja_Kaytossa(sarja)) {
    Tila(d, "No class selected");
    return;
  }
  std::int16_t& oma = Puolen_Sarja(oikea);
  // The side's record count moves on to the new class: if the old class stood at 40, the new one
  // continues from 40 whatever it had. This must come before the assignment below, because oma
  // refers to the side's own field and would already name the new class.
  if (Sarja_Kaytossa(oma) && oma != sarja) Aseta_Laskuri(sarja, Laskuri(oma));
  oma = static_cast<std::int16_t>(sarja);
  Nayta_Puolen_Sarja(d, oikea);
}

void Tayta_Sarjaruudut(HWND d) {
  // Refilling keeps the side's own class selected; 0 is passed when the side has none in use.
  for (bool oikea : {false, true}) {
    const int sarja = Puolen_Sarja(oikea);
    Tayta_Sarjavalinta(GetDlgItem(d, Puolen(oikea).sarjaruutu), Sarja_Kaytossa(sarja) ? sarja : 0,
                       SUODATIN_VAIN_FIS, nullptr);
  }
}

// "&Refresh Classes" and the radios: the boxes again, the ticked side active.
void Paivita_Sarjat(HWND d) {
  Tayta_Sarjaruudut(d);
  // Windows has already moved the tick when a radio's click arrives, so the ticks are read here
  // and the flag follows them. With neither ticked the left side becomes active.
  fis_live.vasen_aktiivinen = IsDlgButtonChecked(d, FISM_OIKEA_AKTIIVINEN) == BST_CHECKED ? 0 : 1;
  Nayta_Aktiivisuus(d);
  Nayta_Sarjan_Nimi(d, Aktiivinen_Sarja());
}

int Taajuus(HWND d) {
  BOOL ok = FALSE;
  // Read as signed, so that a typed -5 is rejected by the test below and not taken as a huge
  // unsigned wait.
  const int arvo = static_cast<int>(GetDlgItemInt(d, FISM_TAAJUUS, &ok, TRUE));
  return ok && arvo >= 1 ? arvo : OLETUSODOTUS;
}

// ---- Sending --------------------------------------------------------------------------------

// Head, body and closing tag of a message for the codex to the server, or
// without a link to the offline file. The result of the send (negative: the
// link was lost), or of the file (1, -1).
int Laheta_Runko(HWND d, int codex, const std::string& runko) {
  // The message is built before the link is looked at, so with the envelope on, an offline message
  // uses up a sequence number as well.
  const std::string sanoma = Fis_Sanoma(codex, runko);
  if (!fis_live.yhdistetty) return Kirjoita_Fis_Varatiedostoon(codex, sanoma.c_str(), d);
  const int tulos = Laheta_Fis_Teksti(d, sanoma);
  // A failed send unticks the box at once, so the window does not show a connection that is gone.
  if (tulos < 0) CheckDlgButton(d, FISM_YHDISTETTY, BST_UNCHECKED);
  return tulos;
}

std::string Lahetysvirhe(int tulos) { return Muotoile("Error %d while sent record to FIS", tulos); }

// Laheta_Runko with the body, or the error, in the status line.
void Laheta_Ja_Nayta(HWND d, int codex, const std::string& runko) {
  const int tulos = Laheta_Runko(d, codex, runko);
  Tila(d, tulos < 0 ? Lahetysvirhe(tulos) : runko);
}

// The codex of a class for the buttons; 0 after telling when it has none.
int Sarjan_Codex(HWND d, int sarja) {
  // A class that is not in use counts as having no codex. The caller must stop on a result below
  // 1, since the box here only informs.
  const int codex = Sarja_Kaytossa(sarja) ? sarjat[sarja].Codex : 0;
  if (codex < 1) MessageBox(d, "Codex missing", "Warning", MB_OK);
  return codex;
}

// A command of the active class, shown in the status line.
void Laheta_Komento(HWND d, const std::string& runko) {
  const int sarja = Aktiivinen_Sarja();
  if (sarja < 1) {
    Tila(d, "No class selected");
    return;
  }
  // The class is tested before the codex, so a side without a class gives a status text and not
  // the warning box.
  const int codex = Sarjan_Codex(d, sarja);
  if (codex < 1) return;
  Laheta_Ja_Nayta(d, codex, runko);
}

// The distinct codexes of a list's lines, in the order met.
std::vector<int> Listan_Codexit(HWND lista) {
  // A list can hold lines of several classes, because the codex rides in each line's item data.
  // The vector is complete before Laheta_Listat sends anything, so the walk does not depend on
  // what the sends do to the list.
  std::vector<int> codexit;
  const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    const int c =
        Fis_Jonorivin_Codex(static_cast<std::uint32_t>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    if (std::find(codexit.begin(), codexit.end(), c) == codexit.end()) codexit.push_back(c);
  }
  return codexit;
}

void Laheta_Herate(HWND d) {
  // The time of the last message is kept up by the envelope's header, so without the envelope
  // there is nothing to measure against.
  if (!fis_live.kirjekuori) return;
  std::int32_t kulunut = Lue_Kisakello('=') - static_cast<std::int32_t>(fis_live.viimeisin_sanoma);
  // The clock is milliseconds of the day. With the last message at 86390000 and the clock now at
  // 10000 the difference is -86380000, which becomes 20000, or 20 seconds.
  if (kulunut < 0) kulunut += 86400000;  // over midnight
  if (kulunut <= FIS_HERATYSVALI_MS) return;
  // One keep-alive serves the link; the left side's codex is preferred and the right one is used
  // when the left has none.
  const int codex = fis_live.codex_vasen >= 1 ? fis_live.codex_vasen : fis_live.codex_oikea;
  // Without any codex there is no race to keep alive.
  if (codex < 1) return;
  Laheta_Ja_Nayta(d, codex, "<keepalive/>");
}

// A send of the lists is under way (its error box keeps the timer running).
bool listoja_lahetetaan = false;

// Both queue lists, each line under its own class's codex.
void Laheta_Listat(HWND d) {
  // A tick during a send's error box would send the same lines again and
  // stack another box on it.
  if (listoja_lahetetaan) return;
  // The destructor lowers the flag on each way out of the function. A return that left it raised
  // would stop list sending for as long as the program runs.
  struct Kaynnissa {
    Kaynnissa() { listoja_lahetetaan = true; }
    ~Kaynnissa() { listoja_lahetetaan = false; }
  } kaynnissa;
  int lahetetty = 0;
  bool puuttuu = false, virhe = false;
  for (bool oikea : {false, true}) {
    const HWND lista = GetDlgItem(d, Puolen(oikea).jono);
    for (int codex : Listan_Codexit(lista)) {
      // A class without a codex has no race to send to: its lines stay.
      if (codex < 1) {
        puuttuu = true;
        continue;
      }
      const int tulos = Laheta_Fis_Jono(d, lista, codex);
      if (tulos < 0) {
        virhe = true;
        CheckDlgButton(d, FISM_YHDISTETTY, BST_UNCHECKED);
        // Gives up on this list only; the outer loop still goes on to the other side's list.
        break;
      }
      lahetetty += tulos;
    }
  }
  // A count wins over an error: with 3 events gone from the left and a failure on the right the
  // line reads "Sent 3 raceevents". No keep-alive is needed then, since messages have just gone.
  if (lahetetty > 0) {
    Tila(d, Muotoile("Sent %d raceevents", lahetetty));
    return;
  }
  if (virhe) {
    Tila(d, "No connection");
    return;
  }
  // The keep-alive is tried even when lines wait for a codex. If one goes, its text replaces this
  // message in the status line.
  if (puuttuu) Tila(d, "Codex missing");
  Laheta_Herate(d);
}

// A clicked queued line goes alone; offline it is written and stays.
void Laheta_Rivi(HWND d, bool oikea) {
  Merkitse_Puoli(d, oikea);
  const HWND lista = GetDlgItem(d, Puolen(oikea).jono);
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives a negative value when no line is selected.
  if (i < 0) return;
  const auto arvo = static_cast<std::uint32_t>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  const std::string teksti = Listaruudun_Teksti(d, Puolen(oikea).jono, static_cast<int>(i));
  char elementti[FIS_ELEMENTIN_KOKO];
  // The line is turned back into its XML event from its text and item data. A length of 0 or less
  // gives an empty event.
  const int n = Fis_Jonorivin_Tapahtuma(teksti.c_str(), arvo, elementti);
  const std::string tapahtuma(elementti, static_cast<std::size_t>(n > 0 ? n : 0));
  const int codex = Fis_Jonorivin_Codex(arvo);
  if (codex < 1) {
    MessageBox(d, "Codex missing", "Warning", MB_OK);
    return;
  }
  Tila(d, tapahtuma);
  // Taken before the send, which can change the link's state. The line leaves the queue only if
  // the link was up beforehand and the send did not fail; a write to the offline file also gives
  // 1, so the result alone would not tell them apart.
  const bool yhdistetty = fis_live.yhdistetty != 0;
  const int tulos = Laheta_Runko(d, codex, "<raceevent>" + tapahtuma + "</raceevent>");
  if (!yhdistetty || tulos < 0) {
    if (tulos < 0) Tila(d, Lahetysvirhe(tulos));
    return;
  }
  // The line is named by its data and text, not by the index, which may point elsewhere if the
  // list changed during the send.
  Poista_Fis_Jonorivi(lista, arvo, teksti);
}

// The offline file's path of the codex, when there is no link; false (after
// telling) when it cannot be made.
bool Varatiedosto(HWND d, int codex, char* polku) {
  // An empty path with a true result means the link is up and no file is needed. The buffer must
  // hold MAX_PATH characters.
  polku[0] = '\0';
  if (fis_live.yhdistetty) return true;
  if (Fis_Varatiedoston_Nimi(d, polku, codex, 0) != 0) {
    Tila(d, Muotoile("No file %s", polku));
    return false;
  }
  return true;
}

void Kasvata_Laskuria(HWND d, int sarja, int tulos) {
  // Errors and 0, the result of a cancelled start list, leave the count alone; the field is
  // refreshed in either case.
  if (tulos > 0) Aseta_Laskuri(sarja, Laskuri(sarja) + tulos);
  SetDlgItemInt(d, Puolen(Oikea_Aktiivinen()).sekvenssi, static_cast<UINT>(Laskuri(sarja)), FALSE);
}

// Sends what `laheta` builds for the active class (codex and offline file
// given) and tells how many of its `tietueet` went where.
template <class Lahetys>
void Laheta_Aktiiviselle(HWND d, const char* tietueet, Lahetys laheta) {
  const int sarja = Aktiivinen_Sarja();
  if (sarja < 1) {
    Tila(d, "No class selected");
    return;
  }
  // The codex is settled before the file, because the offline file's name is made from it.
  const int codex = Sarjan_Codex(d, sarja);
  char polku[MAX_PATH];
  if (codex < 1 || !Varatiedosto(d, codex, polku)) return;
  // Remembered from before the send, so that the wording tells where the records went even if the
  // link drops on the way.
  const bool yhdistetty = fis_live.yhdistetty != 0;
  const int tulos = laheta(polku, codex, sarja);
  if (tulos < 0)
    Tila(d, Lahetysvirhe(tulos));
  else
    Tila(d, Muotoile(yhdistetty ? "%d %s sent to FIS" : "%d %s in XML-file", tulos, tietueet));
  if (!fis_live.yhdistetty) CheckDlgButton(d, FISM_YHDISTETTY, BST_UNCHECKED);
  Kasvata_Laskuria(d, sarja, tulos);
}

void Kirjoita_Kisatiedot(HWND d) {
  Laheta_Aktiiviselle(d, "records", [d](const char* polku, int codex, int sarja) {
    // The last argument is a running count to which the call adds one, so a definition that has
    // gone is reported as 1 record.
    return Laheta_Fis_Kisatiedot(d, polku, codex, sarja, 0);
  });
}

// The heats of the class's round from heat 1 up; the class alone when it
// has no round.
std::vector<int> Kierroksen_Erat(int sarja) {
  std::vector<int> erat;
  const int taso = Sarjan_Eran_Taso(sarjat[sarja]);
  // The search resumes right after the class it found: hits at 4 and 7 move alku from 1 to 5 and
  // then to 8, and a miss ends it.
  for (int alku = 1; alku <= Sarjojen_Maara();) {
    const int s = Etsi_Eran_Sarja(sarja, taso, alku);
    if (s < 1) break;
    erat.push_back(s);
    alku = s + 1;
  }
  if (erat.empty()) erat.push_back(sarja);
  // Hits come in class order, which need not be heat order. A stable sort keeps that order between
  // classes with the same heat number.
  std::stable_sort(erat.begin(), erat.end(), [](int a, int b) { return sarjat[a].Heat < sarjat[b].Heat; });
  return erat;
}

void Kirjoita_Lahtolista(HWND d) {
  Laheta_Aktiiviselle(d, "startrecords", [d](const char* polku, int codex, int sarja) {
    // A round's heats go in one message; any other class with every class of its codex.
    std::vector<int> luokat = Sarjan_Eran_Taso(sarjat[sarja]) >= 1 ? Kierroksen_Erat(sarja) : std::vector<int>{0};
    // Class 0 in the vector makes Kokoa_Lahtolista gather competitors by codex instead of by
    // class.
    return Laheta_Fis_Lahtolistat(d, polku, codex, luokat.data(), static_cast<int>(luokat.size()));
  });
}

// The Run field: "Q" is run 1.
int Ajo(HWND d) {
  char t[8] = "";
  GetDlgItemText(d, FISM_AJO, t, sizeof t);
  if (t[0] == 'Q' || t[0] == 'q') return 1;
  // Empty or non-numeric text gives 0. Callers add their run element only for a run of at least 1.
  return std::atoi(t);
}

void Aktivoi_Sarja(HWND d) {
  const int ajo = Ajo(d);
  const int era = static_cast<int>(GetDlgItemInt(d, FISM_ERA, nullptr, TRUE));
  std::string runko = "<command>";
  // Run 2 with heat 3 gives <activerun no="2" heat="3" />; a blank or zero heat leaves the heat
  // attribute out.
  if (ajo >= 1)
    runko += era >= 1 ? Muotoile("<activerun no=\"%d\" heat=\"%d\" />", ajo, era) : Muotoile("<activerun no=\"%d\" />", ajo);
  Laheta_Komento(d, runko + "</command>");
}

void Valmis_Lahtoon(HWND d) {
  const int ajo = Ajo(d);
  std::string runko = "<command>";
  if (ajo >= 1) runko += Muotoile("<readytostart runno=\"%d\"/>", ajo);
  Laheta_Komento(d, runko + "</command>");
}

void Tyhjenna_Kilpailu(HWND d) {
  const int sarja = Aktiivinen_Sarja();
  if (sarja < 1) {
    Tila(d, "No class selected");
    return;
  }
  // "No" is the default button, so a stray Enter does not clear the published results.
  if (MessageBox(d, Muotoile("Do you really want to clear live results for codex %d ?", sarjat[sarja].Codex).c_str(),
                 "Oletko aivan varma", MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  Laheta_Komento(d, "<command><clear/></command>");
}

// Reached from the button with the active class and from the heat-complete command with a class of
// its own, hence the checks here. The codex is that of the given class, whichever side is active.
void Laheta_Lucky_Looserit(HWND d, int sarja) {
  if (!Sarja_Kaytossa(sarja)) {
    Tila(d, "No class selected");
    return;
  }
  if ((sarjat[sarja].LiputA & SARJA_A_ERAMUOTOINEN) == 0) {
    Tila(d, "Class type is not heat type");
    return;
  }
  // The choice is made from the qualification class; without one the heat class itself stands in.
  const int karsinta = Etsi_Eran_Sarja(sarja, ERATASO_KARSINTA, 1);
  std::int16_t lista[LUCKY_ENINTAAN + 1];
  // Slots that are not filled stay -1, and the loop below stops at the first of them.
  std::fill(std::begin(lista), std::end(lista), static_cast<std::int16_t>(-1));
  const int n = Valitse_Lucky_Looserit(static_cast<std::uint16_t>(karsinta >= 1 ? karsinta : sarja),
                                       static_cast<std::uint16_t>(sarja), lista, LUCKY_ENINTAAN);
  std::string runko = "<raceevent>";
  int loytyi = 0;
  for (int i = 0; i < n && i < LUCKY_ENINTAAN && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) continue;
    runko += Muotoile("<currentlucky bib=\"%d\"/>", k->Bib);
    ++loytyi;
  }
  // Counted apart from n, because a slot without a competitor is skipped and an empty raceevent
  // must not go out.
  if (loytyi == 0) {
    Tila(d, "No lucky loosers in this class");
    return;
  }
  const int codex = Sarjan_Codex(d, sarja);
  if (codex < 1) return;
  runko += "</raceevent>";
  Laheta_Ja_Nayta(d, codex, runko);
}

// ---- Automatic sending ------------------------------------------------------------------

void Nayta_Laskuri(HWND d) { SetDlgItemInt(d, FISM_LASKURI, static_cast<UINT>(laskuri), TRUE); }

void Pysayta_Automaatti(HWND d) {
  // Returning early makes this harmless to call when Auto is off, as Kirjaudu and Sulje do without
  // looking.
  if (!fis_live.automaatti) return;
  KillTimer(d, FISM_AJASTIN);
  fis_live.automaatti = 0;
  InvalidateRect(GetDlgItem(d, FISM_AUTO), nullptr, TRUE);
}

void Vaihda_Automaatti(HWND d) {
  auto_painettu = true;
  if (fis_live.automaatti) {
    Pysayta_Automaatti(d);
    return;
  }
  fis_live.automaatti = 1;
  // The countdown is not reset: right after opening it is 0, so the first tick sends, and after a
  // stop it goes on from where it stood.
  SetTimer(d, FISM_AJASTIN, 1000, nullptr);
  InvalidateRect(GetDlgItem(d, FISM_AUTO), nullptr, TRUE);
}

void Tikitys(HWND d) {
  // A wait of 8 shows 8 at the send, then 7 down to 1 on the next seven ticks, and the eighth
  // sends again, so the period is 8 seconds.
  if (laskuri - 1 < 1) {
    // The wait is read afresh here, so a changed frequency takes effect from the next send. The
    // counter is set before the send, because an error box opened by the send keeps ticks coming.
    laskuri = fis_live.odotus = Taajuus(d);
    Nayta_Laskuri(d);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISM_AJASTETTU_LAHETYS, 0), 0);
    return;
  }
  --laskuri;
  Nayta_Laskuri(d);
}

// The label tells what a press will do: green "Stop" while running, red "Start" after a stop, and
// the plain face until the first press.
void Piirra_Auto(const DRAWITEMSTRUCT& p) {
  if (fis_live.automaatti)
    Maalaa_Varilaatikko(p.hDC, p.rcItem, RGB(60, 179, 113), "Stop", 1);
  else if (auto_painettu)
    Maalaa_Varilaatikko(p.hDC, p.rcItem, RGB(255, 0, 0), "Start", 1);
  else
    Maalaa_Varilaatikko(p.hDC, p.rcItem, GetSysColor(COLOR_BTNFACE), "&Auto", 1);
}

// ---- Dialogs of the side ----------------------------------------------------------------

void Kirjaudu(HWND d) {
  DialogBoxParam(GetModuleHandle(nullptr), "FISLOGIN", d, DlgFislogin, 0);
  // The dialog's return value is not used; the link's own state tells whether the login worked.
  if (fis_live.yhdistetty) {
    CheckDlgButton(d, FISM_YHDISTETTY, BST_CHECKED);
    const bool oikea = Oikea_Aktiivinen();
    // With the link up, numbering and the record count start over, for the active side only.
    Puolen_Sekvenssi(oikea) = 0;
    Aseta_Laskuri(Puolen_Sarja(oikea), 0);
    SetDlgItemInt(d, Puolen(oikea).sekvenssi, 0, FALSE);
  } else {
    CheckDlgButton(d, FISM_YHDISTETTY, BST_UNCHECKED);
  }
  Nayta_Kirjekuori(d);
  // Automatic sending stops after the dialog whatever its outcome, and the operator has to start
  // it again.
  Pysayta_Automaatti(d);
}

void Avaa_Puolen_Dialogi(HWND d, const char* pohja, DLGPROC proseduuri) {
  if (Aktiivinen_Sarja() < 1) {
    Tila(d, "No active Codex");
    return;
  }
  DialogBoxParam(GetModuleHandle(nullptr), pohja, d, proseduuri, Oikea_Aktiivinen() ? 1 : 0);
}

void Uudelleenlahetys(HWND d) {
  // Answering No lets the automatic sends go on while the resend dialog is open.
  if (fis_live.automaatti &&
      MessageBox(d, "Do you want stop the autosending ?", "Auto is ON", MB_YESNO) == IDYES)
    Pysayta_Automaatti(d);
  Avaa_Puolen_Dialogi(d, "FIS_UUSILAHETYS", DlgFisUusilahetys);
}

void Tyhjenna_Lista(HWND d, bool oikea) {
  // The queued lines are dropped without being sent and without a question.
  SendDlgItemMessage(d, Puolen(oikea).jono, LB_RESETCONTENT, 0, 0);
  Merkitse_Puoli(d, oikea);
}

// ---- Opening and closing ----------------------------------------------------------------

bool Avaa(HWND d) {
  if (Kilpailijoita_Varattu() < 1 || !Kisatiedosto_Auki()) {
    MessageBox(d, "No race file open", "Please open race file first", MB_OK);
    return false;
  }
  // Set only after the check above, so a refused window is not registered as the monitor.
  fis_monitori = d;
  auto_painettu = false;
  if (fis_live.odotus < 1) fis_live.odotus = OLETUSODOTUS;
  laskuri = 0;
  SetDlgItemInt(d, FISM_TAAJUUS, static_cast<UINT>(fis_live.odotus), TRUE);
  Nayta_Laskuri(d);
  // The keep-alive counts from the opening when nothing has gone yet.
  if (fis_live.viimeisin_sanoma == 0) fis_live.viimeisin_sanoma = static_cast<std::uint32_t>(Lue_Kisakello('='));
  // The active side is put aside while the boxes and fields are filled, and put back afterwards.
  const std::uint8_t vasen = fis_live.vasen_aktiivinen;
  Tayta_Sarjaruudut(d);
  for (bool oikea : {false, true})
    if (Sarja_Kaytossa(Puolen_Sarja(oikea))) Nayta_Puolen_Sarja(d, oikea);
  fis_live.vasen_aktiivinen = vasen;
  // Without a link the window opens with the left side active, and the envelope follows the race's
  // own flags in class 0, replacing what the sides' classes set above. The boxes are therefore
  // drawn after this.
  if (!fis_live.yhdistetty) {
    fis_live.vasen_aktiivinen = 1;
    fis_live.kirjekuori = (sarjat[0].LiputC & SARJA_C_SKI_CLASSIC) ? 0 : 1;
  }
  CheckDlgButton(d, FISM_YHDISTETTY, fis_live.yhdistetty ? BST_CHECKED : BST_UNCHECKED);
  Nayta_Kirjekuori(d);
  Nayta_Aktiivisuus(d);
  Nayta_Sarjan_Nimi(d, Aktiivinen_Sarja());
  return true;
}

void Sulje(HWND d) {
  // The field is read while the window still exists, and the wait is saved to the ini file for
  // later.
  fis_live.odotus = Taajuus(d);
  WritePrivateProfileString("FIS_LIVE", "Wait", std::to_string(fis_live.odotus).c_str(), ini_polku);
  Pysayta_Automaatti(d);
  // The registered monitor is closed through Avaa_Fis_Monitori; a window that is not the
  // registered one is destroyed directly.
  if (fis_monitori == d)
    Avaa_Fis_Monitori(paaikkuna, KOMENTO_FIS_MONITORI, 0, 3);
  else
    DestroyWindow(d);
}

INT_PTR Komento(HWND d, int id, int koodi, LPARAM lParam) {
  switch (id) {
    case FIS_MONITORI_SARJA_VALMIS_TUNNUS:
      // Here lParam is a class index, while for a real control's notification it is a window
      // handle. The code must match before it is read as a class.
      if (koodi == FIS_MONITORI_SARJA_VALMIS_KOODI) Laheta_Lucky_Looserit(d, static_cast<int>(lParam));
      return TRUE;
    case FISM_VASEN_SARJA:
    case FISM_OIKEA_SARJA:
      if (koodi == CBN_SELCHANGE) Valitse_Sarja(d, id == FISM_OIKEA_SARJA);
      return TRUE;
    case FISM_VASEN_JONO:
    case FISM_OIKEA_JONO:
      // Selecting a line is enough to send it; no separate button confirms it.
      if (koodi == LBN_SELCHANGE || koodi == LBN_DBLCLK) Laheta_Rivi(d, id == FISM_OIKEA_JONO);
      return TRUE;
    case FISM_VASEN_AKTIIVINEN:
    case FISM_OIKEA_AKTIIVINEN:
    case FISM_PAIVITA: Paivita_Sarjat(d); return TRUE;
    case FISM_VISMA:
      fis_live.kirjekuori = IsDlgButtonChecked(d, FISM_VISMA) == BST_CHECKED ? 0 : 1;
      return TRUE;
    case FISM_LAHETA_LISTAT:
    case FISM_AJASTETTU_LAHETYS:
    case FISM_MANUAALI: Laheta_Listat(d); return TRUE;
    case FISM_AUTO: Vaihda_Automaatti(d); return TRUE;
    case FISM_KIRJAUDU: Kirjaudu(d); return TRUE;
    case FISM_KISATIEDOT: Kirjoita_Kisatiedot(d); return TRUE;
    case FISM_LAHTOLISTA: Kirjoita_Lahtolista(d); return TRUE;
    case FISM_AKTIVOI: Aktivoi_Sarja(d); return TRUE;
    case FISM_LOPETA: Laheta_Komento(d, "<command><endrun/></command>"); return TRUE;
    case FISM_TYHJENNA: Tyhjenna_Kilpailu(d); return TRUE;
    case FISM_VALMIS: Valmis_Lahtoon(d); return TRUE;
    case FISM_LUCKY: Laheta_Lucky_Looserit(d, Aktiivinen_Sarja()); return TRUE;
    case FISM_KOMENNOT: Avaa_Puolen_Dialogi(d, "FIS_KOMENNOT", DlgFisKomennot); return TRUE;
    case FISM_UUSINTA: Uudelleenlahetys(d); return TRUE;
    case FISM_TYHJENNA_VASEN: Tyhjenna_Lista(d, false); return TRUE;
    case FISM_TYHJENNA_OIKEA: Tyhjenna_Lista(d, true); return TRUE;
    case FISM_POISTU:
    case IDCANCEL: Sulje(d); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR DlgFisMonitor(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      // A refused opening destroys the window inside WM_INITDIALOG. WM_DESTROY then runs its
      // clean-up with no timer set, which does no harm.
      if (!Avaa(dialogi)) DestroyWindow(dialogi);
      return TRUE;
    case WM_COMMAND:
      return Komento(dialogi, LOWORD(wParam), HIWORD(wParam), lParam);
    case WM_TIMER:
      if (wParam != FISM_AJASTIN) return FALSE;
      Tikitys(dialogi);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlType != ODT_BUTTON || p->CtlID != FISM_AUTO) return FALSE;
      Piirra_Auto(*p);
      return TRUE;
    }
    case WM_CLOSE:
      Sulje(dialogi);
      return TRUE;
    case WM_DESTROY:
      // Covers a window destroyed without passing through Sulje. The flag must drop too, since
      // fis_live outlives the window and the next one would show Auto as running without a timer.
      KillTimer(dialogi, FISM_AJASTIN);
      fis_live.automaatti = 0;
      if (fis_monitori == dialogi) fis_monitori = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
