/*
 * Turns passwords into hexadecimal text for the settings file and back, using a key, an initial
 * value and a pad kept in a separate key file. Storing fills the password with zeros to whole
 * blocks, XORs it with the pad, enciphers it with FEAL-8 in CBC mode and writes the digits;
 * reading runs these steps backwards. Both directions get the key through Varmista_Avain, which
 * loads the key file when needed, and only storing may create one. The subkeys, chaining value and
 * installation values are shared variables, so both directions set up the cipher again before
 * using it.
 */
#include "racedata/salasanat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/yhteiset.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/tiiviste.h"

namespace {

// ---- Cipher state --------------------------------------------------------------
unsigned char aliavaimet[32];  // K0..K15, two bytes each
// The CBC functions leave the last ciphertext block here, so it must be set again before an
// unrelated text.
unsigned char ketju[8];        // CBC chaining value

// Rotates the byte left by two bits: 0x81 gives 0x04 | 0x02 = 0x06.
unsigned char Kierto2(unsigned char x) { return static_cast<unsigned char>((x << 2) | (x >> 6)); }
// The cast drops the carry: S0(0xFF, 0x02) adds up to 0x101, keeps 0x01 and rotates it to 0x04. S1
// adds one more, so the same input gives 0x02 and then 0x08.
unsigned char S0(unsigned char a, unsigned char b) { return Kierto2(static_cast<unsigned char>(a + b)); }
unsigned char S1(unsigned char a, unsigned char b) { return Kierto2(static_cast<unsigned char>(a + b + 1)); }

// The round function f(a, b): a 4 bytes, b 2 bytes.
void Kierrosfunktio(const unsigned char* a, const unsigned char* b, unsigned char* f) {
  unsigned char f1 = a[1] ^ b[0] ^ a[0];
  unsigned char f2 = a[2] ^ b[1] ^ a[3];
  // f2 takes the f1 just computed, and the outer bytes take the finished middle bytes, so the
  // order of these steps is part of the cipher.
  f1 = S1(f1, f2);
  f2 = S0(f2, f1);
  f[0] = S0(a[0], f1);
  f[1] = f1;
  f[2] = f2;
  f[3] = S1(a[3], f2);
}

// The key-schedule function fK(a, b): both 4 bytes.
void Avainfunktio(const unsigned char* a, const unsigned char* b, unsigned char* f) {
  unsigned char f1 = a[1] ^ a[0];
  unsigned char f2 = a[2] ^ a[3];
  // Same shape as Kierrosfunktio, but here the four bytes of b enter one at a time, each in its
  // own step.
  f1 = S1(f1, static_cast<unsigned char>(f2 ^ b[0]));
  f2 = S0(f2, static_cast<unsigned char>(f1 ^ b[1]));
  f[0] = S0(a[0], static_cast<unsigned char>(f1 ^ b[2]));
  f[1] = f1;
  f[2] = f2;
  f[3] = S1(a[3], static_cast<unsigned char>(f2 ^ b[3]));
}

void Xor4(unsigned char* x, const unsigned char* y) {
  for (int i = 0; i < 4; ++i) x[i] ^= y[i];
}

// ---- The installation's protection values -------------------------------------------
// Key file: magic, key 8, initial value 8, pad 40, CRC-32 of what precedes (little end first).
constexpr char AVAIN_TUNNISTE[4] = {'V', 'A', 'V', '1'};
constexpr int ARVOJEN_PITUUS = 8 + 8 + 40;
// 4 + 56 + 4 = 64 bytes; a file of any other length counts as damaged.
constexpr int AVAINTIEDOSTON_PITUUS = 4 + ARVOJEN_PITUUS + 4;

// Puuttuu is the only state that lets a new key file be made; Vioittunut and Lukuvirhe never lead
// to one, since the old key may still be recoverable.
enum class Avaintila { Lukematta, Kunnossa, Puuttuu, Vioittunut, Lukuvirhe };

// Byte arrays only, so there is no padding and Luo_Avaintiedosto can fill all 56 bytes in one go.
// Passwords use at most the first 24 bytes of tayte.
struct Suojausarvot {
  unsigned char avain[8];
  unsigned char alkuarvo[8];
  unsigned char tayte[40];
};

// Valid only while avaintila is Kunnossa.
Suojausarvot arvot;
Avaintila avaintila = Avaintila::Lukematta;
// The errno of the last failed open or read of the key file, kept for the message in
// Kerro_Avaimen_Viasta.
int lukuvirhe = 0;
// These two flags keep a missing or faulty key file from being reported again at every password
// read.
bool puuttumisesta_kerrottu = false;
bool viasta_kerrottu = false;

const char* const VIESTIN_OTSIKKO = "Salasanat";

std::string Avaintiedoston_Polku() { return JoinPath(kansio, SALASANA_AVAINTIEDOSTO); }

// Bitwise CRC-32, low bit first. The term 0 - (crc & 1) is all ones when the low bit is set and
// zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const unsigned char* data, int n) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (int i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Koodaa_Avaintiedosto(const Suojausarvot& a, unsigned char* tiedosto) {
  std::memcpy(tiedosto, AVAIN_TUNNISTE, 4);
  std::memcpy(tiedosto + 4, a.avain, 8);
  std::memcpy(tiedosto + 12, a.alkuarvo, 8);
  std::memcpy(tiedosto + 20, a.tayte, 40);
  // The CRC covers the magic and the values, bytes 0..59, and goes to bytes 60..63. Shifting fixes
  // the byte order on any machine: 0x12345678 is stored as 78 56 34 12.
  const std::uint32_t crc = Crc32(tiedosto, 4 + ARVOJEN_PITUUS);
  for (int i = 0; i < 4; ++i) tiedosto[4 + ARVOJEN_PITUUS + i] = static_cast<unsigned char>(crc >> (8 * i));
}

