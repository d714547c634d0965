// Templates of the entry, import and team-forming dialogs, each in a file of its own.
#pragma once
#include "platform/dialog.h"

extern const DlgTemplate joukkosarja_pohja;  // JOUKKOSARJA
extern const DlgTemplate tiedosto_kokoonpanot_pohja;  // TIEDOSTO_KOKOONPANOT
extern const DlgTemplate aakkossarakkeet_pohja;  // AAKKOSSARAKKEET
extern const DlgTemplate omatkisat_pohja;  // OMATKISAT
extern const DlgTemplate tarkistus_pohja;  // TARKISTUS
extern const DlgTemplate leikepoyta_ilmo_pohja;  // LEIKEPOYTA

extern const DlgTemplate seura_hommat_pohja;  // SEURA_HOMMAT
extern const DlgTemplate seura_tulokset_pohja;  // SEURA_TULOKSET
extern const DlgTemplate fis_kansi_pohja;  // FIS_KANSI
extern const DlgTemplate shl_kansi_pohja;  // SHL_KANSI

extern const DlgTemplate fissprintti_pohja;  // FISSPRINTTI
extern const DlgTemplate fissprinsemi_pohja;  // FISSPRINSEMI
extern const DlgTemplate fissprinfin_pohja;  // FISSPRINFIN
extern const DlgTemplate fisselect_pohja;  // FISSELECT
extern const DlgTemplate fispoints_pohja;  // FISPOINTS
extern const DlgTemplate ibu_kansi_pohja;  // IBU_KANSI
extern const DlgTemplate fis_monitori_pohja;  // FIS_MONITOR
extern const DlgTemplate fis_komennot_pohja;  // FIS_KOMENNOT
extern const DlgTemplate fis_uusilahetys_pohja;  // FIS_UUSILAHETYS
extern const DlgTemplate fislist_pohja;  // FISLIST
extern const DlgTemplate pistehaku_pohja;  // PISTEHAKU
extern const DlgTemplate hirviarviot_pohja;  // HIRVIARVIOT
extern const DlgTemplate hirvet_pohja;  // HIRVET
extern const DlgTemplate yhdistetty_pohja;  // YHDISTETTY
extern const DlgTemplate rtpro_monitori_pohja;  // RTPRO_MONITORI

inline constexpr DWORD TUONTIDIALOGIN_TYYLI = DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Registers the templates above.
void Rekisteroi_Tuontidialogit();
