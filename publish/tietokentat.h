// The shared field numbering of competitor and class fields.
#pragma once

// Kind of a field number: 1 competitor field, 2 class field, 3 section tag, 0 none.
int Tietokentan_Laji(int numero);
