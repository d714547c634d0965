/*
 * Carries out WinINet-style FTP calls with libcurl. A program opens a session, gives it its TLS
 * mode, timeouts and CA file, connects, and then changes folder, uploads or lists over that
 * connection; the settings are copied at connect, so later changes do not reach an open
 * connection. Handles are numbers looked up in one locked table of shared objects, each marked
 * with its kind. Transfers and folder changes hold the connection's own mutex, because they share
 * one curl handle and one current folder. Failures become Windows error codes, and the server's
 * last answer is kept per thread, so it must be asked for on the thread that made the call.
 */
#include "platform/ftp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system.h"

namespace {

// What a handle stands for: a session, a connection or a search. Hae refuses a handle of another
// kind than the call expects.
enum class Laji { Istunto, Yhteys, Haku };

// One structure serves all three kinds, and each kind uses its own group of fields. It is held by
// shared_ptr: the table has one reference and each running call another, so closing a handle does
// not free the object under a call.
struct Kohde {
  explicit Kohde(Laji l) : laji(l) {}
  ~Kohde() {
    // The password does not stay behind in freed memory.
    std::fill(salasana.begin(), salasana.end(), '\0');
    // Reached with a live handle when a connect fails before it gets a handle number;
    // InternetCloseHandle has otherwise cleaned up and set the pointer to null.
    if (curl) curl_easy_cleanup(curl);
  }
  Laji laji;
  std::mutex lukko;  // one call at a time on a connection
  // Session, and copied into each connection at connect.
  DWORD tls = FTP_TLS_TRY;
  // Empty leaves curl with its default certificate authorities.
  std::string ca_tiedosto;
  long yhdistys_ms = 20000;
  long vastaus_ms = 60000;
  // Connection.
  std::string palvelin, kayttaja, salasana;
  // The folder below is an absolute path in the form Yhdista_Kansio makes: a leading '/', no empty
  // parts, and no trailing '/' except for the root itself. Osoite relies on this.
  INTERNET_PORT portti = 0;
  std::string kansio = "/";
  // Null in sessions and searches.
  CURL* curl = nullptr;
  // Whether the control connection had TLS when its last answer came.
  std::atomic<bool> tls_kaytossa{false};
  // Search.
  std::vector<WIN32_FIND_DATA> loydot;
  // Index of the entry InternetFindNextFile gives next; FtpFindFirstFile hands out entry 0 itself
  // and sets this to 1.
  std::size_t seuraava = 0;
};

// The mutex guards the map and the counter. It is held just for the lookup or change, not while
// the server is being talked to.
struct Kahvataulu {
  std::mutex lukko;
  std::map<UINT_PTR, std::shared_ptr<Kohde>> kohteet;
  // Handles run 0x4100, 0x4104, 0x4108 and so on. Starting above zero keeps a null handle from
  // matching an entry, and counting on without reuse keeps a closed number from meaning a newer
  // object.
  UINT_PTR seuraava = 0x4100;
};

// Built on first use, which C++ makes thread-safe for a local static.
Kahvataulu& Taulu() {
  static Kahvataulu t;
  return t;
}

// A handle is a number: a stale one is recognised and touches nothing.
HINTERNET Anna_Kahva(std::shared_ptr<Kohde> k) {
  Kahvataulu& t = Taulu();
  std::lock_guard<std::mutex> lukko(t.lukko);
  const UINT_PTR n = t.seuraava;
  t.seuraava += 4;
  t.kohteet[n] = std::move(k);
  return reinterpret_cast<HINTERNET>(n);
}

// Finds the object of a handle and checks its kind, setting a different last error for an unknown
// number and for a wrong kind. The returned shared_ptr keeps the object alive even if another
// thread closes the handle meanwhile.
std::shared_ptr<Kohde> Hae(HINTERNET h, Laji laji) {
  Kahvataulu& t = Taulu();
  std::lock_guard<std::mutex> lukko(t.lukko);
  auto i = t.kohteet.find(reinterpret_cast<UINT_PTR>(h));
  if (i == t.kohteet.end()) {
    SetLastError(ERROR_INTERNET_INVALID_HANDLE);
    return nullptr;
  }
  if (i->second->laji != laji) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return i->second;
}

// curl's global setup must run before other curl use. InternetOpen calls this, and a connection
// needs a session handle first, so the setup is done before any curl_easy_init here.
void Alusta_Curl() {
  static std::once_flag kerran;
  std::call_once(kerran, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The server's last answer on this thread.
thread_local DWORD t_vastauskoodi = 0;
// Each answer line with a code replaces the one before, so after a multi-line answer the last such
// line remains.
thread_local std::string t_vastaus;

// curl's header callback, called for each line the server sends on the control connection. It must
// return the full byte count, or curl takes it as a write error and ends the transfer.
size_t Vastausrivi(char* data, size_t koko, size_t maara, void* kohde) {
  const size_t n = koko * maara;
  std::string rivi(data, n);
  while (!rivi.empty() && (rivi.back() == '\r' || rivi.back() == '\n')) rivi.pop_back();
  // Only lines that begin with a three-digit code from 1xx to 5xx count: "226 Transfer complete"
  // gives 226, while a continuation line of plain text leaves the stored answer alone.
  if (rivi.size() >= 3 && rivi[0] >= '1' && rivi[0] <= '5' && std::isdigit(static_cast<unsigned char>(rivi[1])) &&
      std::isdigit(static_cast<unsigned char>(rivi[2]))) {
    t_vastauskoodi = static_cast<DWORD>(std::atoi(rivi.substr(0, 3).c_str()));
    t_vastaus = rivi;
    if (kohde) {
      // Asked of curl, not read from the answer codes: any line of a
      // multi-line answer may start with "234" while nothing is encrypted.
      auto* y = static_cast<Kohde*>(kohde);
      curl_tlssessioninfo* tiedot = nullptr;
      y->tls_kaytossa = curl_easy_getinfo(y->curl, CURLINFO_TLS_SSL_PTR, &tiedot) == CURLE_OK && tiedot &&
                        tiedot->internals != nullptr;
    }
  }
  return n;
}

// Gathers a listing into the std::string given as WRITEDATA. curl may split the data anywhere,
// even inside a line, so it is parsed after the transfer has ended.
size_t Keraa(char* data, size_t koko, size_t maara, void* kohde) {
  static_cast<std::string*>(kohde)->append(data, koko * maara);
  return koko * maara;
}

// Claims to have taken the data and drops it; without a write function curl would print it to
// standard output.
size_t Hylkaa(char*, size_t koko, size_t maara, void*) { return koko * maara; }

// Turns a curl result into the Windows error that InternetErrorText can put into words. Codes
// without a case of their own become an internal error.
DWORD Virhekoodi(CURLcode c) {
  switch (c) {
    case CURLE_LOGIN_DENIED:
      return ERROR_INTERNET_LOGIN_FAILURE;
    case CURLE_COULDNT_RESOLVE_HOST:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_WEIRD_SERVER_REPLY:
      // These come from what the server answered, so the detail is in its own words:
      // InternetGetLastResponseInfo gives them.
      return ERROR_INTERNET_EXTENDED_ERROR;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return ERROR_INTERNET_INVALID_CA;
    case CURLE_USE_SSL_FAILED:
      // Comes up when TLS is required and the server does not offer it; Epaonnistui sorts out the
      // case where TLS was already running.
      return ERROR_INTERNET_INSECURE_FALLBACK_REQUIRED;
    case CURLE_SSL_CONNECT_ERROR:
      return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_PARTIAL_FILE:
      return ERROR_FTP_DROPPED;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_READ_ERROR:
      // The read that failed is that of the local file being uploaded.
      return ERROR_FILE_NOT_FOUND;
    default:
      return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// "/a/b" from any of the accepted forms, relative to the folder.
std::string Yhdista_Kansio(const std::string& nykyinen, const char* nimi) {
  std::string n = nimi;
  for (char& m : n)
    if (m == '\\') m = '/';
  // The parts work as a stack: ".." takes the last one off, and at the root it does nothing; "."
  // and empty parts are skipped. From "/a/b", the name "..\c" becomes "../c" and gives "/a/c".
  std::vector<std::string> osat;
  auto lisaa = [&osat](const std::string& polku) {
    std::size_t alku = 0;
    while (alku <= polku.size()) {
      std::size_t loppu = polku.find('/', alku);
      if (loppu == std::string::npos) loppu = polku.size();
      const std::string osa = polku.substr(alku, loppu - alku);
      if (osa == "..") {
        if (!osat.empty()) osat.pop_back();
      } else if (!osa.empty() && osa != ".") {
        osat.push_back(osa);
      }
      alku = loppu + 1;
    }
  };
  // A name that starts with '/' is taken from the root, so the current folder goes in first only
  // for a relative one.
  if (n.empty() || n[0] != '/') lisaa(nykyinen);
  lisaa(n);
  std::string tulos;
  for (const std::string& o : osat) tulos += "/" + o;
  return tulos.empty() ? "/" : tulos;
}

// The URL of a folder (ending in '/') or of a file in it. The path is given
// from the root ("%2F"), so the login folder does not matter.
std::string Osoite(CURL* c, const Kohde& y, const std::string& kansio, const std::string& tiedosto) {
  std::string palvelin = y.palvelin;
  // An IPv6 address needs brackets in a URL, or its colons would be read as the start of the port.
  if (palvelin.find(':') != std::string::npos && palvelin.front() != '[') palvelin = "[" + palvelin + "]";
  std::string url = "ftp://" + palvelin + ":" + std::to_string(y.portti) + "/%2F";
  std::size_t alku = 1;
  while (alku < kansio.size()) {
    std::size_t loppu = kansio.find('/', alku);
    if (loppu == std::string::npos) loppu = kansio.size();
    // Each part is escaped alone so that the slashes between them stay separators. curl reads a
    // length of 0 as "measure the string", which would take in the rest of the path, so the folder
    // must have no empty parts.
    char* osa = curl_easy_escape(c, kansio.c_str() + alku, static_cast<int>(loppu - alku));
    url += osa ? osa : "";
    url += "/";
    curl_free(osa);
    alku = loppu + 1;
  }
  if (!tiedosto.empty()) {
    char* osa = curl_easy_escape(c, tiedosto.c_str(), static_cast<int>(tiedosto.size()));
    url += osa ? osa : "";
    curl_free(osa);
  }
  return url;
}

// The common options of every call on the connection's handle; the handle
// keeps its control connection between calls.
void Perusasetukset(Kohde& y, const std::string& url) {
  CURL* c = y.curl;
  // Clears what the previous call set, such as NOBODY, UPLOAD, CUSTOMREQUEST or a pointer to a
  // closed file. Options special to one call must therefore be set after Perusasetukset, not
  // before.
  curl_easy_reset(c);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_USERNAME, y.kayttaja.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, y.salasana.c_str());
  // With TRY curl goes on unencrypted when the server offers no TLS; with ALL it fails instead,
  // before the login.
  const long ssl = y.tls == FTP_TLS_REQUIRED ? static_cast<long>(CURLUSESSL_ALL)
                   : y.tls == FTP_TLS_TRY    ? static_cast<long>(CURLUSESSL_TRY)
                                             : static_cast<long>(CURLUSESSL_NONE);
  curl_easy_setopt(c, CURLOPT_USE_SSL, ssl);
  // The certificate and the host name in it are checked in the TRY mode too, not just when TLS is
  // required.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!y.ca_tiedosto.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, y.ca_tiedosto.c_str());
  // Changes into the folder with a single CWD of the whole path instead of one for each level.
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, y.yhdistys_ms);
  // This option takes whole seconds: 2500 ms becomes 2, and 500 ms would become 0, which max
  // raises to 1.
  curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, std::max(1L, y.vastaus_ms / 1000));
  // A stalled transfer ends instead of holding the upload lock for good.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, y.vastaus_ms / 1000));
  // Keeps curl from using signals for its timeouts, which would not do in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Vastausrivi);
  // Vastausrivi gets the connection through this pointer, so it can record whether TLS is on.
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &y);
  // The default for calls that want no data; the listing calls put Keraa in its place afterwards.
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Hylkaa);
}

