// SPDX-License-Identifier: GPL-3.0-or-later
// ESLint over the page's script and its tests (make lint): run from the
// project's root as web/tests/node_modules/.bin/eslint -c web/tests/eslint.config.mjs web
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['web/tests/node_modules/**'] },
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
    },
  },
  // The page's modules, and its Monte Carlo's worker (a module worker).
  {
    files: ['web/*.js'],
    ignores: ['web/sw.js'],
    languageOptions: { sourceType: 'module', globals: { ...globals.browser, ...globals.worker } },
  },
  // The service worker is a classic script; make web stamps its files in.
  {
    files: ['web/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  // The tests drive Chromium from Node; what they evaluate runs in the page.
  {
    files: ['web/tests/*.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node, ...globals.browser } },
  },
];
