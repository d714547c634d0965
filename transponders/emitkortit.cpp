#include "transponders/emitkortit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "competitors/tunnisteikkuna.h"
#include "competitors/viestiajat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "splits/valiaikapisteet.h"
#include "timing/historia.h"
#include "timing/kisakello.h"
#include "timing/uudet_aikarivit.h"
#include "transponders/lukijasanomat.h"
#include "transponders/radat.h"

std::atomic<HWND> emit_purkuikkuna{nullptr};

namespace {

constexpr int LUKU = 240;              // bytes asked of the serial port at a time
constexpr int HILJAISIA_LUKUJA = 61;   // empty reads in a row before the light turns yellow
constexpr int TILARIVIN_OSA = 4;
constexpr int LUKIJAN_TILA = 10;
constexpr int VALIAIKAPISTEITA = 47;
constexpr std::int32_t EI_PISTETTA = 999999;
// The class's Emit result kind (EMIT_TULOSLAJI_MASKI): how a card becomes a result.
constexpr int EMITLAJI_KUNTO = 0;  // the time from the card
constexpr int EMITLAJI_KISA = 1;   // the finish is the race time of the reading

// The card list and what goes with it.
std::mutex korttien_lukko;
Emitkortti* kortit = nullptr;
Emitkortti* vapaat_kortit = nullptr;
int kortteja_luotu = 0;
std::int32_t viimeisin_kortti = 0;
std::int32_t toistoraja_ms = 5;
// Cards handled with result 0 since start-up, for the status bar.
std::atomic<int> sanomalaskuri{0};

Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// Sum of the bytes modulo 256 is 0x00 or 0xFF: the check of the header
// (bytes 2-9) and of the whole frame after its start pair.
bool Summa_Kelpaa(const unsigned char* tavut, int n) {
  unsigned summa = 0;
  for (int i = 0; i < n; ++i) summa += tavut[i];
  summa &= 0xFF;
  return summa == 0x00 || summa == 0xFF;
}

// The frame check: only a whole frame carries its check byte.
bool Kehys_Kelpaa(const unsigned char* kehys, int pituus) {
  return pituus < EMIT_KEHYS || Summa_Kelpaa(kehys + 2, EMIT_KEHYS - 2);
}

// Callers of these three hold the lock.
Emitkortti* Etsi_Lukittuna(std::int32_t numero) {
  for (Emitkortti* k = kortit; k != nullptr; k = k->seuraava)
    if (k->numero == numero) return k;
  return nullptr;
}

Emitkortti* Hae_Tai_Luo_Lukittuna(std::int32_t numero) {
  if (Emitkortti* k = Etsi_Lukittuna(numero)) return k;
  Emitkortti* uusi = vapaat_kortit;
  if (uusi != nullptr) {
    vapaat_kortit = uusi->seuraava;
  } else {
    uusi = new (std::nothrow) Emitkortti;
    if (uusi == nullptr) return nullptr;
  }
  std::memset(uusi, 0, sizeof *uusi);
  uusi->numero = numero;
  uusi->seuraava = kortit;
  kortit = uusi;
  ++kortteja_luotu;
  return uusi;
}

void Tyhjenna_Lukittuna() {
  while (kortit != nullptr) {
    Emitkortti* k = kortit;
    kortit = k->seuraava;
    k->seuraava = vapaat_kortit;
    vapaat_kortit = k;
  }
}

// What the reader thread read off one card, handed to the user-interface thread.
struct Luettu_Kortti {
  Emitkortti kortti{};
  int leimoja = 0;               // punches read
  bool kesken = false;           // the list ended before the 50th punch
  std::int32_t viimeisin = 0;    // ms of the last punch read
  std::int32_t maalileima = 0;   // ms of the latest finish punch, 0 none
  std::int32_t lukuaika = 0;     // race clock at the frame's first byte
  char tunnus[16] = {};          // the card number as text
  unsigned char tunniste[TUNNISTEEN_PITUUS] = {};
};

// A punch read at a finish unit: a code of [Maali] EMIT (at most 9 are ever
// kept), which the course window changes on the user-interface thread.
bool Maalikoodi_Leimattu(const Luettu_Kortti& luettu) {
  const int maara = std::clamp(emit_koodien_maara, 0, static_cast<int>(sizeof emit_koodit));
  for (int i = 0; i < luettu.leimoja; ++i)
    for (int j = 0; j < maara; ++j)
      if (emit_koodit[j] == luettu.kortti.leimat[i].koodi) return true;
  return false;
}

void Lue_Leimat(const unsigned char* b, Luettu_Kortti& luettu) {
  for (int i = 0; i < EMIT_LEIMOJA; ++i) {
    const unsigned char* p = b + 10 + 3 * i;
    const int koodi = p[0];
    const int aika = p[1] | p[2] << 8;
    if (i > 0 && aika == 0) {
      luettu.kesken = true;
      break;
    }
    luettu.kortti.leimat[i] = {static_cast<std::uint8_t>(koodi), static_cast<std::uint16_t>(aika)};
    ++luettu.leimoja;
    luettu.viimeisin = aika * 1000;
    if (koodi == EMIT_MAALIKOODI && aika != 0) luettu.maalileima = aika * 1000;
  }
}

// Keeps the card and refills the unloading window's card box; the time-list
// row is added even when there is no memory for the card.
void Pida_Kortti(const Emitkortti& kortti) {
  Talleta_Emitkortti(kortti);
  const HWND ikkuna = emit_purkuikkuna.load();
  if (IsWindow(ikkuna)) Tayta_Emitkorttivalinta(ikkuna, EMIT_KORTTIRUUTU);
}

// The card for its holder, on the user-interface thread.
int Kirjaa_Kortti(const Luettu_Kortti& luettu, int portti, char kanava) {
  unsigned char haettava[TUNNISTEEN_PITUUS];
  std::memcpy(haettava, luettu.tunniste, sizeof haettava);
  int karsina = Etsi_Kilpailija_Tunnisteella(haettava, 0, tunnisteiden_listavalinta);
  const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k == nullptr) karsina = -1;
  const int tunnuksen_pituus = static_cast<int>(std::strlen(luettu.tunnus));
  std::int32_t aika = luettu.kesken ? 0 : luettu.kortti.leimat[EMIT_LEIMOJA - 1].aika * 1000;

