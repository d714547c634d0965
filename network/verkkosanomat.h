// Record messages to the other timing PCs: a competitor ("<u10>") or a class
// ("<s10>") inserted, changed or deleted, built here, queued with
// Kirjoita_Verkkoon and applied on the receiving PC.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "network/lahetys.h"
#include "network/lohkot.h"
#include "network/verkko.h"
#include "racedata/tietuemuutokset.h"  // tietueiden_jako: on while record messages are sent

// Kinds given to Kirjoita_Verkkoon.
constexpr int SANOMALAJI_KILPAILIJA = 30;
constexpr int SANOMALAJI_SARJA = 40;
// Bytes of a builder's buffer: a message always fits one network block.
constexpr int TIETUESANOMAN_KOKO = VERKKOLOHKON_KOKO;
// Action codes of Rakenna_Kilpailijasanoma (any other: "Update").
constexpr int TOIMINTO_LISAYS = 4;
constexpr int TOIMINTO_POISTO = 2;

// Field lists are field numbers ended by 0xFFFF; a 0 ends them too (no list
// ever carries field 0).

// The senders (Laheta_Kilpailija_Lisays ... Kilpailijan_Kentta_Muuttui of
// racedata/tietuemuutokset.h) come to the Verkon_ functions below once the
// network is registered (Rekisteroi_Verkon_Kuuntelijat, network/ilmoitukset.h).
// The builders return the length of the message (0 when nothing was built);
// the six senders also queue it.
// Insert of the new competitor: every selected competitor field, empty,
// blank and "0" values left out.
int Verkon_Kilpailija_Lisays(int karsina);
// Update of the listed fields in list order, empty values written; the
// search keys are the bib and class the peers still know.
int Verkon_Kilpailija_Muutos(int karsina, const std::uint16_t* kentat, int numero, int sarja);
// For tests: called with the queued message right after
// Laheta_Kilpailija_Muutos has queued it, outside verkkojonon_lukko; empty
// when not used. Set and cleared by a test on the UI thread.
extern std::function<void(const std::string&)> kilpailijamuutos_jonotettu;
int Verkon_Kilpailija_Poisto(int karsina);
// Insert of the class (every selected class field), then its split points,
// shooting places and height-raise steps as split-point messages.
int Verkon_Sarja_Lisays(int sarja);
// Update of the listed class fields, addressed by the code the peers know.
int Verkon_Sarja_Muutos(int sarja, const std::uint16_t* kentat, const char* koodi);
int Verkon_Sarja_Poisto(int sarja);
// Only build (race transfer, XML files). The competitor message goes into a
// buffer of TIETUESANOMAN_KOKO bytes; the class message into koko bytes.
int Rakenna_Kilpailijasanoma(int karsina, char* puskuri, int toiminto, int numero, int sarja);
int Rakenna_Sarjasanoma(int sarja, char* puskuri, int koko);

// One field of a class / a competitor changed (the change counter is raised
// by the notice); 1 when it was sent.
int Verkon_Sarjan_Kentta(int sarja, int kentta);
int Verkon_Kilpailijan_Kentta(int kilpailija, int kentta);

// The receiver's slot of one search element or field: the value inside the
// message text (NUL-terminated there), already unescaped.
struct Sanomapaikka {
  std::uint16_t pituus;
  char* arvo;
};
constexpr int HAKUPAIKKOJA = 5;  // search, ClassID, Bib, Class, action
constexpr int HAKU_CLASSID = 1;
constexpr int HAKU_BIB = 2;
constexpr int HAKU_CLASS = 3;
constexpr int HAKU_ACTION = 4;
constexpr int KENTTAPAIKKOJA = 128;

// Applies a received record message: the text after "<u10>" / "<s10>",
// pituus bytes (cut in place; the buffer holds one byte more). laji 1 a
// competitor, 2 a class. The kind when the text was used up, 0 when it
// ended early or was a delete request, -1 .. -9 malformed (logged). A field
// value that fails its field's form or range is not applied; the log names
// lahettaja (the peer; null when not known), the tag and the text, and the
// other fields are applied.
int Pura_Tietuesanoma(char* teksti, int pituus, int laji, const char* lahettaja = nullptr);
// Reads the search block at the start of the text into the slots; the
// position after its end tag, or nullptr when the block is malformed.
char* Pura_Hakuosa(char* teksti, int pituus, Sanomapaikka* haku);
// 0, or -1 when the record could not be applied.
int Kasittele_Kilpailijatietue(const Sanomapaikka* haku, const Sanomapaikka* kentat, char tarkkuus);
// The class index (0 the competition header), or -2 when a new class could
// not be created.
int Kasittele_Sarjatietue(const Sanomapaikka* haku, const Sanomapaikka* kentat);
// The text after "<massstart>": 0, or -2 when too short or without classes.
int Kasittele_Yhteislahtosanoma(char* teksti, int pituus);

// True when the text is a class deletion: "<s10>" whose search block's
// action begins with 'D' or 'd' (the block reader refuses those from peers
// that are not on the allow-list).
bool Onko_Sarjan_Poisto(const char* teksti, int pituus);
