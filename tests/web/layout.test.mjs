// SPDX-License-Identifier: GPL-3.0-or-later
// The page's layouts in Chromium: the window's own where it fits and a mouse
// points, drawn as its committed picture; the flowing one on touch screens,
// narrow or zoomed windows and larger text, sized for fingers; the printout;
// and the accessibility audit of both.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { BOX, CHECK, CLEAR_ID, FORM, RIGHT, RIGHT_TRIPLES, captionsCut, command, design, launch, newContext, openPage, option, optionId,
    outputText, pageUrl, pixelsOf } from './browser.mjs';

const run = promisify(execFile);
const REFERENCE = fileURLToPath(new URL('../../docs/screenshot-web.png', import.meta.url));

const DESKTOP = { viewport: { width: 1280, height: 800 } };
const PHONE = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const TABLET = { viewport: { width: 1024, height: 768 }, isMobile: true, hasTouch: true };
// 400 % of a 1280 x 800 window.
const ZOOMED = { viewport: { width: 320, height: 200 }, deviceScaleFactor: 4 };
// The browser's default text size at 200 %.
const largeText = async (page, context) => {
    const session = await context.newCDPSession(page);
    await session.send('Page.setFontSizes', { fontSizes: { standard: 32, fixed: 26 } });
};

let browser;
let work;
before(async () => {
    browser = await launch();
    work = await mkdtemp(join(tmpdir(), 'quiz-layout-'));
});
after(async () => {
    await browser.close();
    await rm(work, { recursive: true, force: true });
});

async function fresh(options, prepare) {
    return (await openPage(browser, undefined, options, prepare)).page;
}

// What the learner sees of the layout: the boxes of the option rows (each
// with its caption), the push buttons and every control, the text sizes,
// the captions cut off (`captionsCut`), and the page's width against the
// screen's.
const measure = async (page) => ({ ...await page.evaluate((formId) => {
    const box = (element) => {
        const r = element.getBoundingClientRect();
        return { id: element.id || element.textContent.trim(), left: r.left, top: r.top, right: r.right, bottom: r.bottom,
            width: r.width, height: r.height };
    };
    const form = document.getElementById(formId);
    const texts = [...form.querySelectorAll('h1, legend, label, button, textarea')];
    return {
        targets: [...form.querySelectorAll('label, button')].map(box),
        controls: [...form.querySelectorAll('input, button, textarea')].map(box),
        smallText: texts.filter((e) => parseFloat(getComputedStyle(e).fontSize) < 16).map((e) => e.textContent),
        pageWidth: document.documentElement.scrollWidth,
        pageHeight: document.documentElement.scrollHeight,
        screenHeight: document.documentElement.clientHeight,
        screenWidth: document.documentElement.clientWidth,
        frameTops: [...form.querySelectorAll('fieldset')].map((f) => f.getBoundingClientRect().top),
        formWidth: form.getBoundingClientRect().width,
        reflowed: getComputedStyle(form.querySelector('label')).position === 'static',
    };
}, FORM), clipped: await page.evaluate(captionsCut) });

