// SPDX-License-Identifier: GPL-3.0-or-later
// The page wherever a learner may meet it: browsers without WebAssembly,
// older engines' syntax, scripts switched off, a core that cannot start, a
// course page that shows it in a frame; and the box and the live region as
// a screen reader uses them.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { ANNOUNCER, ARROWS, BOX, CHECK, CHECK_ID, CLEAR, CLEAR_ID, FORM, HISTORY_WAYS, MODEM, MODEM_IDS, NOTICE, PROMPT, RIGHT, STATEMENT, WRONG,
    announced, boxAndPicks, captionsCut, command, design, disagreement, launch, newContext, openPage, option, outputText, pagePath, pageUrl,
    retranslateCaptions, rightVerdict, TAB_ORDER, translateCaptions } from './browser.mjs';
import { inFirefox as inFirefoxOf, noFirefox } from './firefox.mjs';
import { startHost } from './host.mjs';

const html = await readFile(pagePath, 'utf8');
const elements = [...html.matchAll(/<script( type="module")?>([\s\S]*?)<\/script>/g)];
const scripts = elements.map((match) => match[2]);
// The page's wiring comes first, then the core.
const [wiring, core] = scripts;
const coreElement = elements[1]?.[0];
// What the page says where it cannot run, from the design.
const NEEDS_SCRIPTS = design.notice.text;
// In the page: clicks on the controls with these ids, as a script gives them.
const clickAll = (ids) => {
    for (const id of ids) document.getElementById(id).click();
};
// The box's text once the quiz has judged or cleared: no longer the statement.
const notStatement = (statement) => document.querySelector('textarea').value !== statement;

let browser;
let host;
let origin;
// What the server hands out by path (tests/web/host.mjs).
let served;
before(async () => {
    browser = await launch();
    host = await startHost();
    ({ served, origin } = host);
    served.set('/quiz.html', ['text/html', html]);
});
after(async () => {
    await browser.close();
    await host.close();
});

// The quiz in a frame of a host page in Firefox ESR (tests/web/firefox.mjs),
// WebAssembly off.
const inFirefox = (steps, quiz) => inFirefoxOf(host, steps, { quiz, preferences: { 'javascript.options.wasm': false } });

async function judgeModem(page) {
    for (const caption of MODEM) await option(page, caption).click();
    await command(page, CHECK).click();
    return outputText(page);
}

describe('the quiz judges without WebAssembly', () => {
    // A browser that knew no WebAssembly keyword refused the core under the
    // old policy; this one has none, and the browser refuses WebAssembly.
    test('under the page\'s policy, which names no WebAssembly or eval keyword', async () => {
        const { page, errors } = await openPage(browser);
        const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
        assert.doesNotMatch(policy, /wasm|eval/, policy);
        assert.match(policy, /script-src 'sha256-[^']+' 'sha256-[^']+';/, policy);
        const compiled = await page.evaluate(() => {
            try {
                new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
                return 'compiled';
            } catch (error) {
                return error.message;
            }
        });
        assert.match(compiled, /Content Security policy/);
        assert.equal(await judgeModem(page), rightVerdict(MODEM));
        assert.deepEqual(errors, []);
    });

    test('in Chromium started with --jitless', async () => {
        // The switch on its own leaves V8's WebAssembly on; V8's own flag is
        // what a browser without a JIT has.
        const jitless = await chromium.launch({ executablePath: process.env.QUIZ_CHROMIUM,
            args: ['--jitless', '--js-flags=--jitless'] });
        try {
            const { page, errors } = await openPage(jitless);
            assert.equal(await page.evaluate(() => typeof WebAssembly), 'undefined', 'WebAssembly is off');
            assert.equal(await judgeModem(page), rightVerdict(MODEM));
            assert.deepEqual(errors, []);
        } finally {
            await jitless.close();
        }
    });

    // A host page of the same origin picks in the frame and presses
    // "Изведи" once the frame has loaded (the core may not be ready yet), and
    // posts what the box says once the verdict is there.
    test('in Firefox ESR with javascript.options.wasm false', { skip: noFirefox }, async () => {
        const { wasm, enabled, text } = await inFirefox(`
const captions = ${JSON.stringify(MODEM)};
frame.addEventListener('load', () => {
    const quiz = frame.contentDocument;
    const judge = quiz.getElementById(${JSON.stringify(CHECK_ID)});
    for (const label of quiz.querySelectorAll('label'))
        if (captions.includes(label.textContent)) label.querySelector('input').click();
    judge.click();
    const box = quiz.getElementById(${JSON.stringify(BOX)});
    const verdict = () => {
        if (box.value === ${JSON.stringify(STATEMENT)}) return requestAnimationFrame(verdict);
        report({ wasm: typeof frame.contentWindow.WebAssembly, enabled: !judge.disabled, text: box.value });
    };
    verdict();
});`);
        assert.equal(wasm, 'undefined', 'WebAssembly is off');
        assert.ok(enabled, 'the quiz switched its controls on');
        assert.equal(text, rightVerdict(MODEM));
    });
});

