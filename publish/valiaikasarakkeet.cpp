#include "publish/valiaikasarakkeet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "devices/vastaanotto.h"
#include "platform/prompt.h"
#include "publish/html_otsikot.h"
#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/listaasetukset.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "racedata/sarjavalinnat.h"
#include "splits/aikatietueet.h"
#include "splits/korkeushypyt.h"
#include "splits/yleisurheilurivit.h"
#include "splits/sektorit.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "splits/valin_sija.h"
#include "sports/hyrox.h"
#include "transponders/radat.h"

namespace {

constexpr int OSA_ARVO = 1, OSA_SIJA = 2, OSA_ERO = 3;
// Round classes summed into a class, at most.
constexpr int ERATULOKSIA_ENINTAAN = 30;
// The bar heights a row shows at most.
constexpr int YRITYSSARJAN_KORKEUKSIA = 29;

bool Merkitty(char merkki) { return merkki == 'x' || merkki == 'X'; }

const Rivimalli::Sarake* Sarakkeen_Tiedot(const Rivimalli* malli, int sarake) {
  if (malli == nullptr || sarake < 0 || sarake >= RIVIMALLIN_SARAKKEITA) return nullptr;
  return &malli->sarake[sarake];
}

// Split points in use; 0 without a table or with a count outside 1-47.
int Pisteita(const Sarja& s) {
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  return s.Intermedpoints;
}

bool Piilossa(const Valiaikapiste& p) { return (p.Liput & VALIAIKAPISTE_PIILOSSA) != 0; }

bool Poissa(const Kilpailija& k) { return (k.Flags & (TILA_DNS | TILA_NPS)) != 0; }

// The parts of one item of a column, in the column's own tags.
class Osat {
 public:
  Osat(int tiedosto, const Rivimalli* malli, int sarake, int lihavoitu)
      : tiedosto_(tiedosto), malli_(malli), sarake_(sarake), lihavoitu_(lihavoitu) {
    const Rivimalli::Sarake* s = Sarakkeen_Tiedot(malli, sarake);
    optiot_ = s != nullptr ? s->optiot : 0;
    tyhja_nolla_ = s != nullptr && Merkitty(s->merkit[0]);
    viiva_ = s != nullptr && Merkitty(s->merkit[1]);
  }
  bool Bitti(std::uint8_t bitti) const { return (optiot_ & bitti) != 0; }
  bool Sijat() const { return Bitti(SARAKEOPTIO_SIJA); }
  bool Sija_Ja_Ero() const { return Bitti(SARAKEOPTIO_SIJA_JA_ERO); }
  // A gap part of its own: asked for and not carried by the place part.
  bool Erot() const { return Bitti(SARAKEOPTIO_ERO) && !Sija_Ja_Ero(); }
  bool Lasketaan() const { return Bitti(SARAKEOPTIO_SIJA) || Bitti(SARAKEOPTIO_ERO); }
  bool Tyhja_Nolla() const { return tyhja_nolla_; }
  bool Viiva() const { return viiva_; }

  // The opening tag, the text and the closing tag of the part.
  void Osa(int osa, const std::string& teksti) {
    char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
    Avaa_Osasolu_HTML(avaus, sarake_, osa, malli_, lihavoitu_, 0);
    Sulje_Osasolu_HTML(sulku, sarake_, osa, malli_, 0);
    rivi_ += avaus;
    rivi_ += teksti;
    rivi_ += sulku;
  }
  // The value, the place and the gap as the column asks; with bit 2 the
  // place part carries the gap, a blank and the place in parentheses.
  void Kolme(const std::string& arvo, const std::string& sija, const std::string& ero) {
    Osa(OSA_ARVO, arvo);
    if (Sijat()) Osa(OSA_SIJA, Sija_Ja_Ero() ? ero + " (" + sija + ")" : sija);
    if (Erot()) Osa(OSA_ERO, ero);
  }
  // Every part present and blank.
  void Tyhjat(const char* teksti = " ") { Kolme(teksti, teksti, teksti); }
  // What is gathered, taken out.
  std::string Ota() {
    std::string r;
    r.swap(rivi_);
    return r;
  }
  // One file write per item.
  void Kirjoita() {
    if (rivi_.empty()) return;
    Kirjoita_Teksti_Utf8(tiedosto_, rivi_);
    rivi_.clear();
  }

 private:
  int tiedosto_;
  const Rivimalli* malli_;
  int sarake_, lihavoitu_;
  std::uint8_t optiot_ = 0;
  bool tyhja_nolla_ = false, viiva_ = false;
  std::string rivi_;
};

std::string Kaksoispistein(std::int32_t aika, char tarkkuus) { return Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus); }

std::string Sijana(int sija, bool piste) {
  if (sija < 1) return "-";
  return std::to_string(sija) + (piste ? "." : "");
}

// ---- Splits -----------------------------------------------------------------------

// The passing (time of day) at the point and the elapsed time from the start.
struct Ohitus {
  std::int32_t kello = 0, kulunut = 0;
  int kierros = 0;  // the lap of the point in lap races
};