// Fills the values only after both the magic and the CRC match, so a rejected file leaves `a`
// unchanged. The buffer must hold all 64 bytes; the caller checks the length first.
bool Pura_Avaintiedosto(const unsigned char* tiedosto, Suojausarvot& a) {
  if (std::memcmp(tiedosto, AVAIN_TUNNISTE, 4) != 0) return false;
  std::uint32_t crc = 0;
  for (int i = 0; i < 4; ++i) crc |= static_cast<std::uint32_t>(tiedosto[4 + ARVOJEN_PITUUS + i]) << (8 * i);
  if (crc != Crc32(tiedosto, 4 + ARVOJEN_PITUUS)) return false;
  std::memcpy(a.avain, tiedosto + 4, 8);
  std::memcpy(a.alkuarvo, tiedosto + 12, 8);
  std::memcpy(a.tayte, tiedosto + 20, 40);
  return true;
}

// Reads the whole file, at most koko bytes and one more to tell a long file; -1 on an error (errno).
ssize_t Lue_Kaikki(int fd, unsigned char* puskuri, std::size_t koko) {
  std::size_t luettu = 0;
  // read may return fewer bytes than asked, so the loop goes on until the buffer is full or the
  // file ends. A call interrupted by a signal is simply repeated.
  while (luettu < koko) {
    const ssize_t n = read(fd, puskuri + luettu, koko - luettu);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    luettu += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(luettu);
}

// Repeats after partial writes and signals. A write of 0 bytes counts as a failure, otherwise the
// loop might never end.
bool Kirjoita_Kaikki(int fd, const unsigned char* data, std::size_t koko) {
  std::size_t kirjoitettu = 0;
  while (kirjoitettu < koko) {
    const ssize_t n = write(fd, data + kirjoitettu, koko - kirjoitettu);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    kirjoitettu += static_cast<std::size_t>(n);
  }
  return true;
}

Avaintila Lue_Avaintiedosto() {
  const std::string polku = Avaintiedoston_Polku();
  // With O_NOFOLLOW a symbolic link in place of the file fails to open with an error other than
  // ENOENT, so it ends as Lukuvirhe and no new key is made.
  const int fd = open(polku.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return Avaintila::Puuttuu;
    lukuvirhe = errno;
    return Avaintila::Lukuvirhe;
  }
  // A key file that others could read is closed to them before it is used.
  struct stat tila {};
  if (fstat(fd, &tila) == 0 && S_ISREG(tila.st_mode) && (tila.st_mode & 077) != 0) fchmod(fd, S_IRUSR | S_IWUSR);
  // The extra byte exposes a file that is too long: it reads as 65 bytes, not 64.
  unsigned char sisalto[AVAINTIEDOSTON_PITUUS + 1];
  const ssize_t n = Lue_Kaikki(fd, sisalto, sizeof sisalto);
  // Saved before close, which may change errno.
  const int virhe = errno;
  close(fd);
  Avaintila tulos;
  if (n < 0) {
    lukuvirhe = virhe;
    tulos = Avaintila::Lukuvirhe;
  } else if (n != AVAINTIEDOSTON_PITUUS || !Pura_Avaintiedosto(sisalto, arvot)) {
    tulos = Avaintila::Vioittunut;
  } else {
    tulos = Avaintila::Kunnossa;
  }
  Pyyhi_Salaisuus(sisalto, sizeof sisalto);
  return tulos;
}

bool Satunnaiset_Tavut(unsigned char* tavut, std::size_t koko) {
  const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t n = Lue_Kaikki(fd, tavut, koko);
  const int virhe = errno;
  close(fd);
  // A short read sets no errno, so EIO stands in for it and the caller's message has a cause to
  // show.
  if (n != static_cast<ssize_t>(koko)) {
    errno = n < 0 ? virhe : EIO;
    return false;
  }
  return true;
}

void Nayta(const std::string& teksti) {
  MessageBox(paaikkuna, teksti.c_str(), VIESTIN_OTSIKKO, MB_OK | MB_ICONEXCLAMATION);
}

// Expects avaintila to be Vioittunut or Lukuvirhe; whatever is not Vioittunut is reported as a
// read error with the text of lukuvirhe.
void Kerro_Avaimen_Viasta() {
  const std::string polku = Avaintiedoston_Polku();
  if (avaintila == Avaintila::Vioittunut) {
    Nayta("Salasanojen avaintiedosto " + polku +
          " on vioittunut.\nTallennettuja salasanoja ei voi purkaa eikä uusia tallentaa. Palauta tiedosto "
          "varmuuskopiosta, tai poista se ja anna salasanat uudelleen.");
  } else {
    Nayta("Salasanojen avaintiedostoa " + polku + " ei voi lukea: " + SystemErrorText(static_cast<DWORD>(lukuvirhe)) +
          "\nTallennettuja salasanoja ei voi purkaa eikä uusia tallentaa.");
  }
}

// Makes new random values and keeps them in a new key file; never replaces an
// existing file (another instance may have made one in the meantime).
Avaintila Luo_Avaintiedosto() {
  const std::string polku = Avaintiedoston_Polku();
  Suojausarvot uudet;
  if (!Satunnaiset_Tavut(reinterpret_cast<unsigned char*>(&uudet), sizeof uudet)) {
    Nayta("Salasanojen avainta ei voi luoda: satunnaislukuja ei saatu (" + SystemErrorText(static_cast<DWORD>(errno)) +
          ").\nSalasanaa ei tallennettu.");
    // The state stays Puuttuu, so the next attempt to store a password tries to create the file
    // again.
    return Avaintila::Puuttuu;
  }
  unsigned char sisalto[AVAINTIEDOSTON_PITUUS];
  Koodaa_Avaintiedosto(uudet, sisalto);
  Pyyhi_Salaisuus(&uudet, sizeof uudet);

  // The temporary file is in the same folder because link works only within one file system.
  std::string valiaikainen = polku + ".XXXXXX";
  int virhe = 0;
  const int fd = mkostemp(valiaikainen.data(), O_CLOEXEC);  // made with mode 0600
  if (fd < 0) {
    virhe = errno;
  } else {
    // The data is synced before the file gets its final name, so a half-written key should not
    // appear under that name. A write of 0 bytes may leave errno at 0, hence the fallback to EIO.
    if (fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !Kirjoita_Kaikki(fd, sisalto, sizeof sisalto) || fsync(fd) != 0)
      virhe = errno ? errno : EIO;
    // A failed close can report a late write error, but it must not replace an earlier cause.
    if (close(fd) != 0 && virhe == 0) virhe = errno;
    // link fails with EEXIST instead of replacing a file, which rename would do. EEXIST is no
    // error here: the other instance's key is read back below and used.
    if (virhe == 0 && link(valiaikainen.c_str(), polku.c_str()) != 0 && errno != EEXIST) virhe = errno;
    // Removes only the temporary name; after a successful link the contents live on under the
    // final one.
    unlink(valiaikainen.c_str());
  }
  Pyyhi_Salaisuus(sisalto, sizeof sisalto);
  if (virhe != 0) {
    Nayta("Salasanojen avaintiedostoa " + polku + " ei voi luoda: " + SystemErrorText(static_cast<DWORD>(virhe)) +
          "\nSalasanaa ei tallennettu.");
    return Avaintila::Puuttuu;
  }
  // Read back what is now there: ours, or one that another instance made first.
  return Lue_Avaintiedosto();
}

// Makes sure the installation's values are in memory. With `luo` a missing key
// file is made; the operator is told why when the values cannot be had.
bool Varmista_Avain(bool luo) {
  if (avaintila == Avaintila::Kunnossa) return true;
  // Any state but Kunnossa is read anew on each call, so a key file restored while the program
  // runs is taken into use without a restart.
  avaintila = Lue_Avaintiedosto();
  if (avaintila == Avaintila::Puuttuu && luo) avaintila = Luo_Avaintiedosto();
  if (avaintila == Avaintila::Kunnossa) return true;
  if (avaintila == Avaintila::Puuttuu) {
    // Creation failures were shown already; a missing file when reading back is told once a run.
    if (!luo && !puuttumisesta_kerrottu) {
      puuttumisesta_kerrottu = true;
      Nayta("Salasanojen avaintiedostoa " + Avaintiedoston_Polku() +
            " ei löydy, joten tallennettua salasanaa ei voi purkaa.\nAnna salasana uudelleen.");
    }
    return false;
  }
  // A damaged or unreadable file: always when storing (the operator acts), once a run when reading.
  if (luo || !viasta_kerrottu) {
    viasta_kerrottu = true;
    Kerro_Avaimen_Viasta();
  }
  return false;
}

}  // namespace

