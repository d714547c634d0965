/*
 * Offers the request calls of WinHTTP on top of libcurl, with each handle a heap object of one
 * struct. A session is opened first, then a connection from it and a request from that, and each
 * step copies the settings it needs downward. Sending and writing data gather the headers and body
 * in the request; the network is used when the response is received, in one blocking exchange. The
 * whole answer is then held in memory, where the status and data calls read it. Two flags in the
 * request enforce this order, and a failed call leaves its code with SetLastError.
 */
#include "platform/winhttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/system.h"

namespace {

// Errors outside the library's own range are the system's (errno) codes.
constexpr DWORD ERROR_INVALID_HANDLE = EBADF;
constexpr DWORD ERROR_INVALID_PARAMETER = EINVAL;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = ENOBUFS;

// The kind of a handle, which Kahvaksi compares with the kind a call needs.
enum class Laji { Istunto, Yhteys, Pyynto };

// One struct serves all three kinds of handle; fields a kind has no use for keep their defaults.
// The opening calls create it with new and WinHttpCloseHandle deletes it, so each handle must be
// closed exactly once.
struct Kahva {
  explicit Kahva(Laji l) : laji(l) {}
  Laji laji;
  // Copied down from the session and the connection, so a request outlives neither's handle.
  std::string agentti;
  std::string palvelin;
  INTERNET_PORT portti = 0;
  // Connect and receive limits in milliseconds: 60 s and 30 s until WinHttpSetTimeouts changes
  // them.
  long yhdistys_ms = 60000, vastaus_ms = 30000;
  // Request only.
  std::string metodi, polku;
  bool suojattu = false;
  std::vector<std::string> otsakkeet;
  // The body gathered so far; its size must reach kokonaispituus before the exchange may start.
  std::string runko;
  DWORD kokonaispituus = 0;
  // lahetetty means that the body has been started, not that anything has gone out. vastaanotettu
  // is set after a complete exchange and opens the status and data calls.
  bool lahetetty = false, vastaanotettu = false;
  long tila = 0;
  std::string vastaus;
  // Bytes of vastaus already handed out; never more than its size.
  std::size_t luettu = 0;
};

// Guards lisa_ca, which all requests share. The handles have no lock of their own, so calls on the
// same handle must not overlap.
std::mutex ca_lukko;
std::string lisa_ca;

// Runs the global set-up of libcurl once per process, even when several threads make their first
// call together.
void Alusta_Curl() {
  static std::once_flag kerran;
  std::call_once(kerran, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Turns a handle into its struct, or sets the last error and gives null when it is null or of
// another kind. The handle must still be open, because its kind is read through the pointer.
Kahva* Kahvaksi(HINTERNET h, Laji laji) {
  Kahva* k = static_cast<Kahva*>(h);
  if (k == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (k->laji != laji) {
    SetLastError(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return k;
}

// Maps a libcurl result to the nearest WinHTTP code; results not listed become the internal error.
DWORD Virhekoodi(CURLcode c) {
  switch (c) {
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_WINHTTP_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
      return ERROR_WINHTTP_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_WINHTTP_CANNOT_CONNECT;
    case CURLE_URL_MALFORMAT:
      return ERROR_WINHTTP_INVALID_URL;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
      return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return ERROR_WINHTTP_CONNECTION_ERROR;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
      return ERROR_WINHTTP_SECURE_FAILURE;
    case CURLE_ABORTED_BY_CALLBACK:
      return ERROR_WINHTTP_OPERATION_CANCELLED;
    default:
      return ERROR_WINHTTP_INTERNAL_ERROR;
  }
}

// libcurl calls this for each piece of the answer. Returning any number other than the bytes
// offered would make it abort the transfer.
std::size_t Vastaanota(char* data, std::size_t koko, std::size_t n, void* kayttaja) {
  static_cast<std::string*>(kayttaja)->append(data, koko * n);
  return koko * n;
}

// Sets the last error and gives FALSE, so that a failing call can do both in one return.
BOOL Epaonnistui(DWORD koodi) {
  SetLastError(koodi);
  return FALSE;
}

// One exchange with the server: the request as written, the whole answer kept.
BOOL Suorita(Kahva& p) {
  Alusta_Curl();
  CURL* c = curl_easy_init();
  if (c == nullptr) return Epaonnistui(ERROR_WINHTTP_INTERNAL_ERROR);
  std::string osoite = (p.suojattu ? "https://" : "http://") + p.palvelin + ":" + std::to_string(p.portti);
  // A path without a leading slash gets one, so "a?b=1" becomes "/a?b=1" and does not run into the
  // port number.
  if (p.polku.empty() || p.polku[0] != '/') osoite += '/';
  osoite += p.polku;
  curl_slist* lista = nullptr;
  for (const std::string& o : p.otsakkeet) lista = curl_slist_append(lista, o.c_str());
  // Large bodies go at once; no waiting for an interim answer.
  lista = curl_slist_append(lista, "Expect:");
  // Copied under the lock, so that the lock is not held during the slow exchange and a change of
  // the CA file affects only later ones.
  std::string ca;
  {
    std::lock_guard<std::mutex> lukko(ca_lukko);
    ca = lisa_ca;
  }
  curl_easy_setopt(c, CURLOPT_URL, osoite.c_str());
  // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // An empty proxy also overrides the proxy environment variables, so the connection goes directly
  // to the server.
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_USERAGENT, p.agentti.c_str());
  // Replaces only the method's name; how the body is sent is decided by the options below.
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, p.metodi.c_str());
  if (p.metodi == "POST" || !p.runko.empty()) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes: runko must stay unchanged until the exchange ends. The
    // size is given separately, so a body may contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, p.runko.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(p.runko.size()));
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Vastaanota);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &p.vastaus);
  // The server is always verified; a deployment may trust one more CA.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // CAINFO takes the place of libcurl's default CA file, so the system's certificate directory is
  // named as well to keep its CAs trusted.
  if (!ca.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, "/etc/ssl/certs");
  }
  if (p.yhdistys_ms > 0) curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, p.yhdistys_ms);
  if (p.vastaus_ms > 0) {
    // No byte in the receive time ends the exchange.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl counts this in whole seconds: 30000 ms gives 30, and 400 ms would give 0, which
    // turns the check off, so 1 is the least.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, p.vastaus_ms / 1000));
  }
  // A failed earlier attempt may have left part of an answer here; without clearing, the new one
  // would be appended to it.
  p.vastaus.clear();
  p.luettu = 0;
  const CURLcode tulos = curl_easy_perform(c);
  long tila = 0;
  // The status belongs to the curl handle and must be fetched before the clean-up.
  if (tulos == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &tila);
  curl_slist_free_all(lista);
  curl_easy_cleanup(c);
  if (tulos != CURLE_OK) return Epaonnistui(Virhekoodi(tulos));
  p.tila = tila;
  // Any HTTP status counts as received, 404 or 500 too; the caller has to look at the status
  // itself.
  p.vastaanotettu = true;
  return TRUE;
}

}  // namespace

