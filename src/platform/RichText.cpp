/*
 * Escapes text byte by byte; in UTF-8 a "<" byte is never part of a longer character.
 */
#include "platform/RichText.h"

namespace lifelong {

std::string AsPlainInRich(const std::string& text) {
    std::string plain;
    for (char c : text) {
        plain += c;
        if (c == '<') plain += "\u2060";
    }
    return plain;
}

}  // namespace lifelong
