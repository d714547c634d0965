// The wire side of the external start clocks: frames, the Emit reply reader,
// the queue-list row readers and the four transfer threads against clocks
// simulated on pseudo-terminals.
#include "devices/ulkoiset_lahtokellot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "porttitesti.h"
#include "support/lahtokellosimulaattori.h"

namespace {

constexpr int PORTTI = 4;

// What a transfer told its dialog, in order.
struct Dialogin_Viesti {
  // Tells how lParam was read: KS_RIVI carries a plain row number, the other kinds of
  // VIESTI_KELLOSIIRTO carry text.
  WPARAM mita;
  std::string teksti;  // KS_RIVI: the row index as text
};
std::vector<Dialogin_Viesti> dialogin_viestit;
// Counts end notices and returns to zero only in SetUp or by hand. A test that runs several
// transfers must clear it before each one, or Odota_Loppua takes the previous notice for the new
// one and stops that transfer at its start.
int siirto_paattyi = 0;
int siirto_katkesi = 0;  // end notices that said the transfer broke off

// Owns the text of each log message from here on: it copies the string into dialogin_viestit and
// releases the block with std::free. The KS_RIVI branch has to stay apart, since its lParam is an
// integer, -1 included, and must never be read or freed as a pointer.
LRESULT Dialogin_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == VIESTI_KELLOSIIRTO) {
    if (wParam == KS_RIVI) {
      dialogin_viestit.push_back({wParam, std::to_string(static_cast<long>(lParam))});
    } else {
      char* teksti = reinterpret_cast<char*>(lParam);
      dialogin_viestit.push_back({wParam, teksti});
      std::free(teksti);
    }
    return 0;
  }
  if (viesti == WM_COMMAND && LOWORD(wParam) == KELLO_SIIRTO_PAATTYI) {
    ++siirto_paattyi;
    if (HIWORD(wParam) == SIIRTO_KATKESI) ++siirto_katkesi;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Builds a list row the way the row readers expect it, with ';' after the time and '(' before the
// queue. Rivi("10.00.00", 1, 1) gives "10.00.00;    1 (Jono 1)"; the width 4 is a minimum, so
// 10000 is written whole.
std::string Rivi(const char* aika, int numero, int jono) {
  char t[64];
  std::snprintf(t, sizeof t, "%s; %4d (Jono %d)", aika, numero, jono);
  return t;
}

// Ties four parties together: the thread under test works on s_, the simulator answers it at the
// other end of pty_, the thread's notices go to dialogi_, and the window procedure stores them in
// the globals above. The usual order in a test is Malli, Rivit, Aloita, Odota_Loppua and then the
// checks, because the simulator has to be listening before the first line is sent and s_ has to be
// filled before the thread reads it.
class Ulkoinen_Lahtokello : public Porttitesti {
 protected:
  Ulkoinen_Lahtokello() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    dialogin_viestit.clear();
    siirto_paattyi = 0;
    siirto_katkesi = 0;
    // The Emit reader keeps unread characters between calls, so what an earlier test left behind
    // would otherwise be read as the start of this test's first line.
    Nollaa_EMIT_Lukija();
    dialogi_ = Luo_Testi_Ikkuna("KellosiirronDialogi", Dialogin_Proseduuri);
    Avaa_Sarjaportti(pty_);
    s_.dialogi = dialogi_;
    s_.portti = PORTTI;
    // A copy of the handle, so the port must already be open here. A test that changes the port's
    // handle before a transfer sets this field as well.
    s_.sarjaportti = Laite().sarjaportti;
    s_.soketti = -1;
    s_.rivit.clear();
    s_.siirrettava_jono = 0;
    // Chooses the Alge program: true sends =P9 with start offsets and the first start time, false
    // sends =P2 and =C1 with bib numbers alone.
    s_.prg9 = true;
    s_.puolipiste = false;
    s_.kaynnissa = 0;
  }
  void TearDown() override {
    // The thread is joined first, because it uses s_, the port and the simulator's replies. Taking
    // the simulator or the handle away earlier would pull them from under a running transfer.
    Lopeta();
    simulaattori_.reset();
    // The handle may already be INVALID_HANDLE_VALUE, as it is after the IP test, which closes the
    // port itself.
    if (Sarjakahva(Laite().sarjaportti)) CloseHandle(Laite().sarjaportti);
    Laite().sarjaportti = INVALID_HANDLE_VALUE;
    // Delivers the last posted messages while dialogi_ still exists. Their texts are freed only in
    // Dialogin_Proseduuri, so destroying the window first would leak them.
    pftest::Pump();
    dialogin_viestit.clear();
    DestroyWindow(dialogi_);
    Porttitesti::TearDown();
  }
  // Sets the model on the port and starts a simulator that splits what it receives at loppu and
  // answers each line with what vastaa returns; an empty string stands for silence. The assignment
  // builds the new simulator before it destroys the old one, so the loops call
  // simulaattori_.reset() between rounds to keep two of them from reading the same pty_.
  void Malli(int malli, char loppu, std::function<std::string(const std::string&)> vastaa) {
    Laite().Laitemalli = static_cast<std::int16_t>(malli);
    simulaattori_ = std::make_unique<Lahtokellosimulaattori>(pty_, loppu, std::move(vastaa));
  }
  // Adds to s_.rivit without emptying it, so a test that loops clears the list before each round.
  void Rivit(std::initializer_list<std::string> rivit) {
    for (const std::string& r : rivit) s_.rivit.push_back({r, KASIN_TEHTY_RIVI, ""});
  }
  void Aloita(LPTHREAD_START_ROUTINE saie) {
    // Raised before the thread exists: a thread that started with the flag down would take it as a
    // request to stop.
    s_.kaynnissa = 1;
    saie_ = CreateThread(nullptr, 0, saie, &s_, 0, nullptr);
    ASSERT_NE(saie_, nullptr);
  }
  // The thread's end as the dialog sees it: 3845 posted and the flag down.
  bool Odota_Loppua() {
    // The end notice comes before the thread has returned, so Lopeta then joins it. After that the
    // test can read or refill s_ without racing the transfer.
    if (!Odota_Ehtoa([] { return siirto_paattyi > 0; }, 30000)) return false;
    Lopeta();
    return s_.kaynnissa == 0;
  }
  void Lopeta() {
    if (!saie_) return;
    // Lowering the flag is the only stop signal a transfer gets. Lopeta can be called again, as
    // TearDown does, because saie_ is cleared after the join.
    s_.kaynnissa = 0;
    EXPECT_EQ(WaitForSingleObject(saie_, 30000), WAIT_OBJECT_0);
    CloseHandle(saie_);
    saie_ = nullptr;
  }
  std::vector<std::string> Lokirivit(WPARAM laji) {
    // The notices are posted, not sent, so they reach dialogin_viestit only when this thread pumps
    // its queue.
    pftest::Pump();
    std::vector<std::string> tulos;
    for (const Dialogin_Viesti& v : dialogin_viestit)
      if (v.mita == laji) tulos.push_back(v.teksti);
    return tulos;
  }

  Pseudopaate pty_;
  std::unique_ptr<Lahtokellosimulaattori> simulaattori_;
  HWND dialogi_ = nullptr;
  Kellosiirto s_;
  HANDLE saie_ = nullptr;
};