HINTERNET WinHttpOpen(const char* agent, DWORD, const char*, const char*, DWORD) {
  Alusta_Curl();
  Kahva* k = new Kahva(Laji::Istunto);
  k->agentti = agent ? agent : "";
  return k;
}

HINTERNET WinHttpConnect(HINTERNET session, const char* server, INTERNET_PORT port, DWORD) {
  Kahva* s = Kahvaksi(session, Laji::Istunto);
  if (s == nullptr) return nullptr;
  // These characters would end or change the host part once the name is put into a URL.
  if (server == nullptr || *server == '\0' || std::strpbrk(server, "/?#@ \t\r\n") != nullptr) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return nullptr;
  }
  Kahva* k = new Kahva(Laji::Yhteys);
  k->agentti = s->agentti;
  k->palvelin = server;
  k->portti = port;
  k->yhdistys_ms = s->yhdistys_ms;
  k->vastaus_ms = s->vastaus_ms;
  return k;
}

HINTERNET WinHttpOpenRequest(HINTERNET connection, const char* verb, const char* path, const char*, const char*,
                             const char**, DWORD flags) {
  Kahva* y = Kahvaksi(connection, Laji::Yhteys);
  if (y == nullptr) return nullptr;
  // Spaces and line breaks cannot stand in a request line. A query after "?" is allowed as part of
  // the path.
  if (path != nullptr && std::strpbrk(path, " \t\r\n") != nullptr) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return nullptr;
  }
  Kahva* k = new Kahva(Laji::Pyynto);
  k->agentti = y->agentti;
  k->palvelin = y->palvelin;
  k->portti = y->portti;
  k->yhdistys_ms = y->yhdistys_ms;
  k->vastaus_ms = y->vastaus_ms;
  k->metodi = verb && *verb ? verb : "GET";
  k->polku = path ? path : "/";
  k->suojattu = (flags & WINHTTP_FLAG_SECURE) != 0;
  return k;
}

