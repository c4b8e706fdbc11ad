// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the page kept after the first visit, so that it works with
// the network gone.  The version changes with the files (make web).
'use strict';
const cacheName = 'rasthet-eds-@VERSION@';
const files = ['./', 'index.html', 'style.css', 'app.js', 'sessions.js', 'worker.js', 'core.js', 'core.wasm', 'manifest.webmanifest',
  'icon-48.png', 'icon-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first; what it lacks from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((kept) => kept || fetch(event.request)));
});