// Builds a string byte by byte, for frames whose check character is above 0x7F. The cast keeps the
// bit pattern, so the comparison with the received bytes is exact even where char is signed.
std::string Tavut(std::initializer_list<int> t) {
  std::string s;
  for (int c : t) s += static_cast<char>(c);
  return s;
}

}  // namespace

// The character codes of the text and the check character add up to a multiple of 128. "abc" is 97
// + 98 + 99 = 294, and 'Z' (90) brings it to 384. "VER" is 237 and would need 19, a control
// character, so 128 more is added and 0x93 (147) is sent; the sum is again 384.
TEST(Hegokehys, TarkistemerkkiTekeeSummastaJaollisen) {
  struct Tapaus {
    const char* teksti;
    std::string kehys;
  };
  const Tapaus tapaukset[] = {
      {"VER", Tavut({'V', 'E', 'R', 0x93, '\r'})},
      {"abc", "abcZ\r"},
      {"RESET", "RESET}\r"},
      {"TAB-003-108EBB", "TAB-003-108EBBZ\r"},
  };
  for (const Tapaus& t : tapaukset) {
    // The buffer needs room for three bytes past the text: the check character, the carriage
    // return and the closing NUL. The returned length counts the first two only.
    char puskuri[32] = {};
    const int n = static_cast<int>(std::strlen(t.teksti));
    std::memcpy(puskuri, t.teksti, static_cast<std::size_t>(n));
    EXPECT_EQ(Lisaa_Tarkistemerkki(puskuri, n), n + 2) << t.teksti;
    EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n + 2)), t.kehys) << t.teksti;
    EXPECT_EQ(puskuri[n + 2], 0);
  }
}

// The result tells what to do with a row: 2 skips it, 1 and 0 give a value in ulos. For HEGO_2005
// a gap of at most 250 s from the previous start gives 1 and the gap; a longer one gives 0 and a
// new base 61 s before the start. After 36000, 10.04.10 is 36250 and gives 1 and 250, while
// 10.04.11 is 36251 and gives 0 and 36190. The other models get the start time itself.
TEST(Jonorivit, SuodatinKunkinMallinMukaan) {
  struct Tapaus {
    std::string rivi;
    int edellinen, malli, jono;
    int tulos, ulos;
  };
  const Tapaus tapaukset[] = {
      {"10.00.00;    1 (Jono 1)", 35939, HEGO_2005, 1, 1, 61},
      {"10.10.00;    3 (Jono 1)", 36030, HEGO_2005, 0, 0, 36539},
      {"10.04.10;    3 (Jono 1)", 36000, HEGO_2005, 0, 1, 250},
      {"10.04.11;    3 (Jono 1)", 36000, HEGO_2005, 0, 0, 36190},
      {"10.00.30;    2 (Jono 2)", 36000, ALGE_ASC, 1, 2, -7},
      {"10.00.30;    2 (Jono 2)", 36000, ALGE_ASC, 0, 1, 36030},
      {"10.00.30;    2 (Jono 2)", 36000, EMIT_ESD, 1, 1, 36030},
      {"10.00.30;    2 (Jono 2)", 36030, HEGO_VANHA, 0, 2, -7},  // the same time again
      {"10.00.30    2 (Jono 2)", -1, HEGO_VANHA, 0, 2, -7},      // no ';'
      {"10.00.30;    2 Jono 2", -1, HEGO_VANHA, 0, 2, -7},       // no '('
  };
  for (const Tapaus& t : tapaukset) {
    // A value no row here produces, so the table can show that a skipped row leaves the output
    // untouched. The EMIT_ESD row passes although its queue is 2 and 1 was asked for: that model
    // is not filtered by queue.
    int ulos = -7;
    EXPECT_EQ(Jonorivin_Aika(t.rivi.c_str(), t.edellinen, t.malli, t.jono, &ulos), t.tulos) << t.rivi;
    EXPECT_EQ(ulos, t.ulos) << t.rivi;
  }
}

