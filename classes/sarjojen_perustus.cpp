#include "classes/sarjojen_perustus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "classes/sarjataulukko.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr std::uint16_t LOPPUMERKKI = 0xFFFF;

// Fields of a leg class that the relay's legs set again: Legnumber, Status,
// Classname, Legs, RelayGroup, Distance, Fee, LateFee, Sporttype, Firststart.
constexpr std::uint16_t OSUUDEN_KENTAT[] = {95, 79, 69, 67, 55, 71, 76, 77, 93, 72, LOPPUMERKKI};

void Aseta_Tyyppi(Sarja& s, int tyyppi) {
  s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(tyyppi);
}
void Aseta_Eran_Taso(Sarja& s, int taso) {
  s.LiputB = (s.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO);
}
// The bits of the mask as they are in the model.
std::uint32_t Bitit_Mallista(std::uint32_t sana, std::uint32_t malli, std::uint32_t maski) {
  return (sana & ~maski) | (malli & maski);
}

// The class name as text: cut at its NUL, blanks around it dropped; the length.
int Nimen_Teksti(char* teksti, int sarja) {
  const int pituus = Kentta_Tekstiksi(teksti, sarjat[sarja].Classname, sizeof sarjat[sarja].Classname);
  teksti[pituus] = '\0';
  return pituus;
}

// A name made here goes into Classname as Muodosta_Sarjan_Nimi stores one:
// blank-padded, a NUL after the last visible byte when it is shorter.
void Tallenna_Sarjan_Nimi(int sarja, const char* nimi) {
  Sarja& s = sarjat[sarja];
  Kopioi_Teksti_Kenttaan(s.Classname, nimi, sizeof s.Classname);
  const int pituus = Pituus_Ilman_Loppuvalit(s.Classname, sizeof s.Classname);
  if (pituus < static_cast<int>(sizeof s.Classname)) s.Classname[pituus] = '\0';
}

