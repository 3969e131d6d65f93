// SPDX-License-Identifier: GPL-3.0-or-later
// WebKit as the page's tests drive it: Debian's WebKitWebDriver, which starts
// WebKitGTK's MiniBrowser, spoken to in the W3C WebDriver protocol with
// node's own fetch (no client library). The browser needs an X server
// (scripts/desktop.sh).
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

// Found by the build (tests/web/CMakeLists.txt).
const DRIVER = process.env.QUIZ_WEBKIT_DRIVER;
const BROWSER = process.env.QUIZ_WEBKIT_BROWSER;
if (!DRIVER || !BROWSER) throw new Error('QUIZ_WEBKIT_DRIVER and QUIZ_WEBKIT_BROWSER name the driver and the browser');

// The keys' code points in the protocol.
const KEYS = { Tab: '\uE004', Shift: '\uE008', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
    ArrowDown: '\uE015' };

// A port of the machine's that nothing listens on once this returns.
const freePort = () => new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
        const { port } = server.address();
        server.close(() => resolve(port));
    });
});

// One command of the protocol, and its answer's value. A command that the
// driver has not answered in `patience` ms fails, naming itself, rather than
// holding the test until its time limit.
async function request(base, method, path, body, patience = 90000) {
    let response;
    try {
        response = await fetch(`${base}${path}`, { method, signal: AbortSignal.timeout(patience),
            headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body) });
    } catch (error) {
        if (error.name === 'TimeoutError') throw new Error(`WebDriver ${method} ${path}: no answer in ${patience} ms`);
        throw error;
    }
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
}

class Session {
    // The session's address at the driver, and how it ends.
    constructor(base, close) {
        this.base = base;
        this.close = close;
    }

    command(method, path, body, patience) {
        return request(this.base, method, path, body, patience);
    }

    // A function's source run in the page with its arguments, and what it
    // returns (a promise's value once it settles); what it throws fails the
    // command, named.
    async run(fn, ...args) {
        const answer = await this.command('POST', '/execute/async', {
            script: `const done = arguments[arguments.length - 1];
new Promise((resolve) => resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1))))
    .then((value) => done({ value }), (error) => done({ thrown: String(error) }));`,
            args });
        if (answer?.thrown !== undefined) throw new Error(`WebKit: the page's script threw ${answer.thrown}`);
        return answer?.value;
    }

    // Waits until `fn` gives a true value in the page, asking it again as
    // soon as the answer comes; `what` names the condition if it never comes.
    // A condition that throws fails at once, naming what it threw. The
    // command fails without the condition's word while the browser replaces
    // the page (its frame or window gone, a navigation under way), and WebKit
    // may never answer a page it puts into or takes from its page cache:
    // those are asked again.
    async until(what, fn, ...args) {
        const deadline = Date.now() + 60000;
        const script = `try {
    return { value: !!(${fn}).apply(null, arguments) };
} catch (error) {
    return { thrown: String(error) };
}`;
        while (Date.now() < deadline) {
            let answer = null;
            try {
                answer = await this.command('POST', '/execute/sync', { script, args }, 5000);
            } catch (error) {
                if (!/JavaScript|navigation|script|frame|window|no answer/i.test(error.message)) throw error;
            }
            if (answer?.thrown !== undefined) throw new Error(`WebKit: while waiting until it ${what}, the condition threw ${answer.thrown}`);
            if (answer?.value) return;
            await new Promise((resolve) => { setTimeout(resolve, 20); });
        }
        throw new Error(`WebKit: never ${what}`);
    }

    goto(url) {
        return this.command('POST', '/url', { url });
    }

    // The browser's Back and Forward, as the page's history asks them once
    // this has returned (the driver's own Back waits for a load that a page
    // from the browser's page cache never fires).
    back() {
        return this.run(() => { setTimeout(() => history.back()); });
    }

    forward() {
        return this.run(() => { setTimeout(() => history.forward()); });
    }

    refresh() {
        return this.command('POST', '/refresh', {});
    }

    // Scripts and keys go to frame `index` of the page, or to the page again.
    toFrame(index) {
        return this.command('POST', '/frame', { id: index });
    }

    toTop() {
        return this.command('POST', '/frame', { id: null });
    }

    setWindowSize(width, height) {
        return this.command('POST', '/window/rect', { width, height });
    }

    // Keys pressed as the learner does, one after the other: each a key's
    // name in KEYS or a character, and a chord as an array ([Shift, Tab]).
    keys(...presses) {
        const actions = presses.flatMap((press) => {
            const chord = [press].flat().map((key) => KEYS[key] ?? key);
            return [...chord.map((value) => ({ type: 'keyDown', value })),
                ...chord.reverse().map((value) => ({ type: 'keyUp', value }))];
        });
        return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    }

    // A mouse click at the middle of the element with this id.
    async click(id) {
        const origin = await this.command('POST', '/element', { using: 'css selector', value: `#${id}` });
        await this.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [{ type: 'pointerMove', origin, x: 0, y: 0 },
                { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
    }
}

// WebKit with a session of its own: `close` ends the session, then the
// driver, which the session's browser goes with.
export async function startWebKit() {
    const port = await freePort();
    const driver = spawn(DRIVER, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
    const exited = new Promise((resolve) => driver.on('exit', resolve));
    const base = `http://127.0.0.1:${port}`;
    for (;;) {
        try {
            await fetch(`${base}/status`);
            break;
        } catch (error) {
            if (driver.exitCode !== null) throw new Error(`${DRIVER} ended with ${driver.exitCode}`);
            // Asked again until the driver listens.
            await new Promise((resolve) => { setTimeout(resolve, 20); });
        }
    }
    const { sessionId } = await request(base, 'POST', '/session', { capabilities: { alwaysMatch: {
        // A navigation returns at once; the tests wait for the page they
        // expect (the driver's own wait can miss a page from the browser's
        // page cache).
        pageLoadStrategy: 'none',
        'webkitgtk:browserOptions': { binary: BROWSER, args: ['--automation'] } } } });
    const session = `${base}/session/${sessionId}`;
    // A script or a navigation that never ends fails its command, not the
    // whole run.
    await request(session, 'POST', '/timeouts', { script: 20000, pageLoad: 60000 });
    return new Session(session, async () => {
        await request(session, 'DELETE', '').catch(() => {});
        driver.kill();
        await exited;
    });
}
