// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Firefox, as a learner with Debian's Firefox ESR opens the file:
// its picture must show the window's colours at every control and every
// caption whole, where the page's own layout (read in Chromium) puts it; and
// with the learner's own colours forced on every page, a legible box.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { BOX, FORM, captionsCut, launch, openPage, pageUrl, pixelsOf, translateCaptions } from './browser.mjs';
import { inFirefox, noFirefox, startFirefox, writeProfile } from './firefox.mjs';
import { startHost } from './host.mjs';

const VIEWPORT = { width: 800, height: 600 };

let work;
let browser;
let host;
before(async () => {
    work = await mkdtemp(join(tmpdir(), 'quiz-firefox-'));
    await writeProfile(join(work, 'profile'));
    browser = await launch();
    host = await startHost();
    host.served.set('/quiz.html', ['text/html', await readFile(new URL(pageUrl))]);
});

// A profile with the page's colours overridden by the learner's, always.
async function overridingProfile(foreground) {
    const profile = join(work, `override-${foreground.slice(1)}`);
    await writeProfile(profile, { 'browser.display.document_color_use': 2, 'browser.display.foreground_color': foreground,
        'browser.display.background_color': '#000000' });
    return profile;
}
after(async () => {
    await browser?.close();
    await host?.close();
    await rm(work, { recursive: true, force: true });
});

// Firefox takes a picture of the page; after a minute without one its
// process group is ended.
async function screenshot(path, profile = join(work, 'profile')) {
    const firefox = startFirefox(['--profile', profile, `--window-size=${VIEWPORT.width},${VIEWPORT.height}`, '--screenshot', path,
        pageUrl], work, ['ignore', 'ignore', 'pipe']);
    let stderr = '';
    firefox.child.stderr.on('data', (chunk) => { stderr += chunk; });
    const timer = setTimeout(() => firefox.end(), 60000);
    const { code, signal } = await firefox.ended;
    clearTimeout(timer);
    if (code !== 0) throw new Error(`firefox ended with ${code ?? signal}: ${stderr}`);
}

test('Firefox draws the window in its colours with every caption whole', { skip: noFirefox }, async () => {
    const picture = join(work, 'firefox.png');
    await screenshot(picture);

    // Where the page lays out each control, its colour, and its caption's ink.
    const { page } = await openPage(browser, undefined, { viewport: VIEWPORT });
    const controls = await page.evaluate((form) => {
        const rgb = (colour) => colour.match(/\d+/g).map(Number);
        const pick = 'h1, button, label, legend';
        return [...document.querySelectorAll(pick)].map((element) => {
            const box = element.getBoundingClientRect();
            // The caption's words, without the spaces that centre a frame's.
            const words = [...element.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).at(-1);
            const range = document.createRange();
            range.setStart(words, words.data.length - words.data.trimStart().length);
            range.setEnd(words, words.data.trimEnd().length);
            const text = range.getBoundingClientRect();
            const filled = element.matches('legend') ? element.closest(`#${form}`) : element;
            return { caption: element.textContent.trim(), box: [box.left, box.top, box.right, box.bottom],
                text: [text.left, text.right], colour: rgb(getComputedStyle(filled).backgroundColor),
                inset: element.matches('button') ? 4 : 1 };
        });
    }, FORM);

    const pixels = await pixelsOf(page, await readFile(picture));
    const at = (x, y) => {
        const i = (Math.round(y) * pixels.width + Math.round(x)) * 4;
        return pixels.data.slice(i, i + 3);
    };
    const dark = (x, y) => {
        const [r, g, b] = at(x, y);
        return 0.299 * r + 0.587 * g + 0.114 * b < 80;
    };

    for (const { caption, box, text, colour, inset } of controls) {
        const [left, top, right, bottom] = box;
        // The control's own colour just inside its lower right corner.
        assert.deepEqual(at(right - inset - 1, bottom - inset - 1), colour, `${caption}: colour`);
        // The caption's ink is as wide as its text in the page's layout, a
        // few pixels either way (the glyphs' side bearings), stands where the
        // text does, give or take the engines' own offsets, and ends inside
        // its box. (An option button's top 3 pixels lie under the row above.)
        let inkLeft = Infinity;
        let inkRight = -1;
        for (let x = Math.floor(left) + inset; x < right - inset; ++x) {
            for (let y = Math.ceil(top) + Math.max(3, inset); y < bottom - inset; ++y) if (dark(x, y)) {
                inkLeft = Math.min(inkLeft, x);
                inkRight = x;
            }
        }
        const [textLeft, textRight] = text;
        const ink = `${caption}: ink ${inkLeft}..${inkRight + 1}, text ${textLeft}..${textRight}`;
        assert.ok(Math.abs(inkRight + 1 - inkLeft - (textRight - textLeft)) <= 4, ink);
        assert.ok(Math.abs(inkLeft - textLeft) <= 4, ink);
        assert.ok(inkRight < right - inset - 1, `${caption}: whole within its box`);
    }
    assert.equal(controls.length, 18 + 2 + 1 + 3);

    // The box's cue that more of the statement follows: a grey shadow along
    // its bottom edge, where its top edge is white (an overlay scroll bar has
    // faded by the time of the picture).
    const box = await page.locator(`#${BOX}`).boundingBox();
    const rowLightness = (y) => {
        const values = [];
        for (let x = Math.ceil(box.x) + 3; x < box.x + box.width - 3; ++x) values.push(Math.min(...at(x, y)));
        return values.sort((a, b) => a - b)[values.length >> 1];
    };
    assert.equal(rowLightness(box.y + 3), 255, 'the box is white at its top');
    assert.ok(rowLightness(box.y + box.height - 4) < 230, 'a shadow at its bottom');
});

