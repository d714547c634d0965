// The cloud export: the queue and its sender thread against a real HTTPS
// server on 127.0.0.1 that the client trusts through the extra CA file.
#include "network/pilvi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/https_palvelin.h"
#include "support/kirjaava_ikkuna.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_PILVI_TILA) {
    Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
    return MsgPilviTila(ikkuna, viesti, wParam, lParam);
  }
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return Kirjaava_Proseduuri(ikkuna, viesti, wParam, lParam);
}

std::vector<std::string> Riveiksi(const std::string& data) {
  std::vector<std::string> rivit;
  std::size_t alku = 0;
  for (std::size_t loppu; (loppu = data.find("\r\n", alku)) != std::string::npos; alku = loppu + 2)
    rivit.push_back(data.substr(alku, loppu - alku));
  if (alku < data.size()) rivit.push_back(data.substr(alku) + "<ei CR LF:tä>");
  return rivit;
}

class Pilvi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Pysayta_Pilvilahetys();
    Tyhjenna_Pilvijono(nullptr);
    Salli_Pilvilahetys();
    kirjatut_viestit.clear();
    paaikkuna = Luo_Testi_Ikkuna("PilviPaaikkuna", Paaikkuna);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
    pilviasetukset = Pilviasetukset{};
    pilviasetukset.CoolingTime = 100;
    pilviasetukset.Wait = 1;
    std::strcpy(pilviasetukset.Palvelin, "127.0.0.1");
    pilvitila = PILVITILA_HTTPS_VIENTI | PILVITILA_SISAINEN | PILVITILA_ASETUKSET_LUETTU;
    std::memcpy(sarjat[0].Class, "TK26    ", 8);
    sarjat[0].Racedate_Year = 2026;
    sarjat[0].Racedate_Month = 3;
    sarjat[0].Racedate_Day = 14;
    kausi_ennen_ = Seuraavakausikk;
    Seuraavakausikk = 7;
  }
  void TearDown() override {
    Pysayta_Pilvilahetys();
    Tyhjenna_Pilvijono(nullptr);
    Salli_Pilvilahetys();
    pftest::Pump();
    // A box no test answered is a failure, never a wait.
    EXPECT_TRUE(laatikot_.shown.empty()) << laatikot_.shown.front().caption << ": " << laatikot_.shown.front().text;
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    tilarivi = nullptr;
    pilvitila = 0;
    pilviasetukset = Pilviasetukset{};
    Seuraavakausikk = kausi_ennen_;
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }
  // The export points at the server; the queue has the slots and block size.
  void Kayta(const Https_Palvelin& palvelin, int lohko = 32, int paikkoja = 128) {
    ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
    pilviasetukset.HttpsPortti = palvelin.Portti();
    std::strcpy(pilviasetukset.Varmenne, palvelin.Varmenne().c_str());
    Tyhjenna_Pilvijono(nullptr);
    Alusta_Pilvijono(lohko, paikkoja);
    Paivita_Pilven_Etuliite();
  }
  static int Jonota(const std::string& s) { return Jonota_Vantralle(30, static_cast<int>(s.size()), s.c_str()); }
  // The messages the server accepted (200), in order.
  static std::vector<std::string> Hyvaksytyt(const Https_Palvelin& palvelin) {
    std::vector<std::string> sanomat;
    for (const auto& p : palvelin.Pyynnot())
      if (p.tila == 200)
        for (const std::string& s : Riveiksi(Lomakkeen_Arvo(p.runko, "data"))) sanomat.push_back(s);
    return sanomat;
  }
  static bool Jono_Tyhja() { return Pilvijonon_Sanomat().empty(); }
  static int Ilmoituksia(WPARAM tieto) {
    int n = 0;
    for (const auto& v : Ikkunan_Viestit(paaikkuna, WM_PILVI_TILA))
      if (v.wParam == tieto) ++n;
    return n;
  }

  int kausi_ennen_ = 6;
  // Installed before every test's own responder: answers and records a stray box.
  pftest::ScriptedResponder laatikot_;
};

