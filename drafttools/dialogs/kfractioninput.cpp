/*
 * Completes inch-fraction cell text with "/n" when an inch mark has no slash.
 */
#include "drafttools/dialogs/kfractioninput.h"

std::string CompleteFractionInput(const std::string& text, int n) {
    if ((n == 8 || n == 16 || n == 32) && text.find('"') != std::string::npos &&
        text.find('/') == std::string::npos) {
        return text + "/" + std::to_string(n);
    }
    return text;
}
