#include "network/kenttaasetus.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "classes/kommentit.h"
#include "classes/lisasarjatiedosto.h"
#include "classes/sarjataulukko.h"
#include "racedata/yhteiset.h"
#include "network/kisansiirto.h"
#include "platform/prompt.h"
#include "publish/matkatekstit.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tunnistelista.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"

namespace {

// A value longer than this is cut: the longest one, a comment of 30 lines,
// fits with room to spare.
constexpr int ARVON_ENINTAAN = 16384;
// Tags travel as at most 19 digits or characters.
constexpr int TUNNISTEEN_MERKKEJA = 19;
constexpr int AMMUNTAPAIKKOJA_ENINTAAN = 20;

// The work copy of a received value: cut at its length, a NUL or the limit,
// with the entities of record messages turned back into characters.
std::string Tyokopio(const char* arvo, int pituus) {
  if (arvo == nullptr || pituus < 1) return {};
  const std::size_t n = strnlen(arvo, static_cast<std::size_t>(std::min(pituus, ARVON_ENINTAAN)));
  return Entiteetit_Merkeiksi(std::string(arvo, n));
}

// Decimal digits after blanks and a sign; 0 without digits. Held within 32 bits.
long long Kokonaisluku(const char* teksti) {
  const long long luku = std::strtoll(teksti, nullptr, 10);
  return std::clamp<long long>(luku, INT_MIN, INT_MAX);
}

// A whole number into a field of its width; in add mode onto the value there.
template <typename T>
void Aseta_Luku(T& kentta, long long luku, bool lisays) {
  if (lisays) luku += static_cast<long long>(kentta);
  kentta = static_cast<T>(luku);
}

// A decimal number of the text. "nan" and "inf" hold no digits: 0, as a
// ranking by these values cannot order them.
double Desimaali(char* teksti) {
  const double luku = Lue_Desimaaliluku(teksti);
  return std::isfinite(luku) ? luku : 0.0;
}

// A value the field cannot hold is stored as 0.
template <typename T>
void Aseta_Desimaali(T& kentta, char* teksti, bool lisays) {
  const double luku = Desimaali(teksti);
  const double arvo = lisays ? kentta + luku : luku;
  kentta = std::fabs(arvo) <= static_cast<double>(std::numeric_limits<T>::max()) ? static_cast<T>(arvo) : T{};
}

}  // namespace

long long Sadasosina(char* teksti) {
  const double luku = Lue_Desimaaliluku(teksti) * 100.0;
  if (!(luku > -2147483647.0 && luku < 2147483647.0)) return 0;  // NaN fails too
  return std::llround(luku);
}

namespace {

// The numbers of the text in order, any non-digit between them; a '-' right
// before the first one makes it negative ("-5;150" but "105-111"). The
// count, at most enintaan.
int Luvut(const char* teksti, long long* luvut, int enintaan) {
  int maara = 0;
  for (const char* p = teksti; *p != '\0' && maara < enintaan;) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
      ++p;
      continue;
    }
    const bool miinus = maara == 0 && p > teksti && p[-1] == '-';
    char* loppu = nullptr;
    long long luku = std::strtoll(p, &loppu, 10);
    luku = std::clamp<long long>(luku, 0, INT_MAX);
    luvut[maara++] = miinus ? -luku : luku;
    p = loppu;
  }
  return maara;
}

// A fixed-width text field, blank-padded and cut to its width.
void Aseta_Teksti(char* kentta, int leveys, const std::string& teksti) {
  Kopioi_Teksti_Kenttaan(kentta, teksti.c_str(), leveys);
}

// Add mode of a text field: after the text there, one blank between, as far
// as the field has room; a full field stays as it is.
void Liita_Tekstiin(char* kentta, int leveys, const std::string& teksti) {
  const int kaytossa = Pituus_Ilman_Loppuvalit(kentta, leveys);
  if (kaytossa == 0) {
    Aseta_Teksti(kentta, leveys, teksti);
    return;
  }
  if (kaytossa + 1 >= leveys) return;
  kentta[kaytossa] = ' ';
  Kopioi_Teksti_Kenttaan(kentta + kaytossa + 1, teksti.c_str(), leveys - kaytossa - 1);
}

