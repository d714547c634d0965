/*
 * Calculates the penalty and race points of the ticked classes and stores them once the operator
 * approves. Maarita gathers and orders the competitors into fp.lista and gets the penalty sum from
 * Laske_Kilpailun_Sakko. Laske_Pisteet runs Maarita again, puts the points into the list box and
 * sets fp.odottaa; Hyvaksy then stores them, or Hylkaa drops them. While fp.odottaa is set, a new
 * definition and closing are refused. The list box is part of the data path: each points line
 * starts with its value and carries the competitor's index as item data, and Hyvaksy reads both
 * back.
 */
#include "federation/fispoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "federation/kisatiedot.h"
#include "federation/liittokomennot.h"
#include "federation/liittorivit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr int PERHE_AIKAA_JA_SAKKOJA = 40;
constexpr int SAKKOURHEILIJOITA_ENINTAAN = 20;
constexpr int TYHJA_RIVI = -1;  // item data of a line that is no competitor

// Ties a race kind to its button, its INI key and a default F-value. Nayta_Laji shows the default,
// while a click on the button reads the INI key first.
struct Kilpailulaji {
  int koodi;
  int nappi;
  const char* avain;  // RACEINFO key of the program INI
  int oletus;
};

constexpr Kilpailulaji kilpailulajit[] = {
    {FIS_VALIAIKALAHTO, FISP_MATKA, "FVALUE", 800},
    {FIS_SPRINTTIKARSINTA, FISP_SPRINTTI, "FVALUESPRINT", 1200},
    {FIS_YHTEISLAHTO, FISP_YHTEISLAHTO, "FVALUEMASS", 1400},
    {FIS_TAKAA_AJO, FISP_TAKAA_AJO, "FVALUEPURSUIT", 1200},
};

struct Tarkkuusnappi {
  int nappi;
  char tarkkuus;
};

constexpr Tarkkuusnappi tarkkuusnapit[] = {
    {FISP_SEKUNNIT, '='}, {FISP_KYMMENYKSET, '>'}, {FISP_SADASOSAT, '?'}, {FISP_TUHANNESOSAT, '@'}};

// The dialog is modal: one at a time.
struct Fispisteet {
  std::vector<std::int16_t> lista;  // the ordered competitors of the ticked classes
  int maara = 0;
  bool odottaa = false;  // race points shown, not yet approved or rejected
  // What the waiting race points were calculated with: approval stores these,
  // whatever boxes or fields were touched after.
  std::vector<int> sarjat;
  // Kept as float, the form in which Hyvaksy packs them into the class. The texts below keep the
  // two decimals for the INI.
  float laskettu = 0, kaytetty = 0;
  std::string laskettu_teksti, kaytetty_teksti;  // RACEINFO CALCPENALTY and APPPENALTY
  std::uint16_t faktori = 0;
  bool asettaa = false;  // fields being filled here, not edited
};
Fispisteet fp;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, FISP_TILA, teksti); }

// SetDlgItemText raises EN_CHANGE before it returns, so the flag is up just while DlgFispoints
// handles it. Without it, showing a penalty would enable the calculate button as if the operator
// had typed.
void Aseta(HWND d, int id, const char* teksti) {
  fp.asettaa = true;
  SetDlgItemText(d, id, teksti);
  fp.asettaa = false;
}

void Aseta_Luku(HWND d, int id, const char* muoto, double arvo) {
  char t[40];
  std::snprintf(t, sizeof t, muoto, arvo);
  Aseta(d, id, t);
}

// A typed number; a decimal comma is read as a point.
double Luku(HWND d, int id) {
  // "12,5" gives 12.5. Leading spaces, as the %7.2f fields have, are skipped, and an empty or
  // non-numeric field gives 0.
  std::string t = Ruudun_Teksti(d, id);
  for (char& c : t)
    if (c == ',') c = '.';
  return std::atof(t.c_str());
}

void Salli(HWND d, int id, bool sallittu) { EnableWindow(GetDlgItem(d, id), sallittu ? TRUE : FALSE); }

std::string Nimi(const Kilpailija& k) { return Kentan_Teksti(k.Name, sizeof k.Name); }

// Pursuit races rank by the time on the course, not by the result.
std::int32_t Aika(const Kilpailija& k, int laji) {
  // A start of 100 and a finish of 1900 give 1800. The cast to signed makes a finish before the
  // start negative instead of huge.
  if (laji == FIS_TAKAA_AJO) return static_cast<std::int32_t>(k.Finishtime - k.Starttime);
  return k.Totaltime;
}

