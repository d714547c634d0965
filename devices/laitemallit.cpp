/*
 * Answers questions about a device model from one constant table keyed by the model code.
 * Etsi_Laitemalli turns the code into a row index, and the other lookups read the name, serial
 * parameters or capability bits from that row, with a set answer for an unknown code.
 * Listaa_Laitemallit walks the same table to fill a list box and stores the code with each item,
 * so that a selection leads back to its model.
 */
#include "devices/laitemallit.h"

#include <cstdio>

#include "platform/dialog.h"
#include "platform/window.h"

namespace {

// Serial defaults of the rows: baud, data bits, parity, stop bits.
constexpr std::uint8_t N = 0, E = 2;
// DCB codes, not counts: 1 would mean one and a half stop bits. Laitemallin_Sarjaparametrit hands
// them on unchanged.
constexpr std::uint8_t YKSI = 0, KAKSI = 2;

}  // namespace

// The order is the order of the device selection list.
const Laitemalli laitemallit[LAITEMALLEJA + 1] = {
    // koodi, sarake, ominaisuudet, pariteetti, databitit, stopbitit, nopeus, -, tavut, kanava, nimi
    {433, 1, 0x0007, E, 7, KAKSI, 2400, 0, 4, 'E', "MX-DataClock"},
    {450, 0, 0x0007, N, 8, YKSI, 57600, 0, 4, 'E', "ATU-X, ICcontrol"},
    {434, 2, 0x000F, N, 8, YKSI, 1200, 0, 4, 'E', "Regnly RTR"},
    {449, 0, 0x0007, N, 8, YKSI, 1200, 0, 4, 'E', "Eltrip"},
    {435, 5, 0x0007, N, 8, KAKSI, 2400, 0, 4, 'E', "Alge, Comet"},
    {484, 0xFFFF, 0x0003, N, 8, YKSI, 2400, 0, 4, 'E', "Alge, Dline-näyttö"},
    {483, 0xFFFF, 0x0002, N, 8, YKSI, 2400, 0, 4, 'E', "Alge, GAZ-näyttö"},
    {474, 8, 0x0087, N, 8, YKSI, 9600, 0, 4, 'E', "Alge, MT 1"},
    {440, 0, 0x0007, N, 7, YKSI, 2400, 0, 4, 'E', "Alge, S3"},
    {438, 6, 0x0007, N, 8, YKSI, 4800, 0, 4, 'E', "Alge, S4"},
    {467, 8, 0x008F, N, 8, YKSI, 9600, 0, 4, 'E', "Alge, TdC8001"},
    {444, 8, 0x028F, N, 8, YKSI, 9600, 0, 4, 'E', "Alge, Timy"},
    {460, 0, 0x009F, N, 8, YKSI, 9600, 0, 4, 'E', "Mylaps, BTSD"},
    {465, 0, 0x009F, N, 8, YKSI, 9600, 0, 4, 'E', "Mylaps, AMB"},
    {439, 18, 0x0207, N, 8, YKSI, 9600, 0, 4, 'E', "Omega, Powertime"},
    {461, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'F', "OBID i-scan"},
    {487, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'F', "Feig LRU4000"},
    {441, 0, 0x001F, N, 8, KAKSI, 9600, 0, 4, 'E', "Emit, 250-lukija"},
    {448, 0, 0x029F, N, 8, KAKSI, 9600, 0, 4, 'E', "Emit, ECB-lukija"},
    {457, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "uRTime, tag-lukija"},
    {462, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "ChronoTrack(LAN), tag-lukija"},
    {464, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "race|result, Decoder"},
    {468, 0, 0x009F, N, 8, YKSI, 19200, 0, 4, 'E', "race|result, USB Timing Box"},
    {485, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "race|result, Ubidium"},
    {466, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "Trident, tag-reader"},
    {458, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "Elite, tag-reader"},
    {443, 0, 0x0087, E, 7, KAKSI, 1200, 0, 4, 'E', "MicroTime"},
    {445, 27, 0x0087, N, 8, YKSI, 9600, 0, 4, 'E', "REI2 from Reefline"},
    {446, 0, 0x0087, N, 8, YKSI, 9600, 0, 4, 'E', "RaceTime 2"},
    {473, 27, 0x0287, N, 8, YKSI, 9600, 0, 4, 'E', "RTPro from MicroGate"},
    {447, 1, 0x0007, N, 8, YKSI, 19200, 0, 4, 'K', "KES, Biathlon"},
    {452, 0, 0x001F, N, 8, YKSI, 0, 0, 4, 'E', "Tagien lukija"},
    {469, 0, 0x009F, N, 8, YKSI, 19200, 0, 4, 'E', "Impinj R420"},
    {470, 0, 0x009F, N, 8, YKSI, 115200, 0, 4, 'E', "YR9700 from Invelion"},
    {463, 0, 0x001F, N, 8, YKSI, 0, 0, 4, 'E', "Emit, WEB-service"},
    {459, 0, 0x001F, N, 8, YKSI, 0, 0, 4, 'E', "ChronoTrack(service), tag-lukija"},
    {456, 0, 0x00C2, N, 8, YKSI, 2400, 0, 4, 'E', "Alge, ASC-lähtökello"},
    {455, 0, 0x00C2, N, 8, YKSI, 115200, 0, 4, 'E', "Emit, ESD-lähtökello"},
    {454, 0, 0x00C2, N, 8, YKSI, 9600, 0, 4, 'E', "Rudaz lähtökello(v)"},
    {453, 0, 0x00C2, N, 8, YKSI, 9600, 0, 4, 'E', "Rudaz lähtökello(2005)"},
    {437, 0, 0x0003, N, 8, YKSI, 9600, 0, 4, 'E', "Vastaanotto ajanotosta"},
    {430, 0, 0x0002, N, 8, YKSI, 9600, 0, 4, 'E', "Lähetys kuulutukseen"},
    {486, 0, 0x0087, N, 8, YKSI, 9600, 0, 4, 'E', "Arduino SprintBox"},
    {471, 0, 0x0087, N, 8, YKSI, 9600, 0, 4, 'E', "Arduino Box"},
    {472, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "YR9701 from Invelion"},
    {479, 0, 0x009F, N, 8, YKSI, 0, 0, 4, 'E', "YR8700 from Invelion"},
    {475, 0, 0x019F, N, 8, YKSI, 115200, 0, 4, 'S', "Sirit INfinity 510"},
    {476, 0, 0x001D, N, 8, YKSI, 115200, 0, 4, 'E', "HuTag Tagga HTWR-01"},
    {477, 0, 0x000F, N, 8, YKSI, 0, 0, 4, 'E', "Virtuaalilaite"},
    {478, 0, 0x000F, N, 8, YKSI, 19200, 0, 4, 'E', "CedeVision"},
    {480, 0, 0x009F, N, 8, YKSI, 115200, 0, 4, 'E', "Feibot F800"},
    {481, 0, 0x008F, N, 8, YKSI, 115200, 0, 4, 'E', "FinishLynx Maalikamera"},
    {482, 0, 0x008F, N, 8, YKSI, 115200, 0, 4, 'E', "OPTIc3 Maalikamera"},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
};

