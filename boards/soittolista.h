// Play lists of the results boards: up to 41 pages shown in turn, kept in
// section PLAYLIST (video board) or HTMLLIST (light board) of the settings
// file as keys LIST_1 .. LIST_41:
//   "S=" class code "," "Maali"      standings of the class at the finish
//   "S=" class code "," "%4d m"      standings at the time point at that distance
//   "S=" class code "," "Lähtö"      start order of the class
//   "B=" path                        picture file
//   "T=" path                        text file
#pragma once

constexpr int VIDEOTAULUN_LISTA = 0;
constexpr int VALOTAULUN_LISTA = 1;

// Reads the board's list (0 video board, other light board); entries whose
// class is not found or whose file is missing are left out. Sets
// soittolistan_kohta and soittolistan_pituus to 0 and returns the number of
// entries read: the caller stores it in soittolistan_pituus.
int Lue_Playlist(int taulu, const char* ini);
// Rewrites the board's section with the entries up to the end mark; the
// number written.
int Kirjoita_Playlist(int taulu, const char* ini);
// Clears the entries mista..mihin-1 (kept within the list) with their file
// names; to - from, 0 when there is nothing to clear.
int Tyhjenna_Playlist(int taulu, int mista, int mihin);
// Clears both boards' lists with their file names, as the program closes.
void Tyhjenna_Soittolistat();