char Valittu_Tarkkuus(HWND d) {
  for (const Tarkkuusnappi& t : tarkkuusnapit)
    if (IsDlgButtonChecked(d, t.nappi) == BST_CHECKED) return t.tarkkuus;
  // With no button ticked the program-wide precision applies.
  return Tarkkuus;
}

void Nayta_Tarkkuus(HWND d, char tarkkuus) {
  for (const Tarkkuusnappi& t : tarkkuusnapit)
    CheckDlgButton(d, t.nappi, t.tarkkuus == tarkkuus ? BST_CHECKED : BST_UNCHECKED);
}

int Valittu_Laji(HWND d, int sarja) {
  for (const Kilpailulaji& l : kilpailulajit)
    if (IsDlgButtonChecked(d, l.nappi) == BST_CHECKED) return l.koodi;
  // Relays, sprint heats and races with time penalties have no button, so the kind then comes from
  // the class's own settings.
  return Fis_Kilpailutyyppi(sarja);
}

// The race kind's button and its default F-value; other kinds select no button.
void Nayta_Laji(HWND d, int laji) {
  int faktori = 800;
  for (const Kilpailulaji& l : kilpailulajit) {
    CheckDlgButton(d, l.nappi, l.koodi == laji ? BST_CHECKED : BST_UNCHECKED);
    if (l.koodi == laji) faktori = l.oletus;
  }
  Aseta_Luku(d, FISP_FAKTORI, "%.0f", faktori);
}

// The tick box of class s has the id FISP_SARJAT + s; DlgFispoints turns a clicked id back into
// the class by the same sum.
bool Ruksattu(HWND d, int sarja) { return IsDlgButtonChecked(d, FISP_SARJAT + sarja) == BST_CHECKED; }

// Returns the lowest ticked class in use, or 0, which is free to mean none because classes are
// counted from 1.
int Ensimmainen_Ruksattu(HWND d) {
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (Sarja_Kaytossa(s) && Ruksattu(d, s)) return s;
  return 0;
}

void Nayta_Sarja(HWND d, int s) {
  const Sarja& sarja = sarjat[s];
  // Slot 0 holds the calculated and slot 1 the applied penalty, both packed; Hyvaksy fills them in
  // the same order with Fis_Sakon_Bitit.
  Aseta_Luku(d, FISP_LASKETTU, "%7.2f", Fis_Sakko(sarja.Fis_Arvot[0]));
  Aseta_Luku(d, FISP_KAYTETTY, "%7.2f", Fis_Sakko(sarja.Fis_Arvot[1]));
  Aseta(d, FISP_SARJA, Kentan_Teksti(sarja.Class, sizeof sarja.Class).c_str());
  Aseta_Luku(d, FISP_CODEX, "%.0f", sarja.Codex);
}

std::string Rivi(double arvo, const char* sija, const Kilpailija& k, std::int32_t aika, char tarkkuus) {
  char t[160];
  // The value must stay first on the line, because Hyvaksy reads the points back from this text.
  // They are therefore stored with two decimals.
  std::snprintf(t, sizeof t, "%7.2f\t%s\t%s\t%s", arvo, sija, Nimi(k).c_str(), Aika_Tekstiksi(aika, tarkkuus).c_str());
  return t;
}

// False when the list refuses the line.
bool Lisaa_Riville(HWND d, int lista, const std::string& teksti, int data) {
  // LB_ERR and LB_ERRSPACE are both negative; callers stop filling the list on them.
  const LRESULT r = SendDlgItemMessage(d, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti.c_str()));
  if (r < 0) return false;
  SendDlgItemMessage(d, lista, LB_SETITEMDATA, static_cast<WPARAM>(r), data);
  return true;
}

std::string Maalijarjestys(const Kilpailija& k, std::int32_t aika, char tarkkuus) {
  char t[60];
  std::snprintf(t, sizeof t, "%d  %s", k.Bib, Aika_Tekstiksi(aika, tarkkuus).c_str());
  return t;
}

