// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's fixed texts for the web tests and benchmarks, read from
// tests/quiz_texts.txt (its head describes the format), so that none is typed
// again.
import { readFileSync } from 'node:fs';

const file = new URL('../quiz_texts.txt', import.meta.url);

function readTexts() {
    const texts = new Map();
    let lines = null;
    for (const line of readFileSync(file, 'utf8').split(/\r?\n/)) {
        const name = /^\[(.*)\]$/.exec(line);
        if (name) texts.set(name[1], (lines = []));
        else if (lines && line.endsWith('|')) lines.push(line.slice(0, -1));
        else lines = null;
    }
    return texts;
}
const texts = readTexts();

// The text named `name` ("right heading", "caption 2/3", ...), its lines joined
// with `lineBreak` (the quiz's own is CR LF; a text area's value holds LF).
export function quizText(name, lineBreak = '\r\n') {
    const lines = texts.get(name);
    if (!lines) throw new Error(`no text '${name}' in ${file.pathname}`);
    return lines.join(lineBreak);
}