// Sets the last error for a failed call and returns FALSE, so that a caller can return its result
// directly.
BOOL Epaonnistui(CURLcode c, const Kohde& y) {
  // curl gives the same code when a server with TLS refuses to encrypt the
  // transfers (PROT P): that comes after the login, over TLS.
  if (c == CURLE_USE_SSL_FAILED && y.tls_kaytossa) {
    SetLastError(ERROR_INTERNET_SECURITY_CHANNEL_ERROR);
    return FALSE;
  }
  SetLastError(Virhekoodi(c));
  return FALSE;
}

// Checks that the folder exists by changing into it.
CURLcode Kokeile_Kansio(Kohde& y, const std::string& kansio) {
  // The URL ends in '/', and NOBODY leaves out the listing, so the server is just asked to change
  // folder. The caller holds the connection's lock.
  Perusasetukset(y, Osoite(y.curl, y, kansio, ""));
  curl_easy_setopt(y.curl, CURLOPT_NOBODY, 1L);
  return curl_easy_perform(y.curl);
}

// Matches a name against a pattern without regard to case, one character at a time by recursion:
// '?' takes one character, '*' any number including none. The "*.*" rule holds for the rest of a
// pattern as well, so "a*.*" matches "abc".
bool Vastaa_Mallia(const char* malli, const char* nimi) {
  // "*.*" matches every name, also those without a dot, as on Windows.
  if (std::strcmp(malli, "*.*") == 0) return true;
  if (*malli == '\0') return *nimi == '\0';
  if (*malli == '*') {
    // Tries the rest of the pattern at each position, the end of the name included, so that a
    // closing '*' also matches nothing.
    for (const char* n = nimi;; ++n) {
      if (Vastaa_Mallia(malli + 1, n)) return true;
      if (*n == '\0') return false;
    }
  }
  if (*nimi == '\0') return false;
  if (*malli != '?' &&
      std::tolower(static_cast<unsigned char>(*malli)) != std::tolower(static_cast<unsigned char>(*nimi)))
    return false;
  return Vastaa_Mallia(malli + 1, nimi + 1);
}