// The progress line of a new class in the caller's list, when it has one.
void Listaa_Uusi_Sarja(HWND lista, int lista_id, int sarja) {
  if (lista == nullptr || !IsWindow(lista)) return;
  char koodi[9];
  Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  char nimi[41];
  Nimen_Teksti(nimi, sarja);
  char rivi[96];
  std::snprintf(rivi, sizeof rivi, "%s %s %s", koodi, nimi, "Uusi sarja on lisätty");
  SendDlgItemMessage(lista, lista_id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
}

void Laheta_Uusi(int sarja) {
  if (tietueiden_jako) Laheta_Sarja_Lisays(sarja);
}

// The wizard's code of a class: the open class (age 21) "<prefix>YL<suffix>",
// otherwise "<prefix><age, two digits><suffix>"; young athletes are girls (T)
// and boys (P).
void Muodosta_Koodi(char* koodi, std::size_t koko, int ika, const char* etuliite, const char* paate, bool yleisurheilu) {
  if (ika == 21) std::snprintf(koodi, koko, "%sYL%s", etuliite, paate);
  else if (yleisurheilu && ika < 17 && etuliite[0] == 'M') std::snprintf(koodi, koko, "P%02d%s", ika, paate);
  else if (yleisurheilu && ika < 17 && etuliite[0] == 'N') std::snprintf(koodi, koko, "T%02d%s", ika, paate);
  else std::snprintf(koodi, koko, "%s%02d%s", etuliite, ika, paate);
  for (char* p = koodi; *p != '\0'; ++p) *p = Isoksi(*p);
}

// The code suffix of the wizard's class by family and discipline; the
// discipline may change (a pair sprint and a running relay are made as relays).
void Kilpailun_Paate(char* paate, std::size_t koko, int perhe, int* laji, const char* annettu) {
  const char* kiintea = nullptr;
  if (perhe == LAJI_HIIHTO || perhe == LAJI_AIKA_JA_SAKOT) {
    if (*laji == ALALAJI_PARISPRINTTI) *laji = ALALAJI_VIESTI;
    if (*laji == ALALAJI_VIESTI) kiintea = "-V";
    else if (*laji == ALALAJI_MONIERAINEN) kiintea = "YH";
  } else if (perhe == LAJI_YLEISURHEILU) {
    switch (*laji) {
      case 16:
        *laji = ALALAJI_VIESTI;
        kiintea = "-V";
        break;
      case 17: case 18: case 20: case 29: {
        const unsigned matka = sarjat[0].Distance;
        if (matka < 1000) std::snprintf(paate, koko, "-%uM", matka);
        else std::snprintf(paate, koko, "-%uS", matka / 10);
        return;
      }
      case 19: kiintea = "-HA"; break;
      case 21: kiintea = "-TJ"; break;
      case 22: kiintea = "-HJ"; break;
      case 23: kiintea = "-LJ"; break;
      case 24: kiintea = "-PV"; break;
      case 25: kiintea = "-JT"; break;
      case 26: kiintea = "-SP"; break;
      case 27: kiintea = "-DT"; break;
      case 28: kiintea = "-HT"; break;
      default: break;
    }
  }
  std::snprintf(paate, koko, "%s", kiintea != nullptr ? kiintea : annettu);
}

// Writes ", Yhteistulos" into the total's name and returns where it stands:
// the heat and final names take the total's name up to there. A name is cut
// before its "Karsinta", and a total made already is not marked twice.
int Kokonaistuloksen_Nimi(int sarja) {
  char nimi[41];
  int kohta = Nimen_Teksti(nimi, sarja);
  static const char YHTEISTULOS[] = ", Yhteistulos";
  const int yhteistulos = static_cast<int>(sizeof YHTEISTULOS) - 1;
  if (const char* karsinta = std::strstr(nimi, "Karsinta")) {
    kohta = static_cast<int>(karsinta - nimi);
  } else if (kohta >= yhteistulos && std::strcmp(nimi + kohta - yhteistulos, YHTEISTULOS) == 0) {
    kohta -= yhteistulos;
  }
  // The ending stays within the 40 characters of the name.
  const int tilaa = static_cast<int>(sizeof sarjat[sarja].Classname) - yhteistulos;
  if (kohta > tilaa) kohta = tilaa;
  while (kohta > 0 && nimi[kohta - 1] == ' ') --kohta;
  nimi[kohta] = '\0';
  char uusi[64];
  std::snprintf(uusi, sizeof uusi, "%s%s", nimi, YHTEISTULOS);
  Tallenna_Sarjan_Nimi(sarja, uusi);
  return kohta;
}

// The total's name up to the position, then the ending.
void Nimi_Kokonaistuloksesta(int sarja, int kokonais, int kohta, const char* loppu) {
  char nimi[41];
  Nimen_Teksti(nimi, kokonais);
  if (kohta < static_cast<int>(std::strlen(nimi))) nimi[kohta] = '\0';
  char uusi[80];
  std::snprintf(uusi, sizeof uusi, "%s%s", nimi, loppu);
  Tallenna_Sarjan_Nimi(sarja, uusi);
}

// The code of a relay's leg: the stem cut so that the leg number fits in the
// 8 characters (a longer code would find the class of another leg), and
// `lyhennys` characters shorter still. False when no stem is left to cut.
bool Osuuden_Koodi(char* koodi, const char* pohja, int pituus, int osuus, int lyhennys) {
  char numero[8];
  const int numeron_pituus = std::snprintf(numero, sizeof numero, "%d", osuus);
  int varsi = pituus < 8 - numeron_pituus ? pituus : 8 - numeron_pituus;
  if (lyhennys > 0 && varsi - lyhennys < 1) return false;
  varsi -= lyhennys;
  std::memcpy(koodi, pohja, static_cast<std::size_t>(varsi));
  std::memcpy(koodi + varsi, numero, static_cast<std::size_t>(numeron_pituus) + 1);
  return true;
}

// A class found by a leg's code is taken as the leg unless it is a team class
// (the relay itself above all), belongs to another relay or is an earlier leg.
bool Kelpaa_Osuudeksi(int loydetty, int joukkue, const std::vector<int>& otetut) {
  const Sarja& s = sarjat[loydetty];
  if (loydetty == joukkue || Sarja_On_Viestin_Sarja(s) || Sarjan_Tyyppi(s) == SARJATYYPPI_VIESTIJOUKKUE) return false;
  if (s.RelayGroup != 0 && s.RelayGroup != sarjat[joukkue].RelayGroup) return false;
  return std::find(otetut.begin(), otetut.end(), loydetty) == otetut.end();
}

}  // namespace

