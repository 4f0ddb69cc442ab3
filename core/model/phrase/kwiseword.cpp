/*
 * Defines the out-of-line virtual destructor of a single phrase.
 */
#include "core/model/phrase/kwiseword.h"

KWiseWord::~KWiseWord() = default;