const overlapping = (boxes) => boxes.flatMap((a, i) => boxes.slice(i + 1)
    .filter((b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5
        && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5)
    .map((b) => `${a.id} / ${b.id}`));

// WCAG's contrast ratio of two CSS colours, rgb(...) as computed.
function contrast(a, b) {
    const luminance = (colour) => {
        const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
            const v = Number(c) / 255;
            return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [lighter, darker] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (lighter + 0.05) / (darker + 0.05);
}

const centre = (b) => [(b.left + b.right) / 2, (b.top + b.bottom) / 2];

// Waits for the next click that `input` gives the page.
async function clickFrom(page, input) {
    await page.evaluate(() => {
        window.clicked = new Promise((resolve) => document.addEventListener('click', resolve, { once: true, capture: true }));
    });
    await input();
    await page.evaluate(() => window.clicked.then(() => {}));
}

// A tap as a finger gives it, with the size of its touch (Chromium's touch
// adjustment then picks the target that the finger covers best).
async function fingerTap(page, context, x, y, radius) {
    const session = await context.newCDPSession(page);
    const touchPoints = [{ x, y, radiusX: radius, radiusY: radius, force: 1 }];
    await clickFrom(page, async () => {
        await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
        await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    });
    await session.detach();
}

describe('on a touch screen', () => {
    const DEVICES = [
        ['a 360 x 740 phone', PHONE, 'stacked'],
        ['a 1024 x 768 tablet', TABLET, 'side by side'],
    ];
    for (const [name, device, frames] of DEVICES) {
        test(`${name}: targets a finger can hit, text of 16 px, no sideways scrolling, frames ${frames}`, async () => {
            const page = await fresh(device);
            const seen = await measure(page);
            assert.ok(seen.reflowed, 'the flowing layout');
            const small = seen.targets.filter((t) => t.width < 44 || t.height < 44);
            assert.deepEqual(small, [], 'every option row and button at least 44 x 44');
            assert.equal(seen.targets.length, 20);
            assert.deepEqual(overlapping(seen.targets), []);
            assert.deepEqual(seen.smallText, []);
            assert.deepEqual(seen.clipped, []);
            assert.ok(seen.pageWidth <= seen.screenWidth, `no horizontal scrolling: ${seen.pageWidth} > ${seen.screenWidth}`);
            assert.ok(seen.pageHeight <= seen.screenHeight, `no scrolling for nothing: ${seen.pageHeight} > ${seen.screenHeight}`);
            const level = new Set(seen.frameTops).size === 1;
            assert.equal(level ? 'side by side' : 'stacked', frames, String(seen.frameTops));
            if (frames === 'side by side') assert.ok(seen.formWidth > 0.9 * device.viewport.width, 'the layout uses the screen');
        });

        test(`${name}: a tap at the centre of each option picks it`, async () => {
            const page = await fresh(device);
            const rows = await page.locator(`#${FORM} label`).evaluateAll((labels) => labels.map((l) => l.id));
            for (const row of rows) {
                await page.locator(`#${row}`).scrollIntoViewIfNeeded();
                const b = await page.locator(`#${row}`).boundingBox();
                await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
                assert.ok(await page.locator(`#${row} input`).isChecked(), row);
            }
        });

        test(`${name}: a finger's tap 15 px above or below a row's middle picks that row, a click between rows nothing`, async () => {
            const { page, context } = await openPage(browser, undefined, device);
            const checked = () => page.locator('input[type=radio]:checked').evaluateAll((radios) => radios.map((r) => r.closest('label').id));
            const rows = await page.locator(`#${FORM} label`).evaluateAll((labels) => labels.map((l) => l.id));
            const missed = [];
            for (const row of rows) {
                await page.locator(`#${row}`).scrollIntoViewIfNeeded();
                const b = await page.locator(`#${row}`).boundingBox();
                for (const dy of [-15, 15]) {
                    // A fingertip's touch, 10 mm across.
                    await fingerTap(page, context, b.x + b.width / 2, b.y + b.height / 2 + dy, 19);
                    const picked = await checked();
                    if (picked.join() !== row) missed.push(`${row} ${dy > 0 ? 'below' : 'above'}: ${picked}`);
                    await page.evaluate(() => { for (const r of document.querySelectorAll('input:checked')) r.checked = false; });
                }
            }
            assert.deepEqual(missed, []);
            // Midway between two rows, one above the other, a click picks
            // neither (a tap there, however small, is Chromium's to adjust to
            // the nearer row).
            const hardware = `#${design.frames[1].name}`;
            await page.locator(hardware).scrollIntoViewIfNeeded();
            const [upper, lower] = await page.locator(`${hardware} label`).evaluateAll((labels) => labels.slice(0, 2)
                .map((l) => l.getBoundingClientRect().toJSON()));
            assert.ok(lower.top - upper.bottom >= 8, `rows 8 px apart: ${lower.top - upper.bottom}`);
            await clickFrom(page, () => page.mouse.click(upper.left + upper.width / 2, (upper.bottom + lower.top) / 2));
            assert.deepEqual(await checked(), []);
        });

        test(`${name}: the six right triples by taps`, async () => {
            const page = await fresh(device);
            const tap = async (locator) => {
                await locator.scrollIntoViewIfNeeded();
                const [x, y] = centre(await locator.evaluate((e) => e.closest('label, button').getBoundingClientRect().toJSON()));
                await page.touchscreen.tap(x, y);
            };
            for (const [captions, paragraph] of RIGHT_TRIPLES) {
                for (const caption of captions) await tap(option(page, caption));
                await tap(command(page, CHECK));
                assert.equal(await outputText(page), `${RIGHT}\n${paragraph}`, captions.join(' + '));
            }
        });
    }
});

describe('zoomed and with larger text', () => {
    // A face that measures wider than the page's own, as a learner's own
    // font setting may give: by this much a letter, from the start (once the
    // page's body begins, after the page's own style).
    const widerFace = (spacing) => async (page) => {
        await page.addInitScript((wider) => new MutationObserver((records, observer) => {
            if (!document.body) return;
            observer.disconnect();
            document.head.insertAdjacentHTML('beforeend', `<style>body * { letter-spacing: ${wider}; }</style>`);
        }).observe(document, { childList: true, subtree: true }), spacing);
    };
    const CASES = [
        ['400 % zoom of a 1280 x 800 window', ZOOMED, undefined, true, '16px'],
        ['a 200 % default text size, 1280 x 800', DESKTOP, largeText, false, '32px'],
        ['a 200 % default text size, 1024 x 768', { viewport: { width: 1024, height: 768 } }, largeText, true, '32px'],
        ['a wider face, 1280 x 800', { ...DESKTOP, bypassCSP: true }, widerFace('0.15em'), true, '16px'],
        // Wider only by a pixel a letter, which the tightest captions lack.
        ['a face a little wider, 1280 x 800', { ...DESKTOP, bypassCSP: true }, widerFace('1px'), true, '16px'],
    ];
    for (const [name, options, prepare, reflowed, textSize] of CASES) {
        test(`${name}: no caption cut off, no control over another, no sideways scrolling`, async () => {
            const page = await fresh(options, prepare);
            const seen = await measure(page);
            assert.deepEqual(seen.clipped, []);
            assert.equal(seen.reflowed, reflowed, reflowed ? 'the flowing layout' : 'the window, larger');
            assert.deepEqual(overlapping(seen.controls), []);
            assert.ok(seen.pageWidth <= seen.screenWidth, `no horizontal scrolling: ${seen.pageWidth} > ${seen.screenWidth}`);
            const size = await page.evaluate(() => getComputedStyle(document.querySelector('label')).fontSize);
            assert.equal(size, textSize);
        });
    }

    test('a minimum font size of 24 at 1280 x 800: the flowing layout, no caption cut off', async () => {
        // The browser's own setting, in a profile of its own.
        const profile = join(work, 'minimum-font');
        await mkdir(join(profile, 'Default'), { recursive: true });
        await writeFile(join(profile, 'Default', 'Preferences'),
            JSON.stringify({ webkit: { webprefs: { minimum_font_size: 24, minimum_logical_font_size: 24 } } }));
        const context = await chromium.launchPersistentContext(profile, { executablePath: process.env.QUIZ_CHROMIUM, ...DESKTOP });
        try {
            const page = await context.newPage();
            await page.goto(pageUrl);
            await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
            const seen = await measure(page);
            assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('label')).fontSize), '24px');
            assert.ok(seen.reflowed, 'the flowing layout');
            assert.deepEqual(seen.clipped, []);
            assert.deepEqual(overlapping(seen.controls), []);
        } finally {
            await context.close();
        }
    });

    test('the layout refits when the window is resized or a phone turns', async () => {
        const page = await fresh(DESKTOP);
        const widths = [];
        for (const [width, height, reflowed] of [[1280, 800, false], [500, 800, true], [1280, 800, false]]) {
            await page.setViewportSize({ width, height });
            const seen = await measure(page);
            assert.equal(seen.reflowed, reflowed, `${width} px`);
            assert.ok(seen.pageWidth <= seen.screenWidth, `${width} px: no horizontal scrolling`);
            widths.push(seen.formWidth);
        }
        const own = design.form.box[2];
        assert.deepEqual(widths, [own, 500, own]);
        const phone = await fresh(PHONE);
        const tops = [];
        for (const [width, height] of [[360, 740], [740, 360], [360, 740]]) {
            await phone.setViewportSize({ width, height });
            tops.push(new Set((await measure(phone)).frameTops).size);
        }
        assert.deepEqual(tops, [3, 1, 3], 'stacked frames upright, side by side turned');
    });
});