Ohitus Valiaikapisteen_Ohitus(int kilpailija, const Kilpailija& k, bool kierroskisa, std::int32_t matka) {
  Ohitus o;
  if (kierroskisa) {
    const Sarja* oma = Kilpailijan_Sarja(k);
    o.kierros = Kierros_Matkalle(k.ClassID, matka);
    if (o.kierros < 1) return o;
    std::uint32_t aika = 0;
    if (Hae_Aikatietue(&k, o.kierros, AT_KIERROS, &aika) < 0 && oma != nullptr && o.kierros == oma->TotalLaps)
      aika = k.Finishtime;
    if (aika == 0) return o;
    o.kello = static_cast<std::int32_t>(aika);
    long long kulunut = static_cast<long long>(aika) - k.Starttime;
    if (Bonusvajat) kulunut += k.Penalty;
    o.kulunut = Rajaa_Aikaan(kulunut);
    return o;
  }
  o.kulunut = Anna_Valiaika(kilpailija, k.ClassID, matka, &o.kello, nullptr);
  if (o.kello == 0) o.kulunut = 0;
  return o;
}

}  // namespace

int Kirjoita_Valiaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                const Rivimalli* malli, int sarake, std::int32_t matka) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || !Sarja_Kelpaa(sarja) || Sarakkeen_Tiedot(malli, sarake) == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  const int pisteita = Pisteita(s);
  if (pisteita == 0) return 0;
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  const bool valit = osat.Bitti(SARAKEOPTIO_EDELLISESTA), kello = osat.Bitti(SARAKEOPTIO_KELLONAIKA);
  const bool kierroskisa = On_Kierroskisa(sarja) != 0;
  const bool poissa = Poissa(*k);
  // The reference of the intervals: the start, then the last written point's
  // passing; 0 after a written point without one.
  std::int32_t viite = static_cast<std::int32_t>(k->Starttime);
  // The elapsed time (penalties in) at the last written point: legs are
  // placed as the class's other legs are measured.
  std::int32_t edellinen_kulunut = 0;
  std::int32_t edellinen_matka = 0;
  int edellinen_kierros = 0;
  int katsottu = 0;
  for (int i = 0; i < pisteita; ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    if (matka > 0 && p.Matka != matka) continue;
    ++katsottu;
    const Ohitus o = Valiaikapisteen_Ohitus(kilpailija, *k, kierroskisa, p.Matka);
    if (Piilossa(p)) continue;
    std::int32_t naytetty = o.kulunut;
    if (valit)
      naytetty = o.kello > 0 && viite > 0 ? o.kello - viite : 0;
    else if (kello)
      naytetty = o.kello;
    if (poissa) {
      osat.Tyhjat();
    } else {
      int sija = 0;
      std::int32_t paras = EI_AIKAA;
      // What is placed: the shown time, but a leg between points as the
      // other members' legs are taken, so that penalties and the
      // precision count alike for all.
      std::int32_t sijoitettava = naytetty;
      if (valit && !kierroskisa)
        sijoitettava = Katkaise_Tarkkuuteen(o.kulunut, tarkkuus) - Katkaise_Tarkkuuteen(edellinen_kulunut, tarkkuus);
      if (o.kello > 0 && naytetty >= 1 && osat.Lasketaan()) {
        if (valit)
          sija = kierroskisa ? Sija_Kierrosvalilla(sarja, naytetty, edellinen_kierros, o.kierros, &paras)
                             : Valin_Sija(sarja, p.Matka, edellinen_matka, sijoitettava, tarkkuus, &paras);
        else if (kello)
          sija = kierroskisa ? Sija_Kierroksella(sarja, naytetty, o.kierros, &paras, 1)
                             : Ohitusjarjestys(sarja, naytetty, p.Matka, &paras);
        else
          sija = kierroskisa ? Sija_Kierroksella(sarja, naytetty, o.kierros, &paras, 0)
                             : Sija_Valiajalla(kilpailija, sarja, naytetty, p.Matka, &paras);
      }
      const std::string arvo = naytetty >= 1 ? Kaksoispistein(naytetty, tarkkuus) : " - ";
      const std::int32_t ero = sija > 0 && paras != EI_AIKAA ? sijoitettava - paras : 0;
      const std::string ero_teksti = Ero_Tekstiksi_Plussalla(ero, tarkkuus, osat.Tyhja_Nolla(), osat.Viiva());
      // The place of a split carries its period also when there is none.
      std::string sija_teksti = Sijana(sija, false);
      if (!osat.Sija_Ja_Ero()) sija_teksti += ".";
      osat.Kolme(arvo, sija_teksti, ero_teksti);
    }
    osat.Kirjoita();
    edellinen_matka = p.Matka;
    edellinen_kierros = o.kierros;
    viite = o.kello;
    edellinen_kulunut = o.kulunut;
  }
  if (valit && matka <= 0) {
    // The stretch from the last written point to the finish.
    if (poissa) {
      osat.Kolme("", " ", " ");
    } else {
      const std::int32_t aika =
          k->Finishtime > 0 && viite > 0 ? static_cast<std::int32_t>(k->Finishtime) - viite : 0;
      int sija = 0;
      std::int32_t paras = EI_AIKAA;
      // The final leg is placed as the others' are taken: the result less
      // the split at the last written point.
      const std::int32_t sijoitettava =
          kierroskisa ? aika : Rajaa_Aikaan(static_cast<long long>(k->Totaltime) - edellinen_kulunut);
      if (aika >= 1 && osat.Lasketaan())
        sija = kierroskisa ? Sija_Kierrosvalilla(sarja, aika, edellinen_kierros, s.TotalLaps, &paras)
                           : Loppuosuuden_Sija(kilpailija, sarja, edellinen_matka, sijoitettava, tarkkuus, &paras);
      std::string ero = " ";
      if (sija > 0 && paras != EI_AIKAA)
        ero = std::string(1, Plussaero) + Kaksoispistein(sijoitettava - paras, tarkkuus);
      osat.Osa(OSA_ARVO, aika >= 1 ? Kaksoispistein(aika, tarkkuus) : " - ");
      if (osat.Sijat()) osat.Osa(OSA_SIJA, Sijana(sija, false));
      if (osat.Erot()) osat.Osa(OSA_ERO, ero);
    }
    osat.Kirjoita();
  }
  return katsottu;
}

