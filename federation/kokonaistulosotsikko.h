// The title of a heat competition's overall results.
#pragma once

// Into puskuri (at least 200 bytes): the class heading with "Kokonaistulokset"
// in place of the word "Karsinta" when the heading holds it, else the plain
// class heading. Its length.
int Kokonaistulosten_Otsikko(int sarja, char* puskuri);
