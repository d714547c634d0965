/*
 * Keeps the network's shared state, which is the connection tables, the settings and the list of
 * allowed peers, and moves it between the settings file and memory. Alusta_Verkko fills it,
 * Tallenna_Verkkoasetukset writes it back and Nollaa_Verkkotaulut empties the tables and the list.
 * The list comes from the key Sallitut or else from the outgoing links, so Paivita_Sallitut has to
 * run after both are known. sallitut_lukko guards the list, and each outgoing link's katkaisulukko
 * guards the moment its socket is taken away.
 */
#include "network/verkko.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/salasanat.h"
#include "racedata/yhteiset.h"
#include "network/osoitteet.h"
#include "network/pilvi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/tiiviste.h"

// Slot i belongs to the key Send_IP_(i + 1), and a port of 0 marks a free slot.
Lahetysyhteys lahetysyhteydet[LAHETYSYHTEYKSIA];
Vastaanottoyhteys vastaanottoyhteydet[VASTAANOTTOYHTEYKSIA];
Vastaanottoyhteys tagilahettajat[TAGILAHETTAJIA];
// Below 0 until Alusta_Verkko has found an outgoing link; then the highest slot in use plus one.
std::atomic<int> lahetysyhteyksia{-1};
std::atomic<int> vastaanottoyhteyksia{-1};
char oma_nimi[64] = "Vantra PC";
Kuuntelija kuuntelija;
Kuuntelija tagikuuntelija;
bool verkko_alustettu = false;
Verkkoasetukset verkkoasetukset;

namespace {

// Goes from 0 to 1 at the first full start and stays there, so the signal setting is made once.
int verkon_kaynnistyksia = 0;

// The allow-list: the key's text as read (written back as it is) and the
// addresses in force, read by the listener thread at accept.
std::mutex sallitut_lukko;
std::string sallitut_teksti;
std::vector<std::uint32_t> sallitut;
// A list is in force: the key names hosts (even none that resolves) or the
// outgoing links gave addresses.
bool sallitut_voimassa = false;
// The list comes from the key Sallitut, not from the outgoing links.
bool sallitut_avaimesta = false;

// A null value removes the key from the file; the savers below use this to clear old entries.
void Kirjoita_Verkkoon_Asetus(const char* avain, const char* arvo) {
  WritePrivateProfileString("Network", avain, arvo, ini_polku);
}

void Kirjoita_Verkkoon_Luku(const char* avain, int luku) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%d", luku);
  Kirjoita_Verkkoon_Asetus(avain, teksti);
}

// The list in force: the key's hosts, else the configured outgoing links.
void Paivita_Sallitut() {
  std::vector<std::uint32_t> uusi;
  std::string teksti;
  {
    std::lock_guard<std::mutex> lukko(sallitut_lukko);
    // Copied out so that the hosts are worked out without the lock, and the listener thread is not
    // held up at accept meanwhile.
    teksti = sallitut_teksti;
  }
  const bool nimettyja = Jasenna_Sallitut(teksti, uusi);
  // Hosts named but none found: nobody is let in, rather than everybody.
  if (!nimettyja) {
    for (int i = 0; i < LAHETYSYHTEYKSIA; ++i)
      if (lahetysyhteydet[i].portti != 0) uusi.push_back(lahetysyhteydet[i].osoite);
  }
  // The new list was built aside and is put in place with its flags in one locked step, so a
  // reader sees the old state or the new one, never a mixture.
  std::lock_guard<std::mutex> lukko(sallitut_lukko);
  sallitut_voimassa = nimettyja || !uusi.empty();
  sallitut_avaimesta = nimettyja;
  sallitut = std::move(uusi);
}

// A port of the settings; outside 1-65535 the default, never a wrapped port.
int Lue_Portti(const char* avain, int oletus) {
  const int portti = Lue_Asetusluku("Network", avain, oletus);
  // 70000, for example, gives the default; cut to 16 bits it would have become port 4464.
  return portti < 1 || portti > 65535 ? oletus : portti;
}

