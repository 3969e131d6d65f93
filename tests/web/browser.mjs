// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the built page and the design's data it was
// made from, the browser, and the page's controls as the learner knows them.
import { chromium } from 'playwright-core';
import { afterEach } from 'node:test';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { quizText } from './quiz_texts.mjs';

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

// The quiz's own texts, as the box shows them (its value holds LF).
export const RIGHT = quizText('right heading');
export const WRONG = quizText('wrong message');
export const PROMPT = quizText('clear prompt');
export const STATEMENT = quizText('statement', '\n');

// The ids of the page's controls, from the design: the form, its output box,
// its live region, the notice that the quiz needs its scripts, the push
// buttons, and each option button by its caption (and the row around it).
export const FORM = design.form.name;
export const BOX = design.text.name;
export const ANNOUNCER = design.announcer.name;
export const NOTICE = design.notice.name;
export const [CHECK_ID, CLEAR_ID] = design.commands.map((command) => command.name);
const options = design.frames.flatMap((frame) => frame.options);
const optionBy = (caption) => {
    const found = options.find((o) => o.caption.trim() === caption);
    if (!found) throw new Error(`no option button "${caption}" in the design`);
    return found;
};
export const optionId = (caption) => optionBy(caption).name;
export const rowId = (caption) => optionBy(caption).rowName;
// Each right triple by its captions, with the paragraph it shows and that
// paragraph's length.
export const RIGHT_TRIPLES = [
    [['входно/изходни портове', 'Шина - Bus', '"Широчина"'], 0],
    [['тактова честота', 'Процесор', 'Разрядност'], 1],
    [['резолюция', 'Монитор', 'Честота на опресняване'], 2],
    [['bps', 'Модем', 'Скорост на трансфер'], 3],
    [['дълбочина на цвета', 'Скенер', 'Разделителна способност'], 4],
    [['ppm', 'Принтер', 'Скорост на печат'], 5],
].map(([captions, explanation]) => {
    const paragraph = quizText(`explanation ${explanation}`, '\n');
    return [captions, paragraph, paragraph.length];
});
// What the box shows once "Изведи" has judged the right triple with these
// captions.
export function rightVerdict(captions) {
    const [, paragraph] = RIGHT_TRIPLES.find(([triple]) => triple.join() === captions.join());
    return `${RIGHT}\n${paragraph}`;
}
// The one the tests take where any right triple does, by its captions and ids.
export const MODEM = RIGHT_TRIPLES[3][0];
export const MODEM_IDS = MODEM.map(optionId);

// The design's tab order, by the controls' ids: every control that takes
// the focus (the box, the option buttons, the push buttons) by its tab index.
export const TAB_ORDER = [design.text, ...options, ...design.commands]
    .sort((a, b) => a.tabIndex - b.tabIndex).map((control) => control.name);

// From an option button, an arrow key, and where the focus and the check
// land, by the ids of the buttons with these captions.
export const ARROWS = [
    ['Модем', 'ArrowDown', 'Монитор'],
    ['Модем', 'ArrowRight', 'Монитор'],
    ['Модем', 'ArrowUp', 'Шина - Bus'], // the top row round to the bottom one
    ['Модем', 'ArrowLeft', 'Шина - Bus'],
    ['Шина - Bus', 'ArrowDown', 'Модем'], // the bottom row round to the top one
    ['тактова честота', 'ArrowUp', 'резолюция'],
    ['Честота на опресняване', 'ArrowRight', '"Широчина"'],
].map(([from, key, to]) => [optionId(from), key, optionId(to)]);

// In the page (or in `doc`, a frame's document): what a page translator does
// to the captions (the form's heading, the frames', the option buttons' and
// the push buttons': the page's every h1, legend, label and button), their
// words replaced by longer ones, wrapped in elements of its own...
export function translateCaptions(doc = document) {
    for (const caption of doc.querySelectorAll('h1, legend, label, button')) {
        const words = [...caption.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.data.trim());
        const outer = doc.createElement('font');
        outer.appendChild(doc.createElement('font')).textContent = `${words.data.trim()} (превод)`;
        words.replaceWith(outer);
    }
}