WIN32_FIND_DATA Loyto(const std::string& nimi, bool kansio, unsigned long long koko) {
  WIN32_FIND_DATA d{};
  d.dwFileAttributes = kansio ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // The size is split into two 32-bit halves: 5368709120 bytes (5 GiB) gives high 1 and low
  // 1073741824.
  d.nFileSizeHigh = static_cast<DWORD>(koko >> 32);
  d.nFileSizeLow = static_cast<DWORD>(koko & 0xFFFFFFFFu);
  std::snprintf(d.cFileName, sizeof d.cFileName, "%s", nimi.c_str());
  return d;
}

// Calls tee for each line of a listing, without its line end.
template <typename Tehtava>
void Riveittain(const std::string& teksti, Tehtava tee) {
  // A last line without '\n' is still passed on, and an empty line arrives as an empty string, so
  // the callers must cope with one.
  std::size_t alku = 0;
  while (alku < teksti.size()) {
    std::size_t loppu = teksti.find('\n', alku);
    if (loppu == std::string::npos) loppu = teksti.size();
    std::string rivi = teksti.substr(alku, loppu - alku);
    alku = loppu + 1;
    if (!rivi.empty() && rivi.back() == '\r') rivi.pop_back();
    tee(rivi);
  }
}

// Lines "fact=value;...; name" of MLSD.
void Lue_Mlsd(const std::string& teksti, std::vector<WIN32_FIND_DATA>& loydot) {
  Riveittain(teksti, [&loydot](const std::string& rivi) {
    // The first space ends the facts, and later ones belong to the name: "type=file;size=1234; a
    // b.txt" gives the name "a b.txt" and the size 1234.
    const std::size_t valis = rivi.find(' ');
    if (valis == std::string::npos || valis + 1 >= rivi.size()) return;
    const std::string faktat = rivi.substr(0, valis);
    const std::string nimi = rivi.substr(valis + 1);
    std::string tyyppi;
    unsigned long long koko = 0;
    std::size_t f = 0;
    while (f < faktat.size()) {
      std::size_t p = faktat.find(';', f);
      if (p == std::string::npos) p = faktat.size();
      const std::string fakta = faktat.substr(f, p - f);
      f = p + 1;
      const std::size_t yht = fakta.find('=');
      if (yht == std::string::npos) continue;
      std::string avain = fakta.substr(0, yht);
      // Fact names and values are compared in lower case, so "Type=Dir" and "type=dir" mean the
      // same.
      for (char& m : avain) m = static_cast<char>(std::tolower(static_cast<unsigned char>(m)));
      std::string arvo = fakta.substr(yht + 1);
      for (char& m : arvo) m = static_cast<char>(std::tolower(static_cast<unsigned char>(m)));
      if (avain == "type") tyyppi = arvo;
      if (avain == "size") koko = std::strtoull(arvo.c_str(), nullptr, 10);
    }
    // The folder itself and its parent may be listed under a full path, so they get the names "."
    // and ".." that callers look for.
    if (tyyppi == "cdir") {
      loydot.push_back(Loyto(".", true, 0));
    } else if (tyyppi == "pdir") {
      loydot.push_back(Loyto("..", true, 0));
    } else if (nimi.size() < sizeof(WIN32_FIND_DATA::cFileName)) {
      // A name too long for the record is left out rather than cut, since a cut name would point
      // to no file on the server. An entry with no type counts as a file.
      loydot.push_back(Loyto(nimi, tyyppi == "dir", koko));
    }
  });
}

