// SPDX-License-Identifier: GPL-3.0-or-later
// The core in WebAssembly, in the language the page is asked for (?lang=,
// else the one chosen last, else Russian) and with the decimal separator
// of the regional settings.
import createCore from './core.js';

const params = new URLSearchParams(location.search);

// The browser's language's separator, or ?separator=C where the two differ.
export function decimalSeparator() {
  const asked = params.get('separator');
  if (asked && asked.length === 1) return asked;
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  const decimal = parts.find((p) => p.type === 'decimal');
  return decimal ? decimal.value : '.';
}

export function chosenLanguage() {
  let language = params.get('lang');
  try { language = language || localStorage.getItem('rasthet-eds-language'); } catch { /* blocked */ }
  return language === 'en' ? 'en' : 'ru';
}

// The language kept for the next visit, and the page loaded again in it.
export function switchLanguage(language) {
  try { localStorage.setItem('rasthet-eds-language', language); } catch { /* the URL says it */ }
  const url = new URL(location.href);
  url.searchParams.set('lang', language);
  location.replace(url.toString());
}

export async function loadCore(language) {
  const core = await createCore();
  core.setLanguage(language);
  return core;
}
