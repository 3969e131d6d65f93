// SPDX-License-Identifier: GPL-3.0-or-later
// The page's wiring: clicks and keys go to the quiz core, as the window's
// controls send theirs to the window's handlers. The page comes with its
// controls switched off; they come on once the quiz runs. If it cannot, the
// learner reads so where the verdicts appear, and nothing looks alive.
// The form is the page's one element of class quiz-form, the output box its
// one text area (their ids are the design's).
const quizForm = () => document.querySelector('.quiz-form');

const cannotStart = (error) => {
    'use strict';
    const box = quizForm().querySelector('textarea');
    box.readOnly = true;
    box.value = box.dataset.cannotStart;
    for (const control of quizForm().querySelectorAll('input, button'))
        control.disabled = true;
    console.error(error);
};

new Promise((resolve) => resolve(createQuizCore())).then((core) => {
    'use strict';
    const form = quizForm();
    const box = form.querySelector('textarea');
    core._quizStart();

    form.addEventListener('click', (event) => {
        const target = event.target;
        if (target.matches('input[type="radio"]'))
            core._quizSelect(Number(target.dataset.group), Number(target.dataset.index));
        else if (target.closest('button[data-command]'))
            core._quizPress(Number(target.closest('button').dataset.command));
    });

    // Tab and Shift+Tab visit every control that takes focus in the design's
    // tab order (a browser would stop once per group of option buttons). At
    // either end the key goes on to the browser, so the page is no trap.
    const tabOrder = [...form.querySelectorAll('[data-tab-index]')]
        .filter((control) => control.tabIndex >= 0 && !control.hidden)
        .sort((a, b) => a.dataset.tabIndex - b.dataset.tabIndex);
    const plain = (event) => !event.altKey && !event.ctrlKey && !event.metaKey;
    const steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

    form.addEventListener('keydown', (event) => {
        const target = event.target;
        if (event.key === 'Tab' && plain(event)) {
            const next = tabOrder.indexOf(target) + (event.shiftKey ? -1 : 1);
            if (tabOrder.includes(target) && next >= 0 && next < tabOrder.length) {
                event.preventDefault();
                tabOrder[next].focus();
            }
        } else if (event.key in steps && plain(event) && !event.shiftKey
                   && target.matches('input[type="radio"]')) {
            // Round the rows of the frame, checking the button reached, as a
            // click does.
            const rows = [...target.closest('fieldset').querySelectorAll('input[type="radio"]')];
            const next = rows[(rows.indexOf(target) + steps[event.key] + rows.length) % rows.length];
            event.preventDefault();
            next.focus();
            next.click();
        }
    });

    // The box's cue that more text follows below, after each scroll, change
    // of size and press (once the new text is laid out for the next frame).
    const cue = () => {
        box.classList.toggle('more', box.scrollTop + box.clientHeight < box.scrollHeight - 1);
    };
    box.addEventListener('scroll', cue);
    window.addEventListener('resize', cue);
    form.addEventListener('click', () => requestAnimationFrame(cue));
    // The first cue once the form is laid out for its next frame anyway,
    // rather than forcing a layout before the quiz is ready.
    requestAnimationFrame(cue);

    // The box refuses every edit, yet is not read-only: a read-only text area
    // takes no caret in Chromium, and the reading keys (a screen reader's
    // too) then move through nothing. Where the browser cannot refuse edits
    // before they happen, the box stays read-only.
    if ('onbeforeinput' in box) {
        for (const type of ['beforeinput', 'paste', 'drop'])
            box.addEventListener(type, (event) => event.preventDefault());
        box.inputMode = 'none'; // no on-screen keyboard for a box nobody types in
        box.readOnly = false;
    }
    for (const control of form.querySelectorAll('input, button')) control.disabled = false;

    // Inside a frame the page is a guest: the focus stays where the host page
    // keeps it. On its own it starts in the box, scrolling nothing.
    if (window.top === window) box.focus({ preventScroll: true });
    performance.mark('quiz-ready');
}).catch(cannotStart);
