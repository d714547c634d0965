/*
 * Checks written HTML pages with outside programs run through the shell. Aja_Komento runs a
 * command and gathers its output; the two availability checks and the python3 parser run go
 * through it. Chromium_Dom opens its own pipe instead, since it must keep the browser's error
 * output out of the page text. Lue_Html_Sivu_8bit needs no outside program: it reads the file and
 * converts it in memory.
 */
#include "support/html_tarkistus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "racedata/merkisto.h"
#include "support/testikansio.h"

namespace {

// Keeps the open tags on a stack. An end tag that does not match the top is reported and pops
// nothing, so one slip can cause several errors: <table><tr><td></tr></table> faults </tr>, then
// </table>, then the three tags left open, which makes "errors: 3". A row must sit directly in its
// table, so a tbody between them counts as a fault.
const char* const JASENNIN = R"PY(
import sys
from html.parser import HTMLParser
TYHJAT = {'meta', 'link', 'br', 'hr', 'img', 'input', 'frame', 'col', 'area', 'base', 'wbr'}
class Lukija(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pino, self.virheet, self.ankkurit, self.linkit = [], [], set(), []
        self.taulukot, self.rivit = 0, 0
    def handle_starttag(self, t, a):
        d = dict(a)
        if t == 'a' and 'name' in d: self.ankkurit.add(d['name'])
        if t == 'a' and 'href' in d: self.linkit.append(d['href'])
        if t == 'table': self.taulukot += 1
        if t == 'tr':
            self.rivit += 1
            if self.pino[-1:] != ['table']: self.virheet.append('tr outside a table: ' + '/'.join(self.pino))
        if t in ('td', 'th') and self.pino[-1:] != ['tr']: self.virheet.append(t + ' outside a row')
        if t not in TYHJAT: self.pino.append(t)
    def handle_startendtag(self, t, a): self.handle_starttag(t, a); self.handle_endtag(t)
    def handle_endtag(self, t):
        if t in TYHJAT: return
        if not self.pino or self.pino[-1] != t:
            self.virheet.append('</%s> while open: %s' % (t, '/'.join(self.pino)))
        else:
            self.pino.pop()
l = Lukija()
l.feed(open(sys.argv[1], encoding='utf-8-sig').read())
l.close()
if l.pino: l.virheet.append('left open: ' + '/'.join(l.pino))
for h in l.linkit:
    if h.startswith('#') and h[1:] not in l.ankkurit: l.virheet.append('no anchor for ' + h)
print('errors:', len(l.virheet))
for v in l.virheet: print(v)
print('tables:', l.taulukot, 'rows:', l.rivit)
)PY";

}  // namespace

// koodi is written on every path and must not be null. It gets -1 when the pipe cannot be opened
// or the shell did not exit normally.
std::string Aja_Komento(const std::string& komento, int* koodi) {
  std::string tuloste;
  std::FILE* putki = popen((komento + " 2>&1").c_str(), "r");
  if (putki == nullptr) {
    *koodi = -1;
    return tuloste;
  }
  char puskuri[512];
  while (std::fgets(puskuri, sizeof puskuri, putki) != nullptr) tuloste += puskuri;
  const int tila = pclose(putki);
  *koodi = WIFEXITED(tila) ? WEXITSTATUS(tila) : -1;
  return tuloste;
}

std::string Lue_Html_Sivu_8bit(const std::string& polku) {
  std::string teksti = Lue_Tiedosto(polku);
  // A page without the mark fails the test but does not stop it; its text then comes back
  // unconverted.
  if (teksti.compare(0, 3, "\xEF\xBB\xBF") != 0) {
    ADD_FAILURE() << polku << " has no byte-order mark";
    return teksti;
  }
  teksti.erase(0, 3);
  std::vector<char> puskuri(teksti.begin(), teksti.end());
  puskuri.push_back('\0');
  // The conversion works inside the buffer and returns the new length, which sets the size of the
  // result. The added zero byte is not counted in the length passed in.
  const int n = teksti.empty() ? 0 : Muunna_Utf8_Latin1(puskuri.data(), static_cast<int>(teksti.size()));
  return std::string(puskuri.data(), static_cast<std::size_t>(n));
}