namespace {

// ---- Laps -------------------------------------------------------------------------

// The laps the column shows: every lap of the race, or the last N of the
// class's most laps; as the heading row heads them.
void Kierrokset(int sarja, const Rivimalli::Sarake& c, int* ensimmainen, int* viimeinen) {
  *ensimmainen = 1;
  *viimeinen = Kierroksia_Kaikkiaan(sarjat[sarja]);
  if (c.kierroksia > 0) {
    *viimeinen = Sarjan_Suurin_Kierrosmaara(sarja, -1, nullptr);
    *ensimmainen = std::max(1, *viimeinen - c.kierroksia + 1);
  }
}

enum class Kierroslaji { AIKA, VALI };

int Kirjoita_Kierrokset(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu, const Rivimalli* malli,
                        int sarake, Kierroslaji laji) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Rivimalli::Sarake* c = Sarakkeen_Tiedot(malli, sarake);
  if (k == nullptr || c == nullptr || !Sarja_Kelpaa(sarja) || !On_Kierroskisa(sarja)) return 0;
  // A class without a lap count still has the window's laps in its
  // headings: they are absent items here.
  const int kierroksia = std::max(Kierroksia_Kaikkiaan(sarjat[sarja]), 0);
  int ensimmainen = 1, viimeinen = 0;
  Kierrokset(sarja, *c, &ensimmainen, &viimeinen);
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  const bool kello = laji == Kierroslaji::AIKA && osat.Bitti(SARAKEOPTIO_KELLONAIKA);
  // The lap table holds the race's laps and two more.
  std::vector<std::int32_t> ajat;
  try {
    ajat.resize(static_cast<std::size_t>(kierroksia) + 2);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const int suurin = Anna_Kierrosaikataulu(kilpailija, ajat.data(), kierroksia, kello ? 0 : 1);
  int kirjoitettu = 0;
  for (int kierros = ensimmainen; kierros <= viimeinen; ++kierros, ++kirjoitettu) {
    // Laps past the race's lap count have no room in the table.
    std::int32_t aika = 0;
    if (kierros <= kierroksia && kierros <= suurin) {
      aika = ajat[static_cast<std::size_t>(kierros)];
      if (laji == Kierroslaji::VALI) {
        const std::int32_t edellinen = ajat[static_cast<std::size_t>(kierros) - 1];
        // A lap after one not passed is not measured from the start.
        aika = aika >= 1 && (edellinen >= 1 || kierros == 1) ? aika - edellinen : 0;
      }
    }
    if (aika < 1) {
      osat.Kolme(" - ", "-", "-");
      osat.Kirjoita();
      continue;
    }
    int sija = 0;
    std::int32_t paras = EI_AIKAA;
    if (osat.Lasketaan())
      sija = laji == Kierroslaji::VALI ? Sija_Kierrosvalilla(sarja, aika, kierros - 1, kierros, &paras)
                                       : Sija_Kierroksella(sarja, aika, kierros, &paras, kello ? 1 : 0);
    std::string ero = "-";
    if (sija > 0 && paras != EI_AIKAA)
      ero = laji == Kierroslaji::VALI
                ? Ero_Tekstiksi_Plussalla(aika - paras, tarkkuus, osat.Tyhja_Nolla(), osat.Viiva())
                : Kaksoispistein(aika - paras, tarkkuus);
    osat.Kolme(Kaksoispistein(aika, tarkkuus), Sijana(sija, true), ero);
    osat.Kirjoita();
  }
  return kirjoitettu;
}

// ---- Changeovers ------------------------------------------------------------------

// A class without split points is told once per list written: per page
// begun on this thread, and per file (handle and name) for rows written
// without a page of their own.
constexpr int EI_ILMOITETTU = -2;
struct Ilmoitettu {
  int tiedosto = EI_ILMOITETTU;
  std::string nimi;
};
thread_local Ilmoitettu ilmoitettu;

// The status bar's message part, cleared by the one-second timer.
constexpr int TILARIVIN_VIESTIOSA = 4;

void Ilmoita_Ei_Pisteita(int tiedosto) {
  char nimi[MAX_PATH + 1] = "";
  Anna_Tulostiedoston_Nimi(nimi);
  if (ilmoitettu.tiedosto == tiedosto && ilmoitettu.nimi == nimi) return;
  ilmoitettu.tiedosto = tiedosto;
  ilmoitettu.nimi = nimi;
  // The online-list writer has its own thread: the bar and the sound belong
  // to the user-interface thread.
  Jata_Kayttoliittymalle([] {
    Aseta_Tilarivin_Teksti("Ei väliaikapisteitä", TILARIVIN_VIESTIOSA, 0);
    tilarivin_viestilaskuri = 10;
    Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
    return 0;
  });
}

}  // namespace

