#include "publish/html_solut.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/rivimallit.h"

namespace {

const Rivimalli::Sarake* Sarake(const Rivimalli* malli, int sarake) {
  if (malli == nullptr || sarake < 0 || sarake >= RIVIMALLIN_SARAKKEITA) return nullptr;
  return &malli->sarake[sarake];
}

}  // namespace

int Avaa_Solutagi_HTML(char* puskuri, const char* tagi, char tasaus, int lihavoitu, int leveys, const char* luokka) {
  std::string teksti = tagi;
  // The style attribute stays open for the bold.
  bool tyyli = true;
  switch (tasaus) {
    case 'L': teksti += " style='text-align:left;"; break;
    case 'M': teksti += " style='text-align:center;"; break;
    case 'R': teksti += " style='text-align:right;"; break;
    default: tyyli = false; break;
  }
  if (lihavoitu)
    teksti += tyyli ? " font-weight:bold;'" : " style='font-weight:bold;'";
  else if (tyyli)
    teksti += "'";
  if (leveys > 0) teksti += " width='" + std::to_string(leveys) + "%'";
  if (luokka != nullptr && luokka[0] != '\0') {
    // The layout's class text is at most 32 characters.
    teksti += " class='" + std::string(luokka, strnlen(luokka, sizeof Rivimalli::Sarake::luokka)) + "'";
  }
  teksti += ">";
  std::snprintf(puskuri, HTML_SOLUN_KOKO, "%s", teksti.c_str());
  return 0;
}

int Avaa_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int lihavoitu, int otsikko) {
  const Rivimalli::Sarake* s = Sarake(malli, sarake);
  const char* solu = otsikko ? "<th" : "<td";
  if (s == nullptr) return Avaa_Solutagi_HTML(puskuri, solu, '_', lihavoitu, 0, nullptr);
  // An appended column's span takes no alignment of its own.
  const bool liitetty = s->tasaus == 'A';
  return Avaa_Solutagi_HTML(puskuri, liitetty ? "<span" : solu, liitetty ? '_' : s->tasaus, lihavoitu,
                            otsikko ? s->leveys : 0, s->luokka);
}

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

int Kentan_Sarakenumero(const Rivimalli* malli, int kentta) {
  if (malli == nullptr) return -1;
  int solu = 0;
  for (int i = 0; i < malli->sarakkeita && i < RIVIMALLIN_SARAKKEITA; ++i) {
    if (malli->sarake[i].kentta == kentta) return solu;
    if (malli->sarake[i].tasaus != 'A') ++solu;
  }
  return -1;
}