TEST_F(Pilvi, Jono128PaikkaaOttaa127JaSittenNollaKymmenenOdotuksenJalkeen) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  // The service refuses: nothing leaves the queue.
  palvelin.Aseta_Vastaus(500);
  for (int i = 1; i <= 127; ++i) ASSERT_EQ(Jonota("s" + std::to_string(i)), 200) << i;
  EXPECT_EQ(Pilvijonon_Sanomat().size(), 127u);
  int tulos = -9;
  // From a reader thread, so each wait's status text is posted and counted.
  std::thread lukija([&tulos] { tulos = Jonota("s128"); });
  lukija.join();
  EXPECT_EQ(tulos, 0);
  ASSERT_TRUE(palvelin.Odota_Pyyntoja(2)) << palvelin.Loki();
  pftest::Pump();
  EXPECT_EQ(Ilmoituksia(PILVITIETO_TAYSI), 10);
  // The reader's waits and the sender's refusals interleave; the sender retries
  // after each cooling time, so its text comes last.
  EXPECT_TRUE(Odota_Ehtoa([] { return pftest::StatusText(tilarivi, 4) == "HTTP-error 500"; }, 30000));
  ASSERT_EQ(Pilvijonon_Sanomat().size(), 127u);
  EXPECT_EQ(Pilvijonon_Sanomat().back(), "s127");
  // Accepted at last: every one arrives once, in order, and the slots are free again.
  palvelin.Aseta_Vastaus(200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  const std::vector<std::string> saadut = Hyvaksytyt(palvelin);
  ASSERT_EQ(saadut.size(), 127u);
  EXPECT_EQ(saadut.front(), "s1");
  EXPECT_EQ(saadut[63], "s64");
  EXPECT_EQ(saadut.back(), "s127");
  EXPECT_EQ(Jonota("s128"), 200);
  // Sent before the server goes away with the test.
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  EXPECT_EQ(Hyvaksytyt(palvelin).back(), "s128");
}

TEST_F(Pilvi, KymmenentuhattaTavuaNeljaEraan) {
  Https_Palvelin palvelin;
  Kayta(palvelin, 32, 128);
  // The messages gather before the sender runs.
  Pysayta_Pilvilahetys();
  std::vector<std::string> sanomat;
  for (int i = 0; i < 11; ++i) {
    sanomat.push_back(std::string(10000, static_cast<char>('a' + i)));
    ASSERT_EQ(Jonota(sanomat.back()), 200);
  }
  EXPECT_FALSE(Pilvilahettaja_Kaynnissa());
  Salli_Pilvilahetys();
  sanomat.push_back(std::string(10000, 'z'));
  ASSERT_EQ(Jonota(sanomat.back()), 200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  const auto pyynnot = palvelin.Pyynnot();
  ASSERT_EQ(pyynnot.size(), 3u);
  // 10 000, then + 10 002 each: the fourth crosses 32 000 (40 006) and still goes.
  for (const auto& p : pyynnot) {
    EXPECT_EQ(p.tila, 200);
    EXPECT_EQ(Riveiksi(Lomakkeen_Arvo(p.runko, "data")).size(), 4u);
    EXPECT_EQ(p.polku, "/viexml.php");
    EXPECT_EQ(p.tyyppi, "application/x-www-form-urlencoded");
    EXPECT_EQ(p.pituus, std::to_string(p.runko.size()));
  }
  EXPECT_EQ(Hyvaksytyt(palvelin), sanomat);
}

TEST_F(Pilvi, Vastaus500NakyyJaSamaRunkoUudelleen) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  palvelin.Aseta_Vastaus(500);
  pilvivalo = Varaa_Merkkivalo(0, VALO_KELTAINEN, "PLV");
  ASSERT_EQ(Jonota("<kes>eka</kes>"), 200);
  ASSERT_TRUE(palvelin.Odota_Pyyntoja(3)) << palvelin.Loki();
  pftest::Pump();
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "HTTP-error 500");
  EXPECT_GE(Ilmoituksia(PILVITIETO_HTTP_VIRHE), 2);
  palvelin.Aseta_Vastaus(200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  ASSERT_TRUE(Odota_Ehtoa([] { return pftest::StatusText(tilarivi, 4) != "HTTP-error 500"; }, 30000));
  const auto pyynnot = palvelin.Pyynnot();
  ASSERT_GE(pyynnot.size(), 4u);
  EXPECT_EQ(pyynnot.front().tila, 500);
  EXPECT_EQ(pyynnot.back().tila, 200);
  for (const auto& p : pyynnot) EXPECT_EQ(p.runko, "&kausi=2026&kisa=TK26&data=%3Ckes%3Eeka%3C%2Fkes%3E%0D%0A");
  EXPECT_EQ(Hyvaksytyt(palvelin), std::vector<std::string>{"<kes>eka</kes>"});
  Vapauta_Merkkivalo(pilvivalo);
  pilvivalo = -1;
}