void Aloita_Sivun_Ilmoitukset() { ilmoitettu = Ilmoitettu{}; }

int Kirjoita_Kierrosaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake) {
  return Kirjoita_Kierrokset(tiedosto, kilpailija, sarja, tarkkuus, lihavoitu, malli, sarake, Kierroslaji::AIKA);
}

int Kirjoita_Kierrosvali_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake) {
  return Kirjoita_Kierrokset(tiedosto, kilpailija, sarja, tarkkuus, lihavoitu, malli, sarake, Kierroslaji::VALI);
}

int Kirjoita_Vaihto_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                              const Rivimalli* malli, int sarake) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || !Sarja_Kelpaa(sarja) || Sarakkeen_Tiedot(malli, sarake) == nullptr) return 0;
  // A combined class shows its member's own class's points.
  int pistesarja = sarja;
  if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI && Sarja_Kelpaa(k->ClassID)) pistesarja = k->ClassID;
  const Sarja& s = sarjat[pistesarja];
  const int pisteita = Pisteita(s);
  if (pisteita == 0) {
    Ilmoita_Ei_Pisteita(tiedosto);
    // The heading row has one cell for such a class: the row keeps it, blank.
    char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
    Avaa_HTML_solu(avaus, sarake, malli, lihavoitu, 0);
    Sulje_HTML_solu(sulku, sarake, malli, 0);
    Kirjoita_Teksti_Utf8(tiedosto, std::string(avaus) + " " + sulku);
    return 0;
  }
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  const bool valit = osat.Bitti(SARAKEOPTIO_EDELLISESTA);
  const auto teksti = [&](std::int32_t aika) {
    return Ero_Tekstiksi_Etumerkilla(aika, tarkkuus, osat.Tyhja_Nolla(), osat.Viiva());
  };
  // Each part of a changeover: with bit 2 the place part " gap (place)", the
  // gap part " gap".
  const auto kirjoita = [&](const std::string& arvo, const std::string& sija, const std::string& ero) {
    osat.Osa(OSA_ARVO, arvo);
    if (osat.Sijat()) osat.Osa(OSA_SIJA, osat.Sija_Ja_Ero() ? " " + ero + " (" + sija + ")" : sija);
    if (osat.Erot()) osat.Osa(OSA_ERO, " " + ero);
    osat.Kirjoita();
  };
  std::int32_t edellinen = 0, edellinen_matka = 0;
  bool edellinen_ohi = true;  // the start
  int katsottu = 0;
  for (int i = 0; i < pisteita; ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    if (Piilossa(p)) continue;
    ++katsottu;
    const std::int32_t valiaika = Anna_Valiaika(kilpailija, k->ClassID, p.Matka, nullptr, nullptr);
    std::int32_t aika = valiaika;
    // A leg is the difference of the two splits at the precision, as the
    // class's other legs are placed.
    if (valit)
      aika = valiaika >= 1 && edellinen_ohi
                 ? Katkaise_Tarkkuuteen(valiaika, tarkkuus) - Katkaise_Tarkkuuteen(edellinen, tarkkuus)
                 : 0;
    if (aika < 1) {
      kirjoita("-", "-", "-");
    } else {
      std::int32_t paras = EI_AIKAA;
      const int sija = valit ? Valin_Sija(sarja, p.Matka, edellinen_matka, aika, tarkkuus, &paras)
                             : Sija_Valiajalla(kilpailija, sarja, aika, p.Matka, &paras);
      kirjoita(teksti(aika), Sijana(sija, true), paras != EI_AIKAA ? teksti(aika - paras) : "-");
    }
    edellinen = valiaika, edellinen_matka = p.Matka, edellinen_ohi = valiaika >= 1;
  }
  if (valit || Viestimaali) {
    std::int32_t aika = k->Totaltime;
    if (valit)
      aika = aika >= 1 && edellinen_ohi ? Katkaise_Tarkkuuteen(aika, tarkkuus) - Katkaise_Tarkkuuteen(edellinen, tarkkuus)
                                        : 0;
    if (aika < 1) {
      kirjoita("-", "-", "-");
    } else if (valit) {
      std::int32_t paras = EI_AIKAA;
      const int sija = Valin_Sija(sarja, MAALIMATKA, edellinen_matka, aika, tarkkuus, &paras);
      kirjoita(teksti(aika), Sijana(sija, true), paras != EI_AIKAA ? teksti(aika - paras) : "-");
    } else {
      const std::int32_t johtaja = static_cast<std::int32_t>(s.Leader);
      kirjoita(teksti(aika), Sijana(k->Rank, true), johtaja >= 1 ? teksti(aika - johtaja) : "-");
    }
  }
  return katsottu;
}

