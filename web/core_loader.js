// SPDX-License-Identifier: GPL-3.0-or-later
// Appended to the core's loader, inside its scope: the page's side of the
// texts the core hands over, and the core's functions on the object that
// its factory returns, for the page's script (which hands the factory its
// controls as `page`, for the view's functions in web/page_view.cpp). The
// loader's small runtime sets up the core in one step before this runs, and
// keeps its functions to itself otherwise.
/* global Module, HEAPU16, _quizStart, _quizSelect, _quizPress */
/* exported pageString, pageWriteString */

// A text of `length` UTF-16 code units at `text` in the core's memory.
function pageString(text, length) {
    return String.fromCharCode.apply(null, HEAPU16.subarray(text >> 1, (text >> 1) + length));
}

// Writes `text` as UTF-16 code units at `buffer` in the core's memory.
function pageWriteString(text, buffer) {
    for (var i = 0; i < text.length; ++i) HEAPU16[(buffer >> 1) + i] = text.charCodeAt(i);
}

Module._quizStart = _quizStart;
Module._quizSelect = _quizSelect;
Module._quizPress = _quizPress;
