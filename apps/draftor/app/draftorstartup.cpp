#include "apps/draftor/app/draftorstartup.h"

#include <clocale>

void DraftorStartup::ResetNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}
