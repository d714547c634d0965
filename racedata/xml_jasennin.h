// The in-place parser of short XML texts (messages, camera records, service answers).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// ---- Streaming reader ---------------------------------------------------------
// Reads a whole document piece by piece for imports whose files are large or
// whose shape is not known beforehand. Comments, processing instructions and
// <!DOCTYPE> are passed over; CDATA is text as written; the references &amp;
// &lt; &gt; &quot; &apos; and &#n; / &#xh; are decoded into 8-bit text (a
// character outside it becomes '?'); an unknown reference stays as written.
// Attribute values may hold '/' and '>'. A closing tag must name the open
// element exactly. Text is given in runs: the text of one element may come in
// several runs around comments and CDATA.
enum class XmlOsa {
  Loppu,   // the text ended with every element closed, or the outermost element closed
  Alku,    // <nimi ...>
  Tyhja,   // <nimi .../>
  Sulku,   // </nimi>
  Teksti,  // a run of text between tags
  Virhe    // malformed: unfinished tag, comment or CDATA, a name missing, a closing tag of another element
};

class XmlVirta {
 public:
  XmlVirta(const char* teksti, std::size_t pituus) : t_(teksti), n_(pituus) {}
  XmlOsa Seuraava();
  // The element of Alku, Tyhja and Sulku.
  const std::string& Nimi() const { return nimi_; }
  // The decoded text of Teksti.
  const std::string& Teksti() const { return teksti_; }
  // The open elements, outermost first (an Alku is on it, a Sulku already off).
  const std::vector<std::string>& Avoimet() const { return avoimet_; }
  // Offset of the piece just read; of the fault after Virhe.
  std::size_t Kohta() const { return kohta_; }

 private:
  XmlOsa Tagi();
  const char* t_;
  std::size_t n_;
  std::size_t p_ = 0;
  std::size_t kohta_ = 0;
  bool alkanut_ = false;
  std::string nimi_;
  std::string teksti_;
  std::vector<std::string> avoimet_;
};