test('the page\'s scripts parse as ECMAScript 2017 (Safari 12, Chrome 70, Firefox 68)', async () => {
    const { parse } = await import(pathToFileURL(process.env.QUIZ_ACORN).href);
    assert.equal(scripts.length, 2, 'the page\'s wiring and the core');
    assert.match(core, /createQuizCore/);
    assert.deepEqual(elements.map((match) => match[1] ?? 'classic'), ['classic', 'classic']);
    parse(wiring, { ecmaVersion: 2017, sourceType: 'script' });
    parse(core, { ecmaVersion: 2017, sourceType: 'script' });
    // The check itself refuses what came later, such as optional chaining.
    assert.throws(() => parse('a?.b', { ecmaVersion: 2017 }));
});

describe('a page that cannot run says so over the output box, and nothing looks alive', () => {
    const buttonsOn = (page) => page.evaluate(() => [...document.querySelectorAll('button')]
        .filter((control) => !control.disabled).map((control) => control.id));
    const controlsOn = (page) => page.evaluate(() => [...document.querySelectorAll('input, button')]
        .filter((control) => !control.disabled).map((control) => control.id));

    // The window's layout, and the flowing one of a phone; scripts switched
    // off, or a copy that lost every script (saved as one file, or pasted
    // into a course page that strips them).
    const stripped = html.replace(/<script[^>]*>[\s\S]*?<\/script>/g, '');
    const SCREENS = [['the window', { viewport: { width: 800, height: 600 } }],
        ['a phone', { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true }]];
    const CASES = SCREENS.flatMap(([screen, options]) => [
        [`with scripts off, on ${screen}`, { ...options, javaScriptEnabled: false }, '/quiz.html'],
        [`a copy without its scripts, on ${screen}`, options, '/stripped.html'],
    ]);
    for (const [what, options, path] of CASES) {
        test(what, async () => {
            served.set('/stripped.html', ['text/html', stripped]);
            const context = await newContext(browser, options);
            const page = await context.newPage();
            await page.goto(`${origin}${path}`);
            const notice = page.locator(`#${NOTICE}`);
            assert.equal(await notice.innerText(), NEEDS_SCRIPTS);
            // It stands over the box, where a verdict would appear, and is seen.
            const [box, shown] = await Promise.all([page.locator(`#${BOX}`).boundingBox(), notice.boundingBox()]);
            for (const side of ['x', 'y', 'width', 'height']) assert.ok(Math.abs(shown[side] - box[side]) < 0.5, `${side}: ${shown[side]} over ${box[side]}`);
            const topmost = await page.evaluate(({ x, y, width, height }) => document.elementFromPoint(x + width / 2, y + height / 2).id, box);
            assert.equal(topmost, NOTICE);
            assert.deepEqual(await buttonsOn(page), [], 'the buttons are greyed');
            // The box takes no typing, as the window's does not.
            await page.locator(`#${BOX}`).focus();
            await page.keyboard.type('ab');
            assert.equal(await outputText(page), STATEMENT);
        });
    }

    // A course platform that serves the page under a policy of its own, which
    // allows no script or style inside the page.
    test('served under a host\'s policy that forbids its scripts, the notice names it and the cure', async () => {
        served.set('/hosted.html', ['text/html', html, { 'content-security-policy': "default-src 'self'" }]);
        const page = await (await newContext(browser, { viewport: { width: 800, height: 600 } })).newPage();
        await page.goto(`${origin}/hosted.html`);
        const notice = page.locator(`#${NOTICE}`);
        const text = await notice.innerText();
        assert.equal(text, NEEDS_SCRIPTS);
        assert.match(text, /сайтът не го допуска с политиката си за сигурност \(Content-Security-Policy\)/);
        assert.ok(await notice.isVisible());
        assert.deepEqual(await buttonsOn(page), [], 'the buttons are greyed');
    });

    test('with its scripts, the notice goes and the buttons come on', async () => {
        const { page } = await openPage(browser);
        assert.equal(await page.locator(`#${NOTICE}`).count(), 0);
        assert.deepEqual(await buttonsOn(page), [CHECK_ID, CLEAR_ID]);
    });

    test('with a core that does not start', async () => {
        // The page without its core: the wiring runs, the quiz cannot.
        served.set('/no-core.html', ['text/html', html.replace(coreElement, '')]);
        const page = await (await newContext(browser)).newPage();
        const errors = [];
        page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
        await page.goto(`${origin}/no-core.html`);
        await page.waitForFunction(notStatement, STATEMENT);
        assert.equal(await outputText(page), design.cannotStart);
        assert.deepEqual(await controlsOn(page), []);
        assert.equal(await page.locator(`#${BOX}`).evaluate((box) => box.readOnly), true);
        assert.equal(errors.length, 1, 'the cause goes to the console');
    });
});

