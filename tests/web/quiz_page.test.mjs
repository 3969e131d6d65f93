// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in Chromium, opened from its file as a learner opens it: the
// quiz's texts and verdicts, the keyboard, the screen reader's view, the
// design's boxes, a phone's screen, and no network.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { ARROWS, CHECK, CLEAR, PROMPT, RIGHT, RIGHT_TRIPLES, TAB_ORDER, WRONG, announced, command, launch, openPage, option,
    outputText, pagePath } from './browser.mjs';

const TITLE = 'ИТ - параметри на храдуер и периферни устройства';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function fresh(url, options) {
    const opened = await openPage(browser, url, options);
    return opened.page;
}

async function pick(page, captions) {
    for (const caption of captions) await option(page, caption).click();
}

describe('the page as it opens', () => {
    test('shows the window: title, language, statement, focus, nothing picked', async () => {
        const { page, errors } = await openPage(browser);
        // The title alone, or after the publisher's address when the build gives one.
        const url = process.env.QUIZ_PUBLISHER_URL ?? '';
        assert.equal(await page.title(), url ? `${url} ${TITLE}` : TITLE);
        assert.equal(await page.locator('html').getAttribute('lang'), 'bg');
        assert.equal(await page.locator('html').getAttribute('translate'), 'no');
        const statement = await outputText(page);
        const lines = statement.split('\n');
        assert.equal(lines.length, 8, 'seven lines, each ending in a line break');
        assert.equal(lines[0], 'Да се реализира проект осъществяващ междупредметни връзки Информационни технологии и Информатика.');
        assert.equal(lines[7], '');
        assert.equal(statement.length + 7, 694, 'the statement with CR LF line breaks');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1_0');
        assert.equal(await page.locator('input[type=radio]:checked').count(), 0);
        assert.equal(await announced(page), '');
        assert.deepEqual(errors, []);
    });

    test('names every group and control for a screen reader, and hides the list', async () => {
        const page = await fresh();
        const tree = await page.locator('body').ariaSnapshot();
        for (const name of ['Параметър - 1', 'Хардуер', 'Параметър - 2']) {
            const group = page.getByRole('group', { name, exact: true });
            assert.equal(await group.getByRole('radio').count(), 6, name);
        }
        assert.equal(await page.getByRole('heading', { name: 'ИТ - хардуер, периферни устройства' }).count(), 1);
        assert.equal(await page.getByRole('textbox', { name: 'Резултат' }).count(), 1);
        assert.equal(await page.getByRole('button').count(), 2);
        assert.ok(!/listbox|combobox|option/.test(tree), tree);
        assert.ok(!tree.includes('Шината представлява'), 'the hidden list is not read out');
        // The hardware frame in its screen order; the clicks report the answer key's indexes.
        const names = await page.getByRole('group', { name: 'Хардуер' }).getByRole('radio')
            .evaluateAll((radios) => radios.map((r) => `${r.labels[0].textContent}=${r.dataset.index}`));
        assert.deepEqual(names, ['Модем=3', 'Монитор=2', 'Принтер=5', 'Процесор=1', 'Скенер=4', 'Шина - Bus=0']);
    });
});

describe('judging', () => {
    for (const [captions, start, length] of RIGHT_TRIPLES) {
        test(`${captions.join(' + ')} is right and shows its paragraph`, async () => {
            const page = await fresh();
            await pick(page, captions);
            await command(page, CHECK).click();
            const text = await outputText(page);
            assert.ok(text.startsWith(`${RIGHT}\n${start}`), text.slice(0, 80));
            assert.equal(text.length, RIGHT.length + 1 + length);
            // Judging again shows the same, not more.
            await command(page, CHECK).click();
            assert.equal(await outputText(page), text);
            assert.equal(await announced(page), RIGHT);
        });
    }

    const wrong = [
        ['a parameter from another row', ['ppm', 'Модем', 'Скорост на трансфер']],
        ['nothing picked', []],
        ['only the hardware', ['Модем']],
        ['only the bus row of the hardware', ['Шина - Bus']],
        ['two groups of one row', ['bps', 'Модем']],
    ];
    for (const [what, captions] of wrong) {
        test(`${what} is wrong`, async () => {
            const page = await fresh();
            await pick(page, captions);
            await command(page, CHECK).click();
            assert.equal(await outputText(page), WRONG);
        });
    }

    test('the later of two picks in a group counts', async () => {
        const page = await fresh();
        await pick(page, ['ppm', 'Модем', 'Скорост на трансфер', 'bps']);
        await command(page, CHECK).click();
        assert.ok((await outputText(page)).startsWith(`${RIGHT}\nМодем`));
    });

    test('clearing unchecks everything, prompts, and forgets the picks', async () => {
        const page = await fresh();
        await pick(page, ['bps', 'Модем', 'Скорост на трансфер']);
        await command(page, CLEAR).click();
        assert.equal(await outputText(page), PROMPT);
        assert.equal(await announced(page), PROMPT);
        assert.equal(await page.locator('input[type=radio]:checked').count(), 0);
        await command(page, CHECK).click();
        assert.equal(await outputText(page), WRONG);
    });
});