describe('the window layout', () => {
    test('is drawn as its committed picture, after a right answer', async () => {
        const page = await fresh({ viewport: { width: 800, height: 600 } });
        for (const caption of RIGHT_TRIPLES[3][0]) await option(page, caption).click();
        await command(page, CHECK).click();
        await page.evaluate(() => document.fonts.ready.then(() => new Promise(requestAnimationFrame)));
        const picture = await page.locator(`#${FORM}`).screenshot({ animations: 'disabled', caret: 'hide' });
        const reference = await readFile(REFERENCE).catch(() => null);
        // Pixels more than 10 % away from the reference's colour, at most a few.
        let differing = 'no reference';
        if (reference) {
            const [x, y] = [await pixelsOf(page, picture), await pixelsOf(page, reference)];
            differing = `a size of ${x.width} x ${x.height} against ${y.width} x ${y.height}`;
            if (x.width === y.width && x.height === y.height) {
                differing = 0;
                for (let i = 0; i < x.data.length; i += 4) {
                    if ([0, 1, 2].some((c) => Math.abs(x.data[i + c] - y.data[i + c]) > 25)) ++differing;
                }
            }
        }
        const written = join(process.env.QUIZ_PICTURE_DIR ?? tmpdir(), 'screenshot-web.png');
        if (differing !== 0) await writeFile(written, picture);
        assert.ok(typeof differing === 'number' && differing <= 40,
            `the picture differs from docs/screenshot-web.png in ${differing} pixels (at most 40 may); the new ` +
            `one is ${written}. A change meant to alter it commits the new one ` +
            '(QUIZ_PICTURE_DIR=$PWD/docs ctest --test-dir build/web -R web_layout).');
    });

    test('three picks, one in each frame, all stay checked', async () => {
        const page = await fresh(DESKTOP);
        const picks = ['ppm', 'Монитор', 'Разрядност'];
        for (const caption of picks) await option(page, caption).click();
        const checked = await page.locator('input[type=radio]:checked').evaluateAll((radios) => radios.map((r) => r.id));
        assert.deepEqual(checked, picks.map(optionId));
    });

    for (const [from, key] of [[CLEAR_ID, 'Tab'], [BOX, 'Shift+Tab']]) {
        test(`${key} from ${from}, at an end of the tab order, goes on out of the page`, async () => {
            const page = await fresh(DESKTOP);
            await page.locator(`#${from}`).focus();
            await page.keyboard.press(key);
            assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BODY');
        });
    }

    test('the box shows whole lines of the window, and a cue while more text follows', async () => {
        const page = await fresh(DESKTOP);
        const box = page.locator(`#${BOX}`);
        const lines = () => box.evaluate((b) => {
            const s = getComputedStyle(b);
            return (b.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom)) / parseFloat(s.lineHeight);
        });
        assert.equal(await box.evaluate((b) => getComputedStyle(b).lineHeight), `${design.text.linePitch}px`, 'the window\'s line pitch');
        assert.equal(await lines(), 6);
        const cue = () => box.evaluate((b) => b.classList.contains('more') && getComputedStyle(b).backgroundImage !== 'none');
        assert.ok(await cue(), 'the statement goes on below');
        // In the form as it arrives, before any script has run.
        const bare = await newContext(browser, { ...DESKTOP, javaScriptEnabled: false });
        const arrived = await bare.newPage();
        await arrived.goto(pageUrl);
        assert.ok(await arrived.locator(`#${BOX}`).evaluate((b) => b.classList.contains('more') && getComputedStyle(b).backgroundImage !== 'none'),
            'the cue in the markup');
        await bare.close();
        await box.evaluate((b) => { b.scrollTop = b.scrollHeight; });
        await page.waitForFunction((box) => !document.getElementById(box).classList.contains('more'), BOX);
        await command(page, CHECK).click(); // nothing picked: one short line
        await page.evaluate(() => new Promise(requestAnimationFrame));
        assert.equal(await cue(), false, 'a verdict of one line');
        for (const caption of RIGHT_TRIPLES[0][0]) await option(page, caption).click();
        await command(page, CHECK).click();
        await page.waitForFunction((box) => document.getElementById(box).classList.contains('more'), BOX);
    });
});

