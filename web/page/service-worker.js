// The service worker: keeps the page's files of one build in a cache of their own, so the
// game loads and plays without a network after the first visit.
//
// BUILD (filled in by web/tools/finish-site.mjs) names the build's version and its files.
// Installing fetches them all into the cache "turnery-VERSION"; activating deletes every
// other turnery cache and takes over the open pages. A new build is a new worker script, so
// the browser installs it beside the old one: the old cache serves until the new one is
// complete, then goes. Requests for the page's files are answered from the cache (a page
// address with parameters, ?level=3, is the page); anything else goes to the network.
'use strict';
const BUILD = null;
const CACHE = 'turnery-' + BUILD.version;
const scope = new URL(self.registration.scope);
const urlOf = (name) => new URL(name, scope).href;
const cached = new Set(BUILD.files.map(urlOf));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Straight from the server: a file in the browser's HTTP cache may be an older build's.
    await cache.addAll(BUILD.files.map((name) => new Request(urlOf(name), { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('turnery-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.hash = '';
  const page = request.mode === 'navigate' &&
    (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
  if (page) url.pathname = new URL('index.html', scope).pathname;
  url.search = '';
  if (!page && !cached.has(url.href)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(url.href);
    return hit || fetch(request);
  })());
});