bool Html_Jasennin_Saatavilla() {
  int koodi = 0;
  // The shell also gives a nonzero code when python3 itself is missing, so one command covers both
  // cases.
  Aja_Komento("python3 -c 'import html.parser'", &koodi);
  return koodi == 0;
}

std::string Tarkista_Html_Sivu(const std::string& polku) {
  // The script is put beside the page for the run, so the page's folder must be writable.
  const std::string skripti = polku + ".tarkistin.py";
  {
    std::ofstream(skripti) << JASENNIN;
  }
  int koodi = 0;
  // The script exits normally even when it finds faults, so the verdict is in the text and koodi
  // is not looked at. Both paths stand in single quotes and must contain none.
  const std::string tulos = Aja_Komento("python3 '" + skripti + "' '" + polku + "'", &koodi);
  unlink(skripti.c_str());
  return tulos;
}

namespace {

// A headless browser on this closed machine: no background connections, a
// profile of its own that goes with the run.
std::string Chromium_Komento(const std::string& valinnat, const std::string& polku) {
  // k keeps the browser's exit code, which the rm after it would otherwise replace. The brackets
  // make one command of it all, so a redirection added by the caller covers every part.
  return "(d=$(mktemp -d) && chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
         "--disable-background-networking --disable-component-update --disable-sync --user-data-dir=\"$d\" " +
         valinnat + " 'file://" + polku + "'; k=$?; rm -rf \"$d\"; exit $k)";
}

}  // namespace

bool Chromium_Saatavilla() {
  int koodi = 0;
  Aja_Komento("command -v chromium", &koodi);
  return koodi == 0;
}

std::string Chromium_Dom(const std::string& polku, const std::string& kuvan_nimi, bool* kuva_otettu) {
  // Cleared first, so that every early return reports no picture.
  if (kuva_otettu != nullptr) *kuva_otettu = false;
  if (!Chromium_Saatavilla()) return "";
  std::string valinnat = "--dump-dom";
  std::string kuva;
  if (!kuvan_nimi.empty()) {
    // A start of the browser costs seconds: the picture comes from the same one.
    const char* kansio = std::getenv("VANTRA_PICTURES");
    kuva = std::string(kansio && *kansio ? kansio : ".") + "/" + kuvan_nimi + ".png";
    // An old picture under this name would pass the check at the end even if the browser wrote
    // none.
    unlink(kuva.c_str());
    valinnat += " --window-size=1000,900 --screenshot='" + kuva + "'";
  }
  // Only the page's own text on stdout: the browser's notes go elsewhere.
  // A browser that dies on a loaded machine (out of shared memory, a
  // crashed helper process) gets one more start before the page is failed.
  std::string dom;
  bool onnistui = false;
  for (int kerta = 0; kerta < 2 && !onnistui; ++kerta) {
    // Drops what a failed first start printed, so that two outputs never run together.
    dom.clear();
    std::FILE* putki = popen((Chromium_Komento(valinnat, polku) + " 2>/dev/null").c_str(), "r");
    if (putki == nullptr) return "";
    char puskuri[4096];
    std::size_t n;
    while ((n = std::fread(puskuri, 1, sizeof puskuri, putki)) > 0) dom.append(puskuri, n);
    const int tila = pclose(putki);
    // An exit code of 0 with no output counts as a failure too, and leads to the second start.
    onnistui = WIFEXITED(tila) && WEXITSTATUS(tila) == 0 && !dom.empty();
  }
  if (kuva_otettu != nullptr && !kuva.empty()) *kuva_otettu = onnistui && access(kuva.c_str(), R_OK) == 0;
  return onnistui ? dom : "";
}
