// SPDX-License-Identifier: GPL-3.0-or-later
// The page in WebKit, the engine of every iPad and iPhone: WebKitGTK's
// MiniBrowser driven by Debian's WebKitWebDriver on an X server of its own
// (scripts/desktop.sh), opened from its file as a learner opens it. The keys
// are the browser's own, as X delivers them (WebKitGTK names Shift+Tab by its
// code alone).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { ANNOUNCER, ARROWS, BOX, CHECK, CHECK_ID, CLEAR, CLEAR_ID, HISTORY_WAYS, MODEM, MODEM_IDS, PROMPT, RIGHT, RIGHT_TRIPLES,
    STATEMENT, TAB_ORDER, WRONG, boxAndPicks, captionsCut, disagreement, optionId, pageUrl, retranslateCaptions, translateCaptions } from './browser.mjs';
import { startWebKit } from './webdriver.mjs';

let browser;
let work;
before(async () => {
    browser = await startWebKit();
    work = await mkdtemp(join(tmpdir(), 'quiz-webkit-'));
});
after(async () => {
    await browser?.close();
    await rm(work, { recursive: true, force: true });
});

// What the page shows: the box's text, the checked options, the live
// region (less the no-break space that every other announcement ends in),
// the focus, and whether the form flows.
const shown = async () => ({ ...await browser.run(boxAndPicks), ...await browser.run((announcer) => ({
    announced: document.getElementById(announcer).textContent.replace(/\u00a0$/, ''),
    focused: document.activeElement.id,
    flowing: getComputedStyle(document.querySelector('label')).position === 'static',
}), ANNOUNCER) });

// The page opened anew at a window's size (or in frame `frame` of the page
// opened), once its core runs (the page before it marked, so that it is not
// taken for the new one).
async function open(url = pageUrl, [width, height] = [800, 600], frame = undefined) {
    await browser.setWindowSize(width, height);
    await browser.run(() => { window.left = true; });
    await browser.goto(url);
    if (frame !== undefined) {
        await browser.until('loaded its frame', () => !window.left && document.readyState === 'complete');
        await browser.toFrame(frame);
    }
    await browser.until('started the core', () => !window.left && performance.getEntriesByName('quiz-ready').length > 0);
}

async function pick(captions) {
    for (const caption of captions) await browser.click(optionId(caption));
}

test('opens from its file with no request made, drawn, the box focused and nothing picked', async () => {
    await open();
    const seen = await shown();
    assert.equal(seen.text, STATEMENT);
    assert.deepEqual([seen.checked, seen.announced, seen.focused], [[], '', BOX]);
    const loaded = await browser.run(() => ({
        requests: performance.getEntriesByType('resource').map((entry) => entry.name),
        painted: performance.getEntriesByType('paint').map((entry) => entry.name),
    }));
    assert.deepEqual(loaded.requests, [], 'nothing fetched: the page needs no network');
    assert.ok(loaded.painted.includes('first-contentful-paint'), String(loaded.painted));
});

describe('judging and clearing', () => {
    for (const [captions, paragraph] of RIGHT_TRIPLES) {
        test(`${captions.join(' + ')} is right, and the live region says so`, async () => {
            await open();
            await pick(captions);
            await browser.click(CHECK_ID);
            const seen = await shown();
            assert.equal(seen.text, `${RIGHT}\n${paragraph}`);
            assert.equal(seen.announced, RIGHT);
        });
    }

    test(`"${CLEAR}" unchecks everything and prompts; "${CHECK}" then finds nothing picked`, async () => {
        await open();
        await pick(MODEM);
        await browser.click(CLEAR_ID);
        const cleared = await shown();
        assert.deepEqual([cleared.text, cleared.checked, cleared.announced], [PROMPT, [], PROMPT]);
        await browser.click(CHECK_ID);
        const judged = await shown();
        assert.deepEqual([judged.text, judged.announced], [WRONG, WRONG]);
    });
});

