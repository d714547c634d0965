#include "racedata/xml_jasennin.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// Every search stops at the given length, even when the text has no NUL there yet.
char* Etsi(char* alku, const char* loppu, char merkki) {
  return static_cast<char*>(std::memchr(alku, merkki, static_cast<std::size_t>(loppu - alku)));
}

// The name ends at the first character of 32 or below; the pieces are NUL-ended.
std::size_t Nimen_Pituus(const char* tagi) {
  std::size_t i = 0;
  while (static_cast<unsigned char>(tagi[i]) > 32) ++i;
  return i;
}

// A closing tag closes only an element of the very same name: "</abc>" does
// not close <a>, nor "</a>" <abc>, and "</>" closes nothing.
bool Sama_Nimi(const char* avaus, const char* sulkeva) {
  const std::size_t n = Nimen_Pituus(sulkeva);
  return n > 0 && Nimen_Pituus(avaus) == n && std::memcmp(avaus, sulkeva, n) == 0;
}

}  // namespace

int Pura_Xml(char* teksti, int pituus, XmlSolmu* solmut, int n, int* virhekohta) {
  if (virhekohta != nullptr) *virhekohta = -1;
  if (teksti == nullptr || pituus < 0 || (solmut == nullptr && n > 0)) return XML_VIRHEELLINEN;
  // The offset of the '<' that began the tag at fault.
  const auto virhe = [&](const char* kohta, int tulos) {
    if (virhekohta != nullptr) *virhekohta = static_cast<int>(kohta - teksti);
    return tulos;
  };
  char* const loppu = teksti + pituus;
  *loppu = '\0';
  for (int i = 0; i < n; ++i) solmut[i] = XmlSolmu{};
  // Links are 16 bits with 0xFFFF for none, so larger arrays are used only that far.
  const int tilaa = n < XML_EI_SOLMUA ? n : XML_EI_SOLMUA;
  int avoimet[XML_SYVYYS_ENINTAAN];
  int syvyys = 0;
  int maara = 0;
  int viimeinen = -1;
  char* p = teksti;
  while (p < loppu) {
    char* avaus = Etsi(p, loppu, '<');
    if (avaus == nullptr) break;
    *avaus = '\0';
    char* tagi = avaus + 1;
    char* sulku = Etsi(tagi, loppu, '>');
    if (sulku == nullptr) return virhe(avaus, XML_VIRHEELLINEN);
    // "</>" is a closing tag without a name, not an empty element.
    const bool sulkeva = sulku > tagi && tagi[0] == '/';
    // Before '>' there is at least the '<' just cut, so this stays inside the text.
    const bool tyhja = !sulkeva && sulku[-1] == '/';
    if (tyhja) sulku[-1] = '\0';
    *sulku = '\0';
    p = sulku + 1;

    if (tagi[0] == '?') continue;
    if (sulkeva) {
      if (syvyys == 0) return maara;
      const int avoin = avoimet[--syvyys];
      const char* nimi = tagi + 1;
      if (!Sama_Nimi(solmut[avoin].tagi, nimi)) return virhe(avaus, XML_VIRHEELLINEN);
      viimeinen = avoin;
      continue;
    }

    // An element needs a name: "<>" and "< a>" are no tags.
    if (Nimen_Pituus(tagi) == 0) return virhe(avaus, XML_VIRHEELLINEN);
    if (maara + 1 >= tilaa) return virhe(avaus, XML_LIIKAA_SOLMUJA);
    const int uusi = maara++;
    XmlSolmu& solmu = solmut[uusi];
    solmu.tagi = tagi;
    solmu.arvo = p;
    solmu.taso = static_cast<std::int16_t>(syvyys);
    if (viimeinen >= 0) {
      const auto indeksi = static_cast<std::uint16_t>(uusi);
      if (solmu.taso > solmut[uusi - 1].taso) {
        solmut[viimeinen].ensimmainen_lapsi = indeksi;
      } else {
        solmut[viimeinen].seuraava = indeksi;
      }
    }
    viimeinen = uusi;
    if (tyhja) continue;

    char* seuraava = Etsi(p, loppu, '<');
    if (seuraava == nullptr) return virhe(avaus, XML_VIRHEELLINEN);
    // seuraava[1] is at most the NUL at the end.
    if (seuraava[1] != '/') {
      if (syvyys == XML_SYVYYS_ENINTAAN) return virhe(avaus, XML_LIIAN_SYVA);
      avoimet[syvyys++] = uusi;
      p = seuraava;
      continue;
    }
    // Only text: the closing tag follows at once.
    seuraava[0] = '\0';
    seuraava[1] = '\0';
    char* nimi = seuraava + 2;
    char* nimen_loppu = Etsi(nimi, loppu, '>');
    if (nimen_loppu == nullptr) return virhe(seuraava, XML_VIRHEELLINEN);
    *nimen_loppu = '\0';
    if (!Sama_Nimi(solmu.tagi, nimi)) return virhe(seuraava, XML_VIRHEELLINEN);
    p = nimen_loppu + 1;
  }
  return maara;
}

