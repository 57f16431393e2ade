// The first visit's time to the title, run after run, each on a fresh browser: a phone held
// upright on a fast 4G link (9 Mbit/s, 60 ms) with the processor slowed four times, as the
// browser test's first visit. Runs alternate between the sites given, so that a busy machine
// weighs on each alike; then each site's median and spread.
//   node first-screen.mjs RUNS URL [URL...]   (the sites served, e.g. by scripts/web serve)
//   MARKS=1    also prints each run's files (start-end ms, bytes sent) and the page's log
//              lines with their times
//   TRACE=DIR  keeps a DevTools trace of each run in DIR (for where the time goes)
//   CHROMIUM=PATH  the browser, else chromium on PATH
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const runs = Number(process.argv[2]);
const urls = process.argv.slice(3);
if (!(runs > 0) || urls.length === 0) {
  console.error('usage: node first-screen.mjs RUNS URL [URL...]');
  process.exit(2);
}
const chromium = process.env.CHROMIUM || (process.env.PATH || '').split(':')
  .map((dir) => path.join(dir, 'chromium')).find((file) => fs.existsSync(file));
if (!chromium) {
  console.error('first-screen: no chromium on PATH (set CHROMIUM)');
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function visit(url, traceFile) {
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gloamdeck-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profileDir}`,
    '--autoplay-policy=document-user-activation-required', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto('data:text/html,<title>before the game</title>');
    // The page's log lines with the page's clock.
    await page.evaluateOnNewDocument(() => {
      window.firstScreenLines = [];
      for (const kind of ['log', 'warn']) {
        const write = console[kind].bind(console);
        console[kind] = (...a) => {
          window.firstScreenLines.push(Math.round(performance.now()) + ' ' + String(a[0]));
          write(...a);
        };
      }
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 60,
      downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    if (traceFile) {
      await page.tracing.start({ path: traceFile, categories: ['devtools.timeline',
        'disabled-by-default-devtools.timeline', 'v8', 'v8.wasm', 'blink', 'loading', 'toplevel'] });
    }
    await page.goto(url, { waitUntil: 'load' });
    const end = Date.now() + 120000;
    while (!log.some((l) => l.includes('EnterWelcome'))) {
      if (Date.now() > end) throw new Error('the title never came from ' + url);
      await sleep(25);
    }
    const at = await page.evaluate(() => Module.gloamdeckFirstScreen);
    const marks = await page.evaluate((at) => performance.getEntriesByType('resource')
      .filter((e) => e.responseEnd <= at)
      .map((e) => `${e.name.split('/').pop()} ${Math.round(e.startTime)}-${Math.round(e.responseEnd)} ms, ${e.transferSize} bytes`)
      .concat(window.firstScreenLines), at);
    if (traceFile) await page.tracing.stop();
    return { at, marks };
  } finally {
    await browser.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
}

const times = urls.map(() => []);
for (let run = 0; run < runs; ++run) {
  for (let i = 0; i < urls.length; ++i) {
    const trace = process.env.TRACE ? path.join(process.env.TRACE, `run${run + 1}-site${i + 1}.json`) : null;
    const { at, marks } = await visit(urls[i], trace);
    times[i].push(at);
    console.log(`${urls[i]} run ${run + 1}: ${at} ms`);
    if (process.env.MARKS) console.log('  ' + marks.join('\n  '));
  }
}
const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
urls.forEach((url, i) => console.log(`${url}: first screen ms median ${median(times[i])}, ` +
  `from ${Math.min(...times[i])} to ${Math.max(...times[i])} (${times[i].join(', ')})`));