// Starts from a clean state and reads the key file at once. A missing file passes silently, as
// that is normal before the first password is stored. A faulty one is shown here, and setting
// viasta_kerrottu keeps later reads from repeating it.
void Alusta_Salasanasuojaus() {
  Pyyhi_Salaisuus(&arvot, sizeof arvot);
  puuttumisesta_kerrottu = false;
  viasta_kerrottu = false;
  avaintila = Lue_Avaintiedosto();
  if (avaintila == Avaintila::Vioittunut || avaintila == Avaintila::Lukuvirhe) {
    viasta_kerrottu = true;
    Kerro_Avaimen_Viasta();
  }
}

// ---- FEAL-8 -----------------------------------------------------------------

int Feal_Avainlista(const unsigned char* avain) {
  unsigned char a[4], b[4], d[4] = {0, 0, 0, 0};
  std::memcpy(a, avain, 4);
  std::memcpy(b, avain + 4, 4);
  // Each round makes four bytes, that is two subkeys, so eight rounds fill all 32 bytes. d holds
  // the `a` of the previous round and is zero in the first.
  for (int r = 0; r < 8; ++r) {
    unsigned char t[4], uusi[4];
    for (int i = 0; i < 4; ++i) t[i] = b[i] ^ d[i];
    Avainfunktio(a, t, uusi);
    // The halves move along one step; d must take the old `a` before `a` is overwritten, and `a`
    // the old `b` before `b` is.
    std::memcpy(d, a, 4);
    std::memcpy(a, b, 4);
    std::memcpy(b, uusi, 4);
    std::memcpy(aliavaimet + 4 * r, uusi, 4);
  }
  Pyyhi_Salaisuus(a, 4);
  Pyyhi_Salaisuus(b, 4);
  Pyyhi_Salaisuus(d, 4);
  return 0;
}

