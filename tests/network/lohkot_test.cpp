// Framed blocks between timing PCs over a real socket pair: the header and
// the acknowledgement on the wire, an overlong body cut and the stream kept
// in step, a header in pieces, an empty body, a closing or silent peer, and
// the refused lengths and sequence numbers.
#include "network/lohkot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "platform/system.h"
#include "support/odotus.h"
#include "support/testikansio.h"

namespace {

// Gives each test a fresh connected pair of stream sockets. The code under test runs on the Oma()
// end, while the test plays the peer by writing and reading raw bytes on the Toinen() end, so the
// wire format is checked literally.
class Lohkot : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari_), 0) << std::strerror(errno);
  }
  void TearDown() override {
    Sulje(0);
    Sulje(1);
    // The time limit is a global that several tests shorten, so it is put back here; otherwise a
    // 50 or 100 ms limit would carry over into later tests.
    verkkolohkon_aikaraja_ms = VERKKOLOHKON_AIKARAJA_MS;
    Testikansio::TearDown();
  }

  void Sulje(int i) {
    if (pari_[i] >= 0) ::close(pari_[i]);
    // Marking the end as closed lets a test close it early and TearDown call this again without
    // closing a descriptor number that may since have been reused.
    pari_[i] = -1;
  }
  SOCKET Oma() const { return pari_[0]; }
  SOCKET Toinen() const { return pari_[1]; }

  static void Kirjoita(int s, const std::string& tavut) {
    std::size_t tehty = 0;
    while (tehty < tavut.size()) {
      // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
      // into an error return instead of a SIGPIPE that would end the test process.
      const ssize_t n = ::send(s, tavut.data() + tehty, tavut.size() - tehty, MSG_NOSIGNAL);
      ASSERT_GT(n, 0) << std::strerror(errno);
      tehty += static_cast<std::size_t>(n);
    }
  }
  // Exactly n bytes (fewer when the peer closes).
  static std::string Lue(int s, std::size_t n) {
    std::string tulos(n, '\0');
    std::size_t luettu = 0;
    while (luettu < n) {
      const ssize_t k = ::recv(s, tulos.data() + luettu, n - luettu, 0);
      // A close or an error ends the read early, and the string is then cut to what arrived, so
      // the caller's comparison fails on a short result.
      if (k <= 0) break;
      luettu += static_cast<std::size_t>(k);
    }
    tulos.resize(luettu);
    return tulos;
  }
  // Bytes waiting to be read on the socket.
  static int Odottavia(int s) {
    // Starts at -1 so that a failed ioctl can't pass for an empty queue, which is 0.
    int n = -1;
    ::ioctl(s, FIONREAD, &n);
    return n;
  }
  static void Estamaton(int s) { ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK); }

  std::string Loki() const { return Lue_Tiedosto(Polku("Vantra.log")); }

  int pari_[2] = {-1, -1};
};

TEST_F(Lohkot, VastaanottajaKuittaaJarjestysnumeron37JaPalauttaaRungon) {
  // The header is ten bytes: four digits of body length (0005), a flag where X asks for an
  // acknowledgement, and five digits of sequence number (00037). The body follows directly.
  Kirjoita(Toinen(), "0005X00037ABCDE");
  char puskuri[VERKKOLOHKON_KOKO];
  std::uint32_t saatu = 99;
  ASSERT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), 0);
  EXPECT_EQ(saatu, 5u);
  EXPECT_EQ(std::string(puskuri, saatu), "ABCDE");
  // The acknowledgement repeats the sequence number and has a space as its flag. Its length field
  // counts all 12 bytes, header included, whereas a block's length field counts the body alone.
  EXPECT_EQ(Lue(Toinen(), 12), "0012 00037OK");
  EXPECT_EQ(Odottavia(Toinen()), 0);
}

TEST_F(Lohkot, IlmanKuittauspyyntoaEiKuitata) {
  Kirjoita(Toinen(), "0003 00037abc");
  char puskuri[64];
  std::uint32_t saatu = 0;
  ASSERT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), 0);
  EXPECT_EQ(std::string(puskuri, saatu), "abc");
  EXPECT_EQ(Odottavia(Toinen()), 0);
}