  if (k != nullptr && Maalikoodi_Leimattu(luettu) && Sarja_Kelpaa(k->ClassID)) {
    const int sarja = k->ClassID;
    const Sarja& s = sarjat[sarja];
    const int laji = static_cast<int>((s.LiputD & EMIT_TULOSLAJI_MASKI) >> EMIT_TULOSLAJI_SIIRTO);
    if (laji == EMITLAJI_KUNTO)
      aika = static_cast<std::int32_t>(k->Starttime) + luettu.viimeisin;
    else if (laji == EMITLAJI_KISA)
      aika = luettu.lukuaika;
    else
      Lisaa_Laiteaika_Riviin(karsina, 0, kanava, 0, luettu.tunnus, tunnuksen_pituus, luettu.lukuaika);
    if ((s.LiputC & SARJA_C_VIESTIN_SARJA) && k->Legno == 0 && (s.LiputD & SARJA_D_TUNNISTIN_VIESTIKAPULANA)) {
      Kirjaa_Viestin_Vaihdot_Kortilta(karsina, sarja, luettu.kortti, aika, luettu.maalileima);
      return luettu.leimoja;
    }
    if (Tarkista_Kortti_Radalta(karsina, &luettu.kortti) == 0) {
      if (!Kayttaa_Lukuaikaa(portti)) {
        Lisaa_Laiteaika_Riviin(karsina, aika, kanava, 0, luettu.tunnus, tunnuksen_pituus, luettu.lukuaika);
        return luettu.leimoja;
      }
      const int tulos = Vastaanota_Urheilijan_Aika(static_cast<std::uint32_t>(aika), luettu.tunnus,
                                                   static_cast<std::uint8_t>(kanava),
                                                   static_cast<std::int16_t>(karsina),
                                                   static_cast<std::uint16_t>(portti));
      if (tulos == TLAJI_MAALIAIKA || tulos == TLAJI_VANHA_MAALIAIKA_PAREMPI) return luettu.leimoja;
    }
  } else if (k != nullptr) {
    aika = static_cast<std::int32_t>(k->Starttime) + luettu.maalileima;
  }
  Pida_Kortti(luettu.kortti);
  return Lisaa_Laiteaika_Riviin(karsina, aika, kanava, 0, luettu.tunnus, tunnuksen_pituus, aika);
}

void Nayta_Tilarivilla(const char* teksti) { Aseta_Tilarivin_Teksti_Saikeesta(TILARIVIN_OSA, teksti, -1); }

