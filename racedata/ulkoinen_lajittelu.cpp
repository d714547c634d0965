/*
 * Sorts fixed-length records by external merging, with all state in the one module-level `laj`.
 * Added records gather in a work area; when it is full they are sorted and appended to an unnamed
 * work file as one run, and the area is used again. At the end of the input the records are served
 * straight from the area if no run was written; otherwise the area is cut into one slot per run
 * and the runs are merged a record at a time. The calls must come in the order start, add, add
 * null, take.
 */
#include "racedata/ulkoinen_lajittelu.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "racedata/yhteiset.h"
#include "platform/system.h"

namespace {

struct Jakso {
  long maara = 0;      // records not yet taken
  long paikka = 0;     // file position of the next record
  char* nykyinen = nullptr;  // its current record in the work area
};

// A work file of its own that has no name once it is open: sorts of other
// programs in the same folder never meet it, and nothing is left behind
// whatever way the sort or the program ends.
struct Tyotiedosto {
  // Copying this struct copies just the pointer and there is no destructor, so two copies must not
  // both be closed. Valilomitus hands a stream over by copying it and then blanking the source.
  std::FILE* tiedosto = nullptr;

  bool Luo(const std::string& kansio, const char* malli) {
    std::string nimi = JoinPath(kansio, malli);
    const int fd = mkostemp(nimi.data(), O_CLOEXEC);
    if (fd < 0) return false;
    unlink(nimi.c_str());
    tiedosto = fdopen(fd, "w+b");
    if (tiedosto == nullptr) {
      close(fd);
      return false;
    }
    return true;
  }
  void Poista() {
    if (tiedosto != nullptr) std::fclose(tiedosto);
    tiedosto = nullptr;
  }
};

struct Lajittelu {
  Lajitteluavain avaimet[LAJITTELUAVAIMIA] = {};
  int avaimia = 0;
  int pituus = 0;
  std::string kansio;
  char* alue = nullptr;
  int kapasiteetti = 0;
  char* tulos = nullptr;
  Jakso jaksot[LAJITTELUJAKSOJA];
  int jarjestys[LAJITTELUJAKSOJA] = {};
  int jarjestyksessa = 0;
  int jaksoja = 0;        // runs written
  int puskurissa = 0;     // records in the buffer of the current run
  long lisatty = 0;
  bool muistissa = false; // no run was written: taken straight from the buffer
  int otettu = 0;         // of the buffer, in memory
  bool lukuvirhe = false;
  Tyotiedosto tyo;
  Tyotiedosto vali;

  void Lopeta() {
    std::free(alue);
    alue = nullptr;
    std::free(tulos);
    tulos = nullptr;
    kapasiteetti = 0;
    tyo.Poista();
    vali.Poista();
    jaksoja = puskurissa = jarjestyksessa = otettu = 0;
    lisatty = 0;
    muistissa = lukuvirhe = false;
  }
  ~Lajittelu() { Lopeta(); }
};

// The one sort (module state).
Lajittelu laj;

int Vertaa_Avaimia(const void* a, const void* b) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (int i = 0; i < laj.avaimia; ++i) {
    const Lajitteluavain& k = laj.avaimet[i];
    // The first key that differs decides, and a descending key flips the sign. qsort passes no
    // context, which is why the keys are read from `laj`; with no keys at all, records count as
    // equal.
    const int ero = std::memcmp(x + k.Paikka, y + k.Paikka, static_cast<std::size_t>(k.Pituus));
    if (ero != 0) return k.Suunta == 'D' ? -ero : ero;
  }
  return 0;
}

void Lajittele_Puskuri() {
  std::qsort(laj.alue, static_cast<std::size_t>(laj.puskurissa), static_cast<std::size_t>(laj.pituus), Vertaa_Avaimia);
}

// The run's next record from the work file into its slot; false at a short read.
bool Lue_Jakson_Tietue(Jakso& j) {
  // pread goes past the stream's buffer and leaves the file position alone, so it needs the flush
  // that Aloita_Lomitus makes first; otherwise the end of the last run could still be missing from
  // the file.
  const ssize_t n = pread(fileno(laj.tyo.tiedosto), j.nykyinen, static_cast<std::size_t>(laj.pituus), j.paikka);
  if (n != laj.pituus) {
    laj.lukuvirhe = true;
    return false;
  }
  j.paikka += laj.pituus;
  return true;
}