// The list row is turned round to bib;time;queue with colons in the time. A row without a queue
// gets 0, and one without ';' gives an empty string and length 0.
TEST(Jonorivit, EmitinRiviPuolipisteenKanssaJaIlman) {
  char rivi[64];
  EXPECT_EQ(Muotoile_ESD_Rivi(rivi, sizeof rivi, "10.15.30;   12 (Jono 3)", false), 13);
  EXPECT_STREQ(rivi, "12;10:15:30;3");
  EXPECT_EQ(Muotoile_ESD_Rivi(rivi, sizeof rivi, "10.15.30;   12 (Jono 3)", true), 14);
  EXPECT_STREQ(rivi, "12;10:15:30;3;");
  EXPECT_EQ(Muotoile_ESD_Rivi(rivi, sizeof rivi, "09.05.00;    7", true), 13);
  EXPECT_STREQ(rivi, "7;09:05:00;0;");
  EXPECT_EQ(Muotoile_ESD_Rivi(rivi, sizeof rivi, "10.15.30 12 (Jono 3)", true), 0);
  EXPECT_STREQ(rivi, "");
  // Room for five characters and the NUL: the row is cut at "12;10" and the length returned is
  // that of the cut text, not of the whole row.
  char lyhyt[6];
  EXPECT_EQ(Muotoile_ESD_Rivi(lyhyt, sizeof lyhyt, "10.15.30;   12 (Jono 3)", true), 5);
  EXPECT_STREQ(lyhyt, "12;10");
}

TEST_F(Ulkoinen_Lahtokello, EmitinLukijaJattaaInfoRivitJaKehykset) {
  // Four lines come in. The info line starting with "I;" is passed over, the second start byte
  // 0x02 discards "roskaa" before it, the tab inside the frame becomes ';', and the frame with
  // nothing between 0x02 and 0x03 is skipped. The two calls that follow therefore return the
  // second and the fourth line.
  ASSERT_TRUE(pty_.Kirjoita("I;W12;X\r\n" "\x02" "roskaa\x02" "12\t10:00:00\x03\r\n" "\x02\x03\r\n" "7;ok\r\n"));
  char rivi[64];
  EXPECT_EQ(lue_EMITin_lahtokelloa(PORTTI, rivi, sizeof rivi, true), 11);
  EXPECT_STREQ(rivi, "12;10:00:00");
  EXPECT_EQ(lue_EMITin_lahtokelloa(PORTTI, rivi, sizeof rivi, true), 4);
  EXPECT_STREQ(rivi, "7;ok");
  EXPECT_EQ(Laite().sanomia.load(), 3u);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_VIHREA);
  // Nothing more: without logging an empty line, with it -1 and the yellow light.
  EXPECT_EQ(lue_EMITin_lahtokelloa(PORTTI, rivi, sizeof rivi, false), 0);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_VIHREA);
  EXPECT_EQ(lue_EMITin_lahtokelloa(PORTTI, rivi, sizeof rivi, true), -1);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_KELTAINEN);
}

// A line longer than the buffer is handed out in pieces: with five bytes the first call returns
// "1234" and the next goes on from "5678", so no character is lost at the cut.
TEST_F(Ulkoinen_Lahtokello, EmitinLukijaKatkaiseePitkanRivin) {
  ASSERT_TRUE(pty_.Kirjoita("123456789\r\n"));
  char rivi[5];
  EXPECT_EQ(lue_EMITin_lahtokelloa(PORTTI, rivi, sizeof rivi, true), 4);
  EXPECT_STREQ(rivi, "1234");
  EXPECT_EQ(lue_EMITin_lahtokelloa(PORTTI, rivi, sizeof rivi, true), 4);
  EXPECT_STREQ(rivi, "5678");
  // A buffer with room for the NUL only.
  char yksi[1] = {'x'};
  EXPECT_EQ(lue_EMITin_lahtokelloa(PORTTI, yksi, sizeof yksi, true), 0);
  EXPECT_EQ(yksi[0], 0);
}

// The digit after the row number in a TAB frame tells its kind. 5 opens the table with a base of
// 0x08C63 = 35939, 61 s before 10.00.00. 2 holds the bib in three hex digits and the gap in two:
// 20013D is bib 1 after 61 s, 20021E is bib 2 after 30 s. The start at 10.10.00 is 570 s later,
// too long a gap, so 1 sends a new base 0x08EBB = 36539 and bib 3 follows it by 61 s. The row of
// queue 2 is left out.
TEST_F(Ulkoinen_Lahtokello, Hego2005LahettaaTaulukonKehyksina) {
  Malli(HEGO_2005, '\r', [](const std::string&) { return std::string("\x06"); });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1), Rivi("10.10.00", 3, 1), Rivi("10.20.00", 4, 2)});
  s_.siirrettava_jono = 1;
  Aloita(Siirra_Lista_Hego2005_saie);
  ASSERT_TRUE(Odota_Loppua());
  const std::vector<std::string> odotetut = {
      "LINE-1z\r",
      "TAB-000-508C63v\r",
      Tavut({'T', 'A', 'B', '-', '0', '0', '1', '-', '2', '0', '0', '1', '3', 'D', 0x84, '\r'}),
      Tavut({'T', 'A', 'B', '-', '0', '0', '2', '-', '2', '0', '0', '2', '1', 'E', 0x83, '\r'}),
      "TAB-003-108EBBZ\r",
      Tavut({'T', 'A', 'B', '-', '0', '0', '4', '-', '2', '0', '0', '3', '3', 'D', 0x7f, '\r'}),
  };
  EXPECT_EQ(simulaattori_->Rivit(), odotetut);
  EXPECT_EQ(Lokirivit(KS_LOKI_LAHETETTY),
            (std::vector<std::string>{"LINE-1", "TAB-000-508C63", "TAB-001-20013D", "TAB-002-20021E", "TAB-003-108EBB",
                                      "TAB-004-20033D"}));
  EXPECT_EQ(Lokirivit(KS_LOKI_VASTAUS), std::vector<std::string>(6, "<ACK>"));
  // The selection ends past the last row, the status showed the transfer.
  EXPECT_EQ(Lokirivit(KS_RIVI).back(), "-1");
  EXPECT_EQ(Lokirivit(KS_TILA).front(), "Siirto käynnissä");
  EXPECT_EQ(siirto_paattyi, 1);
}