test('a printout after a right answer is one A4 page with the whole paragraph, in a browser that cannot size a box to its text', async () => {
    // What a browser without field-sizing has.
    const page = await fresh({ ...DESKTOP, bypassCSP: true });
    await page.addStyleTag({ content: '* { field-sizing: fixed !important; }' });
    const [captions] = RIGHT_TRIPLES[0];
    for (const caption of captions) await option(page, caption).click();
    await command(page, CHECK).click();
    const text = await outputText(page);
    const pdf = join(work, 'printout.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    const info = (await run('pdfinfo', [pdf])).stdout;
    assert.match(info, /^Pages: +1$/m);
    const printed = (await run('pdftotext', ['-layout', pdf, '-'])).stdout;
    const words = (t) => t.split(/\s+/).filter(Boolean).join(' ');
    assert.ok(words(printed).includes(words(text)), printed);
    // In its colours, without the browser's "background graphics": the green button.
    const png = join(work, 'printout');
    await run('pdftoppm', ['-r', '48', '-png', '-singlefile', pdf, png]);
    const { data } = await pixelsOf(page, await readFile(`${png}.png`));
    let green = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] < 40 && data[i + 1] > 215 && data[i + 2] < 40) ++green;
    assert.ok(green > 200, `green pixels: ${green}`);
});