TEST_F(Lohkot, LahettajaKehystaaJaHyvaksyyMitkaTahansa12Tavua) {
  // With 1 as the last argument the call returns only after the acknowledgement, so it runs on its
  // own thread while this one acts as the peer.
  auto lahetys = std::async(std::launch::async, [&] { return SendMsgBlock(Oma(), 5, "ABCDE", 37, 1); });
  EXPECT_EQ(Lue(Toinen(), 15), "0005X00037ABCDE");
  // Exactly 12 bytes with neither OK nor the number 37: the sender counts the bytes of the reply
  // and doesn't check what they say.
  Kirjoita(Toinen(), "kuittaus?!..");
  EXPECT_EQ(lahetys.get(), 0);

  ASSERT_EQ(SendMsgBlock(Oma(), 3, "xyz", 41, 0), 0);
  EXPECT_EQ(Lue(Toinen(), 13), "0003 00041xyz");
}

TEST_F(Lohkot, SuurimmatLuvutMahtuvatOtsakkeeseen) {
  const std::string runko(9999, 'r');
  // Sending on another thread while this one reads keeps the test independent of whether 10009
  // bytes fit in the socket's buffer.
  auto lahetys = std::async(std::launch::async, [&] { return SendMsgBlock(Oma(), 9999, runko.data(), 99999, 0); });
  const std::string tavut = Lue(Toinen(), 10 + 9999);
  EXPECT_EQ(lahetys.get(), 0);
  EXPECT_EQ(tavut.substr(0, 10), "9999 99999");
  EXPECT_EQ(tavut.substr(10), runko);
}

TEST_F(Lohkot, LiianSuuriPituusTaiJarjestysnumeroTorjutaanLahettamatta) {
  const std::string runko(10000, 'r');
  struct Tapaus {
    std::uint32_t pituus, numero;
  };
  // One past each field's limit: 10000 needs five length digits, 100000 needs six number digits.
  // 65536 would become 0 if narrowed to 16 bits. It also exceeds runko, so the refusal has to come
  // before the body is read.
  for (const Tapaus& t : {Tapaus{10000, 1}, Tapaus{5, 100000}, Tapaus{65536, 0}}) {
    EXPECT_EQ(SendMsgBlock(Oma(), t.pituus, runko.data(), t.numero, 0), EMSGSIZE) << t.pituus << " " << t.numero;
    EXPECT_EQ(Odottavia(Toinen()), 0) << t.pituus << " " << t.numero;
  }
}

TEST_F(Lohkot, YlipitkaRunkoKatkaistaanJaSeuraavaLohkoLuetaanOikein) {
  std::string runko(5000, '\0');
  // A repeating alphabet rather than one letter, so that bytes lost or shifted inside the body
  // show up in the comparison.
  for (std::size_t i = 0; i < runko.size(); ++i) runko[i] = static_cast<char>('a' + i % 26);
  Kirjoita(Toinen(), "5000X00001" + runko + "0003 00002xyz");
  char puskuri[4096];
  std::uint32_t saatu = 0;
  ASSERT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), 0);
  // One byte of the 4096 is held back, leaving 4095 for the body. The other 905 bytes of the 5000
  // are read and dropped, which is why the next call finds the header 0003 and not the middle of
  // this body.
  EXPECT_EQ(saatu, 4095u);
  EXPECT_EQ(std::string(puskuri, 4095), runko.substr(0, 4095));
  EXPECT_NE(Loki().find("  ReceiveMsgBlock overflow\r\n"), std::string::npos) << Loki();
  // Acknowledged once the whole body has passed.
  EXPECT_EQ(Lue(Toinen(), 12), "0012 00001OK");

  ASSERT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), 0);
  EXPECT_EQ(saatu, 3u);
  EXPECT_EQ(std::string(puskuri, saatu), "xyz");
}

