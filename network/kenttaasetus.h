// Competitor and class fields set from the text of one field, by field
// number: what the column formatter writes into a record message or a file
// is read back here. Texts come from other PCs and files: every length is
// checked and a value never runs past its field.
#pragma once

// Sets competitor field 1..118 of the slot from the text (pituus bytes, a NUL
// ends it sooner). Times read at the precision code tarkkuus. With lisays a
// number or time is added to the stored value and Info, Name and Clubname
// get the text appended. sarja_saa_syntya lets a class code (98) that no
// class has create the class. Returns 0, or -3 when the operator chose to
// stop after a bad class code; unknown numbers and slots change nothing.
int Aseta_Kilpailijan_Kentta(int karsina, int kentta, const char* arvo, int pituus, char tarkkuus, int lisays,
                             int sarja_saa_syntya);

// Points x 100 of a decimal text, rounded, as the result fields store them;
// 0 for what lies outside the field's range. The last ',' becomes '.' in place.
long long Sadasosina(char* teksti);

// Sets class field 47..95 of the class from the text (times at hundredths).
// Returns 0, or -2 when the table of shooting places cannot be allocated.
int Aseta_Sarjan_Kentta(int sarja, int kentta, const char* arvo, int pituus);