describe('the keyboard', () => {
    const focused = (page) => page.evaluate(() => document.activeElement.id);

    test('Tab and Shift+Tab visit every control in the design order, and nothing is announced', async () => {
        const page = await fresh();
        const forward = [await focused(page)];
        for (let i = 1; i < TAB_ORDER.length; ++i) {
            await page.keyboard.press('Tab');
            forward.push(await focused(page));
        }
        assert.deepEqual(forward, TAB_ORDER);
        const backward = [];
        for (let i = 1; i < TAB_ORDER.length; ++i) {
            await page.keyboard.press('Shift+Tab');
            backward.push(await focused(page));
        }
        assert.deepEqual(backward, TAB_ORDER.slice(0, -1).reverse());
        assert.equal(await page.locator('input[type=radio]:checked').count(), 0, 'Tab picks nothing');
        assert.equal(await announced(page), '');
    });

    for (const [from, key, to] of ARROWS) {
        test(`${key} from ${from} checks ${to}`, async () => {
            const page = await fresh();
            await page.locator(`#${from}`).focus();
            await page.keyboard.press(key);
            assert.equal(await focused(page), to);
            assert.deepEqual(await page.locator('input[type=radio]:checked')
                .evaluateAll((radios) => radios.map((r) => r.id)), [to]);
            assert.equal(await announced(page), '', 'an arrow announces nothing');
        });
    }

    test('arrows, Space, Enter: a whole right answer from the keyboard, focus staying put', async () => {
        const page = await fresh();
        await page.locator('#Option1_5').focus(); // ppm
        await page.keyboard.press('ArrowUp'); // bps
        await page.locator('#Option2_4').focus(); // Скенер
        await page.keyboard.press('ArrowUp'); // Процесор
        await page.keyboard.press('ArrowUp'); // Принтер
        await page.keyboard.press('ArrowUp'); // Монитор
        await page.keyboard.press('ArrowUp'); // Модем
        await page.locator('#Option3_3').focus(); // Скорост на трансфер
        await page.keyboard.press('Space');
        assert.equal(await announced(page), '', 'a pick announces nothing');
        await page.locator('#Command1_0').focus();
        await page.keyboard.press('Enter');
        assert.ok((await outputText(page)).startsWith(`${RIGHT}\nМодем`));
        assert.equal(await announced(page), RIGHT);
        assert.equal(await focused(page), 'Command1_0');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Space');
        assert.equal(await outputText(page), PROMPT);
        assert.equal(await announced(page), PROMPT);
        assert.equal(await focused(page), 'Command1_1');
        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('Space');
        assert.equal(await outputText(page), WRONG);
        assert.equal(await announced(page), WRONG);
    });
});

test('the output box can be selected and copied but never changed', async () => {
    const { page } = await openPage(browser, undefined, { permissions: ['clipboard-read', 'clipboard-write'] });
    const box = page.locator('#Text1_0');
    const before = await outputText(page);
    await box.focus();
    await page.keyboard.press('Control+A');
    assert.deepEqual(await box.evaluate((b) => [b.selectionStart, b.selectionEnd]), [0, before.length]);
    await page.keyboard.press('Control+C');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), before);
    await page.keyboard.type('abc');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Delete');
    await page.keyboard.press('Control+V');
    await page.keyboard.press('Control+X');
    await page.keyboard.press('Enter');
    await box.dispatchEvent('drop');
    assert.equal(await outputText(page), before);
});

test('every control stands at its design box, in its colours', async () => {
    const page = await fresh();
    // Twips from the design; 15 twips make one CSS pixel. Option buttons are
    // given in their frame, and their rows are the screen order.
    const frames = [[120, 600, 3135, 2055], [3360, 600, 1815, 2055], [5280, 600, 3255, 2055]];
    const optionWidths = [2895, 1575, 3015];
    const rows = [[2, 5, 4, 0, 3, 1], [5, 3, 1, 0, 4, 2], [0, 2, 5, 4, 1, 3]];
    const boxes = [
        ['MainForm', [0, 0, 8670, 5505], 'rgb(192, 192, 255)'],
        ['Label1_0', [960, 0, 6975, 375], 'rgb(255, 192, 128)'],
        ['Command1_0', [240, 2760, 2055, 375], 'rgb(0, 255, 0)'],
        ['Command1_1', [6480, 3000, 2055, 375], 'rgb(255, 128, 128)'],
        ['Text1_0', [360, 3480, 7935, 1815], null],
        ...frames.map((f, slot) => [`Frame1_${slot}`, f, null]),
    ];
    const colours = ['rgb(255, 224, 192)', 'rgb(192, 255, 192)', 'rgb(192, 255, 255)'];
    for (let slot = 0; slot < 3; ++slot) {
        for (let index = 0; index < 6; ++index) {
            const [left, top] = frames[slot];
            boxes.push([`box-Option${slot + 1}_${index}`,
                [left + 120, top + 360 + 240 * rows[slot][index], optionWidths[slot], 285], colours[slot]]);
        }
    }
    const measured = await page.evaluate((ids) => {
        const origin = document.getElementById('MainForm').getBoundingClientRect();
        return ids.map((id) => {
            const element = document.getElementById(id);
            const r = element.getBoundingClientRect();
            return [[r.left - origin.left, r.top - origin.top, r.width, r.height],
                getComputedStyle(element).backgroundColor];
        });
    }, boxes.map(([id]) => id));
    boxes.forEach(([id, twips, colour], i) => {
        assert.deepEqual(measured[i][0], twips.map((t) => Math.trunc(t / 15)), id);
        if (colour) assert.equal(measured[i][1], colour, id);
    });
    // One regular 12 pt serif face, Times New Roman's metrics, for every text.
    const fonts = await page.evaluate(() => [...document.querySelectorAll('#MainForm *')]
        .filter((e) => !e.hidden && e.id !== 'announcer')
        .map((e) => { const s = getComputedStyle(e); return `${s.fontFamily}/${s.fontSize}/${s.fontWeight}/${s.fontStyle}`; }));
    assert.deepEqual([...new Set(fonts)], ['"Times New Roman", serif/16px/400/normal']);
    assert.ok(await page.evaluate(() => document.fonts.check('16px "Times New Roman"')));
    // Every caption whole: the text fits its box.
    const clipped = await page.evaluate(() => [...document.querySelectorAll('#MainForm label, #MainForm button, #MainForm h1, #MainForm legend')]
        .filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.textContent));
    assert.deepEqual(clipped, []);
});