for (const foreground of ['#ffffff', '#ffff00']) {
    test(`Firefox with the page's colours overridden, ${foreground} on black: the box legible, its cue there`, { skip: noFirefox }, async () => {
        const picture = join(work, `override-${foreground.slice(1)}.png`);
        await screenshot(picture, await overridingProfile(foreground));
        const { page } = await openPage(browser, undefined, { viewport: VIEWPORT });
        const box = await page.locator(`#${BOX}`).boundingBox();
        const pixels = await pixelsOf(page, await readFile(picture));
        const lightness = (x, y) => {
            const i = (Math.round(y) * pixels.width + Math.round(x)) * 4;
            return 0.299 * pixels.data[i] + 0.587 * pixels.data[i + 1] + 0.114 * pixels.data[i + 2];
        };
        // Inside the box, left of its scroll bar: its ground (the commonest
        // lightness) and how many pixels of ink stand far from it.
        const values = [];
        for (let y = Math.ceil(box.y) + 4; y < box.y + box.height - 10; ++y) {
            for (let x = Math.ceil(box.x) + 4; x < box.x + box.width - 24; ++x) values.push(Math.round(lightness(x, y)));
        }
        const counts = new Map();
        for (const v of values) counts.set(v, (counts.get(v) ?? 0) + 1);
        const ground = [...counts].sort((a, b) => b[1] - a[1])[0][0];
        const ink = values.filter((v) => Math.abs(v - ground) > 120).length;
        assert.ok(ink > 2000, `ink pixels far from the box's ground ${ground}: ${ink}`);
        // The cue: more rows of ink in the box's bottom edge than in its top.
        const edge = (from, step) => {
            let rows = 0;
            for (let i = 0, y = from; i < 8; ++i, y += step) if (Math.abs(lightness(box.x + box.width / 2, y) - ground) > 120) ++rows;
            return rows;
        };
        const [top, bottom] = [edge(Math.ceil(box.y), 1), edge(Math.floor(box.y + box.height - 1), -1)];
        assert.ok(bottom >= top + 2, `edges: top ${top} px, bottom ${bottom} px`);
    });
}

// Where Firefox's own layout puts each caption's lines (the quiz in a frame of
// a host page of its origin, tests/web/firefox.mjs): none cut, in the window's
// layout and the flowing one, and once a page translator has rewritten them.
for (const [layout, size] of [['the window\'s layout', [600, 400]], ['the flowing layout', [360, 740]]]) {
    test(`Firefox cuts no caption in ${layout}, translated ones too`, { skip: noFirefox }, async () => {
        const { flowing, whole, translated } = await inFirefox(host, `
const cut = ${captionsCut};
const translate = ${translateCaptions};
const laidOut = (then) => requestAnimationFrame(() => requestAnimationFrame(then));
const ready = () => frame.contentWindow.performance.getEntriesByName('quiz-ready').length > 0
    && frame.contentDocument.fonts.status === 'loaded';
const when = (then) => (ready() ? laidOut(then) : requestAnimationFrame(() => when(then)));
frame.addEventListener('load', () => when(() => {
    const quiz = frame.contentDocument;
    const flowing = frame.contentWindow.getComputedStyle(quiz.querySelector('label')).position === 'static';
    const whole = cut(quiz);
    translate(quiz);
    laidOut(() => report({ flowing, whole, translated: cut(quiz) }));
}));`, { size });
        assert.equal(flowing, layout === 'the flowing layout', 'the layout as the page opened');
        assert.deepEqual(whole, []);
        assert.deepEqual(translated, []);
    });
}