// A copy of the whole frame to the tag window; false without memory.
bool Kehys_Tunnisteikkunaan(HWND ikkuna, const char* kehys) {
  char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, EMIT_KEHYS + 1));
  if (kopio == nullptr) return false;
  std::memcpy(kopio, kehys, EMIT_KEHYS);
  kopio[EMIT_KEHYS] = 0;
  if (!PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(TUNNISTEIKKUNAN_LUKEMA, LUKEMA_EMITKORTTI),
                   reinterpret_cast<LPARAM>(kopio)))
    Vapauta_Muisti(nullptr, kopio);
  return true;
}

// A whole frame stands in the port's buffer.
void Kasittele_Kehys(int portti, Kellolaite& l) {
  l.puskuri[EMIT_KEHYS] = 0;
  l.puskuroitu = EMIT_KEHYS;
  {
    // A frame that took longer than the repeat window is a new reading even of the same card.
    std::lock_guard<std::mutex> lukko(korttien_lukko);
    if (static_cast<std::int64_t>(l.sanomaaika.load()) + toistoraja_ms < Lue_Kisakello('@')) viimeisin_kortti = 0;
  }
  const HWND ikkuna = tunnisteikkuna;
  if (IsWindow(ikkuna)) {
    const auto* b = reinterpret_cast<const unsigned char*>(l.puskuri);
    // Only a sound frame names a card; with the port's checks its header and
    // its last byte are looked at too.
    const bool tarkistetaan = (l.LiputB & LAITE_B_SANOMATARKISTUKSET) != 0;
    if (b[0] == 0xFF && (!tarkistetaan || (Summa_Kelpaa(b + 2, 8) && Kehys_Kelpaa(b, EMIT_KEHYS)))) {
      if (!Kehys_Tunnisteikkunaan(ikkuna, l.puskuri)) Siirry_Lukijan_Tilaan(l, 0);
    } else {
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    }
  } else {
    const int tulos = Kasittele_Emit_Kortti(portti, EMIT_KEHYS, l.Vakioaikakanava);
    char teksti[40] = "";
    if (tulos == 0)
      std::snprintf(teksti, sizeof teksti, "Message %d", ++sanomalaskuri);
    else if (tulos > 0 && tulos != 100)
      std::snprintf(teksti, sizeof teksti, "%d", Viimeisin_Emitkortti());
    else if (tulos < 0 && tulos != -2)
      std::snprintf(teksti, sizeof teksti, "Wrong message");
    if (teksti[0]) Nayta_Tilarivilla(teksti);
  }
  if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Tavulokiin(l.puskuri, EMIT_KEHYS, true);
  ++l.sanomia;
}

}  // namespace

void Nollaa_ECB_Tila() {
  emit_purkuikkuna = nullptr;
  sanomalaskuri = 0;
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  Tyhjenna_Lukittuna();
  while (vapaat_kortit != nullptr) {
    Emitkortti* seuraava = vapaat_kortit->seuraava;
    delete vapaat_kortit;
    vapaat_kortit = seuraava;
  }
  kortteja_luotu = 0;
  viimeisin_kortti = 0;
  toistoraja_ms = 5;
}

Emitkortti* Hae_Tai_Luo_Emitkortti(std::int32_t numero) {
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  return Hae_Tai_Luo_Lukittuna(numero);
}

bool Talleta_Emitkortti(const Emitkortti& kortti) {
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  Emitkortti* k = Hae_Tai_Luo_Lukittuna(kortti.numero);
  if (k == nullptr) return false;
  std::memcpy(k->leimat, kortti.leimat, sizeof k->leimat);
  return true;
}

std::vector<std::int32_t> Emitkorttien_Numerot() {
  std::vector<std::int32_t> numerot;
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  for (const Emitkortti* k = kortit; k != nullptr; k = k->seuraava) numerot.push_back(k->numero);
  return numerot;
}

bool Kopioi_Emitkortti(std::int32_t numero, Emitkortti* kopio) {
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  const Emitkortti* k = Etsi_Lukittuna(numero);
  if (k == nullptr) return false;
  if (kopio != nullptr) {
    *kopio = *k;
    kopio->seuraava = nullptr;
  }
  return true;
}

void Tyhjenna_Emitkortit() {
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  Tyhjenna_Lukittuna();
}