bool Aikasarja(int sarja) { return Sarja_Kelpaa(sarja) && Sarja_Ajan_Mukaan(sarjat[sarja]); }

// A packed tag field from text; in add mode the stored code read as a number
// with the value added.
void Aseta_Tunniste(unsigned char* kentta, std::string& teksti, bool lisays) {
  if (teksti.empty()) return;
  if (teksti.size() > TUNNISTEEN_MERKKEJA) teksti.resize(TUNNISTEEN_MERKKEJA);
  if (lisays) {
    char vanha[2 * TUNNISTEEN_PITUUS + 1];
    Pura_Pakattu_Tunnus(vanha, kentta, TUNNISTEEN_PITUUS);
    const long long summa = std::strtoll(vanha, nullptr, 10) + Kokonaisluku(teksti.c_str());
    teksti = std::to_string(summa);
  }
  Pakkaa_Tunnistin(kentta, teksti.data(), static_cast<int>(teksti.size()));
}

// Year of birth, and month and day when the text goes on as "-m-d".
void Aseta_Syntymavuosi(Kilpailija& k, const std::string& teksti, bool lisays) {
  Aseta_Luku(k.Yearofbirth, Kokonaisluku(teksti.c_str()), lisays);
  long long osat[3] = {};
  const std::size_t viiva = teksti.find('-', teksti.find_first_of("0123456789"));
  if (lisays || viiva == std::string::npos || Luvut(teksti.c_str(), osat, 3) != 3) return;
  k.Monthofbirth = static_cast<std::uint8_t>(osat[1]);
  k.Dayofbirth = static_cast<std::uint8_t>(osat[2]);
}

// Asks whether to stop after a class code that cannot be used: -3 stop, 0 go on.
int Kysy_Katkaisu(const std::string& koodi) {
  const int vastaus =
      MessageBox(paaikkuna, koodi.c_str(), "Uuden sarjan tunnus on virheellinen, katkaistaanko käsittely?", MB_YESNO);
  return vastaus == IDYES ? -3 : 0;
}

int Aseta_Kilpailijan_Sarja(int karsina, Kilpailija& k, const std::string& teksti, int saa_syntya) {
  // The first 8 printable characters, blank-padded.
  char koodi[9];
  int n = 0;
  for (const char merkki : teksti) {
    if (n == 8) break;
    if (static_cast<unsigned char>(merkki) >= 32) koodi[n++] = merkki;
  }
  while (n < 8) koodi[n++] = ' ';
  koodi[8] = '\0';
  int sarja = Etsi_Sarja_Tunnuksella(0, koodi);
  if (sarja == 0) {
    if (!saa_syntya) return Kysy_Katkaisu(teksti);
    sarja = Perusta_Sarja(1, koodi, 0);
  }
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return Kysy_Katkaisu(teksti);
  if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI) {
    // A combined class gathers members; the competitor keeps its own class.
    Lisaa_Virtuaalisarjaan(sarja, karsina);
    return 0;
  }
  if (sarja != k.ClassID) {
    if (Sarja_Kelpaa(k.ClassID) && k.ClassID > 0 && sarjat[k.ClassID].Athletes > 0) --sarjat[k.ClassID].Athletes;
    ++sarjat[sarja].Athletes;
    k.ClassID = static_cast<std::int16_t>(sarja);
  }
  return 0;
}

// Codex and Schema make the class one of skiing with FIS points; a
// shooting-place table of the earlier record type is given back first, as the
// skiing tail has no room for it.
void Tee_Hiihtosarjaksi(Sarja& s) {
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.Ammuntapaikat != nullptr) {
    Vapauta_Muisti(nullptr, s.Ammuntapaikat);
    s.Ammuntapaikat = nullptr;
  }
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
}

// The heat-schema code from the first number of the Schema text.
std::uint16_t Eraskeema(long long luku, bool h_alussa) {
  switch (luku) {
    case 16: return 3;
    case 18: return 2;
    case 24: return 1;
    case 30: return 0;
    default: return h_alussa ? 4 : 5;
  }
}

