// SPDX-License-Identifier: GPL-3.0-or-later
// The web page against its floor, in headless Chromium: the file's size, the
// time from navigation to the drawn, filled form (the page: its first
// contentful paint or the quiz being ready, whichever is later; the floor,
// the same form as plain HTML with no script: its first contentful paint),
// and one judgement in the page, from the button's click to the box's text;
// each as the machine runs it and with the processor slowed down 6 times
// (Chromium's CPU throttling), as on a cheap phone.
//   node bench/web_bench.mjs PAGE FLOOR [ROUNDS]     (QUIZ_CHROMIUM names the browser)
import { chromium } from 'playwright-core';
import { statSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [pagePath, floorPath, roundsText = '40'] = process.argv.slice(2);
const rounds = Number(roundsText);
if (!pagePath || !floorPath || !(rounds > 0)) {
    console.error('usage: node bench/web_bench.mjs PAGE FLOOR [ROUNDS]');
    process.exit(2);
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const SLOWDOWNS = [1, 6];

// A new tab whose processor runs `slowdown` times slower.
async function newPage(context, slowdown) {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    return page;
}

async function timeToForm(context, path, slowdown) {
    const page = await newPage(context, slowdown);
    await page.goto(pathToFileURL(path).href, { waitUntil: 'load' });
    const time = await page.evaluate(async () => {
        await document.fonts.ready;
        const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
        while (!paint()) await new Promise((resolve) => requestAnimationFrame(resolve));
        const ready = performance.getEntriesByName('quiz-ready')[0];
        return Math.max(paint().startTime, ready ? ready.startTime : 0);
    });
    await page.close();
    return time;
}

const browser = await chromium.launch({ executablePath: process.env.QUIZ_CHROMIUM });
const context = await browser.newContext();
const times = SLOWDOWNS.map(() => ({ page: [], floor: [] }));
// One of each first, not counted: the browser warms up.
await timeToForm(context, pagePath, 1);
await timeToForm(context, floorPath, 1);
for (let round = 0; round < rounds; ++round) {
    // Alternating, so that anything else the machine does touches both alike.
    for (const [i, slowdown] of SLOWDOWNS.entries()) {
        times[i].page.push(await timeToForm(context, pagePath, slowdown));
        times[i].floor.push(await timeToForm(context, floorPath, slowdown));
    }
}

const judgements = [];
for (const slowdown of SLOWDOWNS) {
    const page = await newPage(context, slowdown);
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
console.log(`web page file size: ${size} bytes (${(size / 1024).toFixed(1)} KiB; target at most 150 KB)`);
console.log(`navigation to the drawn, filled form, median of ${rounds} (target: page/floor at most 1.5):`);
for (const [i, slowdown] of SLOWDOWNS.entries()) {
    const [pageMedian, floorMedian] = [median(times[i].page), median(times[i].floor)];
    const cpu = slowdown === 1 ? 'processor as it is ' : `processor ${slowdown}x slower`;
    console.log(`  ${cpu}: page ${pageMedian.toFixed(1)} ms, floor ${floorMedian.toFixed(1)} ms, ` +
        `ratio page/floor ${(pageMedian / floorMedian).toFixed(2)}`);
}
console.log(`one judgement in the page, mean of 300 (target under 1 ms): ` +
    SLOWDOWNS.map((slowdown, i) => `${(judgements[i] * 1000).toFixed(1)} µs` +
        (slowdown === 1 ? '' : ` with the processor ${slowdown}x slower`)).join(', '));