TEST_F(Pilvi, JokainenSanomaKerranJaJarjestyksessaMonessaErassa) {
  Https_Palvelin palvelin;
  // 1 000 bytes a body: a batch of three 400-byte messages at most.
  Kayta(palvelin, 1, 64);
  std::vector<std::string> sanomat;
  for (int i = 0; i < 30; ++i) {
    std::string s = "<nro>" + std::to_string(i) + "</nro>";
    s.resize(400, '.');
    sanomat.push_back(s);
    ASSERT_EQ(Jonota(s), 200);
  }
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  EXPECT_GE(palvelin.Pyynnot().size(), 10u);
  EXPECT_EQ(Hyvaksytyt(palvelin), sanomat);
}

TEST_F(Pilvi, LomakkeenArvotKoodataan) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  std::memcpy(sarjat[0].Class, "K&=+%\xE4  ", 8);
  Paivita_Pilven_Etuliite();
  ASSERT_EQ(Jonota("a&b=c+d%e \xE4"), 200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  const auto pyynnot = palvelin.Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].runko, "&kausi=2026&kisa=K%26%3D%2B%25%C3%A4&data=a%26b%3Dc%2Bd%25e%20%C3%A4%0D%0A");
  EXPECT_EQ(Lomakkeen_Arvo(pyynnot[0].runko, "kisa"), "K&=+%\xC3\xA4");
}

// The race part of the body is worked out on the user-interface thread: the
// sender and the handing-over threads never read race data, so a race changed
// behind their backs does not reach the body.
TEST_F(Pilvi, RunkoKertooKisanJolleSanomaJonotettiin) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  palvelin.Aseta_Vastaus(500);
  ASSERT_EQ(Jonota("<kes>1</kes>"), 200);
  // The first batch is out and refused; the second message waits behind it.
  ASSERT_TRUE(palvelin.Odota_Pyyntoja(1)) << palvelin.Loki();
  ASSERT_EQ(Jonota("<kes>2</kes>"), 200);
  std::memcpy(sarjat[0].Class, "MUUT    ", 8);
  sarjat[0].Racedate_Year = 2030;
  palvelin.Aseta_Vastaus(200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  std::vector<std::string> rungot;
  for (const auto& p : palvelin.Pyynnot())
    if (p.tila == 200) rungot.push_back(p.runko);
  EXPECT_EQ(rungot, (std::vector<std::string>{"&kausi=2026&kisa=TK26&data=%3Ckes%3E1%3C%2Fkes%3E%0D%0A",
                                               "&kausi=2026&kisa=TK26&data=%3Ckes%3E2%3C%2Fkes%3E%0D%0A"}));
  // Worked out again on this thread, the new race labels what comes next.
  Paivita_Pilven_Etuliite();
  ASSERT_EQ(Jonota("<kes>3</kes>"), 200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  EXPECT_EQ(palvelin.Pyynnot().back().runko, "&kausi=2030&kisa=MUUT&data=%3Ckes%3E3%3C%2Fkes%3E%0D%0A");
}

// The queue emptied and built again while a batch is out: the accepted old
// batch frees nothing of the new queue, whose first message sits in the same slot.
TEST_F(Pilvi, TyhjennysKeskenEranEiVieUuttaSanomaa) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  palvelin.Aseta_Vastaus(500);
  ASSERT_EQ(Jonota("<kes>a</kes>"), 200);
  ASSERT_TRUE(palvelin.Odota_Pyyntoja(1)) << palvelin.Loki();
  Tyhjenna_Pilvijono(nullptr);
  Alusta_Pilvijono(32, 128);
  ASSERT_EQ(Jonota("<kes>b</kes>"), 200);
  palvelin.Aseta_Vastaus(200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  EXPECT_EQ(Hyvaksytyt(palvelin), (std::vector<std::string>{"<kes>a</kes>", "<kes>b</kes>"}));
}

// The race id is the field's text: blanks around it and what follows a control byte left out.
TEST_F(Pilvi, KisatunnusIlmanReunavalejaJaOhjausmerkkeja) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  std::memcpy(sarjat[0].Class, "  SM\x01" "26 ", 8);
  Paivita_Pilven_Etuliite();
  ASSERT_EQ(Jonota("x"), 200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  const auto pyynnot = palvelin.Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].runko, "&kausi=2026&kisa=SM&data=x%0D%0A");
}

