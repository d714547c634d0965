/*
 * Holds the code and name tables that the printing choices are picked from, with the current print
 * settings beside them. The fill functions hand their table, the wanted code and a fallback row to
 * Tayta_Koodilista, so names, codes and order are changed in the tables alone.
 */
#include "results/tulosteet.h"

#include "classes/sarjakoodilistat.h"

int tulostuksen_rivimalli = 0;
int tulostuksen_historia = 0;
bool sakolliset_ajat = true;

// The row with code -1 and a null name ends the table; no length is passed along with it.
const Koodinimi Tulosrivien_Mallit[] = {
    {21, "Tulosrivi"}, {22, "Kaksirivinen"}, {32, "Vapaa rivimalli"}, {0, "Lähtörivi"},
    {39, "Tilastopaja"}, {40, "Pyöräilyunioni"}, {-1, nullptr},
};
// Tayta_Sarakevalinta depends on the order: its fallback is row 8 counted from 0, here code 70. An
// entry added or removed above that row calls for a new SARAKKEEN_OLETUSRIVI.
const Koodinimi Tulosliuskan_Sarakkeet[] = {
    {61, "Maa/Piiri"},          {56, "Edellinen kisa"},   {57, "FISpisteet"},      {51, "Ero kärkeen"},
    {54, "Aikahyvitys"},        {52, "Kilpailijan numero"}, {53, "Keskinopeus"},   {67, "Kilometriaika"},
    {70, "Loppunopeus"},        {68, "Sakot aikana"},     {50, "Lisenssinumero"},  {71, "Fis-koodi"},
    {49, "Loppuaika"},          {63, "Lähtöaika"},        {64, "Maaliaika"},       {58, "Pisteet"},
    {59, "Rankipisteet"},       {62, "Sakkoerittely"},    {55, "Sakoton aika"},    {48, "Tulos/ero kärkeen"},
    {47, "Tulos(aika/pist.)"},  {65, "Maraton brutto"},   {66, "Maraton netto"},   {60, "Tyhjä"},
    {-1, nullptr},
};
const Koodinimi Lisarivien_Lajit[] = {
    {60, " -ei mitään-"},        {9, "Viestin kokoonpano"}, {3, "Väliajat"},
    {10, "Osakilpailut"},        {6, "Tiivis väliaikarivi"}, {11, "Vaiheajat (triathlon)"},
    {7, "Edellinen kisa"},       {8, "Joukkuekisan jäsenet"}, {4, "Kierroshistoria"},
    {5, "Rastiväliajat"},        {12, "Matka-/lajierittely"}, {14, "Sektoriajat"},
    {15, "Omat kierrokset/vajat"}, {-1, nullptr},
};

int Tayta_Lisarivivalinta(HWND yhdistelma, int laji) {
  return Tayta_Koodilista(yhdistelma, Lisarivien_Lajit, laji, 0);
}
int Tayta_Rivimallivalinta(HWND yhdistelma, int malli) {
  return Tayta_Koodilista(yhdistelma, Tulosrivien_Mallit, malli, 0);
}
// An unknown column shows as the final speed.
constexpr int SARAKKEEN_OLETUSRIVI = 8;
int Tayta_Sarakevalinta(HWND yhdistelma, int sarake) {
  return Tayta_Koodilista(yhdistelma, Tulosliuskan_Sarakkeet, sarake, SARAKKEEN_OLETUSRIVI);
}
