// SPDX-License-Identifier: GPL-3.0-or-later
// The page's wiring: clicks go to the quiz core, as the window's controls
// send theirs to the window's handlers, and keys follow the design's order,
// one named handler for each kind of event. This script comes right after
// the form and before the core's script: it runs as soon as the form is
// parsed, takes the clicks and keys from then on and starts the core once
// the form is drawn and the core's script has run, whichever comes last.
// What the learner does before the core is ready waits in a queue and is
// handed to it then, in order, so that no pick is lost and a press is judged
// as soon as the core can.
// The form is the page's one element of class quiz-form, the output box its
// one text area and the notice that the quiz needs its scripts its one
// paragraph (their ids are the page generator's).
'use strict';

const form = document.querySelector('.quiz-form');
const box = form.querySelector('textarea');
const printout = form.querySelector('.printout');
const captions = form.querySelectorAll('h1, legend, label, button');
const isOption = (element) => element.matches('input[type="radio"]');

// The quiz core once it runs; until then, what it is to be told, in order:
// option buttons picked and command buttons pressed.
let core = null;
let starting = false;
let drawn = false; // the form's first frame
// The core's script has run (it comes after this one, and may arrive later).
const arrived = () => typeof window.createQuizCore === 'function';
const waiting = [];
const pressWaits = () => waiting.some((control) => !isOption(control));

const plain = (event) => !event.altKey && !event.ctrlKey && !event.metaKey;
// WebKitGTK reports Shift+Tab as the key "Unidentified" with the code "Tab".
const isTab = (event) => event.key === 'Tab' || event.code === 'Tab';
// Where each arrow goes, by the option buttons' data attributes.
const rows = { ArrowRight: 'rowBelow', ArrowDown: 'rowBelow', ArrowLeft: 'rowAbove', ArrowUp: 'rowAbove' };

// The box's cue that more text follows below.
function showCue() {
    box.classList.toggle('more', box.scrollTop + box.clientHeight < box.scrollHeight - 1);
}

// The window's layout holds only while every caption fits its control, as
// measured in the browser's own fonts and text sizes (a minimum font size, a
// larger default text, a wider face); otherwise the form flows.
function captionFits(caption) {
    const text = document.createRange();
    text.selectNodeContents(caption);
    const [inner, outer] = [text.getBoundingClientRect(), caption.getBoundingClientRect()];
    const frame = caption.matches('legend') ? caption.parentElement.getBoundingClientRect() : outer;
    return inner.left >= frame.left - 0.5 && inner.right <= frame.right + 0.5
        && inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
}

function fitLayout() {
    form.classList.remove('flowing');
    if (getComputedStyle(captions[0]).position === 'absolute' && ![...captions].every(captionFits))
        form.classList.add('flowing');
    showCue();
}

// Once a press has changed the box, as the next frame lays it out: its cue,
// and the verdict's first line in view, the page scrolling inside its own
// window (inside a frame the host page stays where it is).
function showVerdict() {
    showCue();
    const shown = box.getBoundingClientRect();
    const line = parseFloat(getComputedStyle(box).lineHeight);
    if (shown.top < 0 || shown.top + line > window.innerHeight)
        window.scrollBy(0, Math.min(shown.top, shown.bottom - window.innerHeight));
}

// What goes on paper follows the box (a text area prints only the lines it
// shows); the same text again is left as it is.
function printBox() {
    if (printout.textContent !== box.value) printout.textContent = box.value;
}

function select(option) {
    option.checked = true;
    core._quizSelect(Number(option.dataset.group), Number(option.dataset.index));
}

function press(button) {
    core._quizPress(Number(button.dataset.command));
    printBox();
    requestAnimationFrame(showVerdict);
}

function tell(control) {
    if (core) (isOption(control) ? select : press)(control);
    // The same control again, nothing else between, changes nothing: a
    // learner pressing "Изведи" over and over while the core starts is
    // judged once, as soon as it can.
    else if (waiting[waiting.length - 1] !== control) waiting.push(control);
}

function onClick(event) {
    const control = event.target.closest('input[type="radio"], button[data-command]');
    if (!control) return;
    tell(control);
    // A press needs the core now: the learner has seen the form.
    if (!core && !isOption(control) && arrived()) startCore();
}

// The design's keys, from the first paint: Tab and Shift+Tab visit every
// control that takes focus in the design's tab order (a browser would stop
// once per group of option buttons), and at either end go on to the browser,
// so the page is no trap; the arrows go round the rows of a frame, checking
// the button reached, as a click does. The core worked out where each key
// leads when the page was made (the controls' data-tab-next,
// data-tab-previous, data-row-below and data-row-above).
function onKeyDown(event) {
    const target = event.target;
    if (!plain(event)) return;
    if (isTab(event)) {
        const next = target.dataset[event.shiftKey ? 'tabPrevious' : 'tabNext'];
        if (!next) return;
        event.preventDefault();
        document.getElementById(next).focus();
    } else if (event.key in rows && !event.shiftKey && isOption(target)) {
        const next = document.getElementById(target.dataset[rows[event.key]]);
        event.preventDefault();
        next.focus();
        next.click();
    }
}