TEST_F(Lohkot, LuokkatietueenKokoinenRunkoMahtuuVastaanottopuskuriin) {
  const std::string runko(9000, 'k');
  Kirjoita(Toinen(), "9000 00003" + runko);
  static char puskuri[VERKKOLOHKON_KOKO];
  std::uint32_t saatu = 0;
  ASSERT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), 0);
  EXPECT_EQ(saatu, 9000u);
  EXPECT_EQ(Loki().find("overflow"), std::string::npos);
}

TEST_F(Lohkot, PaloinaSaapuvaOtsakeLuetaanKokonaan) {
  char puskuri[64];
  std::uint32_t saatu = 0;
  // The task writes to puskuri and saatu by reference. The future is declared after them, so its
  // destructor, which waits for the task, runs before they go away even if an assertion leaves the
  // test early.
  auto vastaanotto =
      std::async(std::launch::async, [&] { return ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri); });
  Kirjoita(Toinen(), "000");
  // The receiver has taken the first three bytes before the rest is sent.
  Odota_Ehtoa([this] { return Odottavia(Oma()) == 0; }, 20000, [] {});
  ASSERT_EQ(Odottavia(Oma()), 0);
  Kirjoita(Toinen(), "4X00012");
  Kirjoita(Toinen(), "wxyz");
  ASSERT_EQ(vastaanotto.get(), 0);
  EXPECT_EQ(std::string(puskuri, saatu), "wxyz");
  EXPECT_EQ(Lue(Toinen(), 12), "0012 00012OK");
}

TEST_F(Lohkot, TyhjaRunkoOnPelkkaOtsake) {
  // A null body pointer is accepted when the length is 0; just the ten header bytes go out.
  ASSERT_EQ(SendMsgBlock(Oma(), 0, nullptr, 5, 0), 0);
  EXPECT_EQ(Odottavia(Toinen()), 10);
  EXPECT_EQ(Lue(Toinen(), 10), "0000 00005");

  Kirjoita(Toinen(), "0000 00006");
  char puskuri[16];
  std::uint32_t saatu = 7;
  ASSERT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), 0);
  EXPECT_EQ(saatu, 0u);
}

TEST_F(Lohkot, VastapuoliSulkeeKuittaustaOdotettaessa) {
  auto lahetys = std::async(std::launch::async, [&] { return SendMsgBlock(Oma(), 2, "hi", 8, 1); });
  // Reading the whole block first makes sure the sender has finished sending, so the close below
  // meets it waiting for the acknowledgement and gives -1 rather than a send error.
  EXPECT_EQ(Lue(Toinen(), 12), "0002X00008hi");
  Sulje(1);
  EXPECT_EQ(lahetys.get(), -1);
  EXPECT_NE(Loki().find("  Yhteys poikki -1\r\n"), std::string::npos) << Loki();
}

TEST_F(Lohkot, VaienneenVastapuolenKuittaustaOdotetaanVainRajaan) {
  verkkolohkon_aikaraja_ms = 100;
  EXPECT_EQ(SendMsgBlock(Oma(), 2, "hi", 9, 1), ETIMEDOUT);
  EXPECT_NE(Loki().find("  SendMsgBlock no acknowledgement\r\n"), std::string::npos) << Loki();
  // The block did reach the peer in full: ETIMEDOUT here means that no acknowledgement came, not
  // that nothing was delivered.
  EXPECT_EQ(Lue(Toinen(), 12), "0002X00009hi");
}

TEST_F(Lohkot, TaysiLahetyspuskuriOdottaaVainRajaan) {
  verkkolohkon_aikaraja_ms = 100;
  // Without non-blocking mode the filling loop below would hang on the full buffer instead of
  // ending with EAGAIN.
  Estamaton(Oma());
  const std::string taytto(4096, 't');
  while (::send(Oma(), taytto.data(), taytto.size(), MSG_NOSIGNAL) > 0) {
  }
  ASSERT_EQ(errno, EAGAIN);
  EXPECT_EQ(SendMsgBlock(Oma(), 2, "hi", 10, 0), ETIMEDOUT);
  EXPECT_NE(Loki().find("  SendMsgBlock_send_1 timeout\r\n"), std::string::npos) << Loki();
}