void Feal_Aseta_Alkuarvo(const unsigned char* arvo) { std::memcpy(ketju, arvo, 8); }

std::uint16_t Feal_Aliavain(int i) {
  // An index out of range gives 0, which is also a possible subkey value.
  if (i < 0 || i > 15) return 0;
  return static_cast<std::uint16_t>(aliavaimet[2 * i] << 8 | aliavaimet[2 * i + 1]);
}

// Needs the subkeys of Feal_Avainlista. The input is copied to l and r first, so sisaan and ulos
// may be the same block.
int Feal_Salaa_Lohko(const unsigned char* sisaan, unsigned char* ulos) {
  unsigned char l[4], r[4], f[4];
  std::memcpy(l, sisaan, 4);
  std::memcpy(r, sisaan + 4, 4);
  Xor4(l, aliavaimet + 16);  // K8, K9
  Xor4(r, aliavaimet + 20);  // K10, K11
  Xor4(r, l);
  // Round k uses subkey Kk at byte 2 * k; the eight after them, K8..K15, serve only before and
  // after the rounds.
  for (int k = 0; k < 8; ++k) {
    Kierrosfunktio(r, aliavaimet + 2 * k, f);
    Xor4(f, l);
    std::memcpy(l, r, 4);
    std::memcpy(r, f, 4);
  }
  Xor4(l, r);
  Xor4(r, aliavaimet + 24);  // K12, K13
  Xor4(l, aliavaimet + 28);  // K14, K15
  // The halves go out swapped, r first, and Feal_Pura_Lohko reads them back in that order.
  std::memcpy(ulos, r, 4);
  std::memcpy(ulos + 4, l, 4);
  return 0;
}

