// Helpers of the browser test: Chromium started headless through puppeteer-core, the served
// page, the game's published state, touches sent as the browser's own touch events, and the
// gestures of a recorded replay.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

/** The Chromium to drive: $CHROMIUM, else chromium (or chromium-browser) on PATH. */
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('No Chromium found: install Debian\'s chromium package or set CHROMIUM');
}

/** Starts headless Chromium with a new profile of its own; close() ends it and removes it. */
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'turnery-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // This machine's network is closed: no background connections, updates or sync.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--no-default-browser-check',
  ];
  // Chromium will not start as root with its sandbox on; users' runs keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

/** The game's last published state on the page (see web/page/turnery-page.js). */
export async function gameState(page) {
  return page.evaluate(() => window.turnery && window.turnery.state);
}

/** Waits until `predicate(state, frame)` holds for the published state; returns the state. */
export async function waitForGame(page, predicate, timeout = 60000) {
  const handle = await page.waitForFunction(
    (source) => {
      const t = window.turnery;
      const failure = document.getElementById('status').dataset.failure;
      if (failure) return { failure };
      // eslint-disable-next-line no-new-func
      return t && t.state && new Function('return ' + source)()(t.state, t.frame) ? t.state : null;
    },
    { polling: 'raf', timeout }, predicate.toString());
  const state = await handle.jsonValue();
  if (state.failure) throw new Error('The page failed: ' + state.failure);
  return state;
}

/** Waits until the game has run `count` more frames. */
export async function frames(page, count = 1) {
  const start = await page.evaluate(() => window.turnery.frame);
  await page.waitForFunction((f) => window.turnery.frame >= f, { polling: 'raf' }, start + count);
}

/** The centre of the named button, CSS pixels; throws when the game shows no such button. */
export function buttonCentre(state, name) {
  const rect = state.buttons[name];
  if (!rect) {
    throw new Error(`No button "${name}" on the screen; it shows ${Object.keys(state.buttons)}`);
  }
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

/** Presses the named button with a finger (down, a frame, up) once it takes presses. */
export async function tapButton(page, name) {
  const state = await waitForGame(page, new Function('s',
    `return s.buttons[${JSON.stringify(name)}] && s.buttons[${JSON.stringify(name)}].interactable;`));
  const { x, y } = buttonCentre(state, name);
  await page.touchscreen.touchStart(x, y);
  await frames(page, 1);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

/**
 * The strokes of a replay file (contacts held over more than two frames, so no button taps),
 * in order: each { screen: [width, height], points: [{x, y}, ...] } with one point a frame, in
 * the replay's screen pixels from the lower-left corner.
 */
export function replayStrokes(file) {
  const lines = readFileSync(file, 'utf8').split('\n').filter((line) => line.trim());
  const strokes = [];
  let current = null;
  for (const line of lines) {
    const frame = JSON.parse(line);
    for (const touch of frame.touches) {
      const point = { x: touch.x, y: touch.y };
      if (touch.phase === 'Began') current = { screen: frame.screen, points: [point] };
      else if (current) current.points.push(point);
      if ((touch.phase === 'Ended' || touch.phase === 'Canceled') && current) {
        if (current.points.length > 2) strokes.push(current);
        current = null;
      }
    }
  }
  return strokes;
}

/** The mean of a stroke's points: a tap there lands inside the stroke's loop. */
export function strokeCentre(stroke) {
  const sum = stroke.points.reduce((a, p) => ({ x: a.x + p.x, y: a.y + p.y }), { x: 0, y: 0 });
  const n = stroke.points.length;
  return { screen: stroke.screen, points: [{ x: sum.x / n, y: sum.y / n }] };
}

/**
 * Plays a stroke (or a one-point tap) with one finger as touch events, a point each game frame, scaled from the
 * replay's screen to the page's viewport (CSS pixels from the top-left corner).
 */
export async function playGesture(page, gesture, viewport) {
  const [width, height] = gesture.screen;
  const css = (p) => ({ x: (p.x * viewport.width) / width, y: ((height - p.y) * viewport.height) / height });
  const [first, ...rest] = gesture.points.map(css);
  await page.touchscreen.touchStart(first.x, first.y);
  await frames(page, 1);
  for (const point of rest) {
    // Chromium hands a touch move to the page at its next animation frame, so the dispatch
    // itself paces the stroke at about one point a frame.
    await page.touchscreen.touchMove(point.x, point.y);
  }
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}