describe('live from the first paint', () => {
    // The page arrives up to the core's script and waits there: the form and
    // its wiring are in, the core is not. What the learner does meanwhile
    // counts once the rest arrives and the core starts.
    const split = html.indexOf(coreElement);
    const CASES = [
        [`a right triple and "${CHECK}"`, 1, [...MODEM, CHECK], true],
        [`a pick changed and "${CHECK}", the processor 6 times slower`, 6, ['ppm', 'Модем', 'Скорост на трансфер', 'bps', CHECK], true],
        [`a pick, "${CLEAR}", a right triple and "${CHECK}"`, 1, ['ppm', CLEAR, ...MODEM, CHECK], true],
        ['a right triple, judged once the core is there', 6, MODEM, false],
    ];
    // The page served up to the core's script, the rest once `release` is
    // called; the processor `slowdown` times slower.
    async function heldPage(slowdown) {
        assert.ok(split > 0 && html.indexOf(wiring) < split, 'the wiring comes before the core');
        let release;
        const rest = new Promise((resolve) => { release = resolve; });
        served.set('/held.html', ['text/html', (response) => {
            response.write(html.slice(0, split));
            rest.then(() => response.end(html.slice(split)));
        }]);
        const context = await newContext(browser, { viewport: { width: 800, height: 600 } });
        const page = await context.newPage();
        const session = await context.newCDPSession(page);
        await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
        await page.goto(`${origin}/held.html`, { waitUntil: 'commit' });
        return { page, release };
    }
    const coreAbsent = async (page) => assert.equal(await page.evaluate(() => typeof createQuizCore), 'undefined',
        'the core is not there yet');
    const coreReady = (page) => page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);

    for (const [what, slowdown, steps, pressed] of CASES) {
        test(`${what}, before the core is there`, async () => {
            const { page, release } = await heldPage(slowdown);
            for (const step of steps) await ([CHECK, CLEAR].includes(step) ? command : option)(page, step).click();
            await coreAbsent(page);
            // The box as the core's script has just run, its own task's
            // work done (a listener after the wiring's, then a microtask).
            await page.evaluate(() => document.addEventListener('quiz-core', () => queueMicrotask(() => {
                window.boxAsCoreArrived = document.querySelector('textarea').value;
            })));
            release();
            await coreReady(page);
            if (!pressed) await command(page, CHECK).click();
            await page.waitForFunction(notStatement, STATEMENT);
            assert.equal(await outputText(page), rightVerdict(MODEM));
            if (pressed) {
                assert.equal(await page.evaluate(() => window.boxAsCoreArrived), await page.locator('textarea').inputValue(),
                    'a press that waits is judged in the task that runs the core\'s script, not in one queued after it');
            }
            assert.deepEqual(await page.locator('input[type=radio]:checked').evaluateAll((radios) => radios.map((r) => r.labels[0].textContent)),
                MODEM);
        });
    }

    test('Tab, Shift+Tab and the arrows go the design\'s way before the core is there, and the arrow\'s pick counts', async () => {
        const { page, release } = await heldPage(1);
        const focused = () => page.evaluate(() => document.activeElement.id);
        await page.waitForFunction((box) => document.activeElement.id === box, BOX);
        const forward = [await focused()];
        for (let i = 1; i < TAB_ORDER.length; ++i) {
            await page.keyboard.press('Tab');
            forward.push(await focused());
        }
        assert.deepEqual(forward, TAB_ORDER);
        await page.keyboard.press('Shift+Tab');
        assert.equal(await focused(), TAB_ORDER.at(-2));
        const [from, key, to] = ARROWS[0];
        await page.locator(`#${from}`).focus();
        await page.keyboard.press(key);
        assert.equal(await focused(), to);
        await coreAbsent(page);
        release();
        await coreReady(page);
        assert.deepEqual(await page.locator('input[type=radio]:checked').evaluateAll((radios) => radios.map((r) => r.id)), [to],
            'the core\'s start keeps the pick the arrow made');
    });
});