// Skips blanks.
const char* Ohita_Tyhjat(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Stands in the key field for a key in force; never the key itself.
constexpr const char* AVAIMEN_SIJAINEN = "********";
// The key field was edited after it was filled (the dialogs are modal: one at a time).
bool avainkentta_muutettu = false;

// The stored key put in force.
void Ota_Verkkoavain_Kayttoon() {
  char avain[VERKKOAVAIMEN_ENINTAAN + 1] = {};
  const int n = Lue_Verkkoavain(avain, sizeof avain);
  // A negative length means that reading the stored key failed. That is passed on as a state of
  // its own and not as an empty key.
  if (n < 0)
    Aseta_Lukematon_Verkkoavain();
  else
    Aseta_Verkkoavain(avain, n);
  // Both branches come through here, so the plain key does not stay on the stack.
  Pyyhi_Salaisuus(avain, sizeof avain);
}

}  // namespace

// The flag is cleared after the text is set, because the notification sets it. An untouched field
// then saves nothing, and the asterisks are not stored as a key.
void Nayta_Verkkoavaimen_Kentta(HWND dialogi, int kentta) {
  SetDlgItemText(dialogi, kentta, Verkkoavain_Kaytossa() ? AVAIMEN_SIJAINEN : "");
  // Setting the text notifies too.
  avainkentta_muutettu = false;
}

// To be called from the field's change notification; without it Tallenna_Verkkoavaimen_Kentta
// takes the field as untouched and saves nothing.
void Verkkoavaimen_Kentta_Muuttui() { avainkentta_muutettu = true; }

// Returns 0 for an untouched field or a saved key, and the store's negative result for a failure,
// which leaves the old key in force and the field as edited. After a save the key is read back
// from the store, so the key in force is the one that was stored.
int Tallenna_Verkkoavaimen_Kentta(HWND dialogi, int kentta) {
  if (!avainkentta_muutettu) return 0;
  char avain[VERKKOAVAIMEN_ENINTAAN + 1] = {};
  GetDlgItemText(dialogi, kentta, avain, sizeof avain);
  const int tulos = Tallenna_Verkkoavain(avain);
  // Wiped before the result is tested, so a failed save leaves no copy either.
  Pyyhi_Salaisuus(avain, sizeof avain);
  if (tulos < 0) return tulos;
  Ota_Verkkoavain_Kayttoon();
  Nayta_Verkkoavaimen_Kentta(dialogi, kentta);
  return 0;
}

