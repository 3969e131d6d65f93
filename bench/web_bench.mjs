// SPDX-License-Identifier: GPL-3.0-or-later
// The web page against its floor, in headless Chromium: the file's size; from
// navigation, the first paint, the form ready (the first animation frame
// with every option button, the box and the push buttons in place), the first
// pick (the first click on an option button that checks it, the clicks coming
// as fast as the browser takes them from the moment the page starts to
// arrive) and the first judgement (the page: the verdict after a right triple
// and "Изведи"; the floor, the same form as plain HTML with no script and its
// buttons live: the press of "Изведи" taken); and one judgement in the page,
// from the button's click to the box's text. Each as the machine runs it and
// with the processor slowed down 6 times (Chromium's CPU throttling), as on a
// cheap phone, with the machine's load average before and after; each figure
// that has an aim is printed against it, and a missed aim says so.
//   node bench/web_bench.mjs PAGE FLOOR DESIGN [ROUNDS]
// (DESIGN is the page generator's data, which names the controls;
// QUIZ_CHROMIUM names the browser)
import { chromium } from 'playwright-core';
import { readFileSync, statSync, writeFileSync, mkdtempSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { quizText } from '../tests/web/quiz_texts.mjs';

const [pagePath, floorPath, designPath, roundsText = '20'] = process.argv.slice(2);
const rounds = Number(roundsText);
if (!pagePath || !floorPath || !designPath || !(rounds > 0)) {
    console.error('usage: node bench/web_bench.mjs PAGE FLOOR DESIGN [ROUNDS]');
    process.exit(2);
}
const design = JSON.parse(readFileSync(designPath, 'utf8'));

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const load = () => loadavg().map((value) => value.toFixed(2)).join(', ');
const loadBefore = load();

// The floor with its buttons live, as a plain form's would be.
const liveFloor = join(mkdtempSync(join(tmpdir(), 'quiz-bench-')), 'floor.html');
writeFileSync(liveFloor, readFileSync(floorPath, 'utf8').replace(/(<button[^>]*) disabled>/g, '$1>'));

const SLOWDOWNS = [1, 6];
// bps, Модем, Скорост на трансфер; "Изведи"; the output box; every control
// that the form shows, by id.
const TRIPLE = design.frames.map((frame) => `#${frame.options[3].name}`);
const JUDGE = `#${design.commands[0].name}`;
const BOX = design.text.name;
const SHOWN = [BOX, ...design.frames.flatMap((frame) => frame.options.map((option) => option.name)),
    ...design.commands.map((command) => command.name)];
const RIGHT = quizText('right heading');

// The aims: the file's size, and with the processor slowed down 6 times the
// page against its floor, and one judgement in the page.
const AIMS = { size: 100000, ready: 1.15, pick: 1.15, judged: 1.15, judgement: { 1: 200, 6: 1000 } };
const verdict = (met) => (met ? 'aim met' : 'AIM MISSED');

// Before any of the page's own scripts: the time of the first animation frame
// in which every control of `shown` is in the page, laid out, and the times of
// the first click that checks an option button, and of the first judgement
// (the page's live region speaking, or the floor's button taking its click).
function watch(shown) {
    const times = { ready: null, pick: null, judged: null };
    window.benchTimes = times;
    const frame = () => {
        const placed = shown.every((id) => document.getElementById(id)?.getClientRects().length > 0);
        if (placed) times.ready = performance.now();
        else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    addEventListener('click', (event) => {
        if (times.pick === null && event.target.matches('input[type="radio"]') && event.target.checked) times.pick = performance.now();
        // The floor, which has no script, judges nothing: its press counts.
        if (times.judged === null && event.target.closest('button') && !document.querySelector('script')) times.judged = performance.now();
    }, true);
    new MutationObserver(() => {
        const region = document.getElementById('announcer');
        if (times.judged === null && region && region.textContent) times.judged = performance.now();
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Where the controls stand, from a page laid out as the benchmark's.
async function centres(context) {
    const page = await context.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    const points = await page.evaluate((ids) => ids.map((id) => {
        const r = document.querySelector(id).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    }), [...TRIPLE, JUDGE]);
    await page.close();
    return points;
}

async function run(context, path, slowdown, points) {
    const page = await context.newPage();
    await page.addInitScript(watch, SHOWN);
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    const click = async ([x, y]) => {
        for (const type of ['mousePressed', 'mouseReleased']) {
            await session.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
        }
    };
    const times = () => page.evaluate(() => window.benchTimes ?? {}).catch(() => ({}));
    await page.goto(pathToFileURL(path).href, { waitUntil: 'commit' });
    // The first option until it takes the click, then the other two, then
    // "Изведи" until it is judged; a page that takes none of 2000 clicks is
    // broken.
    const until = async (measure, point) => {
        for (let i = 0; ((await times())[measure] ?? null) === null; ++i) {
            if (i === 2000) throw new Error(`${path} at ${slowdown}x: no ${measure} after ${i} clicks`);
            await click(point);
        }
    };
    await until('pick', points[0]);
    await click(points[1]);
    await click(points[2]);
    await until('judged', points[3]);
    const result = await page.evaluate(async ([box, right]) => {
        const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
        while (!paint() || window.benchTimes.ready === null) await new Promise((resolve) => requestAnimationFrame(resolve));
        return { paint: paint().startTime, ...window.benchTimes,
            right: !document.querySelector('script') || document.getElementById(box).value.startsWith(right) };
    }, [BOX, RIGHT]);
    await page.close();
    if (!result.right) throw new Error(`${path}: the early picks and press did not give the right verdict`);
    return result;
}

const browser = await chromium.launch({ executablePath: process.env.QUIZ_CHROMIUM });
const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
const points = await centres(context);
const MEASURES = ['paint', 'ready', 'pick', 'judged'];
const times = SLOWDOWNS.map(() => ({ page: [], floor: [] }));
// One of each first, not counted: the browser warms up.
await run(context, pagePath, 1, points);
await run(context, liveFloor, 1, points);
for (let round = 0; round < rounds; ++round) {
    // Alternating, so that anything else the machine does touches both alike.
    for (const [i, slowdown] of SLOWDOWNS.entries()) {
        times[i].page.push(await run(context, pagePath, slowdown, points));
        times[i].floor.push(await run(context, liveFloor, slowdown, points));
    }
}

const judgements = [];
for (const slowdown of SLOWDOWNS) {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
    // Each judgement in a frame of its own, as a learner's clicks come: from the
    // click to the verdict in the box, and the layout that this needs at once.
    judgements.push(await page.evaluate(async () => {
        // The controls as the page marks them: an option button by its group
        // and index, a command button by its index.
        for (const group of [1, 2, 3]) document.querySelector(`[data-group="${group}"][data-index="3"]`).click();
        const check = document.querySelector('[data-command="0"]');
        const afterFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
        const times = [];
        for (let i = 0; i < 300; ++i) {
            await afterFrame();
            const start = performance.now();
            check.click();
            times.push(performance.now() - start);
        }
        // The browser's clock ticks in 0.1 ms, so the mean says more than the median.
        return times.reduce((a, b) => a + b) / times.length;
    }));
    await page.close();
}
await browser.close();

const size = statSync(pagePath).size;
console.log(`web page file size: ${size} bytes (${(size / 1024).toFixed(1)} KiB; aim under ${AIMS.size}: ${verdict(size < AIMS.size)})`);
console.log(`machine's load average (1, 5, 15 min): ${loadBefore} before, ${load()} after; ${rounds} rounds`);
console.log('from navigation, medians, page against floor:');
const NAMES = { paint: 'first paint', ready: 'form ready', pick: 'first pick', judged: 'first judgement' };
const missed = [];
for (const [i, slowdown] of SLOWDOWNS.entries()) {
    console.log(`  processor ${slowdown === 1 ? 'as it is' : `${slowdown}x slower`}:`);
    for (const measure of MEASURES) {
        const [pageMedian, floorMedian] = [median(times[i].page.map((t) => t[measure])), median(times[i].floor.map((t) => t[measure]))];
        const ratio = pageMedian / floorMedian;
        let aim = '';
        if (slowdown === 6 && AIMS[measure]) {
            aim = `; aim at most ${AIMS[measure]}: ${verdict(ratio <= AIMS[measure])}`;
            if (ratio > AIMS[measure]) missed.push(`${NAMES[measure]} at 6x`);
        }
        console.log(`    ${NAMES[measure].padEnd(15)} ${pageMedian.toFixed(1).padStart(6)} / ${floorMedian.toFixed(1).padStart(6)} ms = ${ratio.toFixed(2)}${aim}`);
    }
}
console.log('one judgement in the page, mean of 300:');
for (const [i, slowdown] of SLOWDOWNS.entries()) {
    const [micro, aim] = [judgements[i] * 1000, AIMS.judgement[slowdown]];
    if (micro >= aim) missed.push(`one judgement at ${slowdown}x`);
    console.log(`  processor ${slowdown === 1 ? 'as it is  ' : `${slowdown}x slower`}: ${micro.toFixed(1)} µs; aim under ${aim} µs: ${verdict(micro < aim)}`);
}
if (size >= AIMS.size) missed.unshift('file size');
console.log(missed.length ? `aims missed: ${missed.join(', ')}` : 'every aim met');