// "&Define": the competitors of the ticked classes in order, the penalty
// athletes and the best time. False when it stopped.
bool Maarita(HWND d) {
  // The waiting points need fp.lista and the list box as they are, and both would be overwritten
  // below.
  if (fp.odottaa) {
    Tila(d, "Calculation is not yet approved or rejected");
    return false;
  }
  Salli(d, FISP_LUETTELO, true);
  Salli(d, FISP_HYLKAA, true);
  // Filled with -1, the value at which Laske_Kilpailun_Sakko stops; only the first fp.maara
  // entries are competitors.
  fp.lista.assign(static_cast<std::size_t>(std::max(Maximi, 0)) + 2, -1);
  fp.maara = 0;
  int ensimmainen = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || !Ruksattu(d, s)) continue;
    // Adding the members brings the complete mark up to date.
    fp.maara = Lisaa_Sarjan_Kilpailijat(fp.maara, s, fp.lista.data());
    if ((sarjat[s].LiputA & SARJA_A_VALMIS) == 0) {
      char t[60];
      std::snprintf(t, sizeof t, "Sarja %s ei ole valmis", Kentan_Teksti(sarjat[s].Class, sizeof sarjat[s].Class).c_str());
      Tila(d, t);
      // Cleared so that a half-gathered list is not used by a later step.
      fp.maara = 0;
      return false;
    }
    if (ensimmainen == 0) ensimmainen = s;
  }
  Aseta_Luku(d, FISP_KILPAILIJOITA, "%.0f", fp.maara);
  if (ensimmainen == 0) return false;
  Nayta_Sarja(d, ensimmainen);

  const int laji = Valittu_Laji(d, ensimmainen);
  const char tarkkuus = Valittu_Tarkkuus(d);
  // All ticked classes are ordered as one list, by the rules of the first one.
  if (laji == FIS_TAKAA_AJO)
    Jarjesta_Nettoajan_Mukaan(ensimmainen, fp.lista.data(), fp.maara);
  else
    Jarjesta_Sarja(ensimmainen, fp.lista.data(), fp.maara);

  const double jakaja = Luku(d, FISP_JAKAJA);
  // Guards the division below; written this way round it also refuses a value that is not a
  // number.
  if (!(jakaja > 0)) {
    Tila(d, "Divisor must be bigger than 0, penalty not calculated");
    return false;
  }
  const int parhaat = static_cast<int>(Luku(d, FISP_PARHAAT));
  // This only warns, and the calculation goes on: above 20 the count is cut to 20, and below 1 no
  // athlete is kept, so the sum is made of maximum values.
  Tila(d, parhaat < 1 || parhaat > SAKKOURHEILIJOITA_ENINTAAN ? "Max 20 competitor can be included into search" : "");
  const double maksimi = Luku(d, FISP_MAKSIMI);
  const double summa =
      Laske_Kilpailun_Sakko(d, FISP_LISTA, fp.lista.data(), fp.maara, static_cast<int>(Luku(d, FISP_KESKIARVO)), parhaat,
                            maksimi, IsDlgButtonChecked(d, FISP_OHITA_NOLLAT) == BST_CHECKED, tarkkuus, laji);
  // With a sum of 90 and the divisor 3.50 the penalty is 25.71.
  const double sakko = summa / jakaja;
  Aseta_Luku(d, FISP_LASKETTU, "%7.2f", sakko);
  // Outside the limits the penalty is still shown and kept; Laske_Pisteet asks before using it.
  if (sakko > maksimi)
    Tila(d, "Penalty is bigger than maximum value, please check");
  else if (sakko < Luku(d, FISP_MINIMI))
    Tila(d, "Penalty is less than minimum value, please check");

  const bool ohita = IsDlgButtonChecked(d, FISP_OHITA_NOLLAT) == BST_CHECKED;
  int ei_tulosta = 0;
  const Kilpailija* eka = nullptr;
  const Kilpailija* vika = nullptr;
  std::uint32_t maali_alku = 0, maali_loppu = 0, lahto_alku = 0, lahto_loppu = 0;
  for (int i = 0; i < fp.maara; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(fp.lista[static_cast<std::size_t>(i)]);
    if (k == nullptr) continue;
    // Counted as without a result: those with no final result and, when the box is ticked, those
    // without a FIS code. They affect neither the best time nor the time ranges.
    if (!On_Lopputulos(fp.lista[static_cast<std::size_t>(i)]) || (ohita && !Fis_Koodillinen(*k))) {
      ++ei_tulosta;
      continue;
    }
    // The list is in order, so the first one counted has the best time. The ranges start from this
    // competitor, as a start from 0 would hold the minimums at 0.
    if (eka == nullptr) {
      eka = k;
      maali_alku = maali_loppu = k->Finishtime;
      lahto_alku = lahto_loppu = k->Starttime;
    }
    vika = k;
    maali_alku = std::min(maali_alku, k->Finishtime);
    maali_loppu = std::max(maali_loppu, k->Finishtime);
    lahto_alku = std::min(lahto_alku, k->Starttime);
    lahto_loppu = std::max(lahto_loppu, k->Starttime);
  }
  Aseta_Luku(d, FISP_EI_TULOSTA, "%.0f", ei_tulosta);
  Aseta(d, FISP_PARAS_AIKA, eka != nullptr ? Aika_Tekstiksi(Aika(*eka, laji), tarkkuus).c_str() : "");
  Aseta(d, FISP_ENSIMMAINEN, eka != nullptr ? Maalijarjestys(*eka, Aika(*eka, laji), tarkkuus).c_str() : "");
  Aseta(d, FISP_VIIMEINEN, vika != nullptr ? Maalijarjestys(*vika, Aika(*vika, laji), tarkkuus).c_str() : "");
  const auto kello = [&](std::uint32_t t) {
    return eka != nullptr ? Aika_Tekstiksi(static_cast<std::int32_t>(t), tarkkuus) : std::string();
  };
  Aseta(d, FISP_MAALI_ALKU, kello(maali_alku).c_str());
  Aseta(d, FISP_MAALI_LOPPU, kello(maali_loppu).c_str());
  Aseta(d, FISP_LAHTO_ALKU, kello(lahto_alku).c_str());
  Aseta(d, FISP_LAHTO_LOPPU, kello(lahto_loppu).c_str());
  // Reached only when the whole definition succeeded; the early returns leave the button as it
  // was.
  Salli(d, FISP_LASKE, true);
  return true;
}