int Perusta_Joukkuesarja(std::int16_t malli, const char* koodi, std::int8_t laji) {
  if (sarjat == nullptr || koodi == nullptr || Sarjojen_Maara() >= MaximiSarjat) return -1;
  const Sarja m = sarjat[malli >= 0 && malli <= Sarjojen_Maara() ? malli : 0];
  const int uusi = Perusta_Sarja(0, koodi, 0);
  if (uusi < 1) return -1;
  Sarja& s = sarjat[uusi];

  // The code as the caller wrote it: the relay's legs are made from it.
  char tunnus[9] = "";
  std::strncpy(tunnus, koodi, 8);
  const std::size_t pituus = std::strlen(tunnus);
  std::memcpy(s.Class, tunnus, pituus);
  std::memset(s.Class + pituus, ' ', sizeof s.Class - pituus);
  std::memset(s.Classname, ' ', sizeof s.Classname);

  s.Sporttype_Family = m.Sporttype_Family;
  s.Sporttype_Discipline = static_cast<std::uint8_t>(laji);
  s.Distance = m.Distance;
  s.Legs = m.Legs != 0 ? m.Legs : 3;
  s.FirstBib = m.FirstBib;
  s.Firststart = m.Firststart;
  std::memcpy(s.Technique, m.Technique, 3);
  s.Fee = m.Fee;
  s.LateFee = m.LateFee;
  s.BestSeqFields_First = m.BestSeqFields_First;
  s.BestSeqFields_Second = m.BestSeqFields_Second;

  s.LiputC |= SARJA_C_MATKA_METREINA | SARJA_C_VIESTIN_SARJA;
  Aseta_Tyyppi(s, SARJATYYPPI_VIESTIJOUKKUE);
  s.Legnumber = 0;
  s.RelayGroup = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
  s.Interval = 0;
  s.Parallel = 0;
  s.Startplace = ' ';

  Muodosta_Sarjan_Nimi(uusi, tunnus, 1);

  s.LiputA = Bitit_Mallista(s.LiputA, m.LiputA,
                            SARJA_A_LASKEVA_TASASIJOITUS | SARJA_A_SUUREMPI_PAREMPI | SARJA_A_ERAMUOTOINEN |
                                SARJA_A_OSUUSNUMERO_VIIMEISENA | SARJA_A_OSUUKSILLA_SAMAT_NUMEROT |
                                SARJA_A_SEKANUMEROINTI | SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA);
  s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.LiputA &= ~SARJA_A_ARVOTTU;
  s.LiputC = Bitit_Mallista(s.LiputC, m.LiputC, SARJA_C_SEURAT_ERILLEEN);
  s.LiputB = Bitit_Mallista(s.LiputB, m.LiputB, SARJA_B_PARISPRINTIN_JASENIA_MASKI | SARJA_B_ERAN_TASO_MASKI);

  if (laji == ALALAJI_PARISPRINTTI) {
    if ((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) == 0) s.LiputB |= 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
    if (s.Legs == 3) s.Legs = 6;
    s.LiputA |= SARJA_A_OSUUKSILLA_SAMAT_NUMEROT;
  }
  return uusi;
}

