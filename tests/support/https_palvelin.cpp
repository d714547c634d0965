/*
 * Runs an HTTPS server as a Python script and reads back what it received. The constructor makes
 * the folder and the certificate and then starts the script, in that order, since the script loads
 * the certificate at once. From then on files carry the traffic: Aseta_Vastaus writes "tila",
 * which the script reads at each POST, and the script stores each request under "pyynnot", where
 * Pyynnot parses it. Odota_Pyyntoja repeats that reading until enough requests are there.
 */
#include "support/https_palvelin.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/odotus.h"
#include "support/testikansio.h"

namespace {

// Each POST is written to pyynnot/NNNNNN (through a rename) before it is
// answered: a header line "status\tpath\ttype\tlength" and the body.
const char* const kSkripti = R"PY(
import os, ssl
from http.server import HTTPServer, BaseHTTPRequestHandler

count = [0]

def status():
    try:
        with open("tila") as f:
            return int(f.read().strip() or "200")
    except Exception:
        return 200

class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(n)
        code = status()
        count[0] += 1
        name = "pyynnot/%06d" % count[0]
        with open(name + ".tmp", "wb") as f:
            head = "%d\t%s\t%s\t%s\n" % (code, self.path, self.headers.get("Content-Type", ""),
                                         self.headers.get("Content-Length", ""))
            f.write(head.encode("utf-8") + body)
        os.replace(name + ".tmp", name)
        answer = b"OK" if code == 200 else b"refused"
        self.send_response(code)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)
    def log_message(self, fmt, *args):
        with open("palvelin.log", "a") as f:
            f.write((fmt % args) + "\n")

os.makedirs("pyynnot", exist_ok=True)
server = HTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain("varmenne.pem", "avain.pem")
server.socket = ctx.wrap_socket(server.socket, server_side=True)
with open("portti.tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.replace("portti.tmp", "portti")
server.serve_forever(poll_interval=0.1)
)PY";

}  // namespace

Https_Palvelin::Https_Palvelin() {
  if (!palvelin_.Tee_Kansio("https_palvelin")) return;
  kansio_ = palvelin_.Kansio();
  varmenne_ = palvelin_.Tee_Varmenne();
  // Without a certificate portti_ stays -1 and Kaynnissa tells the test so.
  if (varmenne_.empty()) return;
  portti_ = palvelin_.Kaynnista(kSkripti, "");
}

Https_Palvelin::~Https_Palvelin() = default;

void Https_Palvelin::Pysayta() { palvelin_.Pysayta(); }

void Https_Palvelin::Aseta_Vastaus(int tila) {
  // Written aside and renamed, because the script takes an empty "tila" as 200 and could otherwise
  // read the file before the number is in it.
  std::ofstream(kansio_ + "/tila.tmp") << tila;
  std::filesystem::rename(kansio_ + "/tila.tmp", kansio_ + "/tila");
}

std::vector<Https_Palvelin::Pyynto> Https_Palvelin::Pyynnot() const {
  std::vector<std::string> nimet;
  std::error_code virhe;
  // With the error code given, a missing folder yields an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(kansio_ + "/pyynnot", virhe)) {
    const std::string nimi = e.path().filename().string();
    // A dot marks a ".tmp" file that the script is still writing.
    if (nimi.find('.') == std::string::npos) nimet.push_back(nimi);
  }
  // A folder is listed in no fixed order. The names are numbers padded to six digits, so sorting
  // them as text gives the order of arrival: 000009 comes before 000010.
  std::sort(nimet.begin(), nimet.end());
  std::vector<Pyynto> pyynnot;
  for (const std::string& nimi : nimet) {
    const std::string sisalto = Lue_Tiedosto(kansio_ + "/pyynnot/" + nimi);
    const std::size_t rivi = sisalto.find('\n');
    Pyynto p;
    // Only the first line is split at tabs; the body after it may hold tabs and line ends of its
    // own.
    std::istringstream otsake(sisalto.substr(0, rivi));
    std::string tila;
    std::getline(otsake, tila, '\t');
    std::getline(otsake, p.polku, '\t');
    std::getline(otsake, p.tyyppi, '\t');
    std::getline(otsake, p.pituus, '\t');
    p.tila = std::atoi(tila.c_str());
    if (rivi != std::string::npos) p.runko = sisalto.substr(rivi + 1);
    pyynnot.push_back(p);
  }
  return pyynnot;
}

bool Https_Palvelin::Odota_Pyyntoja(std::size_t n) const {
  return Odota_Ehtoa([this, n] { return Pyynnot().size() >= n; }, 60000, [] {});
}

std::string Https_Palvelin::Loki() const { return Lue_Tiedosto(kansio_ + "/palvelin.log"); }

// Looks for the name only at the start or right after an '&'. For "b" in "ab=1&b=2", position 0
// does not match, the '&' at 4 moves the search to 5, and the value is "2". A missing name and an
// empty value both give an empty string.
std::string Lomakkeen_Arvo(const std::string& runko, const std::string& nimi) {
  const std::string avain = nimi + "=";
  std::size_t alku = 0;
  for (;;) {
    if (runko.compare(alku, avain.size(), avain) == 0) break;
    alku = runko.find('&', alku);
    if (alku == std::string::npos) return {};
    ++alku;
  }
  alku += avain.size();
  // npos is the largest value, so the last field ends at the end of the body.
  const std::size_t loppu = std::min(runko.find('&', alku), runko.size());
  std::string arvo;
  for (std::size_t i = alku; i < loppu; ++i) {
    if (runko[i] == '+') {
      arvo += ' ';
    } else if (runko[i] == '%' && i + 2 < loppu) {
      // Each escape gives one byte, so "%C3%A4" becomes two. An escape cut off by the end of the
      // value is copied as it stands.
      arvo += static_cast<char>(std::stoi(runko.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      arvo += runko[i];
    }
  }
  return arvo;
}
