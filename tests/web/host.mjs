// SPDX-License-Identifier: GPL-3.0-or-later
// A web server of the test's own on the loopback: the pages a test serves,
// and what a page posts back to /result (how a browser without a driver of
// Debian's, Firefox ESR, reports what it found).
import { createServer } from 'node:http';

// `served` maps a path to its type, its body (a function writes the response
// itself) and any headers of its own. `nextReport(limit)` is the next result
// posted, or fails once `limit` ms have passed or `stopWaiting` is called.
// `close` ends the server.
export async function startHost() {
    const served = new Map();
    let waiter = null;
    const settle = (how, value) => {
        if (!waiter) return;
        clearTimeout(waiter.timer);
        waiter[how](value);
        waiter = null;
    };
    const server = createServer((request, response) => {
        if (request.method === 'POST' && request.url === '/result') {
            let body = '';
            request.on('data', (chunk) => { body += chunk; });
            request.on('end', () => { response.end(); settle('resolve', JSON.parse(body)); });
            return;
        }
        const [type, body, headers = {}] = served.get(request.url) ?? ['text/plain', 'not here'];
        response.writeHead(served.has(request.url) ? 200 : 404, { 'content-type': `${type}; charset=utf-8`, ...headers });
        if (typeof body === 'function') body(response);
        else response.end(body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    return {
        served,
        port,
        origin: `http://127.0.0.1:${port}`,
        nextReport(limit) {
            settle('reject', new Error('another result was awaited'));
            return new Promise((resolve, reject) => {
                waiter = { resolve, reject, timer: setTimeout(() => settle('reject', new Error(`no result posted in ${limit} ms`)), limit) };
            });
        },
        stopWaiting: () => settle('reject', new Error('no longer awaited')),
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}