describe('forced colours in Chromium', () => {
    for (const [name, device] of [['the window', DESKTOP], ['a phone', PHONE]]) {
        test(`${name}: the box in the forced colours, legible, with its cue while more text follows`, async () => {
            const { page } = await openPage(browser, undefined, device);
            await page.emulateMedia({ forcedColors: 'active', colorScheme: 'dark' });
            const box = page.locator(`#${BOX}`);
            const style = () => box.evaluate((b) => {
                const s = getComputedStyle(b);
                return { color: s.color, background: s.backgroundColor, cue: s.borderBottomStyle };
            });
            const seen = await style();
            assert.ok(contrast(seen.color, seen.background) >= 4.5, JSON.stringify(seen));
            assert.equal(seen.cue, 'double', 'the cue: the statement goes on below');
            await box.evaluate((b) => { b.scrollTop = b.scrollHeight; });
            await page.waitForFunction((box) => !document.getElementById(box).classList.contains('more'), BOX);
            assert.notEqual((await style()).cue, 'double');
        });
    }
});

describe('focus rings', () => {
    test('in the window, an option\'s ring is whole and stands out from its row', async () => {
        const page = await fresh(DESKTOP);
        // From the keyboard, so that the ring shows: Монитор, a row with one above it.
        await option(page, 'Модем').focus();
        await page.keyboard.press('ArrowDown');
        const radio = await option(page, 'Монитор').boundingBox();
        const ring = await option(page, 'Монитор').evaluate((r) => {
            const s = getComputedStyle(r);
            return { style: s.outlineStyle, width: parseFloat(s.outlineWidth), offset: parseFloat(s.outlineOffset), colour: s.outlineColor,
                row: getComputedStyle(r.closest('label')).backgroundColor };
        });
        assert.ok(contrast(ring.colour, ring.row) >= 3, JSON.stringify(ring));
        // The ring's middle, all round the button, in the ring's colour.
        const reach = ring.offset + ring.width / 2;
        const picture = await pixelsOf(page, await page.screenshot({ clip: { x: 0, y: 0, width: 800, height: 600 } }));
        const dark = (x, y) => {
            const i = (Math.floor(y) * picture.width + Math.floor(x)) * 4;
            return picture.data[i] + picture.data[i + 1] + picture.data[i + 2] < 150;
        };
        const [left, top, right, bottom] = [radio.x - reach, radio.y - reach, radio.x + radio.width + reach, radio.y + radio.height + reach];
        const middle = [(left + right) / 2, (top + bottom) / 2];
        assert.deepEqual([dark(left, middle[1]), dark(middle[0], top), dark(right - 1, middle[1]), dark(middle[0], bottom - 1)],
            [true, true, true, true], 'the ring\'s left, top, right and bottom');
    });

    test('on a touch phone nothing has the focus at start', async () => {
        const page = await fresh(PHONE);
        assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BODY');
    });
});

test('the browser tab shows the program\'s icon, from a data: URL', async () => {
    const page = await fresh(DESKTOP);
    const icon = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="icon"]');
        const image = new Image();
        image.src = link.href;
        await image.decode();
        return { scheme: link.href.slice(0, 22), size: [image.naturalWidth, image.naturalHeight] };
    });
    assert.deepEqual(icon, { scheme: 'data:image/png;base64,', size: [32, 32] });
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    assert.match(policy, /; img-src data:;/);
});

test('an accessibility audit at WCAG 2.2 A and AA: nothing in the flowing layout, only target sizes in the window', async () => {
    const axe = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const LAYOUTS = [['phone', PHONE, []], ['tablet', TABLET, []], ['window', DESKTOP, ['target-size']]];
    for (const [name, device, allowed] of LAYOUTS) {
        for (const state of ['start', 'judged']) {
            // The audit's own script goes in past the page's policy.
            const page = await fresh({ ...device, bypassCSP: true });
            if (state === 'judged') {
                for (const caption of RIGHT_TRIPLES[3][0]) await option(page, caption).click();
                await command(page, CHECK).click();
            }
            await page.addScriptTag({ content: axe });
            const result = await page.evaluate(() => window.axe.run(document, {
                runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
            }));
            const violations = result.violations.filter((v) => !allowed.includes(v.id))
                .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
            assert.deepEqual(violations, [], `${name}, ${state}`);
            assert.ok(result.passes.some((p) => p.id === 'target-size') || allowed.length > 0,
                `${name}, ${state}: the target sizes were checked`);
        }
    }
});