int Keskiarvo_Sarake(int kilpailija, int sarja, char* teksti, char tarkkuus, int, int) {
  if (teksti == nullptr) return 0;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  long long summa = 0;
  int maara = 0;
  if (k != nullptr && Sarja_Kelpaa(sarja)) {
    const Sarja& s = sarjat[sarja];
    const auto viimeisimmasta = [&](char tyyppi) {
      // Records come highest key first: the first one's time, and the count.
      for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
        if (t->Tyyppi != tyyppi) continue;
        if (maara++ == 0) summa = static_cast<long long>(t->Arvo) - k->Starttime;
      }
    };
    if (Pisteita(s) > 0) {
      viimeisimmasta(AT_VALIAIKA);
    } else if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) {
      for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
        if (t->Tyyppi != AT_SEKTORIN_LOPPU || t->Avain < 1 || t->Arvo < 1) continue;
        std::uint32_t alku = 0;
        if (Hae_Aikatietue(k, t->Avain, AT_SEKTORIN_ALKU, &alku) != 0 || alku < 1) continue;
        summa += static_cast<long long>(t->Arvo) - alku;
        ++maara;
      }
    } else if (On_Kierroskisa(sarja)) {
      viimeisimmasta(AT_KIERROS);
    }
  }
  const std::int32_t keskiarvo = maara > 0 && summa != 0 ? Rajaa_Aikaan(summa / maara) : 0;
  return Aika_Tekstiksi_Kaksoispistein(teksti, 20, keskiarvo, tarkkuus);
}

namespace {

// ---- Controls ---------------------------------------------------------------------

// The time of day of the competitor's control; the finish stands for the
// control after the course's last. 0 when none.
std::int32_t Rastin_Aika(const Kilpailija& k, int rasti, int rasteja) {
  if (rasti == 0) return static_cast<std::int32_t>(k.Starttime);
  std::uint32_t aika = 0;
  if (Hae_Aikatietue(&k, rasti, AT_RASTI, &aika) < 0 && rasti == rasteja + 1) aika = k.Finishtime;
  return static_cast<std::int32_t>(aika);
}

// The time from control k - 1 to k; 0 when either is missing.
std::int32_t Rastivali(const Kilpailija& k, int rasti, int rasteja) {
  const std::int32_t alku = Rastin_Aika(k, rasti - 1, rasteja), loppu = Rastin_Aika(k, rasti, rasteja);
  if (alku < 1 || loppu < 1) return 0;
  return loppu - alku;
}

// 1 + the class's members (combined classes by their member set) with a leg
// between the controls strictly shorter; the shortest into paras.
int Sija_Rastivalilla(int sarja, int rasti, int rasteja, std::int32_t aika, std::int32_t* paras) {
  *paras = EI_AIKAA;
  if (kilpailijat == nullptr) return 0;
  const bool yhdistelma = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  int sija = 1;
  const int n = std::min(Kilpailijoita_Varattu(), static_cast<int>(Maximi));
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID == 0) continue;
    if (yhdistelma ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k->ClassID != sarja) continue;
    const std::int32_t hanen = Rastivali(*k, rasti, rasteja);
    if (hanen < 1) continue;
    *paras = std::min(*paras, hanen);
    if (hanen < aika) ++sija;
  }
  return sija;
}

enum class Rastilaji { AIKA, VALI };

int Kirjoita_Rastit(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu, const Rivimalli* malli,
                    int sarake, Rastilaji laji) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Rivimalli::Sarake* c = Sarakkeen_Tiedot(malli, sarake);
  if (k == nullptr || c == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  const bool kello = laji == Rastilaji::AIKA && osat.Bitti(SARAKEOPTIO_KELLONAIKA);
  const int rasteja = Radan_Rastimaara(sarja);
  // The finish follows the last control in the legs between controls.
  const int loppu = rasteja + (laji == Rastilaji::VALI ? 1 : 0);
  // Every control of the course (and the finish) has its cells, as the
  // headings do, so that the columns after them stay in line; a control not
  // punched is an absent item. Keys past the course are never shown.
  const int ensimmainen = c->kierroksia > 0 ? std::max(1, rasteja - c->kierroksia + 1) : 1;
  const int viimeinen = loppu;
  int kirjoitettu = 0;
  for (int rasti = ensimmainen; rasti <= viimeinen; ++rasti, ++kirjoitettu) {
    std::int32_t aika = 0, paras = EI_AIKAA;
    int sija = 0;
    if (laji == Rastilaji::VALI) {
      aika = Rastivali(*k, rasti, rasteja);
      if (aika >= 1 && osat.Lasketaan()) sija = Sija_Rastivalilla(sarja, rasti, rasteja, aika, &paras);
    } else {
      std::uint32_t ohitus = 0;
      if (Hae_Aikatietue(k, rasti, AT_RASTI, &ohitus) == 0 && ohitus > 0)
        aika = kello ? static_cast<std::int32_t>(ohitus) : static_cast<std::int32_t>(ohitus) - static_cast<std::int32_t>(k->Starttime);
      if (aika >= 1 && osat.Lasketaan()) sija = Sija_Rastilla(sarja, -1, aika, rasti, &paras, kello ? 1 : 0);
    }
    if (aika < 1) {
      osat.Kolme(" - ", "-", "-");
    } else {
      std::string ero = "-";
      if (sija > 0 && paras != EI_AIKAA)
        ero = laji == Rastilaji::VALI ? Ero_Tekstiksi_Plussalla(aika - paras, tarkkuus, osat.Tyhja_Nolla(), osat.Viiva())
                                      : Kaksoispistein(aika - paras, tarkkuus);
      osat.Kolme(Kaksoispistein(aika, tarkkuus), Sijana(sija, true), ero);
    }
    osat.Kirjoita();
  }
  return kirjoitettu;
}

}  // namespace

