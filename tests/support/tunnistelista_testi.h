// The follow list of started athletes in a test.
#pragma once

// While alive: the list searched without the tag-to-bib register and empty
// at the start; emptied and the register choice put back however the test
// ends, so that no later test meets its entries.
class Tunnistelistan_Testi {
 public:
  Tunnistelistan_Testi();
  ~Tunnistelistan_Testi();
  Tunnistelistan_Testi(const Tunnistelistan_Testi&) = delete;
  Tunnistelistan_Testi& operator=(const Tunnistelistan_Testi&) = delete;

 private:
  int aiempi_listavalinta_;
};

// The slot the list finds by a code whose first byte is given, the rest zero;
// -1 none.
int Tunnistelistalla(unsigned char ensimmainen_tavu);
// The slot the list finds by the tag text packed as a tag field; -1 none.
int Tunnistelistalla(const char* koodi);
