// Opens a page in Debian's headless Chromium and waits, a bounded time, for a console line.
//   node check-page.mjs URL --expect TEXT [--shot TEXT=FILE.png]... [--timeout SECONDS]
//                           [--last-shot FILE.png]
// Prints the page's console. Passes when a line holding the expected text appears; fails on
// the page's own error, the program's abort or the timeout. Each --shot takes a screenshot
// when a line holding its text first appears (a known point of the run); --last-shot takes one
// as the check ends, passed or failed, to see where a failed run stood.
import { chromium } from 'playwright-core';

function parse(argv) {
    const options = { url: null, expect: null, shots: [], timeout: 120, lastShot: null };
    for (let i = 0; i < argv.length; ++i) {
        const arg = argv[i];
        if (arg === '--expect') options.expect = argv[++i];
        else if (arg === '--timeout') options.timeout = Number(argv[++i]);
        else if (arg === '--last-shot') options.lastShot = argv[++i];
        else if (arg === '--shot') {
            const [text, file] = argv[++i].split(/=(?=[^=]*$)/);
            options.shots.push({ text, file, taken: false });
        } else options.url = arg;
    }
    if (!options.url || !options.expect || !(options.timeout > 0) ||
        options.shots.some((shot) => !shot.text || !shot.file)) {
        throw new Error('usage: check-page.mjs URL --expect TEXT [--shot TEXT=FILE.png]... ' +
                        '[--timeout SECONDS] [--last-shot FILE.png]');
    }
    return options;
}

async function check(options) {
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        // As root Chromium needs --no-sandbox; the page's sounds play without a click.
        args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required',
               '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    });
    try {
        const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
        const outcome = new Promise((resolve) => {
            page.on('console', async (message) => {
                const text = message.text();
                console.log(`[page ${message.type()}] ${text}`);
                for (const shot of options.shots) {
                    if (!shot.taken && text.includes(shot.text)) {
                        shot.taken = true;
                        await page.screenshot({ path: shot.file });
                    }
                }
                if (text.includes(options.expect)) resolve({ passed: true });
            });
            page.on('pageerror', (error) => resolve({ passed: false, why: `page error: ${error}` }));
            page.on('crash', () => resolve({ passed: false, why: 'the page crashed' }));
            setTimeout(() => resolve({ passed: false, why: `no "${options.expect}" within ` +
                                                         `${options.timeout} s` }),
                       options.timeout * 1000);
        });
        await page.goto(options.url);
        const result = await outcome;
        if (options.lastShot) await page.screenshot({ path: options.lastShot });
        const missed = options.shots.filter((shot) => !shot.taken).map((shot) => shot.text);
        if (result.passed && missed.length > 0) {
            return { passed: false, why: `no line for the screenshots at: ${missed.join(', ')}` };
        }
        return result;
    } finally {
        await browser.close();
    }
}

const result = await check(parse(process.argv.slice(2)));
console.log(result.passed ? 'page check passed' : `page check failed: ${result.why}`);
process.exit(result.passed ? 0 : 1);