describe('the keyboard', () => {
    test('Tab and Shift+Tab visit every control in the design order', async () => {
        await open();
        const forward = [(await shown()).focused];
        for (let i = 1; i < TAB_ORDER.length; ++i) {
            await browser.keys('Tab');
            forward.push((await shown()).focused);
        }
        assert.deepEqual(forward, TAB_ORDER);
        const backward = [];
        for (let i = 1; i < TAB_ORDER.length; ++i) {
            await browser.keys(['Shift', 'Tab']);
            backward.push((await shown()).focused);
        }
        assert.deepEqual(backward, TAB_ORDER.slice(0, -1).reverse());
        assert.deepEqual((await shown()).checked, [], 'Tab picks nothing');
    });

    test('the arrows go round the rows of each frame, checking the button reached', async () => {
        await open();
        for (const [from, key, to] of ARROWS) {
            await browser.run((id) => document.getElementById(id).focus(), from);
            await browser.keys(key);
            const seen = await shown();
            assert.deepEqual([seen.focused, seen.checked.filter((id) => id.startsWith(to.slice(0, 8)))], [to, [to]],
                `${key} from ${from}`);
        }
        assert.equal((await shown()).announced, '', 'an arrow announces nothing');
    });
});

describe('the layouts', () => {
    test('an 800 x 600 window shows the window, its face loaded', async () => {
        await open();
        await browser.until('loaded its face', () => document.fonts.status === 'loaded');
        assert.equal((await shown()).flowing, false);
    });

    // WebKitGTK's window is no narrower than some 450 px: the phone is a
    // frame of a phone's size, whose page lays itself out as on a phone.
    test('a phone\'s size: the flowing layout, rows and buttons a finger can hit, no sideways scrolling', async () => {
        const phone = join(work, 'phone.html');
        await writeFile(phone, `<!DOCTYPE html><meta charset="utf-8"><iframe src="${pageUrl}" width="360" height="740"></iframe>`);
        await open(pathToFileURL(phone).href, [800, 900], 0);
        try {
            const seen = await browser.run(() => ({
                width: window.innerWidth,
                page: document.documentElement.scrollWidth,
                screen: document.documentElement.clientWidth,
                flowing: getComputedStyle(document.querySelector('label')).position === 'static',
                small: [...document.querySelectorAll('label, button')]
                    .filter((e) => e.getBoundingClientRect().height < 44).map((e) => e.textContent),
            }));
            assert.equal(seen.width, 360);
            assert.ok(seen.flowing, 'the flowing layout');
            assert.deepEqual(seen.small, [], 'every row and button at least 44 px high');
            assert.ok(seen.page <= seen.screen, `no sideways scrolling: ${seen.page} > ${seen.screen}`);
        } finally {
            await browser.toTop();
        }
    });
});

// The box and the picks as the browser puts them back, after a right triple
// and a judgement: Back from another page, Forward to the quiz again, a
// reload. A verdict shown is the one "Изведи" gives for the picks shown.
describe('through the browser\'s history', () => {
    let other;
    before(async () => {
        other = join(work, 'other.html');
        await writeFile(other, '<!DOCTYPE html><meta charset="utf-8"><title>other</title><p>another page');
    });
    const toOther = async () => {
        await browser.goto(pathToFileURL(other).href);
        await browser.until('showed the other page', () => document.title === 'other');
    };
    // The driver's Back and Forward return at once: the test waits for the
    // quiz once it is back, and Forward first for the page that Back brought.
    const steps = {
        toOther,
        back: () => browser.back(),
        async forward() {
            await browser.until('went back', () => document.title === 'other');
            await browser.forward();
        },
        async reload() {
            await browser.run(() => { window.left = true; });
            await browser.refresh();
            await browser.until('reloaded', () => !window.left);
        },
    };
    for (const [way, start, go] of HISTORY_WAYS) {
        test(`after ${way}, the picks and the box agree`, async () => {
            await start(steps);
            await open();
            await pick(MODEM);
            await browser.click(CHECK_ID);
            await go(steps);
            await browser.until('showed the quiz again', () => document.title !== 'other'
                && performance.getEntriesByName('quiz-ready').length > 0 && document.readyState === 'complete');
            const back = await browser.run(boxAndPicks);
            await browser.click(CHECK_ID);
            const judged = await browser.run(boxAndPicks);
            assert.equal(disagreement(back, judged, MODEM_IDS), '');
        });
    }
});

test('captions are whole, and once rewritten by a page translator too', async () => {
    await open();
    await browser.until('loaded its face', () => document.fonts.status === 'loaded');
    assert.deepEqual(await browser.run(captionsCut), []);
    await browser.run(translateCaptions);
    assert.deepEqual(await browser.run(captionsCut), []);
});

for (const [where, inside] of [['in place', false], ['inside the elements it wrapped them in', true]]) {
    test(`captions whose words a page translator rewrites ${where} are whole`, async () => {
        await open();
        await browser.run(retranslateCaptions, inside);
        assert.deepEqual(await browser.run(captionsCut), []);
    });
}