bool Kysy(HWND d, const char* teksti, const char* otsikko) {
  return MessageBox(d, teksti, otsikko, MB_YESNO) == IDYES;
}

// "Calculate &Points": the race points of the ordered competitors into the list.
void Laske_Pisteet(HWND d) {
  if (Ensimmainen_Ruksattu(d) == 0) return;
  // Must be read before Maarita, which shows the first ticked class and so replaces this field
  // with the class's stored penalty.
  double sakko = Luku(d, FISP_KAYTETTY);
  if (!Maarita(d) || fp.maara == 0) return;
  const double laskettu = Luku(d, FISP_LASKETTU);
  char a[40], b[40];
  std::snprintf(a, sizeof a, "%.2f", sakko);
  std::snprintf(b, sizeof b, "%.2f", laskettu);
  // Compared as two-decimal texts, so differences the operator cannot see raise no question.
  if (std::string(a) != b) {
    char t[160];
    std::snprintf(t, sizeof t, "Applied penalty will be %.2f, \nnew calculated penalty is %.2f", sakko, laskettu);
    if (Kysy(d, t, "Accept calculated = Yes/Kyllä, use applied = No/Ei")) sakko = laskettu;
  }
  Aseta_Luku(d, FISP_KAYTETTY, "%7.2f", sakko);
  char kaytetty[40];
  std::snprintf(kaytetty, sizeof kaytetty, "%7.2f", sakko);

  const double maksimi = Luku(d, FISP_MAKSIMI), minimi = Luku(d, FISP_MINIMI);
  char t[160];
  if (sakko > maksimi) {
    std::snprintf(t, sizeof t, "Penalty %.2f is bigger than maximum value %.2f", sakko, maksimi);
    // Leaving here stores nothing and fp.odottaa stays false, so the operator can define again or
    // close.
    if (!Kysy(d, t, "Continue = Yes/Kyllä, Break = No/Ei")) return;
  }
  if (sakko < minimi) {
    std::snprintf(t, sizeof t, "Penalty %.2f is less than minimum value %.2f", sakko, minimi);
    if (!Kysy(d, t, "Continue = Yes/Kyllä, Break = No/Ei")) return;
  }

  const int ensimmainen = Ensimmainen_Ruksattu(d);
  const int laji = Valittu_Laji(d, ensimmainen);
  const char tarkkuus = Valittu_Tarkkuus(d);
  const long long faktori = static_cast<long long>(Luku(d, FISP_FAKTORI));
  // Read back from the field Maarita has just filled, so it has the chosen precision. An empty
  // field means no finisher counted, and the check below also keeps T0 from being a zero divisor.
  const std::int32_t t0 = Lue_Aika_Tekstista(Ruudun_Teksti(d, FISP_PARAS_AIKA).c_str(), tarkkuus);
  if (t0 < 1) {
    Tila(d, "No best time, race points not calculated");
    return;
  }
  const bool ilman_sakkoa = IsDlgButtonChecked(d, FISP_ILMAN_SAKKOA) == BST_CHECKED;
  SendDlgItemMessage(d, FISP_LISTA, LB_RESETCONTENT, 0, 0);
  int lasketut = 0;
  for (int i = 0; i < fp.maara; ++i) {
    const int karsina = fp.lista[static_cast<std::size_t>(i)];
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || !On_Lopputulos(karsina) || (k->Flags & TILA_LAP) != 0) continue;
    // The time is cut to the same precision as the best time, so that the winner gets exactly 0.
    const std::int32_t aika = Katkaise_Tarkkuuteen(Aika(*k, laji), tarkkuus);
    // (T - T0) x F x 100 / T0 is (T / T0 - 1) x F x 100, and exact when it is a half.
    double x = static_cast<double>(static_cast<long long>(aika) - t0) * static_cast<double>(faktori) * 100.0 /
               static_cast<double>(t0);
    // Rounds to two decimals with halves upwards. T = 1830, T0 = 1800 and F = 800 give 1333.33,
    // the fraction is dropped and 13.33 remains; 1333.5 would become 1334 and 13.34. A time under
    // T0 gives a negative value, cut towards zero.
    const double f = x - std::trunc(x);
    if (f >= 0.5) x += 1;
    x = (x - f) / 100.0;
    // With the box ticked, as Avaa leaves it, the points go without the penalty. Otherwise 13.33
    // with a penalty of 25.71 becomes 39.04.
    const float pisteet = static_cast<float>(ilman_sakkoa ? x : sakko + x);
    char sija[20];
    std::snprintf(sija, sizeof sija, "%c %d.", Fis_Koodillinen(*k) ? 'y' : 'n', k->Rank);
    // A competitor whose line is refused gets no points at approval, since Hyvaksy goes by the
    // lines.
    if (!Lisaa_Riville(d, FISP_LISTA, Rivi(pisteet, sija, *k, k->Totaltime, tarkkuus), karsina)) break;
    ++lasketut;
  }
  fp.odottaa = true;
  fp.sarjat.clear();
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (Sarja_Kaytossa(s) && Ruksattu(d, s)) fp.sarjat.push_back(s);
  fp.laskettu = static_cast<float>(laskettu);
  fp.kaytetty = static_cast<float>(sakko);
  fp.faktori = static_cast<std::uint16_t>(faktori);
  fp.laskettu_teksti = b;
  fp.kaytetty_teksti = kaytetty;
  Salli(d, FISP_HYVAKSY, true);
  Salli(d, FISP_HYLKAA, true);
  // Listing stored points would empty the list box that Hyvaksy is going to read.
  Salli(d, FISP_LUETTELO, false);
  std::snprintf(t, sizeof t, "%d/(%d) race points calculated, must approve or reject", lasketut,
                static_cast<int>(SendDlgItemMessage(d, FISP_LISTA, LB_GETCOUNT, 0, 0)));
  Tila(d, t);
}

