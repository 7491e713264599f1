// Helpers of the browser test's phone checks: frame callback times measured in the page and
// their CPU time from a trace, bytes counted at the server, the subset fonts' characters.
import { execFileSync } from 'node:child_process';

/**
 * Run before the page's scripts: times every animation-frame callback (the game's frame is
 * one), into window.frameCallbacks while window.measuringFrames is set. Works on any build,
 * so an older build measures the same way.
 */
export function timeFrameCallbacks() {
  window.frameCallbacks = [];
  window.measuringFrames = false;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      callback(time);
    } finally {
      if (window.measuringFrames) window.frameCallbacks.push(performance.now() - start);
    }
  });
}

/** The trace categories frameThreadTimes reads: the page's timeline, nothing more. */
export const frameTraceCategories = ['devtools.timeline'];

/**
 * The CPU time (ms) of every animation-frame callback in a trace taken with
 * frameTraceCategories: the main thread's own running time within each callback, without the
 * time it waited, for the GPU process or for a core on a busy machine.
 */
export function frameThreadTimes(trace) {
  const { traceEvents } = JSON.parse(Buffer.from(trace).toString('utf8'));
  return traceEvents.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' &&
                                   e.tdur !== undefined)
    .map((e) => e.tdur / 1000);
}

/** The nearest-rank percentile of `values`. */
export function percentile(values, p) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length, Math.max(1, Math.ceil((p / 100) * sorted.length))) - 1];
}

/** "p50 x ms, p99 y ms over n frames" of one run's callback times. */
export function describe(times) {
  return `p50 ${percentile(times, 50).toFixed(1)} ms, p99 ${percentile(times, 99).toFixed(1)} ms ` +
    `over ${times.length} frames`;
}

/** The median and the range of several runs' figures, for reporting. */
export function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${percentile(sorted, 50).toFixed(1)}, range ${sorted[0].toFixed(1)}–` +
    `${sorted[sorted.length - 1].toFixed(1)} (${sorted.map((v) => v.toFixed(1)).join(', ')})`;
}

/** The code points a TrueType font maps, read with fontTools. */
export function fontCharacters(file) {
  const python = 'import sys\nfrom fontTools.ttLib import TTFont\n' +
    'print(" ".join(str(c) for c in TTFont(sys.argv[1]).getBestCmap()))';
  const out = execFileSync('/usr/bin/python3', ['-c', python, file], { encoding: 'utf8' });
  return new Set(out.trim().split(/\s+/).map(Number));
}