TEST_F(Lohkot, SuljettuunSoketinLahetysPalauttaaVirhekoodin) {
  Sulje(1);
  EXPECT_EQ(SendMsgBlock(Oma(), 2, "hi", 1, 0), EPIPE);
}

TEST_F(Lohkot, VastaanottoSuljetultaPalauttaaMiinusYksi) {
  // The header promises 8 bytes but 3 arrive before the close. The partial body is not reported:
  // saatu becomes 0, and a further call on the ended stream gives -1 again.
  Kirjoita(Toinen(), "0008 00001abc");
  Sulje(1);
  char puskuri[64];
  std::uint32_t saatu = 5;
  EXPECT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), -1);
  EXPECT_EQ(saatu, 0u);
  EXPECT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), -1);
}

TEST_F(Lohkot, VirheellinenPituuskenttaTorjutaan) {
  // A letter among the digits, a leading space and a minus sign. A lenient parser such as atoi
  // would take these as 12, 123 and -1; the field must be four digits.
  for (const char* otsake : {"12a4 00001", " 123 00001", "-001 00001"}) {
    // A new pair for each case, so that bytes left behind by one refused block can't be taken for
    // the next header.
    int pari[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
    Kirjoita(pari[1], std::string(otsake) + "abcd");
    char puskuri[64];
    std::uint32_t saatu = 5;
    EXPECT_EQ(ReceiveMsgBlock(pari[0], &saatu, puskuri, sizeof puskuri), EMSGSIZE) << otsake;
    EXPECT_EQ(saatu, 0u);
    ::close(pari[0]);
    ::close(pari[1]);
  }
  EXPECT_NE(Loki().find("  ReceiveMsgBlock header\r\n"), std::string::npos) << Loki();
}

TEST_F(Lohkot, HidasVastaanottoLuovuttaa41YrityksenJalkeen) {
  Estamaton(Oma());
  char puskuri[64];
  std::uint32_t saatu = 0;
  // Nothing has arrived at all, so giving up loses no framing. The tests below cover a block that
  // has already begun.
  EXPECT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), -1);
  EXPECT_NE(Loki().find("  recv_lenwait  41 WOULDBLOCK\r\n"), std::string::npos) << Loki();

}

// A block that has begun is not given up after the retries: its rest is read
// as the rest, not as the next header.
TEST_F(Lohkot, AlkanutLohkoLuetaanLoppuunVaikkaLoppuViipyy) {
  Estamaton(Oma());
  Kirjoita(Toinen(), "0005 00001ab");
  char puskuri[64];
  std::uint32_t saatu = 0;
  auto vastaanotto =
      std::async(std::launch::async, [&] { return ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri); });
  // The rest comes only after the receiver has run out of its retries.
  const bool kirjattu =
      Odota_Ehtoa([this] { return Loki().find("  recv_data 41 WOULDBLOCK\r\n") != std::string::npos; }, 10000, [] {});
  ASSERT_TRUE(kirjattu) << Loki();
  // Past its retries and still waiting for the rest.
  ASSERT_EQ(vastaanotto.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  // The first three bytes complete the 5-byte body begun with "ab"; the rest is a whole second
  // block, which reads correctly only if the first call took exactly "cde".
  Kirjoita(Toinen(), "cde0002 00002fg");
  ASSERT_EQ(vastaanotto.get(), 0);
  EXPECT_EQ(std::string(puskuri, saatu), "abcde");
  ASSERT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), 0);
  EXPECT_EQ(std::string(puskuri, saatu), "fg");
}

