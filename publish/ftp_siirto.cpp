#include "publish/ftp_siirto.h"

Ftp_Profiili ftp_profiili = {nullptr, nullptr, -1, {0}, 0, {}, {}, {}, {}};

int Laheta_Tiedosto_FTP(HWND, const char*) { return 0; }