// A competitor changed by the approval: counted, and sent where records are shared.
void Kilpailija_Muuttui(int karsina) {
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  k->Changes = muutoslaskuri;
  // Just these fields are sent, and KENTAT_LOPPU ends the array for the receiver of the pointer.
  static const std::uint16_t kentat[] = {KENTTA_RACEPOINTS, KENTTA_FLAGS, KENTTA_CHANGES, KENTAT_LOPPU};
  if (tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, kentat, k->Bib, k->ClassID);
}

// "Approve": the listed race points into the competitors, the parameters into the classes calculated.
void Hyvaksy(HWND d) {
  if (!fp.odottaa) return;
  const int varattu = Kilpailijoita_Varattu();
  // One mark for each competitor place, so that someone handled in both passes below is counted
  // and sent once.
  std::vector<char> muuttui(static_cast<std::size_t>(std::max(varattu, 0)), 0);
  std::vector<int> muuttuneet;
  const auto merkitse = [&](int karsina) {
    if (muuttui[static_cast<std::size_t>(karsina)] == 0) muuttuneet.push_back(karsina);
    muuttui[static_cast<std::size_t>(karsina)] = 1;
  };
  // A competitor of the calculation that no longer has a line keeps no old mark.
  for (int i = 0; i < fp.maara; ++i) {
    const int karsina = fp.lista[static_cast<std::size_t>(i)];
    // Entries of -1 and indexes past the allocated competitors are skipped; `muuttui` has no place
    // for them either.
    Kilpailija* k = karsina >= 0 && karsina < varattu ? Kilpailija_Paikassa(karsina) : nullptr;
    if (k == nullptr || (k->Flags & TILA_FIS_PISTEET) == 0) continue;
    k->Flags &= ~TILA_FIS_PISTEET;
    merkitse(karsina);
  }
  const int rivit = static_cast<int>(SendDlgItemMessage(d, FISP_LISTA, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < rivit; ++i) {
    const int karsina =
        static_cast<int>(SendDlgItemMessage(d, FISP_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    // Skips the lines added with TYHJA_RIVI as well as a failed read of the item data, which is
    // also negative.
    if (karsina < 0 || karsina >= varattu) continue;
    Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr) continue;
    // The result may have changed while the points were waiting. Someone now without a final
    // result gets 0, and the mark cleared above stays off.
    if ((k->Flags & TILA_EI_LOPPUTULOSTA) == 0) {
      // Conversion stops at the tab after the number: a line starting "  13.33" and a tab gives
      // 13.33.
      k->Racepoints = static_cast<float>(std::atof(Listaruudun_Teksti(d, FISP_LISTA, i).c_str()));
      k->Flags |= TILA_FIS_PISTEET;
    } else {
      k->Racepoints = 0;
    }
    merkitse(karsina);
  }
  // Runs after both passes, so what is sent has the final points and flags.
  for (int karsina : muuttuneet) Kilpailija_Muuttui(karsina);
  // One codex, read from the field at approval, goes to all the classes of the calculation.
  const auto codex = static_cast<std::uint16_t>(static_cast<int>(Luku(d, FISP_CODEX)));
  for (int s : fp.sarjat) {
    if (!Sarja_Kaytossa(s)) continue;
    sarjat[s].Fis_Arvot[0] = Fis_Sakon_Bitit(fp.laskettu);
    sarjat[s].Fis_Arvot[1] = Fis_Sakon_Bitit(fp.kaytetty);
    sarjat[s].Fis_Kertoimet[1] = fp.faktori;
    sarjat[s].Codex = codex;
    if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, s);
    Sarjan_Kentta_Muuttui(s, SARJAKENTTA_CODEX);
    Merkitse_Sarjan_Lippu(s, SARJA_A_FIS_LASKETTU);
  }
  WritePrivateProfileString("RACEINFO", "CALCPENALTY", fp.laskettu_teksti.c_str(), asetustiedosto);
  WritePrivateProfileString("RACEINFO", "APPPENALTY", fp.kaytetty_teksti.c_str(), asetustiedosto);
  // A call with only null names makes Windows write its cached copy of the INI file to disk.
  WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto);
  fp.odottaa = false;
  Tila(d, "Approved and saved");
  Salli(d, FISP_HYVAKSY, false);
  Salli(d, FISP_HYLKAA, false);
  Salli(d, FISP_LUETTELO, false);
}

