// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the page kept after the first visit, so that it works with
// the network gone.  A build is taken whole: each file fetched past the
// browser's HTTP cache (which a host sending only Last-Modified lets serve
// an old file for days) and checked against the hash this build has of it
// (make web stamps them here); a file of another build fails the install,
// which the browser tries again later.  The first version takes the page at
// once; a later one waits until the page says "обновить", then takes every
// file at once: each request is answered from this version's cache only.
'use strict';
const version = '@VERSION@';
const files = {/* @FILES@ */};
const cacheName = 'rasthet-eds-' + version;

async function sha256(buffer) {
  const digest = await crypto.subtle.digest('SHA-256', buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function cacheThisBuild() {
  const cache = await caches.open(cacheName);
  try {
    for (const [name, hash] of Object.entries(files)) {
      const response = await fetch(name, { cache: 'reload' });
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      if (await sha256(await response.clone().arrayBuffer()) !== hash) throw new Error(`${name} is of another build`);
      await cache.put(name, response);
    }
    await cache.put('./', await cache.match('index.html'));
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(cacheThisBuild().then(() => (self.registration.active ? undefined : self.skipWaiting())));
});

// The page's "обновить".
self.addEventListener('message', (event) => {
  if (event.data === 'update') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('rasthet-eds-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// This version's files; what it lacks from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
