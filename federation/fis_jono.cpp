/*
 * Turns race events into text lines in two list boxes of the monitor window, and later turns those
 * lines back into event elements that go out in batches. A line's text and its item value are all
 * that is kept of a queued event: the value gives the point and the slot or class, and the clock
 * time of an intermediate is read back from the text. The element itself is built when the line is
 * sent, not when it is queued. Sending first reads the matching lines, then sends, then removes
 * them by content, because the list may change in between.
 */
#include "federation/fis_jono.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "federation/fis_monitori.h"
#include "federation/fis_sanomat.h"
#include "federation/fis_yhteys.h"
#include "racedata/asetukset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "results/sarjan_parhaat.h"

int fis_jonoon_lisatty = 0;

namespace {

std::string Tila(int karsina) {
  char t[8];
  Tila_Tekstiksi(karsina, t);
  return t;
}

// The line of a competitor's event; empty when nothing is queued.
std::string Kilpailijan_Rivi(int karsina, const Kilpailija& k, const Sarja& s, int piste, std::int32_t aika,
                             std::int32_t matka, std::int32_t tulos, int sija) {
  // In each line below the label ends in a colon and the clock time follows at once.
  // Fis_Jonorivin_Tapahtuma finds the time by that first colon, so a new kind of line must keep
  // this form.
  const std::string koodi = Kentan_Teksti(s.Class, 8);
  const std::string nimi = Kentan_Teksti(k.Name, 32);
  char t[64];
  if (piste == FIS_KOHTA_LAHTO) {
    // A relay's first leg starts with the relay's own record.
    if (Sarja_On_Viestin_Sarja(s) && k.Legno == 1) return {};
    std::snprintf(t, sizeof t, "; %d ", k.Bib);
    return "Lähtö:" + Aika_Tekstiksi_Kaksoispistein(aika, Tarkkuus) + t + koodi + ";" + nimi;
  }
  // FIS_KOHTA_TILA_LOPPU gets a line here like the other status points, though
  // Muodosta_Fis_Tapahtuma builds no element for it.
  if ((piste >= FIS_KOHTA_TILA_ALKU && piste <= 306) || piste == FIS_KOHTA_TILA_LOPPU) {
    std::snprintf(t, sizeof t, ";  %d ", k.Bib);
    return "Tila :" + Aika_Tekstiksi(aika, Tarkkuus) + t + koodi + ";" + nimi + "; " + Tila(karsina);
  }
  std::snprintf(t, sizeof t, ";  %d ", k.Bib);
  if (piste == FIS_KOHTA_MAALI) {
    // A relay's last leg finishes with the relay's own record.
    if (Sarja_On_Viestin_Sarja(s) && k.Legno == s.Legs) return {};
    std::string rivi = "Maali:" + Aika_Tekstiksi(aika, Tarkkuus) + t + koodi + ";" + nimi + ";";
    // The result is shown only when the record has a final result of at least 1 ms; otherwise the
    // status text takes its place. While the finish camera is awaited, FF stands where the place
    // would be.
    if ((k.Flags & TILA_EI_LOPPUTULOSTA) == 0 && k.Totaltime >= 1) {
      rivi += Aika_Tekstiksi_Kaksoispistein(tulos, Tarkkuus);
      if (k.Flags & TILA_ODOTTAA_MAALIKAMERAA) {
        rivi += "; FF";
      } else {
        std::snprintf(t, sizeof t, "; %d.", sija);
        rivi += t;
      }
    } else {
      rivi += " " + Tila(karsina);
    }
    return rivi;
  }
  char matkateksti[32];
  Matka_Tekstiksi(matkateksti, (s.LiputA & SARJA_A_MATKAT_METREINA) != 0, matka);
  std::string rivi = "Vaika:" + Aika_Tekstiksi(aika, Tarkkuus) + t + koodi + ";" + nimi + ";";
  // Without a clock time the line has neither result nor place, only "(-)" and the distance.
  if (aika < 1) return rivi + "; (-); " + matkateksti;
  std::snprintf(t, sizeof t, "; %d.; ", sija);
  return rivi + Aika_Tekstiksi_Kaksoispistein(tulos, Tarkkuus) + t + matkateksti;
}

// Every codex but the left one shares the right list, so that list can hold lines of several
// races. This is why Laheta_Fis_Jono compares the codex line by line.
HWND Jonolista(int codex) {
  return GetDlgItem(fis_monitori, codex == fis_live.codex_vasen ? FISM_VASEN_JONO : FISM_OIKEA_JONO);
}

struct Jonorivi {
  std::string teksti;
  std::uint32_t arvo;
};

}  // namespace