test('on a phone the page reflows to the width, and taps judge', async () => {
    const page = await fresh(undefined, { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    const size = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        screen: document.documentElement.clientWidth,
        form: document.getElementById('MainForm').getBoundingClientRect().width,
    }));
    assert.ok(size.page <= size.screen, `no horizontal scrolling: ${JSON.stringify(size)}`);
    assert.ok(Math.abs(size.form - 360) < 1, `the page fills the width: ${size.form}`);
    for (const caption of ['bps', 'Модем', 'Скорост на трансфер']) await option(page, caption).tap();
    await command(page, CHECK).tap();
    assert.ok((await outputText(page)).startsWith(`${RIGHT}\nМодем`));
});

test('on a wide screen the window stands at its own size', async () => {
    const page = await fresh(undefined, { viewport: { width: 1280, height: 800 } });
    const width = await page.evaluate(() => document.getElementById('MainForm').getBoundingClientRect().width);
    assert.equal(width, 578);
});

test('served over HTTP it works the same', async () => {
    const html = await readFile(pagePath);
    const server = createServer((request, response) => {
        response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        response.end(html);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
        const { page, errors } = await openPage(browser, `http://127.0.0.1:${server.address().port}/`);
        await pick(page, ['ppm', 'Принтер', 'Скорост на печат']);
        await command(page, CHECK).click();
        assert.ok((await outputText(page)).startsWith(`${RIGHT}\nПринтерите`));
        assert.deepEqual(errors, []);
    } finally {
        server.close();
    }
});

test('the page refuses every connection it might try', { timeout: 60000 }, async () => {
    const requests = [];
    const server = createServer((request, response) => { requests.push(request.url); response.end('x'); });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
        const page = await fresh();
        const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
        assert.match(policy, /^default-src 'none';/);
        const target = `http://127.0.0.1:${server.address().port}`;
        const outcome = await page.evaluate(async (url) => {
            // The policy reports each refusal in an event of its own, which
            // may come after the refusal itself.
            const violations = [];
            let reported;
            const bothReported = new Promise((resolve) => { reported = resolve; });
            document.addEventListener('securitypolicyviolation', (e) => {
                violations.push(e.effectiveDirective);
                if (violations.length === 2) reported();
            });
            let fetched = 'allowed';
            try { await fetch(`${url}/fetch`); } catch { fetched = 'refused'; }
            const image = new Image();
            const loaded = await new Promise((resolve) => {
                image.onload = () => resolve('allowed');
                image.onerror = () => resolve('refused');
                image.src = `${url}/image`;
            });
            await bothReported;
            return { fetched, loaded, violations: violations.sort() };
        }, target);
        assert.deepEqual(outcome, { fetched: 'refused', loaded: 'refused', violations: ['connect-src', 'img-src'] });
        assert.deepEqual(requests, [], 'nothing reached the server');
    } finally {
        server.close();
    }
});

test('an accessibility audit at WCAG 2 A and AA finds nothing', async () => {
    const axe = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    for (const state of ['start', 'judged']) {
        // The audit's own script goes in past the page's policy.
        const page = await fresh(undefined, { bypassCSP: true });
        if (state === 'judged') {
            await pick(page, ['bps', 'Модем', 'Скорост на трансфер']);
            await command(page, CHECK).click();
        }
        await page.addScriptTag({ content: axe });
        const result = await page.evaluate(() => window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        }));
        const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
        assert.deepEqual(violations, [], state);
        assert.ok(result.passes.length > 10, `${state}: the audit ran ${result.passes.length} rules`);
    }
});