void Hylkaa(HWND d) {
  // Nothing was written to the records before approval, so emptying the list is enough. Listing
  // stays disabled until Maarita enables it again.
  SendDlgItemMessage(d, FISP_LISTA, LB_RESETCONTENT, 0, 0);
  fp.odottaa = false;
  Salli(d, FISP_HYVAKSY, false);
  Salli(d, FISP_HYLKAA, false);
}

// "&FIS-points of checked class": the stored race points of the class named in Class.
void Luettele(HWND d) {
  // The class comes from the text in the field, not from the tick boxes.
  const int s = Etsi_Sarja_Koodilla(Ruudun_Teksti(d, FISP_SARJA).c_str());
  if (s < 1) return;
  SendDlgItemMessage(d, FISP_LISTA, LB_RESETCONTENT, 0, 0);
  // A list of its own, so that fp.lista keeps the calculation's order.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(std::max(Maximi, 0)) + 2, -1);
  const int n = Lisaa_Sarjan_Kilpailijat(0, s, lista.data());
  lista.resize(static_cast<std::size_t>(std::max(n, 0)));
  // Ranked first by place, the unranked after them, without touching the records.
  std::stable_sort(lista.begin(), lista.end(), [](std::int16_t a, std::int16_t b) {
    const Kilpailija* ka = Kilpailija_Paikassa(a);
    const Kilpailija* kb = Kilpailija_Paikassa(b);
    const int ra = ka != nullptr && ka->Rank > 0 ? ka->Rank : 1 << 20;
    const int rb = kb != nullptr && kb->Rank > 0 ? kb->Rank : 1 << 20;
    return ra < rb;
  });
  const char tarkkuus = Valittu_Tarkkuus(d);
  for (std::int16_t karsina : lista) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr) continue;
    char sija[16];
    std::snprintf(sija, sizeof sija, "%d.", k->Rank);
    if (!Lisaa_Riville(d, FISP_LISTA, Rivi(k->Racepoints, sija, *k, k->Totaltime, tarkkuus), karsina)) break;
  }
}

void Sulje(HWND d) {
  // The close button, Escape and WM_CLOSE all come through here, so none of them can leave points
  // undecided.
  if (fp.odottaa) {
    Tila(d, "Calculation results MUST approve or reject");
    return;
  }
  EndDialog(d, 0);
}