// The picks and the box as Chromium puts them back (once the page's script
// has read the picks, and the core's start-up has cleared them), after a
// right triple and a judgement: Back from another page, Forward to the quiz
// again, a reload.
describe('through the browser\'s history', () => {
    const OTHER = 'data:text/html,<title>other</title>another page';
    // Playwright's steps each wait for the load of the page they bring.
    const stepsIn = (page) => ({ toOther: () => page.goto(OTHER), back: () => page.goBack(), forward: () => page.goForward(),
        reload: () => page.reload() });
    // Firefox puts the picks back as it parses the page, before its script
    // reads them, and the box's text.
    test('in Firefox, after a reload of its frame, the picks and the box agree', { skip: noFirefox }, async () => {
        const { shown, judged } = await inFirefox(`
const ids = ${JSON.stringify(MODEM_IDS)};
const quiz = () => frame.contentDocument;
const seen = () => (${boxAndPicks})(quiz());
// Once the frame's core runs and its load is done (pageshow too).
const started = (then) => {
    const ready = frame.contentWindow.performance.getEntriesByName('quiz-ready').length > 0
        && quiz().readyState === 'complete';
    if (ready) setTimeout(then);
    else requestAnimationFrame(() => started(then));
};
let loads = 0;
frame.addEventListener('load', () => started(() => {
    if (++loads === 1) {
        for (const id of [...ids, ${JSON.stringify(CHECK_ID)}]) quiz().getElementById(id).click();
        frame.contentWindow.location.reload();
        return;
    }
    const before = seen();
    quiz().getElementById(${JSON.stringify(CHECK_ID)}).click();
    report({ shown: before, judged: seen() });
}));`);
        assert.equal(disagreement(shown, judged, MODEM_IDS), '');
        assert.deepEqual(shown.checked, MODEM_IDS, 'Firefox put the picks back');
    });
    // The same while the page's load is held up until after its core has
    // started (here by a picture of the page's own origin, which a copy of
    // the page that allows it may show): the picks Firefox put back as it
    // parsed the page, which the core's start-up cleared, are the core's
    // once it runs, before the page is shown.
    test('in Firefox, after a reload whose load comes after the core starts, the picks put back stay the core\'s', { skip: noFirefox }, async () => {
        let pictures = 0;
        let held;
        served.set('/held.gif', ['image/gif', (response) => {
            if (++pictures === 1) response.end();
            else held = response;
        }, { 'cache-control': 'no-store' }]);
        served.set('/release', ['text/plain', (response) => { held?.end(); response.end(); }]);
        served.set('/held-load.html', ['text/html', html.replace('img-src data:', "img-src data: 'self'")
            .replace('</body>', '<img src="/held.gif" alt=""></body>')]);
        const { shown, judged, loaded } = await inFirefox(`
const ids = ${JSON.stringify(MODEM_IDS)};
const quiz = () => frame.contentDocument;
const seen = () => (${boxAndPicks})(quiz());
const coreRuns = () => frame.contentWindow.performance.getEntriesByName('quiz-ready').length > 0;
const when = (ready, then) => (ready() ? setTimeout(then) : requestAnimationFrame(() => when(ready, then)));
frame.addEventListener('load', () => when(coreRuns, () => {
    for (const id of [...ids, ${JSON.stringify(CHECK_ID)}]) quiz().getElementById(id).click();
    frame.contentWindow.location.reload();
    // The reloaded page's core runs while its picture is still held.
    when(() => quiz().readyState !== 'complete' && coreRuns(), () => {
        const before = seen();
        quiz().getElementById(${JSON.stringify(CHECK_ID)}).click();
        report({ shown: before, judged: seen(), loaded: quiz().readyState === 'complete' });
        fetch('/release');
    });
}), { once: true });`, '/held-load.html');
        assert.equal(loaded, false, 'the page was still loading when judged');
        assert.deepEqual(shown.checked, MODEM_IDS, 'the picks put back are still picked');
        assert.equal(disagreement(shown, judged, MODEM_IDS), '');
    });

    for (const [way, start, go] of HISTORY_WAYS) {
        test(`after ${way}, the picks and the box agree`, async () => {
            const page = await (await newContext(browser)).newPage();
            await start(stepsIn(page));
            await page.goto(pageUrl);
            await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
            await judgeModem(page);
            await go(stepsIn(page));
            await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
            const shown = await page.evaluate(boxAndPicks);
            await command(page, CHECK).click();
            const judged = await page.evaluate(boxAndPicks);
            assert.equal(disagreement(shown, judged, MODEM_IDS), '');
        });
    }

    // After a verdict of one line, where the page as it arrives holds the
    // statement, which runs on below the box: Chromium mostly puts the box's
    // text back on Back and Forward (not on every run of a busy machine), and
    // the cue and the printout follow whichever the box shows.
    for (const [way, start, go] of HISTORY_WAYS.filter(([way]) => way !== 'a reload')) {
        test(`after ${way}, the box's cue and its printout follow the text it shows`, async () => {
            const page = await (await newContext(browser, { viewport: { width: 800, height: 600 } })).newPage();
            await start(stepsIn(page));
            await page.goto(pageUrl);
            await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
            await command(page, CHECK).click(); // nothing picked
            await go(stepsIn(page));
            await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0 && document.readyState === 'complete');
            await page.evaluate(() => new Promise(requestAnimationFrame));
            const box = page.locator(`#${BOX}`);
            const text = await box.inputValue();
            const verdict = text === WRONG;
            assert.ok(verdict || text === STATEMENT, text.slice(0, 40));
            assert.equal(await box.evaluate((b) => b.classList.contains('more') && getComputedStyle(b).backgroundImage !== 'none'), !verdict,
                `a cue that more text follows exactly when it does, after "${text.slice(0, 20)}"`);
            // On paper the box's text is printed whole, in its place.
            await page.emulateMedia({ media: 'print' });
            const printed = await page.locator(`#${FORM}`).innerText();
            assert.deepEqual([printed.includes(`\n${WRONG}\n`), printed.includes(STATEMENT.split('\n')[0])], [verdict, !verdict], printed.slice(0, 120));
        });
    }

    // The same where the browser puts the text back once the face has been
    // loaded and the form fitted (as Chromium does, at the load's end): the
    // load held up here by a picture, which a copy of the page that allows it
    // may show, and the text put back as the load ends, as the browser does.
    test('when the browser puts back the box\'s text after the form is drawn and fitted, its cue and printout follow it', async () => {
        let release;
        const released = new Promise((resolve) => { release = resolve; });
        served.set('/late.gif', ['image/gif', (response) => released.then(() => response.end()), { 'cache-control': 'no-store' }]);
        served.set('/late-load.html', ['text/html', html.replace('img-src data:', "img-src data: 'self'")
            .replace('</body>', '<img src="/late.gif" alt=""></body>')]);
        const page = await (await newContext(browser, { viewport: { width: 800, height: 600 } })).newPage();
        await page.addInitScript((verdict) => {
            addEventListener('load', () => { document.querySelector('textarea').value = verdict; });
        }, WRONG);
        await page.goto(`${origin}/late-load.html`, { waitUntil: 'commit' });
        await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0 && document.fonts.status === 'loaded');
        await page.evaluate(() => new Promise(requestAnimationFrame));
        release();
        await page.waitForFunction(() => document.readyState === 'complete');
        await page.evaluate(() => new Promise(requestAnimationFrame));
        const box = page.locator(`#${BOX}`);
        assert.equal(await box.inputValue(), WRONG);
        assert.equal(await box.evaluate((b) => b.classList.contains('more') && getComputedStyle(b).backgroundImage !== 'none'), false,
            'a cue that more text follows a verdict of one line');
        await page.emulateMedia({ media: 'print' });
        const printed = await page.locator(`#${FORM}`).innerText();
        assert.ok(printed.includes(`\n${WRONG}\n`) && !printed.includes(STATEMENT.split('\n')[0]), printed.slice(0, 120));
    });
});

