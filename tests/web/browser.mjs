// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the built page and the design's data it was
// made from, the browser, and the page's controls as the learner knows them.
import { chromium } from 'playwright-core';
import { afterEach } from 'node:test';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

export const pagePath = process.env.QUIZ_WEB_PAGE;
if (!pagePath) throw new Error('QUIZ_WEB_PAGE names the built page');
export const pageUrl = pathToFileURL(pagePath).href;
// The page generator's data: the core's names, captions and design values.
if (!process.env.QUIZ_WEB_DESIGN) throw new Error('QUIZ_WEB_DESIGN names the page\'s design data');
export const design = JSON.parse(readFileSync(process.env.QUIZ_WEB_DESIGN, 'utf8'));
// The push buttons' captions: "Изведи" judges, "Изчисти" clears.
export const [CHECK, CLEAR] = design.commands.map((command) => command.caption);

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
export const WRONG = 'Грешен избор!';
export const PROMPT = 'Въведете своя следващ избор.';

// Each right triple by its captions, with how its paragraph starts and its length.
export const RIGHT_TRIPLES = [
    [['входно/изходни портове', 'Шина - Bus', '"Широчина"'], 'Шината представлява', 664],
    [['тактова честота', 'Процесор', 'Разрядност'], 'Централният процесор', 339],
    [['резолюция', 'Монитор', 'Честота на опресняване'], 'Най-често под термина монитор', 529],
    [['bps', 'Модем', 'Скорост на трансфер'], 'Модем (съкращение', 356],
    [['дълбочина на цвета', 'Скенер', 'Разделителна способност'], 'Скенерът е', 603],
    [['ppm', 'Принтер', 'Скорост на печат'], 'Принтерите са', 221],
];

// The design's tab order, by the controls' ids.
export const TAB_ORDER = ['Text1_0',
    'Option1_0', 'Option1_1', 'Option1_2', 'Option1_3', 'Option1_4',
    'Option2_4', 'Option2_3', 'Option2_2', 'Option2_1', 'Option2_0',
    'Option3_0', 'Option3_1', 'Option3_2', 'Option3_3', 'Option3_4',
    'Option1_5', 'Option2_5', 'Option3_5', 'Command1_0', 'Command1_1'];

// From an option button, an arrow key, and where the focus and the check land.
export const ARROWS = [
    ['Option2_3', 'ArrowDown', 'Option2_2'], // Модем to Монитор
    ['Option2_3', 'ArrowRight', 'Option2_2'],
    ['Option2_3', 'ArrowUp', 'Option2_0'], // the top row round to Шина - Bus
    ['Option2_3', 'ArrowLeft', 'Option2_0'],
    ['Option2_0', 'ArrowDown', 'Option2_3'], // the bottom row round to Модем
    ['Option1_1', 'ArrowUp', 'Option1_2'], // тактова честота to резолюция
    ['Option3_2', 'ArrowRight', 'Option3_0'],
];

// In the page: what a page translator does to the captions, their words
// replaced by longer ones, wrapped in elements of its own...
export function translateCaptions() {
    for (const caption of document.querySelectorAll('#MainForm h1, #MainForm legend, #MainForm label, #MainForm button')) {
        const words = [...caption.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.data.trim());
        const outer = document.createElement('font');
        outer.appendChild(document.createElement('font')).textContent = `${words.data.trim()} (превод)`;
        words.replaceWith(outer);
    }
}

// ... or its words rewritten in the page as it goes: in place, the captions'
// own text (`inside` false), or inside the elements it wrapped them in, as
// they were, once the page has been drawn so (`inside` true).
export async function retranslateCaptions(inside) {
    const captions = document.querySelectorAll('#MainForm h1, #MainForm legend, #MainForm label, #MainForm button');
    const words = [...captions].map((caption) => [...caption.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.data.trim()));
    if (!inside) {
        for (const text of words) text.data = `${text.data.trim()} (превод)`;
        return;
    }
    const inner = words.map((text) => {
        const outer = document.createElement('font');
        const element = outer.appendChild(document.createElement('font'));
        element.textContent = text.data;
        text.replaceWith(outer);
        return element;
    });
    await new Promise(requestAnimationFrame);
    for (const element of inner) element.firstChild.replaceWith(`${element.textContent.trim()} (превод)`);
}

// ... and the captions then cut off: their text outside their control (a
// frame's caption outside its frame).
export function captionsCut() {
    return [...document.querySelectorAll('#MainForm h1, #MainForm legend, #MainForm label, #MainForm button')].filter((caption) => {
        const text = document.createRange();
        text.selectNodeContents(caption);
        const [inner, outer] = [text.getBoundingClientRect(), caption.getBoundingClientRect()];
        const frame = caption.matches('legend') ? caption.parentElement.getBoundingClientRect() : outer;
        return inner.left < frame.left - 0.5 || inner.right > frame.right + 0.5;
    }).map((caption) => caption.textContent);
}

// In the page: the box's text and the option buttons checked...
export function boxAndPicks() {
    return { text: document.getElementById('Text1_0').value,
        checked: [...document.querySelectorAll('input:checked')].map((radio) => radio.id) };
}

// ... as the page shows them again after the browser's Back, Forward or a
// reload (`shown`), and once "Изведи" has been pressed then (`judged`): what
// a learner would find amiss, if anything. The verdict must be the one for
// the picks shown (`right`, by their ids, is the one right triple picked
// before), and a verdict shown before the press the same.
export function disagreement(shown, judged, right) {
    const verdict = judged.checked.join() === right.join() ? RIGHT : WRONG;
    if (!judged.text.startsWith(verdict)) return `"${judged.text.slice(0, 20)}" for the picks ${judged.checked}`;
    if (shown.checked.join() !== judged.checked.join()) return `the picks ${shown.checked} became ${judged.checked}`;
    if (!shown.text.startsWith('Да се') && shown.text !== judged.text) {
        return `"${shown.text.slice(0, 20)}" shown for the picks ${shown.checked}`;
    }
    return '';
}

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