void Aseta_Skeema(Sarja& s, const std::string& teksti) {
  Tee_Hiihtosarjaksi(s);
  const bool h_alussa = !teksti.empty() && teksti[0] == 'H';
  // "HS:2:1" has letters in place of the first number.
  const std::size_t kirjaimet = teksti.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const bool ilman_ensimmaista = kirjaimet != 0 && kirjaimet != std::string::npos && teksti[kirjaimet] == ':';
  long long luvut[3] = {};
  int maara = 0;
  if (ilman_ensimmaista) {
    maara = Luvut(teksti.c_str() + kirjaimet, luvut + 1, 2) + 1;
    luvut[0] = -1;
  } else {
    maara = Luvut(teksti.c_str(), luvut, 3);
    if (maara == 0) luvut[0] = 0;
  }
  s.Schema = Eraskeema(luvut[0], h_alussa);
  if (maara > 1) s.Jatkoon_Sijoilta = static_cast<std::uint8_t>(luvut[1]);
  if (maara > 2) s.Jatkoon_Ajoilta = static_cast<std::uint8_t>(luvut[2]);
}

// The number of shooting places; a class without a table (or with none in
// use) first gets a new one of free rows. -2 without memory.
int Aseta_Ammuntapaikat(Sarja& s, long long luku) {
  const std::int16_t paikkoja = static_cast<std::int16_t>(std::clamp<long long>(luku, 0, AMMUNTAPAIKKOJA_ENINTAAN));
  if (s.Ammuntapaikat == nullptr || s.ClassPenaltyPoints < 1) {
    auto* taulu =
        static_cast<Ammuntapaikka*>(Varaa_Muisti(nullptr, sizeof(Ammuntapaikka) * AMMUNTAPAIKKARIVEJA));
    if (taulu == nullptr) return -2;
    for (int i = 0; i < AMMUNTAPAIKKARIVEJA; ++i) taulu[i] = Ammuntapaikka{MAALIMATKA, 0, 'P'};
    if (s.Ammuntapaikat != nullptr) Vapauta_Muisti(nullptr, s.Ammuntapaikat);
    s.Ammuntapaikat = taulu;
  }
  s.ClassPenaltyPoints = paikkoja;
  return 0;
}

// The record type is a byte of flag word C. When the text changes it, the
// shooting-place link of a class of type 2 is given back, and a class becoming
// type 2 starts without one: the tail's bytes of one type are never taken for
// the link of another.
void Aseta_Sarjan_Liput(int sarja, Sarja& s, char* teksti) {
  const int tyyppi_ennen = s.Lajin_Tietuetyyppi;
  Ammuntapaikka* taulu = tyyppi_ennen == TIETUETYYPPI_AIKA_JA_SAKOT ? s.Ammuntapaikat : nullptr;
  Lue_Sarjan_Liput_Tekstista(sarja, teksti);
  if (s.Lajin_Tietuetyyppi == tyyppi_ennen) return;
  if (taulu != nullptr) Vapauta_Muisti(nullptr, taulu);
  if (tyyppi_ennen == TIETUETYYPPI_AIKA_JA_SAKOT || s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT)
    s.Ammuntapaikat = nullptr;
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) s.ClassPenaltyPoints = 0;
}

void Aseta_Luokan_Koodi(int sarja, Sarja& s, const std::string& teksti) {
  char vanha[9];
  std::memcpy(vanha, s.Class, 8);
  vanha[8] = '\0';
  Aseta_Teksti(s.Class, 8, teksti);
  if (std::memcmp(vanha, s.Class, 8) != 0 && !kisaa_vastaanotetaan) Siirra_Sarjan_Kommentit(sarja, vanha);
}

}  // namespace