void Avaa(HWND d, int sarja) {
  // The state outlives the dialog window, so what the previous opening left is wiped before the
  // fields are filled.
  fp = Fispisteet{};
  CheckDlgButton(d, FISP_OHITA_NOLLAT, BST_CHECKED);
  CheckDlgButton(d, FISP_ILMAN_SAKKOA, BST_CHECKED);
  char t[40];
  Aseta_Luku(d, FISP_PARHAAT, "%.0f", GetPrivateProfileInt("FIS", "Best", 5, ini_polku));
  Aseta_Luku(d, FISP_KESKIARVO, "%.0f", GetPrivateProfileInt("FIS", "Average", 3, ini_polku));
  // Read as text because GetPrivateProfileInt would lose the decimals; the default 3.50 would
  // become 3.
  GetPrivateProfileString("FIS", "Divisor", "3.50", t, sizeof t, ini_polku);
  Aseta_Luku(d, FISP_JAKAJA, "%5.2f ", std::atof(t));
  GetPrivateProfileString("FIS", "Maximum", "999", t, sizeof t, ini_polku);
  Aseta_Luku(d, FISP_MAKSIMI, "%6.0f ", std::atof(t));
  GetPrivateProfileString("FIS", "Minimum", "20", t, sizeof t, ini_polku);
  Aseta_Luku(d, FISP_MINIMI, "%6.0f ", std::atof(t));
  // Class 0 stands for the whole race here; a class ticked later sets its own kind.
  Nayta_Laji(d, Fis_Kilpailutyyppi(0));
  Nayta_Tarkkuus(d, Tarkkuus);
  // Stops for the four columns of Rivi, in dialog units: value, place, name and time.
  const int pysahdykset[] = {35, 70, 160};
  SendDlgItemMessage(d, FISP_LISTA, LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(pysahdykset));
  Luo_Sarjojen_Valintaruudut(d, FISP_SARJAT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Luo_Sarjojen_Valintaruudut(d, FISP_SARJAT, 0, FISP_SARAKKEITA, FISP_RUUTUJA_ENINTAAN, 0, nullptr);
  for (int id : {FISP_HYVAKSY, FISP_LASKE, FISP_HYLKAA, FISP_LUETTELO}) Salli(d, id, false);
  // The class passed in is ticked only if it is valid and the dialog has a box for it.
  if (sarja >= 1 && sarja <= Sarjojen_Maara() && GetDlgItem(d, FISP_SARJAT + sarja) != nullptr) {
    CheckDlgButton(d, FISP_SARJAT + sarja, BST_CHECKED);
    Nayta_Sarja(d, sarja);
  }
}

// A box just ticked shows its class and the class's race kind.
void Sarja_Ruksattu(HWND d, int s) {
  // Taking a tick away leaves the fields as they are.
  if (!Ruksattu(d, s)) return;
  Nayta_Sarja(d, s);
  const Sarja& sarja = sarjat[s];
  // A class precision of 0 means none of its own, so the program-wide one is shown.
  Nayta_Tarkkuus(d, sarja.Precision != 0 ? static_cast<char>(sarja.Precision) : Tarkkuus);
  Nayta_Laji(d, Fis_Kilpailutyyppi(s));
  Aseta_Luku(d, FISP_MAKSIMI, "%6.0f ", 999);
}

}  // namespace

// The order of the tests decides the kind: the time-penalty family of the race or the class comes
// first, then relay, sprint, and last the start interval. `sarja` must be a valid index, as it is
// not checked.
int Fis_Kilpailutyyppi(int sarja) {
  const Sarja& s = sarjat[sarja];
  if (sarjat[0].Sporttype_Family == PERHE_AIKAA_JA_SAKKOJA || s.Sporttype_Family == PERHE_AIKAA_JA_SAKKOJA)
    return FIS_AIKAA_JA_SAKKOJA;
  // For the whole race only the interval of class 1 tells the kind.
  if (sarja == 0) return sarjat[1].Interval != 0 ? FIS_VALIAIKALAHTO : FIS_YHTEISLAHTO;
  if (Sarja_On_Viestin_Sarja(s)) return FIS_VIESTI;
  if (s.Sporttype_Discipline == ALALAJI_SPRINTTI) return Sarjan_Eran_Taso(s) <= 1 ? FIS_SPRINTTIKARSINTA : FIS_SPRINTTIERAT;
  // Without a start interval even a class of the pursuit discipline is a mass start, so its times
  // are not reduced by the start time.
  if (s.Sporttype_Discipline != ALALAJI_YHTEISLAHTO && s.Interval != 0)
    return s.Sporttype_Discipline == ALALAJI_TAKAA_AJO ? FIS_TAKAA_AJO : FIS_VALIAIKALAHTO;
  return FIS_YHTEISLAHTO;
}