// Takes the next record into the output record; false when none is left.
bool Ota_Seuraava() {
  if (laj.lukuvirhe) return false;
  if (laj.muistissa) {
    if (laj.otettu >= laj.puskurissa) return false;
    const std::size_t koko = static_cast<std::size_t>(laj.pituus);
    std::memcpy(laj.tulos, laj.alue + static_cast<std::size_t>(laj.otettu) * koko, koko);
    ++laj.otettu;
    return true;
  }
  if (laj.jarjestyksessa == 0) return false;
  const int r = laj.jarjestys[0];
  Jakso& j = laj.jaksot[r];
  std::memcpy(laj.tulos, j.nykyinen, static_cast<std::size_t>(laj.pituus));
  if (--j.maara == 0) {
    std::memmove(laj.jarjestys, laj.jarjestys + 1, sizeof(int) * static_cast<std::size_t>(laj.jarjestyksessa - 1));
    --laj.jarjestyksessa;
    return true;
  }
  if (!Lue_Jakson_Tietue(j)) return true;  // this record stands; the output ends after it
  // The front place is now free: runs whose record sorts before or equal to the new one move up,
  // and r goes in behind them. With order 2, 0, 1 and run 2's new record falling between those of
  // runs 0 and 1, the order becomes 0, 2, 1.
  int i = 0;
  while (i + 1 < laj.jarjestyksessa && Vertaa_Avaimia(laj.jaksot[laj.jarjestys[i + 1]].nykyinen, j.nykyinen) <= 0) {
    laj.jarjestys[i] = laj.jarjestys[i + 1];
    ++i;
  }
  laj.jarjestys[i] = r;
  return true;
}

// Folds the 32 runs on file into one, which becomes run 0 of a new work file.
int Valilomitus() {
  Aloita_Lomitus();
  if (!laj.vali.Luo(laj.kansio, "valilomitus.XXXXXX")) return LAJITTELU_EI_VALITIEDOSTOA;
  long kirjoitettu = 0;
  while (Ota_Seuraava()) {
    if (std::fwrite(laj.tulos, static_cast<std::size_t>(laj.pituus), 1, laj.vali.tiedosto) != 1) {
      return LAJITTELU_VALIKIRJOITUS;
    }
    ++kirjoitettu;
  }
  if (std::fflush(laj.vali.tiedosto) != 0) return LAJITTELU_VALIKIRJOITUS;
  // The buffer was written out just before, so the runs hold all records added so far; a read that
  // broke off shows here as too few. With 100 records to a buffer, the first fold comes while
  // adding record 3201 and must write 3200.
  if (kirjoitettu != laj.lisatty) return LAJITTELU_VALIMAARA;
  laj.tyo.Poista();
  laj.tyo = laj.vali;
  laj.vali = Tyotiedosto{};
  if (std::fseek(laj.tyo.tiedosto, 0, SEEK_END) != 0) return LAJITTELU_EI_UUDELLEENAVAUSTA;
  laj.jaksot[0].maara = kirjoitettu;
  laj.jaksot[0].paikka = 0;
  laj.jaksoja = 1;
  return 0;
}

}  // namespace

int Aloita_Lajittelu(Lajittelukuvaus* kuvaus) {
  laj.Lopeta();
  if (kuvaus == nullptr || kuvaus->Tietueen_Pituus <= 0) return -1;
  laj.pituus = kuvaus->Tietueen_Pituus;
  laj.avaimia = 0;
  while (laj.avaimia < LAJITTELUAVAIMIA && kuvaus->Avaimet[laj.avaimia].Paikka != 0) {
    Lajitteluavain& k = kuvaus->Avaimet[laj.avaimia];
    // A key must lie inside the record: it is compared in place.
    if (k.Paikka < 0 || k.Paikka > laj.pituus || k.Pituus < 0 || k.Pituus > laj.pituus - (k.Paikka - 1)) return -1;
    // Since the caller's own key is changed, the positions must be filled in again before the
    // description is used for another sort: a key at 1 is now 0 and would end the list.
    --k.Paikka;
    laj.avaimet[laj.avaimia++] = k;
  }
  if (kuvaus->Tyokansio != nullptr) {
    laj.kansio = kuvaus->Tyokansio;
  } else {
    laj.kansio = kansio[0] != '\0' ? kansio : ".";
  }
  // Settles for less memory in steps of 8192, but the area must hold 32 records, as the merge
  // needs a slot for each run. Records of 200 bytes give 327 to the area; 2047 bytes is the
  // longest length that fits (65534 / 2047 = 32).
  for (int koko = LAJITTELUALUE_ENINTAAN; koko > 0 && koko / laj.pituus >= LAJITTELUJAKSOJA; koko -= 8192) {
    laj.alue = static_cast<char*>(std::malloc(static_cast<std::size_t>(koko)));
    if (laj.alue != nullptr) {
      laj.kapasiteetti = koko / laj.pituus;
      break;
    }
  }
  // The six zero bytes behind the record stay zero, since records are copied in at their exact
  // length.
  laj.tulos = static_cast<char*>(std::calloc(static_cast<std::size_t>(laj.pituus) + 6, 1));
  if (laj.alue == nullptr || laj.tulos == nullptr) {
    laj.Lopeta();
    return -1;
  }
  return 0;
}