BOOL WinHttpAddRequestHeaders(HINTERNET request, const char* headers, DWORD length, DWORD) {
  Kahva* p = Kahvaksi(request, Laji::Pyynto);
  if (p == nullptr) return FALSE;
  if (headers == nullptr) return Epaonnistui(ERROR_INVALID_PARAMETER);
  // With a given length exactly that many bytes are read, and no terminating zero is needed.
  const std::string kaikki = length == static_cast<DWORD>(-1) ? std::string(headers) : std::string(headers, length);
  std::size_t alku = 0;
  // Splits at CR LF; the last line may lack it. "A: 1\r\nB: 2" gives the ranges 0 to 4 and 6 to
  // 10, then alku is 12, past the size of 10, and the loop ends.
  while (alku < kaikki.size()) {
    std::size_t loppu = kaikki.find("\r\n", alku);
    if (loppu == std::string::npos) loppu = kaikki.size();
    std::string rivi = kaikki.substr(alku, loppu - alku);
    // Lines of nothing but blanks are dropped; others are trimmed at both ends.
    const auto ei_tyhja = rivi.find_first_not_of(" \t");
    if (ei_tyhja != std::string::npos) {
      rivi.erase(0, ei_tyhja);
      rivi.erase(rivi.find_last_not_of(" \t") + 1);
      p->otsakkeet.push_back(rivi);
    }
    alku = loppu + 2;
  }
  return TRUE;
}