TEST_F(Ulkoinen_Lahtokello, VanhaHegoIlmanJonoaEiLahetaElapsea) {
  Malli(HEGO_VANHA, '\r', [](const std::string&) { return std::string("\x06"); });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.00", 5, 2), Rivi("10.00.30", 2, 2)});
  Aloita(Siirra_Lista_HegoVanha_saie);
  ASSERT_TRUE(Odota_Loppua());
  const std::vector<std::string> odotetut = {
      "TAB-000-508C63v\r",
      Tavut({'S', '-', '0', '0', '0', '1', '-', '3', '6', '0', '0', '0', 0x99, '\r'}),
      Tavut({'S', '-', '0', '0', '0', '2', '-', '3', '6', '0', '3', '0', 0x95, '\r'}),
  };
  EXPECT_EQ(simulaattori_->Rivit(), odotetut);
}

// Choosing a queue puts ELAPSE with the queue number in front of the table. The base 0x08C63 still
// lies 61 s before 10.00.00, the first row of the list, even though that row belongs to queue 1
// and is not sent.
TEST_F(Ulkoinen_Lahtokello, VanhaHegoJonollaAloittaaElapsella) {
  Malli(HEGO_VANHA, '\r', [](const std::string&) { return std::string("\x06"); });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 2)});
  s_.siirrettava_jono = 2;
  Aloita(Siirra_Lista_HegoVanha_saie);
  ASSERT_TRUE(Odota_Loppua());
  const std::vector<std::string> odotetut = {
      "ELAPSE-2-00000J\r",
      "TAB-000-508C63v\r",
      Tavut({'S', '-', '0', '0', '0', '2', '-', '3', '6', '0', '3', '0', 0x95, '\r'}),
  };
  EXPECT_EQ(simulaattori_->Rivit(), odotetut);
}

TEST_F(Ulkoinen_Lahtokello, HegoPysahtyyOdotuksessaanKunLippuLasketaan) {
  // A clock that never answers: the thread waits for its reply until stopped.
  Malli(HEGO_VANHA, '\r', [](const std::string&) { return std::string(); });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1)});
  Aloita(Siirra_Lista_HegoVanha_saie);
  // Waits until the first frame has been received, so the flag goes down while the thread is
  // waiting for the reply and not before it has sent anything.
  ASSERT_TRUE(simulaattori_->Odota_Riveja(1));
  s_.kaynnissa = 0;
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(simulaattori_->Rivit(), std::vector<std::string>{"TAB-000-508C63v\r"});
  EXPECT_EQ(siirto_paattyi, 1);
}

// An =H line is a two-digit block number and sixteen bibs of three digits, filled with zeros to 48
// digits. Between 2 and 5 the missing bibs 3 and 4 each take a 000, which gives five used places
// and 33 zeros after them.
TEST_F(Ulkoinen_Lahtokello, AlgeP2TayttaaPuuttuvatNumerotNollilla) {
  Malli(ALGE_ASC, '\r', [](const std::string&) { return std::string("OK\r"); });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1), Rivi("10.01.00", 5, 1)});
  s_.prg9 = false;
  Aloita(Siirra_Lista_Alge_saie);
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(simulaattori_->Rivit(), (std::vector<std::string>{
                                        "=P2\r",
                                        "=C1\r",
                                        "=H00001002000000005" + std::string(33, '0') + "\r",
                                    }));
  EXPECT_EQ(Lokirivit(KS_LOKI_VASTAUS), std::vector<std::string>(3, "OK"));
}

TEST_F(Ulkoinen_Lahtokello, AlgeP2ToistuvaJaLaskevaNumero) {
  Malli(ALGE_ASC, '\r', [](const std::string&) { return std::string("OK\r"); });
  // 3 again: one 000 before it; then 2 below it: nothing added.
  Rivit({Rivi("10.00.00", 3, 1), Rivi("10.00.30", 3, 1), Rivi("10.01.00", 2, 1)});
  s_.prg9 = false;
  Aloita(Siirra_Lista_Alge_saie);
  ASSERT_TRUE(Odota_Loppua());
  ASSERT_EQ(simulaattori_->Rivit().size(), 3u);
  // The digits read 003, 000, 003, 002. A repeated bib gets a single empty place before it and a
  // falling one gets none, so four places are used and 36 zeros remain.
  EXPECT_EQ(simulaattori_->Rivit()[2], "=H00003000003002" + std::string(36, '0') + "\r");
}

// The blocks have different sizes: =H holds 16 bibs and =V holds 8 offsets of five digits, so each
// =H is followed by up to two =V lines. Offsets are seconds from the first start: bib 9 is 8 * 30
// = 240 s after it and opens block 01 as 00240. The last four starters fill =H01 and =V02 only in
// part, and no empty =V03 is sent. =K closes the list with the first start as hours, minutes and
// seconds.
TEST_F(Ulkoinen_Lahtokello, AlgeP9LahettaaLohkotPoikkeamatJaEnsimmaisenLahdon) {
  Malli(ALGE_ASC, '\r', [](const std::string&) { return std::string("OK\r"); });
  // 20 starters every 30 s from 10:00:00, bibs 1..20.
  for (int i = 0; i < 20; ++i) {
    char aika[16];
    const int t = 36000 + 30 * i;
    std::snprintf(aika, sizeof aika, "%02d.%02d.%02d", t / 3600, t / 60 % 60, t % 60);
    s_.rivit.push_back({Rivi(aika, i + 1, 1), KASIN_TEHTY_RIVI, ""});
  }
  Aloita(Siirra_Lista_Alge_saie);
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(simulaattori_->Rivit(),
            (std::vector<std::string>{
                "=P9\r",
                "=H00001002003004005006007008009010011012013014015016\r",
                "=V000000000030000600009000120001500018000210\r",
                "=V010024000270003000033000360003900042000450\r",
                "=H01017018019020" + std::string(36, '0') + "\r",
                "=V0200480005100054000570" + std::string(20, '0') + "\r",
                "=K100000\r",
            }));
}