bool Alusta_Verkko() {
  // The links are already known: the settings are not read again, so values changed in memory are
  // kept.
  if (lahetysyhteyksia >= 0) {
    verkko_alustettu = true;
    return true;
  }
  // A listener that runs keeps its thread handle: only a stopped one is
  // marked not running.
  for (Kuuntelija* k : {&kuuntelija, &tagikuuntelija})
    if (k->saie.load() == INVALID_HANDLE_VALUE) k->kaynnissa = 0;

  if (verkon_kaynnistyksia == 0) {
    // A peer that closes while we send must give an error, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    ++verkon_kaynnistyksia;
  }
  verkko_alustettu = true;

  // gethostname need not end a cut name with a NUL. It is given one byte less than the zeroed
  // buffer, so the last byte ends the name.
  char nimi[65] = {};
  if (gethostname(nimi, sizeof nimi - 1) != 0 || nimi[0] == 0)
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", "Vantra PC");
  else
    std::snprintf(oma_nimi, sizeof oma_nimi, "%.63s", nimi);

  Verkkoasetukset& a = verkkoasetukset;
  a.Portti = Lue_Portti("Portti", 1440);
  a.Loki = Lue_Asetusluku("Network", "Loki", 0);
  a.Vastaanottoloki = Lue_Asetusluku("Network", "Vastaanottoloki", 0);
  a.Kuittaus = Lue_Asetusluku("Network", "Kuittaus", 0);
  a.Jatko = Lue_Asetusluku("Network", "Jatko", 0);
  a.Tapahtumat = Lue_Asetusluku("Network", "Tapahtumat", 1);
  // The values saved later, "NET VIEW" with 8 characters and "no" with 2, fall on either side of
  // the limit of 5 below.
  char kysely[128];
  GetPrivateProfileString("Network", "kysely", "NET VIEW", kysely, sizeof kysely, ini_polku);
  // Only on or off: the listing itself is a fixed program, never this text.
  a.Kysely = std::strlen(kysely) >= 5;
  a.Seuranta = Lue_Asetusluku("Network", "Seuranta", 1);
  a.TagPortti = Lue_Portti("TagPortti", 20001);
  a.Aika = Lue_Asetusluku("Network", "Aika", 1);
  char kuunteluosoite[64];
  GetPrivateProfileString("Network", "Kuunteluosoite", "", kuunteluosoite, sizeof kuunteluosoite, ini_polku);
  a.Kuunteluosoite = kuunteluosoite;
  a.Yhteyksia_Osoitteesta = Lue_Asetusluku("Network", "Yhteyksia_Osoitteesta", 2);
  // Anything below 1 counts as not set and gives the default.
  if (a.Yhteyksia_Osoitteesta < 1) a.Yhteyksia_Osoitteesta = 2;
  a.Joutoaika = Lue_Asetusluku("Network", "Joutoaika", 0);
  if (a.Joutoaika < 0) a.Joutoaika = 0;
  pilvitila &= ~PILVITILA_JALJITYS;

  for (int i = 0; i < TAGILAHETTAJIA; ++i) {
    std::uint32_t osoite = 0;
    Tagiasetus asetus{};
    char laji = 0;
    // An empty or faulty entry is skipped without moving the others: Tag_IP_3 goes to slot 2
    // whatever Tag_IP_1 holds.
    if (Lue_Tagilahettaja(i, &osoite, nullptr, &asetus, &laji) != 0) continue;
    Vastaanottoyhteys& t = tagilahettajat[i];
    t.osoite = osoite;
    t.kanava = static_cast<std::uint8_t>(asetus.kanava);
    t.kello = asetus.kello;
    // Only capital letters count, and any other or missing letter gives 0.
    // Tallenna_Verkkoasetukset writes both 1580 and 0 as 'I'.
    t.lukijalaji = laji == 'C' ? 1581u : laji == 'I' ? 1580u : 0u;
  }

  int ylin = 0;
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    std::uint32_t osoite = 0;
    int avaa = -1;
    const int portti = Selvita_Lahetysosoite(i, &osoite, nullptr, &avaa, 0);
    if (portti < 1) continue;
    Lahetysyhteys& l = lahetysyhteydet[i];
    l.osoite = osoite;
    l.portti = static_cast<std::uint16_t>(portti);
    l.lohkolaskuri = avaa;
    ylin = i + 1;
  }
  // With only slots 0 and 2 in use the count is 3, so it covers gaps and loops must still test the
  // port. With no link it stays below 0, and the next call reads the settings again.
  if (ylin > 0) lahetysyhteyksia = ylin;

  Ota_Verkkoavain_Kayttoon();

  std::string teksti = Lue_Sallitut_Avain("Network");
  {
    std::lock_guard<std::mutex> lukko(sallitut_lukko);
    sallitut_teksti = teksti;
  }
  // Needs both the text stored above and the link table, whose addresses are used when the key
  // names no hosts.
  Paivita_Sallitut();
  return true;
}

int Verkon_Kaynnistyksia() { return verkon_kaynnistyksia; }