// Scans from the top to the end row, whose koodi is 0, so that row must stay last. The end row
// itself is not compared, which is why code 0 gives -1; code 450 stands second and gives 1.
int Etsi_Laitemalli(int malli) {
  for (int i = 0; laitemallit[i].koodi > 0; ++i)
    if (laitemallit[i].koodi == malli) return i;
  return -1;
}

int Laitemallin_Nimi(int malli, char* nimi) {
  // Written first, so it stays when the code is not found. The limit of 33 just fits the longest
  // name in the table, "ChronoTrack(service), tag-lukija", with its 32 characters and the NUL; a
  // longer one would be cut.
  std::snprintf(nimi, 33, "%s", "Outo laite");
  const int rivi = Etsi_Laitemalli(malli);
  if (rivi >= 0) std::snprintf(nimi, 33, "%s", laitemallit[rivi].nimi);
  return rivi;
}

int Laitemallin_Sarjaparametrit(int malli, Sarjaportin_Parametrit* parametrit) {
  const int rivi = Etsi_Laitemalli(malli);
  if (rivi < 0) return -1;
  const Laitemalli& m = laitemallit[rivi];
  // Both failures return before the first write, which keeps the caller's block intact. Model 461
  // has speed 0 and gives -2, while 433 fills in 2400 baud, 7 data bits, parity 2 and stop bits 2.
  if (m.nopeus == 0) return -2;
  parametrit->BaudRate = m.nopeus;
  parametrit->ByteSize = m.databitit;
  parametrit->Parity = m.pariteetti;
  parametrit->StopBits = m.stopbitit;
  return rivi;
}

std::uint16_t Mallin_Ominaisuudet(int malli) {
  const int rivi = Etsi_Laitemalli(malli);
  // Having no bits for an unknown code makes both tests below answer 0 for it.
  return rivi < 0 ? 0 : laitemallit[rivi].ominaisuudet;
}

// Model 484 has 0x0003, so bit 0x0001 gives 1; 483 has 0x0002 and gives 0.
int Mallilla_Lukija(int malli) { return (Mallin_Ominaisuudet(malli) & MALLI_LUKIJA) ? 1 : 0; }

// Model 476 with 0x001D has bit 0x0004 and gives 1; 484 with 0x0003 gives 0.
int Mallilla_Aika_asetukset(int malli) { return (Mallin_Ominaisuudet(malli) & MALLI_AJANOTTOKELLO) ? 1 : 0; }

int Listaa_Laitemallit(HWND lista, int malli) {
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  int lisatty = 0;
  for (int i = 0; laitemallit[i].koodi > 0; ++i) {
    const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(laitemallit[i].nimi));
    // LB_ERR and LB_ERRSPACE are negative; filling stops there and the result counts only the
    // names that got in.
    if (kohta < 0) break;
    // The code is tied to the index LB_ADDSTRING returned, not to i, because a sorted list box may
    // place the name elsewhere.
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), static_cast<LPARAM>(laitemallit[i].koodi));
    ++lisatty;
  }
  const int rivi = Etsi_Laitemalli(malli);
  const char* valittava = laitemallit[rivi < 0 ? 0 : rivi].nimi;
  // Searched by text, since the list order may differ from the table's. LB_FINDSTRING takes the
  // first item that begins with the text, ignoring case, so the right model is found only while no
  // name in the table is the beginning of another.
  const LRESULT valinta =
      SendMessage(lista, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(valittava));
  if (valinta >= 0) SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(valinta), 0);
  return lisatty;
}