describe('captions measured again', () => {
    // The page's face arrives only once the form has been fitted in the
    // fallback face (a wide one here, as some systems have): the layout is
    // the window's once the face is there, in Chromium, and as in WebKit,
    // which tells the page no font event then.
    const noFontEvents = () => {
        const fonts = Object.getPrototypeOf(document.fonts);
        const listen = fonts.addEventListener;
        fonts.addEventListener = function (type, ...rest) {
            if (!type.startsWith('loading')) listen.call(this, type, ...rest);
        };
    };
    for (const [engine, prepare] of [['Chromium', () => {}], ['a browser that tells no font event', noFontEvents]]) {
        test(`when the page's face arrives late, an 800 x 600 window shows the window, in ${engine}`, async () => {
            const [, face] = html.match(/url\(data:font\/woff2;base64,([^)]*)\)/);
            let release;
            const arrived = new Promise((resolve) => { release = resolve; });
            served.set('/face.woff2', ['font/woff2', (response) => arrived.then(() => response.end(Buffer.from(face, 'base64')))]);
            served.set('/late.html', ['text/html', html.replace(/url\(data:font\/woff2;base64,[^)]*\)/, 'url(/face.woff2)')
                .replace('",serif;', '",monospace;')]);
            const page = await (await newContext(browser, { viewport: { width: 800, height: 600 }, bypassCSP: true })).newPage();
            await page.addInitScript(prepare);
            await page.goto(`${origin}/late.html`, { waitUntil: 'commit' });
            await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
            assert.equal(await page.evaluate((form) => document.getElementById(form).className, FORM), 'quiz-form flowing',
                'the fallback face does not fit');
            release();
            await page.waitForFunction(() => document.fonts.status === 'loaded');
            await page.evaluate(() => new Promise(requestAnimationFrame));
            assert.equal(await page.evaluate((form) => document.getElementById(form).className, FORM), 'quiz-form');
        });
    }

    // The face fails to arrive (a broken copy, a proxy that refuses fonts)
    // once the form has been fitted while it was awaited: the form is fitted
    // again to the fallback face it is then drawn in (here a narrower one
    // than the browser's face meanwhile), the window's where it fits.
    for (const [engine, prepare] of [['Chromium', () => {}], ['a browser that tells no font event', noFontEvents]]) {
        test(`when the page's face fails to load, an 800 x 600 window shows the window in the fallback face, in ${engine}`, async () => {
            let release;
            const failed = new Promise((resolve) => { release = resolve; });
            served.set('/broken-face.woff2', ['font/woff2', (response) => failed.then(() => response.end('not a font'))]);
            served.set('/broken-face.html', ['text/html', html.replace(/url\(data:font\/woff2;base64,[^)]*\)/, 'url(/broken-face.woff2)')
                .replace('",serif;', '",monospace;')]);
            const page = await (await newContext(browser, { viewport: { width: 800, height: 600 }, bypassCSP: true })).newPage();
            await page.addInitScript(prepare);
            await page.goto(`${origin}/broken-face.html`, { waitUntil: 'commit' });
            await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
            assert.equal(await page.evaluate((form) => document.getElementById(form).className, FORM), 'quiz-form flowing',
                'the face the browser shows meanwhile does not fit');
            release();
            await page.waitForFunction(() => [...document.fonts].every((face) => face.status === 'error'));
            await page.evaluate(() => new Promise(requestAnimationFrame));
            assert.deepEqual(await page.evaluate(captionsCut), []);
            assert.equal(await page.evaluate((form) => document.getElementById(form).className, FORM), 'quiz-form');
        });
    }

    test('captions rewritten by a page translator are whole', async () => {
        const { page } = await openPage(browser, undefined, { viewport: { width: 800, height: 600 } });
        await page.evaluate(translateCaptions);
        assert.deepEqual(await page.evaluate(captionsCut), []);
    });

    for (const [where, inside] of [['in place', false], ['inside the elements it wrapped them in', true]]) {
        test(`captions whose words a page translator rewrites ${where} are whole`, async () => {
            const { page } = await openPage(browser, undefined, { viewport: { width: 800, height: 600 } });
            await page.evaluate(retranslateCaptions, inside);
            assert.deepEqual(await page.evaluate(captionsCut), []);
        });
    }
});

