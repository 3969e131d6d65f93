// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quiz {

// The quiz's UTF-16 texts as UTF-8, for what goes to files and terminals: the
// build's values, the tests' messages. Every character of the texts, Cyrillic,
// Latin or punctuation, is one UTF-16 unit below the surrogates; a surrogate,
// half of a character that no text holds, ends the program as an index
// outside its table does.
std::string toUtf8(std::u16string_view text);

} // namespace quiz
