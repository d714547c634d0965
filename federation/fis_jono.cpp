#include "federation/fis_jono.h"

#include <cstdio>
#include <cstring>
#include <string>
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
#include "racedata/tekstikentat.h"
#include "results/sarjan_parhaat.h"

int fis_jonoon_lisatty = 0;

namespace {

// A codex a list is sent under when its class has none.
constexpr int CODEX_PUUTTUU = 9741;

std::string Tila(int karsina) {
  char t[8];
  Tila_Tekstiksi(karsina, t);
  return t;
}

// The line of a competitor's event; empty when nothing is queued.
std::string Kilpailijan_Rivi(int karsina, const Kilpailija& k, const Sarja& s, int piste, std::int32_t aika,
                             std::int32_t matka, std::int32_t tulos, int sija) {
  const std::string koodi = Kentan_Teksti(s.Class, 8);
  const std::string nimi = Kentan_Teksti(k.Name, 32);
  char t[64];
  if (piste == FIS_KOHTA_LAHTO) {
    // A relay's first leg starts with the relay's own record.
    if (Sarja_On_Viestin_Sarja(s) && k.Legno == 1) return {};
    std::snprintf(t, sizeof t, "; %d ", k.Bib);
    return "Lähtö:" + Aika_Tekstiksi_Kaksoispistein(aika, Tarkkuus) + t + koodi + ";" + nimi;
  }
  if ((piste >= FIS_KOHTA_TILA_ALKU && piste <= 306) || piste == FIS_KOHTA_TILA_LOPPU) {
    std::snprintf(t, sizeof t, ";  %d ", k.Bib);
    return "Tila :" + Aika_Tekstiksi(aika, Tarkkuus) + t + koodi + ";" + nimi + "; " + Tila(karsina);
  }
  std::snprintf(t, sizeof t, ";  %d ", k.Bib);
  if (piste == FIS_KOHTA_MAALI) {
    // A relay's last leg finishes with the relay's own record.
    if (Sarja_On_Viestin_Sarja(s) && k.Legno == s.Legs) return {};
    std::string rivi = "Maali:" + Aika_Tekstiksi(aika, Tarkkuus) + t + koodi + ";" + nimi + ";";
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
  if (aika < 1) return rivi + "; (-); " + matkateksti;
  std::snprintf(t, sizeof t, "; %d.; ", sija);
  return rivi + Aika_Tekstiksi_Kaksoispistein(tulos, Tarkkuus) + t + matkateksti;
}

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
  if (rivi.empty()) return 0;
  const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  if (kohta < 0) return 0;
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta),
              static_cast<LPARAM>(Fis_Jonoarvo(piste, karsina)));
  return 0;
}

int Muodosta_Fis_Tapahtuma(int karsina, int sarja, int kohta, const char* aikateksti, char* puskuri) {
  puskuri[0] = '\0';
  if (kohta == FIS_KOHTA_ERA)
    return std::snprintf(puskuri, FIS_ELEMENTIN_KOKO, "<start bib=\"%s\"/>", "all");
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  switch (kohta) {
    case FIS_KOHTA_LAHTO: return Tee_Fis_Lahto(karsina, puskuri);
    case 300: case 301: case 302: case 303: case 304: case 305: case 306:
      return Tee_Fis_Tilatapahtuma(karsina, kohta, puskuri);
    case FIS_KOHTA_TILA_LOPPU: return 0;
    case FIS_KOHTA_MAALI: {
      std::int16_t kuka = -1;
      return Tee_Fis_Maalitapahtuma(karsina, puskuri, Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja), &kuka));
    }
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

int Laheta_Fis_Jono(HWND ikkuna, HWND lista, int codex) {
  const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
  // Without a link the lines wait for it here; nothing is lost or doubled.
  if (n < 1 || !fis_live.yhdistetty) return 0;
  if (codex < 1) {
    MessageBox(ikkuna, "Codex missing", "Warning", MB_OK);
    codex = CODEX_PUUTTUU;
  }
  std::vector<Jonorivi> rivit;
  std::string sanoma;
  {
    char otsake[FIS_OTSAKKEEN_KOKO];
    sanoma.assign(otsake, static_cast<std::size_t>(Kirjoita_Fis_Otsake(otsake, codex)));
  }
  sanoma += "<raceevent>";
  for (LRESULT i = n - 1; i >= 0; --i) {
    const LRESULT pituus = SendMessage(lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (pituus < 0) continue;
    std::vector<char> t(static_cast<std::size_t>(pituus) + 1, '\0');
    SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
    const auto arvo = static_cast<std::uint32_t>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    char tapahtuma[FIS_ELEMENTIN_KOKO];
    const int m = Fis_Jonorivin_Tapahtuma(t.data(), arvo, tapahtuma);
    if (m > 0) sanoma.append(tapahtuma, static_cast<std::size_t>(m));
    rivit.push_back(Jonorivi{std::string(t.data()), arvo});
  }
  sanoma += "</raceevent>";
  {
    char loppu[32];
    sanoma.append(loppu, static_cast<std::size_t>(Kirjoita_Fis_Loppu(loppu)));
  }
  std::vector<char> puskuri(sanoma.size() + FIS_VASTAUKSEN_KOKO + 1, '\0');
  sanoma.copy(puskuri.data(), sanoma.size());
  const int tulos = Laheta_Fis_Sanoma(ikkuna, puskuri.data(), static_cast<int>(sanoma.size()), 0);
  // The server may not have the events: they stay for the next send (the
  // send has marked the link down).
  if (tulos < 0) return tulos;
  // Lines added while the reply was awaited are not among those sent.
  for (const Jonorivi& r : rivit) {
    const LRESULT m = SendMessage(lista, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < m; ++i) {
      if (static_cast<std::uint32_t>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) != r.arvo) continue;
      const LRESULT pituus = SendMessage(lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      if (pituus != static_cast<LRESULT>(r.teksti.size())) continue;
      std::vector<char> t(static_cast<std::size_t>(pituus) + 1, '\0');
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
      if (r.teksti != t.data()) continue;
      SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
      break;
    }
  }
  return static_cast<int>(rivit.size());
}