int Jonota_Fis_Tapahtuma(int karsina, int piste, std::int32_t aika, std::int32_t matka, std::int32_t tulos, int sija) {
  ++fis_jonoon_lisatty;
  // Every accepted time comes here: nothing is built unless a monitor list waits for it.
  if (fis_monitori == nullptr) return 0;
  const Kilpailija* k = nullptr;
  int sarja;
  // For a class start `karsina` is a class index and must not be looked up as a competitor; `k`
  // stays null, and that picks the class line further down.
  if (piste == FIS_KOHTA_ERA) {
    sarja = karsina;
  } else {
    k = Kilpailija_Paikassa(karsina);
    if (k == nullptr) return 0;
    sarja = k->ClassID;
  }
  if (!Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (s.Codex < 1) return 0;
  HWND lista = Jonolista(s.Codex);
  if (lista == nullptr) return 0;
  const std::string rivi = k == nullptr ? "Erä s: " + Aika_Tekstiksi_Kaksoispistein(aika, '?') + ";" +
                                              Kentan_Teksti(s.Class, 8) + ";" + Kentan_Teksti(s.Classname, 40)
                                        : Kilpailijan_Rivi(karsina, *k, s, piste, aika, matka, tulos, sija);
  // Empty for a relay's first-leg start and last-leg finish, which the relay's own record reports.
  if (rivi.empty()) return 0;
  // The list box is sorted, so the new line may land anywhere; the returned position is the one
  // that must get the item value. Errors come back as negative numbers.
  const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  if (kohta < 0) return 0;
  // Point 301 of slot 12 gives 301 * 65536 + 12 = 19726348; shifting right by 16 gives 301 back
  // and the low 16 bits give 12.
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta),
              static_cast<LPARAM>(Fis_Jonoarvo(piste, karsina)));
  return 0;
}

int Muodosta_Fis_Tapahtuma(int karsina, int sarja, int kohta, const char* aikateksti, char* puskuri) {
  puskuri[0] = '\0';
  // Tested before the lookup, because `karsina` is a class index at this point.
  if (kohta == FIS_KOHTA_ERA)
    return std::snprintf(puskuri, FIS_ELEMENTIN_KOKO, "<start bib=\"%s\"/>", "all");
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  switch (kohta) {
    case FIS_KOHTA_LAHTO: return Tee_Fis_Lahto(karsina, puskuri);
    case 300: case 301: case 302: case 303: case 304: case 305: case 306:
      return Tee_Fis_Tilatapahtuma(karsina, kohta, puskuri);
    case FIS_KOHTA_TILA_LOPPU: return 0;
    // The best time of the class is fetched at this moment, so a line that has waited is compared
    // with the best time at sending.
    case FIS_KOHTA_MAALI: {
      std::int16_t kuka = -1;
      return Tee_Fis_Maalitapahtuma(karsina, puskuri, Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja), &kuka));
    }
    // Any other code is taken as an intermediate point. The elapsed time is the clock time less
    // the start: 10:05:00 (36300000 ms) with a start at 10:00:00 (36000000 ms) gives 300000 ms.
    default: {
      const std::int32_t kulunut =
          Lue_Aika_Tekstista(aikateksti, Tarkkuus) - static_cast<std::int32_t>(k->Starttime);
      return Tee_Fis_Valiaikatapahtuma(karsina, kohta, kulunut, 0, puskuri, 0);
    }
  }
}

int Fis_Jonorivin_Tapahtuma(const char* teksti, std::uint32_t arvo, char* puskuri) {
  const int kohta = Fis_Tapahtumakohta(arvo);
  const int indeksi = Fis_Jonoindeksi(arvo);
  int sarja = indeksi;
  if (kohta != FIS_KOHTA_ERA) {
    const Kilpailija* k = Kilpailija_Paikassa(indeksi);
    sarja = k != nullptr ? k->ClassID : 0;
  }
  const char* aika = std::strchr(teksti, ':');
  return Muodosta_Fis_Tapahtuma(indeksi, sarja, kohta, aika != nullptr ? aika + 1 : "", puskuri);
}

