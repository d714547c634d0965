// The results summary of a group of clubs as an HTML page.
#pragma once
#include <cstdint>

// Asks for the file and writes the chosen classes' lists (`sarjat`, ended by
// a value of 0 or less) of list kind `listalaji`, limited to the competitors
// of the group (`seurat`, `seuroja` club representatives) and each class's
// `parhaat` best. The competitor lines written plus the extra rows reported;
// 0 when cancelled or the file cannot be created.
int Kirjoita_Seurojen_Tulokset_HTML(const std::int16_t* sarjat, int listalaji, const char* otsikko, int seuroja,
                                    const std::int16_t* seurat, int parhaat);