// Lines of a Unix "ls -l" listing, for a server without MLSD.
void Lue_List(const std::string& teksti, std::vector<WIN32_FIND_DATA>& loydot) {
  Riveittain(teksti, [&loydot](const std::string& rivi) {
    // Takes folders, plain files and links. The mode field alone is ten characters, so this also
    // drops short lines, and others such as "total 12" fall out by their first letter or length.
    if (rivi.size() < 10 || std::strchr("d-l", rivi[0]) == nullptr) return;
    // The name follows the eighth field.
    std::size_t p = 0;
    unsigned long long koko = 0;
    int kentta = 0;
    // Each round steps over one field and the spaces after it. In "-rw-r--r-- 1 user grp 1234 Jan
    // 5 12:00 a b.txt" four rounds reach 1234, the size, and eight reach the name, whose own
    // spaces are kept.
    while (kentta < 8 && p < rivi.size()) {
      while (p < rivi.size() && rivi[p] != ' ') ++p;
      while (p < rivi.size() && rivi[p] == ' ') ++p;
      ++kentta;
      if (kentta == 4) koko = std::strtoull(rivi.c_str() + p, nullptr, 10);
    }
    if (p >= rivi.size()) return;
    std::string nimi = rivi.substr(p);
    // A link is shown as "name -> target" and just the name is kept. It is reported as a file,
    // because nothing here tells what it points to.
    if (rivi[0] == 'l') nimi = nimi.substr(0, nimi.find(" -> "));
    if (nimi.size() < sizeof(WIN32_FIND_DATA::cFileName)) loydot.push_back(Loyto(nimi, rivi[0] == 'd', koko));
  });
}

}  // namespace