int Kirjoita_Rastiaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                 const Rivimalli* malli, int sarake) {
  return Kirjoita_Rastit(tiedosto, kilpailija, sarja, tarkkuus, lihavoitu, malli, sarake, Rastilaji::AIKA);
}

int Kirjoita_Rastivali_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                 const Rivimalli* malli, int sarake) {
  return Kirjoita_Rastit(tiedosto, kilpailija, sarja, tarkkuus, lihavoitu, malli, sarake, Rastilaji::VALI);
}

int Kirjoita_Etappitulos_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Rivimalli::Sarake* c = Sarakkeen_Tiedot(malli, sarake);
  if (k == nullptr || c == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  // Every stage run in the class; each looked up by its key, so any count fits.
  const int vaiheita = Sarjan_Suurin_Osatulosmaara(sarja, -1, nullptr);
  const int ensimmainen = c->kierroksia > 0 ? std::max(1, vaiheita - c->kierroksia + 1) : 1;
  int kirjoitettu = 0;
  for (int vaihe = ensimmainen; vaihe <= vaiheita; ++vaihe, ++kirjoitettu) {
    const std::int32_t aika = Anna_Sektoriaika(kilpailija, vaihe, nullptr, nullptr);
    if (aika < 1) {
      osat.Kolme(" - ", "-", "-");
    } else {
      std::int32_t paras = EI_AIKAA;
      const int sija = osat.Lasketaan() ? Sija_Sektorissa(kilpailija, aika, vaihe, &paras) : 0;
      osat.Kolme(Kaksoispistein(aika, tarkkuus), Sijana(sija, true),
                 sija > 0 && paras != EI_AIKAA ? Kaksoispistein(aika - paras, tarkkuus) : "-");
    }
    osat.Kirjoita();
  }
  return kirjoitettu;
}

int Kirjoita_Sektoriaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || Sarakkeen_Tiedot(malli, sarake) == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  char lajit[9] = "";
  const int n = std::min(Sarjan_Valiaikapistelajit(sarja, lajit, sizeof lajit), 8);
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  for (int i = 0; i < n; ++i) {
    const std::int32_t aika = Sektorivarin_Aika(kilpailija, lajit[i]);
    if (aika < 1) {
      osat.Kolme("", "", "");
    } else {
      std::int32_t paras = EI_AIKAA;
      const int sija = osat.Lasketaan() ? Sija_Sektorivarissa(kilpailija, sarja, lajit[i], aika, &paras) : 0;
      // The best is of the others: the fastest one's gap is its lead.
      osat.Kolme(Kaksoispistein(aika, tarkkuus), Sijana(sija, true),
                 paras != EI_AIKAA ? Ero_Tekstiksi_Plussalla(aika - paras, tarkkuus, osat.Tyhja_Nolla(), osat.Viiva())
                                   : "");
    }
    osat.Kirjoita();
  }
  return n;
}

int Kirjoita_Hyrox_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                             const Rivimalli* malli, int sarake) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || Sarakkeen_Tiedot(malli, sarake) == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_HYROX) return 0;
  const int asemia = std::min<int>(s.HyroxPhase, HYROX_ASEMIA_ENINTAAN);
  Hyrox_Vaihe taulu[HYROX_ASEMIA_ENINTAAN + 1];
  const int omia = Muodosta_Hyrox_Vaiheet(kilpailija, taulu);
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  const bool valit = osat.Bitti(SARAKEOPTIO_EDELLISESTA), kello = osat.Bitti(SARAKEOPTIO_KELLONAIKA);
  const Sarja* oma = Kilpailijan_Sarja(*k);
  const auto teksti = [&](std::int32_t aika) { return aika >= 1 ? Aika_Tekstiksi(aika, tarkkuus) : " - "; };
  // A time from the reference; none without either.
  const auto kulunut = [&](std::uint32_t aika, std::uint32_t viite) -> std::int32_t {
    if (aika == 0) return 0;
    if (kello) return static_cast<std::int32_t>(aika);
    if (viite == 0) return 0;
    return Rajaa_Aikaan(static_cast<long long>(aika) - viite);
  };
  for (int a = 1; a <= asemia; ++a) {
    std::uint32_t sisaan = 0, ulos = 0, alku = 0, sakko = 0;
    if (a <= omia) {
      // The first run starts at the start; the later ones at the exit before.
      sisaan = taulu[a].Sisaan, ulos = taulu[a].Ulos, alku = a == 1 ? k->Starttime : taulu[a].Alku;
      if (oma != nullptr)
        Hae_Aikatietue(k, static_cast<std::int32_t>(a * static_cast<long long>(oma->Distance)), AT_ASEMASAKKO,
                       &sakko);
    }
    const std::int32_t juoksu = kulunut(sisaan, valit ? alku : k->Starttime);
    const std::int32_t asema = kulunut(ulos, valit ? sisaan : k->Starttime);
    const std::string sakkoteksti = teksti(static_cast<std::int32_t>(sakko));
    if (!osat.Bitti(SARAKEOPTIO_EI_AIKAA)) osat.Osa(OSA_ARVO, teksti(juoksu));
    if (osat.Sijat()) osat.Osa(OSA_SIJA, osat.Sija_Ja_Ero() ? teksti(asema) + "(" + sakkoteksti + ")" : teksti(asema));
    if (osat.Erot()) osat.Osa(OSA_ERO, sakkoteksti);
    osat.Kirjoita();
  }
  return asemia;
}