int Tayta_Emitkorttivalinta(HWND dialogi, int tunnus) {
  // A card read while the operator works on another must not swap the card
  // under the window's commands: the chosen card stays chosen.
  const LRESULT valittu = SendDlgItemMessage(dialogi, tunnus, CB_GETCURSEL, 0, 0);
  const LRESULT aiempi =
      valittu >= 0 ? SendDlgItemMessage(dialogi, tunnus, CB_GETITEMDATA, static_cast<WPARAM>(valittu), 0) : -1;
  SendDlgItemMessage(dialogi, tunnus, CB_RESETCONTENT, 0, 0);
  const std::vector<std::int32_t> numerot = Emitkorttien_Numerot();
  LRESULT valinta = 0;
  for (std::int32_t numero : numerot) {
    char teksti[16];
    std::snprintf(teksti, sizeof teksti, "%d", numero);
    const LRESULT kohta = SendDlgItemMessage(dialogi, tunnus, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    if (kohta < 0) continue;
    SendDlgItemMessage(dialogi, tunnus, CB_SETITEMDATA, static_cast<WPARAM>(kohta), numero);
    if (numero == aiempi) valinta = kohta;
  }
  if (!numerot.empty()) SendDlgItemMessage(dialogi, tunnus, CB_SETCURSEL, static_cast<WPARAM>(valinta), 0);
  return static_cast<int>(numerot.size());
}

int Emitkortteja_Luotu() {
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  return kortteja_luotu;
}

std::int32_t Viimeisin_Emitkortti() {
  std::lock_guard<std::mutex> lukko(korttien_lukko);
  return viimeisin_kortti;
}

int Emit_Kortin_Numero(const unsigned char* kehys, unsigned char* tunniste) {
  if (kehys == nullptr) return 0;
  const int numero = kehys[2] | kehys[3] << 8 | kehys[4] << 16;
  if (tunniste != nullptr) {
    char teksti[16];
    const int n = std::snprintf(teksti, sizeof teksti, "%d", numero);
    Pakkaa_Tunnistin(tunniste, teksti, n);
  }
  return numero;
}

int Kasittele_Emit_Kortti(int portti, int pituus, char kanava) {
  Kellolaite* l = Portti(portti);
  if (l == nullptr || l->puskuri == nullptr || pituus < EMIT_LUETTAVAT ||
      static_cast<std::uint32_t>(pituus) > l->kapasiteetti)
    return -1;
  const auto* b = reinterpret_cast<const unsigned char*>(l->puskuri);
  if (b[0] != 0xFF) return -1;
  if ((l->LiputB & LAITE_B_SANOMATARKISTUKSET) && !Summa_Kelpaa(b + 2, 8)) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, " %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x ", 255, b[1], b[2], b[3],
                  b[4], b[5], b[6], b[7], b[8], b[9]);
    Nayta_Tilarivilla(teksti);
    return -2;
  }
  // With the port's checks the frame's last byte checks all of it after the
  // start pair, so a damaged reading never becomes punches. Without them the
  // tail stays unread: a reader whose last byte is no such sum loses no card.
  if ((l->LiputB & LAITE_B_SANOMATARKISTUKSET) && !Kehys_Kelpaa(b, pituus)) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    char teksti[80];
    std::snprintf(teksti, sizeof teksti, "kortti %d hylätty: tarkistussumma ei täsmää", Emit_Kortin_Numero(b, nullptr));
    Kirjoita_Lokiin("Emit", teksti);
    return -3;
  }

  auto luettu = std::make_unique<Luettu_Kortti>();
  const int numero = Emit_Kortin_Numero(b, luettu->tunniste);
  {
    std::lock_guard<std::mutex> lukko(korttien_lukko);
    if (numero == viimeisin_kortti) return 0;
    viimeisin_kortti = numero;
  }
  luettu->kortti.numero = numero;
  std::snprintf(luettu->tunnus, sizeof luettu->tunnus, "%d", numero);
  Lue_Leimat(b, *luettu);
  luettu->lukuaika = static_cast<std::int32_t>(l->sanomaaika.load());
  const std::int32_t lukuaika = luettu->lukuaika;
  std::shared_ptr<const Luettu_Kortti> jaettu(std::move(luettu));
  return Luovuta_Kayttoliittymalle([jaettu, portti, kanava] { return Kirjaa_Kortti(*jaettu, portti, kanava); },
                                   portti, "Kasittele_Emit_Kortti", kanava, lukuaika, -1);
}

