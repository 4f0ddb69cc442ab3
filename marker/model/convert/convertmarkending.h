#pragma once

class KMMarkEnding;
class KMarkEnding;

// Fills a fresh marker piece from a graded piece of the pattern model:
// millimetres become trunc(v * 1000) thousandths; outlines close by
// repeating their first point and drop repeated points; texts stay in
// millimetres; linked pieces convert recursively. Names, counts, shrinkage,
// spacing and colours are the caller's to set.
void ConvertMarkEnding(KMMarkEnding* target, KMarkEnding* source);
