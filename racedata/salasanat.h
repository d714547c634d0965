// Protection of passwords stored in the settings, the FEAL-8 block cipher it
// uses, and the hexadecimal text helpers.
//
// A stored password is the hexadecimal text of the password mixed with a pad
// and enciphered with FEAL-8 in CBC mode. The key, the initial value and the
// pad belong to the installation: they are made at random the first time a
// password is protected and kept in the key file `SALASANA_AVAINTIEDOSTO` in
// the working folder (`kansio`), readable by its owner only. They are never
// written to the settings file.
//
// The cipher state (subkeys and chaining value) is one for the whole program;
// protect and unprotect run on the UI thread and set it at their start.
#pragma once
#include <cstddef>
#include <cstdint>

// The key file's name in the working folder.
inline constexpr const char* SALASANA_AVAINTIEDOSTO = "Vantra.avain";
// Longest password that can be stored.
inline constexpr int SALASANA_ENINTAAN = 24;
// Buffer sizes for a stored text (48 digits and a NUL) and a read-back password.
inline constexpr int SUOJATTU_PITUUS = 2 * SALASANA_ENINTAAN + 1;
inline constexpr int SALASANA_PITUUS = SALASANA_ENINTAAN + 1;

// Negative results of the password operations.
inline constexpr int SALASANA_VIRHE = -1;           // empty or unreadable stored text, or a password too long
inline constexpr int SALASANA_EI_AVAINTA = -2;      // no usable key file; the operator has been told
inline constexpr int SALASANA_PUUTTUU = -3;         // no stored text long enough to be a password

// Sets up the protection values of this installation: reads the key file when
// there is one. A damaged or unreadable key file is shown to the operator,
// and then no password is protected or read back until it is mended (a new
// key is never made over it).
void Alusta_Salasanasuojaus();

// ---- FEAL-8 -----------------------------------------------------------------
// Computes the 16 subkeys from the 8-byte key; 0.
int Feal_Avainlista(const unsigned char* avain);
// Sets the 8-byte chaining value.
void Feal_Aseta_Alkuarvo(const unsigned char* arvo);
// Subkey i (0..15) as a 16-bit value, first byte high.
std::uint16_t Feal_Aliavain(int i);
// One 8-byte block; 0.
int Feal_Salaa_Lohko(const unsigned char* sisaan, unsigned char* ulos);
int Feal_Pura_Lohko(const unsigned char* sisaan, unsigned char* ulos);
// CBC over n bytes from the current chaining value, which is left at the last
// ciphertext block. -1 (nothing done) when n is not a multiple of 8, else 0.
// In deciphering the input and output must not overlap.
int Feal_Salaa_Cbc(const unsigned char* sisaan, unsigned char* ulos, int n);
int Feal_Pura_Cbc(const unsigned char* sisaan, unsigned char* ulos, int n);

// ---- Passwords ---------------------------------------------------------------
// Protects a password of `pituus` characters into `ulos` (SUOJATTU_PITUUS
// bytes): 16, 32 or 48 upper-case hexadecimal digits, or the empty text for an
// empty password. Returns the number of digits. A password of more than 24
// characters is refused with a message (SALASANA_VIRHE); without a usable
// key file SALASANA_EI_AVAINTA. On any error `ulos` is the empty text. The
// caller's text is left as it is.
int Suojaa_Salasana(std::int16_t pituus, const char* salasana, char* ulos);
// Reads back a stored text of `pituus` characters into `ulos` (SALASANA_PITUUS
// bytes); digits of either case, a non-digit counts as 0, past 48 characters
// ignored. Returns the number of bytes deciphered (8, 16 or 24); SALASANA_VIRHE
// for an empty text or one whose byte count is not a multiple of 8;
// SALASANA_EI_AVAINTA without a usable key file. On an error `ulos` is empty.
int Pura_Suojattu_Salasana(std::int16_t pituus, const char* teksti, char* ulos);
// ulos[i] = teksti[i] XOR tayte[i] for i below n; 0.
int Sekoita_Salasana(const unsigned char* teksti, const unsigned char* tayte, unsigned char* ulos, int n);

// Reads the password of a settings section (`ini_polku`): the deciphered
// `suojattusalasana` when it holds at least `vahimmaispituus` characters,
// otherwise the section's own default `oletussalasana` (empty unless the
// operator has set one). Returns the password's length, or a negative result
// of Pura_Suojattu_Salasana (with an empty password).
int Lue_Salasana_Asetuksista(const char* osio, int vahimmaispituus, char* salasana, int koko);
// The protected password stored under `avain` of the section, deciphered:
// its length, or a negative result of Pura_Suojattu_Salasana; a stored text
// of fewer than `vahimmaispituus` characters (or none) is SALASANA_PUUTTUU.
// The password is empty on any negative result.
int Lue_Suojattu_Asetus(const char* osio, const char* avain, int vahimmaispituus, char* salasana, int koko);
// Protects the password and writes it under `suojattusalasana` of the
// section; an empty password removes the key. 0, or the negative result of
// Suojaa_Salasana (the stored value is then left as it was).
int Tallenna_Salasana_Asetuksiin(const char* osio, const char* salasana);

// The key between timing PCs: the protected password of [Network] (stored
// with Tallenna_Salasana_Asetuksiin("Network", ...); never a clear-text
// default). Its length; 0 when none is stored; a negative result of
// Pura_Suojattu_Salasana when a stored text (of any length) cannot be read
// back as a key.
int Lue_Verkkoavain(char* avain, int koko);
// Stores it so (empty: removed); the result of Tallenna_Salasana_Asetuksiin.
int Tallenna_Verkkoavain(const char* avain);

// ---- Hexadecimal text ------------------------------------------------------------
// Decodes pairs of digits; (merkkeja + 1) / 2 bytes, 0 for fewer than 1
// character. An odd last digit is the high half of its byte (low half 0).
int Heksat_Tavuiksi(const char* teksti, unsigned char* ulos, int merkkeja);
// 0..15 for '0'-'9', 'A'-'F', 'a'-'f'; 0 for any other character.
int Heksanumeron_Arvo(char merkki);
// 2n upper-case digits and a NUL; returns 2n (the empty text for n below 1).
int Tavut_Heksoiksi(const unsigned char* tavut, char* ulos, int n);
// 1 when the first n characters are hexadecimal digits (also for n below 1), else 0.
int On_Heksaa(const char* teksti, int n);