std::uint16_t Kehysta_Emit_Tavut(int portti, const char* tavut, int n, std::uint16_t taytto) {
  Kellolaite* l = Portti(portti);
  if (l == nullptr || l->puskuri == nullptr || l->kapasiteetti < EMIT_KEHYS + 1 || tavut == nullptr) return taytto;
  auto* b = reinterpret_cast<unsigned char*>(l->puskuri);
  int t = taytto < EMIT_KEHYS ? taytto : 0;
  for (int i = 0; i < n; ++i) {
    if (t == 0) l->sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
    const unsigned char c = static_cast<unsigned char>(tavut[i]) ^ EMIT_XOR;
    // A decoded FF FF pair starts a frame; but a third FF right after the
    // pair is the card number's low byte.
    if (c == 0xFF && t > 0 && b[t - 1] == 0xFF && !(t == 2 && b[0] == 0xFF)) {
      l->sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
      b[0] = 0xFF;
      t = 1;
    }
    b[t++] = c;
    if (t >= EMIT_KEHYS) {
      Kasittele_Kehys(portti, *l);
      t = 0;
    }
  }
  return static_cast<std::uint16_t>(t);
}

DWORD Lue_Emitkortti_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  Talleta_Portin_Asetukset(portti);
  l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
  l.tila = LUKIJAN_TILA;
  char saadut[LUKU];
  std::uint16_t taytto = 0;
  int tyhjia = 0;
  DWORD virhe = 0;
  while (l.tila > 0) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) {
      virhe = GetLastError();
      break;
    }
    DWORD luettu = 0;
    if (!ReadFile(l.sarjaportti, saadut, LUKU, &luettu, nullptr)) {
      virhe = GetLastError();
      break;
    }
    if (luettu == 0) {
      if (++tyhjia >= HILJAISIA_LUKUJA) {
        Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
        tyhjia = 0;
      }
      Lukijan_Tauko(l, l.Polling);
      continue;
    }
    tyhjia = 0;
    // Light, the monitor's copy, and the dispatcher, whose framing of this
    // model is Kehysta_Emit_Tavut.
    Kasittele_Saadut(portti, l, saadut, static_cast<int>(luettu), taytto);
  }
  Sulje_Portti(portti);
  return virhe;
}

int Kirjaa_Viestin_Vaihdot_Kortilta(int joukkue, int sarja, const Emitkortti& kortti, std::int32_t aika,
                                    std::int32_t maaliaika) {
  const Kilpailija* tiimi = Kilpailija_Paikassa(joukkue);
  if (tiimi == nullptr || !Sarja_Kelpaa(sarja)) return -1;
  const Sarja& s = sarjat[sarja];
  const int osuuksia = s.Legs;
  std::uint16_t osuudet[256];
  std::fill(std::begin(osuudet), std::end(osuudet), EI_OSUUTTA);
  Kokoa_Viestijoukkue(joukkue, osuudet, osuuksia, nullptr);
  int jasenia = 0;
  for (int k = 1; k <= osuuksia; ++k)
    if (osuudet[k] != EI_OSUUTTA && Kilpailija_Paikassa(osuudet[k]) != nullptr) ++jasenia;
  if (jasenia < 1) return -1;

  const int laji = static_cast<int>((s.LiputD & EMIT_TULOSLAJI_MASKI) >> EMIT_TULOSLAJI_SIIRTO);
  std::int32_t pohja;
  if (laji == EMITLAJI_KUNTO)
    pohja = static_cast<std::int32_t>(tiimi->Starttime);
  else if (laji <= 2)
    pohja = aika - maaliaika;
  else
    return 0;

  // Punch k ends leg k; the card holds 50 punches and the class 47 split
  // points. A punch without a time ends the card's list: a later punch is no
  // leg's changeover.
  for (int k = 1; k <= osuuksia && k < EMIT_LEIMOJA && kortti.leimat[k].aika != 0; ++k) {
    const int jasen = osuudet[k];
    if (jasen == EI_OSUUTTA || Kilpailija_Paikassa(jasen) == nullptr) continue;
    const std::int32_t vaihto = kortti.leimat[k].aika * 1000 + pohja;
    Kirjaa_Vaihtoaika(jasen, vaihto, sarja);
    const int piste = k - 1;
    if (s.IntermedTable != nullptr && piste < VALIAIKAPISTEITA && s.IntermedTable[piste].Matka != EI_PISTETTA)
      Aikatietue_Muuttui(jasen, 'V', vaihto, s.IntermedTable[piste].Matka, 1, piste, 0);
    Merkitse_Kilpailija_Muutetuksi(jasen);
  }
  return jasenia;
}