// The box refuses every edit, yet is not read-only: a read-only text area
// takes no caret in Chromium, and the reading keys (a screen reader's too)
// then move through nothing.
function onEdit(event) {
    event.preventDefault();
}

function cannotStart(error) {
    box.readOnly = true;
    box.value = box.dataset.cannotStart;
    printBox();
    for (const control of form.querySelectorAll('input, button')) control.disabled = true;
    console.error(error);
}

// The controls that the core's view writes to and reads: the box, the hidden
// list of explanations, the live region and the option buttons by group and
// index.
function controls() {
    const options = {};
    for (const option of form.querySelectorAll('input[type="radio"]')) {
        const group = option.dataset.group;
        options[group] = options[group] || [];
        options[group][option.dataset.index] = option;
    }
    return { box, list: form.querySelector('select'), announcer: form.querySelector('[aria-live]'), options };
}

// The core runs the window's load step (nothing picked), then takes what the
// learner did meanwhile.
function startCore() {
    if (starting) return;
    starting = true;
    new Promise((resolve) => resolve(createQuizCore({ page: controls() }))).then((started) => {
        started._quizStart();
        core = started;
        for (const control of waiting.splice(0)) tell(control);
        performance.mark('quiz-ready');
    }).catch(cannotStart);
}

// A page shown again (Back, Forward, a reload) may have the picks and the
// box's text put back by the browser after this script read the picks, and
// after the core's start-up cleared them: the picks that show are the
// core's, as clicks, and the printout and the cue follow the box's text.
function onPageShow() {
    for (const option of form.querySelectorAll('input[type="radio"]:checked')) tell(option);
    printBox();
    showCue();
}

// The core's script has run: a press that waits is judged now, in the same
// task (a browser busy with a learner's clicks may leave a timer's task for
// long); else the core starts soon if the form has been drawn (a press may
// come any moment), or once it is.
function onCoreArrived() {
    if (pressWaits()) startCore();
    else if (drawn) setTimeout(startCore);
}

// Once the page is parsed, its scripts have all run: a press that waits
// starts the core at once, without waiting for the form's first frame; else
// it starts after that frame (onCoreArrived and the frame's callback below).
// A frame that the browser does not draw (one far out of view) still starts
// its core.
function onParsed() {
    if (pressWaits()) startCore();
    setTimeout(startCore, 1000);
}

// The scripts run: the notice that they are needed goes, the controls come on.
form.querySelector('p').remove();
// Picks made before this script ran (or kept by the browser over a reload).
waiting.push(...form.querySelectorAll('input[type="radio"]:checked'));
for (const control of form.querySelectorAll('button')) control.disabled = false;
// Where the browser cannot refuse edits before they happen, the box stays
// read-only.
if ('onbeforeinput' in box) {
    for (const type of ['beforeinput', 'paste', 'drop']) box.addEventListener(type, onEdit);
    box.inputMode = 'none'; // no on-screen keyboard for a box nobody types in
    box.readOnly = false;
}
form.addEventListener('click', onClick);
form.addEventListener('keydown', onKeyDown);
box.addEventListener('scroll', showCue);
window.addEventListener('pageshow', onPageShow);
// Fitted again whenever the captions' measure may change: a resize, a face
// loaded (the browser's event, and the page's face once it has loaded or
// failed to: WebKit tells no event after the first fit), and captions
// rewritten (a page translator wraps their words in elements of its own).
window.addEventListener('resize', fitLayout);
document.fonts.addEventListener('loadingdone', fitLayout);
document.fonts.forEach((face) => face.loaded.then(fitLayout, fitLayout));
const rewritten = new MutationObserver(fitLayout);
for (const caption of captions) rewritten.observe(caption, { childList: true, characterData: true, subtree: true });
// Fitted as the first frame is laid out, before it is drawn: the parser goes
// on meanwhile, and the options take picks. Inside a frame the page is a
// guest: the focus stays where the host page keeps it. On its own it starts
// in the box, scrolling nothing, unless the learner has gone elsewhere by
// then, and except on a touch screen, where a finger goes straight to an
// option. (Focus needs a laid-out form: asked for while the form is parsed,
// it would lay the form out before its first frame can, and again after.)
requestAnimationFrame(() => {
    fitLayout();
    if (window.top === window && !matchMedia('(pointer: coarse)').matches && document.activeElement === document.body) {
        box.focus({ preventScroll: true });
    }
    // The core's script came with the form: it starts once this frame is
    // drawn (a task queued from a frame's callback runs then).
    drawn = true;
    if (arrived()) setTimeout(startCore);
});
document.addEventListener('quiz-core', onCoreArrived);
document.addEventListener('DOMContentLoaded', onParsed);
