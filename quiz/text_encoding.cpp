// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_encoding.h"

namespace quiz {
namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xd800 && unit <= 0xdbff;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xdc00 && unit <= 0xdfff;
}

void append(std::string &out, char32_t point)
{
    if (point < 0x80) {
        out += char(point);
        return;
    }
    // Lead byte, then six bits a byte, most significant first.
    int trailing = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0, 0xc0, 0xe0, 0xf0};
    out += char(kLead[trailing] | (point >> (6 * trailing)));
    while (trailing-- > 0)
        out += char(0x80 | ((point >> (6 * trailing)) & 0x3f));
}

} // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            append(out, 0x10000 + ((char32_t(unit) - 0xd800) << 10) + (text[++i] - 0xdc00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            append(out, 0xfffd);
        } else {
            append(out, unit);
        }
    }
    return out;
}

} // namespace quiz
