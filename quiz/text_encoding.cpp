// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_encoding.h"

#include "quiz_types.h"

namespace quiz {

// Turns UTF-16 units below the surrogates into one, two or three UTF-8 bytes, ending the program
// on any other unit.
std::string toUtf8(std::u16string_view text)
{
    constexpr int kFirstSurrogate = 0xd800;
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        const int point
                = checkedInRange(unit, 0, kFirstSurrogate, "the characters below the surrogates");
        if (point < 0x80) {
            out += char(point);
            continue;
        }
        // Lead byte, then six bits a byte, most significant first.
        int trailing = point < 0x800 ? 1 : 2;
        static constexpr unsigned char kLead[] = {0, 0xc0, 0xe0};
        // For И, 0x418, trailing is 1: the lead is 0xc0 | 0x10 = 0xd0, and the loop adds 0x80 |
        // 0x18 = 0x98.
        out += char(kLead[trailing] | (point >> (6 * trailing)));
        while (trailing-- > 0)
            out += char(0x80 | ((point >> (6 * trailing)) & 0x3f));
    }
    return out;
}

} // namespace quiz
