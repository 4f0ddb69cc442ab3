/*
 * Holds the out-of-line virtual destructor; destroying an entry also destroys the object it owns.
 */
#include "core/widgets/flash/kflashobject.h"

KFlashObject::~KFlashObject() = default;