// Undoes Feal_Salaa_Lohko step by step from the end: first K12..K15, then the rounds from 7 down
// to 0, last K8..K11. A change in one function needs its mirror in the other.
int Feal_Pura_Lohko(const unsigned char* sisaan, unsigned char* ulos) {
  unsigned char l[4], r[4], f[4];
  std::memcpy(r, sisaan, 4);
  std::memcpy(l, sisaan + 4, 4);
  Xor4(r, aliavaimet + 24);
  Xor4(l, aliavaimet + 28);
  Xor4(l, r);
  for (int k = 7; k >= 0; --k) {
    // After a round l holds the r that went into it, so the same function value can be computed
    // again and XORed away; Kierrosfunktio itself needs no inverse.
    Kierrosfunktio(l, aliavaimet + 2 * k, f);
    Xor4(f, r);
    std::memcpy(r, l, 4);
    std::memcpy(l, f, 4);
  }
  Xor4(r, l);
  Xor4(l, aliavaimet + 16);
  Xor4(r, aliavaimet + 20);
  std::memcpy(ulos, l, 4);
  std::memcpy(ulos + 4, r, 4);
  return 0;
}

int Feal_Salaa_Cbc(const unsigned char* sisaan, unsigned char* ulos, int n) {
  if (n % 8 != 0) return -1;
  for (int i = 0; i + 8 <= n; i += 8) {
    unsigned char lohko[8];
    // The XOR goes to a local block, so the text may be enciphered in place.
    for (int j = 0; j < 8; ++j) lohko[j] = sisaan[i + j] ^ ketju[j];
    Feal_Salaa_Lohko(lohko, ulos + i);
    std::memcpy(ketju, ulos + i, 8);
    Pyyhi_Salaisuus(lohko, sizeof lohko);
  }
  return 0;
}

int Feal_Pura_Cbc(const unsigned char* sisaan, unsigned char* ulos, int n) {
  if (n % 8 != 0) return -1;
  for (int i = 0; i + 8 <= n; i += 8) {
    Feal_Pura_Lohko(sisaan + i, ulos + i);
    for (int j = 0; j < 8; ++j) ulos[i + j] ^= ketju[j];
    // The chaining value comes from the input after the output is written; with a shared buffer it
    // would pick up plain text and spoil the next block.
    std::memcpy(ketju, sisaan + i, 8);
  }
  return 0;
}

// ---- Passwords ---------------------------------------------------------------

int Sekoita_Salasana(const unsigned char* teksti, const unsigned char* tayte, unsigned char* ulos, int n) {
  // XOR undoes itself, so this one function serves both ways: 0x41 with pad byte 0x0F gives 0x4E,
  // and 0x4E with 0x0F gives 0x41 again.
  for (int i = 0; i < n; ++i) ulos[i] = teksti[i] ^ tayte[i];
  return 0;
}