int Perusta_Osuussarjat(HWND omistaja, std::int16_t sarja, HWND lista, int lista_id) {
  if (sarjat == nullptr || sarja < 1 || sarja > Sarjojen_Maara() || sarja >= MaximiSarjat) return -1;
  const int osuuksia = sarjat[sarja].Legs;
  if (osuuksia + sarja >= MaximiSarjat) {
    MessageBox(omistaja, "Sarjoja ei sovi enempää", "Virhe", MB_OK);
    return -1;
  }
  if (sarjat[sarja].RelayGroup == 0) sarjat[sarja].RelayGroup = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
  if (osuuksia == 0) return 0;
  const std::uint32_t matka = sarjat[sarja].Distance / static_cast<std::uint32_t>(osuuksia);

  // The relay's code without its final 'V' and with a '-' before the leg
  // number, unless it ends in one already or is long.
  char pohja[9];
  int pituus = Kentta_Tekstiksi(pohja, sarjat[sarja].Class, 8);
  if (pituus > 0 && pohja[pituus - 1] == 'V') --pituus;
  if (pituus > 0 && pohja[pituus - 1] != '-' && pituus < 6) pohja[pituus++] = '-';
  pohja[pituus] = '\0';

  char joukkueen_nimi[41];
  Nimen_Teksti(joukkueen_nimi, sarja);

  std::vector<int> otetut;
  int osuussarja = 0;
  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    // A code taken by a class that cannot be this leg gets a shorter stem.
    char koodi[16];
    osuussarja = -1;
    for (int lyhennys = 0; Osuuden_Koodi(koodi, pohja, pituus, osuus, lyhennys); ++lyhennys) {
      osuussarja = Etsi_Sarja_Koodilla(koodi);
      if (osuussarja < 1 || Kelpaa_Osuudeksi(osuussarja, sarja, otetut)) break;
    }
    if (osuussarja > 0 && !Kelpaa_Osuudeksi(osuussarja, sarja, otetut)) {
      MessageBox(omistaja, "Osuussarjalle ei löydy vapaata tunnusta", "Virhe", MB_OK);
      return -1;
    }
    const bool uusi = osuussarja < 1;
    if (uusi) {
      osuussarja = Perusta_Sarja(sarja, koodi, 0);
      if (osuussarja < 0) return osuussarja;
    } else {
      ++muutoslaskuri;
    }
    Aseta_Bitti(muutetut_sarjat, osuussarja);
    otetut.push_back(osuussarja);

    const Sarja& j = sarjat[sarja];
    Sarja& s = sarjat[osuussarja];
    s.Legnumber = static_cast<std::uint8_t>(osuus);
    s.LiputC &= ~(SARJA_C_VIESTIN_SARJA | SARJA_C_OSUUDET_ERILLAAN);
    Aseta_Tyyppi(s, SARJATYYPPI_OSUUS);
    Muodosta_Sarjan_Nimi(osuussarja, joukkueen_nimi, 0);
    s.Legs = 0;
    s.RelayGroup = j.RelayGroup;
    s.Distance = matka;
    s.LiputC |= SARJA_C_MATKA_METREINA;
    s.Fee = 0;
    s.LateFee = 0;
    if (osuus > 1) s.Firststart = 0;

    if (uusi) {
      Listaa_Uusi_Sarja(lista, lista_id, osuussarja);
      Laheta_Uusi(osuussarja);
    } else if (tietueiden_jako) {
      Laheta_Sarja_Muutos(osuussarja, OSUUDEN_KENTAT, s.Class);
    }
  }
  return osuussarja;
}

