/*
 * Prints the schedule of the classes, appends one statistics line about the race to a season file
 * and fills a combo box with the competitors still to come to a time point. The three jobs are
 * independent of each other but read the same global class and competitor tables. The schedule and
 * the statistics both leave out classes whose code begins with XX. The schedule builds each line
 * in the caller's buffer at fixed columns, so its field widths and columns must be changed
 * together.
 */
#include "results/aikataulu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "classes/kommentit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "splits/valiaikahaut.h"

namespace {

constexpr std::uint8_t LAJI_AIKATAULU = 32;
// The heading lines and the class lines are this wide.
constexpr int OTSIKKORIVIN_LEVEYS = 50;
constexpr int AIKATAULURIVIN_LEVEYS = 70;

// The count n usually comes straight from snprintf, which may return a negative value or more than
// it stored. The clamp to the text's real length keeps the copy inside it.
void Sijoita_Muotoiltu(char* rivi, int sarake, const char* teksti, int n) {
  Sijoita_Listariville(rivi, sarake, teksti, std::clamp(n, 0, static_cast<int>(std::strlen(teksti))));
}

void Otsikkorivi(char* rivi, const char* avain, const char* oletus) {
  Tyhjenna_Listarivi(rivi);
  const char* otsikko = Lue_Otsikko(avain, oletus);
  Sijoita_Listariville(rivi, 0, otsikko,
                       std::min(static_cast<int>(std::strlen(otsikko)), OTSIKKORIVIN_LEVEYS));
  Tulosta_Listarivi(TULOSTIN, rivi, OTSIKKORIVIN_LEVEYS);
}

// Columns: start place 0, code 3, first start 13, count 19, bibs 28, interval 41. A later field
// overwrites what an earlier one spilled into its columns.
void Aikataulurivi(char* rivi, int sarja) {
  Sarja& s = sarjat[sarja];
  // The blank is stored in the class record itself, not just in the line, so printing changes the
  // class data.
  if (static_cast<unsigned char>(s.Startplace) < 32) s.Startplace = ' ';
  Tyhjenna_Listarivi(rivi);
  rivi[0] = s.Startplace;
  Sijoita_Listariville(rivi, 3, s.Class, sizeof s.Class);
  char teksti[32];
  const int n = Aika_Tekstiksi(teksti, s.Firststart, '?');
  // At most six characters fit, columns 13 to 18, before the count begins at 19.
  Sijoita_Muotoiltu(rivi, 13, teksti, std::min(n, 6));
  // The buffer is both filled and passed in one call. This works because only its address is
  // passed, and snprintf has finished before the function body runs. The text is 9 characters, so
  // 45 competitors put their digits in columns 23 and 24 and the field ends at 27.
  Sijoita_Muotoiltu(rivi, 19, teksti, std::snprintf(teksti, sizeof teksti, "   %3d   ", s.Athletes));
  // Normally 4 + 4 + 3 + 2 = 13 characters, columns 28 to 40. A four-digit last bib makes it 14,
  // and the next field then covers the extra blank.
  Sijoita_Muotoiltu(rivi, 28, teksti,
                    std::snprintf(teksti, sizeof teksti, "%4d -- %3d  ", s.FirstBib, Anna_Suurin_Numero(sarja)));
  Sijoita_Muotoiltu(rivi, 41, teksti, std::snprintf(teksti, sizeof teksti, "   %3d s ", s.Interval));
  Tulosta_Listarivi(TULOSTIN, rivi, AIKATAULURIVIN_LEVEYS);
}

// The fixed-width field as a field of the ';'-separated line: a ';' or a
// control character (a line break typed into a name) would shift the
// season file's columns, so each becomes a blank; trailing blanks go.
std::string Tilastokentta(const char* kentta, std::size_t n) {
  // strnlen stops at the field's end, since a full field need not have a terminator.
  std::string teksti(kentta, strnlen(kentta, n));
  for (char& c : teksti)
    if (c == ';' || static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  teksti.erase(teksti.find_last_not_of(' ') + 1);
  return teksti;
}

// The point before the time point: a split point, a lap or 0, the start.
int Edellinen_Piste(const Sarja& s, int sarja, int piste) {
  const bool kierroskisa = On_Kierroskisa(sarja) != 0;
  const bool taulu = s.IntermedTable != nullptr;
  // Before the finish comes the last lap or the last split point: with 3 split points the result
  // is 3, without a table 0.
  if (piste == MAALIPISTE) {
    if (kierroskisa) return s.TotalLaps;
    return taulu ? s.Intermedpoints : 0;
  }
  // Lap 1 gives 0, the start.
  if (kierroskisa) return piste - 1;
  // The last split point too has the one before it.
  return taulu && piste <= s.Intermedpoints ? piste - 1 : 0;
}

}  // namespace

bool Piilotettu_Sarja(const Sarja& s) { return s.Class[0] == 'X' && s.Class[1] == 'X'; }

int Tulosta_Aikataulu(char* rivi) {
  char otsikko[128];
  std::snprintf(otsikko, sizeof otsikko, "%s", Lue_Otsikko("AIOT", "A I K A T A U L U"));
  Tulosta_Sivun_Otsikko(TULOSTIN, LAJI_AIKATAULU, otsikko);
  Tulosta_Tyhja_Rivi(TULOSTIN);
  Otsikkorivi(rivi, "AIRIY", "   Sarjan  Ensimmäisen   Kilpailijoita     Lähtö-  ");
  Otsikkorivi(rivi, "AIRIA", "   tunnus  lähtöaika    kpl  lähtönumerot    väli  ");
  Tulosta_Tyhja_Rivi(TULOSTIN);
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  if (Sarja_Kaytossa(ensimmainen)) {
    int sarja = ensimmainen;
    // The classes are walked as a ring until the first one comes round again. The test stands at
    // the end because the walk starts on the very class that stops it.
    do {
      if (!Piilotettu_Sarja(sarjat[sarja])) Aikataulurivi(rivi, sarja);
      sarja = Anna_Seuraava_Sarja(sarja);
    } while (sarja != ensimmainen && Sarja_Kaytossa(sarja));
  }
  return Tulosta_Mainos(0);
}

int Kirjaa_Kilpailun_Tilasto(const char* polku) {
  if (polku == nullptr || sarjat == nullptr) return -1;
  // Binary mode writes the line's \r\n as it is; text mode on Windows would make it \r\r\n.
  FILE* f = std::fopen(polku, "ab");
  if (f == nullptr) return -1;
  std::fseek(f, 0, SEEK_END);
  // The length before writing, needed to undo a partial line. If ftell fails it is -1 and nothing
  // is cut.
  const long alkuperainen = std::ftell(f);
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  int kilpailijoita = 0;
  int urheilijat_normaali = 0, urheilijat_viesti = 0, urheilijat_osuus = 0;
  const int n = Sarjojen_Maara();
  // Real classes start at 1; record 0 holds the data of the race itself.
  for (int sarja = 1; sarja <= n; ++sarja) {
    if (!Sarja_Kaytossa(sarja) || Piilotettu_Sarja(sarjat[sarja])) continue;
    kilpailijoita += Laske_Sarjan_Tilastot(sarja, 1, laskurit);
    const Sarja& s = sarjat[sarja];
    switch (Sarjan_Tyyppi(s)) {
      case SARJATYYPPI_NORMAALI: urheilijat_normaali += s.Athletes; break;
      case SARJATYYPPI_VIESTIJOUKKUE: urheilijat_viesti += s.Athletes; break;
      case SARJATYYPPI_OSUUS: urheilijat_osuus += s.Athletes; break;
      default: break;
    }
  }
  // Competitors with a result are counted by subtraction: of 100 with 3 DNS and 2 DNF, 95 remain.
  int ilman_tulosta = 0;
  for (int i : {TILASTO_ODOTTAA, TILASTO_DNS, TILASTO_DNF, TILASTO_LAP, TILASTO_CSP, TILASTO_DSQ, TILASTO_NPS})
    ilman_tulosta += laskurit[i].yhteensa;
  const Sarja& kisa = sarjat[0];
  // Month and day are written without leading zeros, as in 2024-3-7.
  const std::string rivi =
      Tilastokentta(kisa.Class, sizeof kisa.Class) + ";" + std::to_string(kisa.Racedate_Year) + "-" +
      std::to_string(kisa.Racedate_Month) + "-" + std::to_string(kisa.Racedate_Day) + ";" +
      Tilastokentta(kisa.Classname, sizeof kisa.Classname) + ";" + std::to_string(kilpailijoita) + ";" +
      std::to_string(kilpailijoita - ilman_tulosta) + ";" + std::to_string(laskurit[TILASTO_DNS].yhteensa) + ";" +
      std::to_string(urheilijat_normaali) + ";" + std::to_string(urheilijat_viesti) + ";" +
      std::to_string(urheilijat_osuus) + "\r\n";
  const bool kirjoitettu = std::fwrite(rivi.data(), 1, rivi.size(), f) == rivi.size();
  // Buffered data may reach the disk only at fclose, so its result counts too. It is called even
  // after a short write, which closes the file before the resize below.
  const bool suljettu = std::fclose(f) == 0;
  if (kirjoitettu && suljettu) return 1;
  // A full disk may have taken part of the line: cut it off so that the next
  // race's line does not run into it.
  if (alkuperainen >= 0) {
    std::error_code virhe;
    // The error_code form does not throw; whether or not the cut succeeds, the caller gets -1.
    std::filesystem::resize_file(polku, static_cast<std::uintmax_t>(alkuperainen), virhe);
  }
  return -1;
}

// With a null list nothing is filled, and the result is the lowest slot still to come. With a list
// it is the slot of the top item, which can be another one if the box sorts.
int Tayta_Pisteelle_Tulevat(std::uint16_t sarja, std::uint16_t piste, HWND lista) {
  if (lista != nullptr) SendMessage(lista, CB_RESETCONTENT, 0, 0);
  if (!Sarja_Kelpaa(sarja) || sarja == 0) return -1;
  const int edellinen = Edellinen_Piste(sarjat[sarja], sarja, piste);
  int ensimmainen = -1;
  const int varattu = Kilpailijoita_Varattu();
  for (int k = 0; k < varattu; ++k) {
    const Kilpailija* kilpailija = kilpailijat[k];
    if (kilpailija == nullptr || kilpailija->ClassID != static_cast<std::int16_t>(sarja)) continue;
    if ((kilpailija->Flags & TILA_EI_LOPPUTULOSTA) != 0) continue;
    // A time of 1 or more means the competitor has already passed the point.
    if (Anna_Pisteen_Kellonaika(k, piste) >= 1) continue;
    if (ensimmainen < 0) ensimmainen = k;
    if (lista == nullptr) continue;
    std::int32_t aika = Anna_Pisteen_Kellonaika(k, edellinen);
    // No time at the previous point: the start time is shown instead.
    if (aika < 1) aika = static_cast<std::int32_t>(kilpailija->Starttime);
    char nimi[sizeof kilpailija->Name + 1];
    nimi[Kentta_Tekstiksi(nimi, kilpailija->Name, sizeof kilpailija->Name)] = '\0';
    char rivi[96];
    std::snprintf(rivi, sizeof rivi, "%s  %3d %s", Aika_Tekstiksi(aika, Seurantatarkkuus).c_str(), kilpailija->Bib,
                  nimi);
    // The returned index is where the box really put the row, so the slot is attached to the right
    // item even in a sorted box. A negative index is an error.
    const LRESULT kohta = SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta >= 0) SendMessage(lista, CB_SETITEMDATA, static_cast<WPARAM>(kohta), k);
  }
  if (ensimmainen < 0 || lista == nullptr) return ensimmainen;
  // A sorted combo box may have put another competitor first.
  SendMessage(lista, CB_SETCURSEL, 0, 0);
  return static_cast<int>(SendMessage(lista, CB_GETITEMDATA, 0, 0));
}