int Suojaa_Salasana(std::int16_t pituus, const char* salasana, char* ulos) {
  ulos[0] = '\0';
  const int l = salasana == nullptr || pituus < 0 ? 0 : pituus;
  if (l > SALASANA_ENINTAAN) {
    MessageBox(paaikkuna, "Salasana on liian pitkä (enintään 24 merkkiä)", VIESTIN_OTSIKKO,
               MB_OK | MB_ICONEXCLAMATION);
    return SALASANA_VIRHE;
  }
  // An empty password needs no key, so none is created for it.
  if (l == 0) return 0;
  if (!Varmista_Avain(true)) return SALASANA_EI_AVAINTA;

  // Rounded up to whole blocks: 8 characters give 8 bytes, 9 give (9 + 7) / 8 * 8 = 16, and 24
  // stay 24, so n never exceeds the buffers.
  const int n = (l + 7) / 8 * 8;
  // The password and zero bytes after it; the caller's text is not read past its length.
  unsigned char selva[SALASANA_ENINTAAN] = {};
  std::memcpy(selva, salasana, static_cast<std::size_t>(l));
  unsigned char sekoitettu[SALASANA_ENINTAAN];
  unsigned char salattu[SALASANA_ENINTAAN];
  Sekoita_Salasana(selva, arvot.tayte, sekoitettu, n);
  // Set up for every password: the previous CBC run left its own last block as the chaining value,
  // and the text could not be read back on its own.
  Feal_Avainlista(arvot.avain);
  Feal_Aseta_Alkuarvo(arvot.alkuarvo);
  Feal_Salaa_Cbc(sekoitettu, salattu, n);
  Pyyhi_Salaisuus(selva, sizeof selva);
  Pyyhi_Salaisuus(sekoitettu, sizeof sekoitettu);
  return Tavut_Heksoiksi(salattu, ulos, n);
}

int Pura_Suojattu_Salasana(std::int16_t pituus, const char* teksti, char* ulos) {
  ulos[0] = '\0';
  if (teksti == nullptr || pituus < 1) return SALASANA_VIRHE;
  // Two digits make a byte and an odd last digit is dropped: 17 characters give 8 bytes, while 10
  // give 5 and are refused below.
  int n = pituus / 2;
  if (n > SALASANA_ENINTAAN) n = SALASANA_ENINTAAN;
  // The block step takes whole blocks only; anything else was not written by us.
  if (n % 8 != 0) return SALASANA_VIRHE;
  if (n == 0) return 0;
  // Checked only after the form of the text, so a malformed text brings up no message about the
  // key file.
  if (!Varmista_Avain(false)) return SALASANA_EI_AVAINTA;

  unsigned char salattu[SALASANA_ENINTAAN];
  unsigned char purettu[SALASANA_ENINTAAN];
  Heksat_Tavuiksi(teksti, salattu, 2 * n);
  Feal_Avainlista(arvot.avain);
  Feal_Aseta_Alkuarvo(arvot.alkuarvo);
  Feal_Pura_Cbc(salattu, purettu, n);
  Sekoita_Salasana(purettu, arvot.tayte, reinterpret_cast<unsigned char*>(ulos), n);
  // Shorter passwords end at their zero fill, but one of 24 characters fills all the blocks and
  // needs this NUL.
  ulos[n] = '\0';
  Pyyhi_Salaisuus(purettu, sizeof purettu);
  return n;
}

int Lue_Suojattu_Asetus(const char* osio, const char* avain, int vahimmaispituus, char* salasana, int koko) {
  if (koko < 1) return SALASANA_VIRHE;
  salasana[0] = '\0';
  char tallennettu[256] = "";
  const int t =
      static_cast<int>(GetPrivateProfileString(osio, avain, "", tallennettu, sizeof tallennettu, ini_polku));
  // A negative minimum or 0 still requires one character, so an absent key is always
  // SALASANA_PUUTTUU.
  if (t < vahimmaispituus || t < 1) return SALASANA_PUUTTUU;
  char purettu[SALASANA_PITUUS];
  const int tulos = Pura_Suojattu_Salasana(static_cast<std::int16_t>(t), tallennettu, purettu);
  if (tulos < 0) return tulos;
  // Copies up to the first zero byte, which drops the fill, and cuts the password to koko - 1
  // characters. The length returned is that of the copy.
  std::snprintf(salasana, static_cast<std::size_t>(koko), "%s", purettu);
  Pyyhi_Salaisuus(purettu, sizeof purettu);
  return static_cast<int>(std::strlen(salasana));
}

