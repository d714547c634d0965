// The connection dialog YHTEYS: connects a device model over a COM port or
// an IP address (a LAN device, a serial-to-LAN converter or a web service),
// remembers the address used for each kind of device, sets a COM port's line
// settings and closes a selected connection.
#pragma once
#include "platform/types.h"

// The high 16 bits of the dialog's result: a COM or an IP connection; the
// low 16 bits are the port index (0xFFFF: the port did not start). Any other
// result (65535): no connection.
constexpr int YHTEYS_COM = 77;
constexpr int YHTEYS_IP = 66;
constexpr int YHTEYS_EI_YHTEYTTA = 65535;

// Controls.
constexpr int YHTEYS_LAITE = 1197;         // "Liitettävä laite"
constexpr int YHTEYS_SARJAPORTIT = 1013;   // the PC's serial ports
constexpr int YHTEYS_KAYTOSSA = 1014;      // the ports in use
constexpr int YHTEYS_OSOITE = 1199;        // "host:port"
constexpr int YHTEYS_TILA = 1373;          // status line
constexpr int YHTEYS_COM_NAPPI = 1278;     // "&COM-portti-yhteydellä"
constexpr int YHTEYS_COM_ASETUKSET = 1279; // "COM-portin &asetukset"
constexpr int YHTEYS_TCP_NAPPI = 1777;     // "&TCP/IP yhteydellä (Moxa/Korenix/WEB)"
constexpr int YHTEYS_OMINAISUUDET = 2314;  // "&Laitteen ominaisuudet"
constexpr int YHTEYS_SULJE = 1180;         // "&Sulje valittu yhteys"
constexpr int YHTEYS_POISTU = 1453;        // "&Poistu näytöstä"

// The INI section and key where the last address used for the model is
// kept, and the address offered when none is.
struct Yhteysosoite {
  const char* osio;
  const char* avain;
  const char* oletus;
};
// nimi: the model's display name, the key of a model without its own section.
Yhteysosoite Mallin_Yhteysosoite(int malli, const char* nimi);

// The address last typed for a web service.
extern char viimeisin_palveluosoite[64];

// Parameter: model * 65536 + the COM port proposed.
INT_PTR DlgYhteys(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its template.
void Rekisteroi_Yhteysdialogi();