int Aseta_Kilpailijan_Kentta(int karsina, int kentta, const char* arvo, int pituus, char tarkkuus, int lisays,
                             int sarja_saa_syntya) {
  if (kentta < 1 || kentta > 118) return 0;
  Kilpailija* kp = Kilpailija_Paikassa(karsina);
  if (kp == nullptr) return 0;
  Kilpailija& k = *kp;
  std::string teksti = Tyokopio(arvo, pituus);
  char* t = teksti.data();
  const bool lisaa = lisays != 0;
  const long long luku = Kokonaisluku(t);
  switch (kentta) {
    case 1:
      if (!teksti.empty() && teksti[0] == '<') break;  // a flag image, not a nation
      Aseta_Teksti(k.Nation, sizeof k.Nation, teksti);
      break;
    case 2: Aseta_Luku(k.FirControl, luku, lisaa); break;
    case 3: Aseta_Luku(k.FirEstimate1, luku, lisaa); break;
    case 4: Aseta_Luku(k.FirEstimate2, luku, lisaa); break;
    case 5: Aseta_Luku(k.FirShooting, luku, lisaa); break;
    case 6: Aseta_Luku(k.SecControl, luku, lisaa); break;
    case 7: Aseta_Luku(k.SecEstimate1, luku, lisaa); break;
    case 8: Aseta_Luku(k.SecEstimate2, luku, lisaa); break;
    case 9: Aseta_Luku(k.SecShooting, luku, lisaa); break;
    case 12: Aseta_Teksti(k.Fiscode, sizeof k.Fiscode, teksti); break;
    case 13: Aseta_Desimaali(k.Fispoints, t, lisaa); break;
    case 14: Aseta_Syntymavuosi(k, teksti, lisaa); break;
    case 15: k.Gender = static_cast<std::uint8_t>(t[0]); break;
    case 16:
      Aseta_Tunniste(k.Transponder2, teksti, lisaa);
      Paivita_Tunnistelistalla(karsina);  // a started athlete is searched by its copies
      break;
    case 17: Aseta_Desimaali(k.Timepoints, t, lisaa); break;
    case 18: Aseta_Luku(k.FirEstPoints, luku, lisaa); break;
    case 19: Aseta_Luku(k.SecEstPoints, luku, lisaa); break;
    case 20: Aseta_Desimaali(k.Racepoints, t, lisaa); break;
    case 21:
    case 31: {
      const long long tulos = Aikasarja(k.ClassID) ? Lue_Aikaryhmat(t) : Sadasosina(t);
      Aseta_Luku(kentta == 21 ? k.Statresult : k.PersonBest, tulos, lisaa);
      break;
    }
    case 22: Aseta_Desimaali(k.Rankpoints, t, lisaa); break;
    case 23: Aseta_Luku(k.Penalties_got, luku, lisaa); break;
    case 24: Aseta_Luku(k.Penalties_done, luku, lisaa); break;
    case 25: Aseta_Kilpailijan_Lisasarjat(karsina, t); break;
    case 26: Aseta_Kilpailijan_Kommentti(karsina, t); break;
    case 27: Aseta_Luku(k.Parts, luku, lisaa); break;
    case 28: Aseta_Teksti(k.Course, sizeof k.Course, teksti); break;
    case 29: {
      // The formatter writes the set bit as "Oma".
      const bool oma = (luku & 1) != 0 || (teksti.size() >= 3 && Isoksi(t[0]) == 'O' && Isoksi(t[1]) == 'M' &&
                                           Isoksi(t[2]) == 'A');
      if (oma) k.Flags |= TILA_OMA_HAJONTA;
      else k.Flags &= ~TILA_OMA_HAJONTA;
      break;
    }
    case 30:
      if (lisaa) Liita_Tekstiin(k.Info, sizeof k.Info, teksti);
      else Aseta_Teksti(k.Info, sizeof k.Info, teksti);
      break;
    case 32: Aseta_Luku(k.RaceDays, (lisaa ? k.RaceDays + luku : luku) & 0xFF, false); break;
    case 33: Aseta_Luku(k.Changes, (lisaa ? k.Changes + luku : luku) & 0xFF, false); break;
    case 97: Aseta_Luku(k.Bib, luku, lisaa); break;
    case 98: return Aseta_Kilpailijan_Sarja(karsina, k, teksti, sarja_saa_syntya);
    case 99:
      if (lisaa) Liita_Tekstiin(k.Name, sizeof k.Name, teksti);
      else Aseta_Teksti(k.Name, sizeof k.Name, teksti);
      break;
    case 100: Aseta_Luku(k.Legno, luku, lisaa); break;
    case 101:
      Pakkaa_Lisenssi(k.Lisence, t, static_cast<int>(teksti.size()));
      k.Flags &= ~TILA_EI_SPORTTIID;
      break;
    case 102:
      if (lisaa) Liita_Tekstiin(k.Clubname, sizeof k.Clubname, teksti);
      else Aseta_Teksti(k.Clubname, sizeof k.Clubname, teksti);
      break;
    case 103: Aseta_Luku(k.Starttime, Lue_Aikaryhmat(t), lisaa); break;
    case 104: Aseta_Luku(k.Finishtime, Lue_Aikaryhmat(t), lisaa); break;
    case 105: {
      const long long tulos = Aikasarja(k.ClassID) ? Lue_Aika_Tekstista(t, tarkkuus) : Sadasosina(t);
      Aseta_Luku(k.Totaltime, tulos, lisaa);
      break;
    }
    case 106: Aseta_Luku(k.Penalty, Lue_Aika_Tekstista(t, tarkkuus), lisaa); break;
    case 107: Aseta_Luku(k.TeamID, luku, lisaa); break;
    case 108: {
      const long long paikka = lisaa ? k.Drawslot + luku : luku;
      k.Drawslot = static_cast<std::uint8_t>(paikka > 250 ? 250 : paikka < 1 ? 0 : paikka);
      break;
    }
    case 109: Lue_Kilpailijan_Tila_Tekstista(&k, t); break;
    case 110: Aseta_Luku(k.Rank, luku, lisaa); break;
    case 111: Aseta_Desimaali(k.Points, t, lisaa); break;
    case 113:
      Aseta_Tunniste(k.Tag, teksti, lisaa);
      Paivita_Tunnistelistalla(karsina);
      break;
    case 114: Aseta_Luku(k.Rounds, (lisaa ? k.Rounds + luku : luku) & 0xFF, false); break;
    case 116:
      if (teksti.compare(0, 2, "OK") == 0) k.Flags |= TILA_RASTITARKISTUS;
      else k.Flags &= ~TILA_RASTITARKISTUS;
      break;
    case 117: {
      if (lisaa) {
        const long long summa = k.Lane + luku;
        k.Lane = static_cast<std::uint8_t>(summa > 250 ? 250 : summa < 1 ? 0 : summa);
      } else {
        k.Lane = static_cast<std::uint8_t>(luku >= 1 && luku <= 250 ? luku : 0);
      }
      break;
    }
    case 118: Aseta_Luku(k.Pair, (lisaa ? k.Pair + luku : luku) & 0xFF, false); break;
    default: break;
  }
  return 0;
}