BOOL WinHttpSendRequest(HINTERNET request, const char* headers, DWORD headersLength, const void* optional,
                        DWORD optionalLength, DWORD totalLength, std::uintptr_t) {
  Kahva* p = Kahvaksi(request, Laji::Pyynto);
  if (p == nullptr) return FALSE;
  // A request is started once; a further exchange needs a new request handle.
  if (p->lahetetty) return Epaonnistui(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  if (headers != nullptr && !WinHttpAddRequestHeaders(request, headers, headersLength, WINHTTP_ADDREQ_FLAG_ADD))
    return FALSE;
  p->runko.clear();
  // The bytes are copied, so the caller may release its buffer on return.
  if (optional != nullptr && optionalLength > 0) p->runko.assign(static_cast<const char*>(optional), optionalLength);
  // The larger one wins: 100 bytes given here with a total of 0 make a complete body, with a total
  // of 300 they leave 200 for WinHttpWriteData.
  p->kokonaispituus = std::max(totalLength, optionalLength);
  p->lahetetty = true;
  return TRUE;
}

BOOL WinHttpWriteData(HINTERNET request, const void* data, DWORD length, DWORD* written) {
  Kahva* p = Kahvaksi(request, Laji::Pyynto);
  if (p == nullptr) return FALSE;
  if (!p->lahetetty || p->vastaanotettu) return Epaonnistui(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  if (data == nullptr && length > 0) return Epaonnistui(ERROR_INVALID_PARAMETER);
  // Never more than the total length announced.
  const DWORD tilaa = p->kokonaispituus - static_cast<DWORD>(std::min<std::size_t>(p->runko.size(), p->kokonaispituus));
  // A surplus is cut without an error: with 200 bytes left, a write of 250 takes 200 and reports
  // that in written.
  const DWORD n = std::min(length, tilaa);
  if (n > 0) p->runko.append(static_cast<const char*>(data), n);
  if (written) *written = n;
  return TRUE;
}

BOOL WinHttpReceiveResponse(HINTERNET request, void*) {
  Kahva* p = Kahvaksi(request, Laji::Pyynto);
  if (p == nullptr) return FALSE;
  // A body shorter than announced is refused before anything is sent.
  if (!p->lahetetty || p->runko.size() != p->kokonaispituus) return Epaonnistui(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  // A repeated call after success does not send again. After a failure the flag is still unset, so
  // another call repeats the whole exchange.
  if (p->vastaanotettu) return TRUE;
  return Suorita(*p);
}

BOOL WinHttpQueryHeaders(HINTERNET request, DWORD infoLevel, const char*, void* buffer, DWORD* bufferLength, DWORD*) {
  Kahva* p = Kahvaksi(request, Laji::Pyynto);
  if (p == nullptr) return FALSE;
  if (!p->vastaanotettu) return Epaonnistui(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  // The low 16 bits name the header and the flags lie above them; the status code is the one item
  // offered.
  if ((infoLevel & 0xFFFF) != WINHTTP_QUERY_STATUS_CODE) return Epaonnistui(ERROR_WINHTTP_HEADER_NOT_FOUND);
  if (infoLevel & WINHTTP_QUERY_FLAG_NUMBER) {
    if (buffer == nullptr || bufferLength == nullptr || *bufferLength < sizeof(DWORD))
      return Epaonnistui(ERROR_INSUFFICIENT_BUFFER);
    const DWORD tila = static_cast<DWORD>(p->tila);
    std::memcpy(buffer, &tila, sizeof tila);
    *bufferLength = sizeof tila;
    return TRUE;
  }
  const std::string teksti = std::to_string(p->tila);
  // The text needs room for its terminating zero: "200" requires 4 bytes, while the length handed
  // back is 3.
  if (buffer == nullptr || bufferLength == nullptr || *bufferLength <= teksti.size())
    return Epaonnistui(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, teksti.c_str(), teksti.size() + 1);
  *bufferLength = static_cast<DWORD>(teksti.size());
  return TRUE;
}

BOOL WinHttpQueryDataAvailable(HINTERNET request, DWORD* available) {
  Kahva* p = Kahvaksi(request, Laji::Pyynto);
  if (p == nullptr) return FALSE;
  if (!p->vastaanotettu) return Epaonnistui(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  // Zero once everything has been read.
  if (available) *available = static_cast<DWORD>(p->vastaus.size() - p->luettu);
  return TRUE;
}

BOOL WinHttpReadData(HINTERNET request, void* buffer, DWORD toRead, DWORD* read) {
  Kahva* p = Kahvaksi(request, Laji::Pyynto);
  if (p == nullptr) return FALSE;
  if (!p->vastaanotettu) return Epaonnistui(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  if (buffer == nullptr && toRead > 0) return Epaonnistui(ERROR_INVALID_PARAMETER);
  // At the end of the answer this is 0 and the call still succeeds, which is how a reading loop
  // knows to stop.
  const std::size_t n = std::min<std::size_t>(toRead, p->vastaus.size() - p->luettu);
  if (n > 0) std::memcpy(buffer, p->vastaus.data() + p->luettu, n);
  p->luettu += n;
  if (read) *read = static_cast<DWORD>(n);
  return TRUE;
}

// Takes any kind of handle. Connections and requests hold copies, so a session may be closed
// before what was opened from it.
BOOL WinHttpCloseHandle(HINTERNET handle) {
  if (handle == nullptr) return Epaonnistui(ERROR_INVALID_HANDLE);
  delete static_cast<Kahva*>(handle);
  return TRUE;
}

// Works on any kind of handle, but handles already opened from it keep their own limits. The
// resolve and send times are not used.
BOOL WinHttpSetTimeouts(HINTERNET handle, int, int connect, int, int receive) {
  Kahva* k = static_cast<Kahva*>(handle);
  if (k == nullptr) return Epaonnistui(ERROR_INVALID_HANDLE);
  k->yhdistys_ms = connect;
  k->vastaus_ms = receive;
  return TRUE;
}

// Gives an empty string for codes outside this list, the errno-based ones among them.
std::string WinHttpErrorText(DWORD code) {
  switch (code) {
    case ERROR_WINHTTP_TIMEOUT:
      return "The operation timed out";
    case ERROR_WINHTTP_INTERNAL_ERROR:
      return "An internal error occurred in the HTTP services";
    case ERROR_WINHTTP_INVALID_URL:
      return "The URL is invalid";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "The server name or address could not be resolved";
    case ERROR_WINHTTP_OPERATION_CANCELLED:
      return "The operation was canceled";
    case ERROR_WINHTTP_INCORRECT_HANDLE_TYPE:
      return "The type of handle supplied is incorrect for this operation";
    case ERROR_WINHTTP_INCORRECT_HANDLE_STATE:
      return "The handle supplied is not in the correct state";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "A connection with the server could not be established";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "The connection with the server was terminated abnormally";
    case ERROR_WINHTTP_RESEND_REQUEST:
      return "The request must be resent";
    case ERROR_WINHTTP_HEADER_NOT_FOUND:
      return "The requested header could not be located";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return "The server response could not be parsed";
    case ERROR_WINHTTP_SECURE_FAILURE:
      return "A security error occurred";
    default:
      return {};
  }
}

void WinHttpSetExtraCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lukko(ca_lukko);
  lisa_ca = path;
}