describe('a good guest', () => {
    const FRAMES = [['of the same origin', (port) => `http://127.0.0.1:${port}`],
        ['of another origin', (port) => `http://localhost:${port}`]];
    for (const [what, frameOrigin] of FRAMES) {
        test(`in a course page's frame ${what} 1200 px down, it takes no focus and scrolls nothing`, async () => {
            const source = `${frameOrigin(host.port)}/quiz.html`;
            served.set('/course.html', ['text/html', `<!DOCTYPE html><meta charset="utf-8">
<input id="notes" autofocus><div style="height:1200px"></div><iframe src="${source}" width="600" height="400"></iframe>`]);
            const page = await (await newContext(browser, { viewport: { width: 800, height: 600 } })).newPage();
            await page.goto(`${origin}/course.html`);
            await page.keyboard.type('ab');
            const quiz = page.frame({ url: source });
            // A frame out of view draws no frames: its condition is polled.
            await quiz.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0, null, { polling: 50 });
            await page.keyboard.type('cd');
            assert.equal(await page.evaluate(() => window.scrollY), 0);
            assert.equal(await page.evaluate(() => document.activeElement.id), 'notes');
            assert.equal(await page.locator('#notes').inputValue(), 'abcd');
            assert.ok(await quiz.evaluate(() => document.activeElement === document.body), 'nothing in the quiz has the focus');
        });
    }

    // A frame the browser never draws (hidden, as a course page keeps a quiz
    // for later) still starts its core, and the quiz judges there.
    test('in a course page\'s hidden frame, the core starts and judges', async () => {
        // Of another origin: Chromium draws a hidden frame of the page's own.
        const source = `http://localhost:${host.port}/quiz.html`;
        served.set('/hidden.html', ['text/html', `<!DOCTYPE html><meta charset="utf-8">
<iframe src="${source}" style="display:none"></iframe>`]);
        const page = await (await newContext(browser)).newPage();
        await page.goto(`${origin}/hidden.html`);
        const quiz = page.frame({ url: source });
        // No frame is drawn in it: the condition is polled.
        await quiz.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0, null, { polling: 50 });
        await quiz.evaluate(clickAll, [...MODEM_IDS, CHECK_ID]);
        assert.equal(await outputText(quiz), rightVerdict(MODEM));
    });

    // The page, or a course page around it; where the form lies in the view.
    const SHORT = [
        ['in a 320 x 568 frame of a course page', async () => {
            served.set('/short.html', ['text/html', `<!DOCTYPE html><meta charset="utf-8">
<iframe src="/quiz.html" width="320" height="568"></iframe><div style="height:2000px"></div>`]);
            const page = await (await newContext(browser, { viewport: { width: 800, height: 700 } })).newPage();
            await page.goto(`${origin}/short.html`);
            return [page, page.frame({ url: `${origin}/quiz.html` })];
        }],
        ['on a 320 x 568 phone', async () => {
            const { page } = await openPage(browser, undefined, { viewport: { width: 320, height: 568 }, isMobile: true, hasTouch: true });
            return [page, page.mainFrame()];
        }],
    ];
    for (const [where, open] of SHORT) {
        test(`${where}, after a press the verdict's first line is in view, the host page unscrolled`, async () => {
            const [page, quiz] = await open();
            await quiz.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
            // The clicks as a script gives them: nothing scrolls towards them.
            await quiz.evaluate(clickAll, [...MODEM_IDS, CHECK_ID]);
            assert.equal(await outputText(quiz), rightVerdict(MODEM));
            await quiz.waitForFunction(() => {
                const box = document.querySelector('textarea');
                const top = box.getBoundingClientRect().top;
                return top >= 0 && top + parseFloat(getComputedStyle(box).lineHeight) <= window.innerHeight;
            });
            if (quiz !== page.mainFrame()) assert.equal(await page.evaluate(() => window.scrollY), 0);
        });
    }

    test('on its own in a short window it focuses the box without scrolling', async () => {
        const { page } = await openPage(browser, undefined, { viewport: { width: 800, height: 150 } });
        assert.equal(await page.evaluate(() => document.activeElement.id), BOX);
        assert.equal(await page.evaluate(() => window.scrollY), 0);
    });
});