// A block whose rest never comes puts the stream out of step: the caller
// closes the link instead of framing the next bytes from inside the body.
TEST_F(Lohkot, KeskenJaanytLohkoOnEpatahdissa) {
  verkkolohkon_aikaraja_ms = 100;
  Estamaton(Oma());
  char puskuri[64];
  std::uint32_t saatu = 5;
  // The first block stops inside the body, 2 of 5 bytes in; the second stops inside the header,
  // after 6 of 10. Both give EMSGSIZE, not ETIMEDOUT, which sets a broken stream apart from a
  // merely quiet one.
  for (const char* alku : {"0005 00001ab", "0005 0"}) {
    Kirjoita(Toinen(), alku);
    EXPECT_EQ(ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri), EMSGSIZE) << alku;
    EXPECT_EQ(saatu, 0u);
  }
  EXPECT_NE(Loki().find("  recv_data timeout\r\n"), std::string::npos) << Loki();
  EXPECT_NE(Loki().find("  recv_lenwait timeout\r\n"), std::string::npos) << Loki();
}

TEST_F(Lohkot, LueTavutLukeeTasanNJaPaattaaNollan) {
  Kirjoita(Toinen(), "abcdefgh");
  char puskuri[8];
  // Filling with z makes the terminator visible: without a zero written after the sixth byte the
  // string would run on past "abcdef". The buffer therefore needs room for n + 1 bytes.
  std::memset(puskuri, 'z', sizeof puskuri);
  EXPECT_EQ(Lue_Tavut(Oma(), puskuri, 6), 6);
  EXPECT_STREQ(puskuri, "abcdef");

  Sulje(1);
  std::memset(puskuri, 'z', sizeof puskuri);
  // Two of the five bytes were left before the close. The result is -1, yet those two stay in the
  // buffer, terminated.
  EXPECT_EQ(Lue_Tavut(Oma(), puskuri, 5), -1);
  EXPECT_STREQ(puskuri, "gh");
}

TEST_F(Lohkot, LueTavutOdottaaHiljaistaVainRajaan) {
  verkkolohkon_aikaraja_ms = 50;
  Estamaton(Oma());
  Kirjoita(Toinen(), "ab");
  char puskuri[8];
  EXPECT_EQ(Lue_Tavut(Oma(), puskuri, 4), ETIMEDOUT);
  EXPECT_STREQ(puskuri, "ab");
}

TEST_F(Lohkot, KuittausEiJaaOdottamaanVastapuoltaJokaEiLue) {
  // The way back is full: the peer sends but reads nothing.
  const std::string taytto(4096, 't');
  // MSG_DONTWAIT applies to this call alone, so the socket itself stays blocking and the receiver
  // must avoid getting stuck in its own send of the acknowledgement.
  while (::send(Oma(), taytto.data(), taytto.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0) {
  }
  ASSERT_EQ(errno, EAGAIN);
  Kirjoita(Toinen(), "0001X00001a");
  char puskuri[16];
  std::uint32_t saatu = 5;
  auto vastaanotto =
      std::async(std::launch::async, [&] { return ReceiveMsgBlock(Oma(), &saatu, puskuri, sizeof puskuri); });
  // Only a guard against a receiver that would wait for ever: the peer reads.
  if (vastaanotto.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
    while (Odottavia(Toinen()) > 0) Lue(Toinen(), static_cast<std::size_t>(Odottavia(Toinen())));
  // The body "a" did arrive, but since its acknowledgement can't be sent the call returns the send
  // error and saatu is 0.
  EXPECT_EQ(vastaanotto.get(), EAGAIN);
  EXPECT_EQ(saatu, 0u);
}

TEST_F(Lohkot, LueTavutOdottaaRajaanMyosEstavallaSoketilla) {
  verkkolohkon_aikaraja_ms = 50;
  Kirjoita(Toinen(), "ab");
  char puskuri[8];
  // Here the socket is left in blocking mode, where a plain recv would wait for the two missing
  // bytes without end; the 50 ms limit has to hold all the same.
  auto luku = std::async(std::launch::async, [&] { return Lue_Tavut(Oma(), puskuri, 4); });
  // Only a guard against a reader that would wait for ever: the peer closes.
  if (luku.wait_for(std::chrono::seconds(20)) != std::future_status::ready) Sulje(1);
  EXPECT_EQ(luku.get(), ETIMEDOUT);
  EXPECT_STREQ(puskuri, "ab");
}

}  // namespace