int Lue_Salasana_Asetuksista(const char* osio, int vahimmaispituus, char* salasana, int koko) {
  const int tulos = Lue_Suojattu_Asetus(osio, "suojattusalasana", vahimmaispituus, salasana, koko);
  // Only a missing stored password falls back to the default. One that cannot be deciphered
  // returns its error, so the default does not silently take its place.
  if (tulos != SALASANA_PUUTTUU) return tulos;
  GetPrivateProfileString(osio, "oletussalasana", "", salasana, static_cast<DWORD>(koko), ini_polku);
  return static_cast<int>(std::strlen(salasana));
}

int Tallenna_Salasana_Asetuksiin(const char* osio, const char* salasana) {
  const std::size_t pituus = salasana ? std::strlen(salasana) : 0;
  if (pituus == 0) {
    // A null value removes the key from the section.
    WritePrivateProfileString(osio, "suojattusalasana", nullptr, ini_polku);
    return 0;
  }
  char suojattu[SUOJATTU_PITUUS];
  // Limited before narrowing to 16 bits: a length of 65537 would otherwise turn into 1 and pass.
  // 1000 is still far over the limit, so Suojaa_Salasana refuses it.
  const std::int16_t l = static_cast<std::int16_t>(pituus > 1000 ? 1000 : pituus);
  const int tulos = Suojaa_Salasana(l, salasana, suojattu);
  if (tulos < 0) return tulos;
  WritePrivateProfileString(osio, "suojattusalasana", suojattu, ini_polku);
  return 0;
}

int Lue_Verkkoavain(char* avain, int koko) {
  // Any stored text counts: a cut or damaged one is a key that cannot be
  // read, never none (an empty key is never stored: it removes the value).
  const int n = Lue_Suojattu_Asetus("Network", "suojattusalasana", 1, avain, koko);
  if (n == SALASANA_PUUTTUU) return 0;
  // Zero with a stored text means that nothing usable came out, for example from a single
  // character, which makes 1 / 2 = 0 bytes. It is turned into an error so that the caller does not
  // take it for "no key set".
  return n == 0 ? SALASANA_VIRHE : n;
}

int Tallenna_Verkkoavain(const char* avain) { return Tallenna_Salasana_Asetuksiin("Network", avain); }

// ---- Hexadecimal text ------------------------------------------------------------

int Heksanumeron_Arvo(char merkki) {
  if (merkki >= '0' && merkki <= '9') return merkki - '0';
  if (merkki >= 'A' && merkki <= 'F') return merkki - 'A' + 10;
  if (merkki >= 'a' && merkki <= 'f') return merkki - 'a' + 10;
  return 0;
}

int Heksat_Tavuiksi(const char* teksti, unsigned char* ulos, int merkkeja) {
  if (merkkeja < 1) return 0;
  const int tavuja = (merkkeja + 1) / 2;
  for (int i = 0; i < tavuja; ++i) {
    const int ylempi = Heksanumeron_Arvo(teksti[2 * i]);
    // The test keeps an odd count from reading past the text: "A3F" with merkkeja 3 gives the
    // bytes 0xA3 and 0xF0.
    const int alempi = 2 * i + 1 < merkkeja ? Heksanumeron_Arvo(teksti[2 * i + 1]) : 0;
    ulos[i] = static_cast<unsigned char>(ylempi << 4 | alempi);
  }
  return tavuja;
}

// `ulos` needs 2n + 1 bytes: 24 bytes of ciphertext take 49, which is SUOJATTU_PITUUS. Even for n
// below 1 the NUL is written.
int Tavut_Heksoiksi(const unsigned char* tavut, char* ulos, int n) {
  static const char numerot[] = "0123456789ABCDEF";
  if (n < 1) {
    ulos[0] = '\0';
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    ulos[2 * i] = numerot[tavut[i] >> 4];
    ulos[2 * i + 1] = numerot[tavut[i] & 0x0F];
  }
  ulos[2 * n] = '\0';
  return 2 * n;
}

// Stops at the first character that is not a digit. A NUL is not one either, so a text shorter
// than n gives 0 without being read past its end.
int On_Heksaa(const char* teksti, int n) {
  for (int i = 0; i < n; ++i) {
    const char c = teksti[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return 0;
  }
  return 1;
}