// Writes the common settings for every tila, the outgoing links as well for 0, and the tag senders
// as well for 9.
void Tallenna_Verkkoasetukset(int tila) {
  const Verkkoasetukset& a = verkkoasetukset;
  Kirjoita_Verkkoon_Luku("Portti", a.Portti);
  Kirjoita_Verkkoon_Luku("Kuittaus", a.Kuittaus);
  Kirjoita_Verkkoon_Luku("Jatko", a.Jatko);
  Kirjoita_Verkkoon_Luku("Seuranta", a.Seuranta);
  Kirjoita_Verkkoon_Luku("Tapahtumat", a.Tapahtumat);
  Kirjoita_Verkkoon_Luku("vastaanottoloki", a.Vastaanottoloki);
  Kirjoita_Verkkoon_Luku("Aika", a.Aika);
  Kirjoita_Verkkoon_Asetus("Kuunteluosoite", a.Kuunteluosoite.empty() ? nullptr : a.Kuunteluosoite.c_str());
  Kirjoita_Verkkoon_Luku("Yhteyksia_Osoitteesta", a.Yhteyksia_Osoitteesta);
  Kirjoita_Verkkoon_Luku("Joutoaika", a.Joutoaika);
  {
    std::lock_guard<std::mutex> lukko(sallitut_lukko);
    // An empty text is not written. After Nollaa_Verkkotaulut has cleared it, a save therefore
    // leaves the key in the file alone.
    if (!sallitut_teksti.empty()) Kirjoita_Verkkoon_Asetus("Sallitut", sallitut_teksti.c_str());
  }
  if (tila == 0) {
    Kirjoita_Verkkoon_Luku("Loki", a.Loki);
    Kirjoita_Verkkoon_Asetus("kysely", a.Kysely ? "NET VIEW" : "no");
    char avain[16];
    // All the link keys are removed first, so a link deleted from the table does not come back at
    // the next start.
    for (int n = 1; n <= LAHETYSYHTEYKSIA; ++n) {
      std::snprintf(avain, sizeof avain, "Send_IP_%d", n);
      Kirjoita_Verkkoon_Asetus(avain, nullptr);
    }
    int auki = 0;
    for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
      if (lahetysyhteydet[i].portti == 0) continue;
      char teksti[64];
      // Kuvaa_Lahetysyhteys returns 1 for an open link, so the sum is the number of open links,
      // saved as "Active".
      auki += Kuvaa_Lahetysyhteys(i, teksti);
      std::snprintf(avain, sizeof avain, "Send_IP_%d", i + 1);
      Kirjoita_Verkkoon_Asetus(avain, teksti);
    }
    Kirjoita_Verkkoon_Luku("Active", auki);
    // The links may have changed since the list was built, and without the key Sallitut their
    // addresses are the list.
    Paivita_Sallitut();
  } else if (tila == 9) {
    Kirjoita_Verkkoon_Luku("TagPortti", a.TagPortti);
    char avain[16];
    for (int i = 0; i < TAGILAHETTAJIA; ++i) {
      std::snprintf(avain, sizeof avain, "Tag_IP_%d", i + 1);
      Kirjoita_Verkkoon_Asetus(avain, nullptr);
      const Vastaanottoyhteys& t = tagilahettajat[i];
      const std::uint32_t osoite = t.osoite;
      // Both values mean an empty slot; its key stays removed.
      if (osoite == 0xFFFFFFFFu || osoite == 0) continue;
      char dotted[INET_ADDRSTRLEN];
      Pisteosoitteeksi(osoite, dotted);
      char arvo[64];
      // Gives for example "host :T, Yes, C ", the form Lue_Tagilahettaja takes apart again. A
      // channel of 0 is written as 'T', which is also the reader's default.
      std::snprintf(arvo, sizeof arvo, "%s :%c, %s, %c ", dotted, t.kanava ? static_cast<char>(t.kanava) : 'T',
                    t.kello ? "Yes" : "No", t.lukijalaji == 1581 ? 'C' : 'I');
      Kirjoita_Verkkoon_Asetus(avain, arvo);
    }
    Kirjoita_Verkkoon_Asetus("TagListening", tagikuuntelija.saie.load() != INVALID_HANDLE_VALUE ? "1" : "0");
  }
  Kirjoita_Verkkoon_Asetus("Listening", kuuntelija.saie.load() != INVALID_HANDLE_VALUE ? "1" : "0");
  // Three nulls make the profile functions write out what they still hold in memory for the file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
}

// Stops the traffic both ways, which wakes a thread blocked on the socket, but leaves the
// descriptor open. The lock keeps Irrota_Soketti from handing the socket out for closing between
// the load and the shutdown; otherwise the call could hit a number already reused for another
// connection.
void Katkaise_Lahetys(Lahetysyhteys& y) {
  std::lock_guard<std::mutex> l(y.katkaisulukko);
  const SOCKET s = y.soketti.load();
  if (s != INVALID_SOCKET) ::shutdown(s, SHUT_RDWR);
}

// The exchange gives the socket to one caller only. Later callers get INVALID_SOCKET, so it is not
// closed twice.
SOCKET Irrota_Soketti(Lahetysyhteys& y) {
  std::lock_guard<std::mutex> l(y.katkaisulukko);
  return y.soketti.exchange(INVALID_SOCKET);
}