// Laheta_Fis_Jono refuses codexes below 1, so the 0 returned here matches no send and the lines of
// a vanished competitor stay in the list.
int Fis_Jonorivin_Codex(std::uint32_t arvo) {
  int sarja = Fis_Jonoindeksi(arvo);
  if (Fis_Tapahtumakohta(arvo) != FIS_KOHTA_ERA) {
    const Kilpailija* k = Kilpailija_Paikassa(sarja);
    if (k == nullptr) return 0;
    sarja = k->ClassID;
  }
  return Sarja_Kelpaa(sarja) ? sarjat[sarja].Codex : 0;
}

namespace {

std::string Listarivi(HWND lista, LRESULT i) {
  return Listaruudun_Teksti(GetParent(lista), GetDlgCtrlID(lista), static_cast<int>(i));
}

}  // namespace

// The lines went from the end of the list: looked for from there, a long
// backlog does not take a full scan per line.
bool Poista_Fis_Jonorivi(HWND lista, std::uint32_t arvo, const std::string& teksti) {
  for (LRESULT i = SendMessage(lista, LB_GETCOUNT, 0, 0) - 1; i >= 0; --i) {
    // The value alone is not enough: the same competitor may be queued twice at one point with
    // different times. It is compared first because that needs no text to be fetched.
    if (static_cast<std::uint32_t>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) != arvo) continue;
    if (Listarivi(lista, i) != teksti) continue;
    SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    return true;
  }
  return false;
}

int Laheta_Fis_Jono(HWND ikkuna, HWND lista, int codex) {
  // Another race's codex would put the events into the wrong race.
  if (codex < 1) {
    MessageBox(ikkuna, "Codex missing", "Warning", MB_OK);
    return 0;
  }
  const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
  if (n < 1) return 0;
  // A link that was lost keeps the lines for the next login; only without
  // any link do they go to the offline file.
  const bool varatiedostoon = !fis_live.yhdistetty;
  if (varatiedostoon && fis_live.soketti != INVALID_SOCKET) return 0;

  struct Tapahtuma {
    Jonorivi rivi;
    std::string elementti;
  };
  std::vector<Tapahtuma> tapahtumat;
  for (LRESULT i = n - 1; i >= 0; --i) {
    const auto arvo = static_cast<std::uint32_t>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    if (Fis_Jonorivin_Codex(arvo) != codex) continue;
    Tapahtuma t{Jonorivi{Listarivi(lista, i), arvo}, {}};
    char elementti[FIS_ELEMENTIN_KOKO];
    const int m = Fis_Jonorivin_Tapahtuma(t.rivi.teksti.c_str(), arvo, elementti);
    // A line that gives no element still joins the batch with an empty one, so it leaves the list
    // together with the others.
    if (m > 0) t.elementti.assign(elementti, static_cast<std::size_t>(m));
    tapahtumat.push_back(std::move(t));
  }
  if (tapahtumat.empty()) return 0;

  int lahetetty = 0;
  for (std::size_t seuraava = 0; seuraava < tapahtumat.size();) {
    Fis_Tapahtumasanoma kokoaja(codex);
    std::vector<Jonorivi> mukana;
    // The rest go in the next message.
    while (seuraava < tapahtumat.size()) {
      const Tapahtuma& t = tapahtumat[seuraava];
      // The first event of a message is taken without asking whether it fits. Each round therefore
      // moves `seuraava` on by at least one, and the outer loop ends even with an oversized
      // element.
      if (!mukana.empty() && !kokoaja.Mahtuu(t.elementti.size())) break;
      kokoaja.Lisaa(t.elementti.data(), t.elementti.size());
      mukana.push_back(t.rivi);
      ++seuraava;
    }
    // When a later message fails, the lines of the earlier ones are already off the list, so a new
    // send takes up only the rest. The caller then gets the error, not the count so far.
    const int tulos = kokoaja.Laheta(ikkuna, varatiedostoon);
    // The server may not have the events: they stay for the next send (the
    // send has marked the link down).
    if (tulos < 0) return tulos;
    // Lines added while the reply was awaited are not among those removed.
    for (const Jonorivi& r : mukana) Poista_Fis_Jonorivi(lista, r.arvo, r.teksti);
    lahetetty += static_cast<int>(mukana.size());
  }
  return lahetetty;
}
