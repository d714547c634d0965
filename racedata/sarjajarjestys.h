// Class order: the classes walked by their display order, and class groups.
#pragma once

// The class in use with the lowest display order; 0 when no class is in use.
int Anna_Ensimmainen_Sarja();
// The class in use next after the class in display order; after the last
// class, or from a class not in use, the first.
int Anna_Seuraava_Sarja(int sarja);
// One more than the larger of the value and the highest class group in use, at most 255.
int Anna_Uusi_Sarjaryhma(int arvo);
