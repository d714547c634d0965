// Name normalisers: competitor names rewritten in place or turned into the
// short board form and the federation form. Code page 1252 text; the DOS
// letters 142 Ä, 143 Å, 153 Ö and 154 Ü of old imported files are read as
// their code page 1252 letters. Words are separated by blanks.
#pragma once

// Moves one word across the name field of width n: with tapa non-zero the
// last word to the front, with 0 the first word to the end (at most 9 words,
// joined by single blanks). A NUL follows a result shorter than n, blanks
// the rest. Returns the length; n and the field unchanged for fewer than two words.
int Kaanna_Nimen_Jarjestys(char* kentta, int n, int tapa);
// Keeps the first and the last word (at most 18 words read), padded with
// blanks to n; returns the length. Fewer than two words: unchanged.
int Poista_Keskinimet(char* kentta, int n);
// Title case over exactly n bytes: leading and repeated blanks are dropped
// and blanks fill the end; a word starts after a blank, '-' or '.'.
void Isot_Alkukirjaimet(char* kentta, int n);
// The short board name of the competitor: the first byte of the stored name,
// a point and the name's last word in capitals ('Aamu Rinne' gives
// 'A.RINNE'). The output needs 35 bytes; it is ended by a NUL. Returns the
// length; 0 for a slot not in use.
int Lyhyt_Nimi(char* teksti, int karsina);
// Federation style of a NUL-terminated name, in place: the last word in
// capitals, Ä/Å/Ö reduced to A/O. tapa non-zero: middle names dropped and
// the surname first ('Aamu Sade Rinne' gives 'RINNE Aamu'); 0: the surname
// stays last ('Aamu Sade RINNE'). Returns the length.
int Muotoile_Fis_Nimi(char* nimi, int tapa);