int Aseta_Sarjan_Kentta(int sarja, int kentta, const char* arvo, int pituus) {
  if (kentta < 47 || kentta > 95 || sarjat == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  Sarja& s = sarjat[sarja];
  std::string teksti = Tyokopio(arvo, pituus);
  char* t = teksti.data();
  const long long luku = Kokonaisluku(t);
  const char tarkkuus = '?';
  switch (kentta) {
    case 47:
      // The phase word shares its bytes with the other sports' tails.
      if (s.Sporttype_Family == LAJI_HYROX && s.Lajin_Tietuetyyppi == TIETUETYYPPI_HYROX)
        s.HyroxPhase = static_cast<std::uint16_t>(luku);
      break;
    case 48: s.Leader = static_cast<std::uint32_t>(Lue_Aika_Tekstista(t, tarkkuus)); break;
    case 49:
      if (sarja > 0) s.Cluniqid = static_cast<std::uint16_t>(sarja);
      break;
    case 50: {
      int kuukausi = 0;
      int paiva = 0;
      const int vuosi = Pura_Paivamaara(t, &kuukausi, &paiva);
      s.Racedate_Year = static_cast<std::uint16_t>(vuosi);
      s.Racedate_Month = static_cast<std::uint8_t>(kuukausi);
      s.Racedate_Day = static_cast<std::uint8_t>(paiva);
      break;
    }
    case 51: {
      long long avaimet[4] = {};
      const int maara = Luvut(t, avaimet, 4);
      if (maara > 0) s.BestSeqFields_First = static_cast<std::uint8_t>(avaimet[0]);
      if (maara > 1) s.BestSeqFields_Second = static_cast<std::uint8_t>(avaimet[1]);
      break;
    }
    case 52: s.Precision = static_cast<std::uint8_t>(luku); break;
    case 53: s.Sector = static_cast<char>(luku); break;
    case 54: s.PointGroup = static_cast<std::uint16_t>(luku); break;
    case 55: s.RelayGroup = static_cast<std::uint16_t>(luku); break;
    case 56:
      Tee_Hiihtosarjaksi(s);
      s.Codex = static_cast<std::uint16_t>(luku);
      s.LiputA |= SARJA_A_ON_FIS_SARJA;
      break;
    case 57: s.Heat = static_cast<std::uint8_t>(luku); break;
    case 58: s.SumClass = static_cast<std::uint16_t>(luku); break;
    case 59: {
      if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU) break;
      long long arvot[5] = {};
      const int maara = Luvut(t, arvot, 5);
      Aseta_Kenttalajin_Arvot(s, arvot, maara);
      break;
    }
    case 60: s.Teamsize = static_cast<std::uint8_t>(luku); break;
    case 61: Aseta_Skeema(s, teksti); break;
    case 65: s.Seqno = static_cast<std::int16_t>(luku); break;
    case 66: Aseta_Luokan_Koodi(sarja, s, teksti); break;
    case 67: s.Legs = static_cast<std::uint8_t>(luku); break;
    case 69: Aseta_Teksti(s.Classname, sizeof s.Classname, teksti); break;
    case 70: Aseta_Teksti(s.Technique, sizeof s.Technique, teksti); break;
    case 71: {
      const double metrit = Lue_Matka_Kilometreina(t, static_cast<int>(teksti.size())) * 1000.0;
      s.Distance = metrit >= 0.5 && metrit < 4294967295.0 ? static_cast<std::uint32_t>(std::llround(metrit)) : 0;
      // Whole metres from now on, whatever form the record had.
      std::memset(s.Varattu84, 0, sizeof s.Varattu84);
      s.LiputC |= SARJA_C_MATKA_METREINA;
      break;
    }
    case 72: s.Firststart = Lue_Aika_Tekstista(t, tarkkuus); break;
    case 73: s.FirstBib = static_cast<std::uint16_t>(luku); break;
    case 74: s.Interval = static_cast<std::uint16_t>(luku); break;
    case 75: s.Parallel = static_cast<std::uint16_t>(luku); break;
    case 76: s.Fee = Desimaali(t); break;
    case 77: s.LateFee = Desimaali(t); break;
    case 78: s.Startplace = t[0]; break;
    case 79: Aseta_Sarjan_Liput(sarja, s, t); break;
    case 80: Aseta_Teksti(s.ClassTrack, sizeof s.ClassTrack, teksti); break;
    // The sport tails share their bytes; in a class of record type 2 they
    // hold the link to the shooting places, so only the own type is written.
    case 81:
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_HIRVENHIIHTO) s.Basepoints = static_cast<std::int16_t>(luku);
      break;
    case 82:
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) return Aseta_Ammuntapaikat(s, luku);
      break;
    case 83:
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) s.PenaltyBaseValue = static_cast<std::uint16_t>(luku);
      break;
    case 84: s.ClassFastetsTime = static_cast<std::uint32_t>(Lue_Aika_Tekstista(t, tarkkuus)); break;
    case 85: s.ClassSlowestTime = static_cast<std::uint32_t>(Lue_Aika_Tekstista(t, tarkkuus)); break;
    case 86: s.Intermedpoints = static_cast<std::uint8_t>(luku >= 0 && luku < 48 ? luku : 0); break;
    case 87: s.ClassGroup = static_cast<std::uint16_t>(luku); break;
    case 88: s.CritTime = static_cast<std::uint32_t>(Lue_Aika_Tekstista(t, tarkkuus)); break;
    case 89: s.FirstLapLen = static_cast<std::uint32_t>(luku); break;
    case 90: s.LapLength = static_cast<std::uint32_t>(luku); break;
    case 91: s.LastLapLen = static_cast<std::uint32_t>(luku); break;
    case 92: s.TotalLaps = static_cast<std::uint16_t>(luku); break;
    case 93: {
      long long laji[2] = {};
      const int maara = Luvut(t, laji, 2);
      if (maara > 0) s.Sporttype_Family = static_cast<std::uint8_t>(laji[0]);
      if (maara > 1) s.Sporttype_Discipline = static_cast<std::uint8_t>(laji[1]);
      break;
    }
    case 94: Tallenna_Sarjan_Kommentti(sarja, t); break;
    case 95: s.Legnumber = static_cast<std::uint8_t>(luku); break;
    default: break;
  }
  return 0;
}
