// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Firefox ESR as the tests start it: headless, with a profile and a
// home of the test's own (no other Firefox of the user is touched), in a
// process group of its own that ends with the test.
import { spawn } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Found by the build (tests/web/CMakeLists.txt), if the machine has it; else
// the reason a test in it is skipped.
export const firefox = process.env.QUIZ_FIREFOX;
export const noFirefox = !firefox && 'QUIZ_FIREFOX is not set';

const firstStart = new URL('firefox_first_start.js', import.meta.url);

// A profile in `folder` that asks nothing on its first start, with the
// preferences given (by name) besides.
export async function writeProfile(folder, preferences = {}) {
    await mkdir(folder, { recursive: true });
    const own = Object.entries(preferences).map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});`);
    await writeFile(join(folder, 'user.js'), [await readFile(firstStart, 'utf8'), ...own, ''].join('\n'));
}

// Firefox with these arguments and `home` as its home; `ended` settles with
// its exit ({ code, signal }), and `end()` ends its process group and waits
// for it to go.
export function startFirefox(args, home, stdio = 'ignore') {
    const child = spawn(firefox, ['--headless', '--no-remote', ...args], { detached: true, stdio, env: { ...process.env, HOME: home } });
    const ended = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
    return {
        child,
        ended,
        end() {
            if (child.exitCode === null && child.signalCode === null) process.kill(-child.pid, 'SIGKILL');
            return ended;
        },
    };
}

// A host page of `host`'s origin (tests/web/host.mjs) drives the quiz at
// `quiz` in its frame (`frame`, `size` CSS pixels) with the steps given, in
// Firefox with the preferences given, and posts what it found (`report`),
// which this returns.
export async function inFirefox(host, steps, { quiz = '/quiz.html', preferences = {}, size = [600, 400] } = {}) {
    host.served.set('/firefox-host.html', ['text/html', `<!DOCTYPE html><meta charset="utf-8">
<iframe src="${quiz}" width="${size[0]}" height="${size[1]}"></iframe>
<script>
const frame = document.querySelector('iframe');
const report = (result) => fetch('/result', { method: 'POST', body: JSON.stringify(result) });
${steps}
</script>`]);
    const work = await mkdtemp(join(tmpdir(), 'quiz-firefox-host-'));
    const profile = join(work, 'profile');
    await writeProfile(profile, preferences);
    const report = host.nextReport(90000);
    const browser = startFirefox(['--profile', profile, `${host.origin}/firefox-host.html`], work);
    const endedFirst = browser.ended.then(({ code, signal }) => {
        throw new Error(`Firefox ended with ${code ?? signal} before the host page reported`);
    });
    try {
        return await Promise.race([report, endedFirst]);
    } finally {
        host.stopWaiting();
        report.catch(() => {});
        endedFirst.catch(() => {});
        await browser.end();
        await rm(work, { recursive: true, force: true });
    }
}