// ... or its words rewritten in the page as it goes: in place, the captions'
// own text (`inside` false), or inside the elements it wrapped them in, as
// they were, once the page has been drawn so (`inside` true).
export async function retranslateCaptions(inside) {
    const captions = document.querySelectorAll('h1, legend, label, button');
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

// ... and in the page (or in `doc`), the captions that a learner sees cut:
// a line of a caption's words, as the browser laid it out, that does not lie
// wholly inside what shows of its control. A control shows within its own box (a frame's caption within its
// frame, whose border it stands on), and within each box around it that
// clips what it holds.
export function captionsCut(doc = document) {
    const view = doc.defaultView;
    const inside = (line, area) => line.left >= area.left - 0.5 && line.right <= area.right + 0.5
        && line.top >= area.top - 0.5 && line.bottom <= area.bottom + 0.5;
    const shownArea = (caption) => {
        const areas = [(caption.matches('legend') ? caption.parentElement : caption).getBoundingClientRect()];
        for (let box = caption; box; box = box.parentElement) {
            const style = view.getComputedStyle(box);
            if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
            const outer = box.getBoundingClientRect();
            const left = outer.left + box.clientLeft;
            const top = outer.top + box.clientTop;
            areas.push({ left, top, right: left + box.clientWidth, bottom: top + box.clientHeight });
        }
        return areas;
    };
    // The lines of each run of words, without the spaces around them (those
    // that centre a frame's caption).
    const lines = (caption) => {
        const found = [];
        const walker = doc.createTreeWalker(caption, view.NodeFilter.SHOW_TEXT);
        for (let text = walker.nextNode(); text; text = walker.nextNode()) {
            const start = text.data.length - text.data.trimStart().length;
            const end = text.data.trimEnd().length;
            if (start >= end) continue;
            const words = doc.createRange();
            words.setStart(text, start);
            words.setEnd(text, end);
            found.push(...[...words.getClientRects()].filter((line) => line.width > 0));
        }
        return found;
    };
    return [...doc.querySelectorAll('h1, legend, label, button')].filter((caption) => {
        const areas = shownArea(caption);
        return lines(caption).some((line) => !areas.every((area) => inside(line, area)));
    }).map((caption) => caption.textContent.trim());
}

// In the page (or in `doc`, a frame's document): the box's text and the
// option buttons checked...
export function boxAndPicks(doc = document) {
    return { text: doc.querySelector('textarea').value,
        checked: [...doc.querySelectorAll('input:checked')].map((radio) => radio.id) };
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
    if (shown.text !== STATEMENT && shown.text !== judged.text) {
        return `"${shown.text.slice(0, 20)}" shown for the picks ${shown.checked}`;
    }
    return '';
}

// The ways back to a quiz judged before, as a learner takes them, for every
// engine's tests alike: where the history starts before the quiz opens
// (`start`), and the way back to it after the judgement (`go`), each given the
// engine's own steps: `toOther` (opens another page and waits for it),
// `back`, `forward` and `reload` (each waits for the page it brings).
export const HISTORY_WAYS = [
    ['Back', async () => {}, async (steps) => {
        await steps.toOther();
        await steps.back();
    }],
    ['Forward', (steps) => steps.toOther(), async (steps) => {
        await steps.back();
        await steps.forward();
    }],
    ['a reload', async () => {}, (steps) => steps.reload()],
];

export const outputText = (page) => page.locator(`#${BOX}`).inputValue();
// What the live region says, without the no-break space that every other
// announcement ends in (so that a repeat is still news to a screen reader).
export const announced = async (page) => (await page.locator(`#${ANNOUNCER}`).textContent()).replace(/\u00a0$/, '');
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