TEST_F(Pilvi, KausiSeuraavastaKuukaudesta) {
  struct Tapaus {
    int kuukausi, seuraava, kausi;
  } tapaukset[] = {{10, 7, 2027}, {6, 7, 2026}, {7, 7, 2027}, {12, 13, 2026}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kuukausi);
    sarjat[0].Racedate_Year = 2026;
    sarjat[0].Racedate_Month = static_cast<std::uint8_t>(t.kuukausi);
    Seuraavakausikk = t.seuraava;
    EXPECT_EQ(Pilvikausi(), t.kausi);
  }
}

TEST_F(Pilvi, KirjastovirhePitaaEranJaSeuraavaSaieLahettaa) {
  Https_Palvelin poistuva;
  Kayta(poistuva);
  poistuva.Pysayta();
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  ASSERT_EQ(Jonota("<kes>1</kes>"), 200);
  ASSERT_TRUE(Odota_Ehtoa([] { return !Pilvilahettaja_Kaynnissa(); }, 30000));
  ASSERT_TRUE(Odota_Ehtoa([&vastaaja] { return !vastaaja.shown.empty(); }, 30000));
  EXPECT_EQ(vastaaja.shown[0].caption, "Internet Error Message, continue anyhow?");
  EXPECT_EQ(vastaaja.shown[0].text,
            "WinHttpReceiveResponse(); A connection with the server could not be established; "
            "device/action:Pilvipalvelu; code:12029");
  // The batch was not lost.
  EXPECT_EQ(Pilvijonon_Sanomat(), std::vector<std::string>{"<kes>1</kes>"});
  // The service is back (on another port): the next message's sender sends both, in order.
  Https_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa());
  pilviasetukset.HttpsPortti = palvelin.Portti();
  std::strcpy(pilviasetukset.Varmenne, palvelin.Varmenne().c_str());
  ASSERT_EQ(Jonota("<kes>2</kes>"), 200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  EXPECT_EQ(Hyvaksytyt(palvelin), (std::vector<std::string>{"<kes>1</kes>", "<kes>2</kes>"}));
}

// Without a CA the server's certificate is not trusted: nothing is sent in clear or unverified.
TEST_F(Pilvi, VarmenteetonPalvelinEiKelpaa) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  pilviasetukset.Varmenne[0] = '\0';
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  ASSERT_EQ(Jonota("<kes>1</kes>"), 200);
  ASSERT_TRUE(Odota_Ehtoa([&vastaaja] { return !vastaaja.shown.empty(); }, 30000));
  EXPECT_NE(vastaaja.shown[0].text.find("code:12175"), std::string::npos) << vastaaja.shown[0].text;
  EXPECT_TRUE(palvelin.Pyynnot().empty());
  EXPECT_EQ(Pilvijonon_Sanomat(), std::vector<std::string>{"<kes>1</kes>"});
}