// Sockets and thread handles are only forgotten here, not closed, so they must have been dealt
// with before the call.
int Nollaa_Verkkotaulut() {
  {
    // The list follows the tables: Alusta_Verkko reads it again.
    std::lock_guard<std::mutex> lukko(sallitut_lukko);
    sallitut_teksti.clear();
    sallitut.clear();
    sallitut_voimassa = false;
    sallitut_avaimesta = false;
  }
  for (Lahetysyhteys& l : lahetysyhteydet) {
    l.soketti = INVALID_SOCKET;
    l.lohkolaskuri = -1;
    l.portti = 0;
    l.osoite = 0;
    l.omistaja = nullptr;
  }
  for (Vastaanottoyhteys* taulu : {vastaanottoyhteydet, tagilahettajat}) {
    // The table has become a plain pointer in the list above, so its size is chosen by comparing
    // addresses.
    const int n = taulu == vastaanottoyhteydet ? VASTAANOTTOYHTEYKSIA : TAGILAHETTAJIA;
    for (int i = 0; i < n; ++i) {
      Vastaanottoyhteys& v = taulu[i];
      // The free mark of these tables is the address with all bits set; an outgoing slot is free
      // by its port 0.
      v.osoite = 0xFFFFFFFFu;
      v.saie = INVALID_HANDLE_VALUE;
      v.soketti = INVALID_SOCKET;
      v.sanomia = 0;
      v.valvontoja = 0;
      v.kaynnissa = 0;
      v.kanava = 0;
      v.kello = 0;
      v.lukijalaji = 0;
    }
  }
  return LAHETYSYHTEYKSIA;
}

// The caller's buffer must hold 64 bytes. The text is like "host:1440 Open, All"; a bad index
// gives an empty text and 0.
int Kuvaa_Lahetysyhteys(int indeksi, char* teksti) {
  if (!teksti) return 0;
  teksti[0] = 0;
  if (indeksi < 0 || indeksi >= LAHETYSYHTEYKSIA) return 0;
  const Lahetysyhteys& l = lahetysyhteydet[indeksi];
  char dotted[INET_ADDRSTRLEN];
  Pisteosoitteeksi(l.osoite, dotted);
  const bool auki = l.soketti.load() != INVALID_SOCKET;
  std::snprintf(teksti, 64, "%s:%d %s, %s", dotted, l.portti, auki ? "Open" : "Free", l.vain_omat ? "Own" : "All");
  return auki ? 1 : 0;
}

// Returns the highest open slot plus one, not the number of open links; 0 means none is open.
int Listaa_Lahetysyhteydet(HWND dialogi, int lista) {
  int ylin_auki = 0;
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
    const Lahetysyhteys& l = lahetysyhteydet[i];
    if (l.portti == 0) continue;
    char teksti[64];
    if (Kuvaa_Lahetysyhteys(i, teksti)) ylin_auki = i + 1;
    const LRESULT rivi = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    // Free slots are skipped, so a row's number does not tell its slot. The item data does: the
    // slot in the low 16 bits and the own-only flag above them, so slot 3 with the flag is
    // 0x10003. A negative row means that adding failed.
    if (rivi >= 0)
      SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(rivi),
                         static_cast<LPARAM>((static_cast<std::uint32_t>(l.vain_omat ? 1 : 0) << 16) |
                                             static_cast<std::uint32_t>(i)));
  }
  return ylin_auki;
}

int Paivita_Yhteystila() {
  bool auki = false;
  for (const Lahetysyhteys& l : lahetysyhteydet)
    if (l.soketti.load() != INVALID_SOCKET) auki = true;
  yhteys_auki = auki;
  // Only ever switched on here: when the last link closes, the sharing stays as it was.
  if (auki) tietueiden_jako = true;
  Kirjoita_Verkkoon_Asetus("kysely", verkkoasetukset.Kysely ? "NET VIEW" : "no");
  return auki ? 1 : 0;
}

int Listaa_Omat_Osoitteet(HWND dialogi, int lista, int portti) {
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  addrinfo vihje{};
  vihje.ai_family = AF_INET;
  // Without a socket type getaddrinfo would return each address once for every type, and the list
  // would show repeats.
  vihje.ai_socktype = SOCK_STREAM;
  char palvelu[16];
  std::snprintf(palvelu, sizeof palvelu, "%d", portti);
  addrinfo* tulos = nullptr;
  const int virhe = getaddrinfo(oma_nimi, palvelu, &vihje, &tulos);
  // The lookup's own error code goes to the caller, and the list is left empty.
  if (virhe != 0) return virhe;
  for (addrinfo* p = tulos; p; p = p->ai_next) {
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(p->ai_addr)->sin_addr, dotted, sizeof dotted);
    SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dotted));
  }
  freeaddrinfo(tulos);
  return 0;
}

