// Sort keys and comparisons of competitors and classes.
#pragma once

// qsort comparator of class indexes (int16) by display order; negative entries last.
int Vertaa_Sarjajarjestys(const void* a, const void* b);
