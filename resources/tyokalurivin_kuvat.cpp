// The toolbar's picture strips 434 (time events forbidden) and 700 (allowed):
// 21 pictures of 18 x 16 on button grey, the same but for the event-ban
// button's picture 8, a stop sign or a tick.
#include <array>
#include <cstddef>

#include "resources/resurssit.h"

namespace {

using L = BitmapStrokeKind;

constexpr COLORREF MUSTA = RGB(0, 0, 0);
constexpr COLORREF VALKOINEN = RGB(255, 255, 255);
constexpr COLORREF TUMMA = RGB(64, 64, 64);
constexpr COLORREF HARMAA = RGB(128, 128, 128);
constexpr COLORREF SININEN = RGB(0, 0, 170);
constexpr COLORREF VIHREA = RGB(0, 140, 0);
constexpr COLORREF PUNAINEN = RGB(210, 0, 0);
constexpr COLORREF KELTAINEN = RGB(240, 200, 40);
constexpr COLORREF PUNERVA = RGB(240, 150, 170);
constexpr COLORREF VIOLETTI = RGB(130, 0, 150);

constexpr BitmapStroke V(int kuva, L laji, COLORREF vari, int x1, int y1, int x2, int y2, int leveys = 1,
                         const char* teksti = nullptr) {
  return BitmapStroke{kuva, laji, vari, x1, y1, x2, y2, leveys, teksti};
}

// Button by button: the bitmap index and what its command does.
constexpr std::array yhteiset = {
    // 0 a new race: an empty page and a plus
    V(0, L::Fill, VALKOINEN, 2, 1, 11, 14), V(0, L::Frame, MUSTA, 2, 1, 11, 14),
    V(0, L::Fill, VIHREA, 10, 10, 16, 12), V(0, L::Fill, VIHREA, 12, 8, 14, 14),
    // 1 open a race: a folder
    V(1, L::Fill, KELTAINEN, 1, 2, 7, 4), V(1, L::Frame, TUMMA, 1, 2, 7, 4),
    V(1, L::Fill, KELTAINEN, 1, 4, 16, 14), V(1, L::Frame, TUMMA, 1, 4, 16, 14),
    // 2 save under the same name: a diskette
    V(2, L::Fill, SININEN, 2, 1, 15, 14), V(2, L::Fill, VALKOINEN, 5, 2, 12, 6),
    V(2, L::Fill, HARMAA, 5, 10, 12, 14), V(2, L::Fill, SININEN, 9, 11, 10, 13),
    // 3 delete the marked time: a red cross
    V(3, L::Line, PUNAINEN, 4, 3, 13, 12, 2), V(3, L::Line, PUNAINEN, 13, 3, 4, 12, 2),
    // 4 double the marked time: two pages, one over the other
    V(4, L::Fill, VALKOINEN, 2, 1, 10, 10), V(4, L::Frame, MUSTA, 2, 1, 10, 10),
    V(4, L::Fill, VALKOINEN, 7, 5, 15, 14), V(4, L::Frame, MUSTA, 7, 5, 15, 14),
    // 5 clear the screen: an eraser over a line
    V(5, L::Fill, PUNERVA, 3, 5, 14, 10), V(5, L::Fill, SININEN, 3, 5, 6, 10), V(5, L::Frame, MUSTA, 3, 5, 14, 10),
    V(5, L::Line, HARMAA, 1, 13, 16, 13),
    // 6 print result slips: a printer with its paper
    V(6, L::Fill, VALKOINEN, 5, 1, 12, 6), V(6, L::Frame, MUSTA, 5, 1, 12, 6),
    V(6, L::Fill, HARMAA, 2, 6, 15, 11), V(6, L::Frame, TUMMA, 2, 6, 15, 11),
    V(6, L::Fill, VALKOINEN, 5, 10, 12, 15), V(6, L::Frame, MUSTA, 5, 10, 12, 15),
    V(6, L::Fill, VIHREA, 13, 7, 13, 8),
    // 7 about: an i in a blue ball
    V(7, L::Disc, SININEN, 1, 0, 16, 15), V(7, L::Text, VALKOINEN, 1, 0, 16, 15, 13, "i"),
    // 9 athletes by class: a list under its heading
    V(9, L::Fill, SININEN, 2, 1, 15, 3), V(9, L::Fill, MUSTA, 2, 6, 3, 7), V(9, L::Fill, MUSTA, 6, 6, 15, 6),
    V(9, L::Fill, MUSTA, 2, 9, 3, 10), V(9, L::Fill, MUSTA, 6, 9, 15, 9), V(9, L::Fill, MUSTA, 2, 12, 3, 13),
    V(9, L::Fill, MUSTA, 6, 12, 15, 12),
    // 10 the columns of a spreadsheet file: a table
    V(10, L::Fill, VALKOINEN, 1, 1, 16, 14), V(10, L::Fill, VIHREA, 1, 1, 16, 4),
    V(10, L::Line, VIHREA, 6, 1, 6, 14), V(10, L::Line, VIHREA, 11, 1, 11, 14), V(10, L::Line, VIHREA, 1, 9, 16, 9),
    V(10, L::Frame, TUMMA, 1, 1, 16, 14),
    // 11 general settings: three sliders
    V(11, L::Line, MUSTA, 2, 3, 15, 3), V(11, L::Line, MUSTA, 2, 8, 15, 8), V(11, L::Line, MUSTA, 2, 13, 15, 13),
    V(11, L::Fill, SININEN, 10, 1, 12, 5), V(11, L::Fill, SININEN, 4, 6, 6, 10),
    V(11, L::Fill, SININEN, 8, 11, 10, 15),
    // 12 finish follow: a chequered flag
    V(12, L::Fill, TUMMA, 2, 1, 3, 15), V(12, L::Fill, VALKOINEN, 4, 1, 15, 9),
    V(12, L::Fill, MUSTA, 4, 1, 6, 3), V(12, L::Fill, MUSTA, 10, 1, 12, 3), V(12, L::Fill, MUSTA, 7, 4, 9, 6),
    V(12, L::Fill, MUSTA, 13, 4, 15, 6), V(12, L::Fill, MUSTA, 4, 7, 6, 9), V(12, L::Fill, MUSTA, 10, 7, 12, 9),
    V(12, L::Frame, MUSTA, 4, 1, 15, 9),
    // 13 a time report of the screen: a page of rows and a clock
    V(13, L::Fill, VALKOINEN, 2, 0, 13, 15), V(13, L::Frame, MUSTA, 2, 0, 13, 15),
    V(13, L::Line, MUSTA, 4, 3, 11, 3), V(13, L::Line, MUSTA, 4, 6, 11, 6), V(13, L::Line, MUSTA, 4, 9, 7, 9),
    V(13, L::Disc, VALKOINEN, 8, 8, 16, 15), V(13, L::Circle, PUNAINEN, 8, 8, 16, 15),
    V(13, L::Line, PUNAINEN, 12, 10, 12, 12), V(13, L::Line, PUNAINEN, 12, 12, 14, 12),
    // 14-17 the time of the row as start, split, lap or finish time: their letters
    V(14, L::Text, VIHREA, 0, 0, 17, 15, 15, "L"), V(15, L::Text, SININEN, 0, 0, 17, 15, 15, "V"),
    V(16, L::Text, VIOLETTI, 0, 0, 17, 15, 15, "K"), V(17, L::Text, PUNAINEN, 0, 0, 17, 15, 15, "M"),
    // 18 the competitor's time now: a clock
    V(18, L::Disc, VALKOINEN, 1, 0, 16, 15), V(18, L::Circle, PUNAINEN, 1, 0, 16, 15, 2),
    V(18, L::Line, MUSTA, 8, 8, 8, 3, 2), V(18, L::Line, MUSTA, 8, 8, 12, 8, 2),
    // 19 the search tree: a root and two branches
    V(19, L::Fill, SININEN, 2, 0, 7, 3), V(19, L::Line, MUSTA, 4, 4, 4, 13), V(19, L::Line, MUSTA, 5, 7, 8, 7),
    V(19, L::Line, MUSTA, 5, 13, 8, 13), V(19, L::Fill, VIHREA, 9, 6, 15, 8), V(19, L::Fill, VIHREA, 9, 12, 15, 14),
    // 20 the race clock in a window of its own
    V(20, L::Fill, VALKOINEN, 1, 2, 16, 14), V(20, L::Fill, SININEN, 1, 2, 16, 4),
    V(20, L::Frame, TUMMA, 1, 2, 16, 14), V(20, L::Text, MUSTA, 2, 5, 15, 13, 9, "12"),
};

// 8, the event ban: a stop sign while the readers' events are refused...
constexpr std::array kielletty = {
    V(8, L::Disc, PUNAINEN, 1, 0, 16, 15), V(8, L::Fill, VALKOINEN, 4, 7, 13, 8),
};
// ...and a green tick while they come in.
constexpr std::array sallittu = {
    V(8, L::Line, VIHREA, 3, 8, 7, 12, 3), V(8, L::Line, VIHREA, 7, 12, 14, 3, 3),
};

template <std::size_t A, std::size_t B>
constexpr std::array<BitmapStroke, A + B> Yhdessa(const std::array<BitmapStroke, A>& a,
                                                  const std::array<BitmapStroke, B>& b) {
  std::array<BitmapStroke, A + B> kaikki{};
  for (std::size_t i = 0; i < A; ++i) kaikki[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) kaikki[A + i] = b[i];
  return kaikki;
}

constexpr auto kiellon_vedot = Yhdessa(yhteiset, kielletty);
constexpr auto sallinnan_vedot = Yhdessa(yhteiset, sallittu);

constexpr COLORREF NAPIN_HARMAA = RGB(192, 192, 192);

}  // namespace

const BitmapResource tyokalurivin_kuvat_kielletty = {434,
                                                     TYOKALURIVIN_KUVAN_LEVEYS,
                                                     TYOKALURIVIN_KUVAN_KORKEUS,
                                                     TYOKALURIVIN_KUVIA,
                                                     NAPIN_HARMAA,
                                                     kiellon_vedot.data(),
                                                     static_cast<int>(kiellon_vedot.size())};
const BitmapResource tyokalurivin_kuvat_sallittu = {700,
                                                    TYOKALURIVIN_KUVAN_LEVEYS,
                                                    TYOKALURIVIN_KUVAN_KORKEUS,
                                                    TYOKALURIVIN_KUVIA,
                                                    NAPIN_HARMAA,
                                                    sallinnan_vedot.data(),
                                                    static_cast<int>(sallinnan_vedot.size())};
