// Settings pages "Tunnistimet" (how tag readings become times, the tag list
// of a CSV file, odd tag events) and "Lisenssitiedosto" (the column layout
// and the file of the licence register, [Lisenssit]).
#pragma once

// Controls of the page "Tunnistimet".
enum : int {
  TSIVU_ID_KAYTOSSA = 2414,
  TSIVU_AUTOMAATTI = 2330,        // enabled only with 2414
  TSIVU_KOODAUS = 2354,           // button: the tag decoding workbench
  TSIVU_LUKUAIKA = 1742,
  TSIVU_PC_AIKA = 1429,
  TSIVU_KYSELYVALI = 1376,
  TSIVU_AUTOMAALI = 1434,
  TSIVU_AUTOVALI = 1431,
  TSIVU_VAKIOKANAVA = 1432,
  TSIVU_VIESTIKAPULA = 1433,
  TSIVU_KIERTO = 1740,            // shows 1741 and its label 1529
  TSIVU_KIERTO_OSUUS = 1741,
  TSIVU_KIERTO_OTSIKKO = 1529,
  TSIVU_STARTANNEET = 1422,
  TSIVU_LISTAVALINTA = 1665,
  TSIVU_CSV = 180,                // button: choose and load the tag list
  TSIVU_TIEDOSTO = 1198,          // read-only: the tag list file
  TSIVU_SOPIMATTOMAT = 1737,      // radios: by the event kind ...
  TSIVU_EI_SOPIMATTOMIA = 1738,   // ... or not at all
  TSIVU_HIENOSAATO = 1650,        // button, enabled only with 1737
};

// Controls of the page "Lisenssitiedosto".
enum : int {
  LISE_TIEDOSTO = 803,
  LISE_SELAA = 805,
  LISE_TAB = 1442,                    // delimiter radios: TAB ...
  LISE_MUU_MERKKI = 1443,             // ... or the character of 812
  LISE_EROTIN = 812,
  LISE_LAINAUS = 813,
  LISE_LAJITTELU = 1445,              // column letter of the sort field
  LISE_TIETUETUNNUS = 814,
  LISE_MAKSAMATTOMAT = 1665,
  LISE_SUKUNIMI = 1689,               // name-order radios; the id is the Seq value
  LISE_KOKO_NIMI = 1694,
  LISE_NIMI = 1249,                   // column letters
  LISE_ETUNIMI = 1250,
  LISE_VUOSI = 1251,
  LISE_SUKUPUOLI = 1252,
  LISE_SEURA = 1253,
  LISE_FISKOODI = 1255,
  LISE_TULOS = 1256,
  LISE_MAA = 1257,
  LISE_SARJA = 1258,
  LISE_LISENSSI = 1259,
  LISE_TAGI = 1260,
};