int Perusta_Kilpailun_Sarja(std::int16_t ika, const char* etuliite, const char* paate, std::uint32_t tyyppi,
                            std::uint32_t lahtoja, HWND lista, int lista_id, std::int8_t ei_finaalia) {
  if (sarjat == nullptr) return -3;
  if (etuliite == nullptr) etuliite = "";
  if (paate == nullptr) paate = "";

  int suurin_jarjestys = 1;
  for (int i = 1; i <= Sarjojen_Maara() && i < MaximiSarjat; ++i) {
    if (sarjat[i].Seqno > suurin_jarjestys) suurin_jarjestys = sarjat[i].Seqno;
  }

  const int perhe = static_cast<int>(tyyppi >> 16);
  int laji = static_cast<int>(tyyppi & 0xFFFF);
  char loppu[32];
  Kilpailun_Paate(loppu, sizeof loppu, perhe, &laji, paate);

  char koodi[64];
  Muodosta_Koodi(koodi, sizeof koodi, ika, etuliite, loppu, perhe == LAJI_YLEISURHEILU);
  if (std::strlen(koodi) > 8) return -1;
  if (koodi[0] == '\0') return -2;
  // The heats are lettered from A on: more than 26 would run past 'Z'.
  if (laji == ALALAJI_MONIERAINEN && lahtoja > 26) return -4;

  int sarja = Etsi_Sarja_Koodilla(koodi);
  if (sarja < 1) {
    sarja = Perusta_Sarja(0, koodi, suurin_jarjestys + 1);
    if (sarja < 1) return -3;
    if (laji == ALALAJI_VIESTI) sarjat[sarja].Distance *= sarjat[0].Legs;
    Listaa_Uusi_Sarja(lista, lista_id, sarja);
    if (laji != ALALAJI_MONIERAINEN) Laheta_Uusi(sarja);
  }

  if (laji == ALALAJI_VIESTI) {
    if (Perusta_Osuussarjat(paaikkuna, static_cast<std::int16_t>(sarja), lista, lista_id) < 0) return -3;
    sarjat[0].ClassGroup = sarjat[sarja].ClassGroup;
    return sarja;
  }
  sarjat[0].ClassGroup = sarjat[sarja].ClassGroup;
  if (laji != ALALAJI_MONIERAINEN) return sarja;

  // An event of several heats: this class sums them.
  Sarja& k = sarjat[sarja];
  if (ei_finaalia) {
    k.LiputA |= SARJA_A_ERAMUOTOINEN;
    Aseta_Eran_Taso(k, ERATASO_KARSINTA);
  }
  Aseta_Tyyppi(k, SARJATYYPPI_KOKONAISTULOS);
  k.LiputB = (k.LiputB & ~(SARJA_B_SUMMAUS_MASKI | SARJA_B_PISTEKAAVA_MASKI)) |
             (static_cast<std::uint32_t>(PISTEKAAVA_EI_PISTEITA) << SARJA_B_PISTEKAAVA_SIIRTO);
  k.LiputB = Bitit_Mallista(k.LiputB, sarjat[0].LiputB, SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI);
  k.LiputC = Bitit_Mallista(k.LiputC, sarjat[0].LiputC, SARJA_C_MAARAAVA_SIJA_MASKI);
  k.Teamsize = static_cast<std::uint8_t>(lahtoja);
  k.BestSeqFields_First = JARJESTYSKENTTA_OSAKILPAILUT;
  k.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  k.LiputA &= ~SARJA_A_LASKEVA_TASASIJOITUS;
  k.BestSeqFields_Second = JARJESTYSKENTTA_TULOS;
  const int kohta = Kokonaistuloksen_Nimi(sarja);
  Laheta_Uusi(sarja);
  Aseta_Eran_Taso(sarjat[0], 0);

  // The heats go in front of the total, the last letter first, so that they
  // stand in order A, B, C before it.
  int edellinen = sarja;
  int viimeinen = sarja;
  for (std::uint32_t tehty = 0; tehty < lahtoja; ++tehty) {
    const char kirjain[2] = {static_cast<char>(64 + lahtoja - tehty), '\0'};
    char eran_koodi[64];
    Muodosta_Koodi(eran_koodi, sizeof eran_koodi, ika, etuliite, kirjain, false);
    if (eran_koodi[0] == '\0') return -3;
    int era = Etsi_Sarja_Koodilla(eran_koodi);
    const bool uusi = era < 1;
    if (uusi) {
      era = Perusta_Sarja(0, eran_koodi, sarjat[edellinen].Seqno);
      if (era < 1) return -3;
    }
    Sarja& e = sarjat[era];
    e.SumClass = static_cast<std::uint16_t>(sarja);
    e.LiputA |= SARJA_A_SUMMATAAN;
    e.LiputA &= ~SARJA_A_ERAMUOTOINEN;
    Aseta_Eran_Taso(e, 0);
    e.Sporttype_Discipline = ALALAJI_VALIAIKALAHTO;
    e.ClassGroup = 0;
    char loppuosa[32];
    std::snprintf(loppuosa, sizeof loppuosa, "  %s %u", "Lähtö", static_cast<unsigned>(lahtoja - tehty));
    Nimi_Kokonaistuloksesta(era, sarja, kohta, loppuosa);
    if (uusi) {
      Listaa_Uusi_Sarja(lista, lista_id, era);
      Laheta_Uusi(era);
      edellinen = era;
    }
    viimeinen = era;
  }
  if (ei_finaalia) return viimeinen;

  char finaalin_koodi[64];
  Muodosta_Koodi(finaalin_koodi, sizeof finaalin_koodi, ika, etuliite, "_FA", perhe == LAJI_YLEISURHEILU);
  if (finaalin_koodi[0] == '\0') return -5;
  int finaali = Etsi_Sarja_Koodilla(finaalin_koodi);
  const bool uusi = finaali < 1;
  if (uusi) {
    finaali = Perusta_Sarja(0, finaalin_koodi, sarjat[sarja].Seqno + 1);
    if (finaali < 1) return -3;
  }
  Sarja& f = sarjat[finaali];
  f.Parallel = 999;
  f.Interval = 0;
  Aseta_Tyyppi(f, SARJATYYPPI_NORMAALI);
  f.LiputA |= SARJA_A_ERAMUOTOINEN;
  Aseta_Eran_Taso(f, ERATASO_FINAALI);
  f.Sporttype_Discipline = ALALAJI_SPRINTTI;
  f.ClassGroup = sarjat[sarja].ClassGroup;
  f.Heat = 1;
  char loppuosa[32];
  std::snprintf(loppuosa, sizeof loppuosa, ", %s", "Finaali");
  Nimi_Kokonaistuloksesta(finaali, sarja, kohta, loppuosa);
  if (uusi) {
    Listaa_Uusi_Sarja(lista, lista_id, finaali);
    Laheta_Uusi(finaali);
  }
  return finaali;
}