TEST_F(Ulkoinen_Lahtokello, AlgePysahtyyKunLippuLasketaan) {
  Malli(ALGE_ASC, '\r', [](const std::string&) { return std::string(); });
  Rivit({Rivi("10.00.00", 1, 1)});
  Aloita(Siirra_Lista_Alge_saie);
  // The program line has been received but gets no answer, so the flag is lowered during the wait
  // for a reply; neither bibs nor offsets may follow.
  ASSERT_TRUE(simulaattori_->Odota_Riveja(1));
  s_.kaynnissa = 0;
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(simulaattori_->Rivit(), std::vector<std::string>{"=P9\r"});
}

TEST_F(Ulkoinen_Lahtokello, EmitLahettaaEroavanKaiunRivinUudelleen) {
  int kaikuja = 0;
  Malli(EMIT_ESD, '\n', [&kaikuja](const std::string& rivi) {
    // The first echo of the second row comes back garbled.
    if (rivi == "2;10:00:30;1\r\n" && kaikuja++ == 0) return std::string("2;10:0X:30;1\r\n");
    return rivi;
  });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1)});
  pftest::ScriptedResponder vastaaja;
  Aloita(Siirra_Lista_Emit_saie);
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(simulaattori_->Rivit(), (std::vector<std::string>{"/RECVLIST\r\n", "1;10:00:00;1\r\n", "2;10:00:30;1\r\n",
                                                               "2;10:00:30;1\r\n", "/PUREND\r\n"}));
  EXPECT_EQ(Lokirivit(KS_LOKI_UUDELLEEN), std::vector<std::string>{"2;10:00:30;1"});
  ASSERT_TRUE(Odota_Ehtoa([&] { return !vastaaja.shown.empty(); }));
  EXPECT_EQ(vastaaja.shown[0].caption, "Lista siirretty OK");
  // The resent row counts once among the times and once among the repeats: two rows in the list,
  // three row lines on the wire.
  EXPECT_NE(vastaaja.shown[0].text.find("aikoja 2 kpl, toistettuja 1 kpl."), std::string::npos) << vastaaja.shown[0].text;
}

// With no echo the thread does not send the row again. It gives up after its timeouts, sends
// neither row 2 nor the closing "/PUREND", and still counts the unanswered row among the times.
TEST_F(Ulkoinen_Lahtokello, EmitKatkaiseeYhdennellatoistaAikakatkaisulla) {
  // The clock takes the list but never echoes a row.
  Malli(EMIT_ESD, '\n', [](const std::string& rivi) { return rivi == "/RECVLIST\r\n" ? rivi : std::string(); });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1)});
  pftest::ScriptedResponder vastaaja;
  Aloita(Siirra_Lista_Emit_saie);
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(simulaattori_->Rivit(), (std::vector<std::string>{"/RECVLIST\r\n", "1;10:00:00;1\r\n"}));
  ASSERT_TRUE(Odota_Ehtoa([&] { return !vastaaja.shown.empty(); }));
  EXPECT_EQ(vastaaja.shown[0].caption, "Siirto on katkaistu");
  EXPECT_TRUE(vastaaja.shown[0].flags & MB_ICONEXCLAMATION);
  EXPECT_NE(vastaaja.shown[0].text.find("aikoja 1 kpl, toistettuja 0 kpl."), std::string::npos) << vastaaja.shown[0].text;
}

TEST_F(Ulkoinen_Lahtokello, EmitPysaytettynaPaattaaRivinJaLahettaaLopun) {
  // The operator stops while the first row is in hand.
  Malli(EMIT_ESD, '\n', [this](const std::string& rivi) {
    // The flag falls on the simulator's side, after the row has been received and before its echo
    // goes back. The thread thus has to finish that row first and then close the list, and the
    // operator is told of a completed transfer rather than a broken one.
    if (rivi == "1;10:00:00;1\r\n") s_.kaynnissa = 0;
    return rivi;
  });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1)});
  pftest::ScriptedResponder vastaaja;
  s_.kaynnissa = 1;
  saie_ = CreateThread(nullptr, 0, Siirra_Lista_Emit_saie, &s_, 0, nullptr);
  ASSERT_NE(saie_, nullptr);
  // Only the notice is awaited here; the thread itself is joined by Lopeta in TearDown.
  ASSERT_TRUE(Odota_Ehtoa([] { return siirto_paattyi > 0; }, 30000));
  EXPECT_EQ(simulaattori_->Rivit(), (std::vector<std::string>{"/RECVLIST\r\n", "1;10:00:00;1\r\n", "/PUREND\r\n"}));
  ASSERT_TRUE(Odota_Ehtoa([&] { return !vastaaja.shown.empty(); }));
  EXPECT_EQ(vastaaja.shown[0].caption, "Lista siirretty OK");
}

