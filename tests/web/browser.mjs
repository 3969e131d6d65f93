// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the built page, the browser, and the page's
// controls as the learner knows them.
import { chromium } from 'playwright-core';
import { afterEach } from 'node:test';
import { pathToFileURL } from 'node:url';

export const pagePath = process.env.QUIZ_WEB_PAGE;
if (!pagePath) throw new Error('QUIZ_WEB_PAGE names the built page');
export const pageUrl = pathToFileURL(pagePath).href;

// The machine's own browser, found on PATH by the build or named by the user;
// Playwright starts it with a fresh profile of its own.
export function launch() {
    const executablePath = process.env.QUIZ_CHROMIUM;
    if (!executablePath) throw new Error('QUIZ_CHROMIUM names the Chromium to drive');
    return chromium.launch({ executablePath });
}

// A browser context of its own for a test, with its pages: closed once the
// test ends, passed or failed (every test file that opens one imports this).
const opened = new Set();
export async function newContext(browser, options = {}) {
    const context = await browser.newContext(options);
    opened.add(context);
    context.on('close', () => opened.delete(context));
    return context;
}
afterEach(() => Promise.all([...opened].map((context) => context.close())));

// Opens the page, in a context of its own, and collects what it reports as
// broken; `prepare` sets the browser up before the page loads.
export async function openPage(browser, url = pageUrl, options = {}, prepare = async () => {}) {
    const context = await newContext(browser, options);
    const page = await context.newPage();
    await prepare(page, context);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
    });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('quiz-ready').length > 0);
    return { page, context, errors };
}

export const RIGHT = 'Верен избор.';

// Each right triple by its captions, with how its paragraph starts and its length.
export const RIGHT_TRIPLES = [
    [['входно/изходни портове', 'Шина - Bus', '"Широчина"'], 'Шината представлява', 664],
    [['тактова честота', 'Процесор', 'Разрядност'], 'Централният процесор', 339],
    [['резолюция', 'Монитор', 'Честота на опресняване'], 'Най-често под термина монитор', 529],
    [['bps', 'Модем', 'Скорост на трансфер'], 'Модем (съкращение', 356],
    [['дълбочина на цвета', 'Скенер', 'Разделителна способност'], 'Скенерът е', 603],
    [['ppm', 'Принтер', 'Скорост на печат'], 'Принтерите са', 221],
];

export const outputText = (page) => page.locator('#Text1_0').inputValue();
// What the live region says, without the no-break space that every other
// announcement ends in (so that a repeat is still news to a screen reader).
export const announced = async (page) => (await page.locator('#announcer').textContent()).replace(/\u00a0$/, '');
export const option = (page, caption) => page.getByRole('radio', { name: caption, exact: true });
export const command = (page, caption) => page.getByRole('button', { name: caption, exact: true });

// The pixels of a PNG picture, RGBA row by row, decoded in a page of the browser.
export const pixelsOf = (page, png) => page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height,
        data: [...context.getImageData(0, 0, image.width, image.height).data] };
}, png.toString('base64'));
