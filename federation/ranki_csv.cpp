// The race as one semicolon-separated file for the ranking calculation.
#include "federation/ranki_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "federation/kisatiedot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/listaasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tilarivi.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"

namespace {

// A text field of a line: a ";" inside would shift the columns after it.
std::string Csv_Teksti(std::string teksti) {
  std::replace(teksti.begin(), teksti.end(), ';', ',');
  return teksti;
}

// Takes the field's length from its array type, so it accepts real char arrays but not pointers.
template <std::size_t N>
std::string Csv_Kentta(const char (&kentta)[N]) {
  return Csv_Teksti(Kentan_Teksti(kentta, static_cast<int>(N)));
}

// Arguments go straight to snprintf, so text must be passed as c_str(). Temporary strings made in
// the call live until it returns.
std::string Muotoile(const char* muoto, auto... arvot) {
  char rivi[512];
  const int n = std::snprintf(rivi, sizeof rivi, muoto, arvot...);
  if (n < static_cast<int>(sizeof rivi)) return std::string(rivi, n > 0 ? static_cast<std::size_t>(n) : 0);
  // A line of 512 characters or more is formatted again into a buffer of the exact size. One of
  // 600 gets 601 bytes for the NUL, then shrinks back to 600.
  std::string pitka(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(pitka.data(), pitka.size(), muoto, arvot...);
  pitka.resize(static_cast<std::size_t>(n));
  return pitka;
}

std::string Kisarivi(const std::string& tunnus) {
  const Sarja& kisa = sarjat[0];
  // The season is named by the year it ends in. If Seuraavakausikk were 7, a race in November 2023
  // would get 2024 and one in March 2023 would keep 2023.
  const int kausi = kisa.Racedate_Year + (kisa.Racedate_Month >= Seuraavakausikk ? 1 : 0);
  std::string paikka = Kilpailuasetus("RACEINFO", "PLACE", 40);
  if (paikka.empty()) paikka = "Puuttuu";
  return Muotoile("0;%s;%d;%04d-%02d-%02d;%s;%s\n", tunnus.c_str(), kausi, kisa.Racedate_Year, kisa.Racedate_Month,
                  kisa.Racedate_Day, Csv_Teksti(paikka).c_str(), Csv_Kentta(kisa.Classname).c_str());
}

std::string Sarjarivi(const Sarja& s) {
  // Columns 8 to 10 change meaning with this flag: heat level, ClassGroup and Heat for a heat
  // class, otherwise 0, SumClass and PointGroup. The column count stays the same.
  const bool eramuotoinen = (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
  const std::string tekniikka = Csv_Teksti(Kentan_Teksti(s.Technique, 3));
  return Muotoile("1;%d;%s;%d;%d;%d;%s;%d;%d;%d;%s;\n", s.Cluniqid, Csv_Kentta(s.Class).c_str(),
                  static_cast<int>(s.Distance), s.Seqno, Sarjan_Tyyppi(s), tekniikka.c_str(),
                  eramuotoinen ? Sarjan_Eran_Taso(s) : 0, eramuotoinen ? s.ClassGroup : s.SumClass,
                  eramuotoinen ? s.Heat : s.PointGroup, Csv_Kentta(s.Classname).c_str());
}

// Cluniqid in the second column ties the athlete to the class line that carries the same number.
std::string Kilpailijarivi(int karsina, const Sarja& s) {
  const Kilpailija& k = *kilpailijat[karsina];
  char lisenssi[2 * sizeof k.Lisence + 1] = {};
  Pura_Pakattu_Tunnus(lisenssi, k.Lisence, sizeof k.Lisence);
  const bool on_lisenssi = std::strlen(lisenssi) >= 3;
  // With a licence shorter than 3 characters the status stays "ULK", whatever the athlete's real
  // status, and the FIS code takes the place of the licence.
  char tila[4] = "ULK";
  if (on_lisenssi) Tila_Tekstiksi(karsina, tila);
  const std::string tunnus = on_lisenssi ? Csv_Teksti(lisenssi) : Csv_Kentta(k.Fiscode);
  // NaN or infinity would print as a word in a numeric column, so it becomes 0. A value of 12.5 is
  // written as "  12.500", padded to eight characters.
  const double fispisteet = std::isfinite(k.Fispoints) ? k.Fispoints : 0.0;
  return Muotoile("2;%d;%d;%d;%s;%s;%s;%8.3f;%d;%d;%d;%s;%s\n", s.Cluniqid, k.Rank, k.Totaltime,
                  Csv_Teksti(Aika_Tekstiksi_Kaksoispistein(k.Totaltime, Tarkkuus)).c_str(), tila, tunnus.c_str(),
                  fispisteet, k.Bib, k.TeamID, k.Legno, Csv_Kentta(k.Name).c_str(), Csv_Kentta(k.Clubname).c_str());
}

// [Ranki] Kansio, the working folder by default, with a final separator.
std::string Rankikansio() {
  char arvo[MAX_PATH + 1] = {};
  GetPrivateProfileString("Ranki", "Kansio", kansio, arvo, sizeof arvo, ini_polku);
  std::string polku = arvo;
  // An empty folder stays empty: adding a separator would point the file at the root instead of
  // the working directory.
  if (!polku.empty() && polku.back() != PATH_SEPARATOR && polku.back() != '\\') polku += PATH_SEPARATOR;
  return polku;
}

}  // namespace

int Kirjoita_Ranki_Csv(HWND ikkuna) {
  if (sarjat == nullptr || kilpailijat == nullptr) return 0;
  const std::string tunnus = Csv_Kentta(sarjat[0].Class);
  if (tunnus.size() < 2) return 0;
  // The race id is typed by the user: only safe characters go into the name.
  std::string nimi = tunnus;
  Tiedostonimeksi(nimi.data());
  const std::string polku = Rankikansio() + nimi + ".csv";

  // The whole content is gathered in memory first, so the file is not created until the data is
  // complete.
  std::string sisalto = Kisarivi(tunnus);
  int riveja = 0;
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 1);
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  if (Sarja_Kaytossa(ensimmainen)) {
    int sarja = ensimmainen;
    // The class count caps the rounds, so a broken chain of classes cannot loop forever.
    for (int kierros = 0; kierros < Sarjojen_Maara(); ++kierros) {
      const int maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
      const Sarja& s = sarjat[sarja];
      sisalto += Sarjarivi(s);
      // Class and athlete lines both count: two classes with 3 and 4 athletes return 9, while the
      // file has 10 lines with the race line.
      ++riveja;
      for (int i = 0; i < maara && lista[static_cast<std::size_t>(i)] >= 0; ++i) {
        const int karsina = lista[static_cast<std::size_t>(i)];
        if (Kilpailija_Paikassa(karsina) == nullptr) continue;
        if ((kilpailijat[karsina]->Flags & TILA_DNS) && Tulostus_Poissaolijat == 0) continue;
        sisalto += Kilpailijarivi(karsina, s);
        ++riveja;
      }
      sarja = Anna_Seuraava_Sarja(sarja);
      // The walk ends when the next class is unused or its Seqno is not above the first one's,
      // which means the order has wrapped around.
      if (!Sarja_Kaytossa(sarja) || sarjat[sarja].Seqno <= sarjat[ensimmainen].Seqno) break;
    }
  }

  // Written beside the target and renamed into place: a failed write leaves
  // the earlier file whole.
  Turvatallennus tiedosto(polku.c_str());
  // The steps run in order and stop at the first failure, a short write included. Hylkaa then
  // drops the unfinished copy.
  if (!tiedosto.Luo() || tiedosto.Kirjoita(sisalto.data(), sisalto.size()) != sisalto.size() || !tiedosto.Valmis()) {
    tiedosto.Hylkaa();
    MessageBox(ikkuna, polku.c_str(), "Tiedostoa ei ole", MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  Aseta_Tilarivin_Teksti_Varilla(polku.c_str(), 4, 0, CLR_DEFAULT);
  return riveja;
}

LRESULT CmdVantraLaskenta(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Kirjoita_Ranki_Csv(ikkuna);
  return 0;
}
