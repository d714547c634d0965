// Start lists for the photo-finish camera: its event file ("lynx.evt", plain
// comma-separated 8-bit text) and the meet XML ("meet.meetxml", UTF-8).
// Both are written through a temporary file and moved into place.
#pragma once
#include <cstdint>

// Mode of both writers: 3 appends to the file, any other mode writes it anew.
constexpr int LYNX_LISAA = 3;
// Returned by both writers when the file could not be read, written or moved
// into place (the old file is left as it was).
constexpr int LYNX_KIRJOITUSVIRHE = -2;

// With `sarjalista` set, `lista` holds class indexes ended by a value below
// 1, each written with its competitors; with it clear, `lista` holds
// competitor slots ended by a negative value, written as they stand as one
// heat of `sarja`. `yksi_lahto` puts every class under the first class's
// event line. The list is only read. Returns the number of competitor lines;
// 0 when the first class is below 1; LYNX_KIRJOITUSVIRHE when the file cannot
// be written; -1 when no memory is left for the member list.
int Kirjoita_Maalikameran_Evt(const std::int16_t* lista, const char* polku, int tapa, int yksi_lahto,
                              int sarjalista, int sarja);

// `sarjalista` holds class indexes ended by a value below 1. Returns the
// number of competitor lines; LYNX_KIRJOITUSVIRHE when the file cannot be
// written; -1 when no memory is left.
int Kirjoita_Meet_XML(const std::int16_t* sarjalista, const char* polku, int tapa);