// Contacts no server and ignores its arguments; the session merely holds settings for later
// connects.
HINTERNET InternetOpen(const char* agent, DWORD, const char*, const char*, DWORD) {
  (void)agent;
  Alusta_Curl();
  return Anna_Kahva(std::make_shared<Kohde>(Laji::Istunto));
}

// The yes-or-no form of the call below. It cannot ask for required TLS: nonzero means try and go
// on without.
BOOL InternetSetFtpTls(HINTERNET session, BOOL tryTls) {
  return InternetSetFtpTlsMode(session, tryTls ? FTP_TLS_TRY : FTP_TLS_OFF);
}

BOOL InternetSetFtpTlsMode(HINTERNET session, DWORD mode) {
  auto s = Hae(session, Laji::Istunto);
  if (!s) return FALSE;
  // Counts on FTP_TLS_REQUIRED being the highest of the modes.
  if (mode > FTP_TLS_REQUIRED) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lukko(s->lukko);
  s->tls = mode;
  return TRUE;
}

// Takes no lock on the connection, as the flag is atomic, so it can be asked while an upload is
// running.
BOOL InternetFtpUsesTls(HINTERNET connection) {
  auto y = Hae(connection, Laji::Yhteys);
  return y && y->tls_kaytossa ? TRUE : FALSE;
}

// Zero is refused for either time, and values above an hour (3600000 ms) are cut to it. The
// receive time limits both the wait for an answer and how long a transfer may stand still.
BOOL InternetSetTimeouts(HINTERNET session, DWORD connectMs, DWORD receiveMs) {
  auto s = Hae(session, Laji::Istunto);
  if (!s || connectMs == 0 || receiveMs == 0) return FALSE;
  std::lock_guard<std::mutex> lukko(s->lukko);
  s->yhdistys_ms = static_cast<long>(std::min<DWORD>(connectMs, 3600000));
  s->vastaus_ms = static_cast<long>(std::min<DWORD>(receiveMs, 3600000));
  return TRUE;
}

BOOL InternetSetExtraCaFile(HINTERNET session, const char* path) {
  auto s = Hae(session, Laji::Istunto);
  if (!s) return FALSE;
  std::lock_guard<std::mutex> lukko(s->lukko);
  // Null or an empty path goes back to curl's default.
  s->ca_tiedosto = path ? path : "";
  return TRUE;
}

