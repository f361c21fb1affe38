// Opens a page in Debian's headless Chromium and waits, a bounded time, for a console line.
//   node check-page.mjs URL --expect TEXT [--shot TEXT=FILE.png]... [--timeout SECONDS]
//                           [--last-shot FILE.png] [--click TEXT=X,Y]...
// Prints the page's console, each line with the seconds since the page was asked for. Passes
// when a line holding the expected text appears; fails on the page's own error, the program's
// abort or the timeout. Each --shot takes a screenshot when a line holding its text first
// appears (a known point of the run), and fails unless it shows a drawn scene; --last-shot
// takes one as the check ends, passed or failed, to see where a failed run stood. Each --click
// presses and lets go the mouse at X,Y (pixels of the 1280 × 720 page) a second after a line
// holding its text first appears, as a child's tap: the mouse stands in for the finger.
// The page reaches 127.0.0.1 alone: any other address is refused before it leaves Chromium.
import { chromium } from 'playwright-core';

function parse(argv) {
    const options = { url: null, expect: null, shots: [], clicks: [], timeout: 120,
                      lastShot: null };
    for (let i = 0; i < argv.length; ++i) {
        const arg = argv[i];
        if (arg === '--expect') options.expect = argv[++i];
        else if (arg === '--timeout') options.timeout = Number(argv[++i]);
        else if (arg === '--last-shot') options.lastShot = argv[++i];
        else if (arg === '--shot') {
            const [text, file] = argv[++i].split(/=(?=[^=]*$)/);
            options.shots.push({ text, file, taken: false });
        } else if (arg === '--click') {
            const [text, at] = argv[++i].split(/=(?=[^=]*$)/);
            const [x, y] = (at ?? '').split(',').map(Number);
            options.clicks.push({ text, x, y, done: false });
        } else options.url = arg;
    }
    if (!options.url || !options.expect || !(options.timeout > 0) ||
        options.shots.some((shot) => !shot.text || !shot.file) ||
        options.clicks.some((click) => !click.text || !Number.isFinite(click.x) ||
                                       !Number.isFinite(click.y))) {
        throw new Error('usage: check-page.mjs URL --expect TEXT [--shot TEXT=FILE.png]... ' +
                        '[--timeout SECONDS] [--last-shot FILE.png] [--click TEXT=X,Y]...');
    }
    return options;
}

// A drawn scene has many colours; a blank or cleared canvas has one or two.
const kDrawnColours = 16;

// The distinct colours of a PNG, counted by the browser's own decoder.
async function distinctColours(page, png) {
    return page.evaluate(async (dataUrl) => {
        const image = new Image();
        image.src = dataUrl;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = new Uint32Array(
            context.getImageData(0, 0, image.width, image.height).data.buffer);
        return new Set(pixels).size;
    }, `data:image/png;base64,${png.toString('base64')}`);
}

async function check(options) {
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        // As root Chromium needs --no-sandbox; the page's sounds play without a click.
        args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required',
               '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
               '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    });
    try {
        const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
        await page.route('**/*', (route) => {
            const url = new URL(route.request().url());
            if (url.hostname === '127.0.0.1') return route.continue();
            console.log(`[refused] ${url.origin}`);
            return route.abort('blockedbyclient');
        });
        const started = Date.now();
        const problems = [];
        // Screenshots still being taken and judged when the expected line comes.
        const judging = [];
        const judge = async (shot) => {
            const png = await page.screenshot({ path: shot.file });
            const colours = await distinctColours(page, png);
            if (colours < kDrawnColours) {
                problems.push(`${shot.file} shows ${colours} colours, no scene`);
            }
        };
        const outcome = new Promise((resolve) => {
            page.on('console', (message) => {
                const text = message.text();
                const seconds = ((Date.now() - started) / 1000).toFixed(1);
                console.log(`[page ${message.type()} ${seconds} s] ${text}`);
                for (const shot of options.shots) {
                    if (!shot.taken && text.includes(shot.text)) {
                        shot.taken = true;
                        judging.push(judge(shot));
                    }
                }
                for (const click of options.clicks) {
                    if (!click.done && text.includes(click.text)) {
                        click.done = true;
                        const tap = () => page.mouse.click(click.x, click.y, { delay: 120 });
                        setTimeout(() => tap().catch(() => {}), 1000);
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
        await Promise.all(judging);
        if (options.lastShot) await page.screenshot({ path: options.lastShot });
        const missed = options.shots.filter((shot) => !shot.taken).map((shot) => shot.text);
        if (missed.length > 0) problems.push(`no line for the screenshots at: ${missed.join(', ')}`);
        const unclicked = options.clicks.filter((click) => !click.done).map((click) => click.text);
        if (unclicked.length > 0) problems.push(`no line for the clicks at: ${unclicked.join(', ')}`);
        if (result.passed && problems.length > 0) return { passed: false, why: problems.join('; ') };
        return result;
    } finally {
        await browser.close();
    }
}

const result = await check(parse(process.argv.slice(2)));
console.log(result.passed ? 'page check passed' : `page check failed: ${result.why}`);
process.exit(result.passed ? 0 : 1);