// A producer thread and the sender under load: nothing is lost, doubled or reordered.
TEST_F(Pilvi, TuottajaJaLahettajaRinnakkainEivatHukkaa) {
  Https_Palvelin palvelin;
  Kayta(palvelin, 2, 32);
  constexpr int SANOMIA = 300;
  std::thread tuottaja([] {
    for (int i = 0; i < SANOMIA; ++i) {
      const std::string s = "<n>" + std::to_string(i) + "</n>";
      // A full queue answers 0: the operator would try again.
      while (Jonota(s) != 200) {
      }
    }
  });
  std::thread toinen([] {
    for (int i = 0; i < SANOMIA; ++i) {
      const std::string s = "<m>" + std::to_string(i) + "</m>";
      while (Jonota(s) != 200) {
      }
    }
  });
  tuottaja.join();
  toinen.join();
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  const std::vector<std::string> saadut = Hyvaksytyt(palvelin);
  ASSERT_EQ(saadut.size(), 2u * SANOMIA);
  int seuraava_n = 0, seuraava_m = 0;
  for (const std::string& s : saadut) {
    if (s.rfind("<n>", 0) == 0)
      EXPECT_EQ(s, "<n>" + std::to_string(seuraava_n++) + "</n>");
    else
      EXPECT_EQ(s, "<m>" + std::to_string(seuraava_m++) + "</m>");
  }
  EXPECT_EQ(seuraava_n, SANOMIA);
  EXPECT_EQ(seuraava_m, SANOMIA);
}

std::thread::id lahettajan_ulkopuolella;
std::atomic<bool> tuo_sanoma_tyhjana{false};
std::atomic<int> kellon_sekunnit{0};
// Read by the sender right after it found the queue empty: a producer's
// message lands just then, and the idle time is up.
void Kello_Joka_Tuo_Sanoman(SYSTEMTIME* st) {
  if (std::this_thread::get_id() != lahettajan_ulkopuolella && tuo_sanoma_tyhjana.exchange(false)) {
    Jonota_Vantralle(30, 12, "<kes>2</kes>");
    kellon_sekunnit = 40;
  }
  *st = SYSTEMTIME{2026, 3, 6, 14, 10, 0, static_cast<WORD>(kellon_sekunnit.load()), 0};
}

// A message handed over just as the idle sender decides to end is still sent.
TEST_F(Pilvi, SanomaLahettajanLopettaessaEiJaaJonoon) {
  Https_Palvelin palvelin;
  Kayta(palvelin);
  lahettajan_ulkopuolella = std::this_thread::get_id();
  kellon_sekunnit = 0;
  Aseta_Kisakellon_Lahde(Kello_Joka_Tuo_Sanoman, nullptr);
  struct Palautus {
    ~Palautus() { Aseta_Kisakellon_Lahde(nullptr, nullptr); }
  } palautus;
  ASSERT_EQ(Jonota("<kes>1</kes>"), 200);
  ASSERT_TRUE(Odota_Ehtoa(Jono_Tyhja, 30000));
  tuo_sanoma_tyhjana = true;
  // No further hand-over: the sender that saw the message must send it.
  const bool lahti = Odota_Ehtoa([&palvelin] { return Hyvaksytyt(palvelin).size() == 2; }, 30000);
  EXPECT_FALSE(tuo_sanoma_tyhjana.load());
  EXPECT_TRUE(lahti);
  EXPECT_EQ(Hyvaksytyt(palvelin), (std::vector<std::string>{"<kes>1</kes>", "<kes>2</kes>"}));
}

TEST_F(Pilvi, PituusAllaYhdenJaValitystilaIlmanOhjelmaa) {
  EXPECT_EQ(Jonota_Vantralle(30, 0, "x"), -1);
  EXPECT_EQ(Jonota_Vantralle(30, -5, "x"), -1);
  // Relay mode without the relay program: not taken, nothing queued.
  pilvitila &= ~PILVITILA_HTTPS_VIENTI;
  EXPECT_EQ(Jonota_Vantralle(30, 1, "x"), 0);
  EXPECT_TRUE(Pilvijonon_Sanomat().empty());
  EXPECT_FALSE(Pilvilahettaja_Kaynnissa());
}

}  // namespace
