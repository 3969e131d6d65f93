// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quiz {

// The quiz's UTF-16 texts as UTF-8, for what goes to files and terminals: the
// build's values, the tests' messages. An unpaired surrogate, which no text of
// the quiz holds, becomes U+FFFD, the replacement character.
std::string toUtf8(std::u16string_view text);

} // namespace quiz
