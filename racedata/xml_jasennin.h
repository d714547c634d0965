// The in-place parser of short XML texts (messages, camera records, service answers).
#pragma once
#include <cstdint>

// No child or no next sibling.
constexpr std::uint16_t XML_EI_SOLMUA = 0xFFFF;
// Deepest nesting of elements that have children.
constexpr int XML_SYVYYS_ENINTAAN = 100;

// Results of Pura_Xml besides the node count.
constexpr int XML_VIRHEELLINEN = -1;
constexpr int XML_LIIKAA_SOLMUJA = -2;
constexpr int XML_LIIAN_SYVA = -3;

// One element; the texts point into the parsed text.
struct XmlSolmu {
  char* tagi = nullptr;  // name and attributes as written; the name ends at the first char <= 32
  char* arvo = nullptr;  // what follows the opening tag up to the next '<'
  std::int16_t taso = 0;
  std::uint16_t ensimmainen_lapsi = XML_EI_SOLMUA;
  std::uint16_t seuraava = XML_EI_SOLMUA;  // next sibling
};

// Cuts teksti[0..pituus) into NUL-terminated pieces and fills solmut (n
// records, emptied first) with the elements in document order, at most n - 1
// of them. teksti must be writable up to and including teksti[pituus]; no
// byte past that is read or written. No entities, comments or CDATA:
// "<?...>" tags are passed over, a top-level closing tag ends the parse.
// A closing tag must name its element exactly; an element needs a name.
// The node count, or XML_VIRHEELLINEN (also for a null text or a negative
// length), XML_LIIKAA_SOLMUJA or XML_LIIAN_SYVA; the nodes filled before an
// error stay. *virhekohta (when given) gets the offset of the '<' of the tag
// at fault, or -1 when there is none.
int Pura_Xml(char* teksti, int pituus, XmlSolmu* solmut, int n, int* virhekohta = nullptr);