double Laske_Kilpailun_Sakko(HWND dialogi, int lista, const std::int16_t* kilpailijat, int maara, int keskiarvo,
                             int parhaat, double maksimi, int ohita_nollat, char tarkkuus, int laji) {
  const int n = std::min(parhaat, SAKKOURHEILIJOITA_ENINTAAN);
  std::vector<const Kilpailija*> pidetyt;
  // The limit looks at the athletes kept, not those passed over, so skipped ones do not use up a
  // place. As the list comes in order of place, the best placed that qualify are kept.
  for (int i = 0; kilpailijat != nullptr && i < maara && static_cast<int>(pidetyt.size()) < n; ++i) {
    if (kilpailijat[i] < 0) break;
    const Kilpailija* k = Kilpailija_Paikassa(kilpailijat[i]);
    if (k == nullptr || !On_Lopputulos(kilpailijat[i]) || !Fis_Koodillinen(*k)) continue;
    if (ohita_nollat && k->Fispoints == 0) continue;
    // An equal value goes after the ones kept before it.
    const auto paikka = std::upper_bound(pidetyt.begin(), pidetyt.end(), k->Fispoints,
                                         [](float arvo, const Kilpailija* p) { return arvo < p->Fispoints; });
    pidetyt.insert(paikka, k);
  }
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  std::vector<double> arvot;
  for (const Kilpailija* k : pidetyt) {
    // Points above the maximum count as the maximum, both on the line and in the sum.
    const double arvo = std::min(maksimi, static_cast<double>(k->Fispoints));
    char sija[16];
    std::snprintf(sija, sizeof sija, "%d.", k->Rank);
    if (!Lisaa_Riville(dialogi, lista, Rivi(arvo, sija, *k, Aika(*k, laji), tarkkuus), TYHJA_RIVI)) break;
    // The sum is taken from the values as the list shows them.
    char t[40];
    std::snprintf(t, sizeof t, "%7.2f", arvo);
    arvot.push_back(std::atof(t));
  }
  double summa = 0;
  int summattu = 0;
  // The kept athletes are in rising order of points and the lowest is left out. Points of 10, 20,
  // 30, 40 and 50 give 20 + 30 + 40 = 90.
  for (std::size_t i = 1; i < arvot.size() && i < 4; ++i, ++summattu) summa += arvot[i];
  // Missing values are made up with the maximum. With only 10 and 20 kept, an average of 3 and a
  // maximum of 999, the sum is 20 + 2 x 999 = 2018.
  if (summattu < keskiarvo) summa += maksimi * (keskiarvo - summattu);
  Lisaa_Riville(dialogi, lista, "Points in lines 2, 3 and 4 are included", TYHJA_RIVI);
  return summa;
}

INT_PTR DlgFispoints(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      // Ends before Avaa, which needs the classes of an open race.
      if (!Kisatiedosto_Auki()) {
        MessageBox(dialogi, "No race file open", "Please open race file first", MB_OK);
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Avaa(dialogi, static_cast<int>(lParam));
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int koodi = HIWORD(wParam);
      if ((id == FISP_KAYTETTY || id == FISP_LASKETTU) && koodi == EN_CHANGE) {
        // Only the operator's own typing gets past the flag; a changed penalty makes a new
        // calculation possible.
        if (!fp.asettaa) Salli(dialogi, FISP_LASKE, true);
        return TRUE;
      }
      if (koodi != BN_CLICKED) return FALSE;
      if (id > FISP_SARJAT && id <= FISP_SARJAT + Sarjojen_Maara()) {
        Sarja_Ruksattu(dialogi, id - FISP_SARJAT);
        return TRUE;
      }
      for (const Kilpailulaji& l : kilpailulajit) {
        if (id != l.nappi) continue;
        // A click on a race kind replaces the F-value in the field, even a typed one, with the INI
        // value or else the table's default.
        Aseta_Luku(dialogi, FISP_FAKTORI, "%.0f", GetPrivateProfileInt("RACEINFO", l.avain, l.oletus, ini_polku));
        return TRUE;
      }
      switch (id) {
        case FISP_MAARITA: Maarita(dialogi); return TRUE;
        case FISP_LASKE: Laske_Pisteet(dialogi); return TRUE;
        case FISP_HYVAKSY: Hyvaksy(dialogi); return TRUE;
        case FISP_HYLKAA: Hylkaa(dialogi); return TRUE;
        case FISP_LUETTELO: Luettele(dialogi); return TRUE;
        case FISP_SULJE:
        case IDCANCEL: Sulje(dialogi); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
