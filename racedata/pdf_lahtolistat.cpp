/*
 * Draws class start lists onto the device context of a PDF printer. Tulosta_Lahtolistat_Pdf runs
 * the job: open the printer with its fonts and settings, ask for the output path, start the
 * document, then draw lines downwards and change page when the height runs out. The steps share
 * one global state, pdftila, so one run at a time can be in progress. Its sivutila and hDC tell
 * how far the run has come, and Keskeyta uses them to undo a failed one.
 */
#include "racedata/pdf_lahtolistat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"

namespace {

constexpr const char* OSIO = "pdf_line";
constexpr int AVAIN_NUMERO = 97;
constexpr int AVAIN_LAHTOAIKA = 103;
constexpr int AVAIN_RATA = 117;
constexpr int JARJESTYS_LAHTOLISTA = 21;

struct Pdftila {
  PRINTDLG pd{};
  std::string laite;
  HFONT sarjakirjasin = nullptr;
  HFONT rivikirjasin = nullptr;
  int vasen = 0;
  int ylin = 0;
  int sarjarivi = 0;
  int rivi = 0;
  int sivun_korkeus = 0;
  COLORREF parillinen = 0;
  COLORREF pariton = 0;
  int sivutila = -1;
  int tiedostoja = 0;
  bool seurat = true;
  std::vector<std::int16_t> jasenet;
  std::string tiedosto;  // the file being written, removed if the run fails
};
Pdftila pdftila;

// The size is in points: 12 at 600 dots per inch gives 12 * 600 / 72 = 100 units, negated to ask
// for character height instead of cell height. On failure the result is null and *korkeus keeps
// its value.
HFONT Tee_Kirjasin(HDC dc, const char* laji, int koko, int paino, int* korkeus) {
  HFONT f = CreateFont(-MulDiv(koko, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, paino, FALSE, FALSE, FALSE,
                       ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH,
                       laji);
  if (!f) return nullptr;
  SelectObject(dc, f);
  TEXTMETRIC mitat{};
  GetTextMetrics(dc, &mitat);
  *korkeus = mitat.tmHeight;
  return f;
}

void Poista_Kirjasimet() {
  if (pdftila.sarjakirjasin) DeleteObject(pdftila.sarjakirjasin);
  if (pdftila.rivikirjasin) DeleteObject(pdftila.rivikirjasin);
  pdftila.sarjakirjasin = pdftila.rivikirjasin = nullptr;
}

// A failed run leaves nothing behind: no document, fonts, device mode,
// member list or partial file.
int Keskeyta(int koodi) {
  // AbortDoc comes before closing: with sivutila then at -1, Sulje_Pdf_Tulostin skips EndDoc,
  // which would finish the half-made document.
  if (pdftila.pd.hDC && pdftila.sivutila >= 0) AbortDoc(pdftila.pd.hDC);
  pdftila.sivutila = -1;
  Sulje_Pdf_Tulostin();
  if (!pdftila.tiedosto.empty()) std::remove(pdftila.tiedosto.c_str());
  pdftila.tiedosto.clear();
  return koodi;
}

// Font and background are selected for each line, so nothing depends on what the device context
// kept across a page change.
bool Piirra(HFONT kirjasin, COLORREF tausta, int y, const char* teksti) {
  SelectObject(pdftila.pd.hDC, kirjasin);
  SetBkColor(pdftila.pd.hDC, tausta);
  return TextOut(pdftila.pd.hDC, pdftila.vasen, y, teksti, static_cast<int>(std::strlen(teksti))) != FALSE;
}

// A new page when the height does not fit below y; false when it failed.
int Sivu_Mahtuu(int* y, int tarve) {
  // Returns 0 when there is room at *y or a new page was started, -7 when the page change failed.
  // With height 1000, y 950 and need 60 a new page starts. A failed Lopeta_Pdf_Sivu shows as a
  // null hDC, which must be tested before the next StartPage.
  if (*y + tarve <= pdftila.sivun_korkeus) return 0;
  Lopeta_Pdf_Sivu();
  if (!pdftila.pd.hDC || Aloita_Pdf_Sivu() != 0) return -7;
  *y = pdftila.ylin;
  return 0;
}

}  // namespace

// Needs an open device context. pdf_start and pdf_margin are in 1/256 inch: margin 20 at 600 dots
// per inch becomes 20 * 600 / 256 = 46 units. A font made before a failure stays in pdftila for
// Sulje_Pdf_Tulostin to delete.
int Aseta_Pdf_Kirjasimet() {
  HDC dc = pdftila.pd.hDC;
  pdftila.parillinen = Lue_Pdf_Vari("pdf_color_even", "0xFFFFE0");
  pdftila.pariton = Lue_Pdf_Vari("pdf_color_odd", "0xD3D3D3");
  pdftila.ylin = Lue_Asetusluku(OSIO, "pdf_start", 0) * GetDeviceCaps(dc, LOGPIXELSY) / 256;
  // The printable height: what lies below it would not be on paper.
  pdftila.sivun_korkeus = GetDeviceCaps(dc, VERTRES);
  Poista_Kirjasimet();
  char laji[32];
  GetPrivateProfileString(OSIO, "pdf_font", "Courier New", laji, sizeof laji, ini_polku);
  const int koko = Lue_Asetusluku(OSIO, "pdf_size", 12);
  pdftila.sarjakirjasin = Tee_Kirjasin(dc, laji, koko + 4, 700, &pdftila.sarjarivi);
  if (!pdftila.sarjakirjasin) return -9;
  pdftila.rivikirjasin = Tee_Kirjasin(dc, laji, koko, 400, &pdftila.rivi);
  if (!pdftila.rivikirjasin) return -8;
  pdftila.vasen = Lue_Asetusluku(OSIO, "pdf_margin", 20) * GetDeviceCaps(dc, LOGPIXELSX) / 256;
  return 0;
}

// Shows the print dialog only when FindPrinter gives no name. The old pd is overwritten without
// being released, so an earlier run must be closed first. A missing device context still returns
// 0: the caller has to test hDC.
int Avaa_Pdf_Tulostin() {
  char nimi[MAX_PATH];
  GetPrivateProfileString(OSIO, "pdf_laite", "Microsoft Print to PDF", nimi, sizeof nimi, ini_polku);
  pdftila.pd = PRINTDLG{};
  pdftila.pd.lStructSize = sizeof(PRINTDLG);
  pdftila.laite = FindPrinter(nimi);
  if (!pdftila.laite.empty()) {
    pdftila.pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* tila = static_cast<DEVMODE*>(GlobalLock(pdftila.pd.hDevMode));
    if (!tila) return -1;
    // GHND zeroes the block, so copying at most one character less than the field holds keeps the
    // name NUL-terminated.
    const std::size_t n = std::min(pdftila.laite.size(), sizeof tila->dmDeviceName - 1);
    std::memcpy(tila->dmDeviceName, pdftila.laite.data(), n);
    tila->dmSize = sizeof(DEVMODE);
    // Paper sizes are in tenths of a millimetre: 2970 by 800 is a strip 297 mm long and 80 mm
    // wide, and these two take precedence over the A5 code.
    tila->dmFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    tila->dmPaperSize = DMPAPER_A5;
    tila->dmPaperLength = 2970;
    tila->dmPaperWidth = 800;
    pdftila.pd.hDC = CreateDC("winspool", pdftila.laite.c_str(), nullptr, tila);
  } else {
    pdftila.tiedostoja = 0;
    pdftila.pd.hwndOwner = paaikkuna;
    pdftila.pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_NOPAGENUMS;
    pdftila.pd.nMinPage = 0;
    pdftila.pd.nMaxPage = 65535;
    pdftila.pd.nCopies = 1;
    if (!PrintDlg(&pdftila.pd)) return -2;
    if (auto* nimet = static_cast<const char*>(GlobalLock(pdftila.pd.hDevNames)))
      pdftila.laite = nimet + reinterpret_cast<const DEVNAMES*>(nimet)->wDeviceOffset;
  }
  pdftila.sivutila = -1;
  if (!pdftila.pd.hDC) return 0;
  return Aseta_Pdf_Kirjasimet();
}

int Aloita_Pdf_Sivu() {
  if (StartPage(pdftila.pd.hDC) <= 0) {
    DeleteDC(pdftila.pd.hDC);
    pdftila.pd.hDC = nullptr;
    return -7;
  }
  pdftila.sivutila = 1;
  return 0;
}

// ResetDC is allowed only between pages, so it follows EndPage; without a device mode block it is
// left out. Success leaves the document open with sivutila 0. Failure deletes the device context
// and nulls it, so that cleanup does not touch it again.
int Lopeta_Pdf_Sivu() {
  const auto* tila = static_cast<const DEVMODE*>(GlobalLock(pdftila.pd.hDevMode));
  if (EndPage(pdftila.pd.hDC) <= 0 || (tila && !ResetDC(pdftila.pd.hDC, tila))) {
    DeleteDC(pdftila.pd.hDC);
    pdftila.pd.hDC = nullptr;
    pdftila.sivutila = -1;
    return -6;
  }
  pdftila.sivutila = 0;
  return 0;
}

// Works at any stage and can be repeated, since handles are tested first and pd is cleared at the
// end. An open document is ended while its device context still exists.
void Sulje_Pdf_Tulostin() {
  if (pdftila.pd.hDC && pdftila.sivutila >= 0) EndDoc(pdftila.pd.hDC);
  Poista_Kirjasimet();
  if (pdftila.pd.hDevMode) GlobalFree(pdftila.pd.hDevMode);
  if (pdftila.pd.hDevNames) GlobalFree(pdftila.pd.hDevNames);
  if (pdftila.pd.hDC) DeleteDC(pdftila.pd.hDC);
  pdftila.pd = PRINTDLG{};
  pdftila.jasenet = {};
  pdftila.sivutila = -1;
}

// Sorts the caller's array in place. After the argument check every failure leaves through
// Keskeyta, so new exits must do the same. Classes that fail Sarja_Kelpaa or have no members get
// no line; if that holds for the whole list, the PDF has just the heading and the result is 0.
int Tulosta_Lahtolistat_Pdf(std::int16_t* sarjat_, int n) {
  if (n < 1 || !sarjat_) return -1;
  // Entries after the end mark are not in the list, whatever n says.
  for (int i = 0; i < n; ++i)
    if (sarjat_[i] < 0) n = i;
  // Classes with the same order number come in index order, as everywhere else.
  std::sort(sarjat_, sarjat_ + n, [](std::int16_t a, std::int16_t b) {
    const int c = Vertaa_Sarjajarjestys(&a, &b);
    return c != 0 ? c < 0 : a < b;
  });
  pdftila.tiedosto.clear();
  pdftila.jasenet.assign(static_cast<std::size_t>(Maximi) + 1, -1);
  if (int tulos = Avaa_Pdf_Tulostin(); tulos != 0) return Keskeyta(tulos);
  if (!pdftila.pd.hDC) return Keskeyta(-6);

  pdftila.seurat = Lue_Asetusluku(OSIO, "pdf_seuramukana", 1) != 0;
  char alkukansio[MAX_PATH];
  GetPrivateProfileString(OSIO, "pdf_kansio", kansio, alkukansio, sizeof alkukansio, ini_polku);
  char polku[MAX_PATH];
  std::snprintf(polku, sizeof polku, "Start_pdf_%02d.pdf", ++pdftila.tiedostoja);
  if (Kysy_Tallennustiedosto(paaikkuna, alkukansio, "pdf", "Minne txt tehdään", polku, "pdf-files\0*.pdf\0") != 0)
    return Keskeyta(-6);

  const char* nimi = std::strrchr(polku, '/');
  DOCINFO asiakirja{};
  asiakirja.cbSize = sizeof asiakirja;
  asiakirja.lpszDocName = nimi ? nimi + 1 : polku;
  asiakirja.lpszOutput = polku;
  if (StartDoc(pdftila.pd.hDC, &asiakirja) <= 0) return Keskeyta(-6);
  // Stored only once StartDoc has succeeded: before that Keskeyta must not delete a file that
  // already existed under the chosen name.
  pdftila.tiedosto = polku;
  pdftila.sivutila = 0;
  if (Aloita_Pdf_Sivu() != 0) return Keskeyta(-7);

  if (!Piirra(pdftila.sarjakirjasin, pdftila.pariton, pdftila.ylin, Lue_Otsikko("PDFOTSI", "Sprintin lähtölistat")))
    return Keskeyta(-3);
  int y = pdftila.ylin + 2 * pdftila.sarjarivi;
  int riveja = 0;
  char teksti[160];
  for (int i = 0; i < n && sarjat_[i] >= 0; ++i) {
    const int sarja = sarjat_[i];
    if (!Sarja_Kelpaa(sarja)) continue;
    std::int16_t* lista = pdftila.jasenet.data();
    const int jasenia = Hae_Sarjan_Kilpailijat(sarja, lista, JARJESTYS_LAHTOLISTA);
    if (jasenia < 1) continue;
    // A class line is begun only where its first competitor still fits.
    if (Sivu_Mahtuu(&y, pdftila.rivi + pdftila.sarjarivi) != 0) return Keskeyta(-7);
    Merkitse_Arvotuksi(sarja);
    // The last sort, by AVAIN_RATA, leads the order. Start time and number decide among equals
    // only if Jarjesta_Avaimella leaves equal members in place.
    Jarjesta_Avaimella(AVAIN_NUMERO, lista, jasenia);
    Jarjesta_Avaimella(AVAIN_LAHTOAIKA, lista, jasenia);
    Jarjesta_Avaimella(AVAIN_RATA, lista, jasenia);

    char nimi_[41];
    Kentta_Tekstiksi(nimi_, sarjat[sarja].Classname, sizeof sarjat[sarja].Classname);
    nimi_[sizeof nimi_ - 1] = 0;
    std::snprintf(teksti, sizeof teksti, "%s  %s", nimi_,
                  Aika_Tekstiksi_Kaksoispistein(sarjat[sarja].Firststart, '=').c_str());
    if (!Piirra(pdftila.sarjakirjasin, pdftila.parillinen, y, teksti)) return Keskeyta(-3);
    y += pdftila.sarjarivi;
    for (int j = 0; j < jasenia && lista[j] >= 0; ++j) {
      if (Sivu_Mahtuu(&y, pdftila.rivi) != 0) return Keskeyta(-7);
      const Kilpailija& k = *kilpailijat[lista[j]];
      char kilpailija[33], seura[37];
      Kentta_Tekstiksi(kilpailija, k.Name, sizeof k.Name);
      kilpailija[sizeof kilpailija - 1] = 0;
      // Two numbers and a name of 32 characters take at most 56 characters, so pituus stays inside
      // teksti and the club, 2 + 36 more, also fits.
      int pituus = std::snprintf(teksti, sizeof teksti, "%d %4d %s", k.Lane, k.Bib, kilpailija);
      if (pdftila.seurat) {
        Kentta_Tekstiksi(seura, k.Clubname, sizeof k.Clubname);
        seura[sizeof seura - 1] = 0;
        std::snprintf(teksti + pituus, sizeof teksti - static_cast<std::size_t>(pituus), "; %s", seura);
      }
      // The striping starts again in each class, so the first row has the colour of the class line
      // above it.
      if (!Piirra(pdftila.rivikirjasin, j % 2 == 0 ? pdftila.parillinen : pdftila.pariton, y, teksti))
        return Keskeyta(-3);
      y += pdftila.rivi;
      ++riveja;
    }
  }
  if (Lopeta_Pdf_Sivu() != 0) return Keskeyta(-6);
  if (EndDoc(pdftila.pd.hDC) <= 0) return Keskeyta(-6);
  // The document has ended: -1 keeps Sulje_Pdf_Tulostin from calling EndDoc again.
  pdftila.sivutila = -1;
  pdftila.tiedosto.clear();
  Sulje_Pdf_Tulostin();
  return riveja;
}

// Text without hexadecimal digits gives 0, black. A COLORREF has red in its lowest byte, so
// 0xFFFFE0 means blue FF, green FF and red E0.
COLORREF Lue_Pdf_Vari(const char* avain, const char* oletus) {
  char arvo[32];
  GetPrivateProfileString(OSIO, avain, oletus, arvo, sizeof arvo, ini_polku);
  return static_cast<COLORREF>(std::strtoul(arvo, nullptr, 16));
}

Pdftilanne Pdf_Tilanne() {
  return {pdftila.sivutila, pdftila.pd.hDC != nullptr, pdftila.sarjakirjasin || pdftila.rivikirjasin,
          pdftila.pd.hDevMode != nullptr, !pdftila.jasenet.empty()};
}