int Kirjoita_Yrityssarja_Sarakkeet(int tiedosto, int kilpailija, int sarja, char, int lihavoitu,
                                   const Rivimalli* malli, int sarake) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || Sarakkeen_Tiedot(malli, sarake) == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  Avaa_HTML_solu(avaus, sarake, malli, 0, 0);
  Sulje_HTML_solu(sulku, sarake, malli, 0);
  std::string rivi;
  const auto solu = [&](const std::string& teksti, bool lihava) {
    rivi += avaus;
    rivi += lihava ? "<b>" + teksti + "</b>" : teksti;
    rivi += sulku;
  };
  if (s.Sporttype_Family != LAJI_YLEISURHEILU) {
    solu("--", false);
    Kirjoita_Teksti_Utf8(tiedosto, rivi);
    return 1;
  }
  const int laji = s.Sporttype_Discipline;
  int maara = 0;
  if (Rimalaji(laji)) {
    // One cell per height tried in the class, with the three marks there.
    int korkeudet[YRITYSSARJAN_KORKEUKSIA], maarat[YRITYSSARJAN_KORKEUKSIA];
    maara = Keraa_Sarjan_Korkeudet(sarja, korkeudet, maarat, YRITYSSARJAN_KORKEUKSIA, nullptr);
    for (int i = 0; i < maara; ++i) {
      std::string merkit;
      for (int yritys = 1; yritys <= 3; ++yritys) {
        const int m = Yritysmerkki(kilpailija, korkeudet[i], yritys);
        if (m >= 0 && m <= 3) merkit += " -XO"[m];
      }
      solu(merkit.empty() ? " " : merkit, lihavoitu || korkeudet[i] == k->Totaltime);
    }
  } else if (Tuloslaji(laji)) {
    maara = Tulosyrityksia(s);
    for (int n = 1; n <= maara; ++n) {
      const Yritys y = Anna_Yritys(*k, n);
      char teksti[16] = " ";
      if (y.merkki == MERKKI_OHITETTU) std::snprintf(teksti, sizeof teksti, "-");
      if (y.merkki == MERKKI_RIKKO) std::snprintf(teksti, sizeof teksti, "x");
      if (y.merkki == MERKKI_ONNISTUI) std::snprintf(teksti, sizeof teksti, " %.2f", y.tulos / 100.0);
      solu(teksti, lihavoitu || (y.merkki == MERKKI_ONNISTUI && y.tulos == k->Totaltime));
    }
  }
  if (!rivi.empty()) Kirjoita_Teksti_Utf8(tiedosto, rivi);
  return maara;
}

namespace {

// The athlete's record in the class (by the summing class's matching), with
// a result or a status of its own; -1 when none.
int Urheilija_Sarjassa(int summasarja, int sarja, int kilpailija) {
  if (kilpailijat == nullptr) return -1;
  const int n = std::min(Kilpailijoita_Varattu(), static_cast<int>(Maximi));
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID != sarja) continue;
    if (k->Totaltime <= 0 && !(k->Flags & TILA_EI_LOPPUTULOSTA)) continue;
    if (i == kilpailija || Sama_Urheilija(summasarja, kilpailija, i)) return i;
  }
  return -1;
}

}  // namespace