// Takes apart "host :channel, clock, kind", from the given text or else from the key
// Tag_IP_(indeksi + 1). Failures are -1 for no text or a bad index, -2 for a text under 4
// characters, -3 for no colon, -4 for no comma after it and -5 for a host that is not a dotted
// IPv4 address. The outputs are optional and written only on success.
int Lue_Tagilahettaja(int indeksi, std::uint32_t* osoite, const char* teksti, Tagiasetus* asetus, char* laji) {
  char arvo[128];
  if (!teksti) {
    if (indeksi < 0 || indeksi >= TAGILAHETTAJIA) return -1;
    char avain[16];
    std::snprintf(avain, sizeof avain, "Tag_IP_%d", indeksi + 1);
    GetPrivateProfileString("Network", avain, "", arvo, sizeof arvo, ini_polku);
    teksti = arvo;
  }
  if (teksti[0] == 0) return -1;
  if (std::strlen(teksti) < 4) return -2;
  const char* kaksoispiste = std::strchr(teksti, ':');
  if (!kaksoispiste) return -3;
  const char* pilkku = std::strchr(kaksoispiste, ',');
  if (!pilkku) return -4;
  std::string isanta(teksti, static_cast<std::size_t>(kaksoispiste - teksti));
  while (!isanta.empty() && (isanta.back() == ' ' || isanta.back() == '\t')) isanta.pop_back();
  std::size_t alku = 0;
  while (alku < isanta.size() && (isanta[alku] == ' ' || isanta[alku] == '\t')) ++alku;
  in_addr a{};
  if (inet_pton(AF_INET, isanta.c_str() + alku, &a) != 1) return -5;

  const char* p = Ohita_Tyhjat(kaksoispiste + 1);
  // An empty channel field, as in "host :, Yes", means 'T'.
  const char kanava = *p == ',' || *p == 0 ? 'T' : *p;
  p = Ohita_Tyhjat(pilkku + 1);
  const std::uint8_t kello = *p == 'Y' || *p == 'y' ? 3 : 0;
  char lajimerkki = 0;
  // The kind follows the next separator after the clock field: "Yes, C" gives 'C', and "Yes" alone
  // gives 0.
  if (const char* seuraava = std::strpbrk(p, ",;")) lajimerkki = *Ohita_Tyhjat(seuraava + 1);
  if (osoite) *osoite = a.s_addr;
  if (asetus) {
    asetus->kanava = kanava;
    asetus->kello = kello;
  }
  if (laji) *laji = lajimerkki;
  return 0;
}

bool Sallittu_Vastapuoli(std::uint32_t osoite) {
  {
    std::lock_guard<std::mutex> lukko(sallitut_lukko);
    const bool listalla = Sallittu_Listalla(true, sallitut, osoite);
    // With the key in force the list alone decides. Without it a peer missing from the links'
    // addresses still gets in from one of this PC's own subnets.
    if (listalla || sallitut_avaimesta) return listalla;
  }
  // Read at each call: an interface may have come up since.
  return Aliverkossa(Omat_Aliverkot(), osoite);
}

// Empty while the key is in force, since Sallittu_Vastapuoli then does not look at the subnets.
std::string Avoimet_Aliverkot() {
  {
    std::lock_guard<std::mutex> lukko(sallitut_lukko);
    if (sallitut_avaimesta) return std::string();
  }
  return Aliverkot_Tekstina(Omat_Aliverkot());
}

// Tests the list alone: a peer let in only for its subnet gives false here.
bool Listattu_Vastapuoli(std::uint32_t osoite) {
  std::lock_guard<std::mutex> lukko(sallitut_lukko);
  return Sallittu_Listalla(true, sallitut, osoite);
}

// Placeholders: the tag listener, the relay program and the race-file
// transfer are not built yet.
int Kaynnista_Tagikuuntelija(HWND) { return -1; }
LRESULT MsgPilvariIlmoitus(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgAnnaKisa(HWND, UINT, WPARAM, LPARAM) { return 0; }
