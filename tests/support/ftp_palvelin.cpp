/*
 * Runs an FTP server as a Python script and steers it through files in a shared working folder.
 * The constructor lays out the served tree, makes a certificate if TLS is wanted, and then starts
 * the script through palvelin_, which hands back the port. Afterwards the two sides meet only in
 * files: the script writes "suurin" and "komennot" for the getters to read, and looks for
 * "ei_prot", which the test creates.
 */
#include "support/ftp_palvelin.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The server. It binds port 0 itself and writes the port it got into
// "portti" (through a rename, so the reader never sees half a number);
// "suurin" keeps the most logged-in sessions at one time.
const char* const kSkripti = R"PY(
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler, TLS_DTPHandler
from pyftpdlib.servers import FTPServer

tls = sys.argv[1] == "tls"
root = os.path.abspath("juuri")
user, password = "lataaja", "Ftp-testi-47"
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm="elradfmwMT")
auth.override_perm(user, os.path.join(root, "lukuvain"), perm="el", recursive=True)

base = TLS_FTPHandler if tls else FTPHandler

class Handler(base):
    # Sessions count from the login to QUIT: the client has its answer to
    # QUIT only after the count went down, so the next client's login is
    # never counted together with it.
    open_now = 0
    most = 0
    counted = False
    def on_login(self, username):
        self.counted = True
        Handler.open_now += 1
        if Handler.open_now > Handler.most:
            Handler.most = Handler.open_now
            with open("suurin.tmp", "w") as f:
                f.write(str(Handler.most))
            os.replace("suurin.tmp", "suurin")
    def _uncount(self):
        if self.counted:
            self.counted = False
            Handler.open_now -= 1
    def ftp_QUIT(self, line):
        self._uncount()
        return super().ftp_QUIT(line)
    def on_disconnect(self):
        self._uncount()
    # Every command's name, one a line, as it arrives (before it is checked).
    def pre_process_command(self, line, cmd, arg):
        with open("komennot", "a") as f:
            f.write(cmd + "\n")
        return super().pre_process_command(line, cmd, arg)
    # With the file "ei_prot" the server refuses to encrypt the transfers.
    def ftp_PROT(self, line):
        if os.path.exists("ei_prot"):
            self.respond("536 PROT ei kay")
            return
        return super().ftp_PROT(line)

if tls:
    # curl does the data connection's TLS handshake before it sends the
    # transfer command; pyftpdlib would take that early readiness for a
    # hang-up and close the data connection.
    class Dtp(TLS_DTPHandler):
        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            if not self.receive and not self._initialized:
                return False
            return super().readable()
    Handler.dtp_handler = Dtp

Handler.authorizer = auth
Handler.passive_ports = None
# A refused login is answered at once: the server's usual pause of 3 s against
# password guessing would only make the tests wait.
Handler.auth_failed_timeout = 0
if tls:
    from OpenSSL import SSL
    Handler.certfile = os.path.abspath("varmenne.pem")
    Handler.keyfile = os.path.abspath("avain.pem")
    Handler.tls_control_required = False
    Handler.tls_data_required = False
    # curl resumes the control session on the data connection: the server
    # context needs a session id context for that.
    ctx = SSL.Context(SSL.TLS_SERVER_METHOD)
    ctx.use_certificate_chain_file(Handler.certfile)
    ctx.use_privatekey_file(Handler.keyfile)
    ctx.set_session_id(b"ftp_palvelin")
    Handler.ssl_context = ctx

server = FTPServer(("127.0.0.1", 0), Handler)
with open("portti.tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.replace("portti.tmp", "portti")
server.serve_forever(timeout=0.5)
)PY";

}  // namespace

// Each early return leaves portti_ at -1, so Kaynnissa stays false and a test can tell that the
// set-up failed.
Ftp_Palvelin::Ftp_Palvelin(bool tls) {
  if (!palvelin_.Tee_Kansio("ftp_palvelin")) return;
  juuri_ = palvelin_.Kansio() + "/juuri";
  namespace fs = std::filesystem;
  // The tree has to stand before the start, because the script gives "juuri" to its authorizer as
  // the user's home and sets narrower rights on "lukuvain".
  for (const char* k : {"juuri", "juuri/tulokset", "juuri/tulokset/naiset", "juuri/tyhja", "juuri/lukuvain"})
    fs::create_directories(palvelin_.Kansio() + "/" + k);
  // The unnamed stream closes at the end of the statement, so the contents are written out before
  // the server runs.
  std::ofstream(juuri_ + "/lue_minut.txt") << "root file\n";
  std::ofstream(juuri_ + "/tulokset/vanha.htm") << "<html></html>\n";
  if (tls) {
    // In TLS mode the script loads "varmenne.pem" and "avain.pem" from its working folder, so the
    // certificate comes before the start.
    varmenne_ = palvelin_.Tee_Varmenne();
    if (varmenne_.empty()) return;
  }
  // The second argument reaches the script as sys.argv[1]; only the exact word "tls" selects the
  // TLS handler.
  portti_ = palvelin_.Kaynnista(kSkripti, tls ? "tls" : "plain");
}

// The file changes only when a new peak is reached. Two overlapping logins write 1 and then 2; a
// third after both have quit brings the count back to 1 and leaves the 2. An empty text gives 0.
int Ftp_Palvelin::Suurin_Yhtaaikainen() const { return std::atoi(palvelin_.Lue("suurin").c_str()); }

// The script checks for the file at each PROT command and ignores its contents, so this works on a
// running server and needs no restart.
void Ftp_Palvelin::Kiella_Salatut_Siirrot() { std::ofstream(palvelin_.Kansio() + "/ei_prot") << "1\n"; }

// The script appends a name before it handles the command, so a refused command is listed too.
// Arguments are not recorded.
std::string Ftp_Palvelin::Komennot() const { return palvelin_.Lue("komennot"); }

std::string Ftp_Palvelin::Loki() const { return palvelin_.Lue("palvelin.log"); }