// ---- Streaming reader ---------------------------------------------------------

namespace {

bool Tyhjamerkki(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Nimen_Merkki(char c) { return !Tyhjamerkki(c) && c != '/' && c != '>' && c != '=' && c != '\0'; }

std::size_t Etsi_Teksti(const char* t, std::size_t n, std::size_t alku, const char* haettava) {
  const std::size_t m = std::strlen(haettava);
  for (std::size_t i = alku; i + m <= n; ++i) {
    if (std::memcmp(t + i, haettava, m) == 0) return i;
  }
  return n;
}

// One character of a reference; -1 when the text is no reference we know.
int Viittauksen_Merkki(const char* r, std::size_t pituus) {
  const std::string nimi(r, pituus);
  if (nimi == "amp") return '&';
  if (nimi == "lt") return '<';
  if (nimi == "gt") return '>';
  if (nimi == "quot") return '"';
  if (nimi == "apos") return '\'';
  if (pituus < 2 || r[0] != '#') return -1;
  const bool heksa = r[1] == 'x' || r[1] == 'X';
  long arvo = 0;
  std::size_t i = heksa ? 2 : 1;
  if (i == pituus) return -1;
  for (; i < pituus; ++i) {
    const char c = r[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (heksa && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (heksa && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return -1;
    arvo = arvo * (heksa ? 16 : 10) + d;
    if (arvo > 0x10FFFF) return '?';
  }
  if (arvo == 0x20AC) return 0x80;  // the euro sign has a place in code page 1252
  return arvo >= 1 && arvo <= 255 ? static_cast<int>(arvo) : '?';
}

void Lisaa_Purettuna(std::string& kohde, const char* t, std::size_t alku, std::size_t loppu) {
  std::size_t i = alku;
  while (i < loppu) {
    const char* amp = static_cast<const char*>(std::memchr(t + i, '&', loppu - i));
    const std::size_t a = amp != nullptr ? static_cast<std::size_t>(amp - t) : loppu;
    kohde.append(t + i, a - i);
    if (a == loppu) break;
    const char* pp = static_cast<const char*>(std::memchr(t + a, ';', loppu - a < 12 ? loppu - a : 12));
    const int merkki = pp != nullptr ? Viittauksen_Merkki(t + a + 1, static_cast<std::size_t>(pp - t) - a - 1) : -1;
    if (merkki < 0) {
      kohde += '&';
      i = a + 1;
    } else {
      kohde += static_cast<char>(merkki);
      i = static_cast<std::size_t>(pp - t) + 1;
    }
  }
}

}  // namespace

XmlOsa XmlVirta::Seuraava() {
  for (;;) {
    if (alkanut_ && avoimet_.empty()) return XmlOsa::Loppu;
    if (p_ >= n_ || t_[p_] == '\0') {
      kohta_ = p_;
      return avoimet_.empty() ? XmlOsa::Loppu : XmlOsa::Virhe;
    }
    kohta_ = p_;
    if (t_[p_] != '<') {
      const char* lt = static_cast<const char*>(std::memchr(t_ + p_, '<', n_ - p_));
      std::size_t loppu = lt != nullptr ? static_cast<std::size_t>(lt - t_) : n_;
      const char* nul = static_cast<const char*>(std::memchr(t_ + p_, '\0', loppu - p_));
      if (nul != nullptr) loppu = static_cast<std::size_t>(nul - t_);
      teksti_.clear();
      Lisaa_Purettuna(teksti_, t_, p_, loppu);
      p_ = loppu;
      // Text outside the outermost element is not part of any value.
      if (!avoimet_.empty()) return XmlOsa::Teksti;
      continue;
    }
    if (n_ - p_ >= 4 && std::memcmp(t_ + p_, "<!--", 4) == 0) {
      const std::size_t loppu = Etsi_Teksti(t_, n_, p_ + 4, "-->");
      if (loppu == n_) return XmlOsa::Virhe;
      p_ = loppu + 3;
      continue;
    }
    if (n_ - p_ >= 9 && std::memcmp(t_ + p_, "<![CDATA[", 9) == 0) {
      const std::size_t loppu = Etsi_Teksti(t_, n_, p_ + 9, "]]>");
      if (loppu == n_) return XmlOsa::Virhe;
      teksti_.assign(t_ + p_ + 9, loppu - p_ - 9);
      p_ = loppu + 3;
      if (!avoimet_.empty()) return XmlOsa::Teksti;
      continue;
    }
    if (n_ - p_ >= 2 && t_[p_ + 1] == '?') {
      const std::size_t loppu = Etsi_Teksti(t_, n_, p_ + 2, "?>");
      if (loppu == n_) return XmlOsa::Virhe;
      p_ = loppu + 2;
      continue;
    }
    if (n_ - p_ >= 2 && t_[p_ + 1] == '!') {
      // <!DOCTYPE ...> with its internal subset in brackets.
      int hakasulkeet = 0;
      std::size_t i = p_ + 2;
      for (; i < n_; ++i) {
        if (t_[i] == '[') ++hakasulkeet;
        else if (t_[i] == ']') --hakasulkeet;
        else if (t_[i] == '>' && hakasulkeet <= 0) break;
      }
      if (i >= n_) return XmlOsa::Virhe;
      p_ = i + 1;
      continue;
    }
    return Tagi();
  }
}

XmlOsa XmlVirta::Tagi() {
  std::size_t i = p_ + 1;
  const bool sulkeva = i < n_ && t_[i] == '/';
  if (sulkeva) ++i;
  const std::size_t alku = i;
  while (i < n_ && Nimen_Merkki(t_[i])) ++i;
  if (i == alku) return XmlOsa::Virhe;
  nimi_.assign(t_ + alku, i - alku);
  if (sulkeva) {
    while (i < n_ && Tyhjamerkki(t_[i])) ++i;
    if (i >= n_ || t_[i] != '>') return XmlOsa::Virhe;
    if (avoimet_.empty() || avoimet_.back() != nimi_) return XmlOsa::Virhe;
    avoimet_.pop_back();
    p_ = i + 1;
    return XmlOsa::Sulku;
  }
  // Attributes are passed over; a quoted value may hold anything but its quote.
  for (;;) {
    while (i < n_ && Tyhjamerkki(t_[i])) ++i;
    if (i >= n_ || t_[i] == '\0') return XmlOsa::Virhe;
    if (t_[i] == '>') {
      p_ = i + 1;
      alkanut_ = true;
      avoimet_.push_back(nimi_);
      return XmlOsa::Alku;
    }
    if (t_[i] == '/') {
      if (i + 1 >= n_ || t_[i + 1] != '>') return XmlOsa::Virhe;
      p_ = i + 2;
      alkanut_ = true;
      return XmlOsa::Tyhja;
    }
    if (t_[i] == '"' || t_[i] == '\'') {
      const char* q = static_cast<const char*>(std::memchr(t_ + i + 1, t_[i], n_ - i - 1));
      if (q == nullptr) return XmlOsa::Virhe;
      i = static_cast<std::size_t>(q - t_) + 1;
      continue;
    }
    ++i;
  }
}
