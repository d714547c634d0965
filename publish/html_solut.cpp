/*
 * Turns the columns of a line layout into the opening and closing tags of table cells, as text in
 * the caller's buffer. A column aligned 'A' shares the cell of the column before it: that cell
 * closes with a line break instead of its end tag, and the appended part is a span. Opening and
 * closing must therefore run over the same columns in order.
 */
#include "publish/html_solut.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/rivimallit.h"

namespace {

// A null layout or an index out of range gives null, which the callers treat as a plain column.
const Rivimalli::Sarake* Sarake(const Rivimalli* malli, int sarake) {
  if (malli == nullptr || sarake < 0 || sarake >= RIVIMALLIN_SARAKKEITA) return nullptr;
  return &malli->sarake[sarake];
}

}  // namespace

int Avaa_Solutagi_HTML(char* puskuri, const char* tagi, char tasaus, int lihavoitu, int leveys, const char* luokka) {
  // Written straight into the buffer: a page opens a tag for every cell.
  char* p = puskuri;
  // One byte stays free for the NUL. The longest cell tag needs about 112 bytes; text beyond the
  // room would be cut, not written past the end.
  char* const loppu = puskuri + HTML_SOLUN_KOKO - 1;
  const auto Lisaa = [&p, loppu](const char* teksti, std::size_t n) {
    const std::size_t tilaa = static_cast<std::size_t>(loppu - p);
    if (n > tilaa) n = tilaa;
    std::memcpy(p, teksti, n);
    p += n;
  };
  const auto Lisaa_Teksti = [&Lisaa](const char* teksti) { Lisaa(teksti, std::strlen(teksti)); };
  Lisaa_Teksti(tagi);
  // The style attribute stays open for the bold.
  bool tyyli = true;
  switch (tasaus) {
    case 'L': Lisaa_Teksti(" style='text-align:left;"); break;
    case 'M': Lisaa_Teksti(" style='text-align:center;"); break;
    case 'R': Lisaa_Teksti(" style='text-align:right;"); break;
    default: tyyli = false; break;
  }
  // 'R' with bold gives " style='text-align:right; font-weight:bold;'".
  if (lihavoitu)
    Lisaa_Teksti(tyyli ? " font-weight:bold;'" : " style='font-weight:bold;'");
  else if (tyyli)
    Lisaa_Teksti("'");
  if (leveys > 0) {
    char luku[16];
    // to_chars writes no NUL, so the length comes from the pointers.
    const char* luvun_loppu = std::to_chars(luku, luku + sizeof luku, leveys).ptr;
    Lisaa_Teksti(" width='");
    Lisaa(luku, static_cast<std::size_t>(luvun_loppu - luku));
    Lisaa_Teksti("%'");
  }
  if (luokka != nullptr && luokka[0] != '\0') {
    // The layout's class text is at most 32 characters.
    Lisaa_Teksti(" class='");
    // A class text that fills its field has no NUL, hence the bounded length.
    Lisaa(luokka, strnlen(luokka, sizeof Rivimalli::Sarake::luokka));
    Lisaa_Teksti("'");
  }
  Lisaa_Teksti(">");
  *p = '\0';
  return 0;
}

int Avaa_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int lihavoitu, int otsikko) {
  const Rivimalli::Sarake* s = Sarake(malli, sarake);
  const char* solu = otsikko ? "<th" : "<td";
  if (s == nullptr) return Avaa_Solutagi_HTML(puskuri, solu, '_', lihavoitu, 0, nullptr);
  // An appended column's span takes no alignment of its own.
  const bool liitetty = s->tasaus == 'A';
  // The width goes only into heading cells.
  return Avaa_Solutagi_HTML(puskuri, liitetty ? "<span" : solu, liitetty ? '_' : s->tasaus, lihavoitu,
                            otsikko ? s->leveys : 0, s->luokka);
}

// With a plain column followed by an appended one, the first closes with "<br>" and the second
// with "</span></td>".
int Sulje_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int otsikko) {
  puskuri[0] = '\0';
  const Rivimalli::Sarake* s = Sarake(malli, sarake);
  if (s != nullptr && s->tasaus == 'A') std::strcat(puskuri, "</span>");
  // The cell stays open for an appended column after this one.
  const Rivimalli::Sarake* seuraava =
      s != nullptr && sarake + 1 < malli->sarakkeita ? Sarake(malli, sarake + 1) : nullptr;
  std::strcat(puskuri, seuraava != nullptr && seuraava->tasaus == 'A' ? "<br>" : otsikko ? "</th>" : "</td>");
  return 0;
}

// For columns 99, an appended one and 110, field 110 is in cell 1.
int Kentan_Sarakenumero(const Rivimalli* malli, int kentta) {
  if (malli == nullptr) return -1;
  int solu = 0;
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA; ++i) {
    if (malli->sarake[i].kentta == kentta) return solu;
    if (malli->sarake[i].tasaus != 'A') ++solu;
  }
  return -1;
}