describe('for a screen reader', () => {
    test('the reading keys move the caret through the box, which stays read-only to the learner', async () => {
        const { page } = await openPage(browser);
        await judgeModem(page);
        const box = page.locator(`#${BOX}`);
        assert.equal(await box.getAttribute('aria-readonly'), 'true');
        await box.focus();
        const caret = () => box.evaluate((b) => b.selectionStart);
        assert.equal(await caret(), 0);
        await page.keyboard.press('ArrowDown');
        const second = await caret();
        assert.equal(second, RIGHT.length + 1, 'the caret stands at the paragraph\'s start');
        await page.keyboard.press('ArrowDown');
        assert.ok(await caret() > second);
    });

    test('every press of a button changes the live region, the same verdict twice included', async () => {
        const { page } = await openPage(browser);
        const region = page.locator(`#${ANNOUNCER}`);
        const heard = [];
        for (const caption of [CHECK, CHECK, CLEAR, CLEAR, CHECK]) {
            await command(page, caption).click();
            heard.push(await region.textContent());
        }
        heard.forEach((text, i) => { if (i > 0) assert.notEqual(text, heard[i - 1], `press ${i + 1}`); });
        assert.deepEqual(heard.map((text) => text.trim()), [WRONG, WRONG, PROMPT, PROMPT, WRONG]);
        assert.equal(await announced(page), WRONG);
    });
});