// Three results: 1 when the echo equals the row sent, 0 when it differs, and -1 for a reply that
// is no echo at all. An info line passes on what follows its W, "42" or nothing, and does not
// enter the reply log; an empty reply is logged as "<ETX>".
TEST_F(Ulkoinen_Lahtokello, EmitKuittausAntaaWKentanJaTyhjanRivin) {
  EXPECT_EQ(Tarkista_Kellon_Kuittaus(dialogi_, "I;X1;W42;Y", "1;10:00:00;1"), -1);
  EXPECT_EQ(Tarkista_Kellon_Kuittaus(dialogi_, "I;W;Y", "1;10:00:00;1"), -1);
  EXPECT_EQ(Tarkista_Kellon_Kuittaus(dialogi_, "", "1;10:00:00;1"), -1);
  EXPECT_EQ(Tarkista_Kellon_Kuittaus(dialogi_, "1;10:00:00;1", "1;10:00:00;1"), 1);
  EXPECT_EQ(Tarkista_Kellon_Kuittaus(dialogi_, "1;10:00:00;", "1;10:00:00;1"), 0);
  EXPECT_EQ(Lokirivit(KS_W_KENTTA), (std::vector<std::string>{"42", ""}));
  EXPECT_EQ(Lokirivit(KS_LOKI_VASTAUS), (std::vector<std::string>{"<ETX>", "1;10:00:00;1", "1;10:00:00;"}));
}

TEST_F(Ulkoinen_Lahtokello, EmitinLukuvirheNaytetaanJaValoPunaiseksi) {
  // A handle that can only write: every read fails.
  HANDLE kirjoitus = CreateFile("/dev/null", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(kirjoitus, INVALID_HANDLE_VALUE);
  // The real handle is kept aside and put back before the checks, so that TearDown closes that one
  // while the write-only handle is closed here.
  HANDLE oma = Laite().sarjaportti;
  Laite().sarjaportti = kirjoitus;
  char rivi[32];
  const int tulos = lue_EMITin_lahtokelloa(PORTTI, rivi, sizeof rivi, true);
  Laite().sarjaportti = oma;
  CloseHandle(kirjoitus);
  EXPECT_LT(tulos, 0);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
  ASSERT_TRUE(Odota_Ehtoa([&] { return !vastaaja_.shown.empty(); }));
  EXPECT_EQ(vastaaja_.shown[0].caption, "Serial port read error");
}

// A place in =H has three digits, so 1000 cannot be sent. The row is left out without a trace in
// the numbering: 2 follows 1 directly, with no 000 for the bibs between, and a notice names the
// bib.
TEST_F(Ulkoinen_Lahtokello, AlgeJattaaKolmeaNumeroaSuuremmanNumeron) {
  Malli(ALGE_ASC, '\r', [](const std::string&) { return std::string("OK\r"); });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 1000, 1), Rivi("10.01.00", 2, 1)});
  s_.prg9 = false;
  Aloita(Siirra_Lista_Alge_saie);
  ASSERT_TRUE(Odota_Loppua());
  ASSERT_EQ(simulaattori_->Rivit().size(), 3u);
  EXPECT_EQ(simulaattori_->Rivit()[2], "=H00001002" + std::string(42, '0') + "\r");
  // Logged even when the replies are not: a starter the clock will not know of.
  EXPECT_EQ(Lokirivit(KS_LOKI_HUOMAUTUS), std::vector<std::string>{"Numero ei mahdu kelloon: 1000"});
}

TEST_F(Ulkoinen_Lahtokello, EmitPysahtyyVaikkaKelloKaiuttaaRivinAinaVaarin) {
  // The clock garbles every echo of the first row until the test lets it heal.
  std::atomic<bool> parantunut{false};
  Malli(EMIT_ESD, '\n', [&parantunut](const std::string& rivi) {
    if (rivi == "1;10:00:00;1\r\n" && !parantunut) return std::string("1;1X:00:00;1\r\n");
    return rivi;
  });
  Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1)});
  pftest::ScriptedResponder vastaaja;
  Aloita(Siirra_Lista_Emit_saie);
  // By the fourth line the thread is in the middle of resending the row, which is where the flag
  // has to be noticed: the wrong echoes would otherwise keep it there.
  ASSERT_TRUE(simulaattori_->Odota_Riveja(4));  // "/RECVLIST" and the row sent three times
  s_.kaynnissa = 0;
  const bool paattyi = Odota_Ehtoa([] { return siirto_paattyi > 0; }, 10000);
  parantunut = true;  // lets a thread that did not stop end before the test does
  EXPECT_TRUE(paattyi);
  ASSERT_TRUE(Odota_Loppua());
  const std::vector<std::string> rivit = simulaattori_->Rivit();
  // A stopped transfer still closes the clock's list, and the second row is not sent on the way
  // out.
  EXPECT_EQ(rivit.back(), "/PUREND\r\n");
  EXPECT_EQ(std::count(rivit.begin(), rivit.end(), std::string("2;10:00:30;1\r\n")), 0);
}

// The bib field has three hex digits, so 4095 is the highest and 4096 is left out. Its time does
// not move the gap count on: bib 2 starts 91 s after the base (61 + 30), hex 5B, hence 20025B.
TEST_F(Ulkoinen_Lahtokello, Hego2005JattaaKolmeaHeksanumeroaSuuremmanNumeronJaKertooSen) {
  Malli(HEGO_2005, '\r', [](const std::string&) { return std::string("\x06"); });
  Rivit({Rivi("10.00.00", 4096, 1), Rivi("10.00.30", 2, 1)});
  Aloita(Siirra_Lista_Hego2005_saie);
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(Lokirivit(KS_LOKI_LAHETETTY), (std::vector<std::string>{"LINE-0", "TAB-000-508C63", "TAB-001-20025B"}));
  EXPECT_EQ(Lokirivit(KS_LOKI_HUOMAUTUS), std::vector<std::string>{"Numero ei mahdu kelloon: 4096"});
}