int Kirjoita_Eratulos_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                const Rivimalli* malli, int sarake, char* puskuri, int koko) {
  if (puskuri != nullptr && koko > 0) puskuri[0] = '\0';
  if (Kilpailija_Paikassa(kilpailija) == nullptr || Sarakkeen_Tiedot(malli, sarake) == nullptr ||
      !Sarja_Kelpaa(sarja))
    return 0;
  const Sarja& s = sarjat[sarja];
  Osat osat(tiedosto, malli, sarake, lihavoitu);
  const int pistelaji = Sarjan_Summauskoodi(s);
  const bool kokonaisluvut = (s.LiputA & SARJA_A_KOKONAISLUVUT) != 0 || s.Sporttype_Family == LAJI_YLEISURHEILU;
  std::int16_t kierrokset[ERATULOKSIA_ENINTAAN];
  const int n = Hae_Ryhman_Sarjat(sarja, kierrokset, ERATULOKSIA_ENINTAAN);
  std::string kaikki;
  bool taynna = false;
  int kirjoitettu = 0;
  for (int r = 0; r < n; ++r) {
    const int kierros = kierrokset[r];
    if (!Sarja_Kelpaa(kierros)) continue;
    // The heats of the round in turn until the athlete is found in one.
    int era = -1, urheilija = -1;
    const int taso = Sarjan_Eran_Taso(sarjat[kierros]);
    for (int e = Etsi_Eran_Sarja(kierros, taso, 1); e >= 1 && urheilija < 0; e = Etsi_Eran_Sarja(kierros, taso, e + 1)) {
      era = e;
      urheilija = Urheilija_Sarjassa(sarja, e, kilpailija);
    }
    // A round whose heats do not hold the athlete keeps its cells, empty, so
    // that the row stays in line with the headings.
    if (era < 1) era = kierros, urheilija = Urheilija_Sarjassa(sarja, kierros, kilpailija);
    ++kirjoitettu;
    if (urheilija < 0) {
      osat.Kolme("", "", "");
    } else {
      const Kilpailija& u = *Kilpailija_Paikassa(urheilija);
      const Sarja& e = sarjat[era];
      char arvo[32] = "", ero[32] = "";
      if (u.Flags & TILA_EI_LOPPUTULOSTA)
        Tila_Tekstiksi(urheilija, arvo);
      else if (e.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS)
        Aika_Tekstiksi(arvo, u.Totaltime, tarkkuus);
      else
        std::snprintf(arvo, sizeof arvo, "%.2f", u.Totaltime / 100.0);
      switch (pistelaji) {
        case SUMMAUS_PISTEET: std::snprintf(ero, sizeof ero, kokonaisluvut ? "%7.0f" : "%7.3f", u.Points); break;
        case SUMMAUS_SIJAPISTEET:
          std::snprintf(ero, sizeof ero, (s.LiputA & SARJA_A_KOKONAISLUVUT) ? "%4.0f" : "%4.1f", u.Rankpoints);
          break;
        case SUMMAUS_TULOSPISTEET: std::snprintf(ero, sizeof ero, kokonaisluvut ? "%7.0f" : "%7.3f", u.Timepoints); break;
        default:
          if (e.Leader > 0 && u.Totaltime > 0)
            Ero_Tekstiksi_Plussalla(ero, u.Totaltime - static_cast<std::int32_t>(e.Leader), tarkkuus, osat.Tyhja_Nolla(),
                                    osat.Viiva());
          break;
      }
      // With bit 2 the place part is the gap or points and the value in parentheses.
      osat.Osa(OSA_ARVO, arvo);
      if (osat.Sijat()) osat.Osa(OSA_SIJA, osat.Sija_Ja_Ero() ? std::string(ero) + "(" + arvo + ")" : Sijana(u.Rank, true));
      if (osat.Erot()) osat.Osa(OSA_ERO, ero);
    }
    if (tiedosto == EI_TULOSTIEDOSTOA && puskuri != nullptr) {
      // Whole rounds only, up to the caller's room: a cut tag would break the table.
      const std::string kierroksen = osat.Ota();
      if (!taynna && kaikki.size() + kierroksen.size() < static_cast<std::size_t>(std::max(koko, 0)))
        kaikki += kierroksen;
      else
        taynna = true;
    } else {
      osat.Kirjoita();
    }
  }
  if (tiedosto == EI_TULOSTIEDOSTOA && puskuri != nullptr) {
    if (koko < 1) return 0;
    std::memcpy(puskuri, kaikki.c_str(), kaikki.size() + 1);
    return static_cast<int>(kaikki.size());
  }
  return kirjoitettu;
}

int Valiaikasolut_Html(char* puskuri, int koko, int kilpailija, int sarja, int tarkkuus, int sijat) {
  if (puskuri == nullptr || koko < 1) return 0;
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || !Sarja_Kelpaa(sarja) || Poissa(*k)) return 0;
  const Sarja& s = sarjat[sarja];
  const char t = static_cast<char>(tarkkuus);
  std::string teksti;
  for (int i = 0; i < Pisteita(s); ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    if (Piilossa(p)) continue;
    const std::int32_t aika =
        Katkaise_Tarkkuuteen(Anna_Valiaika(kilpailija, k->ClassID, p.Matka, nullptr, nullptr), t);
    std::string osa;
    if (aika > 0) {
      osa = Kaksoispistein(aika, t);
      if (sijat) osa += " (" + std::to_string(Sija_Valiajalla(kilpailija, sarja, aika, p.Matka, nullptr)) + ".)";
    } else {
      osa = sijat ? " - (-)" : " - ";
    }
    osa += "&nbsp;&nbsp;";
    // Whole entries only: a run longer than the buffer ends at the last that fits.
    if (teksti.size() + osa.size() >= static_cast<std::size_t>(koko)) break;
    teksti += osa;
  }
  std::memcpy(puskuri, teksti.c_str(), teksti.size() + 1);
  return static_cast<int>(teksti.size());
}
