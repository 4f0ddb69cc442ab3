#include "apps/draftor/view/draftorbarcontrols.h"

DraftorBarControls::~DraftorBarControls() = default;
