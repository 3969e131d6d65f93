// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in Chromium, opened from its file as a learner opens it: the
// quiz's texts and verdicts, the keyboard, the screen reader's view, the
// design's boxes, a phone's screen, and no network.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { ANNOUNCER, ARROWS, BOX, CHECK, CHECK_ID, CLEAR, CLEAR_ID, FORM, MODEM, PROMPT, RIGHT, RIGHT_TRIPLES, STATEMENT, TAB_ORDER, WRONG, announced,
    captionsCut, command, design, launch, openPage, option, outputText, pagePath, rightVerdict } from './browser.mjs';

const TITLE = design.title;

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
        assert.equal(await outputText(page), STATEMENT);
        assert.equal(await page.evaluate(() => document.activeElement.id), BOX);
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
    for (const [captions, paragraph] of RIGHT_TRIPLES) {
        test(`${captions.join(' + ')} is right and shows its paragraph`, async () => {
            const page = await fresh();
            await pick(page, captions);
            await command(page, CHECK).click();
            const text = await outputText(page);
            assert.equal(text, `${RIGHT}\n${paragraph}`);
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
        assert.equal(await outputText(page), rightVerdict(MODEM));
    });

    test('clearing unchecks everything, prompts, and forgets the picks', async () => {
        const page = await fresh();
        await pick(page, MODEM);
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
        await option(page, 'ppm').focus();
        await page.keyboard.press('ArrowUp'); // bps
        await option(page, 'Скенер').focus();
        await page.keyboard.press('ArrowUp'); // Процесор
        await page.keyboard.press('ArrowUp'); // Принтер
        await page.keyboard.press('ArrowUp'); // Монитор
        await page.keyboard.press('ArrowUp'); // Модем
        await option(page, 'Скорост на трансфер').focus();
        await page.keyboard.press('Space');
        assert.equal(await announced(page), '', 'a pick announces nothing');
        await command(page, CHECK).focus();
        await page.keyboard.press('Enter');
        assert.equal(await outputText(page), rightVerdict(MODEM));
        assert.equal(await announced(page), RIGHT);
        assert.equal(await focused(page), CHECK_ID);
        await page.keyboard.press('Tab');
        await page.keyboard.press('Space');
        assert.equal(await outputText(page), PROMPT);
        assert.equal(await announced(page), PROMPT);
        assert.equal(await focused(page), CLEAR_ID);
        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('Space');
        assert.equal(await outputText(page), WRONG);
        assert.equal(await announced(page), WRONG);
    });
});

test('the output box can be selected and copied but never changed', async () => {
    const { page } = await openPage(browser, undefined, { permissions: ['clipboard-read', 'clipboard-write'] });
    const box = page.locator(`#${BOX}`);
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
    // The design's boxes in CSS pixels, in the form; an option button's is
    // its row's, in the screen order.
    const rgb = (colour) => `rgb(${colour.join(', ')})`;
    const { form, label, text } = design;
    const boxes = [
        [form.name, form.box, rgb(form.colour)],
        [label.name, label.box, rgb(label.colour)],
        ...design.commands.map((c) => [c.name, c.box, rgb(c.colour)]),
        [text.name, text.box, null],
        ...design.frames.map((f) => [f.name, f.box, null]),
        ...design.frames.flatMap((f) => f.options.map((o) => [o.rowName, o.box, rgb(f.optionColour)])),
    ];
    const measured = await page.evaluate(([form, ids]) => {
        const origin = document.getElementById(form).getBoundingClientRect();
        return ids.map((id) => {
            const element = document.getElementById(id);
            const r = element.getBoundingClientRect();
            return [[r.left - origin.left, r.top - origin.top, r.width, r.height],
                getComputedStyle(element).backgroundColor];
        });
    }, [FORM, boxes.map(([id]) => id)]);
    boxes.forEach(([id, box, colour], i) => {
        assert.deepEqual(measured[i][0], box, id);
        if (colour) assert.equal(measured[i][1], colour, id);
    });
    assert.equal(boxes.length, 1 + 1 + 2 + 1 + 3 + 18);
    // One regular 12 pt serif face, Times New Roman's metrics, for every text.
    const fonts = await page.evaluate(([form, announcer]) => [...document.querySelectorAll(`#${form} *`)]
        .filter((e) => !e.hidden && e.id !== announcer)
        .map((e) => { const s = getComputedStyle(e); return `${s.fontFamily}/${s.fontSize}/${s.fontWeight}/${s.fontStyle}`; }), [FORM, ANNOUNCER]);
    assert.deepEqual([...new Set(fonts)], [`"${form.fontFamily}", serif/${form.fontPixels}px/${form.fontWeight}/normal`]);
    assert.equal(form.fontPixels, 16, '12 pt');
    assert.ok(await page.evaluate((face) => document.fonts.check(face), `${form.fontPixels}px "${form.fontFamily}"`));
    // Every caption whole.
    assert.deepEqual(await page.evaluate(captionsCut), []);
});

test('on a phone the page reflows to the width, and taps judge', async () => {
    const page = await fresh(undefined, { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    const size = await page.evaluate((form) => ({
        page: document.documentElement.scrollWidth,
        screen: document.documentElement.clientWidth,
        form: document.getElementById(form).getBoundingClientRect().width,
    }), FORM);
    assert.ok(size.page <= size.screen, `no horizontal scrolling: ${JSON.stringify(size)}`);
    assert.ok(Math.abs(size.form - 360) < 1, `the page fills the width: ${size.form}`);
    for (const caption of MODEM) await option(page, caption).tap();
    await command(page, CHECK).tap();
    assert.equal(await outputText(page), rightVerdict(MODEM));
});

test('on a wide screen the window stands at its own size', async () => {
    const page = await fresh(undefined, { viewport: { width: 1280, height: 800 } });
    const width = await page.evaluate((form) => document.getElementById(form).getBoundingClientRect().width, FORM);
    assert.equal(width, design.form.box[2]);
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
        const [printer] = RIGHT_TRIPLES[5];
        await pick(page, printer);
        await command(page, CHECK).click();
        assert.equal(await outputText(page), rightVerdict(printer));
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
