// The column-value formatter: a field of a competitor or class as the text of
// a column in lists, pages and files.
#pragma once

// The value of a field of the competitor as text (bib 97, class code 98, name
// 99, club 102 here); returns its length.
int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, int tarkkuus, char merkki1,
                         char merkki2);
