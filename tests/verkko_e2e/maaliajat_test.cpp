// Two timing PCs linked both ways, each with a tag reader at its finish (a
// race|result decoder simulated by the test on 127.0.0.1). A passing read on
// one PC is a finish there; the competitor's change goes to the other PC and
// is applied there, ranked. Both PCs take their finishes at the same time:
// when all are in, the interim saves of the two race files are the same
// byte for byte but for each PC's own change counts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "verkko_e2e/kaksi_tyoasemaa.h"

namespace {

using verkko_e2e::Lue_Kisa;

constexpr std::uint32_t KLO_01 = 3'600'000;  // everybody's start
constexpr std::int32_t KLO_02 = 7'200'000;

// The tag of a bib: 12 digits.
std::string Tunniste(int numero) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "10000010%04d", numero);
  return teksti;
}

// A passing line of the decoder: sequence; tag; a field not read; "hh:mm:ss.fff".
std::string Ohitus(int jarjestys, int numero, std::int32_t aika) {
  char rivi[64];
  std::snprintf(rivi, sizeof rivi, "%d;%s;1;%02d:%02d:%02d.%03d\r\n", jarjestys, Tunniste(numero).c_str(),
                aika / 3'600'000, aika / 60'000 % 60, aika / 1000 % 60, aika % 1000);
  return rivi;
}

// A competitor of a saved race, found by bib; nullptr when none.
const Kilpailija* Numerolla(const Luettu_Kisa& kisa, int numero) {
  for (const Kilpailija& k : kisa.kilpailijat)
    if (k.Bib == numero && k.ClassID != 0) return &k;
  return nullptr;
}

// Bytes 20..23 of a competitor record: Changes.
constexpr std::size_t MUUTOKSET_ALKU = 20;
constexpr std::size_t MUUTOKSET_LOPPU = 24;

// The differences of two saved race files, up to a few, record by record;
// empty when they are the same but for the competitors' Changes. A file
// cannot be read yet (caught between its removal and its new copy) is a
// difference too.
std::string Tallennusten_Erot(const std::string& polku_a, const std::string& polku_b) {
  const std::string a = Lue_Tiedosto(polku_a);
  const std::string b = Lue_Tiedosto(polku_b);
  constexpr std::size_t ALKU = KISATIEDOSTON_TUNNISTEEN_PITUUS;
  constexpr std::size_t T = TIETUEEN_PITUUS;
  if (a.size() < ALKU + T || b.size() < ALKU + T) return "a file is missing or short";
  if (a.size() != b.size())
    return "A has " + std::to_string(a.size()) + " bytes, B " + std::to_string(b.size());
  if ((a.size() - ALKU) % T != 0) return "not whole records: " + std::to_string(a.size()) + " bytes";
  if (a.compare(0, ALKU, b, 0, ALKU) != 0) return "signatures differ";
  // Record 0's Cluniqid (+108) is the number of class records after it.
  std::uint16_t sarjoja = 0;
  std::memcpy(&sarjoja, a.data() + ALKU + 108, sizeof sarjoja);
  const std::size_t tietueita = (a.size() - ALKU) / T;
  if (sarjoja + 1u > tietueita) return "class count " + std::to_string(sarjoja) + " beyond the file";
  std::string erot;
  int maara = 0;
  for (std::size_t r = 0; r < tietueita; ++r) {
    const std::size_t alku = ALKU + r * T;
    const bool kilpailija = r > sarjoja;
    for (std::size_t i = 0; i < T; ++i) {
      if (kilpailija && i >= MUUTOKSET_ALKU && i < MUUTOKSET_LOPPU) continue;
      if (a[alku + i] == b[alku + i]) continue;
      if (++maara <= 8) {
        Kilpailija ka{}, kb{};
        if (kilpailija) {
          std::memcpy(&ka, a.data() + alku, T);
          std::memcpy(&kb, b.data() + alku, T);
        }
        erot += (kilpailija ? "competitor slot " + std::to_string(r - sarjoja - 1) + " (A bib " +
                                  std::to_string(ka.Bib) + " finish " + std::to_string(ka.Finishtime) + " rank " +
                                  std::to_string(ka.Rank) + "; B bib " + std::to_string(kb.Bib) + " finish " +
                                  std::to_string(kb.Finishtime) + " rank " + std::to_string(kb.Rank) + ")"
                            : "class record " + std::to_string(r)) +
                " first differs at byte " + std::to_string(i) + "\n";
      }
      break;
    }
  }
  if (maara > 8) erot += std::to_string(maara) + " records differ in all\n";
  return erot;
}

class Maaliajat : public verkko_e2e::Kaksi_Tyoasemaa {
 protected:
  // Classes H21 (bibs from 1) and D21 (from 501), ranked by time; everybody
  // starts at 01:00:00 and carries a tag.
  void Tee_Kisatiedosto(int kummassakin) {
    ASSERT_NO_FATAL_FAILURE(Tee_Kisa([&] {
      for (const char* koodi : {"H21", "D21"}) {
        const int sarja = Tee_Testisarja(koodi);
        ASSERT_GT(sarja, 0);
        sarjat[sarja].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
        sarjat[sarja].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
        const int ensimmainen = sarja == 1 ? 1 : 501;
        for (int n = 0; n < kummassakin; ++n) {
          const int k = Lisaa_Kilpailija(sarja, ensimmainen + n, "Testi", 0);
          ASSERT_GE(k, 0);
          kilpailijat[k]->Starttime = KLO_01;
          std::string koodi_teksti = Tunniste(ensimmainen + n);
          ASSERT_GT(Pakkaa_Tunnistin(kilpailijat[k]->Tag, koodi_teksti.data(),
                                     static_cast<int>(koodi_teksti.size())),
                    0);
        }
      }
    }));
  }

  // Each PC with its reader on port 1, each passing recorded at once as a
  // finish; an interim save after every change (at most one in 10 s). B's
  // link to A is open (it opens at B's start); A's link to B too when asked.
  void Kaynnista_Lukijoineen(bool molemmat_suunnat) {
    ASSERT_GT(lukija_a_.portti(), 0);
    ASSERT_GT(lukija_b_.portti(), 0);
    auto lukija = [](int portti) {
      return "[Kellolaite_1]\r\nLaitemalli=464; race|result, Decoder\r\nTCPIP=127.0.0.1:" + std::to_string(portti) +
             "\r\nTunnisteautomaatti=1\r\nTuplaesto=0\r\nLimit=0\r\nOffset_ms=0\r\n";
    };
    Kirjoita_Asetukset(
        "[Oletus]\r\nStartup=0\r\nTunnisteautomaatti=1\r\n[Maali]\r\nPortti=N1\r\nTalletus=0\r\n"
        "[Aikakanavat]\r\nOletus=1\r\n[Tulostus]\r\nTiedosto=tuloste.txt\r\n",
        lukija(lukija_a_.portti()), lukija(lukija_b_.portti()));
    ASSERT_NO_FATAL_FAILURE(Kaynnista_Molemmat());
    ASSERT_TRUE(lukija_a_.Hyvaksy(120'000)) << "A opens its reader\n" << Kuvaus();
    ASSERT_TRUE(lukija_b_.Hyvaksy(120'000)) << "B opens its reader\n" << Kuvaus();
    verkko_e2e::Vertaisasema b_kautta;
    ASSERT_TRUE(b_kautta.Yhdista(portti_b_)) << Kuvaus();
    ASSERT_TRUE(verkko_e2e::Polku_Auki(b_kautta, *a_, "luotain B-A")) << "B's link to A\n" << Kuvaus();
    if (!molemmat_suunnat) return;
    verkko_e2e::Vertaisasema a_kautta;
    ASSERT_TRUE(a_kautta.Yhdista(portti_a_)) << Kuvaus();
    ASSERT_TRUE(verkko_e2e::Polku_Auki(a_kautta, *b_, "luotain A-B"))
        << "A's link to B (refused at A's start, before B listened)\n" << Kuvaus();
  }

  // Waits until the PC's interim save holds the condition; false when the guard ran out.
  template <typename Ehto>
  static bool Talletus_Kun(const verkko_e2e::Tyoasema& asema, Ehto ehto, Luettu_Kisa& kisa, int raja_s = 180) {
    return Odota_Ehtoa(
        [&] {
          kisa = Luettu_Kisa{};
          return Lue_Kisa(asema.Polku(VALITALLETUKSEN_NIMI), kisa) && ehto(kisa);
        },
        raja_s * 1000);
  }

  Tcp_Laite lukija_a_;
  Tcp_Laite lukija_b_;
};

TEST_F(Maaliajat, MaaliintuloToisellaNakyyToisellaSijoitettuna) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto(3));
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Lukijoineen(false));

  // Bib 3 first, then 1, then 2, on B's reader.
  const auto alku = std::chrono::steady_clock::now();
  ASSERT_TRUE(lukija_b_.Kirjoita(Ohitus(1, 3, 5'465'120) + Ohitus(2, 1, 5'560'560) + Ohitus(3, 2, 5'590'900)));
  // How soon A had the first competitor message, for the report (no limit is set here).
  if (Odota_Ehtoa([&] {
        for (const std::string& s : a_->Saadut())
          if (s.rfind("<u10>", 0) == 0 || s.rfind("<U10>", 0) == 0) return true;
        return false;
      }, 120000))
    RecordProperty("ensimmainen_A:lle_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - alku)
                                        .count()));

  struct Odotettu {
    int numero;
    std::uint32_t maali;
    std::int32_t tulos;
    int sija;
  } odotetut[] = {{3, 5'465'120, 1'865'100, 1}, {1, 5'560'560, 1'960'500, 2}, {2, 5'590'900, 1'990'900, 3}};
  for (const verkko_e2e::Tyoasema* asema : {b_.get(), a_.get()}) {
    Luettu_Kisa kisa;
    ASSERT_TRUE(Talletus_Kun(
        *asema,
        [](const Luettu_Kisa& k) {
          const Kilpailija* viimeinen = Numerolla(k, 2);
          return viimeinen != nullptr && viimeinen->Finishtime == 5'590'900u && viimeinen->Rank == 3;
        },
        kisa))
        << asema->nimi() << "'s interim save has the last finish, ranked\n"
        << Kuvaus();
    for (const Odotettu& o : odotetut) {
      const Kilpailija* k = Numerolla(kisa, o.numero);
      ASSERT_NE(k, nullptr) << asema->nimi() << " " << o.numero;
      EXPECT_EQ(k->Finishtime, o.maali) << asema->nimi() << " " << o.numero;
      EXPECT_EQ(k->Totaltime, o.tulos) << asema->nimi() << " " << o.numero;
      EXPECT_EQ(+k->Rank, o.sija) << asema->nimi() << " " << o.numero;
    }
    const Kilpailija* d21 = Numerolla(kisa, 501);
    ASSERT_NE(d21, nullptr) << asema->nimi();
    EXPECT_EQ(d21->Finishtime, 0u) << asema->nimi() << ": D21 has no finishes";
  }
}

TEST_F(Maaliajat, TuhatMuutostaKummallakinYhtaAikaaJaKisatiedostotSamat) {
  constexpr int KUMMASSAKIN = 500;
  ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto(KUMMASSAKIN));
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Lukijoineen(true));

  // H21 finishes on A, D21 on B, a second apart in each class and half a
  // second apart between the classes, both readers at once.
  std::string ohitukset_a, ohitukset_b;
  for (int n = 1; n <= KUMMASSAKIN; ++n) {
    ohitukset_a += Ohitus(n, n, KLO_02 + n * 1000);
    ohitukset_b += Ohitus(n, 500 + n, KLO_02 + n * 1000 + 500);
  }
  ASSERT_TRUE(lukija_a_.Kirjoita(ohitukset_a));
  ASSERT_TRUE(lukija_b_.Kirjoita(ohitukset_b));

  // Both interim saves with every finish, ranked.
  std::string maalissa;
  auto kaikki_maalissa = [&maalissa](const Luettu_Kisa& kisa) {
    int sijoitettu[3] = {}, sijoittamatta[3] = {};
    for (const Kilpailija& k : kisa.kilpailijat)
      if (k.ClassID >= 1 && k.ClassID <= 2 && k.Finishtime != 0) ++(k.Rank > 0 ? sijoitettu : sijoittamatta)[k.ClassID];
    maalissa = "H21 " + std::to_string(sijoitettu[1]) + " ranked + " + std::to_string(sijoittamatta[1]) +
               " not, D21 " + std::to_string(sijoitettu[2]) + " ranked + " + std::to_string(sijoittamatta[2]) + " not";
    return sijoitettu[1] == KUMMASSAKIN && sijoitettu[2] == KUMMASSAKIN;
  };
  auto kilpailijasanomia = [](const verkko_e2e::Tyoasema& asema) {
    int n = 0;
    for (const std::string& s : asema.Saadut()) n += s.rfind("<u10>", 0) == 0;
    return n;
  };
  Luettu_Kisa kisa_a, kisa_b;
  ASSERT_TRUE(Talletus_Kun(*a_, kaikki_maalissa, kisa_a))
      << "A has every finish: its save has " << maalissa << "; " << kilpailijasanomia(*a_)
      << " competitor messages received\n" << Kuvaus();
  ASSERT_TRUE(Talletus_Kun(*b_, kaikki_maalissa, kisa_b))
      << "B has every finish: its save has " << maalissa << "; " << kilpailijasanomia(*b_)
      << " competitor messages received\n" << Kuvaus();

  // The first and the last of each class, as the readers gave them.
  struct Odotettu {
    int numero;
    std::uint32_t maali;
    std::int32_t tulos;
    int sija;
  } odotetut[] = {{1, 7'201'000, 3'601'000, 1},
                  {500, 7'700'000, 4'100'000, 500},
                  {501, 7'201'500, 3'601'500, 1},
                  {1000, 7'700'500, 4'100'500, 500}};
  for (const Luettu_Kisa* kisa : {&kisa_a, &kisa_b}) {
    const char* nimi = kisa == &kisa_a ? "A" : "B";
    for (const Odotettu& o : odotetut) {
      const Kilpailija* k = Numerolla(*kisa, o.numero);
      ASSERT_NE(k, nullptr) << nimi << " " << o.numero;
      EXPECT_EQ(k->Finishtime, o.maali) << nimi << " " << o.numero;
      EXPECT_EQ(k->Totaltime, o.tulos) << nimi << " " << o.numero;
      EXPECT_EQ(+k->Rank, o.sija) << nimi << " " << o.numero;
    }
  }

  // The two files byte for byte: the signature, the header and class
  // records, and every competitor record in its slot. Only a competitor's
  // Changes is left out: it is the value of the PC's own change counter at
  // the record's last change, and each PC counts its own changes (its own
  // finishes, the other's messages, its rankings) in its own order.
  std::string erot;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    erot = Tallennusten_Erot(a_->Polku(VALITALLETUKSEN_NIMI), b_->Polku(VALITALLETUKSEN_NIMI));
    return erot.empty();
  }, 60000))
      << "the interim saves of A and B differ:\n" << erot;
}

}  // namespace