// For a first start at 00.00.30 the base would be -31, so 0 is sent and the first gap is 30 (1E)
// instead of 61. A start at 00.00.00 would then have no gap at all; it is left out with a notice,
// and bib 2 still counts its 30 s from the base.
TEST_F(Ulkoinen_Lahtokello, Hego2005EnsimmaisenMinuutinLahtoSaaTodellisenValinsa) {
  struct Tapaus {
    std::vector<std::string> rivit;
    std::vector<std::string> lahetetyt;
    std::vector<std::string> huomautukset;
  };
  // The base cannot go below 00:00:00: the gaps are counted from the base sent.
  const Tapaus tapaukset[] = {
      {{Rivi("00.00.30", 1, 1), Rivi("00.01.00", 2, 1)},
       {"LINE-0", "TAB-000-500000", "TAB-001-20011E", "TAB-002-20021E"},
       {}},
      {{Rivi("00.00.00", 1, 1), Rivi("00.00.30", 2, 1)},
       {"LINE-0", "TAB-000-500000", "TAB-001-20021E"},
       {"Lähtöaika 00.00.00 ei mahdu kelloon: 1"}},
  };
  for (const Tapaus& t : tapaukset) {
    dialogin_viestit.clear();
    siirto_paattyi = 0;
    s_.rivit.clear();
    for (const std::string& r : t.rivit) s_.rivit.push_back({r, KASIN_TEHTY_RIVI, ""});
    Malli(HEGO_2005, '\r', [](const std::string&) { return std::string("\x06"); });
    Aloita(Siirra_Lista_Hego2005_saie);
    ASSERT_TRUE(Odota_Loppua());
    EXPECT_EQ(Lokirivit(KS_LOKI_LAHETETTY), t.lahetetyt) << t.rivit[0];
    EXPECT_EQ(Lokirivit(KS_LOKI_HUOMAUTUS), t.huomautukset) << t.rivit[0];
    EXPECT_EQ(simulaattori_->Rivit().size(), t.lahetetyt.size()) << t.rivit[0];
    simulaattori_.reset();
  }
}

TEST_F(Ulkoinen_Lahtokello, SiirtoKulkeeIpYhteydella) {
  struct Tapaus {
    int malli;
    LPTHREAD_START_ROUTINE saie;
    char loppu;
    std::string kuittaus;  // "" echoes the line
    std::vector<std::string> odotetut;
  };
  const Tapaus tapaukset[] = {
      {EMIT_ESD, Siirra_Lista_Emit_saie, '\n', "",
       {"/RECVLIST\r\n", "1;10:00:00;1\r\n", "2;10:00:30;1\r\n", "/PUREND\r\n"}},
      {HEGO_2005, Siirra_Lista_Hego2005_saie, '\r', "\x06",
       {"LINE-1z\r", "TAB-000-508C63v\r",
        Tavut({'T', 'A', 'B', '-', '0', '0', '1', '-', '2', '0', '0', '1', '3', 'D', 0x84, '\r'}),
        Tavut({'T', 'A', 'B', '-', '0', '0', '2', '-', '2', '0', '0', '2', '1', 'E', 0x83, '\r'})}},
      {ALGE_ASC, Siirra_Lista_Alge_saie, '\r', "OK\r",
       {"=P2\r", "=C1\r", "=H00001002" + std::string(42, '0') + "\r"}},
  };
  // The port reaches the clock by a socket only.
  CloseHandle(Laite().sarjaportti);
  // Marks the port as having no serial line, so the transfer must use the socket and TearDown does
  // not close the same handle twice.
  Laite().sarjaportti = INVALID_HANDLE_VALUE;
  for (const Tapaus& t : tapaukset) {
    siirto_paattyi = 0;
    dialogin_viestit.clear();
    Nollaa_EMIT_Lukija();
    Tcp_Laite laite;
    Yhdista_Tcp_Laitteeseen(laite);
    // Ties the socket's incoming data and its closing to the port's event. The call also makes the
    // socket non-blocking.
    ASSERT_EQ(WSAEventSelect(Laite().soketti, Laite().soketin_tapahtuma, FD_READ | FD_CLOSE), 0);
    Laite().tila = 10;
    Laite().Laitemalli = static_cast<std::int16_t>(t.malli);
    s_.sarjaportti = INVALID_HANDLE_VALUE;
    s_.soketti = Laite().soketti;
    s_.rivit.clear();
    Rivit({Rivi("10.00.00", 1, 1), Rivi("10.00.30", 2, 1)});
    s_.siirrettava_jono = 1;
    s_.prg9 = false;
    const std::string kuittaus = t.kuittaus;
    std::vector<std::string> saadut;
    {
      // Lives in a block of its own so that it is gone before Sulje_Yhteys takes the connection
      // down. Its lines are therefore copied to saadut inside the block.
      Lahtokellosimulaattori kello(laite, t.loppu,
                                   [kuittaus](const std::string& rivi) { return kuittaus.empty() ? rivi : kuittaus; });
      Aloita(t.saie);
      ASSERT_TRUE(Odota_Loppua()) << t.malli;
      saadut = kello.Rivit();
    }
    EXPECT_EQ(saadut, t.odotetut) << t.malli;
    Sulje_Yhteys();
  }
  ASSERT_TRUE(Odota_Ehtoa([&] { return !vastaaja_.shown.empty(); }));
  EXPECT_EQ(vastaaja_.shown[0].caption, "Lista siirretty OK");
}

