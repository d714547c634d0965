// The HuTag Tagga reader (model 476), reached through its maker's serial
// library ([HuTag] DLL, default "Basic.DLL"; on this system our own library,
// devices/hutag_kirjasto): the library loaded once for the run, and the
// controls of its service window USBLUKIJA_MONITORI. The reader thread
// Lue_HuTag_saie is declared with the other model readers
// (devices/mallilukijat.h), the window DlgTaggaMonitori with the other model
// monitors (devices/mallimonitorit.h).
#pragma once

// Loads the library when it is not loaded and finds its three functions;
// tells the library the device path of the COM number. 0, or -1 after an
// error box (the library not loadable) or a program-log line under "HuTag"
// (a function missing: the library is unloaded again).
int Lataa_HuTag_Kirjasto(int com);
// Unloads the library (no reader may be using it). For the end of tests.
void Vapauta_HuTag_Kirjasto();
// The library's name while it is loaded, else empty.
const char* HuTag_Kirjaston_Nimi();

// The service window's template (resources/usblukija_dialogi.cpp) and controls.
void Rekisteroi_Taggadialogi();
constexpr int USBLUKIJA_POLLING = 4760;      // "Polling interval in millisecs"
constexpr int USBLUKIJA_TAVUT = 4761;        // "Transponder length (HWB)"
constexpr int USBLUKIJA_SHIFT = 4762;        // "Shift half-bytes to right"
constexpr int USBLUKIJA_ALKU = 4763;         // "Its start position" (1-based)
constexpr int USBLUKIJA_PITUUS = 4764;       // "Encoded length (0=all)"
constexpr int USBLUKIJA_NOLLAT = 4765;       // "Drop leading zeros"
constexpr int USBLUKIJA_YHTEYS = 4766;       // the connection text
constexpr int USBLUKIJA_ASCII = 4767;        // coding buttons, in this order
constexpr int USBLUKIJA_BINAARI = 4768;
constexpr int USBLUKIJA_BCD = 4769;
constexpr int USBLUKIJA_LAITE = 4770;        // "Device": no change
constexpr int USBLUKIJA_TIETUEET = 4771;     // upper list: received blocks in hexadecimal
constexpr int USBLUKIJA_TUNNISTEET = 4772;   // lower list: the tag codes of the picked block
constexpr int USBLUKIJA_TYHJAA_TIETUEET = 4773;
constexpr int USBLUKIJA_TYHJAA_TUNNISTEET = 4774;
constexpr int USBLUKIJA_EXIT = 4775;
