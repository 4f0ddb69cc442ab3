/*
 * Defines the dialog interface's virtual destructor out of line, defaulted.
 */
#include "marker/model/maker/kmakerui.h"

KMakerUi::~KMakerUi() = default;