// Logs in before it gives out a handle, so a returned connection has worked once. On an early
// return the shared_ptr frees the half-made object and its curl handle.
HINTERNET InternetConnect(HINTERNET session, const char* server, INTERNET_PORT port, const char* user,
                          const char* password, DWORD service, DWORD, UINT_PTR) {
  auto s = Hae(session, Laji::Istunto);
  if (!s) return nullptr;
  if (service != INTERNET_SERVICE_FTP || server == nullptr || *server == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto y = std::make_shared<Kohde>(Laji::Yhteys);
  {
    // The session is locked just for the copying, so a slow login does not hold up other uses of
    // the session.
    std::lock_guard<std::mutex> lukko(s->lukko);
    y->tls = s->tls;
    y->ca_tiedosto = s->ca_tiedosto;
    y->yhdistys_ms = s->yhdistys_ms;
    y->vastaus_ms = s->vastaus_ms;
  }
  y->palvelin = server;
  // rfind from position 0 tests for the prefix without searching the rest.
  if (y->palvelin.rfind("ftp://", 0) == 0) y->palvelin.erase(0, 6);
  while (!y->palvelin.empty() && (y->palvelin.back() == '/' || y->palvelin.back() == ' ')) y->palvelin.pop_back();
  // A host name only: a '/', '@', '?' or '#' in it would change the
  // folder, the host or the user of the address the calls are made on.
  if (y->palvelin.empty() || y->palvelin.find_first_of("/\\@?#% \t") != std::string::npos ||
      std::any_of(y->palvelin.begin(), y->palvelin.end(),
                  [](char m) { return static_cast<unsigned char>(m) < 0x20 || m == 0x7F; })) {
    SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return nullptr;
  }
  y->portti = port ? port : INTERNET_DEFAULT_FTP_PORT;
  y->kayttaja = user ? user : "anonymous";
  y->salasana = password ? password : "";
  y->curl = curl_easy_init();
  if (!y->curl) {
    SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
    return nullptr;
  }
  // Logs in and reads the login folder.
  std::string url = "ftp://" + y->palvelin + ":" + std::to_string(y->portti) + "/";
  if (y->palvelin.find(':') != std::string::npos)
    url = "ftp://[" + y->palvelin + "]:" + std::to_string(y->portti) + "/";
  // This URL lacks the "%2F" that Osoite adds, so the server stays in the login folder and that
  // folder can be read below.
  Perusasetukset(*y, url);
  curl_easy_setopt(y->curl, CURLOPT_NOBODY, 1L);
  const CURLcode c = curl_easy_perform(y->curl);
  if (c != CURLE_OK) {
    Epaonnistui(c, *y);
    return nullptr;
  }
  char* alku = nullptr;
  // The folder the server named after login becomes the starting folder; if it named none, the
  // root stays. The text belongs to curl and is copied here at once.
  if (curl_easy_getinfo(y->curl, CURLINFO_FTP_ENTRY_PATH, &alku) == CURLE_OK && alku && *alku)
    y->kansio = Yhdista_Kansio("/", alku);
  return Anna_Kahva(y);
}

BOOL FtpSetCurrentDirectory(HINTERNET connection, const char* directory) {
  auto y = Hae(connection, Laji::Yhteys);
  if (!y) return FALSE;
  if (directory == nullptr || *directory == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lukko(y->lukko);
  // The lock is already held here, since the new path is built from the current folder. That
  // folder is replaced only after the server has accepted the change, so a failure leaves it as it
  // was.
  const std::string uusi = Yhdista_Kansio(y->kansio, directory);
  const CURLcode c = Kokeile_Kansio(*y, uusi);
  if (c != CURLE_OK) return Epaonnistui(c, *y);
  y->kansio = uusi;
  return TRUE;
}

BOOL FtpGetCurrentDirectory(HINTERNET connection, char* directory, DWORD* length) {
  auto y = Hae(connection, Laji::Yhteys);
  if (!y) return FALSE;
  if (directory == nullptr || length == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lukko(y->lukko);
  // The length goes both ways. For "/pub" the buffer must hold 5 bytes with the end zero: a length
  // of 4 fails and is set to 5, while success sets it to 4, the text alone.
  if (y->kansio.size() + 1 > *length) {
    *length = static_cast<DWORD>(y->kansio.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(directory, y->kansio.c_str(), y->kansio.size() + 1);
  *length = static_cast<DWORD>(y->kansio.size());
  return TRUE;
}

BOOL FtpPutFile(HINTERNET connection, const char* localFile, const char* remoteFile, DWORD, UINT_PTR) {
  auto y = Hae(connection, Laji::Yhteys);
  if (!y) return FALSE;
  // The remote name must be a plain name in the current folder; to store elsewhere, change folder
  // first.
  if (localFile == nullptr || remoteFile == nullptr || *remoteFile == '\0' || std::strchr(remoteFile, '/') ||
      std::strchr(remoteFile, '\\') || std::strcmp(remoteFile, "..") == 0 || std::strcmp(remoteFile, ".") == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Opened before the connection's lock is taken, so a missing file fails at once even while
  // another transfer runs.
  std::FILE* f = std::fopen(localFile, "rb");
  if (!f) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::fseek(f, 0, SEEK_END);
  const long koko = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::lock_guard<std::mutex> lukko(y->lukko);
  // Always binary: the transfer type is image unless text is asked for.
  Perusasetukset(*y, Osoite(y->curl, *y, y->kansio, remoteFile));
  curl_easy_setopt(y->curl, CURLOPT_UPLOAD, 1L);
  // No read function is set, so curl reads the FILE with its own default, fread. The file must
  // stay open until the perform call has returned.
  curl_easy_setopt(y->curl, CURLOPT_READDATA, f);
  curl_easy_setopt(y->curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(koko < 0 ? 0 : koko));
  const CURLcode c = curl_easy_perform(y->curl);
  std::fclose(f);
  if (c != CURLE_OK) return Epaonnistui(c, *y);
  return TRUE;
}

// Fetches the whole listing at once and filters it here, not on the server. The search handle then
// has its own copy of the entries and goes on working after the connection is closed or changes
// folder.
HINTERNET FtpFindFirstFile(HINTERNET connection, const char* pattern, WIN32_FIND_DATA* data, DWORD, UINT_PTR) {
  auto y = Hae(connection, Laji::Yhteys);
  if (!y) return nullptr;
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<WIN32_FIND_DATA> kaikki;
  {
    std::lock_guard<std::mutex> lukko(y->lukko);
    std::string teksti;
    Perusasetukset(*y, Osoite(y->curl, *y, y->kansio, ""));
    // Sends MLSD in place of the usual LIST; its lines have a fixed form, whereas LIST output
    // varies between servers.
    curl_easy_setopt(y->curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(y->curl, CURLOPT_WRITEFUNCTION, Keraa);
    curl_easy_setopt(y->curl, CURLOPT_WRITEDATA, &teksti);
    CURLcode c = curl_easy_perform(y->curl);
    if (c == CURLE_OK) {
      Lue_Mlsd(teksti, kaikki);
    } else if (c != CURLE_LOGIN_DENIED && c != CURLE_COULDNT_CONNECT && c != CURLE_COULDNT_RESOLVE_HOST &&
               c != CURLE_OPERATION_TIMEDOUT && t_vastauskoodi >= 500) {
      // No MLSD on this server: the plain listing.
      teksti.clear();
      // Sets everything anew so that the MLSD request is dropped and curl sends its normal LIST.
      Perusasetukset(*y, Osoite(y->curl, *y, y->kansio, ""));
      curl_easy_setopt(y->curl, CURLOPT_WRITEFUNCTION, Keraa);
      curl_easy_setopt(y->curl, CURLOPT_WRITEDATA, &teksti);
      c = curl_easy_perform(y->curl);
      if (c != CURLE_OK) {
        Epaonnistui(c, *y);
        return nullptr;
      }
      Lue_List(teksti, kaikki);
    } else {
      Epaonnistui(c, *y);
      return nullptr;
    }
  }
  // "." and ".." as a Unix listing gives them, for the way up; an empty
  // folder stays empty, so that it can be told as such.
  bool piste = kaikki.empty(), pisteet = kaikki.empty();
  // For an empty listing both flags start out true, so neither name is added.
  for (const WIN32_FIND_DATA& d : kaikki) {
    piste = piste || std::strcmp(d.cFileName, ".") == 0;
    pisteet = pisteet || std::strcmp(d.cFileName, "..") == 0;
  }
  // ".." goes in first and "." then in front of it, which puts them in the order ".", "..".
  if (!pisteet) kaikki.insert(kaikki.begin(), Loyto("..", true, 0));
  if (!piste) kaikki.insert(kaikki.begin(), Loyto(".", true, 0));
  auto haku = std::make_shared<Kohde>(Laji::Haku);
  for (const WIN32_FIND_DATA& d : kaikki)
    if (Vastaa_Mallia(pattern ? pattern : "*.*", d.cFileName)) haku->loydot.push_back(d);
  // Nothing matched, whether the folder is empty or the pattern fits no name: no handle is made,
  // and the last error tells this apart from a failed listing.
  if (haku->loydot.empty()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return nullptr;
  }
  *data = haku->loydot[0];
  haku->seuraava = 1;
  return Anna_Kahva(haku);
}

BOOL InternetFindNextFile(HINTERNET find, WIN32_FIND_DATA* data) {
  auto h = Hae(find, Laji::Haku);
  if (!h) return FALSE;
  std::lock_guard<std::mutex> lukko(h->lukko);
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (h->seuraava >= h->loydot.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = h->loydot[h->seuraava++];
  return TRUE;
}

// Removes the handle first, so no new call can find the object, and then waits for a call in
// progress by taking the object's lock. Closing a session leaves its connections working, as they
// have their own settings.
BOOL InternetCloseHandle(HINTERNET handle) {
  // Declared ahead of the lock on the object: locals are destroyed in reverse order, so the mutex
  // is released before the object holding it can be freed.
  std::shared_ptr<Kohde> k;
  {
    Kahvataulu& t = Taulu();
    std::lock_guard<std::mutex> lukko(t.lukko);
    auto i = t.kohteet.find(reinterpret_cast<UINT_PTR>(handle));
    if (i == t.kohteet.end()) {
      SetLastError(ERROR_INTERNET_INVALID_HANDLE);
      return FALSE;
    }
    k = std::move(i->second);
    t.kohteet.erase(i);
  }
  // The last user frees it (and says QUIT to the server), outside the table's lock.
  std::lock_guard<std::mutex> lukko(k->lukko);
  if (k->curl) {
    curl_easy_cleanup(k->curl);
    k->curl = nullptr;
  }
  return TRUE;
}

BOOL InternetGetLastResponseInfo(DWORD* error, char* buffer, DWORD* length) {
  // The code is given even when the buffer is missing or too small. Length works as in
  // FtpGetCurrentDirectory: the needed size on failure, the text's length on success.
  if (error) *error = t_vastauskoodi;
  if (buffer == nullptr || length == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (t_vastaus.size() + 1 > *length) {
    *length = static_cast<DWORD>(t_vastaus.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, t_vastaus.c_str(), t_vastaus.size() + 1);
  *length = static_cast<DWORD>(t_vastaus.size());
  return TRUE;
}

// Gives a message for the error codes set here and an empty string for others, so the caller must
// have its own wording for those.
std::string InternetErrorText(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return "The system cannot find the file specified.";
    case ERROR_NO_MORE_FILES:
      return "There are no more files.";
    case ERROR_INVALID_PARAMETER:
      return "The parameter is incorrect.";
    case ERROR_INSUFFICIENT_BUFFER:
      return "The data area passed to a system call is too small.";
    case ERROR_INTERNET_TIMEOUT:
      return "The operation timed out";
    case ERROR_INTERNET_EXTENDED_ERROR:
      return "An extended error was returned from the server.";
    case ERROR_INTERNET_INTERNAL_ERROR:
      return "An internal error occurred.";
    case ERROR_INTERNET_INVALID_URL:
      return "The URL is invalid.";
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return "The server name or address could not be resolved";
    case ERROR_INTERNET_LOGIN_FAILURE:
      return "The login request was denied";
    case ERROR_INTERNET_INVALID_HANDLE:
      return "The handle is invalid.";
    case ERROR_INTERNET_INCORRECT_HANDLE_TYPE:
      return "The supplied handle is the wrong type for the requested operation.";
    case ERROR_INTERNET_CANNOT_CONNECT:
      return "A connection with the server could not be established";
    case ERROR_INTERNET_CONNECTION_ABORTED:
      return "The connection with the server was terminated abnormally";
    case ERROR_INTERNET_INSECURE_FALLBACK_REQUIRED:
      return "The server offers no TLS, which is required: the user name and password were not sent";
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
      return "The server's certificate name is invalid.";
    case ERROR_INTERNET_INVALID_CA:
      return "The certificate authority is invalid or incorrect";
    case ERROR_FTP_DROPPED:
      return "The FTP operation was not completed because the session was aborted.";
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
      return "A security channel error occurred.";
    default:
      return "";
  }
}