int Kirjoita_Jakso(int jakso) {
  if (jakso < 0 || jakso >= LAJITTELUJAKSOJA || laj.tyo.tiedosto == nullptr) return LAJITTELU_JAKSO_VAJAA;
  if (std::fseek(laj.tyo.tiedosto, 0, SEEK_END) != 0) return LAJITTELU_JAKSO_VAJAA;
  const long paikka = std::ftell(laj.tyo.tiedosto);
  if (paikka < 0) return LAJITTELU_JAKSO_VAJAA;
  const std::size_t n = static_cast<std::size_t>(laj.puskurissa);
  if (std::fwrite(laj.alue, static_cast<std::size_t>(laj.pituus), n, laj.tyo.tiedosto) != n) {
    return LAJITTELU_JAKSO_VAJAA;
  }
  laj.jaksot[jakso].maara = laj.puskurissa;
  laj.jaksot[jakso].paikka = paikka;
  return jakso + 1;
}

void Aloita_Lomitus() {
  laj.jarjestyksessa = 0;
  if (laj.tyo.tiedosto == nullptr || std::fflush(laj.tyo.tiedosto) != 0) {
    laj.lukuvirhe = true;
    return;
  }
  for (int r = 0; r < laj.jaksoja; ++r) {
    Jakso& j = laj.jaksot[r];
    j.nykyinen = laj.alue + static_cast<std::size_t>(r) * laj.pituus;
    if (j.maara <= 0) continue;
    if (!Lue_Jakson_Tietue(j)) return;
    int i = laj.jarjestyksessa++;
    // Insertion sort of the run indexes by their current records. A run with an equal key goes
    // ahead of the earlier ones, so records with equal keys do not keep their input order.
    while (i > 0 && Vertaa_Avaimia(laj.jaksot[laj.jarjestys[i - 1]].nykyinen, j.nykyinen) >= 0) {
      laj.jarjestys[i] = laj.jarjestys[i - 1];
      --i;
    }
    laj.jarjestys[i] = r;
  }
}

int Lisaa_Lajiteltava(const void* tietue) {
  if (laj.alue == nullptr) return LAJITTELU_EI_TYOTIEDOSTOA;
  int tulos = 0;
  if (tietue == nullptr) {
    if (laj.lisatty == 0) {
      laj.muistissa = true;
      return 0;
    }
    Lajittele_Puskuri();
    if (laj.jaksoja == 0) {
      laj.muistissa = true;
      return 0;
    }
    // A fold happens at 32 runs and leaves one, so at most 31 exist here and the last buffer still
    // gets an index below 32.
    tulos = Kirjoita_Jakso(laj.jaksoja);
    if (tulos >= 0) {
      laj.jaksoja = tulos;
      laj.puskurissa = 0;
      Aloita_Lomitus();
      return 0;
    }
    laj.Lopeta();
    return tulos;
  }
  if (laj.puskurissa == laj.kapasiteetti) {
    Lajittele_Puskuri();
    if (laj.tyo.tiedosto == nullptr && !laj.tyo.Luo(laj.kansio, "lajittelu.XXXXXX")) {
      laj.Lopeta();
      return LAJITTELU_EI_TYOTIEDOSTOA;
    }
    tulos = Kirjoita_Jakso(laj.jaksoja);
    if (tulos < 0) {
      laj.Lopeta();
      return tulos;
    }
    laj.jaksoja = tulos;
    laj.puskurissa = 0;
    if (laj.jaksoja == LAJITTELUJAKSOJA) {
      tulos = Valilomitus();
      if (tulos < 0) {
        laj.Lopeta();
        return tulos;
      }
    }
  }
  const std::size_t koko = static_cast<std::size_t>(laj.pituus);
  std::memcpy(laj.alue + static_cast<std::size_t>(laj.puskurissa) * koko, tietue, koko);
  ++laj.puskurissa;
  ++laj.lisatty;
  return 0;
}

const char* Anna_Seuraava_Lajiteltu() {
  if (laj.tulos == nullptr) return nullptr;
  if (!Ota_Seuraava()) {
    laj.Lopeta();
    return nullptr;
  }
  return laj.tulos;
}

int Lajittelun_Kapasiteetti() { return laj.kapasiteetti; }