// Times past 24 hours are reduced by 86400 s only when they are written to the clock. 24.05.00 is
// 86700; its base is 86700 - 61 - 86400 = 239, hex EF. Gaps are still counted on the running time,
// so a start after midnight is not taken for an earlier one. 24.02.00 shows the base itself
// crossing: 86459 becomes 59, hex 3B.
TEST_F(Ulkoinen_Lahtokello, SeuraavanPaivanLahtoLahteeKellolleVuorokaudenAikana) {
  struct Tapaus {
    int malli;
    LPTHREAD_START_ROUTINE saie;
    char loppu;
    std::string kuittaus;  // "" echoes the line
    int jono;
    std::vector<std::string> rivit;
    std::vector<std::string> lahetetyt;
  };
  // A race over midnight: the list holds the next day's starts as 24.00.30 and on.
  const Tapaus tapaukset[] = {
      {EMIT_ESD, Siirra_Lista_Emit_saie, '\n', "", 0, {Rivi("23.59.30", 1, 1), Rivi("24.00.30", 2, 1)},
       {"/RECVLIST", "1;23:59:30;1", "2;00:00:30;1", "/PUREND"}},
      {HEGO_VANHA, Siirra_Lista_HegoVanha_saie, '\r', "\x06", 0, {Rivi("23.59.30", 1, 1), Rivi("24.00.30", 2, 1)},
       {"TAB-000-515125", "S-0001-86370", "S-0002-00030"}},
      {HEGO_2005, Siirra_Lista_Hego2005_saie, '\r', "\x06", 1, {Rivi("23.59.30", 1, 1), Rivi("24.05.00", 2, 1)},
       {"LINE-1", "TAB-000-515125", "TAB-001-20013D", "TAB-002-1000EF", "TAB-003-20023D"}},
      {HEGO_2005, Siirra_Lista_Hego2005_saie, '\r', "\x06", 1, {Rivi("24.02.00", 1, 1), Rivi("24.02.30", 2, 1)},
       {"LINE-1", "TAB-000-50003B", "TAB-001-20013D", "TAB-002-20021E"}},
      {ALGE_ASC, Siirra_Lista_Alge_saie, '\r', "OK\r", 0, {Rivi("24.00.00", 1, 1), Rivi("24.00.30", 2, 1)},
       {"=P9", "=H00001002" + std::string(42, '0'), "=V000000000030" + std::string(30, '0'), "=K000000"}},
  };
  pftest::ScriptedResponder vastaaja;
  for (const Tapaus& t : tapaukset) {
    dialogin_viestit.clear();
    siirto_paattyi = 0;
    Nollaa_EMIT_Lukija();
    s_.rivit.clear();
    for (const std::string& r : t.rivit) s_.rivit.push_back({r, KASIN_TEHTY_RIVI, ""});
    s_.siirrettava_jono = t.jono;
    const std::string kuittaus = t.kuittaus;
    Malli(t.malli, t.loppu, [kuittaus](const std::string& rivi) { return kuittaus.empty() ? rivi : kuittaus; });
    Aloita(t.saie);
    ASSERT_TRUE(Odota_Loppua()) << t.malli;
    EXPECT_EQ(Lokirivit(KS_LOKI_LAHETETTY), t.lahetetyt) << t.malli;
    simulaattori_.reset();
  }
}

// The old model writes the bib in four decimal digits, so 9999 is the highest. The base still
// comes from the time of the row left out: 0x08C63 is 61 s before 10.00.00.
TEST_F(Ulkoinen_Lahtokello, VanhaHegoJattaaNeljaaNumeroaSuuremmanNumeronJaKertooSen) {
  Malli(HEGO_VANHA, '\r', [](const std::string&) { return std::string("\x06"); });
  Rivit({Rivi("10.00.00", 10000, 1), Rivi("10.00.30", 2, 1)});
  Aloita(Siirra_Lista_HegoVanha_saie);
  ASSERT_TRUE(Odota_Loppua());
  EXPECT_EQ(Lokirivit(KS_LOKI_LAHETETTY), (std::vector<std::string>{"TAB-000-508C63", "S-0002-36030"}));
  EXPECT_EQ(Lokirivit(KS_LOKI_HUOMAUTUS), std::vector<std::string>{"Numero ei mahdu kelloon: 10000"});
  EXPECT_EQ(simulaattori_->Rivit().size(), 2u);
}

// A failed write must still give exactly one end notice, but one marked SIIRTO_KATKESI, so the
// dialog can tell a broken transfer from a finished one. The successful cases show that the mark
// is not set otherwise.
TEST_F(Ulkoinen_Lahtokello, KirjoittamatonRiviKertooSiirronKatkenneen) {
  struct Tapaus {
    int malli;
    LPTHREAD_START_ROUTINE saie;
    bool kirjoitus_onnistuu;
    int katkesi;
  };
  const Tapaus tapaukset[] = {
      {ALGE_ASC, Siirra_Lista_Alge_saie, true, 0},
      {ALGE_ASC, Siirra_Lista_Alge_saie, false, 1},
      {HEGO_VANHA, Siirra_Lista_HegoVanha_saie, true, 0},
      {HEGO_VANHA, Siirra_Lista_HegoVanha_saie, false, 1},
  };
  HANDLE oma = Laite().sarjaportti;
  // A handle that can only read: every write fails.
  HANDLE luku = CreateFile("/dev/null", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(luku, INVALID_HANDLE_VALUE);
  for (const Tapaus& t : tapaukset) {
    siirto_paattyi = 0;
    siirto_katkesi = 0;
    s_.rivit.clear();
    Rivit({Rivi("10.00.00", 1, 1)});
    Laite().sarjaportti = t.kirjoitus_onnistuu ? oma : luku;
    s_.sarjaportti = Laite().sarjaportti;
    // One reply serves both models: the acknowledge byte 0x06 for the old Hego and the carriage
    // return that ends an Alge reply.
    Malli(t.malli, '\r', [](const std::string&) { return std::string("\x06\r"); });
    Aloita(t.saie);
    ASSERT_TRUE(Odota_Loppua()) << t.malli << " " << t.kirjoitus_onnistuu;
    // Collects what is still queued, so that a second end notice would show up in the counts
    // below.
    pftest::Pump();
    EXPECT_EQ(siirto_paattyi, 1) << t.malli << " " << t.kirjoitus_onnistuu;
    EXPECT_EQ(siirto_katkesi, t.katkesi) << t.malli << " " << t.kirjoitus_onnistuu;
    simulaattori_.reset();
  }
  // TearDown closes the handle it finds on the port, so the real one goes back before the
  // read-only one is closed.
  Laite().sarjaportti = oma;
  CloseHandle(luku);
}
