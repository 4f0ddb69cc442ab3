#pragma once

#include <cstdint>

class KMBed;

// What a new source file and its pieces get when they join a bed, the same
// for every importer (pattern files, BDXF markers, older marker files).

// 1 plus the largest file id of the bed's source files, counting from 0 (1
// for a bed without files or no bed).
long NextFileID(const KMBed* bed);
// The fill colour (0xBBGGRR) of piece number i: i mod 10 into a table of ten;
// a negative remainder gives black.
int32_t DefaultPATColor(int i);
// The flipped fill colour: each channel of DefaultPATColor doubled, mod 256.
int32_t DefaultPATRevColor(int i);
